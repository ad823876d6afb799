// The connection cycle against a local stand-in: start-up series, polling,
// framing across segments, reconnecting.
#include "link/framing.h"
#include "link/upssocketcontroller.h"
#include "testframes.h"
#include "tests/support/loopback.h"
#include "tests/support/loopbackpeer.h"
#include "tests/support/lxtestcore.h"
#include "tests/support/servicerig.h"

#include <QRegularExpression>
#include <QTimer>

using Luminorix::UpsSocketController;

namespace {
// The seven requests every new connection sends first, in this order. The start-up series ends
// with an eighth, get_ups_configuration, which is why start() waits for 8 requests.
const QStringList kStartup{
    QStringLiteral("get_ups_model_list"),
    QStringLiteral("get_available_ports"),
    QStringLiteral("get_debugging_status"),
    QStringLiteral("get_service_version"),
    QStringLiteral("get_shutdown_timers"),
    QStringLiteral("get_virtualization_center_enabled"),
    QStringLiteral("get_virtualization_center_version"),
};

// Counts the warnings that contain `text` while it lives, and passes every
// message on to the handler before it.
class WarningCounter
{
public:
    // The state lives in statics because the handler is a plain function pointer with no object,
    // so only one counter may be alive at a time; a second would take over the text and reset the
    // count.
    explicit WarningCounter(const char* text)
    {
        // Only the pointer is kept, so the text must outlive the counter; a string literal, as the
        // tests pass, does.
        s_text = text;
        s_count = 0;
        s_previous = qInstallMessageHandler(&WarningCounter::handle);
    }
    // Puts back the handler that was in place at construction, so later warnings reach it directly
    // again.
    ~WarningCounter() { qInstallMessageHandler(s_previous); }
    int count() const { return s_count; }

private:
    // Counts only warnings whose text contains s_text. Every message, counted or not, still goes
    // on to the previous handler, so whatever it does with warnings still happens.
    static void handle(QtMsgType type, const QMessageLogContext& context, const QString& message)
    {
        if (type == QtWarningMsg && message.contains(QLatin1String(s_text)))
            ++s_count;
        // Guarded because a null handler pointer cannot be called.
        if (s_previous)
            s_previous(type, context, message);
    }
    static inline const char* s_text = nullptr;
    static inline int s_count = 0;
    static inline QtMessageHandler s_previous = nullptr;
};

// The stand-in keeps its connections open and answers nothing, as a stopped
// service whose system still holds its sockets.
void freeze(LxSim::SimServer& server)
{
    // Scripts an empty answer for each request the responder handles, so requests still arrive and
    // are recorded but nothing goes back.
    for (const QString& name : server.responder().handledRequests())
        server.responder().script(name, {});
}

// Drops the empty scripts; the responder answers as it did before freeze().
void thaw(LxSim::SimServer& server)
{
    server.responder().clearScripts();
}

// Reads the first signal argument of emission i as a string map. If the map has no
// firmware_version key, the result is an empty string, which fails the callers' comparisons.
QString firmwareOf(const QSignalSpy& spy, int i)
{
    return spy.at(i).at(0).value<QMap<QString, QString>>().value(QStringLiteral("firmware_version"));
}

// The reconnect timer of a controller in its reconnect cycle.
QTimer* reconnectTimer(const UpsSocketController& controller, int intervalMs)
{
    // Picks the first repeating timer with the given interval. It returns nullptr when none
    // matches, for example when the controller's reconnect interval differs from the one passed.
    for (QTimer* timer : controller.findChildren<QTimer*>()) {
        if (!timer->isSingleShot() && timer->interval() == intervalMs)
            return timer;
    }
    return nullptr;
}
} // namespace

// A controller connected to a stand-in that answers nothing (the test sends
// what it wants), start-up series received.
struct Connected
{
    // Declaration order matters: rig is built before the spy that refers to rig.server, and the
    // controller is destroyed before the rig.
    ServiceRig rig;
    UpsSocketController controller;
    // Made at construction, so it counts every connection, the first included.
    QSignalSpy clients{&rig.server, &LxSim::SimServer::clientConnected};

    bool start()
    {
        if (!rig.listen(false))
            return false;
        rig.attach(controller, ServiceRig::quietTiming());
        controller.startReconnecting();
        // 8 is the seven start-up requests plus the first get_ups_configuration.
        return rig.waitForRequests(8);
    }
    QStringList names() const { return rig.server.requestNames(); }
};

class TestLinkConnection : public QObject
{
    Q_OBJECT

private slots:
    void programDefaults();
    void startupSeriesThenPolling();
    void pollTickWritesItsRequestsAtOnce();
    void frameAcrossSegmentsIsHandledOnce();
    void reconnectContinuesThePollCycle();
    void badDataDefersTheNextAttempt();
    void refusedAttemptsReportEachError();
    void sendMessageTellsWhetherTheFrameWent();
    void disconnectFromServiceReconnects();
    void destructionWhileConnectedClosesTheLink();
    void frameAtTheBoundIsAwaited();
    void switchingHostAbortsThePendingAttempt();
    void peerClosingAtOnceIsAFailedAttempt();
    void silentServiceIsAFailedAttempt();
    void answeringServiceOutlivesTheAnswerTime();
    void silenceAfterRepliesIsALostConnection_data();
    void silenceAfterRepliesIsALostConnection();
    void repliesAskedBeforeTheSelectionAreDropped_data();
    void repliesAskedBeforeTheSelectionAreDropped();
};

// Checked on a controller that never connects; setHost() only stores the name, without any
// attempt.
void TestLinkConnection::programDefaults()
{
    UpsSocketController controller;
    QCOMPARE(controller.port(), quint16(12323));
    QCOMPARE(controller.host(), QStringLiteral("127.0.0.1"));
    QCOMPARE(controller.timing().reconnectMs, 5000);
    QCOMPARE(controller.timing().pollMs, 1000);
    QCOMPARE(controller.timing().startupPauseMs, 200);
    QVERIFY(!controller.isPolling());
    QVERIFY(!controller.isReconnecting());
    controller.setHost(QStringLiteral("ups-host"));
    QCOMPARE(controller.host(), QStringLiteral("ups-host"));
}

void TestLinkConnection::startupSeriesThenPolling()
{
    Connected c;
    // The password goes into the pass element of each request, as the raw text of the first one
    // shows.
    c.controller.setPassword(QStringLiteral("d1g3st"));
    QSignalSpy connectedSpy(&c.controller, &UpsSocketController::upsConnected);
    QVERIFY(c.start());
    QCOMPARE(connectedSpy.count(), 1);
    QVERIFY(c.controller.isPolling());
    QVERIFY(!c.controller.isReconnecting());
    QCOMPARE(c.names(), kStartup + QStringList{QStringLiteral("get_ups_configuration")});
    QCOMPARE(c.rig.server.requests().first().raw,
             QStringLiteral("<get_ups_model_list><pass>d1g3st</pass></get_ups_model_list>"));

    // The poll cycle runs in threes: the start-up series took the configuration tick, so the next
    // ticks give status+state, status+state, configuration. That adds 5 requests to the 8, making
    // 13.
    for (int tick = 0; tick < 3; ++tick)
        c.controller.getUpsDeviceData();
    QVERIFY(c.rig.waitForRequests(13));
    QCOMPARE(
        c.names().mid(8),
        (QStringList{QStringLiteral("get_ups_current_status_list"), QStringLiteral("get_ups_device_state"),
                     QStringLiteral("get_ups_current_status_list"), QStringLiteral("get_ups_device_state"),
                     QStringLiteral("get_ups_configuration")}));
}

void TestLinkConnection::pollTickWritesItsRequestsAtOnce()
{
    Connected c;
    QVERIFY(c.start());
    QSignalSpy writes(c.controller.socket(), &QIODevice::bytesWritten);
    c.controller.getUpsDeviceData();
    // One bytesWritten for the whole tick means its two requests went out in a single write, not
    // one per request.
    QCOMPARE(writes.count(), 1);
    // 10 is the 8 of start-up plus the tick's status and state requests.
    QVERIFY(c.rig.waitForRequests(10));
    QCOMPARE(c.names().mid(8), (QStringList{QStringLiteral("get_ups_current_status_list"),
                                            QStringLiteral("get_ups_device_state")}));

    // A request made outside the tick still goes at once.
    QVERIFY(c.controller.sendMessage("<get_service_version><pass></pass></get_service_version>"));
    QCOMPARE(writes.count(), 2);
    QVERIFY(c.rig.waitForRequests(11));
}

void TestLinkConnection::frameAcrossSegmentsIsHandledOnce()
{
    Connected c;
    QVERIFY(c.start());
    QSignalSpy version(&c.controller, &UpsSocketController::serviceVersionReceived);
    const QByteArray frame = frameOf(QStringLiteral("<service_version>2.6.0</service_version>"));

    // Only the length so far: nothing may be taken from the socket.
    QTcpSocket* socket = c.controller.socket();
    // The first 4 bytes are the length alone. bytesAvailable staying at 4 shows the controller
    // left them in the socket instead of reading a partial frame.
    c.rig.server.pushRaw(frame.left(4));
    QTRY_COMPARE(socket->bytesAvailable(), qint64(4));
    QCOMPARE(version.count(), 0);
    // 9 bytes are the length plus 5 bytes of body: still short of a frame, so still no signal.
    c.rig.server.pushRaw(frame.mid(4, 5));
    QTRY_COMPARE(socket->bytesAvailable(), qint64(9));
    QCOMPARE(version.count(), 0);
    // The rest completes the frame, and it is handled exactly once.
    c.rig.server.pushRaw(frame.mid(9));
    QVERIFY(QTest::qWaitFor([&] { return version.count() == 1; }));
    QCOMPARE(version.at(0).at(0).toString(), QStringLiteral("2.6.0"));

    // Two frames in one write are both handled.
    c.rig.server.pushRaw(frameOf(QStringLiteral("<service_version>a</service_version>")) +
                         frameOf(QStringLiteral("<service_version>b</service_version>")));
    // The count goes from 1 to 3, so each of the two frames in one write gave its own signal.
    QVERIFY(QTest::qWaitFor([&] { return version.count() == 3; }));
    QCOMPARE(version.at(2).at(0).toString(), QStringLiteral("b"));
}

void TestLinkConnection::reconnectContinuesThePollCycle()
{
    Connected c;
    QVERIFY(c.start());
    // The start-up configuration was tick one and this is tick two, so the next tick asks for
    // state again.
    c.controller.getUpsDeviceData(); // the cycle now stands at its third tick
    QVERIFY(c.rig.waitForRequests(10));
    // A service that has answered and then goes away is tried again at once.
    QSignalSpy version(&c.controller, &UpsSocketController::serviceVersionReceived);
    // An answer is needed first: it marks the service as one that has answered, and its loss is
    // tried again at once.
    c.rig.server.push("<service_version>2.6.0</service_version>");
    QTRY_COMPARE(version.count(), 1);
    QSignalSpy errors(&c.controller, &UpsSocketController::socketError);
    QSignalSpy connectedSpy(&c.controller, &UpsSocketController::upsConnected);
    // Cleared so names() shows only what the new connection sends.
    c.rig.server.clearRequests();

    c.rig.server.disconnectClients();
    QVERIFY(QTest::qWaitFor([&] { return connectedSpy.count() == 1; }));
    QCOMPARE(errors.count(), 1);
    // 9 = the seven start-up requests plus the status and state pair of tick three, not
    // get_ups_configuration: the cycle goes on where it stood.
    QVERIFY(c.rig.waitForRequests(9));
    const QStringList expected = kStartup + QStringList{QStringLiteral("get_ups_current_status_list"),
                                                        QStringLiteral("get_ups_device_state")};
    QCOMPARE(c.names(), expected);
}

void TestLinkConnection::badDataDefersTheNextAttempt()
{
    Connected c;
    QVERIFY(c.start());
    // A complete frame that is not XML ends the connection and puts the controller into its
    // reconnect cycle.
    c.rig.server.pushRaw(frameOf(QStringLiteral("not xml")));
    QVERIFY(c.rig.waitForClients(0));
    QVERIFY(c.controller.isReconnecting());
    QVERIFY(!c.controller.isPolling());
    // A reconnect that must not come has nothing to wait on.
    QTest::qWait(300);
    // quietTiming's reconnect interval is far longer than 300 ms, so a second client here would
    // mean an attempt made at once.
    QCOMPARE(c.clients.count(), 1);

    // The reconnect timer's tick connects again.
    c.controller.tryToConnect();
    QTRY_COMPARE(c.clients.count(), 2);
}

void TestLinkConnection::refusedAttemptsReportEachError()
{
    // Zero means no closed port could be found, and the test cannot run.
    const quint16 closedPort = LxTest::closedLoopbackPort();
    QVERIFY(closedPort != 0);
    UpsSocketController controller(closedPort);
    controller.setTiming(ServiceRig::quietTiming());
    QSignalSpy errors(&controller, &UpsSocketController::socketError);
    controller.startReconnecting();
    QVERIFY(controller.isReconnecting());
    QVERIFY(QTest::qWaitFor([&] { return errors.count() == 1; }));
    // With the cycle already running this adds no attempt, so the error count stays at 1.
    controller.startReconnecting(); // already running: no extra attempt
    // An attempt that must not come has nothing to wait on.
    QTest::qWait(50);
    QCOMPARE(errors.count(), 1);
    // Stands in for the timer's tick; the refused attempt reports its own error.
    controller.tryToConnect();
    QVERIFY(QTest::qWaitFor([&] { return errors.count() == 2; }));
    QVERIFY(!controller.isPolling());
}

void TestLinkConnection::sendMessageTellsWhetherTheFrameWent()
{
    Connected c;
    QVERIFY(c.start());
    QVERIFY(c.controller.sendMessage("<get_service_version><pass></pass></get_service_version>"));
    QVERIFY(c.rig.waitForRequests(9));
    // After abort() the socket is unconnected, so the next send is refused with the warning
    // expected below, and returns false.
    c.controller.socket()->abort();
    QTest::ignoreMessage(QtWarningMsg, "UpsSocketController: not connected, request dropped");
    QVERIFY(!c.controller.sendMessage("<x/>"));
}

void TestLinkConnection::disconnectFromServiceReconnects()
{
    Connected c;
    QVERIFY(c.start());
    // The controller reconnects on its own: a second client, and 16 = 8 start-up requests from
    // each connection.
    c.controller.disconnectFromService();
    QTRY_COMPARE(c.clients.count(), 2);
    QVERIFY(c.rig.waitForRequests(16));
}

void TestLinkConnection::destructionWhileConnectedClosesTheLink()
{
    ServiceRig rig;
    QVERIFY(rig.listen(false));
    QSignalSpy clients(&rig.server, &LxSim::SimServer::clientConnected);
    // On the heap so it can be deleted while still connected.
    auto* controller = new UpsSocketController(rig.server.port());
    controller->setTiming(ServiceRig::quietTiming());
    controller->startReconnecting();
    QVERIFY(rig.waitForClients(1));
    delete controller;
    QVERIFY(rig.waitForClients(0));
    // With quiet timing, a second client could only come from an attempt queued before the delete.
    QTest::qWait(50); // no posted attempt may outlive the controller
    QCOMPARE(clients.count(), 1);
}

void TestLinkConnection::frameAtTheBoundIsAwaited()
{
    Connected c;
    QVERIFY(c.start());
    // A length exactly at kMaxFrameLength is accepted and waited on rather than treated as bad
    // data. The 4-byte length plus 100 bytes stay unread (104) while the connection and polling go
    // on.
    c.rig.server.pushRaw(Luminorix::encodeFrameLength(quint32(Luminorix::kMaxFrameLength)) +
                         QByteArray(100, 'x'));
    QTRY_COMPARE(c.controller.socket()->bytesAvailable(), qint64(104));
    QCOMPARE(c.rig.server.clientCount(), 1);
    QVERIFY(c.controller.isPolling());
}

void TestLinkConnection::switchingHostAbortsThePendingAttempt()
{
    ServiceRig rig; // 127.0.0.1
    QVERIFY(rig.listen(false));
    QSignalSpy clients(&rig.server, &LxSim::SimServer::clientConnected);
    LoopbackPeer stuck(LoopbackPeer::Kind::NeverAccepts);
    // The peer takes the same port on another loopback address, and never accepts; the test is
    // skipped where that address cannot be bound.
    if (!stuck.listen(QHostAddress(QStringLiteral("127.0.0.2")), rig.server.port()))
        QSKIP("127.0.0.2 is not usable here");

    UpsSocketController controller(rig.server.port());
    UpsSocketController::Timing fastTicks = ServiceRig::quietTiming();
    // 20 ms ticks give many chances for a tick to disturb the hanging attempt.
    fastTicks.reconnectMs = 20;
    controller.setTiming(fastTicks);
    controller.setHost(QStringLiteral("127.0.0.2"));
    controller.startReconnecting();
    QTRY_COMPARE(controller.socket()->state(), QAbstractSocket::ConnectingState);

    // Ticks while the attempt hangs leave it alone (connectToHost() on a
    // connecting socket would warn, and the strict handler fails on that).
    QTimer* timer = reconnectTimer(controller, fastTicks.reconnectMs);
    QVERIFY(timer);
    QSignalSpy ticks(timer, &QTimer::timeout);
    // At least five ticks came and went while the socket stayed in ConnectingState.
    QTRY_VERIFY(ticks.count() >= 5);
    QCOMPARE(controller.socket()->state(), QAbstractSocket::ConnectingState);

    // No more ticks within the test: only an attempt made on the switch
    // itself can reach the new host.
    controller.setTiming(ServiceRig::quietTiming());
    controller.setHost(QStringLiteral("127.0.0.1"));
    controller.disconnectFromService();
    controller.startReconnecting();
    QVERIFY(rig.waitForClients(1));
    QVERIFY(rig.waitForRequests(8));
    QCOMPARE(clients.count(), 1);
}

void TestLinkConnection::peerClosingAtOnceIsAFailedAttempt()
{
    LoopbackPeer peer(LoopbackPeer::Kind::ClosesAtOnce);
    QVERIFY(peer.listen(QHostAddress::LocalHost));
    UpsSocketController controller(peer.port());
    controller.setTiming(ServiceRig::quietTiming());
    QSignalSpy connectedSpy(&controller, &UpsSocketController::upsConnected);
    QSignalSpy errors(&controller, &UpsSocketController::socketError);
    // Requests written while the peer closes are dropped with a warning; at most one such warning
    // per attempt is allowed.
    const WarningCounter dropped("request dropped");

    controller.startReconnecting();
    for (int attempt = 1; attempt <= 2; ++attempt) {
        QTRY_COMPARE(errors.count(), attempt);
        // Each attempt counts as connected once and fails once, so both counts equal the attempt
        // number.
        QCOMPARE(connectedSpy.count(), attempt);
        QTRY_COMPARE(controller.socket()->state(), QAbstractSocket::UnconnectedState);
        QVERIFY(controller.isReconnecting());
        QVERIFY(!controller.isPolling());
        // The next attempt waits for the reconnect interval (a minute here).
        QTest::qWait(200);
        // No attempt came on its own within 200 ms: the peer has seen exactly as many connections
        // as the test made.
        QCOMPARE(peer.connections(), attempt);
        QVERIFY2(dropped.count() <= attempt, qPrintable(QString::number(dropped.count())));
        controller.tryToConnect(); // what the timer's tick does
    }
}

void TestLinkConnection::silentServiceIsAFailedAttempt()
{
    LoopbackPeer peer(LoopbackPeer::Kind::StaysSilent);
    QVERIFY(peer.listen(QHostAddress::LocalHost));
    UpsSocketController controller(peer.port());
    UpsSocketController::Timing timing = ServiceRig::quietTiming();
    // 100 ms is the time within which the silent peer must answer before the attempt counts as
    // failed.
    timing.answerMs = 100;
    controller.setTiming(timing);
    QSignalSpy connectedSpy(&controller, &UpsSocketController::upsConnected);
    QSignalSpy errors(&controller, &UpsSocketController::socketError);
    QTest::ignoreMessage(QtWarningMsg,
                         QRegularExpression(QStringLiteral("no answer from 127\\.0\\.0\\.1 within \\d+ ms")));

    controller.startReconnecting();
    QTRY_COMPARE(errors.count(), 1);
    QCOMPARE(connectedSpy.count(), 1);
    // The start-up request did go out; the failure comes from the missing answer, not from a
    // refused write.
    QVERIFY(peer.bytesReceived() > 0); // it was asked
    // The controller, not the peer, closes the silent connection.
    QTRY_COMPARE(peer.closedByClient(), 1);
    QVERIFY(controller.isReconnecting());
    QVERIFY(!controller.isPolling());
    // A reconnect that must not come has nothing to wait on.
    QTest::qWait(200);
    QCOMPARE(peer.connections(), 1);
}

void TestLinkConnection::answeringServiceOutlivesTheAnswerTime()
{
    Connected c;
    QVERIFY(c.start());
    QSignalSpy version(&c.controller, &UpsSocketController::serviceVersionReceived);
    QSignalSpy errors(&c.controller, &UpsSocketController::socketError);
    c.rig.server.push("<service_version>2.6.0</service_version>");
    QTRY_COMPARE(version.count(), 1);
    // Shortened only now, so a slow first answer cannot be what ends the
    // connection; an answer time still running would end it at once.
    UpsSocketController::Timing timing = ServiceRig::quietTiming();
    // After the first answer no answer time may still be running; with 1 ms, one that was would
    // end the connection within the 200 ms wait.
    timing.answerMs = 1;
    c.controller.setTiming(timing);
    // Lets a wrongly running answer time expire: a timer that must not fire.
    QTest::qWait(200);
    QCOMPARE(errors.count(), 0);
    QCOMPARE(c.rig.server.clientCount(), 1);
    QVERIFY(c.controller.isPolling());
}

void TestLinkConnection::silenceAfterRepliesIsALostConnection_data()
{
    QTest::addColumn<bool>("trickle");
    QTest::newRow("stopped with its connection open") << false;
    // A frame header, then one byte each 100 ms: the frame grows but never ends.
    QTest::newRow("trickling a reply") << true;
}

void TestLinkConnection::silenceAfterRepliesIsALostConnection()
{
    QFETCH(bool, trickle);
    ServiceRig rig;
    QVERIFY(rig.listen());
    UpsSocketController controller;
    UpsSocketController::Timing timing = ServiceRig::shortTiming();
    // 1500 ms of silence ends the connection, well inside the 20 s waits below.
    timing.silenceMs = 1500;
    rig.attach(controller, timing);
    QSignalSpy states(&controller, &UpsSocketController::upsDeviceState);
    QSignalSpy errors(&controller, &UpsSocketController::socketError);
    QSignalSpy connects(&controller, &UpsSocketController::upsConnected);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("answered nothing for \\d+ ms")));
    controller.startReconnecting();
    // Three device states show polling is working before the service goes quiet.
    QTRY_VERIFY_WITH_TIMEOUT(states.count() >= 3, 20000);

    const int errorsBefore = errors.count();
    const int connectsBefore = connects.count();
    freeze(rig.server);
    QTimer trickler;
    qint64 pending = 0;
    if (trickle) {
        // A header announcing 100000 bytes, far more than the trickle sends before the silence
        // limit.
        rig.server.pushRaw(Luminorix::encodeFrameLength(100000));
        QObject::connect(&trickler, &QTimer::timeout, &rig.server, [&] {
            rig.server.pushRaw("x");
            // The largest number of unread bytes seen, used to show the frame really grew.
            pending = qMax(pending, controller.socket()->bytesAvailable());
        });
        // Not one byte may reach the next connection.
        QObject::connect(&controller, &UpsSocketController::socketError, &trickler, &QTimer::stop);
        trickler.start(100);
    }
    QTRY_VERIFY_WITH_TIMEOUT(errors.count() > errorsBefore, 20000);
    if (trickle)
        QVERIFY2(pending > 4 + 3, qPrintable(QString::number(pending))); // it did grow meanwhile
    // By now the controller is either waiting to reconnect or has already reconnected.
    QVERIFY(controller.isReconnecting() || connects.count() > connectsBefore);

    thaw(rig.server);
    const int statesBefore = states.count();
    // Once the responder answers again, new device states arrive on a new connection.
    QTRY_VERIFY_WITH_TIMEOUT(states.count() > statesBefore, 20000);
    QVERIFY(connects.count() > connectsBefore);
    QVERIFY(controller.isPolling());
}

void TestLinkConnection::repliesAskedBeforeTheSelectionAreDropped_data()
{
    QTest::addColumn<bool>("configuration");
    QTest::addColumn<bool>("reconnect");
    QTest::newRow("state") << false << false;
    QTest::newRow("configuration") << true << false;
    // A new connection starts with the service's own choice until it is told again.
    QTest::newRow("state after a reconnection") << false << true;
}

void TestLinkConnection::repliesAskedBeforeTheSelectionAreDropped()
{
    QFETCH(bool, configuration);
    QFETCH(bool, reconnect);
    ServiceRig rig;
    rig.setDevicesNamedInReplies({QStringLiteral("1"), QStringLiteral("2")});
    QVERIFY(rig.listen());
    UpsSocketController controller;
    QVERIFY(rig.connect(controller));
    QSignalSpy replies(&controller, configuration ? &UpsSocketController::upsConfiguration
                                                  : &UpsSocketController::upsDeviceState);
    // Of any two ticks in a row, at least one is a state tick in the three-tick cycle, so ask()
    // always brings a state request.
    const auto ask = [&] {
        if (configuration) {
            controller.getUpsConfiguration();
        } else {
            // Two ticks in three ask for the state.
            controller.getUpsDeviceData();
            controller.getUpsDeviceData();
        }
    };

    controller.sendChangeUpsOnInterface(1);
    ask();
    QTRY_VERIFY(!replies.isEmpty());
    QCOMPARE(firmwareOf(replies, 0), QStringLiteral("fw-1"));
    if (reconnect) {
        // Chosen before the disconnect; the new connection still starts with the service's own
        // choice.
        controller.sendChangeUpsOnInterface(2);
        QSignalSpy connects(&controller, &UpsSocketController::upsConnected);
        controller.disconnectFromService();
        QTRY_COMPARE(connects.count(), 1);
    }
    // Asked about the first device, or about the service's own choice after a
    // reconnection; answered only after the panel chose the second.
    ask();
    controller.sendChangeUpsOnInterface(2);
    // The replies to the ask above have not arrived yet, since no events ran, so they are still
    // counted after this clear. Only fw-2 passing shows they were dropped.
    replies.clear();
    ask();
    QTRY_VERIFY(!replies.isEmpty());
    for (int i = 0; i < replies.count(); ++i)
        QCOMPARE(firmwareOf(replies, i), QStringLiteral("fw-2"));
}

LX_TEST_GUILESS_MAIN(TestLinkConnection)
#include "tst_linkconnection.moc"
