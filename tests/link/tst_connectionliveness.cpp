// The connection's liveness: a slow or busy service, or one working through a
// long job one request at a time, stays connected; a hung one is lost. Against
// the stand-in at a tenth of the real timing, so 30 s of a slow service take 3.
#include "link/connectionliveness.h"
#include "link/luminorixsocket.h"
#include "link/openrequests.h"
#include "link/requestends.h"
#include "link/serviceconnection.h"
#include "link/servicerequests.h"
#include "link/upssocketcontroller.h"
#include "tests/support/loopbackpeer.h"
#include "tests/support/lxtestcore.h"
#include "tests/support/servicerig.h"
#include "tools/sim/handlertable.h"

#include <QElapsedTimer>
#include <QRegularExpression>
#include <QTimer>
#include <functional>

using Luminorix::ConnectionLiveness;
using Luminorix::ConnectionTiming;
using Luminorix::ServiceConnection;
using Luminorix::UpsSocketController;

namespace {
constexpr int scale = 10;

// Waits `ms` of a scenario's time while the link runs, as a condition.
bool runFor(int ms)
{
    QElapsedTimer clock;
    clock.start();
    return QTest::qWaitFor([&] { return clock.elapsed() >= ms; }, ms + 30000);
}

// A liveness reading its own record, written as the controller writes it.
struct Recorded
{
    Luminorix::OpenRequests record;
    ConnectionLiveness liveness;

    Recorded() { liveness.setRecord(&record); }
    void send(const QByteArray& text)
    {
        record.sent(Luminorix::Protocol::rootName(text));
        liveness.requestSent(text);
    }
};

// The rig with a controller connected at scaled timing and polling.
struct Connected
{
    ServiceRig rig;
    UpsSocketController controller;
    QSignalSpy* states = nullptr;

    bool start()
    {
        if (!rig.listen())
            return false;
        rig.attach(controller, ServiceRig::scaledTiming(scale));
        states = new QSignalSpy(&controller, &UpsSocketController::upsDeviceState);
        controller.startReconnecting();
        return QTest::qWaitFor([&] { return states->count() >= 2; }, 30000);
    }
    ~Connected() { delete states; }
};
} // namespace

class TestConnectionLiveness : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void defaultsKeepTheirOrder();
    void owedJobExcusesSilenceUpToItsWait();
    void smtpReportsEndTheJob_data();
    void smtpReportsEndTheJob();
    void awaitsTheReply_data();
    void awaitsTheReply();
    void queuedJobsDoNotPutTheLossOff_data();
    void queuedJobsDoNotPutTheLossOff();
    void busyExcusesSilenceUpToItsBound();
    void connectionCycle_data();
    void connectionCycle();
    void slowServiceStaysConnected();
    void longJobKeepsTheConnection_data();
    void longJobKeepsTheConnection();
    void busyServiceKeepsTheConnection();
    void hungServiceIsLost_data();
    void hungServiceIsLost();
};

// The program serves several ctest entries, so that its two slow end-to-end
// functions run beside the rest: LX_LIVENESS_PART names the function an entry
// takes, "rest" every other one; unset, the program runs them all.
void TestConnectionLiveness::init()
{
    const QString part = qEnvironmentVariable("LX_LIVENESS_PART");
    if (part.isEmpty())
        return;
    const QString current = QString::fromLatin1(QTest::currentTestFunction());
    const bool slow = current == QLatin1String("longJobKeepsTheConnection") ||
                      current == QLatin1String("hungServiceIsLost");
    if (part == QLatin1String("rest") ? slow : current != part)
        QSKIP("another ctest entry runs it");
}

void TestConnectionLiveness::defaultsKeepTheirOrder()
{
    const ConnectionTiming t;
    // A hung service is shown lost within 20 s: the silence starts at most a
    // poll period after the last reply, and the window adds its 3 s grace.
    const int windowGraceMs = 3000;
    QVERIFY(t.silenceMs + t.pollMs + windowGraceMs <= 20000);
    QVERIFY(t.answerMs + windowGraceMs <= 20000);
    // A service answering 3 s late connects and stays connected.
    QVERIFY(t.answerMs > 3000 + t.pollMs);
    QVERIFY(t.silenceMs > 3000 + t.pollMs);
    QCOMPARE(t.busyMs, ConnectionTiming::kBusyBoundMs);
}

void TestConnectionLiveness::owedJobExcusesSilenceUpToItsWait()
{
    Recorded link;
    ConnectionLiveness& liveness = link.liveness;
    ConnectionTiming t = ServiceRig::scaledTiming(scale);
    t.silenceMs = 100;
    t.busyMs = 1500;
    liveness.setTiming(t);
    QSignalSpy silent(&liveness, &ConnectionLiveness::silent);
    liveness.open();
    liveness.replyReceived("<service_version>1</service_version>");
    QElapsedTimer clock;
    clock.start();
    link.send(
        "<set_virtualization_center_test_esxisshhost><pass/></set_virtualization_center_test_esxisshhost>");
    link.send("<get_ups_device_state><pass/></get_ups_device_state>");
    QCOMPARE(liveness.owedJobs(), 1);
    QTRY_VERIFY_WITH_TIMEOUT(!silent.isEmpty(), 30000);
    // Not before the job's own wait ran out, and then as silence of an answering service.
    QVERIFY2(clock.elapsed() >= t.busyMs, qPrintable(QString::number(clock.elapsed())));
    QCOMPARE(silent.first().at(0).toBool(), true);
    // The loss names the silence as it was (the log line shows it), not the plain silence allowed.
    QVERIFY2(silent.first().at(1).toInt() >= t.busyMs, qPrintable(silent.first().at(1).toString()));
    QVERIFY(!liveness.isOpen());
    QCOMPARE(liveness.owedJobs(), 0);

    // Answered, the job excuses nothing any more.
    silent.clear();
    liveness.open();
    liveness.replyReceived("<service_version>1</service_version>");
    link.send("<set_virtualization_center_test_esxisshhost/>");
    liveness.replyReceived("<virtualization_center_test_esxisshhost_result/>");
    QCOMPARE(liveness.owedJobs(), 0);
    clock.restart();
    link.send("<get_ups_device_state/>");
    QTRY_VERIFY_WITH_TIMEOUT(!silent.isEmpty(), 30000);
    QVERIFY2(clock.elapsed() < t.busyMs, qPrintable(QString::number(clock.elapsed())));

    liveness.close();
}

void TestConnectionLiveness::smtpReportsEndTheJob_data()
{
    QTest::addColumn<QByteArray>("status");
    QTest::addColumn<bool>("ends");
    QTest::newRow("testing") << QByteArray("1") << false;
    // Read as the router reads it: still "testing".
    QTest::newRow("testing, blanks about it") << QByteArray(" 1\n") << false;
    QTest::newRow("success") << QByteArray("100") << true;
    QTest::newRow("failure") << QByteArray("3") << true;
    QTest::newRow("zero") << QByteArray("0") << true;
    QTest::newRow("negative") << QByteArray("-1") << true;
    QTest::newRow("no answer code") << QByteArray("200") << true;
    QTest::newRow("ten") << QByteArray("10") << true;
    QTest::newRow("not a number") << QByteArray("1x") << true;
}

// The test mail's job is owed until a report ends it, on the rule the router
// and the window keep: a report of "testing" leaves it owed, any other ends it.
void TestConnectionLiveness::smtpReportsEndTheJob()
{
    QFETCH(QByteArray, status);
    QFETCH(bool, ends);
    Recorded link;
    ConnectionLiveness& liveness = link.liveness;
    liveness.setTiming(ServiceRig::scaledTiming(scale));
    liveness.open();
    link.send("<smtp2_send_test_mail><pass/><smtp2_timeout>30</smtp2_timeout></smtp2_send_test_mail>");
    liveness.replyReceived("<smtp2_test_status><current_status>1</current_status></smtp2_test_status>");
    QCOMPARE(liveness.owedJobs(), 1);
    liveness.replyReceived("<smtp2_test_status><msg_1>m</msg_1><current_status>" + status +
                           "</current_status></smtp2_test_status>");
    QCOMPARE(liveness.owedJobs(), ends ? 0 : 1);
    QCOMPARE(Luminorix::RequestEnds::smtpTestEnds(status.trimmed().toInt()), ends);
    liveness.close();
}

void TestConnectionLiveness::awaitsTheReply_data()
{
    // What happened on the connection, space-separated: "open", "close",
    // "reply:NAME", "job" (the network configuration asked), "other job" (a
    // host test asked); then whether the link still awaits all_computers asked
    // before all of it ("before") or after it ("after").
    QTest::addColumn<QString>("steps");
    QTest::addColumn<QString>("asked");
    QTest::addColumn<bool>("awaits");
    QTest::newRow("never opened") << ""
                                  << "after" << false;
    QTest::newRow("silent since the question") << "open reply:service_version"
                                               << "after" << true;
    QTest::newRow("answered something since") << "open reply:service_version"
                                              << "before" << false;
    QTest::newRow("busy") << "open reply:daemon_is_busy"
                          << "before" << true;
    QTest::newRow("busy, then ready") << "open reply:daemon_is_busy reply:daemon_is_ready"
                                      << "before" << false;
    QTest::newRow("its job owed") << "open job reply:service_version"
                                  << "before" << true;
    QTest::newRow("its job answered") << "open job reply:all_computers"
                                      << "before" << false;
    QTest::newRow("another job owed") << "open other_job reply:service_version"
                                      << "before" << false;
    QTest::newRow("the connection gone") << "open job close"
                                         << "after" << false;
}

// When a dialog's wait may give up: only once the link no longer awaits its reply.
void TestConnectionLiveness::awaitsTheReply()
{
    QFETCH(QString, steps);
    QFETCH(QString, asked);
    QFETCH(bool, awaits);
    Recorded link;
    ConnectionLiveness& liveness = link.liveness;
    liveness.setTiming(ServiceRig::scaledTiming(scale));
    const Luminorix::ServiceRequests r(QStringLiteral("d"));
    for (const QString& step : steps.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        if (step == QLatin1String("open"))
            liveness.open();
        else if (step == QLatin1String("close"))
            liveness.close();
        else if (step == QLatin1String("job"))
            link.send(r.getNetworkConfiguration(QStringLiteral("1")));
        else if (step == QLatin1String("other_job"))
            link.send(r.testVirtualizationCenterEsxiSshHost(1, false));
        else if (step.startsWith(QLatin1String("reply:")))
            liveness.replyReceived('<' + step.mid(6).toLatin1() + "/>");
        else
            QFAIL(qPrintable(step));
    }
    // Asked a day ago, before everything; or now, after it.
    const qint64 sentMsAgo = asked == QLatin1String("before") ? 86400000 : 0;
    QCOMPARE(liveness.awaits("all_computers", sentMsAgo), awaits);
    liveness.close();
}

void TestConnectionLiveness::queuedJobsDoNotPutTheLossOff_data()
{
    QTest::addColumn<int>("tickMs");
    QTest::addColumn<int>("allowanceMs");
    QTest::newRow("a dozen owed") << 50 << 600;
    // More than the link counts: the oldest still starts the silence.
    QTest::newRow("hundreds owed") << 2 << 2000;
}

// A job sent each second to a hung service queues behind the first and
// excuses nothing more.
void TestConnectionLiveness::queuedJobsDoNotPutTheLossOff()
{
    QFETCH(int, tickMs);
    QFETCH(int, allowanceMs);
    Recorded link;
    ConnectionLiveness& liveness = link.liveness;
    ConnectionTiming t = ServiceRig::scaledTiming(scale);
    t.silenceMs = 100;
    t.busyMs = allowanceMs;
    liveness.setTiming(t);
    QSignalSpy silent(&liveness, &ConnectionLiveness::silent);
    liveness.open();
    liveness.replyReceived("<service_version>1</service_version>");
    const QByteArray job =
        Luminorix::ServiceRequests(QString()).testVirtualizationCenterEsxiSshHost(1, false);
    QTimer tick;
    connect(&tick, &QTimer::timeout, &liveness, [&] { link.send(job); });
    tick.start(tickMs);
    link.send(job);
    QTRY_VERIFY_WITH_TIMEOUT(!silent.isEmpty(), 30000);
    QVERIFY(!liveness.isOpen());
}

// A service that said "busy" and never "ready" is hung once the bound is over.
void TestConnectionLiveness::busyExcusesSilenceUpToItsBound()
{
    Recorded link;
    ConnectionLiveness& liveness = link.liveness;
    ConnectionTiming t = ServiceRig::scaledTiming(scale);
    t.silenceMs = 100;
    t.busyMs = 1200;
    liveness.setTiming(t);
    QSignalSpy silent(&liveness, &ConnectionLiveness::silent);
    liveness.open();
    QElapsedTimer clock;
    clock.start();
    liveness.replyReceived("<daemon_is_busy></daemon_is_busy>");
    QVERIFY(liveness.isBusy());
    link.send("<get_ups_device_state/>");
    QTRY_VERIFY_WITH_TIMEOUT(!silent.isEmpty(), 30000);
    QVERIFY2(clock.elapsed() >= t.busyMs, qPrintable(QString::number(clock.elapsed())));
    QVERIFY(!liveness.isBusy());
    QVERIFY(!liveness.isOpen());
}

void TestConnectionLiveness::connectionCycle_data()
{
    QTest::addColumn<bool>("dropped");
    QTest::newRow("silent: a failed attempt") << false;
    QTest::newRow("dropped on request: no failure") << true;
}

// The cycle without the controller: what each end of a connection reports,
// and when the next attempt goes.
void TestConnectionLiveness::connectionCycle()
{
    QFETCH(bool, dropped);
    LoopbackPeer peer(LoopbackPeer::Kind::StaysSilent);
    QVERIFY(peer.listen(QHostAddress::LocalHost));
    ServiceConnection connection(peer.port());
    ConnectionTiming t = ServiceRig::quietTiming();
    t.answerMs = dropped ? 600000 : 100;
    connection.setTiming(t);
    QSignalSpy opened(&connection, &ServiceConnection::opened);
    QSignalSpy closed(&connection, &ServiceConnection::closed);
    QSignalSpy failed(&connection, &ServiceConnection::failed);
    if (!dropped)
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression(QStringLiteral("no answer from 127\\.0\\.0\\.1")));
    connection.setHost(QStringLiteral("127.0.0.1"));
    connection.startReconnecting();
    QTRY_COMPARE_WITH_TIMEOUT(opened.count(), 1, 30000);
    QVERIFY(connection.isOpen());
    QVERIFY(!connection.isReconnecting());
    if (dropped)
        connection.drop();
    QTRY_COMPARE_WITH_TIMEOUT(closed.count(), 1, 30000);
    QVERIFY(!connection.isOpen());
    QCOMPARE(failed.count(), dropped ? 0 : 1);
    QVERIFY(connection.isReconnecting());
    // A drop asked for tries again at once; a failure waits for the interval (ten minutes here).
    if (dropped) {
        QTRY_COMPARE_WITH_TIMEOUT(opened.count(), 2, 30000);
        QTRY_COMPARE_WITH_TIMEOUT(peer.connections(), 2, 30000);
    } else {
        QTRY_COMPARE_WITH_TIMEOUT(connection.socket->state(), QAbstractSocket::UnconnectedState, 30000);
        QCOMPARE(peer.connections(), 1);
    }
}

void TestConnectionLiveness::slowServiceStaysConnected()
{
    ServiceRig rig;
    QVERIFY(rig.listen());
    // Every answer 3 s late.
    for (const QString& name : LxSim::handledRequests())
        rig.world.delayRequest(name, 3000 / scale);
    UpsSocketController controller;
    rig.attach(controller, ServiceRig::scaledTiming(scale));
    QSignalSpy connects(&controller, &UpsSocketController::upsConnected);
    QSignalSpy errors(&controller, &UpsSocketController::socketError);
    QSignalSpy states(&controller, &UpsSocketController::upsDeviceState);
    QSignalSpy digests(&controller, &UpsSocketController::adminPassFromConfig);
    controller.startReconnecting();

    QVERIFY(runFor(30000 / scale));
    QCOMPARE(errors.count(), 0);
    QCOMPARE(connects.count(), 1);
    QCOMPARE(rig.server.clientCount(), 1);
    QVERIFY(controller.isPolling());
    const int statesBefore = states.count();
    QVERIFY2(statesBefore >= 3, qPrintable(QString::number(statesBefore)));

    // The log-in's question is answered, and the session it begins lasts.
    controller.getPassword();
    QTRY_VERIFY_WITH_TIMEOUT(!digests.isEmpty(), 30000);
    QCOMPARE(digests.first().at(0).toString(), rig.world.adminDigest());
    controller.setPassword(digests.first().at(0).toString());
    QVERIFY(runFor(5000 / scale));
    QTRY_VERIFY_WITH_TIMEOUT(states.count() > statesBefore, 30000);
    QVERIFY(controller.session()->isActive());
    QCOMPARE(errors.count(), 0);
    QCOMPARE(connects.count(), 1);
}

void TestConnectionLiveness::longJobKeepsTheConnection_data()
{
    QTest::addColumn<QString>("request");
    QTest::addColumn<int>("silentMs");
    QTest::addColumn<QByteArray>("result");
    // The centre open beside it, asking a host's machines each second.
    QTest::addColumn<bool>("vmLists");
    // Each silent for longer than the silence that counts as lost, and within its allowance.
    QTest::newRow("host add, 20 s") << "set_virtualization_center_add_new_esxisshhost" << 20000
                                    << QByteArray(SIGNAL(virtualizationCenterHostAddNewResultReceived(
                                           VirtualizationCenterAddHostResult)))
                                    << false;
    QTest::newRow("host test, 40 s") << "set_virtualization_center_test_esxisshhost" << 40000
                                     << QByteArray(SIGNAL(
                                            virtualizationCenterEsxiSshHostTestResultReceived(bool, QString)))
                                     << false;
    QTest::newRow("action run, 50 s")
        << "set_virtualization_center_action_run" << 50000
        << QByteArray(SIGNAL(virtualizationCenterRunActionResultReceived(bool, QString))) << false;
    QTest::newRow("action run, 50 s, VM lists asked each second")
        << "set_virtualization_center_action_run" << 50000
        << QByteArray(SIGNAL(virtualizationCenterRunActionResultReceived(bool, QString))) << true;
    QTest::newRow("SMTP test, 100 s, time-out 120 s")
        << "smtp2_send_test_mail" << 100000 << QByteArray(SIGNAL(smpt2TestStatus(int, QStringList))) << false;
    QTest::newRow("net-client password, 20 s")
        << "get_netclient_pass" << 20000 << QByteArray(SIGNAL(netclientPass(QString))) << false;
    QTest::newRow("logs, 20 s") << "get_ups_logs" << 20000 << QByteArray(SIGNAL(upsLogs(QStringList)))
                                << false;
    QTest::newRow("network configuration, 20 s")
        << "get_network_configuration" << 20000 << QByteArray(SIGNAL(allComputersReceived(QVector<Computer>)))
        << false;
}

void TestConnectionLiveness::longJobKeepsTheConnection()
{
    QFETCH(QString, request);
    QFETCH(int, silentMs);
    QFETCH(QByteArray, result);
    QFETCH(bool, vmLists);
    const QHash<QString, std::function<void(UpsSocketController&)>> ask = {
        {QStringLiteral("set_virtualization_center_add_new_esxisshhost"),
         [](UpsSocketController& c) { c.addVirtualizationCenterEsxiSshHost({}); }},
        {QStringLiteral("set_virtualization_center_test_esxisshhost"),
         [](UpsSocketController& c) { c.testVirtualizationCenterEsxiSshHost(1, false); }},
        {QStringLiteral("set_virtualization_center_action_run"),
         [](UpsSocketController& c) { c.runVirtualizationCenterAction({1}); }},
        {QStringLiteral("smtp2_send_test_mail"),
         [](UpsSocketController& c) {
             Luminorix::Utils::SmtpConfig config;
             config.timeout = 120;
             c.sendTestMail(config);
         }},
        {QStringLiteral("get_netclient_pass"),
         [](UpsSocketController& c) {
             c.getNetClientPassword({{QStringLiteral("netclient_address"), QStringLiteral("10.0.0.2")}});
         }},
        {QStringLiteral("get_ups_logs"),
         [](UpsSocketController& c) {
             c.getUpsLogs({{QStringLiteral("age"), QStringLiteral("first")},
                           {QStringLiteral("type"), QStringLiteral("messages")}});
         }},
        {QStringLiteral("get_network_configuration"),
         [](UpsSocketController& c) { c.getNetworkConfiguration(QStringLiteral("1")); }},
    };
    Connected c;
    QVERIFY(c.start());
    c.rig.logIn(c.controller);
    QSignalSpy errors(&c.controller, &UpsSocketController::socketError);
    QSignalSpy results(&c.controller, result.constData());
    QVERIFY(results.isValid());
    c.rig.server.setSlowJob(request, silentMs / scale);
    QTimer vmTick;
    connect(&vmTick, &QTimer::timeout, &c.controller,
            [&c] { c.controller.getVirtualizationCenterHostVmsInfo(1, 1); });

    QElapsedTimer clock;
    clock.start();
    QVERIFY2(ask.contains(request), qPrintable(request));
    ask.value(request)(c.controller);
    if (vmLists)
        vmTick.start(ServiceRig::scaledTiming(scale).pollMs);
    QTRY_VERIFY_WITH_TIMEOUT(!results.isEmpty(), 30000 + silentMs / scale);
    // Silent for longer than the silence of a lost connection (timers may run 5 % early).
    QVERIFY2(clock.elapsed() > ServiceRig::scaledTiming(scale).silenceMs,
             qPrintable(QString::number(clock.elapsed())));
    QCOMPARE(errors.count(), 0);
    QCOMPARE(c.rig.server.clientCount(), 1);
    QVERIFY(c.controller.session()->isActive());
    // Polling goes on where it stopped.
    const int states = c.states->count();
    QTRY_VERIFY_WITH_TIMEOUT(c.states->count() > states, 30000);
    QCOMPARE(errors.count(), 0);
}

void TestConnectionLiveness::busyServiceKeepsTheConnection()
{
    Connected c;
    QVERIFY(c.start());
    c.rig.logIn(c.controller);
    QSignalSpy errors(&c.controller, &UpsSocketController::socketError);
    QSignalSpy busy(&c.controller, &UpsSocketController::daemonIsBusy);
    QSignalSpy versions(&c.controller, &UpsSocketController::serviceVersionReceived);

    // Busy, then 30 s of work answering nothing, then ready.
    c.rig.server.beBusy(30000 / scale);
    QTRY_COMPARE_WITH_TIMEOUT(busy.count(), 1, 30000);
    QVERIFY(c.controller.liveness()->isBusy());
    // Asked while it works: answered once it is ready.
    c.controller.getServiceVersion();
    QTRY_COMPARE_WITH_TIMEOUT(busy.count(), 2, 30000 + 30000 / scale);
    QVERIFY(!c.controller.liveness()->isBusy());
    QTRY_COMPARE_WITH_TIMEOUT(versions.count(), 1, 30000);
    const int states = c.states->count();
    QTRY_VERIFY_WITH_TIMEOUT(c.states->count() > states, 30000);
    QCOMPARE(errors.count(), 0);
    QCOMPARE(c.rig.server.clientCount(), 1);
    QVERIFY(c.controller.session()->isConfirmed());
}

void TestConnectionLiveness::hungServiceIsLost_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<int>("atLeastMs");
    QTest::addColumn<int>("withinMs");
    const ConnectionTiming t = ServiceRig::scaledTiming(scale);
    // Nothing long outstanding: lost within the 20 s the window has (its 3 s grace aside).
    QTest::newRow("nothing outstanding") << "" << t.silenceMs << 17000 / scale;
    QTest::newRow("busy, then ready") << "busy" << t.silenceMs << 17000 / scale;
    QTest::newRow("a long job answered") << "job" << t.silenceMs << 17000 / scale;
    // The centre open, asking a host's machines each second: a read, no job.
    QTest::newRow("VM lists asked each second") << "vm lists" << t.silenceMs << 17000 / scale;
    // A host test owed for longer than its own wait: lost once that wait is over.
    QTest::newRow("a long job past its wait") << "hung job" << t.busyMs << t.busyMs + 17000 / scale;
}

void TestConnectionLiveness::hungServiceIsLost()
{
    QFETCH(QString, before);
    QFETCH(int, atLeastMs);
    QFETCH(int, withinMs);
    Connected c;
    QVERIFY(c.start());
    c.rig.logIn(c.controller);
    QSignalSpy errors(&c.controller, &UpsSocketController::socketError);
    QSignalSpy busy(&c.controller, &UpsSocketController::daemonIsBusy);
    QSignalSpy tested(&c.controller, &UpsSocketController::virtualizationCenterEsxiSshHostTestResultReceived);
    if (before == QLatin1String("busy")) {
        c.rig.server.push("<daemon_is_busy></daemon_is_busy>");
        c.rig.server.push("<daemon_is_ready></daemon_is_ready>");
        QTRY_COMPARE_WITH_TIMEOUT(busy.count(), 2, 30000);
    } else if (before == QLatin1String("job")) {
        c.controller.testVirtualizationCenterEsxiSshHost(1, false);
        QTRY_COMPARE_WITH_TIMEOUT(tested.count(), 1, 30000);
    }
    QTimer vmTick;
    connect(&vmTick, &QTimer::timeout, &c.controller,
            [&c] { c.controller.getVirtualizationCenterHostVmsInfo(1, 1); });
    if (before == QLatin1String("vm lists"))
        vmTick.start(ServiceRig::scaledTiming(scale).pollMs);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("answered nothing for \\d+ ms")));
    QElapsedTimer clock;
    if (before == QLatin1String("hung job")) {
        // Never ends: the stand-in is thawed only by the test's end.
        c.rig.server.setSlowJob(QStringLiteral("set_virtualization_center_test_esxisshhost"), 600000);
        c.controller.testVirtualizationCenterEsxiSshHost(1, false);
        clock.start();
    } else {
        c.rig.server.freeze();
        clock.start();
    }
    QTRY_VERIFY_WITH_TIMEOUT(!errors.isEmpty(), 60000);
    const qint64 took = clock.elapsed();
    // Timers may fire 5 % early.
    QVERIFY2(took >= atLeastMs * 9 / 10, qPrintable(QString::number(took)));
    // A late timer on a loaded machine is no fault: only a loss put off by a
    // stale excuse takes several times as long.
    QVERIFY2(took < 3 * withinMs, qPrintable(QString::number(took)));
    // Held until a service on the same host is back, not confirmed meanwhile.
    QVERIFY(!c.controller.session()->isConfirmed());
}

LX_TEST_GUILESS_MAIN(TestConnectionLiveness)
#include "tst_connectionliveness.moc"
