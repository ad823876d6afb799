#pragma once

// Hidden data columns of the items of the network trees, the network dialog's
// and the group dialog's alike.
struct NetworkItemColumns
{
    enum ItemColumn
    {
        NameColumn = 0,
        AddressColumn = 1,
        KindColumn = 5,       // "header", "computer" or "group"
        GroupIdColumn = 6,    // on a group, and on a computer under a group
        ComputerIdColumn = 7, // on a computer
    };
};
