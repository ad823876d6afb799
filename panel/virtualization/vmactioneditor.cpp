/*
 * Runs the action panel beside the host table, which shows one stored action read-only or lets the
 * user create or edit one, with the action's targets being the marks in the shared VmHostTable.
 * Buttons and fields never change the mode themselves: they emit modeRequested, and followMode
 * applies whatever mode it is given, setting the table's check context, loading the selected
 * action and enabling each control. Apply checks the name, updates the local copy of the actions
 * and emits an add or a replace, while setActions replaces that copy with the service's list.
 * Actions also travel as key-to-string maps that the form can write back and render for the user.
 */
#include "vmactioneditor.h"

#include "common/named.h"
#include "common/untranslatedtexts.h"
#include "panel/base/focushandover.h"
#include "panel/base/readonlychoice.h"
#include "vmactioncombo.h"
#include "vmhosttable.h"
#include "vmtabletexts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPixmap>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <algorithm>
#include <utility>

namespace {
// Keys of the maps made by valuesOf and read by showEditedValues, label and valueText; label and
// valueText treat any other key as the targets.
const QString nameKey = QStringLiteral("name");
const QString typeKey = QStringLiteral("action_type");
const QString allVmsKey = QStringLiteral("apply_to_all_running_vm");
const QString powerOffKey = QStringLiteral("power_off_selected_hosts_after_vm_shutdown");
const QString targetsKey = QStringLiteral("selected_items");

// Booleans become "1" or "0", the exact strings showEditedValues and valueText compare with.
QString flag(bool on)
{
    return on ? QStringLiteral("1") : QStringLiteral("0");
}

// "type:host:vm,vm" per host, sorted: the table lists marks in its own order.
QString targetsText(const QList<VmActionTarget>& targets)
{
    QStringList hosts;
    for (const VmActionTarget& target : targets) {
        QList<int> ids = target.vm_ids;
        // A target with no VM ids is left out of the text entirely.
        if (ids.isEmpty())
            continue;
        // Sorting VM ids here and host entries at the end gives equal marks equal text in any
        // order: host 3 of type 0 with VMs 7 and 2 plus host 1 of type 1 with VM 4 give
        // "0:3:2,7;1:1:4".
        std::sort(ids.begin(), ids.end());
        QStringList vms;
        for (int id : qAsConst(ids))
            vms << QString::number(id);
        hosts << QStringLiteral("%1:%2:%3")
                     .arg(target.host_type)
                     .arg(target.host_id)
                     .arg(vms.join(QLatin1Char(',')));
    }
    hosts.sort();
    return hosts.join(QLatin1Char(';'));
}

// Reverses targetsText: an entry without exactly three colon-separated fields is skipped, empty
// text gives no targets, and a non-numeric field reads as 0.
QList<VmActionTarget> targetsOf(const QString& text)
{
    QList<VmActionTarget> targets;
    for (const QString& host : text.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QStringList fields = host.split(QLatin1Char(':'));
        if (fields.size() != 3)
            continue;
        VmActionTarget target;
        target.host_type = fields.at(0).toInt();
        target.host_id = fields.at(1).toInt();
        for (const QString& vm : fields.at(2).split(QLatin1Char(','), Qt::SkipEmptyParts))
            target.vm_ids << vm.toInt();
        targets << target;
    }
    return targets;
}
} // namespace

// Builds every widget at once and starts hidden; which controls show, take input or stay read-only
// is decided later by followMode.
VmActionEditor::VmActionEditor(VmHostTable* table, QWidget* parent)
    : QGroupBox(VmTableTexts::tr("Zarządzanie akcjami hostów i VM"), parent), table(table)
{
    setObjectName(QStringLiteral("vmActionGroup"));
    auto* rows = new QVBoxLayout(this);

    auto* listRow = new QHBoxLayout;
    listRow->addWidget(new QLabel(VmTableTexts::tr("Lista akcji"), this));
    actionCombo = named(new QComboBox(this), "vmActionCombo");
    actionCombo->setSizePolicy(QSizePolicy::Expanding, actionCombo->sizePolicy().verticalPolicy());
    listRow->addWidget(actionCombo);
    rows->addLayout(listRow);

    auto* buttonRow = new QHBoxLayout;
    actionNewButton = named(new QPushButton(VmTableTexts::tr("Utwórz nową"), this), "vmActionNewButton");
    actionEditButton = named(new QPushButton(VmTableTexts::tr("Edytuj"), this), "vmActionEditButton");
    actionRemoveButton = named(new QPushButton(VmTableTexts::tr("Usuń"), this), "vmActionRemoveButton");
    actionApplyButton = named(new QPushButton(VmTableTexts::tr("Zastosuj"), this), "vmActionApplyButton");
    actionCancelButton = named(new QPushButton(VmTableTexts::tr("Anuluj"), this), "vmActionCancelButton");
    buttonRow->addWidget(actionNewButton);
    buttonRow->addWidget(actionEditButton);
    buttonRow->addWidget(actionRemoveButton);
    buttonRow->addSpacing(20);
    buttonRow->addWidget(actionApplyButton);
    buttonRow->addWidget(actionCancelButton);
    rows->addLayout(buttonRow);

    auto* nameRow = new QHBoxLayout;
    nameRow->addWidget(new QLabel(VmTableTexts::tr("Nazwa akcji"), this));
    actionNameLineEdit = named(new QLineEdit(this), "vmActionNameLineEdit");
    actionNameLineEdit->setReadOnly(true);
    nameRow->addWidget(actionNameLineEdit);
    rows->addLayout(nameRow);

    auto* vmGroup =
        named(new QGroupBox(VmTableTexts::tr("Operacje na wybranych VM"), this), "vmActionVmGroup");
    auto* vmRows = new QVBoxLayout(vmGroup);
    auto* typeRow = new QHBoxLayout;
    typeRow->addWidget(new QLabel(VmTableTexts::tr("Operacja na VM:"), vmGroup));
    typeRow->addSpacing(10);
    actionTypeCombo = named(new QComboBox(vmGroup), "vmActionTypeCombo");
    // Each item's data is the action_type stored with an action, so loading, applying and
    // valueText find items by data, never by position.
    actionTypeCombo->addItem(VmTableTexts::tr("Wyłącz"), 1);
    actionTypeCombo->addItem(VmTableTexts::tr("Uśpij"), 2);
    actionTypeCombo->addItem(VmTableTexts::tr("Reset"), 3);
    actionTypeCombo->addItem(VmTableTexts::tr("Uruchom"), 0);
    typeRow->addWidget(actionTypeCombo);
    typeRow->addStretch();
    vmRows->addLayout(typeRow);
    allVmsCheckBox =
        named(new QCheckBox(VmTableTexts::tr("Wykonaj operację na wszystkich maszynach na wybranych hostach"),
                            vmGroup),
              "vmAllVmsCheckBox");
    vmRows->addWidget(allVmsCheckBox);
    rows->addWidget(vmGroup);

    auto* hostGroup =
        named(new QGroupBox(VmTableTexts::tr("Operacje na wybranych hostach"), this), "vmActionHostGroup");
    auto* hostRow = new QHBoxLayout(hostGroup);
    hostPowerOffCheckBox =
        named(new QCheckBox(VmTableTexts::tr("Po wykonaniu akcji wyłącz wybrane hosty"), hostGroup),
              "vmHostPowerOffCheckBox");
    hostRow->addWidget(hostPowerOffCheckBox);
    hostRow->addSpacing(10);
    hostPowerOffWarning = named(new QLabel(hostGroup), "vmHostPowerOffWarning");
    hostPowerOffWarning->setPixmap(QPixmap(QStringLiteral(":/img/img/host_poweroff_warning.png")));
    hostPowerOffWarning->setToolTip(VmTableTexts::tr(
        "Uwaga: Wszystkie uruchomione i nie wyłączone (nie uśpione) maszyny wirtualne mogą zostać wyłączone "
        "razem z hostem.\nUpewnij się, że wszystkie maszyny wirtualne są bezpiecznie wyłączone przed "
        "zamknięciem hosta, aby uniknąć utraty danych.\nZaznaczenie opcji „Wykonaj operację na wszystkich "
        "maszynach” spowoduje, że\nwszystkie działające maszyny wirtualne zostaną bezpiecznie wyłączone."));
    hostPowerOffWarning->hide();
    hostRow->addWidget(hostPowerOffWarning);
    hostRow->addStretch();
    rows->addWidget(hostGroup);

    hide();

    // Each handler ignores signals outside the mode it serves, and followMode blocks these
    // widgets' signals while it rewrites them.
    connect(actionCombo, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &VmActionEditor::slot_cb_action_list_changed);
    connect(actionTypeCombo, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &VmActionEditor::slot_cb_vm_action_type_changed);
    connect(hostPowerOffCheckBox, &QCheckBox::toggled, this, &VmActionEditor::slot_chb_actions_toggled);
    connect(allVmsCheckBox, &QCheckBox::toggled, this, &VmActionEditor::slot_chb_actions_toggled);
    connect(actionNameLineEdit, &QLineEdit::textChanged, this, &VmActionEditor::slot_le_action_name_changed);
    connect(actionNewButton, &QPushButton::released, this, &VmActionEditor::slot_btn_action_new);
    connect(actionEditButton, &QPushButton::released, this, &VmActionEditor::slot_btn_action_edit);
    connect(actionRemoveButton, &QPushButton::released, this, &VmActionEditor::slot_btn_action_remove);
    connect(actionApplyButton, &QPushButton::released, this, &VmActionEditor::slot_btn_action_apply);
    connect(actionCancelButton, &QPushButton::released, this, &VmActionEditor::slot_btn_action_cancel);
}

bool VmActionEditor::isEditingAction() const
{
    return mode == ActionNew || mode == ActionEdit;
}

// Checks the raw text, so a name of only spaces enables Apply here and is then refused by the
// apply, which simplifies it first.
bool VmActionEditor::applyAllowed() const
{
    return isEditingAction() && !actionNameLineEdit->text().isEmpty();
}

const VmActionEditor::ActionParameters* VmActionEditor::findAction(int id) const
{
    for (const ActionParameters& action : actions) {
        if (action.action_id == id)
            return &action;
    }
    return nullptr;
}

void VmActionEditor::loadSelectedAction()
{
    int id = -1;
    const bool selected = VmActionCombo::selectedId(actionCombo, &id);
    // Placeholders left by an earlier markItems are removed first, even when no action is found.
    table->removePlaceholders();
    const ActionParameters* action = selected ? findAction(id) : nullptr;
    // With no current item, or an id not in actions, the form keeps whatever it showed.
    if (!action)
        return;
    actionNameLineEdit->setText(action->name);
    // The type is set only when it differs, and stays as it is when the action's type has no item.
    if (actionTypeCombo->currentData().toInt() != action->action_type) {
        const int index = actionTypeCombo->findData(action->action_type);
        if (index >= 0)
            actionTypeCombo->setCurrentIndex(index);
    }
    allVmsCheckBox->setChecked(action->apply_to_all_running_vm);
    hostPowerOffCheckBox->setChecked(action->power_off_selected_hosts_after_vm_shutdown);
    // markItems may append placeholders, which changes the list the action lives in.
    const QList<VmActionTarget> targets = action->selected_items;
    table->setAllMarks(false);
    table->markItems(targets);
}

// Applies tableMode to the whole panel in one pass; it is re-run after each change to the form so
// the options agree with the type and the marked hosts.
void VmActionEditor::followMode(int tableMode)
{
    const bool wasEditing = isEditingAction();
    const FocusHandOver handOver(this);
    mode = tableMode;
    const int m = mode;
    const bool editing = isEditingAction();
    const bool shown = m == ActionView || editing;
    // Without these blockers the clearing, filling and checking below would re-enter the slots,
    // each of which calls followMode again.
    const QSignalBlocker blockCombo(actionCombo);
    const QSignalBlocker blockType(actionTypeCombo);
    const QSignalBlocker blockAll(allVmsCheckBox);
    const QSignalBlocker blockPowerOff(hostPowerOffCheckBox);
    const QSignalBlocker blockName(actionNameLineEdit);

    bool hostOperation = false;
    bool warning = false;
    // Hidden: the combo is emptied, so the next view pass finds its count differs from the list's
    // and refills it with the first action current.
    if (!shown) {
        if (actionCombo->count() > 0)
            actionCombo->clear();
    } else {
        if (m == ActionView && actionCombo->count() != actions.size())
            VmActionCombo::fill(actionCombo, actions, nullptr);
        const bool targetsReadOnly = !editing;
        bool contextSet = false;
        // The context is set only when it differs; a switch, or any view pass, reloads the
        // selected action, while a pass inside an edit leaves what was typed.
        if (table->checkContext() != VmHostTable::ActionTargets || table->isReadOnly() != targetsReadOnly) {
            table->setCheckContext(VmHostTable::ActionTargets, targetsReadOnly);
            contextSet = true;
        }
        if (contextSet || m == ActionView)
            loadSelectedAction();
        if (editing) {
            const int type = actionTypeCombo->currentData().toInt();
            // Only types 1 and 2 allow powering hosts off, so any other type unchecks that option.
            hostOperation = type == 1 || type == 2;
            if (!hostOperation)
                hostPowerOffCheckBox->setChecked(false);
            // With no host marked neither host-level option can hold, so both are unchecked.
            if (!table->hasCheckedHost()) {
                allVmsCheckBox->setChecked(false);
                hostPowerOffCheckBox->setChecked(false);
            }
            // The warning is for a host power-off that does not first stop all machines, e.g. type
            // 1 with power-off checked and all-machines unchecked.
            warning = hostOperation && !allVmsCheckBox->isChecked() && hostPowerOffCheckBox->isChecked();
        }
    }

    int id = -1;
    // An action the service has not stored yet (id -1 until its list comes back)
    // can be neither edited nor removed.
    const bool storedSelected = VmActionCombo::selectedId(actionCombo, &id) && id >= 0;
    const bool hostMarked = table->hasCheckedHost();
    setVisible(shown);
    actionCombo->setEnabled(m == ActionView);
    actionNewButton->setEnabled(m == ActionView);
    actionEditButton->setEnabled(m == ActionView && storedSelected);
    actionRemoveButton->setEnabled(m == ActionView && storedSelected);
    actionApplyButton->setEnabled(applyAllowed());
    actionCancelButton->setEnabled(editing);
    // The action viewed is read, not greyed: read-only until "Edytuj". While
    // editing, an option that does not apply to what is marked is disabled.
    actionNameLineEdit->setReadOnly(!editing);
    ReadOnlyChoice::set(actionTypeCombo, !editing);
    ReadOnlyChoice::set(allVmsCheckBox, !editing);
    ReadOnlyChoice::set(hostPowerOffCheckBox, !editing);
    // Always enabled: outside an edit it is read-only through ReadOnlyChoice, and the check boxes
    // are enabled then too, so the action viewed reads normally.
    actionTypeCombo->setEnabled(true);
    allVmsCheckBox->setEnabled(!editing || hostMarked);
    // While editing, power-off needs both a host operation and a marked host.
    hostPowerOffCheckBox->setEnabled(!editing || (hostOperation && hostMarked));
    hostPowerOffWarning->setVisible(editing && warning);
    if (editing != wasEditing)
        handOver.to(editing ? static_cast<QWidget*>(actionNameLineEdit) : actionCombo);
    emit panelUpdated();
}

// The list is stored in every mode, but the combo is refilled only in view, so an edit in progress
// is not disturbed.
void VmActionEditor::setActions(const QList<ActionParameters>& list)
{
    actions = list;
    if (mode != ActionView)
        return;
    int id = -1;
    // The action selected before stays current if the new list still holds it, else the first
    // becomes current.
    const bool selected = VmActionCombo::selectedId(actionCombo, &id);
    {
        // Blocked so the refill does not run slot_cb_action_list_changed; the modeRequested below
        // reloads the panel once instead.
        const QSignalBlocker block(actionCombo);
        VmActionCombo::fill(actionCombo, actions, selected ? &id : nullptr);
    }
    // The panel shows the action the combo now names, as the service holds it.
    emit modeRequested(ActionView);
}

// These handlers rerun followMode and refresh the table only in their own mode: a pick from the
// list in view, a form change while editing.
void VmActionEditor::slot_cb_action_list_changed(int)
{
    if (mode != ActionView)
        return;
    followMode(mode);
    table->refreshTable();
}

void VmActionEditor::slot_cb_vm_action_type_changed(int)
{
    if (!isEditingAction())
        return;
    followMode(mode);
    table->refreshTable();
}

void VmActionEditor::slot_chb_actions_toggled(bool)
{
    if (!isEditingAction())
        return;
    followMode(mode);
    table->refreshTable();
}

void VmActionEditor::slot_le_action_name_changed(QString)
{
    if (!isEditingAction())
        return;
    followMode(mode);
    table->refreshTable();
}

// The button slots only emit modeRequested; the mode itself changes only when followMode receives
// it.
void VmActionEditor::slot_btn_action_new()
{
    if (mode != ActionView)
        return;
    emit modeRequested(ActionNew);
}

void VmActionEditor::slot_btn_action_edit()
{
    if (mode != ActionView)
        return;
    emit modeRequested(ActionEdit);
}

void VmActionEditor::slot_btn_action_cancel()
{
    if (!isEditingAction())
        return;
    emit modeRequested(ActionView);
}

// The view is requested in every case: after a deletion, after the user declines, or when nothing
// stored is selected.
void VmActionEditor::slot_btn_action_remove()
{
    if (mode != ActionView)
        return;
    int id = -1;
    const ActionParameters* action = VmActionCombo::selectedId(actionCombo, &id) ? findAction(id) : nullptr;
    // An action the service never stored has nothing to delete there.
    if (action && id >= 0) {
        QMessageBox box(
            QMessageBox::Question, VmTableTexts::tr("Usuwanie akcji"),
            VmTableTexts::tr("Czy na pewno chcesz usunąć wybraną akcję:\n„%1”?").arg(action->name),
            QMessageBox::Yes | QMessageBox::No, table->window());
        // Enter must not delete an action.
        box.setDefaultButton(QMessageBox::No);
        if (box.exec() == QMessageBox::Yes) {
            for (int i = 0; i < actions.size(); ++i) {
                if (actions.at(i).action_id == id) {
                    actions.removeAt(i);
                    break;
                }
            }
            emit signal_deleteAction(id);
            const QSignalBlocker block(actionCombo);
            // Cleared with signals blocked; the next view pass finds the counts differ, e.g. 0
            // items against 2 actions left of 3, and refills it.
            actionCombo->clear();
        }
    }
    emit modeRequested(ActionView);
}

// Flattens an action into the key map; the id is not part of it, and the targets become sorted
// text so equal marks compare equal.
QMap<QString, QString> VmActionEditor::valuesOf(const ActionParameters& action)
{
    return {{nameKey, action.name},
            {typeKey, QString::number(action.action_type)},
            {allVmsKey, flag(action.apply_to_all_running_vm)},
            {powerOffKey, flag(action.power_off_selected_hosts_after_vm_shutdown)},
            {targetsKey, targetsText(action.selected_items)}};
}

// An empty map outside an edit; otherwise the form as it stands, with the table's current marks as
// targets.
QMap<QString, QString> VmActionEditor::editedValues() const
{
    if (!isEditingAction())
        return {};
    ActionParameters action;
    action.name = actionNameLineEdit->text();
    action.action_type = actionTypeCombo->currentData().toInt();
    action.apply_to_all_running_vm = allVmsCheckBox->isChecked();
    action.power_off_selected_hosts_after_vm_shutdown = hostPowerOffCheckBox->isChecked();
    action.selected_items = table->checkedItems();
    return valuesOf(action);
}

// Writes a map back into the form during an edit with its signals blocked, then reruns followMode
// once.
void VmActionEditor::showEditedValues(const QMap<QString, QString>& values)
{
    if (!isEditingAction())
        return;
    {
        const QSignalBlocker blockName(actionNameLineEdit);
        const QSignalBlocker blockType(actionTypeCombo);
        const QSignalBlocker blockAll(allVmsCheckBox);
        const QSignalBlocker blockPowerOff(hostPowerOffCheckBox);
        // Set only when it differs: the cursor stays where the user left it.
        if (actionNameLineEdit->text() != values.value(nameKey))
            actionNameLineEdit->setText(values.value(nameKey));
        const int type = actionTypeCombo->findData(values.value(typeKey).toInt());
        if (type >= 0)
            actionTypeCombo->setCurrentIndex(type);
        // Any value other than "1", including a missing key, unchecks the box.
        allVmsCheckBox->setChecked(values.value(allVmsKey) == QLatin1String("1"));
        hostPowerOffCheckBox->setChecked(values.value(powerOffKey) == QLatin1String("1"));
        // Marks are rebuilt only when their text differs, so marks already equal are not cleared
        // and redrawn.
        if (targetsText(table->checkedItems()) != values.value(targetsKey)) {
            table->removePlaceholders();
            table->setAllMarks(false);
            table->markItems(targetsOf(values.value(targetsKey)));
        }
    }
    // followMode may undo values just written, such as unchecking power-off when the type is not 1
    // or 2.
    followMode(mode);
    table->refreshTable();
}

// -1 unless an existing action is being edited; selectedId leaves 0 on failure, so -1 is returned
// explicitly.
int VmActionEditor::editedId() const
{
    int id = -1;
    if (mode != ActionEdit || !VmActionCombo::selectedId(actionCombo, &id))
        return -1;
    return id;
}

int VmActionEditor::selectedId() const
{
    int id = -1;
    return VmActionCombo::selectedId(actionCombo, &id) ? id : -1;
}

// Only in view and for a non-negative id in the combo; setting the index is not blocked, so the
// list-change slot reloads the form.
bool VmActionEditor::select(int id)
{
    const int index = actionCombo->findData(id);
    if (mode != ActionView || id < 0 || index < 0)
        return false;
    actionCombo->setCurrentIndex(index);
    return true;
}

QString VmActionEditor::label(const QString& key) const
{
    if (key == nameKey)
        return VmTableTexts::tr("Nazwa akcji");
    if (key == typeKey)
        return VmTableTexts::tr("Operacja na VM");
    if (key == allVmsKey)
        return allVmsCheckBox->text();
    if (key == powerOffKey)
        return hostPowerOffCheckBox->text();
    return VmTableTexts::tr("Zaznaczone hosty i maszyny");
}

QString VmActionEditor::valueText(const QString& key, const QString& value) const
{
    // A type code with no item gives findData -1, and itemText of -1 is an empty string.
    if (key == typeKey)
        return actionTypeCombo->itemText(actionTypeCombo->findData(value.toInt()));
    if (key == allVmsKey || key == powerOffKey)
        return value == QLatin1String("1") ? VmTableTexts::tr("tak") : VmTableTexts::tr("nie");
    if (key != targetsKey)
        return value;
    // Targets are shown by name: a negative VM id is shown as its host, and a missing or empty
    // name falls back to the unnamed texts built from the ids.
    QStringList names;
    for (const VmActionTarget& target : targetsOf(value)) {
        const VmHostStore::HostEntry* host = table->hosts().findHost(target.host_type, target.host_id);
        for (int vm : target.vm_ids) {
            const VmHostStore::VmEntry* entry =
                vm < 0 ? nullptr : table->hosts().findVm(target.host_type, target.host_id, vm);
            if (vm < 0)
                names << (host && !host->name.isEmpty()
                              ? host->name
                              : UntranslatedTexts::unnamedHost(QString::number(target.host_id)));
            else
                names << (entry && !entry->name.isEmpty()
                              ? entry->name
                              : UntranslatedTexts::unnamedVmOfHost(QString::number(target.host_id),
                                                                   QString::number(vm)));
        }
    }
    return names.isEmpty() ? VmTableTexts::tr("brak") : names.join(QStringLiteral(", "));
}

// Re-sends a refused apply only while the form is still being edited and Apply is enabled, using
// the form's current content.
void VmActionEditor::applyAgain()
{
    if (isEditingAction() && actionApplyButton->isEnabled())
        slot_btn_action_apply();
}

void VmActionEditor::slot_btn_action_apply()
{
    const int m = mode;
    if (m != ActionNew && m != ActionEdit)
        return;
    // Outer spaces are dropped and inner runs collapsed, so "  a  b " is checked and stored as "a
    // b".
    const QString name = actionNameLineEdit->text().simplified();
    int editedId = -1;
    // selectedId writes 0 when it fails, so the id is set back to -1 by hand.
    if (m == ActionEdit && !VmActionCombo::selectedId(actionCombo, &editedId))
        editedId = -1;
    bool taken = false;
    // Names compare simplified and case-insensitively, skipping the edited action, so an action
    // may keep its own name.
    for (const ActionParameters& action : actions) {
        if (m == ActionEdit && action.action_id == editedId)
            continue;
        taken = taken || action.name.simplified().compare(name, Qt::CaseInsensitive) == 0;
    }
    QString refusal;
    if (name.isEmpty())
        refusal = VmTableTexts::tr("Nazwa akcji nie może być pusta");
    else if (taken)
        refusal = VmTableTexts::tr("Akcja o podanej nazwie już istnieje");
    else if (m == ActionEdit && editedId < 0)
        // The edit names no action the service holds: saying nothing would lose it unnoticed.
        refusal = VmTableTexts::tr("Edytowana akcja nie jest zapisana w usłudze");
    // A refusal shows an error and requests the view instead of keeping the form.
    if (!refusal.isEmpty()) {
        QMessageBox::critical(table->window(), VmTableTexts::tr("Błąd"), refusal, QMessageBox::Ok);
        emit modeRequested(ActionView);
        return;
    }

    ActionParameters action;
    action.action_id = editedId;
    action.name = name;
    action.action_type = actionTypeCombo->currentData().toInt();
    action.apply_to_all_running_vm = allVmsCheckBox->isChecked();
    action.power_off_selected_hosts_after_vm_shutdown = hostPowerOffCheckBox->isChecked();
    action.selected_items = table->checkedItems();
    // applyRefused is cleared before the emit and read right after, so only a refusal raised while
    // the signal is delivered undoes the local change.
    const QList<ActionParameters> before = actions;
    applyRefused = false;
    if (m == ActionNew) {
        actions.append(action);
        emit signal_addNewAction(action);
    } else {
        for (ActionParameters& stored : actions) {
            if (stored.action_id == editedId)
                stored = action;
        }
        emit signal_replaceAction(editedId, action);
    }
    // Not sent: the list stays as the service holds it, the form as typed.
    if (std::exchange(applyRefused, false)) {
        actions = before;
        return;
    }
    {
        const QSignalBlocker block(actionCombo);
        actionCombo->clear();
    }
    emit modeRequested(ActionView);
}
