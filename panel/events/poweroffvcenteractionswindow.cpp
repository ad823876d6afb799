/*
 * Edits a power-off action: which virtualization-centre actions to run, how the system shuts down,
 * whether the UPS is powered off afterwards, and the delay before the command runs. editAction
 * connects the dialog to the service controller and asks it for four answers: version, enabled
 * state, host management and action list. It then fills the form from the action and runs the
 * dialog modally. Each answer slot takes its answer only while it is awaited, stores it and calls
 * updateUi(true). That call rebuilds notes, checkbox, radios and list from the stored choices
 * (storedMode, storedPowerOffUps, selectedIds), so the user's choices survive answers that arrive
 * later. writeAction copies the form back and rewrites action ids only once the list has been
 * answered.
 */
#include "poweroffvcenteractionswindow.h"

#include "common/named.h"
#include "common/poweroffaction.h"
#include "link/upssocketcontroller.h"
#include "panel/base/dialogbuttons.h"

#include <QCheckBox>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QStringList>
#include <QVBoxLayout>

namespace {
// The upper bound of the delay spin box, in seconds.
const int maximumDelaySeconds = 999900;
// Item data role holding whether a listed action powers off the manager host; Qt::UserRole holds
// the action id.
const int managerFlagRole = Qt::UserRole + 1;

// A position here is a mode number: the radios are created in the same order, and modeForType and
// typeForMode map through this table, so the table, the radio order and modeCount must stay
// aligned.
const char* const modeTypes[] = {"shutdown", "shutdown_Force", "hibernation", "reboot", "no_action"};
const int modeCount = 5;

// Returns the box and hands its layout back through `layout`. The box grows only sideways.
QGroupBox* sectionBox(const QString& title, const char* name, QVBoxLayout** layout)
{
    QGroupBox* box = named(new QGroupBox(title), name);
    box->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    auto* l = new QVBoxLayout(box);
    l->setContentsMargins(10, 15, 10, 10);
    l->setSpacing(10);
    *layout = l;
    return box;
}

// A label showing the resource's pixmap at its natural size.
QLabel* fixedIcon(const QString& resource, const char* name)
{
    QLabel* icon = named(new QLabel, name);
    icon->setPixmap(QPixmap(resource));
    icon->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    return icon;
}

// An icon and a label side by side, both hidden until a refresh shows them.
QHBoxLayout* noteRow(QLabel* icon, QLabel* label)
{
    auto* row = new QHBoxLayout;
    row->setSpacing(10);
    row->addWidget(icon);
    row->addWidget(label);
    row->addStretch();
    icon->hide();
    label->hide();
    return row;
}

// Splits on commas, trims each part and keeps only the parts that parse as decimal integers.
// Example: " 3, x,7,," gives [3, 7].
QList<int> parseActionIds(const QString& text)
{
    QList<int> ids;
    for (const QString& part : text.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        bool ok = false;
        const int id = part.simplified().toInt(&ok, 10);
        if (ok)
            ids.append(id);
    }
    return ids;
}
} // namespace

PowerOffVCenterActionsWindow::PowerOffVCenterActionsWindow(Luminorix::UpsSocketController* controller,
                                                           QWidget* parent)
    : QDialog(parent), controller(controller)
{
    setObjectName(QStringLiteral("PowerOffVCenterActionsWindow"));
    setWindowTitle(tr("Zamknij system / wykonaj akcje centrum wirtualizacji"));
    setWindowIcon(QIcon(QStringLiteral(":/images/images/appicon_32.png")));
    // Updates grow the window past this size through event(), but never shrink it below.
    setMinimumSize(555, 660);

    QVBoxLayout* actionsLayout = nullptr;
    QGroupBox* actionsBox =
        sectionBox(tr("Wykonaj akcje centrum wirtualizacji"), "virtualizationActionsGroup", &actionsLayout);
    actionList = named(new QListWidget, "actionList");
    actionList->setSelectionMode(QAbstractItemView::NoSelection);
    actionList->setMinimumHeight(150);
    actionList->setSpacing(2);
    actionsLayout->addWidget(actionList);
    managerWarningIcon = fixedIcon(QStringLiteral(":/images/images/shutdown_sml.png"), "managerWarningIcon");
    managerWarningLabel =
        named(new QLabel(tr("Wybrano akcję wyłączającą maszynę MANAGER")), "managerWarningLabel");
    managerWarningLabel->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    const QString managerTip = tr("Luminorix pracuje na maszynie wirtualnej, pełniącej funkcję MANAGER\n"
                                  "Jedna z wybranych akcji ma zaplanowane wyłączenie tego systemu");
    managerWarningIcon->setToolTip(managerTip);
    managerWarningLabel->setToolTip(managerTip);
    actionsLayout->addLayout(noteRow(managerWarningIcon, managerWarningLabel));

    QVBoxLayout* shutdownLayout = nullptr;
    QGroupBox* shutdownBox = sectionBox(tr("Zamknij system"), "shutdownGroup", &shutdownLayout);
    systemNoteIcon = fixedIcon(QStringLiteral(":/images/images/info.png"), "systemNoteIcon");
    systemNoteLabel = named(new QLabel, "systemNoteLabel");
    systemNoteLabel->setStyleSheet(QStringLiteral("color: darkblue;"));
    shutdownLayout->addLayout(noteRow(systemNoteIcon, systemNoteLabel));
    const QString modeTexts[modeCount] = {tr("Standardowe zamknięcie systemu"),
                                          tr("Wymuszone zamknięcie systemu"), tr("Hibernacja"),
                                          tr("Restart systemu"), tr("Nic nie rób")};
    const char* const modeNames[modeCount] = {"shutdownRadio", "forcedShutdownRadio", "hibernationRadio",
                                              "rebootRadio", "noActionRadio"};
    for (int mode = 0; mode < modeCount; ++mode) {
        QRadioButton* radio = named(new QRadioButton(modeTexts[mode]), modeNames[mode]);
        modeRadios.append(radio);
        shutdownLayout->addWidget(radio);
    }
    shutdownLayout->addSpacing(15);
    upsNoteIcon = fixedIcon(QStringLiteral(":/images/images/info.png"), "upsNoteIcon");
    upsNoteLabel = named(new QLabel, "upsNoteLabel");
    upsNoteLabel->setStyleSheet(QStringLiteral("color: darkblue;"));
    shutdownLayout->addLayout(noteRow(upsNoteIcon, upsNoteLabel));
    powerOffUpsCheckBox =
        named(new QCheckBox(tr("Po zamknięciu systemu wyłącz zasilacz UPS")), "powerOffUpsCheckBox");
    shutdownLayout->addWidget(powerOffUpsCheckBox);

    QVBoxLayout* delayLayout = nullptr;
    QGroupBox* delayBox = sectionBox(tr("Opóźnienie"), "delayGroup", &delayLayout);
    auto* delayRow = new QHBoxLayout;
    delayRow->addWidget(named(new QLabel(tr("Czas, po którym polecenie zostanie wykonane")), "delayLabel"));
    delayRow->addStretch();
    delaySpinBox = named(new QSpinBox, "delaySpinBox");
    delaySpinBox->setSuffix(tr(" s"));
    delaySpinBox->setRange(0, maximumDelaySeconds);
    // The delay a new action starts with; showAction replaces it for an existing one.
    delaySpinBox->setValue(180);
    delaySpinBox->setMinimumWidth(100);
    delayRow->addWidget(delaySpinBox);
    delayLayout->addLayout(delayRow);

    auto* buttonRow = new QHBoxLayout;
    QLabel* logo = named(new QLabel, "logoLabel");
    logo->setPixmap(QPixmap(QStringLiteral(":/images/images/maker_logo_s.png")));
    buttonRow->addWidget(logo);
    buttonRow->addStretch();
    QPushButton* okButton = named(new QPushButton(tr("OK")), "okButton");
    QPushButton* cancelButton = named(new QPushButton(tr("Anuluj")), "cancelButton");
    giveDialogButtonIcons(okButton, cancelButton);
    buttonRow->addWidget(okButton);
    buttonRow->addWidget(cancelButton);

    auto* mainLayout = new QVBoxLayout(this);
    mainLayout->addWidget(actionsBox);
    mainLayout->addWidget(shutdownBox);
    mainLayout->addWidget(delayBox);
    mainLayout->addStretch();
    mainLayout->addLayout(buttonRow);

    // Cancel closes the dialog, which ends exec without acceptance, so editAction returns false.
    connect(okButton, &QPushButton::released, this, &QDialog::accept);
    connect(cancelButton, &QPushButton::released, this, &QWidget::close);
    // itemChanged fires when a check mark is toggled. The slot folds the change into selectedIds.
    connect(actionList, &QListWidget::itemChanged, this,
            &PowerOffVCenterActionsWindow::slot_actionsListSelectionChanged);
    // Every radio reports toggles. Only a radio that becomes checked records the new mode.
    for (QRadioButton* radio : qAsConst(modeRadios))
        connect(radio, &QRadioButton::toggled, this, &PowerOffVCenterActionsWindow::slot_rb_poweroff_changed);
    // The user's choice becomes the one a later refresh restores.
    connect(powerOffUpsCheckBox, &QCheckBox::clicked, this,
            [this](bool checked) { storedPowerOffUps = checked; });
    // The first refresh lays out notes, checkbox and radios from the stored state, before any
    // answer has arrived.
    updateUi(true);
}

// Each awaiting flag is raised before its request, because the answer slots drop answers they are
// not waiting for. Without a controller nothing is asked, actionListAnswered stays false, and
// writeAction keeps the action's earlier ids.
void PowerOffVCenterActionsWindow::requestVirtualizationCentre()
{
    if (!controller)
        return;
    awaitingVersion = true;
    controller->getVirtualizationCenterVersion();
    awaitingEnabled = true;
    controller->getVirtualizationCenterEnabled();
    awaitingManagement = true;
    controller->getVirtualizationCenterHostManagement();
    awaitingActionList = true;
    controller->getVirtualizationCenterActionList();
    updateUi(true);
}

void PowerOffVCenterActionsWindow::setDelay(int seconds)
{
    delaySpinBox->setValue(seconds);
}

int PowerOffVCenterActionsWindow::delay() const
{
    return delaySpinBox->value();
}

void PowerOffVCenterActionsWindow::setPowerOffUps(bool powerOff)
{
    // The stored choice is what the checkbox shows outside manager mode. The checkbox may still
    // end up unchecked, or disabled, after the refresh.
    storedPowerOffUps = powerOff;
    updateUi(true);
}

bool PowerOffVCenterActionsWindow::isPowerOffUps() const
{
    // Reads the checkbox, which can differ from the stored choice: manager mode shows the centre's
    // setting instead, and "no action" clears it.
    return powerOffUpsCheckBox->isChecked();
}

void PowerOffVCenterActionsWindow::setShutdownMode(int mode)
{
    storedMode = mode;
    updateUi(true);
}

int PowerOffVCenterActionsWindow::shutdownMode() const
{
    // Looks only at the radios before NoAction. When none of them is checked, including when no
    // radio is checked at all, the result is NoAction.
    for (int mode = 0; mode < NoAction; ++mode) {
        if (modeRadios.at(mode)->isChecked())
            return mode;
    }
    return NoAction;
}

void PowerOffVCenterActionsWindow::setSelectedActionIds(const QList<int>& ids)
{
    selectedIds = ids;
    updateUi(true);
}

QList<int> PowerOffVCenterActionsWindow::checkedActionIds() const
{
    QList<int> ids;
    // Ids come back in the list's row order, taken from Qt::UserRole.
    for (int row = 0; row < actionList->count(); ++row) {
        const QListWidgetItem* item = actionList->item(row);
        if (item->checkState() == Qt::Checked)
            ids.append(item->data(Qt::UserRole).toInt());
    }
    return ids;
}

void PowerOffVCenterActionsWindow::setGroupHasLocalComputer(bool has)
{
    groupHasLocalComputer = has;
    updateUi(true);
}

void PowerOffVCenterActionsWindow::setUpsPowerOffSupported(bool supported)
{
    upsPowerOffSupported = supported;
    updateUi(true);
}

void PowerOffVCenterActionsWindow::showAction(const PowerOffAction& action)
{
    // Each setter runs a full refresh. The UPS box is the inverse of stanbyUps. A type not in the
    // table becomes NoAction, and unparsable ids are dropped.
    setDelay(action.delay_time);
    setPowerOffUps(!action.stanbyUps);
    setShutdownMode(modeForType(action.type));
    setSelectedActionIds(parseActionIds(action.vms_action_ids));
}

void PowerOffVCenterActionsWindow::writeAction(PowerOffAction& action) const
{
    action.delay_time = delay();
    action.stanbyUps = !isPowerOffUps();
    // Before the service has sent the list, the list is empty, so the action's stored ids are kept
    // rather than cleared. Example: checked ids 3 and 7 are written as "3,7".
    if (actionListAnswered) {
        QStringList ids;
        for (int id : checkedActionIds())
            ids.append(QString::number(id));
        action.vms_action_ids = ids.join(QLatin1Char(','));
    }
    action.type = typeForMode(shutdownMode());
}

bool PowerOffVCenterActionsWindow::editAction(QSharedPointer<PowerOffAction>& action,
                                              Luminorix::UpsSocketController* controller, QWidget* parent,
                                              bool groupHasLocalComputer, bool upsPowerOffSupported)
{
    PowerOffVCenterActionsWindow dialog(controller, parent);
    // The slots are connected before the requests go out, so the answers reach the dialog. The
    // group and UPS flags are set after showAction, and each flag triggers its own refresh.
    connectToService(&dialog, controller);
    dialog.requestVirtualizationCentre();
    if (action)
        dialog.showAction(*action);
    dialog.setGroupHasLocalComputer(groupHasLocalComputer);
    dialog.setUpsPowerOffSupported(upsPowerOffSupported);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    if (!action)
        action.reset(new PowerOffAction);
    dialog.writeAction(*action);
    return true;
}

// Exact, case-sensitive match against the table. Anything else, the empty string included, gives
// NoAction.
int PowerOffVCenterActionsWindow::modeForType(const QString& type)
{
    for (int mode = 0; mode < modeCount; ++mode) {
        if (type == QLatin1String(modeTypes[mode]))
            return mode;
    }
    return NoAction;
}

QString PowerOffVCenterActionsWindow::typeForMode(int mode)
{
    // A mode outside 0..modeCount-1 is written as the NoAction entry's type.
    if (mode < 0 || mode >= modeCount)
        mode = NoAction;
    return QLatin1String(modeTypes[mode]);
}

// The version's value is not used: the answer only ends the wait and refreshes.
void PowerOffVCenterActionsWindow::slot_virtualizationCenterVersionReceived(QString /*vc_version*/)
{
    if (!awaitingVersion)
        return;
    awaitingVersion = false;
    updateUi(true);
}

void PowerOffVCenterActionsWindow::slot_virtualizationCenterEnabledReceived(bool is_enabled)
{
    if (!awaitingEnabled)
        return;
    awaitingEnabled = false;
    // Recording that an answer came lets updateUi replace a stored "no action" only after the
    // service has said the centre is off.
    enabledAnswered = true;
    vcEnabled = is_enabled;
    updateUi(true);
}

void PowerOffVCenterActionsWindow::slot_virtualizationCenterHostManagementReceived(
    VmTableWidgetTypes::ManagementConfig management_config)
{
    if (!awaitingManagement)
        return;
    awaitingManagement = false;
    // Whether manager mode applies depends on this, which changes the UPS box, the notes and each
    // action's manager flag.
    management = management_config;
    updateUi(true);
}

void PowerOffVCenterActionsWindow::slot_virtualizationCenterActionListReceived(
    QList<VmTableWidgetTypes::ActionParameters> action_list)
{
    if (!awaitingActionList)
        return;
    awaitingActionList = false;
    actionListAnswered = true;
    // The list is rebuilt from these actions on the next full refresh, checked by selectedIds.
    actions = action_list;
    updateUi(true);
}

void PowerOffVCenterActionsWindow::slot_actionsListSelectionChanged(QListWidgetItem* changedItem)
{
    // The user's marks become the selection a later refresh restores.
    if (changedItem) {
        // Removing before appending keeps each id at most once. Example: a change to item 7 that
        // leaves it checked still leaves a single 7.
        const int id = changedItem->data(Qt::UserRole).toInt();
        selectedIds.removeAll(id);
        if (changedItem->checkState() == Qt::Checked)
            selectedIds.append(id);
    }
    updateManagerWarning();
}

void PowerOffVCenterActionsWindow::slot_rb_poweroff_changed(bool checked)
{
    // A switch fires toggled on both the radio losing its check and the one gaining it; only the
    // latter records the mode. The partial refresh leaves radios and list as they are.
    if (checked)
        storedMode = shutdownMode();
    updateUi(false);
}

bool PowerOffVCenterActionsWindow::isManagerMode() const
{
    // Manager mode needs valid management data, management from an internal VM and the centre
    // enabled.
    return management.valid && management.is_managed_from_internal_vm && vcEnabled;
}

bool PowerOffVCenterActionsWindow::powersOffManager(const VmTableWidgetTypes::ActionParameters& action) const
{
    // An action counts only in manager mode, for action types 1 or 2 with host power-off after VM
    // shutdown, and only when one of its targets is the management host, matched by both type and
    // id.
    if (!isManagerMode() || (action.action_type != 1 && action.action_type != 2) ||
        !action.power_off_selected_hosts_after_vm_shutdown)
        return false;
    for (const VmActionTarget& target : action.selected_items) {
        if (target.host_type == management.host_type && target.host_id == management.host_id)
            return true;
    }
    return false;
}

void PowerOffVCenterActionsWindow::updateUi(bool full)
{
    const bool manager = isManagerMode();
    bool boxEnabled = false;
    bool noteVisible = true;
    // The box is usable only outside manager mode, when the UPS supports power-off and the group
    // has a local computer. The note is shown exactly when the box is disabled.
    if (!manager && upsPowerOffSupported) {
        boxEnabled = groupHasLocalComputer;
        noteVisible = !boxEnabled;
    }

    const QString unsupportedText = tr("Funkcjonalność niedostępna w UPS (więcej informacji)");
    const QString unsupportedTip = tr("Wybrany model UPS nie obsługuje funkcji wyłączenia UPS");
    QString noteText;
    QString noteTip;
    bool boxChecked = storedPowerOffUps;
    // Note texts are chosen in order: manager mode first, then an unsupported UPS, then a group
    // without a local computer. Example: in manager mode with a supporting UPS, the box is
    // disabled, shows the centre's shutdown_ups_with_master_vm, and the note says the option is
    // controlled from the centre.
    if (manager) {
        boxChecked = management.shutdown_ups_with_master_vm;
        if (upsPowerOffSupported) {
            noteText = tr("Opcja kontrolowana z poziomu centrum wirtualizacji (więcej informacji)");
            noteTip = tr("Luminorix pracuje na maszynie wirtualnej w trybie MANAGER\n"
                         "Wyłączenie UPS kontrolowane jest z poziomu ustawień centrum wirtualizacji");
        } else {
            noteText = unsupportedText;
            noteTip = unsupportedTip;
        }
    } else if (!upsPowerOffSupported) {
        noteText = unsupportedText;
        noteTip = unsupportedTip;
    } else if (!groupHasLocalComputer) {
        noteText = tr("Funkcjonalność niedostępna dla tej konfiguracji (więcej informacji)");
        noteTip = tr("Aktualna konfiguracja zdarzeń nie zezwala na wyłączenie UPS.\n"
                     "Wyłączenie UPS możliwe jest tylko wtedy, gdy dana grupa zawiera komputer lokalny");
    }
    upsNoteLabel->setText(noteText);
    upsNoteLabel->setToolTip(noteTip);
    upsNoteIcon->setToolTip(noteTip);
    upsNoteLabel->setVisible(noteVisible);
    upsNoteIcon->setVisible(noteVisible);
    powerOffUpsCheckBox->setChecked(boxChecked);
    powerOffUpsCheckBox->setEnabled(boxEnabled);

    systemNoteLabel->setText(tr("Zamykanie systemu niedostępne dla komputera lokalnego (więcej informacji)"));
    const QString systemTip =
        tr("Luminorix pracuje na maszynie wirtualnej w trybie MANAGER\n"
           "> Opcja zamykania systemu dla tej maszyny będzie ignorowana - maszyna\n"
           "   zamykana jest automatycznie z całym hostem z poziomu akcji centrum wirtualizacji\n"
           "> Opcja zamykania systemu będzie stosowana wyłącznie dla maszyn zdalnych,\n"
           "   na których uruchomiono Luminorix Netclient i znajdujących się w tej grupie");
    systemNoteLabel->setToolTip(systemTip);
    systemNoteIcon->setToolTip(systemTip);
    systemNoteLabel->setVisible(manager);
    systemNoteIcon->setVisible(manager);

    QRadioButton* noAction = modeRadios.at(NoAction);
    // "No action" can be chosen only while the centre is enabled.
    noAction->setEnabled(vcEnabled);

    if (full) {
        // Signals are blocked so that resetting the radios does not reach slot_rb_poweroff_changed
        // and overwrite storedMode.
        for (QRadioButton* radio : qAsConst(modeRadios)) {
            radio->blockSignals(true);
            // An exclusive radio cannot be unchecked; a mode outside the table checks none.
            radio->setAutoExclusive(false);
            radio->setChecked(false);
            radio->setAutoExclusive(true);
        }
        if (storedMode >= 0 && storedMode < modeCount)
            modeRadios.at(storedMode)->setChecked(true);
        // Only the service's word that the centre is off turns "no action" into
        // a shutdown; before it, the stored mode stands.
        if (enabledAnswered && !vcEnabled && noAction->isChecked())
            modeRadios.at(StandardShutdown)->setChecked(true);
        for (QRadioButton* radio : qAsConst(modeRadios))
            radio->blockSignals(false);
    }

    // With "no action", the box is cleared and disabled. storedPowerOffUps is untouched, so
    // choosing another mode brings the stored choice back on the partial refresh. An already
    // disabled box, such as manager mode's, keeps what it shows.
    if (noAction->isChecked() && powerOffUpsCheckBox->isEnabled()) {
        powerOffUpsCheckBox->setChecked(false);
        powerOffUpsCheckBox->setEnabled(false);
    }

    if (full) {
        // The list is rebuilt with its signals blocked, so adding items does not rewrite
        // selectedIds. Ids selected but absent from the list stay in selectedIds.
        const QSignalBlocker blocker(actionList);
        actionList->clear();
        for (const VmTableWidgetTypes::ActionParameters& action : qAsConst(actions)) {
            auto* item = new QListWidgetItem(action.name);
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            item->setCheckState(selectedIds.contains(action.action_id) ? Qt::Checked : Qt::Unchecked);
            item->setData(Qt::UserRole, action.action_id);
            item->setData(managerFlagRole, powersOffManager(action));
            actionList->addItem(item);
        }
        // The list can be used only while the centre is enabled.
        actionList->setEnabled(vcEnabled);
    }
    updateManagerWarning();
}

bool PowerOffVCenterActionsWindow::event(QEvent* event)
{
    const bool handled = QDialog::event(event);
    // The fixed minimum size keeps the layout from growing the window, so a
    // note that appears would squeeze the rows: grow to what they need.
    if (event->type() == QEvent::LayoutRequest)
        resize(size().expandedTo(minimumSizeHint()));
    return handled;
}

void PowerOffVCenterActionsWindow::updateManagerWarning()
{
    bool warn = false;
    // The warning shows when any checked item carries the manager flag; the scan stops at the
    // first one found.
    for (int row = 0; row < actionList->count() && !warn; ++row) {
        const QListWidgetItem* item = actionList->item(row);
        warn = item->checkState() == Qt::Checked && item->data(managerFlagRole).toBool();
    }
    managerWarningIcon->setVisible(warn);
    managerWarningLabel->setVisible(warn);
}

void connectToService(PowerOffVCenterActionsWindow* dialog, Luminorix::UpsSocketController* controller)
{
    using Controller = Luminorix::UpsSocketController;
    using Window = PowerOffVCenterActionsWindow;
    // The dialog is the receiver of each connection, so Qt disconnects the slots when the dialog
    // is destroyed.
    QObject::connect(controller, &Controller::virtualizationCenterVersionReceived, dialog,
                     &Window::slot_virtualizationCenterVersionReceived);
    QObject::connect(controller, &Controller::virtualizationCenterEnabledReceived, dialog,
                     &Window::slot_virtualizationCenterEnabledReceived);
    QObject::connect(controller, &Controller::virtualizationCenterHostManagementReceived, dialog,
                     &Window::slot_virtualizationCenterHostManagementReceived);
    QObject::connect(controller, &Controller::virtualizationCenterActionListReceived, dialog,
                     &Window::slot_virtualizationCenterActionListReceived);
}
