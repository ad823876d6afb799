/*
 * Fills a combo box with the centre's actions, each item carrying its action id as data, and reads
 * that id back from the current item.
 */
#include "vmactioncombo.h"

#include "common/untranslatedtexts.h"

#include <QComboBox>

void VmActionCombo::fill(QComboBox* combo, const QList<ActionParameters>& actions, const int* keptId)
{
    combo->clear();
    int current = 0;
    for (const ActionParameters& action : actions) {
        if (keptId && action.action_id == *keptId)
            current = combo->count();
        combo->addItem(action.name.isEmpty()
                           ? UntranslatedTexts::unnamedAction(QString::number(action.action_id))
                           : action.name,
                       action.action_id);
    }
    if (combo->count() > 0)
        combo->setCurrentIndex(current);
}

bool VmActionCombo::selectedId(const QComboBox* combo, int* id)
{
    const QVariant data = combo->currentData();
    bool ok = false;
    *id = data.toInt(&ok);
    return combo->currentIndex() >= 0 && data.isValid() && ok;
}
