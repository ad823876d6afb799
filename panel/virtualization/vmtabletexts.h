#pragma once

#include <QCoreApplication>

// The texts of the host and VM table's parts keep the table's translation
// context, where the catalogue has them.
class VmTableTexts
{
    Q_DECLARE_TR_FUNCTIONS(VmTableWidget)
};
