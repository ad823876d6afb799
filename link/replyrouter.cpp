#include "replyrouter.h"

#include "common/applicationconfiguration.h"
#include "linkmetatypes.h"
#include "owntext.h"
#include "replyparsers.h"
#include "statuslistreader.h"
#include "virtualizationparsers.h"

#include <QPointer>
#include <QXmlStreamReader>
#include <utility>

namespace Luminorix {

ReplyRouter::ReplyRouter(ReplySignals& emitter, StatusListReader& lists, NoteReply noteReply,
                         AskAgain askAgain)
    : link(emitter), statusLists(lists), noteReply(std::move(noteReply)), askAgain(std::move(askAgain))
{
}

void ReplyRouter::newConnection()
{
    selected.newConnection();
    asked.newConnection();
}

template <typename Emit> void ReplyRouter::aboutDevice(SelectedDeviceReplies::Kind kind, Emit emitReply)
{
    const SelectedDeviceReplies::Verdict verdict = selected.answer(kind);
    if (verdict.current) {
        // A receiver may delete the controller, and this with it.
        const QPointer<ReplySignals> alive(&link);
        emitReply();
        if (!alive)
            return;
    }
    selected.answered();
    // Set aside, the answer still closed a question: the next may be the
    // chosen device's own.
    if (verdict.askAgain)
        askAgain(kind);
}

void ReplyRouter::deviceState(const QMap<QString, QString>& parameters)
{
    aboutDevice(SelectedDeviceReplies::State, [&] { emit link.upsDeviceState(parameters); });
}

void ReplyRouter::configuration(const QMap<QString, QString>& parameters)
{
    aboutDevice(SelectedDeviceReplies::Configuration, [&] { emit link.upsConfiguration(parameters); });
}

template <typename Emit>
void ReplyRouter::answer(AskedQuestions::Kind kind, const QString& device, bool ends, Emit emitReply)
{
    // A receiver may delete the controller, and this with it.
    const QPointer<ReplySignals> alive(&link);
    asked.answer(kind, device, ends);
    emitReply();
    if (alive)
        asked.answered();
}

void ReplyRouter::resultPair(AskedQuestions::Kind kind, QXmlStreamReader& r,
                             void (*parse)(QXmlStreamReader&, bool&, QString&),
                             void (ReplySignals::*signal)(bool, QString))
{
    bool hasError = true;
    QString errorStr;
    parse(r, hasError, errorStr);
    answer(kind, QString(), true, [&] { emit(link.*signal)(hasError, errorStr); });
}

void ReplyRouter::readOneText(QXmlStreamReader& r, void (ReplySignals::*signal)(QString))
{
    r.readNext();
    const QString value = ownText(r.text());
    r.readNext();
    // A text cut off by a broken document is not the service's answer.
    if (!r.hasError())
        emit(link.*signal)(value);
}

namespace {
using Controller = ReplySignals;
using Router = ReplyRouter;
} // namespace

const QHash<QString, ReplyRouter::Reader>& ReplyRouter::readers()
{
    using Utils::ApplicationConfiguration;
    using R = QXmlStreamReader;
    static const QHash<QString, Reader> table = {
        {QStringLiteral("ups_device_state"),
         [](Router& c, R& r) {
             const QMap<QString, QString> parameters = parseDeviceState(r);
             c.noteReply(RepeatedReplies::DeviceState, QVariant::fromValue(parameters));
             c.deviceState(parameters);
         }},
        {QStringLiteral("ups_configuration"),
         [](Router& c, R& r) {
             const QMap<QString, QString> parameters = parseUpsConfiguration(r);
             c.noteReply(RepeatedReplies::Configuration, QVariant::fromValue(parameters));
             c.configuration(parameters);
         }},
        {QStringLiteral("show_message"),
         [](Router& c, R& r) { emit c.link.showMessage(parseShowMessage(r)); }},
        {QStringLiteral("discovered_message"),
         [](Router& c, R& r) { c.readOneText(r, &Controller::discoveredComputer); }},
        {QStringLiteral("smtp2_test_status"),
         [](Router& c, R& r) {
             int status = 0;
             QStringList messages;
             parseSmtpTestStatus(r, status, messages);
             // A report of progress leaves the test open.
             c.answer(AskedQuestions::SmtpTest, QString(), status > 1,
                      [&] { emit c.link.smpt2TestStatus(status, messages); });
         }},
        {QStringLiteral("get_password"),
         [](Router& c, R& r) {
             c.answer(AskedQuestions::AdministratorPassword, QString(), true,
                      [&] { c.readOneText(r, &Controller::adminPassFromConfig); });
         }},
        {QStringLiteral("netclient_password"),
         [](Router& c, R& r) {
             c.answer(AskedQuestions::NetclientPassword, QString(), true,
                      [&] { c.readOneText(r, &Controller::netclientPass); });
         }},
        {QStringLiteral("netclient_password_changed"),
         [](Router& c, R&) {
             c.answer(AskedQuestions::PasswordChanged, QString(), true,
                      [&] { emit c.link.passwordChanged(); });
         }},
        {QStringLiteral("admin_password_changed"),
         [](Router& c, R&) {
             c.answer(AskedQuestions::PasswordChanged, QString(), true,
                      [&] { emit c.link.passwordChanged(); });
         }},
        {QStringLiteral("groups"),
         [](Router& c, R& r) {
             bool complete = false;
             QString device;
             const QVector<Group> groups = parseGroups(r, &complete, &device);
             if (complete)
                 c.answer(AskedQuestions::Groups, device, true, [&] { emit c.link.groupReceived(groups); });
         }},
        {QStringLiteral("events"),
         [](Router& c, R& r) {
             bool complete = false;
             QString device;
             const QVector<Event> events = parseEvents(r, &complete, &device);
             if (complete)
                 c.answer(AskedQuestions::Events, device, true, [&] { emit c.link.eventsReceived(events); });
         }},
        {QStringLiteral("all_computers"),
         [](Router& c, R& r) {
             bool complete = false;
             const QVector<Computer> computers = parseAllComputers(r, &complete);
             if (complete)
                 c.answer(AskedQuestions::AllComputers, QString(), true,
                          [&] { emit c.link.allComputersReceived(computers); });
         }},
        {QStringLiteral("application_configuration"),
         [](Router& c, R& r) {
             bool complete = false;
             const ApplicationConfiguration configuration = parseApplicationConfiguration(r, &complete);
             if (complete)
                 c.answer(AskedQuestions::ApplicationConfiguration, QString(), true,
                          [&] { emit c.link.appConfifuratioReceived(configuration); });
         }},
        {QStringLiteral("service_version"),
         [](Router& c, R& r) { c.readOneText(r, &Controller::serviceVersionReceived); }},
        {QStringLiteral("available_ports"),
         [](Router& c, R& r) { emit c.link.availablePortsReceived(parseAvailablePorts(r)); }},
        {QStringLiteral("ups_model_list"),
         [](Router& c, R& r) { emit c.link.upsModelMessageReceived(parseUpsModelList(r)); }},
        {QStringLiteral("ups_current_status_list"),
         [](Router& c, R& r) {
             // Not plain: the next list is read whole, and this one is whole too.
             c.statusLists.forget();
             emit c.link.upsCurrentStatusListReceived(parseUpsCurrentStatusList(r), StatusListChanges());
         }},
        {QStringLiteral("daemon_is_busy"), [](Router& c, R&) { emit c.link.daemonIsBusy(true); }},
        {QStringLiteral("daemon_is_ready"), [](Router& c, R&) { emit c.link.daemonIsBusy(false); }},
        {QStringLiteral("ups_logs"),
         [](Router& c, R& r) {
             const QStringList lines = parseUpsLogs(r);
             c.answer(AskedQuestions::UpsLogs, QString(), true, [&] { emit c.link.upsLogs(lines); });
         }},
        {QStringLiteral("debugging_enabled"), [](Router& c, R&) { emit c.link.debugModeEnabled(true); }},
        {QStringLiteral("debugging_disabled"), [](Router& c, R&) { emit c.link.debugModeEnabled(false); }},
        {QStringLiteral("show_countdown"),
         [](Router& c, R& r) { emit c.link.showCountdownTimer(parseShutdownTimers(r)); }},
        {QStringLiteral("virtualization_center_version"),
         [](Router& c, R& r) { c.readOneText(r, &Controller::virtualizationCenterVersionReceived); }},
        {QStringLiteral("virtualization_center_enabled"),
         [](Router& c, R&) { emit c.link.virtualizationCenterEnabledReceived(true); }},
        {QStringLiteral("virtualization_center_disabled"),
         [](Router& c, R&) { emit c.link.virtualizationCenterEnabledReceived(false); }},
        {QStringLiteral("virtualization_center_settings"),
         [](Router& c, R& r) {
             emit c.link.virtualizationCenterSettingsReceived(parseVirtualizationCenterSettings(r));
         }},
        {QStringLiteral("virtualization_center_host_list"),
         [](Router& c, R& r) {
             const QList<VirtualizationCenterHost> hosts = parseHostList(r);
             c.noteReply(RepeatedReplies::HostList, QVariant::fromValue(hosts));
             emit c.link.virtualizationCenterHostListReceived(hosts);
         }},
        {QStringLiteral("virtualization_center_esxisshhost_details"),
         [](Router& c, R& r) {
             const VirtualizationCenterEsxiShhHost host = parseEsxiSshHostDetails(r);
             c.answer(AskedQuestions::CentreHostDetails, QString(), true,
                      [&] { emit c.link.virtualizationCenterEsxiSshHostDetailsReceived(host); });
         }},
        {QStringLiteral("virtualization_center_add_new_host_result"),
         [](Router& c, R& r) {
             const VirtualizationCenterAddHostResult result = parseAddNewHostResult(r);
             c.answer(AskedQuestions::CentreHostAdd, QString(), true,
                      [&] { emit c.link.virtualizationCenterHostAddNewResultReceived(result); });
         }},
        {QStringLiteral("virtualization_center_test_esxisshhost_result"),
         [](Router& c, R& r) {
             c.resultPair(AskedQuestions::CentreHostTest, r, parseTestEsxiSshHostResult,
                          &Controller::virtualizationCenterEsxiSshHostTestResultReceived);
         }},
        {QStringLiteral("virtualization_center_edit_host_result"),
         [](Router& c, R& r) {
             const VirtualizationCenterChangeHostSettingsResult result = parseEditHostResult(r);
             c.answer(AskedQuestions::CentreHostEdit, QString(), true,
                      [&] { emit c.link.virtualizationCenterChangeHostSettingsResultReceived(result); });
         }},
        {QStringLiteral("virtualization_center_host_management"),
         [](Router& c, R& r) {
             emit c.link.virtualizationCenterHostManagementReceived(parseHostManagement(r));
         }},
        {QStringLiteral("virtualization_center_set_host_management_result"),
         [](Router& c, R& r) {
             c.resultPair(AskedQuestions::CentreManagementSet, r, parseSetHostManagementResult,
                          &Controller::virtualizationCenterHostManagementSetResultReceived);
         }},
        {QStringLiteral("virtualization_center_action_list"),
         [](Router& c, R& r) { emit c.link.virtualizationCenterActionListReceived(parseActionList(r)); }},
        {QStringLiteral("virtualization_center_action_list_add_result"),
         [](Router& c, R& r) {
             c.resultPair(AskedQuestions::CentreActionAdd, r, parseActionListAddResult,
                          &Controller::virtualizationCenterAddActionResultReceived);
         }},
        {QStringLiteral("virtualization_center_action_list_edit_result"),
         [](Router& c, R& r) {
             c.resultPair(AskedQuestions::CentreActionEdit, r, parseActionListEditResult,
                          &Controller::virtualizationCenterEditActionResultReceived);
         }},
        {QStringLiteral("virtualization_center_action_list_delete_result"),
         [](Router& c, R& r) {
             c.resultPair(AskedQuestions::CentreActionDelete, r, parseActionListDeleteResult,
                          &Controller::virtualizationCenterDeleteActionResultReceived);
         }},
        {QStringLiteral("virtualization_center_action_run_result"),
         [](Router& c, R& r) {
             c.resultPair(AskedQuestions::CentreActionRun, r, parseActionRunResult,
                          &Controller::virtualizationCenterRunActionResultReceived);
         }},
        {QStringLiteral("virtualization_center_hostvmsinfo"),
         [](Router& c, R& r) {
             const VirtualizationCenterHostVmsInfo info = parseHostVmsInfo(r);
             c.noteReply(RepeatedReplies::HostVms, QVariant::fromValue(info));
             emit c.link.virtualizationCenterHostVmsInfoReceived(info);
         }},
    };
    return table;
}

void ReplyRouter::dispatch(QXmlStreamReader& r)
{
    const QStringRef name = r.name();
    if (const Reader read = readers().value(name.toString())) {
        read(*this, r);
        return;
    }
    emit link.dataFromUps(name.toString());
    r.readNext();
}

} // namespace Luminorix
