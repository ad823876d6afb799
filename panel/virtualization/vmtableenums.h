#pragma once

#include <Qt>

// The names the host and VM table's parts share: the item data of its rows and
// the modes of its tabs.
struct VmTableEnums
{
    // Item data of the rows' column-0 items (and the indent of column 1).
    enum ItemRole
    {
        HostTypeRole = Qt::UserRole + 1, // 257
        HostIdRole = Qt::UserRole + 2,   // 258
        VmIdRole = Qt::UserRole + 3,     // 259, -1 on a host row
        IndentRole = Qt::UserRole + 4,   // 260, pixels
    };

    enum Mode
    {
        Overview = 0,       // tab "Podgląd"
        ManagementView = 1, // tab "System zarządzający", read only
        ManagementEdit = 2, // the same, editing
        ActionView = 3,     // tab "Akcje", browsing
        ActionNew = 4,      // a new action
        ActionEdit = 5,     // editing the selected action
        ActionTest = 6,     // tab "Testowanie akcji"
    };
};
