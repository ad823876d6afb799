/*
 * Keeps one client link to the service: a ServiceConnection owns the socket, and each reply read
 * from it passes through readBatch into the ReplyRouter, whose ReplySignals are re-emitted as this
 * object's own signals. Every request is built by ServiceRequests with the current digest and goes
 * through sendMessage. sendMessage refuses stale administrator requests and device requests the
 * service cannot place, then enciphers and frames the rest and puts them on record in
 * OpenRequests. While a poll tick runs, its frames are collected and written together. Opening a
 * connection resets the per-connection state, sends the start-up requests and starts polling;
 * closing drops held device requests and holds the administrator session. The scoped fields
 * requestStamp, asking and askingAgain are saved and restored around nested calls, so each request
 * is tagged by whoever made it.
 */
#include "upssocketcontroller.h"

#include "cipher/cipherwrappers.h"
#include "common/helpers.h"
#include "common/named.h"
#include "framing.h"
#include "linkmetatypes.h"
#include "protocol.h"
#include "replybounds.h"
#include "requestforms.h"

#include <QElapsedTimer>
#include <QIODevice>
#include <QPointer>
#include <QTimer>
#include <QXmlStreamReader>
#include <QtDebug>
#include <utility>

namespace Luminorix {

UpsSocketController::UpsSocketController(quint16 port) : QObject(nullptr)
{
    // The metatypes are registered before any signal that carries them is connected.
    registerLinkMetaTypes();
    adminSession = new AdminSession(this);
    connection = named(new ServiceConnection(port, this), "connection");
    // The liveness reads the same record of open requests that sendMessage fills and the router
    // answers.
    connection->liveness->setRecord(&record);
    readReceipts = named(new ReadReceipts(&record, this), "readReceipts");
    connect(connection->socket, &QIODevice::readyRead, this, &UpsSocketController::readReady);
    connect(connection, &ServiceConnection::opened, this, &UpsSocketController::connectionOpened);
    connect(connection, &ServiceConnection::closed, this, &UpsSocketController::connectionClosed);
    connect(connection, &ServiceConnection::failed, this, &UpsSocketController::socketError);
    named(&replySignals, "replySignals");
    // Before any receiver: what is held for the list goes out ahead of what they send.
    connect(&replySignals, &ReplySignals::upsModelMessageReceived, this, &UpsSocketController::devicesListed);
    forwardReplySignals();
    // Connected after the forwards, so the forwarded adminPassFromConfig reaches outside receivers
    // first. heldSessionChecked acts only on the answer to a question this object asked itself.
    connect(&replySignals, &ReplySignals::adminPassFromConfig, this,
            &UpsSocketController::heldSessionChecked);
    // Caches the version from this object's own signal; connectionOpened clears it, so
    // serviceVersion() stays empty until the service of the current connection reports one.
    connect(this, &UpsSocketController::serviceVersionReceived, this,
            [this](QString version) { reportedServiceVersion = version; });
}

void UpsSocketController::forwardReplySignals()
{
    // Connects a replySignals signal to the same-signature signal of this object, so a signal
    // emitted on replySignals is emitted again here to this object's receivers.
    const auto forward = [this](auto from, auto to) { connect(&replySignals, from, this, to); };
    forward(&ReplySignals::dataFromUps, &UpsSocketController::dataFromUps);
    forward(&ReplySignals::upsDeviceState, &UpsSocketController::upsDeviceState);
    forward(&ReplySignals::upsConfiguration, &UpsSocketController::upsConfiguration);
    forward(&ReplySignals::showMessage, &UpsSocketController::showMessage);
    forward(&ReplySignals::discoveredComputer, &UpsSocketController::discoveredComputer);
    forward(&ReplySignals::smpt2TestStatus, &UpsSocketController::smpt2TestStatus);
    forward(&ReplySignals::adminPassFromConfig, &UpsSocketController::adminPassFromConfig);
    forward(&ReplySignals::netclientPass, &UpsSocketController::netclientPass);
    forward(&ReplySignals::passwordChanged, &UpsSocketController::passwordChanged);
    forward(&ReplySignals::daemonIsBusy, &UpsSocketController::daemonIsBusy);
    forward(&ReplySignals::upsLogs, &UpsSocketController::upsLogs);
    forward(&ReplySignals::debugModeEnabled, &UpsSocketController::debugModeEnabled);
    forward(&ReplySignals::showCountdownTimer, &UpsSocketController::showCountdownTimer);
    forward(&ReplySignals::groupReceived, &UpsSocketController::groupReceived);
    forward(&ReplySignals::eventsReceived, &UpsSocketController::eventsReceived);
    forward(&ReplySignals::allComputersReceived, &UpsSocketController::allComputersReceived);
    forward(&ReplySignals::appConfifuratioReceived, &UpsSocketController::appConfifuratioReceived);
    forward(&ReplySignals::serviceVersionReceived, &UpsSocketController::serviceVersionReceived);
    forward(&ReplySignals::availablePortsReceived, &UpsSocketController::availablePortsReceived);
    forward(&ReplySignals::upsModelMessageReceived, &UpsSocketController::upsModelMessageReceived);
    forward(&ReplySignals::upsCurrentStatusListReceived, &UpsSocketController::upsCurrentStatusListReceived);
    forward(&ReplySignals::virtualizationCenterVersionReceived,
            &UpsSocketController::virtualizationCenterVersionReceived);
    forward(&ReplySignals::virtualizationCenterEnabledReceived,
            &UpsSocketController::virtualizationCenterEnabledReceived);
    forward(&ReplySignals::virtualizationCenterSettingsReceived,
            &UpsSocketController::virtualizationCenterSettingsReceived);
    forward(&ReplySignals::virtualizationCenterHostListReceived,
            &UpsSocketController::virtualizationCenterHostListReceived);
    forward(&ReplySignals::virtualizationCenterEsxiSshHostDetailsReceived,
            &UpsSocketController::virtualizationCenterEsxiSshHostDetailsReceived);
    forward(&ReplySignals::virtualizationCenterHostAddNewResultReceived,
            &UpsSocketController::virtualizationCenterHostAddNewResultReceived);
    forward(&ReplySignals::virtualizationCenterEsxiSshHostTestResultReceived,
            &UpsSocketController::virtualizationCenterEsxiSshHostTestResultReceived);
    forward(&ReplySignals::virtualizationCenterChangeHostSettingsResultReceived,
            &UpsSocketController::virtualizationCenterChangeHostSettingsResultReceived);
    forward(&ReplySignals::virtualizationCenterHostManagementReceived,
            &UpsSocketController::virtualizationCenterHostManagementReceived);
    forward(&ReplySignals::virtualizationCenterHostManagementSetResultReceived,
            &UpsSocketController::virtualizationCenterHostManagementSetResultReceived);
    forward(&ReplySignals::virtualizationCenterActionListReceived,
            &UpsSocketController::virtualizationCenterActionListReceived);
    forward(&ReplySignals::virtualizationCenterAddActionResultReceived,
            &UpsSocketController::virtualizationCenterAddActionResultReceived);
    forward(&ReplySignals::virtualizationCenterEditActionResultReceived,
            &UpsSocketController::virtualizationCenterEditActionResultReceived);
    forward(&ReplySignals::virtualizationCenterDeleteActionResultReceived,
            &UpsSocketController::virtualizationCenterDeleteActionResultReceived);
    forward(&ReplySignals::virtualizationCenterRunActionResultReceived,
            &UpsSocketController::virtualizationCenterRunActionResultReceived);
    forward(&ReplySignals::virtualizationCenterHostVmsInfoReceived,
            &UpsSocketController::virtualizationCenterHostVmsInfoReceived);
}

UpsSocketController::~UpsSocketController()
{
    // The connection goes first: closing its socket must not reach this half-destroyed object.
    connection->disconnect(this);
    connection->socket->disconnect(this);
    delete connection;
    connection = nullptr;
    // Deleted here, ahead of QObject's own deletion of children, so it is gone together with the
    // connection.
    delete pollTimer;
    pollTimer = nullptr;
}

void UpsSocketController::setHost(const QString& host)
{
    // Compared before the new host is set: setting the same host again leaves the session as it
    // is.
    if (host != connection->host())
        adminSession->end();
    connection->setHost(host);
}

QString UpsSocketController::host() const
{
    return connection->host();
}

void UpsSocketController::setPassword(const QString& digest)
{
    if (digest.isEmpty())
        adminSession->end();
    else
        adminSession->begin(digest);
}

QString UpsSocketController::password() const
{
    return adminSession->digest();
}

AdminSession* UpsSocketController::session() const
{
    return adminSession;
}

bool UpsSocketController::sendAsAdministrator(AdminSession::Stamp stamp, const std::function<void()>& send)
{
    // A stamp of an ended session, or a session held after a lost connection, runs nothing at all,
    // so `send` is not called.
    if (!adminSession->isCurrent(stamp) || !adminSession->isConfirmed())
        return false;
    // The outer stamp and refusal are saved so that calls can nest. Example: an outer call with
    // stamp 5 runs an inner call with stamp 7 whose request is refused. The inner call returns
    // false, requestStamp goes back to 5, and requestRefused stays true, so the outer call returns
    // false too.
    const AdminSession::Stamp outer = requestStamp;
    const bool outerRefused = requestRefused;
    requestStamp = stamp;
    requestRefused = false;
    send();
    const bool refused = requestRefused;
    requestStamp = outer;
    requestRefused = outerRefused || refused;
    return !refused;
}

void UpsSocketController::askAs(const QObject* asker, const std::function<void()>& send,
                                const QString& device, const QString& form)
{
    // The outer Asking is swapped out and put back afterwards, so a nested askAs tags only its own
    // requests; onRecord copies `asking` onto each request of an Asker-paired kind.
    const Asking outer = std::exchange(asking, Asking{asker, device, form});
    send();
    asking = outer;
}

void UpsSocketController::setPort(quint16 port)
{
    connection->setPort(port);
}

quint16 UpsSocketController::port() const
{
    return connection->port();
}

void UpsSocketController::setTiming(const Timing& timing)
{
    // A running poll timer takes the new interval at once; a timer not made yet takes it in
    // connectionOpened.
    intervals = timing;
    if (pollTimer)
        pollTimer->setInterval(intervals.pollMs);
    connection->setTiming(timing);
}

UpsSocketController::Timing UpsSocketController::timing() const
{
    return intervals;
}

void UpsSocketController::setSendObserver(std::function<void(const QByteArray&)> observer)
{
    sendObserver = std::move(observer);
}

bool UpsSocketController::isPolling() const
{
    return pollTimer != nullptr;
}

bool UpsSocketController::isReconnecting() const
{
    return connection->isReconnecting();
}

LuminorixSocket* UpsSocketController::socket() const
{
    return connection->socket;
}

const ConnectionLiveness* UpsSocketController::liveness() const
{
    return connection->liveness;
}

const ReadReceipts* UpsSocketController::receipts() const
{
    return readReceipts;
}

OpenRequests* UpsSocketController::openRequests()
{
    return &record;
}

QString UpsSocketController::serviceVersion() const
{
    return reportedServiceVersion;
}

void UpsSocketController::disconnectFromService()
{
    adminSession->end();
    connection->drop();
}

void UpsSocketController::startReconnecting()
{
    connection->startReconnecting();
}

void UpsSocketController::tryToConnect()
{
    connection->tryToConnect();
}

void UpsSocketController::connected()
{
    connection->connected();
}

void UpsSocketController::connectionOpened()
{
    delete pollTimer; // a second connected() without a disconnection in between
    pollTimer = nullptr;
    // Re-armed, so the first request dropped after the next disconnection warns again.
    dropWarned = false;
    // Everything learned from the last service is cleared: its version, its open requests, the
    // router's per-connection state, and its device list, so requests about a device are held
    // again until this service lists its devices.
    reportedServiceVersion.clear();
    record.clear();
    replies.newConnection();
    listedDevices.reset();
    // A receiver of upsConnected may delete this controller; the guard stops the start-up from
    // touching it after that.
    const QPointer<UpsSocketController> alive(this);
    emit upsConnected();
    if (!alive)
        return;
    // The model list goes first, since requests held by sendAbout wait for it.
    getUpsModelList();
    getAvailablePorts();
    getDebuggingStatus();
    getServiceVersion();
    getShutdownTimers();
    getVirtualizationCenterEnabled();
    getVirtualizationCenterVersion();
    // As early as the start-up order allows: nothing about a device goes out
    // before the service knows which one, and a new service knows none.
    if (const std::optional<int> chosen = replies.selection().chosenDevice())
        tellService(*chosen);
    // After the start-up requests, and before any request of the administrator
    // could go out (they wait for this answer).
    checkHeldSession();
    // Polling starts only after the start-up pause of intervals.startupPauseMs.
    waitMilliseconds(intervals.startupPauseMs);
    // A write into a connection the service had already closed ends it at once.
    if (!connection->isOpen())
        return;
    // Parented to this object and deleted on every close, so isPolling() tells whether this
    // connection polls.
    pollTimer = new QTimer(this);
    connect(pollTimer, &QTimer::timeout, this, &UpsSocketController::getUpsDeviceData);
    // Tied to the poll timer, so no tick runs after the connection is gone.
    QTimer::singleShot(0, pollTimer, [this] { getUpsDeviceData(); });
    pollTimer->start(intervals.pollMs);
}

void UpsSocketController::connectionClosed()
{
    // The list is reset before dropHeld, so a `dropped` callback that calls sendAbout again gets
    // NotYetListed; since the connection is no longer open, sendAbout does not hold that request
    // again.
    listedDevices.reset();
    dropHeld();
    readReceipts->closed();
    record.clear();
    // The service that comes back may hold another password: asked on reconnecting.
    adminSession->hold();
    // Any check that is still out no longer stands; heldSessionChecked clears the stamp it reads
    // in the same way.
    checkedStamp = 0;
    if (pollTimer) {
        pollTimer->stop();
        delete pollTimer;
        pollTimer = nullptr;
    }
}

void UpsSocketController::checkHeldSession()
{
    // Only a session held after a lost connection is checked; none, or one already confirmed, asks
    // nothing.
    if (!adminSession->isActive() || adminSession->isConfirmed())
        return;
    bool sent = false;
    // Asked as this object, so the answer is routed to heldSessionChecked through
    // questions().take(this) and not to a dialog's own password question.
    askAs(this, [&] { sent = sendMessage(requests().getPassword()); });
    // When the request did not go out, checkedStamp stays 0 and the session stays held.
    if (!sent)
        return;
    checkedStamp = adminSession->stamp();
}

void UpsSocketController::heldSessionChecked(const QString& digest)
{
    // An answer to some other asker's password question leaves the held session alone.
    if (!replies.questions().take(this))
        return;
    // The stamp is cleared as it is read, so a second answer for the same check cannot act again.
    const AdminSession::Stamp stamp = std::exchange(checkedStamp, 0);
    // A log-in or a log-out meanwhile has settled it.
    if (!adminSession->isCurrent(stamp) || adminSession->isConfirmed())
        return;
    // Compared as the log-in compares: the digests, case and all.
    if (digest == adminSession->digest())
        adminSession->confirm();
    else
        adminSession->endForOtherPassword();
}

void UpsSocketController::disconnected()
{
    connection->disconnected();
}

void UpsSocketController::error(QAbstractSocket::SocketError code)
{
    connection->error(code);
}

void UpsSocketController::error(QLocalSocket::LocalSocketError)
{
    // The local-socket path reports the error and goes straight into the reconnect cycle.
    emit socketError();
    connection->startReconnecting();
}

void UpsSocketController::stateChanged(QLocalSocket::LocalSocketState state)
{
    // ClosingState is handled as a disconnection; the other local-socket states are ignored.
    if (state == QLocalSocket::ClosingState)
        disconnected();
}

void UpsSocketController::readReady()
{
    readMessages();
}

// pollCounter starts at 3, so the first tick asks for the configuration and sets the counter to 1.
// Ticks 2 and 3 ask for the status list and device state and raise the counter to 3, and tick 4
// asks for the configuration again. So one tick in three asks for the configuration instead of the
// other two requests.
void UpsSocketController::getUpsDeviceData()
{
    // Every write is a trip through the network stack and a wake-up of the
    // service, so the tick's requests leave in one.
    batching = true;
    if (pollCounter % 3 != 0) {
        getUpsCurrentStatusList();
        askAbout(Protocol::DeviceState);
        ++pollCounter;
    } else {
        getUpsConfiguration();
        pollCounter = 1;
    }
    // Batching is turned off before the write, so requests made by anything that writeBatch
    // triggers are written one by one.
    batching = false;
    writeBatch();
}

void UpsSocketController::askAbout(Protocol::Kind kind, bool again)
{
    // Only two kinds reach this: DeviceState, and anything else is asked as the configuration.
    const QByteArray request =
        kind == Protocol::DeviceState ? requests().getUpsDeviceState() : requests().getUpsConfiguration();
    // Set only around the one sendMessage, so onRecord marks just this request as asked again; the
    // router's callback reaches this with again set to true.
    askingAgain = again;
    sendMessage(request);
    askingAgain = false;
}

QString UpsSocketController::requestDigest() const
{
    // A held session's digest goes out only once heldSessionChecked has confirmed it; until then
    // requests carry an empty digest.
    return adminSession->isConfirmed() ? adminSession->digest() : QString();
}

void UpsSocketController::tellService(int id)
{
    // The selection records the told id only when the request actually went out.
    if (sendMessage(requests().sendChangeUpsOnInterface(id)))
        replies.selection().tell(id);
}

UpsSocketController::DeviceStanding UpsSocketController::standing(const DeviceKey& device) const
{
    // A first matching id decides. Example: the list holds {id "2", model "X"}. The key {"2","X"}
    // is Listed, {"2","Y"} is Gone, {"5","X"} is Gone, and any key is NotYetListed before a list
    // has come on this connection.
    if (!listedDevices)
        return DeviceStanding::NotYetListed;
    for (const Utils::Ups& listed : *listedDevices) {
        if (listed.id == device.id)
            return listed.model_name == device.model ? DeviceStanding::Listed : DeviceStanding::Gone;
    }
    return DeviceStanding::Gone;
}

std::optional<DeviceKey> UpsSocketController::listedDevice(const QString& id) const
{
    if (listedDevices) {
        for (const Utils::Ups& listed : *listedDevices) {
            if (listed.id == id)
                return DeviceKey{listed.id, listed.model_name};
        }
    }
    return std::nullopt;
}

// A held entry keeps `owned` apart from the QPointer, because a null QPointer cannot tell an owner
// never given from one already destroyed. A Gone device sends nothing and calls no `dropped`; the
// caller learns of it only from the return value.
UpsSocketController::DeviceStanding
UpsSocketController::sendAbout(const DeviceKey& device, const std::function<void()>& send,
                               const QObject* owner, const std::function<void(DeviceStanding)>& dropped)
{
    // Named by no device: about whichever the service was told of, as before.
    if (device.id.isEmpty()) {
        send();
        return DeviceStanding::Listed;
    }
    const DeviceStanding now = standing(device);
    switch (now) {
    case DeviceStanding::Listed:
        sendToListed(device, send);
        break;
    case DeviceStanding::NotYetListed:
        // Not connected, it could not go out anyway; an administrator's could outlive its session.
        if (!requestStamp && connection->isOpen())
            held.append({device, send, owner != nullptr, owner, dropped});
        break;
    case DeviceStanding::Gone:
        break;
    }
    return now;
}

void UpsSocketController::sendToListed(const DeviceKey& device, const std::function<void()>& send)
{
    // A non-numeric id cannot be told to the service: the request is sent without telling it
    // first.
    bool numeric = false;
    const int id = device.id.toInt(&numeric);
    if (numeric && !replies.selection().isTold(id))
        tellService(id);
    send();
    // The chosen device is told again afterwards. Example: with device 1 chosen, a request about
    // device 4 tells 4, sends the request, then tells 1, so the poll's replies are about 1 again.
    const std::optional<int> chosen = replies.selection().chosenDevice();
    if (chosen && !replies.selection().toldOfChosen())
        tellService(*chosen);
}

void UpsSocketController::devicesListed(const QVector<Utils::Ups>& devices)
{
    // Runs before the forwarded upsModelMessageReceived (see the constructor), so held requests go
    // out before the receivers of the list send theirs.
    listedDevices = devices;
    // The list is emptied first; since listedDevices is now set, nothing that a callback sends can
    // land in it again while it is iterated.
    const QList<HeldRequest> waiting = std::exchange(held, {});
    const QPointer<UpsSocketController> alive(this);
    for (const HeldRequest& request : waiting) {
        // Requests whose owner was destroyed are discarded without calling `dropped`.
        if (request.owned && !request.owner)
            continue;
        if (standing(request.device) == DeviceStanding::Listed)
            sendToListed(request.device, request.send);
        else if (request.dropped)
            request.dropped(DeviceStanding::Gone);
        // A callback or a send may delete this controller; the loop stops at once when it does.
        if (!alive)
            return;
    }
}

void UpsSocketController::dropHeld()
{
    // Each held request is told NotYetListed, the standing under which it was held, unless its
    // owner is gone.
    const QList<HeldRequest> waiting = std::exchange(held, {});
    for (const HeldRequest& request : waiting) {
        if ((!request.owned || request.owner) && request.dropped)
            request.dropped(DeviceStanding::NotYetListed);
    }
}

void UpsSocketController::writeBatch()
{
    if (batch.isEmpty())
        return;
    // The batch is swapped out before the write, so a request made during the write starts a new
    // batch.
    const QByteArray frames = std::exchange(batch, QByteArray());
    const qint64 written = connection->socket->write(frames);
    connection->socket->flush();
    if (written != frames.size())
        qWarning("UpsSocketController: requests not written whole (%lld of %d bytes)", written,
                 frames.size());
}

bool UpsSocketController::sendMessage(const QByteArray& text)
{
    // An administrator request whose session ended meanwhile (a nested event
    // loop, a reply that made the next request) is never made.
    if (requestStamp && (!adminSession->isCurrent(requestStamp) || !adminSession->isConfirmed())) {
        requestRefused = true;
        return false;
    }
    // Replies about a device carry no id: the service answers about the one it
    // was told of, and a new service was told of none.
    const QByteArray root = Protocol::rootName(text);
    const Protocol::Row* row = Protocol::ofRequest(root);
    // A request of a kind that is about the told device is held back when a device is chosen but
    // this service has not been told of it; requests of any other kind pass.
    if (replies.selection().chosenDevice() && !replies.selection().toldDevice() && row &&
        row->aboutToldDevice) {
        qWarning("UpsSocketController: %s held back, the service was not told the device", root.constData());
        return false;
    }
    // The observer runs after the two hold-back checks above and before the connection check, so
    // it sees texts that are dropped for lack of a connection.
    if (sendObserver)
        sendObserver(text);
    // The socket's own state is checked, not the connection's, so a socket still closing drops the
    // request.
    if (connection->socket->state() != QAbstractSocket::ConnectedState) {
        // Once per disconnection: a dialog or a tick may go on asking meanwhile.
        if (!dropWarned)
            qWarning("UpsSocketController: not connected, request dropped");
        dropWarned = true;
        return false;
    }
    const QByteArray frame = buildFrame(encryptMessage(text));
    // Inside a poll tick the frame is put on record at once and reported as sent, though it goes
    // out only in writeBatch.
    if (batching) {
        batch += frame;
        onRecord(root, text);
        return true;
    }
    const qint64 written = connection->socket->write(frame);
    connection->socket->flush();
    if (written != frame.size()) {
        qWarning("UpsSocketController: request not written whole (%lld of %d bytes)", written, frame.size());
        return false;
    }
    onRecord(root, text);
    return true;
}

void UpsSocketController::onRecord(const QByteArray& root, const QByteArray& text)
{
    // Only a root that the record tracks yields a request to fill in. It takes the told device,
    // the again flag and, for an Asker-paired kind, the current askAs context.
    if (OpenRequests::Request* request = record.sent(root)) {
        request->told = replies.selection().toldDevice();
        request->again = askingAgain;
        if (Protocol::row(request->kind).pairing == Protocol::Pairing::Asker) {
            request->asker = asking.asker;
            request->device = asking.device;
            request->form = asking.form;
        }
    }
    // The liveness hears of every text put on record, whether or not its kind is tracked.
    connection->liveness->requestSent(text);
}

void UpsSocketController::readMessages()
{
    // A burst of frames is handled in batches, the window drawing in between:
    // the next batch is asked for behind whatever else waits on the loop.
    if (readBatch(*connection->socket) && !readQueued) {
        readQueued = true;
        QTimer::singleShot(0, this, [this] {
            readQueued = false;
            readMessages();
        });
    }
}

void UpsSocketController::readMessagesFrom(QIODevice& device)
{
    const QPointer<UpsSocketController> alive(this);
    // Unlike readMessages this never yields to the event loop: it reads batch after batch until
    // none stops at a bound, or until the controller is destroyed.
    while (readBatch(device) && alive) {
    }
}

bool UpsSocketController::readBatch(QIODevice& device)
{
    const QPointer<UpsSocketController> alive(this);
    QElapsedTimer held;
    held.start();
    int frames = 0;
    // Example of the bounds: with 600 small frames waiting, 512 are handled, then the check on the
    // 513th returns true and readMessages queues another pass for the last 88.
    while (device.bytesAvailable() > kFrameHeaderSize) {
        if (frames >= kBatchFrames || held.hasExpired(kBatchMs))
            return true;
        ++frames;
        char header[kFrameHeaderSize];
        // The header is only peeked, so a frame whose body has not all arrived stays whole in the
        // device for the next readyRead.
        if (device.peek(header, kFrameHeaderSize) != kFrameHeaderSize)
            return false;
        const qint64 length = readFrameLength(header);
        // A length above kMaxFrameLength is taken as bad data and drops the connection before
        // anything is read.
        if (length > kMaxFrameLength) {
            abortForBadData();
            return false;
        }
        if (device.bytesAvailable() < kFrameHeaderSize + length)
            return false;
        device.read(header, kFrameHeaderSize);
        const QByteArray cipherText = device.read(length);
        // Cleared for each frame, so abortForBadData during this frame alone stops the batch.
        frameAborted = false;
        const Protocol::Kind repeated = replayRepeat(cipherText);
        if (repeated != Protocol::None) {
            // Only poll replies repeat: none tells of a job, busy or ready.
            if (!alive)
                return false;
            // A repeated reply has no deciphered head; the liveness hears an empty one.
            connection->liveness->replyReceived(QByteArray());
            readReceipts->answered(RepeatedReplies::rootName(repeated));
            continue;
        }
        // Reset for each frame; the router fills them through noteReply while it reads, and
        // whatever it leaves is remembered for the next repeat of this kind.
        replyKind = Protocol::None;
        replyValue = QVariant();
        if (!replies.readCipherText(cipherText, [this](const QByteArray& head) { heard(head); }) && alive)
            abortForBadData();
        if (!alive || frameAborted)
            return false;
        repeats.remember(replyKind, cipherText, std::exchange(replyValue, QVariant()));
    }
    return false;
}

Protocol::Kind UpsSocketController::replayRepeat(const QByteArray& cipherText)
{
    QVariant value;
    // The repeats keep the cipher text of the last reply of each kind; an identical one is
    // answered from the stored value, without deciphering it again.
    const Protocol::Kind kind = repeats.repeatOf(cipherText, &value);
    if (kind != Protocol::None)
        replies.replay(kind, value);
    return kind;
}

void UpsSocketController::noteReply(Protocol::Kind kind, const QVariant& value)
{
    // Called by the router once it has read the reply whole; readBatch reads the pair back after
    // readCipherText returns.
    replyKind = kind;
    replyValue = value;
}

void UpsSocketController::heard(const QByteArray& head)
{
    // Called by the router with the head of each deciphered reply, before that reply is handled.
    connection->liveness->replyReceived(head);
    readReceipts->answered(Protocol::rootName(head));
    forgetListRepeat(head);
}

void UpsSocketController::forgetListRepeat(const QByteArray& head)
{
    // A list's repeat is answered with the router's last list: whatever comes of
    // this one, the list remembered before no longer stands for it.
    if (RepeatedReplies::kindOf(head) == Protocol::StatusList)
        repeats.forget(Protocol::StatusList);
}

void UpsSocketController::handlePlainReply(const QByteArray& plain)
{
    // A plain reply does not come through heard, so the list's repeat is forgotten here.
    forgetListRepeat(plain);
    const QPointer<UpsSocketController> alive(this);
    // Reading may emit signals whose receivers destroy this controller; only a controller still
    // alive aborts.
    if (!replies.read(plain) && alive)
        abortForBadData();
}

void UpsSocketController::handleReply(const QString& message)
{
    handlePlainReply(message.toUtf8());
}

void UpsSocketController::abortForBadData()
{
    // Lets readBatch stop before reading the rest of the burst from a connection that is being
    // dropped.
    frameAborted = true;
    connection->abortForBadData();
}

void UpsSocketController::handleMessage(QXmlStreamReader* reader)
{
    const QPointer<UpsSocketController> alive(this);
    // The same guard as for plain replies: a receiver may destroy the controller while the reader
    // is read.
    if (!replies.read(*reader) && alive)
        abortForBadData();
}

AskedQuestions* UpsSocketController::questions()
{
    return &replies.questions();
}

SelectedDeviceReplies* UpsSocketController::selection()
{
    return &replies.selection();
}

// ---- request forms

void UpsSocketController::sendCommand(const QString& name)
{
    // The plain form, with the digest that requestDigest gives at the moment of sending.
    sendMessage(plainRequest(name, requestDigest()));
}

// ---- plain requests

void UpsSocketController::getUpsConfiguration()
{
    // Goes through askAbout so that it is recorded with again unset, as the poll's own
    // configuration request is.
    askAbout(Protocol::Configuration);
}

void UpsSocketController::getUpsCurrentStatusList()
{
    sendMessage(requests().getUpsCurrentStatusList());
}

void UpsSocketController::getUpsModelList()
{
    // These wrappers ignore sendMessage's result; a dropped request shows only in the log warning
    // and to the send observer.
    sendMessage(requests().getUpsModelList());
}

void UpsSocketController::getAvailablePorts()
{
    sendMessage(requests().getAvailablePorts());
}

void UpsSocketController::getDebuggingStatus()
{
    sendMessage(requests().getDebuggingStatus());
}

void UpsSocketController::getServiceVersion()
{
    sendMessage(requests().getServiceVersion());
}

void UpsSocketController::getShutdownTimers()
{
    sendMessage(requests().getShutdownTimers());
}

void UpsSocketController::getVirtualizationCenterEnabled()
{
    sendMessage(requests().getVirtualizationCenterEnabled());
}

void UpsSocketController::getVirtualizationCenterVersion()
{
    sendMessage(requests().getVirtualizationCenterVersion());
}

void UpsSocketController::getVirtualizationCenterSettings()
{
    sendMessage(requests().getVirtualizationCenterSettings());
}

void UpsSocketController::getVirtualizationCenterHostList()
{
    sendMessage(requests().getVirtualizationCenterHostList());
}

void UpsSocketController::getVirtualizationCenterHostManagement()
{
    sendMessage(requests().getVirtualizationCenterHostManagement());
}

void UpsSocketController::getVirtualizationCenterActionList()
{
    sendMessage(requests().getVirtualizationCenterActionList());
}

void UpsSocketController::getApplicationConfiguration()
{
    sendMessage(requests().getApplicationConfiguration());
}

void UpsSocketController::clearLogsCache()
{
    sendMessage(requests().clearLogsCache());
}

// ---- payload requests

void UpsSocketController::getNetworkConfiguration(const QString& upsId)
{
    // Each payload request is built by requests(), so it carries the digest that requestDigest
    // gives at the moment of sending.
    sendMessage(requests().getNetworkConfiguration(upsId));
}

void UpsSocketController::removeUps(const QString& upsId)
{
    sendMessage(requests().removeUps(upsId));
}

void UpsSocketController::removeComputer(int id)
{
    sendMessage(requests().removeComputer(id));
}

void UpsSocketController::sendChangeUpsOnInterface(int id)
{
    // Unlike tellService, this also makes `id` the chosen device, which is told again after each
    // request sent through sendAbout about another device.
    const bool told = sendMessage(requests().sendChangeUpsOnInterface(id));
    replies.selection().select(id, told);
}

void UpsSocketController::setVirtualizationCenterEnabled(bool enabled)
{
    sendMessage(requests().setVirtualizationCenterEnabled(enabled));
}

void UpsSocketController::sendTestMail(const Luminorix::Utils::SmtpConfig& config)
{
    sendMessage(requests().sendTestMail(config));
}

void UpsSocketController::sendApplicationConfiguration(
    const Luminorix::Utils::ApplicationConfiguration& configuration)
{
    sendMessage(requests().sendApplicationConfiguration(configuration));
}

void UpsSocketController::sendGroups(const QVector<Group>& groups, const QString& upsId)
{
    sendMessage(requests().sendGroups(groups, upsId));
}

void UpsSocketController::sendEvents(const QVector<Event>& events, const QString& upsId)
{
    sendMessage(requests().sendEvents(events, upsId));
}

void UpsSocketController::sendAllComputers(const QVector<Computer>& computers)
{
    sendMessage(requests().sendAllComputers(computers));
}

void UpsSocketController::setNewUps(const Luminorix::Utils::Ups& ups)
{
    sendMessage(requests().setNewUps(ups));
}

void UpsSocketController::changeUps(const Luminorix::Utils::Ups& ups)
{
    sendMessage(requests().changeUps(ups));
}

void UpsSocketController::changeLogConfig(const Luminorix::Utils::Ups& ups)
{
    sendMessage(requests().changeLogConfig(ups));
}

// ---- writer requests

void UpsSocketController::addVirtualizationCenterAction(const VmTableWidgetTypes::ActionParameters& action)
{
    // Under sendAsAdministrator the session is confirmed, so these requests carry its digest;
    // outside it they carry the digest of any confirmed session, or an empty one.
    sendMessage(requests().addVirtualizationCenterAction(action));
}

void UpsSocketController::editVirtualizationCenterAction(int actionId,
                                                         const VmTableWidgetTypes::ActionParameters& action)
{
    sendMessage(requests().editVirtualizationCenterAction(actionId, action));
}

void UpsSocketController::runVirtualizationCenterAction(const QList<int>& ids)
{
    sendMessage(requests().runVirtualizationCenterAction(ids));
}

// ---- map requests

void UpsSocketController::getPassword()
{
    // Made outside askAs this request is tagged with whatever askAs context is current, so its
    // answer is routed by that context.
    sendMessage(requests().getPassword());
}

void UpsSocketController::changePassword(const QMap<QString, QString>& parameters)
{
    // When made inside sendAsAdministrator and the session has ended, sendMessage refuses this
    // before anything is written.
    sendMessage(requests().changePassword(parameters));
}

void UpsSocketController::getNetClientPassword(const QMap<QString, QString>& parameters)
{
    sendMessage(requests().getNetClientPassword(parameters));
}

void UpsSocketController::changeNetclientPassword(const QMap<QString, QString>& parameters)
{
    sendMessage(requests().changeNetclientPassword(parameters));
}

void UpsSocketController::getUpsLogs(const QMap<QString, QString>& parameters)
{
    sendMessage(requests().getUpsLogs(parameters));
}

void UpsSocketController::setUpsConfiguration(const QMap<QString, QString>& parameters)
{
    sendMessage(requests().setUpsConfiguration(parameters));
}

void UpsSocketController::setVirtualizationCenterSettings(const QMap<QString, QString>& parameters)
{
    sendMessage(requests().setVirtualizationCenterSettings(parameters));
}

void UpsSocketController::deleteVirtualizationCenterAction(int id)
{
    sendMessage(requests().deleteVirtualizationCenterAction(id));
}

void UpsSocketController::getVirtualizationCenterEsxiSshHostDetails(int id)
{
    sendMessage(requests().getVirtualizationCenterEsxiSshHostDetails(id));
}

void UpsSocketController::getVirtualizationCenterHostVmsInfo(int hostType, int hostId)
{
    sendMessage(requests().getVirtualizationCenterHostVmsInfo(hostType, hostId));
}

void UpsSocketController::removeVirtualizationCenterHost(int type, int id)
{
    sendMessage(requests().removeVirtualizationCenterHost(type, id));
}

void UpsSocketController::editVirtualizationCenterHost(int type, int id,
                                                       const QMap<QString, QString>& parameters)
{
    sendMessage(requests().editVirtualizationCenterHost(type, id, parameters));
}

void UpsSocketController::testVirtualizationCenterEsxiSshHost(int id, bool allowConnectNewHost)
{
    sendMessage(requests().testVirtualizationCenterEsxiSshHost(id, allowConnectNewHost));
}

void UpsSocketController::setVirtualizationCenterHostManagement(
    const VmTableWidgetTypes::ManagementConfig& config)
{
    sendMessage(requests().setVirtualizationCenterHostManagement(config));
}

void UpsSocketController::addVirtualizationCenterEsxiSshHost(const VirtualizationCenterEsxiShhHost& host)
{
    // Like every request here, one sendMessage call: inside a poll tick it joins the batch,
    // otherwise it is written at once.
    sendMessage(requests().addVirtualizationCenterEsxiSshHost(host));
}

} // namespace Luminorix
