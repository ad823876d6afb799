/*
 * One shared object, built on first use, that passes a log-in request on to whoever connected to
 * its signal.
 */
#include "logindoor.h"

#include <QMetaMethod>

LogInDoor* LogInDoor::instance()
{
    static LogInDoor door;
    return &door;
}

bool LogInDoor::isOpen() const
{
    return isSignalConnected(QMetaMethod::fromSignal(&LogInDoor::logInRequested));
}

void LogInDoor::knock()
{
    QMetaObject::invokeMethod(
        this, [this] { emit logInRequested(); }, Qt::QueuedConnection);
}
