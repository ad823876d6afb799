#pragma once

#include "link/vmtablewidgettypes.h"

#include <QList>

class QComboBox;

// A combo box listing the centre's actions, as the action panel and the test
// panel both show them.
class VmActionCombo
{
public:
    using ActionParameters = VmTableWidgetTypes::ActionParameters;

    // One item per action, its id as data; the item of `keptId` (when given) is made current, else the first.
    static void fill(QComboBox* combo, const QList<ActionParameters>& actions, const int* keptId);
    // The id of the combo's current item; false when there is none.
    static bool selectedId(const QComboBox* combo, int* id);
};
