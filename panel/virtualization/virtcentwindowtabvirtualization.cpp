/*
 * Shows hosts and their virtual machines in a VmTableWidget and sends the table's action edits,
 * deletions, runs and host-management changes to the service. A timer polls the enabled state and
 * the host list, and asks for one host's machines per tick in turn. The table is enabled only
 * while the host list is fresh and not empty and the centre is enabled. Each change goes out
 * tagged with askAs(this) and a wait flag; its result slot acts only when questions() hands the
 * answer to this tab and the flag is set, then reads the data back. With a DialogSession record,
 * the edited action and the management form are two parts re-based in editingChanged, and changes
 * refused at a session end are sent again after readAgainDone.
 */
#include "virtcentwindowtabvirtualization.h"

#include "common/named.h"
#include "link/askedquestions.h"
#include "link/connectiontiming.h"
#include "link/linkmetatypes.h"
#include "link/upssocketcontroller.h"
#include "panel/base/answerwait.h"
#include "panel/base/dialogsession.h"

#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <utility>

// Static, so every instance shares the position; slot_timer_update wraps it back to 0 when it is
// out of range for the current list.
int VirtCentWindowTabVirtualization::next_host_index = 0;

namespace {
// The one host type the table shows: an ESXi host reached over SSH.
const int esxiSshType = 1;
// The tab's parts of the centre's record.
const QString actionPart = QStringLiteral("action");
const QString managementPart = QStringLiteral("management");
} // namespace

VirtCentWindowTabVirtualization::VirtCentWindowTabVirtualization(Luminorix::UpsSocketController* controller,
                                                                 QWidget* parent)
    : QWidget(parent), controller(controller), ownSession(controller)
{
    registerLinkMetaTypes();
    layout = named(new QVBoxLayout, "layout");
    vm_table = named(new VmTableWidget(tr("Nazwa hosta/maszyny"), tr("Stan"), tr("Szczegóły")), "vm_table");
    // Parented to the tab and started only by start().
    update_timer = named(new QTimer(this), "update_timer");
    // The link keeps a silent service for as long as this waits for the run.
    static_assert(runAnswerMs <= Luminorix::ConnectionTiming::kBusyBoundMs, "the link gives up first");
    run_wait = new AnswerWait(this, runAnswerMs, "run_wait");
    setLayout(layout);
    layout->addWidget(vm_table);

    connect(vm_table, &VmTableWidget::signal_updateManagementOptions, this,
            &VirtCentWindowTabVirtualization::slot_updateManagementOptions);
    connect(vm_table, &VmTableWidget::signal_addNewAction, this,
            &VirtCentWindowTabVirtualization::slot_addNewAction);
    connect(vm_table, &VmTableWidget::signal_replaceAction, this,
            &VirtCentWindowTabVirtualization::slot_replaceAction);
    connect(vm_table, &VmTableWidget::signal_deleteAction, this,
            &VirtCentWindowTabVirtualization::slot_deleteAction);
    connect(vm_table, &VmTableWidget::signal_runAction, this,
            &VirtCentWindowTabVirtualization::slot_runAction);
    connect(update_timer, &QTimer::timeout, this, &VirtCentWindowTabVirtualization::slot_timer_update);
    connect(run_wait, &AnswerWait::expired, this, &VirtCentWindowTabVirtualization::runUnanswered);

    // Drawn empty until the first host list arrives.
    vm_table->refreshTable();
}

// Asks for everything at once instead of waiting an interval, then starts polling. Management and
// the action list are read only here and after changes; the timer does not poll them.
void VirtCentWindowTabVirtualization::start()
{
    controller->getVirtualizationCenterEnabled();
    controller->getVirtualizationCenterHostManagement();
    controller->getVirtualizationCenterHostList();
    controller->getVirtualizationCenterActionList();
    update_timer->start(pollIntervalMs);
}

void VirtCentWindowTabVirtualization::endSession()
{
    update_timer->stop();
    // The run is also released, since its result can no longer arrive.
    run_wait->stop();
    // Results no longer reach the tab: no button waits for them.
    wait_run_action = wait_management_result = wait_add_action = wait_edit_action = wait_delete_action =
        false;
    management_reread = AwaitedAnswer<VmTableWidget::ManagementConfig>();
    vm_table->setRunPending(false);
}

// Fresh for hostListFreshMs after the last list; each list restarts host_list_age.
bool VirtCentWindowTabVirtualization::hostDataFresh() const
{
    // Before the first host list there is no fresh data at all.
    return host_list_age.isValid() && !host_list_age.hasExpired(hostListFreshMs);
}

void VirtCentWindowTabVirtualization::slot_timer_update()
{
    controller->getVirtualizationCenterEnabled();
    controller->getVirtualizationCenterHostList();
    // One host per tick: with hosts A, B, C and the index at 1, this tick asks for B, the next for
    // C, then A again.
    if (!polled_hosts.isEmpty()) {
        if (next_host_index >= polled_hosts.size() || next_host_index < 0)
            next_host_index = 0;
        const VirtualizationCenterHost& host = polled_hosts.at(next_host_index);
        controller->getVirtualizationCenterHostVmsInfo(host.type, host.id);
        ++next_host_index;
    }
    // Uses what earlier answers left; the requests above change it only once they are answered.
    vm_table->setEnabled(hostDataFresh() && !polled_hosts.isEmpty() && vc_enabled);
}

void VirtCentWindowTabVirtualization::slot_virtualizationCenterHostListReceived(
    QList<VirtualizationCenterHost> hosts)
{
    // The age restarts even for an empty list.
    host_list_age.start();
    polled_hosts = hosts;
    QList<int> ids;
    // Every host is kept for polling, but only ESXi-over-SSH ids reach the table.
    for (const VirtualizationCenterHost& host : polled_hosts) {
        if (host.type == esxiSshType)
            ids.append(host.id);
    }
    vm_table->setHostList(esxiSshType, ids);
    vm_table->refreshTable();
}

QString VirtCentWindowTabVirtualization::detailsText(const VirtualizationCenterHostVmsInfo& info)
{
    // Statuses 4 and 5 put the version or the error text into the message; any status outside 1–5
    // gives an empty string.
    switch (info.status) {
    case 1:
        return tr("Monitorowanie hosta wyłączone");
    case 2:
        return tr("Monitorowanie hosta zablokowane błędami autoryzacji");
    case 3:
        return tr("Host wyłączony lub nieosiągalny");
    case 4:
        return tr("Online (%1)").arg(info.version);
    case 5:
        return tr("Błąd komunikacji z hostem (%1)").arg(info.error_info);
    default:
        return QString();
    }
}

void VirtCentWindowTabVirtualization::slot_virtualizationCenterHostVmsInfoReceived(
    VirtualizationCenterHostVmsInfo host_vms_info)
{
    const int type = host_vms_info.host_type;
    const int id = host_vms_info.host_id;
    QList<int> vmIds;
    for (const VirtualizationCenterVmInfo& vm : host_vms_info.vms)
        vmIds.append(vm.vm_id);
    // The host's machine ids go in first, then the host row, then each machine's name and state;
    // the table is redrawn once at the end.
    vm_table->setHostVms(type, id, vmIds);
    vm_table->updateHost(type, id, host_vms_info.name, host_vms_info.status, detailsText(host_vms_info));
    for (const VirtualizationCenterVmInfo& vm : host_vms_info.vms) {
        vm_table->setVmName(type, id, vm.vm_id, vm.vm_name);
        vm_table->setVmState(type, id, vm.vm_id, vm.vm_state, vm.vm_pending_st);
    }
    vm_table->refreshTable();
}

void VirtCentWindowTabVirtualization::slot_virtualizationCenterEnabledReceived(bool is_enabled)
{
    // Read only by slot_timer_update when it enables the table.
    vc_enabled = is_enabled;
}

void VirtCentWindowTabVirtualization::slot_virtualizationCenterHostManagementReceived(
    VmTableWidget::ManagementConfig management_config)
{
    vm_table->setManagementConfig(management_config);
    // The table always takes the config; the committed state is shown only for the re-read that
    // management_reread expects after a set result.
    if (management_reread.take(management_config))
        vm_table->showCommittedManagement();
    tellRecord(managementPart, VmTableWidget::valuesOf(management_config));
}

void VirtCentWindowTabVirtualization::slot_virtualizationCenterActionListReceived(
    QList<VmTableWidget::ActionParameters> action_list)
{
    vm_table->setActionList(action_list);
    const int edited = vm_table->editedActionId();
    // If no action is being edited, or the edited action is missing from the list, the values the
    // edit started from are reported.
    QMap<QString, QString> held = action_base;
    for (const VmTableWidget::ActionParameters& action : qAsConst(action_list)) {
        if (edited >= 0 && action.action_id == edited)
            held = VmTableWidget::valuesOf(action);
    }
    tellRecord(actionPart, held);
}

void VirtCentWindowTabVirtualization::tellRecord(const QString& part, const QMap<QString, QString>& values)
{
    // Any other answer is the tab's own; the form's measure moves only when an edit begins.
    if (record && record->awaitsRead(part))
        record->read(values, part);
}

void VirtCentWindowTabVirtualization::slot_updateManagementOptions(
    VmTableWidget::ManagementConfig management_config)
{
    // If the send is refused, the form stays open and, when the session ended here, it is marked
    // to be applied again.
    if (!session().send([&] {
            controller->askAs(this,
                              [&] { controller->setVirtualizationCenterHostManagement(management_config); });
        })) {
        refusedEdit(&management_again);
        return;
    }
    // Set only after a send went out, so a result with no request behind it is ignored.
    wait_management_result = true;
}

void VirtCentWindowTabVirtualization::slot_addNewAction(VmTableWidget::ActionParameters action)
{
    if (!session().send(
            [&] { controller->askAs(this, [&] { controller->addVirtualizationCenterAction(action); }); })) {
        refusedEdit(&action_again);
        return;
    }
    wait_add_action = true;
}

void VirtCentWindowTabVirtualization::slot_replaceAction(int action_id,
                                                         VmTableWidget::ActionParameters action)
{
    if (!session().send([&] {
            controller->askAs(this, [&] { controller->editVirtualizationCenterAction(action_id, action); });
        })) {
        refusedEdit(&action_again);
        return;
    }
    wait_edit_action = true;
}

void VirtCentWindowTabVirtualization::slot_deleteAction(int action_id)
{
    if (!session().send([&] {
            controller->askAs(this, [&] { controller->deleteVirtualizationCenterAction(action_id); });
        })) {
        // A delete has no form to keep open, so the call itself is stored and replayed with the
        // same id.
        refused([this, action_id] { slot_deleteAction(action_id); });
        return;
    }
    wait_delete_action = true;
}

void VirtCentWindowTabVirtualization::slot_runAction(int action_id)
{
    // Its result is awaited and reported by the tab itself.
    if (!session().sendAwaited([&] {
            controller->askAs(this, [&] { controller->runVirtualizationCenterAction({action_id}); });
        })) {
        // Nothing went out, so nothing is pending: the run may be asked for again.
        vm_table->setRunPending(false);
        return;
    }
    wait_run_action = true;
    // If no result arrives within runAnswerMs, runUnanswered releases the run.
    run_wait->start();
}

void VirtCentWindowTabVirtualization::refused(const std::function<void()>& change)
{
    // Stored only when the session ended on this host; otherwise the refused change is dropped.
    if (session().endedHere())
        refused_changes.append(change);
}

void VirtCentWindowTabVirtualization::refusedEdit(bool* again)
{
    // The form is kept open in any case; the flag asks sendAgain to apply it again.
    vm_table->keepEditing();
    if (session().endedHere())
        *again = true;
}

void VirtCentWindowTabVirtualization::sendAgain()
{
    // Not when the form now shows what the service holds (the user took its values).
    const bool action = std::exchange(action_again, false) && !record->changes(actionPart).isEmpty();
    const bool management =
        std::exchange(management_again, false) && !record->changes(managementPart).isEmpty();
    // All three are taken and cleared together, so a second readAgainDone before the queued call
    // runs sends nothing twice.
    const QList<std::function<void()>> changes = std::exchange(refused_changes, {});
    if (!action && !management && changes.isEmpty())
        return;
    // Once the reply's slot has returned, in the order the user made them.
    QMetaObject::invokeMethod(
        this,
        [this, changes, action, management] {
            // Stored calls run first, then the forms: a refused delete of action 7 plus a refused
            // management change replay as slot_deleteAction(7), then applyAgain(false, true).
            for (const std::function<void()>& change : changes)
                change();
            vm_table->applyAgain(action, management);
        },
        Qt::QueuedConnection);
}

void VirtCentWindowTabVirtualization::editingChanged()
{
    // Only the edit that opened or closed is measured anew: the other may hold work.
    const QMap<QString, QString> action = vm_table->editedActionValues();
    // Only emptiness is compared, so opening or closing an edit re-bases the part; typing inside
    // an open form leaves action_base alone.
    if (action.isEmpty() != action_base.isEmpty()) {
        action_base = action;
        action_again = false;
        measureFrom(actionPart, action_base);
    }
    const QMap<QString, QString> management = vm_table->editedManagementValues();
    if (management.isEmpty() != management_base.isEmpty()) {
        management_base = management;
        management_again = false;
        measureFrom(managementPart, management_base);
    }
}

void VirtCentWindowTabVirtualization::measureFrom(const QString& part, const QMap<QString, QString>& values)
{
    // An edit ended while the record waits for it: the round must still end.
    if (record->awaitsRead(part))
        record->read(values, part);
    else
        record->reset(values, part);
}

void VirtCentWindowTabVirtualization::readActionAgain()
{
    // Only a stored action has the service's values to put the work on.
    if (vm_table->editedActionId() >= 0)
        controller->getVirtualizationCenterActionList();
    else
        record->read(action_base, actionPart);
}

void VirtCentWindowTabVirtualization::readManagementAgain()
{
    // With no management form open, the round ends at once on the recorded base; an open form is
    // read from the service.
    if (vm_table->editedManagementValues().isEmpty())
        record->read(management_base, managementPart);
    else
        controller->getVirtualizationCenterHostManagement();
}

// Runs when run_wait expires; a result arriving later is ignored, because wait_run_action is now
// false.
void VirtCentWindowTabVirtualization::runUnanswered()
{
    wait_run_action = false;
    vm_table->setRunPending(false);
    // The run went out: a service that hangs may have started it first.
    QMessageBox::warning(window(), tr("Centrum wirtualizacji"),
                         tr("Usługa nie odpowiedziała na czas. Akcja mogła jednak zostać uruchomiona: "
                            "sprawdź stan maszyn i hostów w tabeli."),
                         QMessageBox::Ok);
}

// On error, shows text with %1 replaced by the error string; it returns has_error so the caller
// can choose a success message.
bool VirtCentWindowTabVirtualization::reportError(bool has_error, const QString& text,
                                                  const QString& error_str)
{
    if (has_error)
        QMessageBox::warning(window(), tr("Centrum wirtualizacji"), text.arg(error_str), QMessageBox::Ok);
    return has_error;
}

// After a change, successful or not, the tab reads back what the service now
// holds: after an error the table still shows the change it made locally.
void VirtCentWindowTabVirtualization::slot_virtualizationCenterHostManagementSetResultReceived(
    bool has_error, QString error_str)
{
    // take(this) runs first, so an answer to this tab's question is consumed even when no button
    // waits for it any more.
    if (!controller->questions()->take(this) || !wait_management_result)
        return;
    wait_management_result = false;
    reportError(has_error, tr("Błąd podczas zmiany konfiguracji systemu zarządzającego:\n\n%1"), error_str);
    // Marked as expected before the request, so only this re-read shows the committed management.
    management_reread.awaitAny();
    controller->getVirtualizationCenterHostManagement();
}

void VirtCentWindowTabVirtualization::slot_virtualizationCenterAddActionResultReceived(bool has_error,
                                                                                       QString error_str)
{
    if (!controller->questions()->take(this) || !wait_add_action)
        return;
    wait_add_action = false;
    reportError(has_error, tr("Błąd podczas tworzenia nowej akcji:\n\n%1"), error_str);
    // The list is answered in slot_virtualizationCenterActionListReceived, which also tells the
    // record.
    controller->getVirtualizationCenterActionList();
}

void VirtCentWindowTabVirtualization::slot_virtualizationCenterEditActionResultReceived(bool has_error,
                                                                                        QString error_str)
{
    if (!controller->questions()->take(this) || !wait_edit_action)
        return;
    wait_edit_action = false;
    reportError(has_error, tr("Błąd podczas edycji akcji:\n\n%1"), error_str);
    controller->getVirtualizationCenterActionList();
}

void VirtCentWindowTabVirtualization::slot_virtualizationCenterDeleteActionResultReceived(bool has_error,
                                                                                          QString error_str)
{
    if (!controller->questions()->take(this) || !wait_delete_action)
        return;
    wait_delete_action = false;
    reportError(has_error, tr("Błąd podczas usuwania akcji:\n\n%1"), error_str);
    controller->getVirtualizationCenterActionList();
}

void VirtCentWindowTabVirtualization::slot_virtualizationCenterRunActionResultReceived(bool has_error,
                                                                                       QString error_str)
{
    if (!controller->questions()->take(this) || !wait_run_action)
        return;
    wait_run_action = false;
    run_wait->stop();
    vm_table->setRunPending(false);
    // A run changes nothing the tab holds, so nothing is read back.
    if (!reportError(has_error, tr("Błąd podczas testowania akcji:\n\n%1"), error_str))
        QMessageBox::information(window(), tr("Centrum wirtualizacji"), tr("Akcja została uruchomiona."),
                                 QMessageBox::Ok);
}

void connectToService(VirtCentWindowTabVirtualization* tab, Luminorix::UpsSocketController* controller)
{
    using Controller = Luminorix::UpsSocketController;
    using Tab = VirtCentWindowTabVirtualization;
    // All ten of the tab's service answers arrive through these connections.
    QObject::connect(controller, &Controller::virtualizationCenterEnabledReceived, tab,
                     &Tab::slot_virtualizationCenterEnabledReceived);
    QObject::connect(controller, &Controller::virtualizationCenterHostManagementReceived, tab,
                     &Tab::slot_virtualizationCenterHostManagementReceived);
    QObject::connect(controller, &Controller::virtualizationCenterHostManagementSetResultReceived, tab,
                     &Tab::slot_virtualizationCenterHostManagementSetResultReceived);
    QObject::connect(controller, &Controller::virtualizationCenterActionListReceived, tab,
                     &Tab::slot_virtualizationCenterActionListReceived);
    QObject::connect(controller, &Controller::virtualizationCenterAddActionResultReceived, tab,
                     &Tab::slot_virtualizationCenterAddActionResultReceived);
    QObject::connect(controller, &Controller::virtualizationCenterEditActionResultReceived, tab,
                     &Tab::slot_virtualizationCenterEditActionResultReceived);
    QObject::connect(controller, &Controller::virtualizationCenterDeleteActionResultReceived, tab,
                     &Tab::slot_virtualizationCenterDeleteActionResultReceived);
    QObject::connect(controller, &Controller::virtualizationCenterRunActionResultReceived, tab,
                     &Tab::slot_virtualizationCenterRunActionResultReceived);
    QObject::connect(controller, &Controller::virtualizationCenterHostListReceived, tab,
                     &Tab::slot_virtualizationCenterHostListReceived);
    QObject::connect(controller, &Controller::virtualizationCenterHostVmsInfoReceived, tab,
                     &Tab::slot_virtualizationCenterHostVmsInfoReceived);
}

const SessionStamp& VirtCentWindowTabVirtualization::session() const
{
    // Once a record is set, its stamp decides whether sends go out; before that, the tab's own
    // stamp decides.
    return record ? record->stamp() : ownSession;
}

void VirtCentWindowTabVirtualization::setSession(DialogSession* session)
{
    record = session;
    connect(record, &DialogSession::readAgainDone, this, &VirtCentWindowTabVirtualization::sendAgain);
    connect(vm_table, &VmTableWidget::editingChanged, this, &VirtCentWindowTabVirtualization::editingChanged);
    DialogSession::Work action;
    action.current = [this] { return vm_table->editedActionValues(); };
    action.show = [this](const QMap<QString, QString>& values) { vm_table->showActionValues(values); };
    action.readAgain = [this] { readActionAgain(); };
    action.label = [this](const QString& key) { return vm_table->actionLabel(key); };
    action.valueText = [this](const QString& key, const QString& value) {
        return vm_table->actionValueText(key, value);
    };
    record->setWork(action, actionPart);
    // Starts the action part from no values, since no edit is open yet; editingChanged re-bases it
    // when one opens.
    record->reset({}, actionPart);
    DialogSession::Work management;
    management.current = [this] { return vm_table->editedManagementValues(); };
    management.show = [this](const QMap<QString, QString>& values) {
        vm_table->showManagementValues(values);
    };
    management.readAgain = [this] { readManagementAgain(); };
    management.label = [this](const QString& key) { return vm_table->managementLabel(key); };
    management.valueText = [this](const QString& key, const QString& value) {
        return vm_table->managementValueText(key, value);
    };
    record->setWork(management, managementPart);
    record->reset({}, managementPart);

    // The apply buttons follow the table's own allowed checks.
    record->addSaveButton(vm_table->actionApplyButton(), actionPart, {},
                          [this] { return vm_table->actionApplyAllowed(); });
    record->addSaveButton(vm_table->managementApplyButton(), managementPart, {},
                          [this] { return vm_table->managementApplyAllowed(); });
    // A mark clicked or a mode changed sets the panels' buttons anew: the record has the last word.
    connect(vm_table, &VmTableWidget::panelsUpdated, record, &DialogSession::refresh);
}
