/*
 * Declares, once per request kind, the request's root element, the reply roots that answer it, how
 * answers pair with askers, how long the service may stay silent over it and what its answer
 * proves. The row helpers fold these into a constexpr table indexed by Kind, and a static_assert
 * holds its order against the enum. The lookups map a request root to its row and a reply root to
 * the kind and answer slot it fills. Alternative reply roots collapse into one counting key. Job
 * allowances are derived from the request text and the connection timing.
 */
#include "protocol.h"

#include "requestends.h"

#include <cstring>
#include <limits>

namespace Luminorix {

namespace {
using Kind = Protocol::Kind;
using Pairing = Protocol::Pairing;
using Wait = Protocol::Wait;
using Answer = Protocol::Answer;
using Row = Protocol::Row;

// Bits for row()'s traits argument, combined with | and split into the Row's four flags;
// Administrator sets needsConfirmedSession.
enum Trait : unsigned
{
    ProvesRead = 1,
    Repeats = 2,
    AboutToldDevice = 4,
    Administrator = 8
};

// One owed answer, given by its root or by the optional alternative; an absent alternative leaves
// a null slot, which answeredBy skips.
constexpr Answer reply(const char* root, const char* alternative = nullptr)
{
    Answer answer;
    answer.roots = {root, alternative};
    return answer;
}

// An answer whose reply carries the device it concerns, so pairing can look at that device rather
// than the told one.
constexpr Answer aboutNamedDevice(const char* root)
{
    Answer answer = reply(root);
    answer.namesDevice = true;
    return answer;
}

// An answer that goes to whoever received the request's first answer, since the service sends it
// right after that one.
constexpr Answer followingFirst(const char* root)
{
    Answer answer = reply(root);
    answer.followsFirst = true;
    return answer;
}

// Fields follow the declaration order of Protocol::Row. A null ends means every reply ends its
// answer. A null timeout means jobWaitMs falls back to busyMs.
constexpr Row row(Kind kind, const char* request, std::array<Answer, 3> answers, Pairing pairing, Wait wait,
                  unsigned traits, bool (*ends)(const QByteArray&) = nullptr, const char* timeout = nullptr)
{
    return {kind,
            request,
            answers,
            pairing,
            ends,
            wait,
            timeout,
            (traits & ProvesRead) != 0,
            (traits & Repeats) != 0,
            (traits & AboutToldDevice) != 0,
            (traits & Administrator) != 0};
}

// Three answers with null roots: a request owed no reply. answeredBy never matches it, and
// lastAnswerKey gives an empty key for it.
constexpr std::array<Answer, 3> nothing{};
constexpr Pairing unpaired = Pairing::None;
constexpr Pairing byTold = Pairing::ToldDevice;
constexpr Pairing byAsker = Pairing::Asker;
constexpr Wait silence = Wait::Silence;
constexpr Wait job = Wait::Job;

// In the order of Protocol::Kind. The reads a window repeats every second (the
// centre's machines of a host) are no job: counted as one, a hung service
// asked them would pass for a working one for the whole busy bound.
constexpr Row kRows[] = {
    row(Protocol::DeviceState, "get_ups_device_state", {reply("ups_device_state")}, byTold, silence,
        ProvesRead | Repeats),
    row(Protocol::Configuration, "get_ups_configuration", {reply("ups_configuration")}, byTold, silence,
        ProvesRead | Repeats),
    row(Protocol::StatusList, "get_ups_current_status_list", {reply("ups_current_status_list")}, unpaired,
        silence, ProvesRead | Repeats),
    row(Protocol::ModelList, "get_ups_model_list", {reply("ups_model_list")}, unpaired, silence, 0),
    row(Protocol::AvailablePorts, "get_available_ports", {reply("available_ports")}, unpaired, silence, 0),
    row(Protocol::DebuggingStatus, "get_debugging_status", {reply("debugging_enabled", "debugging_disabled")},
        unpaired, silence, 0),
    row(Protocol::ServiceVersion, "get_service_version", {reply("service_version")}, unpaired, silence,
        ProvesRead),
    row(Protocol::ShutdownTimers, "get_shutdown_timers", {reply("show_countdown")}, unpaired, silence, 0),
    row(Protocol::CentreEnabled, "get_virtualization_center_enabled",
        {reply("virtualization_center_enabled", "virtualization_center_disabled")}, unpaired, silence, 0),
    row(Protocol::CentreVersion, "get_virtualization_center_version",
        {reply("virtualization_center_version")}, unpaired, silence, 0),
    row(Protocol::CentreSettings, "get_virtualization_center_settings",
        {reply("virtualization_center_settings")}, unpaired, silence, 0),
    row(Protocol::CentreHostList, "get_virtualization_center_host_list",
        {reply("virtualization_center_host_list")}, unpaired, silence, Repeats),
    row(Protocol::CentreHostManagement, "get_virtualization_center_host_management",
        {reply("virtualization_center_host_management")}, unpaired, job, 0),
    row(Protocol::CentreActionList, "get_virtualization_center_action_list",
        {reply("virtualization_center_action_list")}, unpaired, silence, 0),
    row(Protocol::ApplicationConfiguration, "get_application_configuration",
        {reply("application_configuration")}, byAsker, silence, ProvesRead),
    row(Protocol::ClearLogsCache, "clear_logs_cache", nothing, unpaired, silence, 0),
    // The stores the service reads: groups and events, then the computers.
    row(Protocol::NetworkConfiguration, "get_network_configuration",
        {aboutNamedDevice("groups"), aboutNamedDevice("events"), followingFirst("all_computers")}, byAsker,
        job, 0),
    row(Protocol::RemoveDevice, "remove_ups", nothing, unpaired, silence, Administrator),
    row(Protocol::RemoveComputer, "remove_computer", nothing, unpaired, silence, Administrator),
    row(Protocol::TellDevice, "change_device_on_interface", nothing, unpaired, silence, 0),
    row(Protocol::SetCentreEnabled, "set_virtualization_center_enabled", nothing, unpaired, silence,
        Administrator),
    // The mail server, for as long as the user let it take.
    row(Protocol::SmtpTest, "smtp2_send_test_mail", {reply("smtp2_test_status")}, byAsker, job, Administrator,
        RequestEnds::smtpReportEnds, "smtp2_timeout"),
    row(Protocol::SaveApplicationConfiguration, "application_configuration", nothing, unpaired, silence,
        Administrator),
    row(Protocol::SaveGroups, "groups", nothing, unpaired, silence, Administrator),
    row(Protocol::SaveEvents, "events", nothing, unpaired, silence, Administrator),
    row(Protocol::SaveComputers, "all_computers", nothing, unpaired, silence, Administrator),
    row(Protocol::AddDevice, "set_new_ups", nothing, unpaired, silence, Administrator),
    row(Protocol::ChangeDevice, "change_ups", nothing, unpaired, silence, Administrator),
    row(Protocol::ChangeLogConfig, "change_log_config", nothing, unpaired, silence, Administrator),
    row(Protocol::CentreActionAdd, "set_virtualization_center_action_list_add",
        {reply("virtualization_center_action_list_add_result")}, byAsker, silence, Administrator),
    row(Protocol::CentreActionEdit, "set_virtualization_center_action_list_edit",
        {reply("virtualization_center_action_list_edit_result")}, byAsker, silence, Administrator),
    row(Protocol::CentreActionRun, "set_virtualization_center_action_run",
        {reply("virtualization_center_action_run_result")}, byAsker, job, Administrator),
    row(Protocol::AdministratorPassword, "get_password", {reply("get_password")}, byAsker, silence,
        ProvesRead),
    // Either confirmation answers either change: the service's choice is not fixed.
    row(Protocol::AdministratorPasswordChange, "change_password",
        {reply("admin_password_changed", "netclient_password_changed")}, byAsker, silence, Administrator),
    // A networked computer.
    row(Protocol::NetclientPassword, "get_netclient_pass", {reply("netclient_password")}, byAsker, job,
        Administrator),
    row(Protocol::NetclientPasswordChange, "change_netclient_password",
        {reply("admin_password_changed", "netclient_password_changed")}, byAsker, job, Administrator),
    row(Protocol::UpsLogs, "get_ups_logs", {reply("ups_logs")}, byAsker, job, AboutToldDevice),
    row(Protocol::SaveConfiguration, "set_ups_configuration", nothing, unpaired, silence,
        AboutToldDevice | Administrator),
    row(Protocol::SaveCentreSettings, "set_virtualization_center_settings", nothing, unpaired, silence,
        Administrator),
    row(Protocol::CentreActionDelete, "set_virtualization_center_action_list_delete",
        {reply("virtualization_center_action_list_delete_result")}, byAsker, silence, Administrator),
    // The virtualization centre reaches its hosts.
    row(Protocol::CentreHostDetails, "get_virtualization_center_esxisshhost_details",
        {reply("virtualization_center_esxisshhost_details")}, byAsker, job, 0),
    row(Protocol::CentreHostVms, "get_virtualization_center_hostvmsinfo",
        {reply("virtualization_center_hostvmsinfo")}, unpaired, silence, Repeats),
    row(Protocol::CentreHostRemove, "set_virtualization_center_remove_host", nothing, unpaired, silence,
        Administrator),
    row(Protocol::CentreHostEdit, "set_virtualization_center_edit_host",
        {reply("virtualization_center_edit_host_result")}, byAsker, job, Administrator),
    row(Protocol::CentreHostTest, "set_virtualization_center_test_esxisshhost",
        {reply("virtualization_center_test_esxisshhost_result")}, byAsker, job, Administrator),
    row(Protocol::CentreManagementSet, "set_virtualization_center_host_management",
        {reply("virtualization_center_set_host_management_result")}, byAsker, job, Administrator),
    row(Protocol::CentreHostAdd, "set_virtualization_center_add_new_esxisshhost",
        {reply("virtualization_center_add_new_host_result")}, byAsker, job, Administrator),
};

// Runs at compile time: each row's kind must equal its index and the row count must equal
// KindCount, since row(), answerKey and lastAnswerKey index kRows by Kind directly.
constexpr bool inKindOrder()
{
    for (int i = 0; i < int(sizeof kRows / sizeof kRows[0]); ++i) {
        if (kRows[i].kind != i)
            return false;
    }
    return int(sizeof kRows / sizeof kRows[0]) == Protocol::KindCount;
}
static_assert(inKindOrder(), "a row per kind, in the order of the kinds");

// Roots the service sends unprompted; isUnsolicited compares them whole, so a prefix or longer
// root does not match.
const char* const kUnsolicited[] = {"show_message", "discovered_message", "daemon_is_busy",
                                    "daemon_is_ready"};

// The whole number in the element `name` of `text`; 0 when there is none.
int elementNumber(const QByteArray& text, const char* name)
{
    // Only a bare opening tag is found. For "smtp2_timeout" the search is for "<smtp2_timeout>",
    // so a tag carrying attributes is not matched and gives 0.
    const QByteArray open = '<' + QByteArray(name) + '>';
    const int at = text.indexOf(open);
    if (at < 0)
        return 0;
    const int from = at + open.size();
    // The value runs to the next '<', or to the end of the text when no tag follows.
    const int end = text.indexOf('<', from);
    bool ok = false;
    const int value = text.mid(from, end < 0 ? -1 : end - from).trimmed().toInt(&ok);
    // "<smtp2_timeout> 30 </smtp2_timeout>" trims to "30" and gives 30; text that is not a number,
    // zero or a negative value all give 0.
    return ok && value > 0 ? value : 0;
}
} // namespace

// kind must be below KindCount; None equals KindCount and would index one past the table.
const Protocol::Row& Protocol::row(Kind kind)
{
    return kRows[kind];
}

// Exact, case-sensitive comparison with each row's request root, first row first.
const Protocol::Row* Protocol::ofRequest(const QByteArray& root)
{
    for (const Row& r : kRows) {
        if (root == r.request)
            return &r;
    }
    return nullptr;
}

// Rows and answer slots are searched in table order. "admin_password_changed" therefore resolves
// to AdministratorPasswordChange, never to NetclientPasswordChange, which lists it too. *answer
// receives the slot index, such as 2 for "all_computers" under NetworkConfiguration.
Protocol::Kind Protocol::answeredBy(const QByteArray& reply, int* answer)
{
    for (const Row& r : kRows) {
        for (int i = 0; i < int(r.answers.size()); ++i) {
            for (const char* root : r.answers[size_t(i)].roots) {
                if (root && reply == root) {
                    if (answer)
                        *answer = i;
                    return r.kind;
                }
            }
        }
    }
    return None;
}

// Alternatives share the first root of their slot: "debugging_disabled" gives "debugging_enabled",
// and "netclient_password_changed" gives "admin_password_changed". Replies of no kind give an
// empty key.
QByteArray Protocol::answerKey(const QByteArray& reply)
{
    int answer = 0;
    const Kind kind = answeredBy(reply, &answer);
    if (kind == None)
        return QByteArray();
    return QByteArray(kRows[kind].answers[size_t(answer)].roots[0]);
}

// Keeps the last slot that has a root: "all_computers" for NetworkConfiguration. A row built with
// nothing leaves key null, and QByteArray(nullptr) is empty. kind must not be None.
QByteArray Protocol::lastAnswerKey(Kind kind)
{
    const char* key = nullptr;
    for (const Answer& answer : kRows[kind].answers) {
        if (answer.roots[0])
            key = answer.roots[0];
    }
    return QByteArray(key);
}

// True for None and for rows without a predicate, so only rows such as SmtpTest let a reply leave
// its answer still open.
bool Protocol::ends(Kind kind, const QByteArray& plain)
{
    return kind == None || !kRows[kind].ends || kRows[kind].ends(plain);
}

// A job without a time-out element gets busyMs. Otherwise the requested seconds times sentSecondMs
// plus one silence is used, but never less than busyMs. For example, 30 seconds with sentSecondMs
// 1000 and silenceMs 5000 gives 35000 ms when busyMs is below that. The sum is formed in 64 bits
// and capped at the int maximum.
int Protocol::jobWaitMs(const QByteArray& text, const ConnectionTiming& timing)
{
    const Row* r = ofRequest(rootName(text));
    if (!r || r->wait != Wait::Job)
        return 0;
    if (!r->timeoutElement)
        return timing.busyMs;
    // Once the time-out is over the service gives up on the remote side and
    // answers as it answers anything.
    const qint64 sent =
        qint64(elementNumber(text, r->timeoutElement)) * timing.sentSecondMs + timing.silenceMs;
    return int(qMin<qint64>(qMax<qint64>(timing.busyMs, sent), std::numeric_limits<int>::max()));
}

// Skips leading "<?...>" and "<!...>" constructs by jumping to their '>'. The name then runs up to
// whitespace, '/' or '>'. "<?xml version?><get_ups_logs id>" gives "get_ups_logs"; a '<' as the
// final byte or no element at all gives empty.
QByteArray Protocol::rootName(const QByteArray& text)
{
    int at = 0;
    const int size = text.size();
    while (at < size) {
        at = text.indexOf('<', at);
        if (at < 0 || at + 1 >= size)
            return QByteArray();
        const char next = text.at(at + 1);
        if (next != '?' && next != '!')
            break;
        at = text.indexOf('>', at);
        if (at < 0)
            return QByteArray();
    }
    if (at < 0 || at >= size)
        return QByteArray();
    int end = at + 1;
    // strchr also finds the string's terminator, so a zero byte in the text ends the name as well.
    while (end < size && !strchr(" \t\r\n/>", text.at(end)))
        ++end;
    return text.mid(at + 1, end - at - 1);
}

bool Protocol::isUnsolicited(const QByteArray& reply)
{
    for (const char* root : kUnsolicited) {
        if (reply == root)
            return true;
    }
    return false;
}

} // namespace Luminorix
