#include "configurationreread.h"

#include "link/upssocketcontroller.h"

#include <QTimer>
#include <utility>

ConfigurationReread::ConfigurationReread(Luminorix::UpsSocketController* controller, QObject* parent)
    : QObject(parent), controller(controller)
{
}

bool ConfigurationReread::mapIsNews()
{
    return !std::exchange(echoAwaited, false);
}

void ConfigurationReread::saved()
{
    echoAwaited = true;
    // Precise: a coarse timer may fire before the device had its time.
    QTimer::singleShot(kDelayMs, Qt::PreciseTimer, this, [this] { controller->getUpsConfiguration(); });
}
