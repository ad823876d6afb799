/*
 * Puts a tab bar, the host and VM table, the managing-system panel, the action editor and the test
 * panel into one column, and drives them by a mode. Each tab change first parks any open edit,
 * then picks a mode. setMode is the one step that sets the table's mark context and makes every
 * panel follow the mode; callers then call refreshTable to show the result. Host and VM data go
 * straight into the table's store. A managing-system edit lives in `edited` until it is applied or
 * refused, and an action edit lives in the editor. An edit left by switching tabs is parked and
 * comes back when its tab is chosen again.
 */
#include "vmtablewidget.h"

#include "common/named.h"
#include "common/untranslatedtexts.h"
#include "common/widgets/receivedtext.h"
#include "panel/base/focushandover.h"
#include "panel/base/readonlychoice.h"
#include "vmactioneditor.h"
#include "vmhosttable.h"
#include "vmtestpanel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabBar>
#include <QVBoxLayout>
#include <utility>

namespace {
// Keys of the maps that valuesOf(ManagementConfig) builds and that showManagementValues,
// managementLabel and managementValueText read back.
const QString managerKey = QStringLiteral("manager");
const QString upsShutdownKey = QStringLiteral("shutdown_ups_with_master_vm");
} // namespace

// Order matters: buildManagementPanel must create the widgets before they are connected.
// setMode(Overview) comes last because it calls into the action editor and the test panel, so both
// must exist; it also hides the management panel and disables its widgets.
VmTableWidget::VmTableWidget(QString nameHeader, QString stateHeader, QString detailsHeader, QWidget* parent)
    : QWidget(parent)
{
    auto* layout = new QVBoxLayout(this);

    tabBar = named(new QTabBar(this), "vmTabBar");
    // The tab indices 0 to 3 are what slot_tab_mode_changed switches on and what applyAgain
    // selects, so adding or reordering tabs means changing both.
    tabBar->addTab(tr("Podgląd"));
    tabBar->addTab(tr("System zarządzający"));
    tabBar->addTab(tr("Akcje"));
    tabBar->addTab(tr("Testowanie akcji"));
    layout->addWidget(tabBar);

    table = named(new VmHostTable(nameHeader, stateHeader, detailsHeader, this), "vmTable");
    layout->addWidget(table);

    buildManagementPanel(layout);
    actionEditor = new VmActionEditor(table, this);
    layout->addWidget(actionEditor);
    testPanel = new VmTestPanel(this);
    layout->addWidget(testPanel);
    connect(actionEditor, &VmActionEditor::signal_addNewAction, this, &VmTableWidget::signal_addNewAction);
    connect(actionEditor, &VmActionEditor::signal_replaceAction, this, &VmTableWidget::signal_replaceAction);
    connect(actionEditor, &VmActionEditor::signal_deleteAction, this, &VmTableWidget::signal_deleteAction);
    // Modes the editor asks for go through moveTo, so they get the same setMode pass and table
    // refresh as a tab click.
    connect(actionEditor, &VmActionEditor::modeRequested, this, &VmTableWidget::moveTo);
    connect(actionEditor, &VmActionEditor::panelUpdated, this, &VmTableWidget::panelsUpdated);
    connect(testPanel, &VmTestPanel::runRequested, this, &VmTableWidget::signal_runAction);
    // A clicked box may change what the panels show (the managing system, the host options).
    connect(table, &VmHostTable::markClicked, this, [this] { moveTo(currentMode); });

    connect(tabBar, &QTabBar::currentChanged, this, &VmTableWidget::slot_tab_mode_changed);
    // QOverload picks the int overload of currentIndexChanged for the member-pointer connect.
    connect(managementTypeCombo, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &VmTableWidget::slot_cb_config_management_changed);
    connect(upsShutdownCheckBox, &QCheckBox::stateChanged, this,
            &VmTableWidget::slot_chb_ups_shutdown_changed);
    connect(managementEditButton, &QPushButton::released, this,
            &VmTableWidget::slot_btn_change_management_vm);
    connect(managementApply, &QPushButton::released, this, &VmTableWidget::slot_btn_management_apply);
    connect(managementCancelButton, &QPushButton::released, this, &VmTableWidget::slot_btn_management_cancel);

    // The store starts with no marks; setMode(Overview) changes the context only when it is not
    // NoMarks already.
    setCheckContext(NoMarks, false);
    setMode(Overview);
}

VmTableWidget::~VmTableWidget() = default;

// The group and its children start hidden; updateManagementPanel shows them only in ManagementView
// and ManagementEdit.
void VmTableWidget::buildManagementPanel(QVBoxLayout* layout)
{
    managementGroup =
        named(new QGroupBox(tr("Konfiguracja systemu zarządzającego"), this), "vmManagementGroup");
    auto* rows = new QVBoxLayout(managementGroup);

    auto* typeRow = new QHBoxLayout;
    typeRow->addWidget(new QLabel(tr("Typ systemu, na którym pracuje usługa Luminorix"), managementGroup));
    typeRow->addSpacing(10);
    managementTypeCombo = named(new QComboBox(managementGroup), "vmManagementTypeCombo");
    // The bool item data, not the row index, tells a physical computer from a virtual machine:
    // findData(bool) and currentData().toBool() rely on it.
    managementTypeCombo->addItem(tr("Fizyczny komputer"), false);
    managementTypeCombo->addItem(tr("Maszyna wirtualna"), true);
    typeRow->addWidget(managementTypeCombo);
    rows->addLayout(typeRow);

    auto* managerRow = new QHBoxLayout;
    managerRow->addWidget(new QLabel(tr("Nazwa maszyny z Luminorix (manager)"), managementGroup));
    // The field stays read-only; updateManagementPanel replaces this text once `edited` is valid.
    managerLineEdit = named(new QLineEdit(tr("<Fizyczny Komputer>"), managementGroup), "vmManagerLineEdit");
    managerLineEdit->setReadOnly(true);
    ReceivedText::tipWhole(managerLineEdit);
    managerRow->addWidget(managerLineEdit);
    rows->addLayout(managerRow);

    upsShutdownCheckBox =
        named(new QCheckBox(tr("Po wyłączeniu maszyny MANAGER wyłącz zasilacz UPS"), managementGroup),
              "vmUpsShutdownCheckBox");
    rows->addWidget(upsShutdownCheckBox);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    managementEditButton = named(new QPushButton(tr("Edytuj"), managementGroup), "vmManagementEditButton");
    managementApply = named(new QPushButton(tr("Zastosuj"), managementGroup), "vmManagementApplyButton");
    managementCancelButton =
        named(new QPushButton(tr("Anuluj"), managementGroup), "vmManagementCancelButton");
    buttons->addWidget(managementEditButton);
    buttons->addWidget(managementApply);
    buttons->addWidget(managementCancelButton);
    rows->addLayout(buttons);

    managementGroup->hide();
    layout->addWidget(managementGroup);
}

// ---- the rows, in the table's store --------------------------------------------------------

void VmTableWidget::setHostList(int host_type, QList<int> host_ids)
{
    // These setters change only the store; nothing on screen changes until refreshTable runs.
    table->hosts().setHostList(host_type, host_ids);
}

bool VmTableWidget::setHostVms(int host_type, int host_id, QList<int> vm_ids)
{
    return table->hosts().setHostVms(host_type, host_id, vm_ids);
}

bool VmTableWidget::updateHost(int host_type, int host_id, QString name, int status, QString details)
{
    return table->hosts().updateHost(host_type, host_id, name, status, details);
}

bool VmTableWidget::setVmName(int host_type, int host_id, int vm_id, QString name)
{
    return table->hosts().setVmName(host_type, host_id, vm_id, name);
}

bool VmTableWidget::setVmState(int host_type, int host_id, int vm_id, int state, int pending)
{
    return table->hosts().setVmState(host_type, host_id, vm_id, state, pending);
}

void VmTableWidget::setManagementConfig(ManagementConfig config)
{
    table->hosts().setManagementConfig(config);
}

// Only while the committed setting is being viewed. setMode(ManagementView) then copies the
// store's committed config into `edited` and marks its machine again, because it is in view mode.
void VmTableWidget::showCommittedManagement()
{
    if (currentMode != ManagementView)
        return;
    // A new context clears the marks, so a refused choice loses its mark too.
    setCheckContext(ManagerPick, true);
    setMode(ManagementView);
    refreshTable();
}

// The test panel gets the list here only while its tab is open; otherwise setMode(ActionTest)
// hands it over through follow.
void VmTableWidget::setActionList(QList<ActionParameters> list)
{
    actionEditor->setActions(list);
    if (currentMode == ActionTest)
        testPanel->setActions(actionEditor->actionList());
}

const VmTableWidget::HostEntry* VmTableWidget::findHost(int host_type, int host_id) const
{
    return table->hosts().findHost(host_type, host_id);
}

const VmTableWidget::VmEntry* VmTableWidget::findVm(int host_type, int host_id, int vm_id) const
{
    return table->hosts().findVm(host_type, host_id, vm_id);
}

void VmTableWidget::setCheckContext(CheckContext context, bool readOnly)
{
    table->setCheckContext(context, readOnly);
}

void VmTableWidget::setItemMark(bool checked, int host_type, int host_id, int vm_id)
{
    table->hosts().setItemMark(checked, host_type, host_id, vm_id);
}

void VmTableWidget::setAllMarks(bool checked)
{
    table->setAllMarks(checked);
}

void VmTableWidget::markItems(QList<VmActionTarget> targets)
{
    table->markItems(targets);
}

void VmTableWidget::removePlaceholders()
{
    table->removePlaceholders();
}

QList<VmActionTarget> VmTableWidget::checkedItems() const
{
    return table->checkedItems();
}

bool VmTableWidget::hasCheckedHost() const
{
    return table->hasCheckedHost();
}

bool VmTableWidget::hasCheckedVm() const
{
    return table->hosts().hasCheckedVm();
}

void VmTableWidget::refreshTable()
{
    table->refreshTable();
}

// ---- modes and the management panel -------------------------------------------------------

void VmTableWidget::setMode(int mode)
{
    // The open state of both edits is taken before the change, so editingChanged fires only when
    // one of them opens or closes. setMode does not refresh the table itself.
    const bool actionBefore = actionEditOpen();
    const bool managementBefore = managementEditOpen();
    // An out-of-range mode, such as 9, falls back to Overview.
    currentMode = mode >= Overview && mode <= ActionTest ? mode : Overview;
    if (currentMode == Overview && table->checkContext() != NoMarks)
        setCheckContext(NoMarks, false);
    updateManagementPanel();
    actionEditor->followMode(currentMode);
    // Checked after the editor has followed the mode, so the test tab has no marks even if
    // followMode set a context.
    if (currentMode == ActionTest && table->checkContext() != NoMarks)
        setCheckContext(NoMarks, false);
    testPanel->follow(currentMode == ActionTest, actionEditor->actionList());
    if (actionBefore != actionEditOpen() || managementBefore != managementEditOpen())
        emit editingChanged();
    emit panelsUpdated();
}

QPushButton* VmTableWidget::actionApplyButton() const
{
    return actionEditor->applyButton();
}

bool VmTableWidget::actionApplyAllowed() const
{
    return actionEditor->applyAllowed();
}

// For example, with a virtual machine chosen but two VMs marked, the ids are -1, so Apply stays
// off. With a physical computer, any valid edit may be applied.
bool VmTableWidget::managementApplyAllowed() const
{
    // With a virtual machine, exactly one must be marked.
    const bool idsIncomplete = edited.host_type < 0 || edited.host_id < 0 || edited.vm_id < 0;
    return currentMode == ManagementEdit && edited.valid &&
           !(edited.is_managed_from_internal_vm && idsIncomplete);
}

// A parked action edit still counts as open, so leaving its tab does not report the edit as
// closed.
bool VmTableWidget::actionEditOpen() const
{
    return currentMode == ActionNew || currentMode == ActionEdit || parkedActionMode >= 0;
}

bool VmTableWidget::managementEditOpen() const
{
    return currentMode == ManagementEdit || managementParked;
}

// Called on every tab change before the new mode is set, so currentMode is still the tab being
// left. A management edit is parked only if it holds a valid config.
void VmTableWidget::park()
{
    if (currentMode == ActionNew || currentMode == ActionEdit) {
        parkedActionValues = actionEditor->editedValues();
        parkedActionId = actionEditor->selectedId();
        parkedActionMode = currentMode;
    } else if (currentMode == ManagementEdit && edited.valid) {
        parkedManagementValues = valuesOf(edited);
        managementParked = true;
    }
}

// parkedActionMode is cleared only after both setMode calls, so actionEditOpen stays true
// throughout and editingChanged is not emitted.
void VmTableWidget::resumeAction()
{
    const int resumed = parkedActionMode;
    const QMap<QString, QString> values = parkedActionValues;
    // Still parked while the panel is refilled, so the edit never counts as closed.
    setMode(ActionView);
    const bool found = actionEditor->select(parkedActionId);
    // An action the service dropped meanwhile is not taken for another: the work stays, as a new one.
    setMode(resumed == ActionEdit && !found ? ActionNew : resumed);
    parkedActionMode = -1;
    actionEditor->showEditedValues(values);
}

// Going through ManagementView first copies the committed config into `edited` and sets the pick
// context. The edit stays parked over both setMode calls, so it never counts as closed. The flag
// is cleared before the parked values are shown again.
void VmTableWidget::resumeManagement()
{
    setMode(ManagementView);
    setMode(ManagementEdit);
    managementParked = false;
    showManagementValues(parkedManagementValues);
}

QMap<QString, QString> VmTableWidget::valuesOf(const ActionParameters& action)
{
    return VmActionEditor::valuesOf(action);
}

// For example, host_type 2, host_id 5 and vm_id 7 give "2:5:7". A physical computer gives an empty
// string, which splits into one part and so reads back as physical. The UPS option becomes "1" or
// "0".
QMap<QString, QString> VmTableWidget::valuesOf(const ManagementConfig& config)
{
    // The system and its machine are one value: the service keeps the last
    // machine of a physical one, and a choice is the pair.
    const QString manager =
        config.is_managed_from_internal_vm
            ? QStringLiteral("%1:%2:%3").arg(config.host_type).arg(config.host_id).arg(config.vm_id)
            : QString();
    return {{managerKey, manager},
            {upsShutdownKey, config.shutdown_ups_with_master_vm ? QStringLiteral("1") : QStringLiteral("0")}};
}

// While the edit is parked, the saved copy is the live one; otherwise the editor's current values
// are returned.
QMap<QString, QString> VmTableWidget::editedActionValues() const
{
    return parkedActionMode >= 0 ? parkedActionValues : actionEditor->editedValues();
}

void VmTableWidget::showActionValues(const QMap<QString, QString>& values)
{
    if (parkedActionMode >= 0)
        parkedActionValues = values;
    else
        actionEditor->showEditedValues(values);
}

// -1 means a new action, whether parked or open.
int VmTableWidget::editedActionId() const
{
    if (parkedActionMode >= 0)
        return parkedActionMode == ActionEdit ? parkedActionId : -1;
    return actionEditor->editedId();
}

QString VmTableWidget::actionLabel(const QString& key) const
{
    return actionEditor->label(key);
}

QString VmTableWidget::actionValueText(const QString& key, const QString& value) const
{
    return actionEditor->valueText(key, value);
}

// An empty map means no managing-system edit is open.
QMap<QString, QString> VmTableWidget::editedManagementValues() const
{
    if (managementParked)
        return parkedManagementValues;
    if (currentMode != ManagementEdit || !edited.valid)
        return {};
    return valuesOf(edited);
}

// Updates the parked copy if there is one, but applies the values to the widgets only while
// editing.
void VmTableWidget::showManagementValues(const QMap<QString, QString>& values)
{
    if (managementParked)
        parkedManagementValues = values;
    if (currentMode != ManagementEdit)
        return;
    {
        // The blockers stop the two change slots from running setMode halfway through; setMode at
        // the end reads the new widget state once.
        const QSignalBlocker blockCombo(managementTypeCombo);
        const QSignalBlocker blockShutdown(upsShutdownCheckBox);
        const QStringList ids = values.value(managerKey).split(QLatin1Char(':'));
        const bool vm = ids.size() == 3;
        managementTypeCombo->setCurrentIndex(managementTypeCombo->findData(vm));
        upsShutdownCheckBox->setChecked(values.value(upsShutdownKey) == QLatin1String("1"));
        // A mark is set only when all three ids are non-negative. For "3:-1:4" the type becomes
        // virtual machine but nothing is marked, so `edited` gets -1 ids and Apply stays off.
        if (vm && ids.at(0).toInt() >= 0 && ids.at(1).toInt() >= 0 && ids.at(2).toInt() >= 0) {
            // Marked only where the pick is editable, as a click would.
            if (table->hosts().checkContext() != ManagerPick || table->hosts().isReadOnly())
                setCheckContext(ManagerPick, false);
            // All other marks are cleared first, so exactly this one VM is marked. The context is
            // now ManagerPick and editable, so setMode at 543 keeps this mark and reads it into
            // `edited`.
            removePlaceholders();
            setAllMarks(false);
            VmActionTarget target;
            target.host_type = ids.at(0).toInt();
            target.host_id = ids.at(1).toInt();
            target.vm_ids << ids.at(2).toInt();
            markItems({target});
        }
    }
    setMode(ManagementEdit);
    refreshTable();
}

// Any key other than managerKey is labelled with the checkbox text.
QString VmTableWidget::managementLabel(const QString& key) const
{
    if (key == managerKey)
        return tr("Nazwa maszyny z Luminorix (manager)");
    return upsShutdownCheckBox->text();
}

// A value that is not three parts is shown as the physical-computer item of the combo. A VM
// missing from the store or without a name falls back to a text built from its host and VM ids.
QString VmTableWidget::managementValueText(const QString& key, const QString& value) const
{
    if (key == upsShutdownKey)
        return value == QLatin1String("1") ? tr("tak") : tr("nie");
    const QStringList ids = value.split(QLatin1Char(':'));
    if (ids.size() != 3)
        return managementTypeCombo->itemText(managementTypeCombo->findData(false));
    const VmEntry* vm = findVm(ids.at(0).toInt(), ids.at(1).toInt(), ids.at(2).toInt());
    return vm && !vm->name.isEmpty() ? vm->name : UntranslatedTexts::unnamedVmOfHost(ids.at(1), ids.at(2));
}

// When called from a handler of signal_updateManagementOptions, this sets the flag that
// slot_btn_management_apply checks right after emitting it. Outside a management edit, the call
// goes to the action editor.
void VmTableWidget::keepEditing()
{
    if (currentMode == ManagementEdit)
        managementRefused = true;
    else
        actionEditor->keepEditing();
}

// setCurrentIndex on a parked edit's tab runs slot_tab_mode_changed, which resumes the edit before
// Apply is tried. The management Apply runs only if its button is enabled.
void VmTableWidget::applyAgain(bool action, bool management)
{
    if (management && managementEditOpen()) {
        if (managementParked)
            tabBar->setCurrentIndex(1);
        if (currentMode == ManagementEdit && managementApply->isEnabled())
            slot_btn_management_apply();
    }
    if (action && actionEditOpen()) {
        if (parkedActionMode >= 0)
            tabBar->setCurrentIndex(2);
        actionEditor->applyAgain();
    }
}

// Used for modes the editor asks for and after a mark click, so the panels follow the new marks.
void VmTableWidget::moveTo(int mode)
{
    setMode(mode);
    refreshTable();
}

void VmTableWidget::updateManagementPanel()
{
    // Its cancel button is on exactly while an edit is open.
    const bool wasEditing = managementCancelButton->isEnabled();
    const FocusHandOver handOver(managementGroup);
    const int m = currentMode;
    const ManagementConfig& committed = table->hosts().managementConfig();
    // Leaving the management modes drops `edited`; park has already saved it if it was being
    // edited.
    if (m != ManagementView && m != ManagementEdit) {
        edited.valid = false;
        managementGroup->hide();
        for (QWidget* w :
             std::initializer_list<QWidget*>{managementTypeCombo, managerLineEdit, upsShutdownCheckBox,
                                             managementEditButton, managementApply, managementCancelButton})
            w->setEnabled(false);
        return;
    }

    // Keeps setCurrentIndex at 618 from running slot_cb_config_management_changed again.
    const QSignalBlocker comboBlocker(managementTypeCombo);
    bool vmChosen = managementTypeCombo->currentData().toBool();

    // While viewing, the combo, the checkbox and `edited` all follow what the store holds.
    if (m == ManagementView && committed.valid) {
        if (vmChosen != committed.is_managed_from_internal_vm) {
            const int index = managementTypeCombo->findData(committed.is_managed_from_internal_vm);
            if (index >= 0)
                managementTypeCombo->setCurrentIndex(index);
            vmChosen = managementTypeCombo->currentData().toBool();
        }
        upsShutdownCheckBox->setChecked(committed.shutdown_ups_with_master_vm);
        edited = committed;
    }

    // Marks can be changed only while editing with a virtual machine chosen. For example, editing
    // with a physical computer shows read-only marks.
    const bool pickReadOnly = !(m == ManagementEdit && vmChosen);
    bool contextReset = false;
    // The context is reset only when it differs, so marks the reader makes while editing survive
    // the repeated passes.
    if (table->hosts().checkContext() != ManagerPick || table->hosts().isReadOnly() != pickReadOnly) {
        setCheckContext(ManagerPick, pickReadOnly);
        contextReset = true;
    }

    // The saved machine is marked again when viewing, or after a context reset has cleared the
    // marks. Otherwise the reader's marks are left as they are.
    if (vmChosen && edited.valid && edited.host_type >= 0 && edited.host_id >= 0 && edited.vm_id >= 0 &&
        (m == ManagementView || contextReset)) {
        removePlaceholders();
        VmActionTarget target;
        target.host_type = edited.host_type;
        target.host_id = edited.host_id;
        target.vm_ids << edited.vm_id;
        markItems({target});
    }

    bool nothingMarked = false;
    // While editing, the marks decide the machine. One host with one VM marked gives its ids;
    // anything else gives -1 for all three.
    if (m == ManagementEdit && edited.valid) {
        if (vmChosen) {
            edited.is_managed_from_internal_vm = true;
            const QList<VmActionTarget> marked = checkedItems();
            if (marked.size() == 1 && marked.first().vm_ids.size() == 1) {
                edited.host_type = marked.first().host_type;
                edited.host_id = marked.first().host_id;
                edited.vm_id = marked.first().vm_ids.first();
                // One negative id resets all three, so `edited` never holds a half-valid triple.
                if (edited.host_type < 0 || edited.host_id < 0 || edited.vm_id < 0)
                    edited.host_type = edited.host_id = edited.vm_id = -1;
            } else {
                edited.host_type = edited.host_id = edited.vm_id = -1;
            }
            edited.shutdown_ups_with_master_vm = upsShutdownCheckBox->isChecked();
            // Tells "nothing marked" (empty field) from "several marked" (an invalid-machine text)
            // at 672.
            nothingMarked = marked.isEmpty();
        } else {
            // The UPS option applies only with a virtual machine, so choosing a physical computer
            // clears it.
            edited.is_managed_from_internal_vm = false;
            edited.shutdown_ups_with_master_vm = false;
            upsShutdownCheckBox->setChecked(false);
        }
    }

    const bool idsIncomplete = edited.host_type < 0 || edited.host_id < 0 || edited.vm_id < 0;
    const QString hostId = QString::number(edited.host_id);
    const QString vmId = QString::number(edited.vm_id);
    // An invalid `edited` leaves the field's earlier text in place.
    if (edited.valid) {
        if (!edited.is_managed_from_internal_vm) {
            managerLineEdit->setText(QString());
        } else if (idsIncomplete) {
            managerLineEdit->setText(nothingMarked ? QString() : UntranslatedTexts::invalidVm(hostId, vmId));
        } else if (const VmEntry* vm = findVm(edited.host_type, edited.host_id, edited.vm_id);
                   vm && vm->state != VmPlaceholder) {
            managerLineEdit->setText(!vm->name.isEmpty() ? vm->name
                                                         : UntranslatedTexts::unnamedVmOfHost(hostId, vmId));
        } else {
            managerLineEdit->setText(UntranslatedTexts::unknownVm(hostId, vmId));
        }
    }

    managementGroup->show();
    const bool editing = m == ManagementEdit;
    // What the service holds is read, not greyed: read-only until "Edytuj", and
    // disabled only before it is known or where it does not apply.
    ReadOnlyChoice::set(managementTypeCombo, !editing);
    ReadOnlyChoice::set(upsShutdownCheckBox, !editing);
    // The type can be chosen once the committed config is known; the name field and the UPS option
    // also need a virtual machine chosen.
    managementTypeCombo->setEnabled(committed.valid);
    // Read-only anyway: enabled also while viewing, so a long machine name can be scrolled.
    managerLineEdit->setEnabled(committed.valid && vmChosen);
    upsShutdownCheckBox->setEnabled(committed.valid && vmChosen);
    managementEditButton->setEnabled(!editing && committed.valid);
    managementApply->setEnabled(managementApplyAllowed());
    managementCancelButton->setEnabled(editing);
    // Focus moves only when an edit opens or closes: into the combo on opening, back to the Edit
    // button on closing.
    if (editing != wasEditing)
        handOver.to(editing ? static_cast<QWidget*>(managementTypeCombo) : managementEditButton);
}

void VmTableWidget::slot_tab_mode_changed(int index)
{
    // park runs while currentMode is still the tab being left.
    park();
    switch (index) {
    case 1:
        if (managementParked)
            resumeManagement();
        else
            setMode(ManagementView);
        break;
    case 2:
        if (parkedActionMode >= 0)
            resumeAction();
        else
            setMode(ActionView);
        break;
    case 3:
        setMode(ActionTest);
        break;
    // Index 0, and any index without its own case, shows the overview.
    default:
        setMode(Overview);
        break;
    }
    refreshTable();
}

// Runs the mode again so `edited` is rebuilt from the widgets. Changes made under the blockers
// never reach here.
void VmTableWidget::slot_cb_config_management_changed(int)
{
    if (currentMode != ManagementEdit)
        return;
    setMode(ManagementEdit);
    refreshTable();
}

void VmTableWidget::slot_chb_ups_shutdown_changed(int)
{
    if (currentMode != ManagementEdit)
        return;
    setMode(ManagementEdit);
    refreshTable();
}

// The Edit button works only from the view mode.
void VmTableWidget::slot_btn_change_management_vm()
{
    if (currentMode != ManagementView)
        return;
    setMode(ManagementEdit);
    refreshTable();
}

void VmTableWidget::slot_btn_management_apply()
{
    if (currentMode != ManagementEdit)
        return;
    if (edited.valid) {
        // The store takes `edited` before the emit, so handlers read the new config through
        // managementConfig. The flag is reset first, so only a keepEditing call during this emit
        // counts as a refusal.
        const ManagementConfig before = table->hosts().managementConfig();
        table->hosts().setManagementConfig(edited);
        managementRefused = false;
        emit signal_updateManagementOptions(table->hosts().managementConfig());
        // Not sent: the table shows what the service holds, the form what was typed.
        if (std::exchange(managementRefused, false)) {
            table->hosts().setManagementConfig(before);
            refreshTable();
            return;
        }
        edited.valid = false;
    }
    setMode(ManagementView);
    refreshTable();
}

// Dropping `edited` makes the view copy the committed config back into the form.
void VmTableWidget::slot_btn_management_cancel()
{
    if (currentMode != ManagementEdit)
        return;
    edited.valid = false;
    setMode(ManagementView);
    refreshTable();
}

// ---- accessors ----------------------------------------------------------------------------

int VmTableWidget::mode() const
{
    return currentMode;
}

VmTableWidget::CheckContext VmTableWidget::checkContext() const
{
    return table->checkContext();
}

bool VmTableWidget::isReadOnly() const
{
    return table->isReadOnly();
}

VmTableWidget::ManagementConfig VmTableWidget::managementConfig() const
{
    return table->hosts().managementConfig();
}

QList<VmTableWidget::ActionParameters> VmTableWidget::actionList() const
{
    return actionEditor->actionList();
}

const QList<VmTableWidget::HostEntry>& VmTableWidget::hostList() const
{
    return table->hosts().hostList();
}

void VmTableWidget::clearHosts()
{
    table->hosts().clearHosts();
}

void VmTableWidget::clearActions()
{
    actionEditor->clearActions();
}

// Clears the hosts and the actions; the table shows the change only on the next refreshTable.
void VmTableWidget::clearAll()
{
    table->hosts().clearAll();
    actionEditor->clearActions();
}

// Forwards to the test panel, which owns the pending state of a test run.
void VmTableWidget::setRunPending(bool pending)
{
    testPanel->setRunPending(pending);
}

bool VmTableWidget::isRunPending() const
{
    return testPanel->isRunPending();
}
