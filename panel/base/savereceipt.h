#pragma once

#include "link/readreceipts.h"

#include <QCoreApplication>
#include <QObject>
#include <QString>

namespace Luminorix {
class UpsSocketController;
}

// A change that went out, until the service has read it. If the connection
// ends first, the user is told that it may not have been stored. It lives
// beside the controller, so it outlasts the dialog the change was made in.
class SaveReceipt : public QObject
{
    Q_OBJECT

public:
    // Watches what was sent up to now; `from` names the window the change was
    // made in, as the user saw it.
    static void watch(Luminorix::UpsSocketController* controller, const QString& from);

    static QString unreadTitle();
    static QString unreadText(const QString& from);

private:
    SaveReceipt(Luminorix::UpsSocketController* controller, Luminorix::ReadReceipts::Place place,
                const QString& from);
    void settle();

    Luminorix::ReadReceipts::Place place;
    QString from;
    bool settled = false;
};
