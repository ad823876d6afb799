#pragma once

#include <QMetaType>

namespace Luminorix {

// Which records of a status list may differ from the list the link handed on
// before it: the link compared them already, so whoever shows the list applies
// these alone.
struct StatusListChanges
{
    // Any record may differ, or the list's length or order did.
    bool whole = true;
    // Otherwise the records in [from, to) may differ, none when from == to.
    int from = 0;
    int to = 0;

    static StatusListChanges none() { return {false, 0, 0}; }
    static StatusListChanges range(int from, int to) { return {false, from, to}; }
};

} // namespace Luminorix

Q_DECLARE_METATYPE(Luminorix::StatusListChanges)
