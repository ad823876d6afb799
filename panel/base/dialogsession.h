#pragma once

#include "sessionstamp.h"

#include <QCoreApplication>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>

class QDialog;
class QEvent;
namespace Luminorix {
class UpsSocketController;
}

// The administrator session of a dialog that edits what the service stores,
// and the dialog's way out when that session ends under it. Its Save stays
// pressable: what it sends is refused, the user is told and offered the log-in
// over the dialog, and once a log-in on the same service host takes the session
// up, the refused Save is pressed again, so what was typed goes out under the
// new session. While the session has ended, Anuluj asks before throwing away
// what the user changed. A child of its dialog, made when the dialog gets its
// controller; it follows the controller's session itself, so no opener wires
// the log-in or the log-out.
class DialogSession : public QObject
{
    Q_OBJECT

public:
    DialogSession(QDialog* dialog, Luminorix::UpsSocketController* controller);

    const SessionStamp& stamp() const;
    // The dialog's Save: as SessionStamp::send; refused because the session ended
    // on this host, the dialog's accept() runs again after a log-in takes it up.
    bool save(const std::function<void()>& requests, const QString& from = QString());
    // The same for a dialog whose opener sends what it accepted.
    bool confirmSave();
    // Any other change: refused, nothing runs again by itself.
    bool send(const std::function<void()>& requests);
    // Requests whose answer the dialog awaits itself.
    bool sendAwaited(const std::function<void()>& requests);

    // What the user changed beyond the dialog's own fields (in a nested dialog),
    // which are watched here.
    void markChanged();
    bool hasChanges() const;
    // For the dialog's reject(): whether it may close. With changes unsent while
    // the session has ended, only when the user says so; No is the default.
    bool mayDiscard();

signals:
    // The session the dialog works in ended.
    void ended();
    // A later session on the same host took over the dialog's.
    void takenUp();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void sessionBegun();
    // A refused Save runs again after a log-in, when the log-in can take it up.
    void refused();

    QPointer<QDialog> dialog;
    // The same dialog, only ever compared: the application's events still reach the
    // filter while the dialog is being destroyed, when it is no longer a QDialog.
    const QObject* const dialogObject;
    SessionStamp sessionStamp;
    bool changed = false;
    bool saveAgain = false;
};
