#pragma once

#include <QObject>

namespace Luminorix {
class UpsSocketController;
}

// The selected device's configuration after a dialog saved one: read again
// 2 s later, as the service's rules ask, once for each save. The first map
// that comes after a save is its echo, no news for an open dialog.
class ConfigurationReread : public QObject
{
    Q_OBJECT

public:
    static constexpr int kDelayMs = 2000;

    explicit ConfigurationReread(Luminorix::UpsSocketController* controller, QObject* parent = nullptr);

    // A map came: false when it is the echo of a save, which is then no longer awaited.
    bool mapIsNews();

public slots:
    // A dialog's Save went out.
    void saved();

private:
    Luminorix::UpsSocketController* const controller;
    bool echoAwaited = false;
};
