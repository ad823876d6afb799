/*
 * Turns each deciphered reply into the signals of `replySignals`. readCipherText deciphers once
 * and hands the reply's head to `heard`, then either hands on a device state or configuration read
 * in pieces or passes the whole text to read(). read() tries the plain status-list reader, then
 * the plain poll reader, and only then bounds the text and walks it with QXmlStreamReader, where
 * dispatch picks a reader from a static table by element name. Device replies pass through
 * `selected` and dialog replies through `asked`, both built on the shared `record`; repeatable
 * kinds go to `noteReply` so replay() can hand them on again.
 */
#include "replyrouter.h"

#include "cipher/cipherwrappers.h"
#include "common/applicationconfiguration.h"
#include "framing.h"
#include "linkmetatypes.h"
#include "owntext.h"
#include "plainxmlreader.h"
#include "replybounds.h"
#include "replyparsers.h"
#include "requestends.h"
#include "virtualizationparsers.h"

#include <QPointer>
#include <QXmlStreamReader>
#include <utility>

namespace Luminorix {

// `record` is declared before `selected` and `asked`, so their default member initializers take
// the address of a reference that is already bound.
ReplyRouter::ReplyRouter(ReplySignals& emitter, OpenRequests& record, NoteReply noteReply, AskAgain askAgain)
    : replySignals(emitter), noteReply(std::move(noteReply)), askAgain(std::move(askAgain)), record(record)
{
}

// Example: with the default piecesFrom of 64 KiB, a device state that inflates to 100 KiB comes
// back as DeviceState with `plain` holding only its head, so read(plain) never sees a text that is
// not whole.
bool ReplyRouter::readCipherText(const QByteArray& cipherText, const Heard& heard, quint32 piecesFrom)
{
    QByteArray plain;
    QMap<QString, QString> parameters;
    const ParameterReply inPieces =
        readParameterReplyInPieces(cipherText, kMaxReplyBytes, &parameters, &plain, piecesFrom);
    // A receiver of what `heard` tells may delete the controller, and this with it.
    const QPointer<ReplySignals> alive(&replySignals);
    // `heard` runs before any emit, so whoever listens learns which reply this is before its
    // signals fire.
    heard(plain);
    // The data was not bad, so this is true; the router may already be destroyed, so nothing else
    // is touched.
    if (!alive)
        return true;
    // Here `plain` holds only the head, which is why read(plain) must not run on it.
    if (inPieces != ParameterReply::None)
        return readParameters(inPieces, parameters);
    // With None, `plain` holds the whole deciphered reply, and the slower readers take it.
    return read(plain);
}

// The order matters: the status list and the poll replies are tried on the raw bytes first, and
// only what both refuse pays for a QString copy and a full XML pass.
bool ReplyRouter::read(const QByteArray& plain)
{
    // The plain readers keep the bounds below themselves.
    if (readStatusList(plain) || readPlainPoll(plain))
        return true;
    // Each plain reader returned false here, so this reply is neither a status list it took nor a
    // plain device state or configuration.
    const QString message = messageText(plain);
    // A compressed frame may hold far more text than the frame bound lets
    // through uncompressed; the text is held to the same bound.
    if (message.size() > kMaxFrameLength)
        return false;
    if (!withinReplyBounds(message))
        return false;
    // Both bounds have passed, so the stream reader only gets text within the frame size and
    // within the replybounds.h limits.
    QXmlStreamReader reader(message);
    return read(reader);
}

// Each pass moves onto a token, hands it to dispatch, and then moves the reader past whatever the
// element's reader left, so the next pass starts on the token after it.
bool ReplyRouter::read(QXmlStreamReader& r)
{
    const QPointer<ReplySignals> alive(&replySignals);
    while (!r.atEnd()) {
        r.readNext();
        // The document's start token is skipped so that the reply's root element is what reaches
        // dispatch.
        if (r.isStartDocument())
            r.readNext();
        // Broken XML returns false at once, and the caller ends the connection.
        if (r.hasError())
            return false;
        dispatch(r);
        // This is true and not an error: the reply was good, but the router was destroyed by a
        // receiver and nothing more may be read.
        if (!alive)
            return true; // a receiver deleted the controller
        r.readNextStartElement();
        r.readNext();
    }
    return true;
}

// `value` must hold the same type that noteReply was given for `kind`; QVariant::value returns a
// default-constructed value on a mismatch.
void ReplyRouter::replay(Protocol::Kind kind, const QVariant& value)
{
    switch (kind) {
    // Device replies go back through deviceState/configuration, so a repeat is checked against the
    // device chosen now and may ask again, just like a fresh reply.
    case Protocol::DeviceState:
        deviceState(value.value<QMap<QString, QString>>());
        break;
    case Protocol::Configuration:
        configuration(value.value<QMap<QString, QString>>());
        break;
    // `value` is unused here because readStatusList noted an empty QVariant; the list comes from
    // `lastStatusList`, with no records marked as changed.
    case Protocol::StatusList:
        emit replySignals.upsCurrentStatusListReceived(lastStatusList, StatusListChanges::none());
        break;
    case Protocol::CentreHostList:
        emit replySignals.virtualizationCenterHostListReceived(
            value.value<QList<VirtualizationCenterHost>>());
        break;
    case Protocol::CentreHostVms:
        emit replySignals.virtualizationCenterHostVmsInfoReceived(
            value.value<VirtualizationCenterHostVmsInfo>());
        break;
    default: // no other kind repeats
        break;
    }
}

// The poll replies come several times a second and QXmlStreamReader spent
// most of the cycle on them; when plain, they are read from a plain token
// stream by the same readers, in place from the bytes, so a large reply costs
// its bytes and its values and no text of the whole. A repeat never gets
// here: the controller found it by its cipher text.
bool ReplyRouter::readPlainPoll(const QByteArray& plain)
{
    // When the reply is neither kind or is not plain, `parameters` stays empty and None makes
    // readParameters return false.
    QMap<QString, QString> parameters;
    return readParameters(readPlainParameterReply(plain, &parameters), parameters);
}

// noteReply runs before the emit, so the reply is recorded for replay even if a receiver destroys
// the router during the emit.
bool ReplyRouter::readParameters(ParameterReply kind, const QMap<QString, QString>& parameters)
{
    switch (kind) {
    case ParameterReply::DeviceState:
        noteReply(Protocol::DeviceState, QVariant::fromValue(parameters));
        deviceState(parameters);
        return true;
    case ParameterReply::Configuration:
        noteReply(Protocol::Configuration, QVariant::fromValue(parameters));
        configuration(parameters);
        return true;
    case ParameterReply::None:
        break;
    }
    return false;
}

// Most polls bring a list that changes a device or two: the reader compares it
// with the list before and reads what changed, and says which records those are.
bool ReplyRouter::readStatusList(const QByteArray& plain)
{
    // Any other kind returns false so that read() can try its next reader.
    if (RepeatedReplies::kindOf(plain) != Protocol::StatusList)
        return false;
    StatusListChanges changes;
    // A refused list falls through to the other readers; the stream reader's
    // "ups_current_status_list" entry then reads it whole and resets `statusLists`.
    if (statusLists.readReply(plain, &lastStatusList, &changes) == StatusListReader::Refused)
        return false;
    // Nothing is stored with the note, because replay hands on `lastStatusList`, which readReply
    // has just updated.
    noteReply(Protocol::StatusList, QVariant());
    // This is the last step, so nothing is touched after the emit even if a receiver destroys the
    // router.
    emit replySignals.upsCurrentStatusListReceived(lastStatusList, changes);
    return true;
}

void ReplyRouter::newConnection()
{
    // Both trackers drop the old connection's questions, so a late reply to one of them is not
    // taken as an answer to a new question.
    selected.newConnection();
    asked.newConnection();
}

template <typename Emit> void ReplyRouter::aboutDevice(Protocol::Kind kind, Emit emitReply)
{
    // The verdict says whether the reply is about the device chosen now (`current`) and whether
    // that device should be asked again (`askAgain`).
    const SelectedDeviceReplies::Verdict verdict = selected.answer(kind);
    if (verdict.current) {
        // A receiver may delete the controller, and this with it.
        const QPointer<ReplySignals> alive(&replySignals);
        emitReply();
        if (!alive)
            return;
    }
    // This runs whether or not the reply was emitted: a reply that was set aside still closes the
    // question it answered.
    selected.answered();
    // Set aside, the answer still closed a question: the next may be the
    // chosen device's own.
    if (verdict.askAgain)
        askAgain(kind);
}

void ReplyRouter::deviceState(const QMap<QString, QString>& parameters)
{
    // `parameters` is captured by reference; this is sound because aboutDevice calls the lambda
    // before it returns.
    aboutDevice(Protocol::DeviceState, [&] { emit replySignals.upsDeviceState(parameters); });
}

void ReplyRouter::configuration(const QMap<QString, QString>& parameters)
{
    aboutDevice(Protocol::Configuration, [&] { emit replySignals.upsConfiguration(parameters); });
}

template <typename Emit>
void ReplyRouter::answer(const char* reply, const QString& device, bool ends, Emit emitReply)
{
    // A receiver may delete the controller, and this with it.
    const QPointer<ReplySignals> alive(&replySignals);
    // The question is matched before the emit, so receivers see it as answered; `ends` says
    // whether this reply closes it or more replies are expected.
    asked.answer(QByteArray(reply), device, ends);
    emitReply();
    // answered() runs only if the router survived the emit, because `asked` is a member of the
    // router.
    if (alive)
        asked.answered();
}

void ReplyRouter::resultPair(const char* reply, QXmlStreamReader& r,
                             void (*parse)(QXmlStreamReader&, bool&, QString&),
                             void (ReplySignals::*signal)(bool, QString))
{
    // hasError starts as true, so the signal reports an error unless `parse` clears it.
    bool hasError = true;
    QString errorStr;
    parse(r, hasError, errorStr);
    // A centre result names no device and always ends its question.
    answer(reply, QString(), true, [&] { emit(replySignals.*signal)(hasError, errorStr); });
}

void ReplyRouter::readOneText(QXmlStreamReader& r, void (ReplySignals::*signal)(QString))
{
    // The first readNext moves from the start element onto its text; for an empty element it lands
    // on the end tag, and the value is empty.
    r.readNext();
    const QString value = ownText(r.text());
    // The second step moves past the text, so a document that breaks inside the text shows up in
    // hasError.
    r.readNext();
    // A text cut off by a broken document is not the service's answer.
    if (!r.hasError())
        emit(replySignals.*signal)(value);
}

namespace {
using Router = ReplyRouter;
} // namespace

const QHash<QString, ReplyRouter::Reader>& ReplyRouter::readers()
{
    using Utils::ApplicationConfiguration;
    using R = QXmlStreamReader;
    // The table is a function-local static, built once on first use; each captureless lambda
    // converts to a Reader function pointer and may reach the router's private members.
    static const QHash<QString, Reader> table = {
        {QStringLiteral("ups_device_state"),
         [](Router& router, R& r) {
             const QMap<QString, QString> parameters = parseDeviceState(r);
             // The state is noted as it was read, before any selection check, so a repeat can be
             // replayed and checked against the device chosen at that time.
             router.noteReply(Protocol::DeviceState, QVariant::fromValue(parameters));
             router.deviceState(parameters);
         }},
        {QStringLiteral("ups_configuration"),
         [](Router& router, R& r) {
             const QMap<QString, QString> parameters = parseUpsConfiguration(r);
             router.noteReply(Protocol::Configuration, QVariant::fromValue(parameters));
             router.configuration(parameters);
         }},
        {QStringLiteral("show_message"),
         [](Router& router, R& r) { emit router.replySignals.showMessage(parseShowMessage(r)); }},
        {QStringLiteral("discovered_message"),
         [](Router& router, R& r) { router.readOneText(r, &ReplySignals::discoveredComputer); }},
        {QStringLiteral("smtp2_test_status"),
         [](Router& router, R& r) {
             // `status` starts at 0 and keeps that value if the reply carries none.
             int status = 0;
             QStringList messages;
             parseSmtpTestStatus(r, status, messages);
             // Whether the question ends depends on the status, so the asking dialog keeps
             // receiving progress replies until smtpTestEnds says the test has finished.
             router.answer("smtp2_test_status", QString(), RequestEnds::smtpTestEnds(status),
                           [&] { emit router.replySignals.smpt2TestStatus(status, messages); });
         }},
        {QStringLiteral("get_password"),
         [](Router& router, R& r) {
             // readOneText runs inside the emit step, so the question is closed even when a
             // cut-off text leaves nothing to emit.
             router.answer("get_password", QString(), true,
                           [&] { router.readOneText(r, &ReplySignals::adminPassFromConfig); });
         }},
        {QStringLiteral("netclient_password"),
         [](Router& router, R& r) {
             router.answer("netclient_password", QString(), true,
                           [&] { router.readOneText(r, &ReplySignals::netclientPass); });
         }},
        {QStringLiteral("netclient_password_changed"),
         [](Router& router, R&) {
             router.answer("netclient_password_changed", QString(), true,
                           [&] { emit router.replySignals.passwordChanged(); });
         }},
        {QStringLiteral("admin_password_changed"),
         [](Router& router, R&) {
             router.answer("admin_password_changed", QString(), true,
                           [&] { emit router.replySignals.passwordChanged(); });
         }},
        {QStringLiteral("groups"),
         [](Router& router, R& r) {
             // `complete` starts false, so a reader that stops early leaves it false.
             bool complete = false;
             QString device;
             const QVector<Group> groups = parseGroups(r, &complete, &device);
             // Only a list whose end tag was reached is emitted; a cut-off list is dropped and its
             // question stays open.
             if (complete)
                 router.answer("groups", device, true,
                               [&] { emit router.replySignals.groupReceived(groups); });
         }},
        {QStringLiteral("events"),
         [](Router& router, R& r) {
             bool complete = false;
             QString device;
             const QVector<Event> events = parseEvents(r, &complete, &device);
             if (complete)
                 router.answer("events", device, true,
                               [&] { emit router.replySignals.eventsReceived(events); });
         }},
        {QStringLiteral("all_computers"),
         [](Router& router, R& r) {
             bool complete = false;
             // As with groups and events, a cut-off computer list answers nothing.
             const QVector<Computer> computers = parseAllComputers(r, &complete);
             if (complete)
                 router.answer("all_computers", QString(), true,
                               [&] { emit router.replySignals.allComputersReceived(computers); });
         }},
        {QStringLiteral("application_configuration"),
         [](Router& router, R& r) {
             bool complete = false;
             // A configuration whose end tag was not reached is never handed on as if it were
             // whole.
             const ApplicationConfiguration configuration = parseApplicationConfiguration(r, &complete);
             if (complete)
                 router.answer("application_configuration", QString(), true,
                               [&] { emit router.replySignals.appConfifuratioReceived(configuration); });
         }},
        {QStringLiteral("service_version"),
         [](Router& router, R& r) { router.readOneText(r, &ReplySignals::serviceVersionReceived); }},
        {QStringLiteral("available_ports"),
         [](Router& router, R& r) {
             emit router.replySignals.availablePortsReceived(parseAvailablePorts(r));
         }},
        {QStringLiteral("ups_model_list"),
         [](Router& router, R& r) {
             emit router.replySignals.upsModelMessageReceived(parseUpsModelList(r));
         }},
        {QStringLiteral("ups_current_status_list"),
         [](Router& router, R& r) {
             // Not plain: the next list is read whole, and this one is whole too.
             router.statusLists.forget();
             // Every record of a list read whole is new to the receiver, so no changes are given.
             emit router.replySignals.upsCurrentStatusListReceived(parseUpsCurrentStatusList(r),
                                                                   StatusListChanges());
         }},
        {QStringLiteral("daemon_is_busy"),
         [](Router& router, R&) { emit router.replySignals.daemonIsBusy(true); }},
        {QStringLiteral("daemon_is_ready"),
         [](Router& router, R&) { emit router.replySignals.daemonIsBusy(false); }},
        {QStringLiteral("ups_logs"),
         [](Router& router, R& r) {
             const QStringList lines = parseUpsLogs(r);
             router.answer("ups_logs", QString(), true, [&] { emit router.replySignals.upsLogs(lines); });
         }},
        {QStringLiteral("debugging_enabled"),
         [](Router& router, R&) { emit router.replySignals.debugModeEnabled(true); }},
        {QStringLiteral("debugging_disabled"),
         [](Router& router, R&) { emit router.replySignals.debugModeEnabled(false); }},
        {QStringLiteral("show_countdown"),
         [](Router& router, R& r) { emit router.replySignals.showCountdownTimer(parseShutdownTimers(r)); }},
        {QStringLiteral("virtualization_center_version"),
         [](Router& router, R& r) {
             router.readOneText(r, &ReplySignals::virtualizationCenterVersionReceived);
         }},
        {QStringLiteral("virtualization_center_enabled"),
         [](Router& router, R&) { emit router.replySignals.virtualizationCenterEnabledReceived(true); }},
        {QStringLiteral("virtualization_center_disabled"),
         [](Router& router, R&) { emit router.replySignals.virtualizationCenterEnabledReceived(false); }},
        {QStringLiteral("virtualization_center_settings"),
         [](Router& router, R& r) {
             emit router.replySignals.virtualizationCenterSettingsReceived(
                 parseVirtualizationCenterSettings(r));
         }},
        {QStringLiteral("virtualization_center_host_list"),
         [](Router& router, R& r) {
             const QList<VirtualizationCenterHost> hosts = parseHostList(r);
             // The host list is noted so that a repeat of this reply is answered by replay()
             // without reading it again.
             router.noteReply(Protocol::CentreHostList, QVariant::fromValue(hosts));
             emit router.replySignals.virtualizationCenterHostListReceived(hosts);
         }},
        {QStringLiteral("virtualization_center_esxisshhost_details"),
         [](Router& router, R& r) {
             const VirtualizationCenterEsxiShhHost host = parseEsxiSshHostDetails(r);
             router.answer("virtualization_center_esxisshhost_details", QString(), true, [&] {
                 emit router.replySignals.virtualizationCenterEsxiSshHostDetailsReceived(host);
             });
         }},
        {QStringLiteral("virtualization_center_add_new_host_result"),
         [](Router& router, R& r) {
             const VirtualizationCenterAddHostResult result = parseAddNewHostResult(r);
             router.answer("virtualization_center_add_new_host_result", QString(), true, [&] {
                 emit router.replySignals.virtualizationCenterHostAddNewResultReceived(result);
             });
         }},
        {QStringLiteral("virtualization_center_test_esxisshhost_result"),
         [](Router& router, R& r) {
             // The reply name passed here is the key `asked` uses to find the question it answers.
             router.resultPair("virtualization_center_test_esxisshhost_result", r, parseTestEsxiSshHostResult,
                               &ReplySignals::virtualizationCenterEsxiSshHostTestResultReceived);
         }},
        {QStringLiteral("virtualization_center_edit_host_result"),
         [](Router& router, R& r) {
             const VirtualizationCenterChangeHostSettingsResult result = parseEditHostResult(r);
             router.answer("virtualization_center_edit_host_result", QString(), true, [&] {
                 emit router.replySignals.virtualizationCenterChangeHostSettingsResultReceived(result);
             });
         }},
        {QStringLiteral("virtualization_center_host_management"),
         [](Router& router, R& r) {
             emit router.replySignals.virtualizationCenterHostManagementReceived(parseHostManagement(r));
         }},
        {QStringLiteral("virtualization_center_set_host_management_result"),
         [](Router& router, R& r) {
             router.resultPair("virtualization_center_set_host_management_result", r,
                               parseSetHostManagementResult,
                               &ReplySignals::virtualizationCenterHostManagementSetResultReceived);
         }},
        {QStringLiteral("virtualization_center_action_list"),
         [](Router& router, R& r) {
             emit router.replySignals.virtualizationCenterActionListReceived(parseActionList(r));
         }},
        {QStringLiteral("virtualization_center_action_list_add_result"),
         [](Router& router, R& r) {
             router.resultPair("virtualization_center_action_list_add_result", r, parseActionListAddResult,
                               &ReplySignals::virtualizationCenterAddActionResultReceived);
         }},
        {QStringLiteral("virtualization_center_action_list_edit_result"),
         [](Router& router, R& r) {
             router.resultPair("virtualization_center_action_list_edit_result", r, parseActionListEditResult,
                               &ReplySignals::virtualizationCenterEditActionResultReceived);
         }},
        {QStringLiteral("virtualization_center_action_list_delete_result"),
         [](Router& router, R& r) {
             router.resultPair("virtualization_center_action_list_delete_result", r,
                               parseActionListDeleteResult,
                               &ReplySignals::virtualizationCenterDeleteActionResultReceived);
         }},
        {QStringLiteral("virtualization_center_action_run_result"),
         [](Router& router, R& r) {
             router.resultPair("virtualization_center_action_run_result", r, parseActionRunResult,
                               &ReplySignals::virtualizationCenterRunActionResultReceived);
         }},
        {QStringLiteral("virtualization_center_hostvmsinfo"),
         [](Router& router, R& r) {
             const VirtualizationCenterHostVmsInfo info = parseHostVmsInfo(r);
             // The VM info is noted as it is emitted, so a repeat is replayed with what was read
             // here.
             router.noteReply(Protocol::CentreHostVms, QVariant::fromValue(info));
             emit router.replySignals.virtualizationCenterHostVmsInfoReceived(info);
         }},
    };
    return table;
}

QStringList ReplyRouter::readNames()
{
    // The names come back in QHash order, which is unspecified.
    return readers().keys();
}

void ReplyRouter::dispatch(QXmlStreamReader& r)
{
    // The reader stands on the reply's root here, and its name picks the entry in the table.
    const QStringRef name = r.name();
    if (const Reader read = readers().value(name.toString())) {
        // The chosen reader decides how far the stream moves; read() then moves on from wherever
        // it stops.
        read(*this, r);
        return;
    }
    // A name with no reader is only reported by name, and the reader is moved one token on so the
    // loop makes progress.
    emit replySignals.dataFromUps(name.toString());
    r.readNext();
}

} // namespace Luminorix
