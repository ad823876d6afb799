#pragma once

#include <QString>

namespace Luminorix {

// A device as the service lists it: an id alone may name another device after
// the service restarts, so a request about a device names its model too.
struct DeviceKey
{
    QString id;
    QString model;
};

} // namespace Luminorix
