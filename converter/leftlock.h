#pragma once

#include <QString>

namespace Luminorix {

// A lock of config.ini that a killed run left before writing its pid. The settings
// library creates the lock empty and writes the pid just after; it takes such a lock
// for stale only after half a minute, while the holder is long gone.
class LeftLock
{
public:
    // Removes the lock at path when it holds no readable pid, is older than
    // momentMs and no live process holds it; true when it was removed.
    static bool removeIfLeft(const QString& path, int momentMs);
};

} // namespace Luminorix
