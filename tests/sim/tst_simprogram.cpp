// luminorix-sim as a program: its scene options reach the replies, and a bad
// option stops it with a message before it listens.
#include "common/helpers.h"
#include "simtestclient.h"
#include "tests/support/lxtestcore.h"
#include "tools/sim/framecodec.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace {
// Bounds both the wait for the start-up line in waitForPort and, in badOptionsStopIt, the wait for
// the program to exit; twenty seconds leaves room for a slow or busy machine.
const int kStartTimeoutMs = 20000;

// The program on a free loopback port; the port is read from its start-up line.
class SimProgram
{
public:
    // Starts the program at once without waiting for it. QProcess::start is asynchronous, so
    // callers learn whether it came up only through waitForPort or, for rejected options, through
    // waitForFinished.
    explicit SimProgram(const QStringList& arguments)
    {
        process.setProgram(QStringLiteral(LX_SIM_PATH));
        // Port 0 lets the system pick any free port, so parallel runs never collide, which is why
        // the real port has to be read back from the start-up line; the test's own arguments
        // follow the fixed ones.
        process.setArguments(QStringList{"--port", "0", "--drift-ms", "0"} + arguments);
        process.start();
    }
    // Stops the program in two stages: terminate with up to five seconds to exit, then kill with
    // five more, so no program outlives its test even if it ignores the first request.
    ~SimProgram()
    {
        // A program that already exited, as after a rejected option, needs nothing here.
        if (process.state() != QProcess::NotRunning) {
            process.terminate();
            if (!process.waitForFinished(5000)) {
                process.kill();
                process.waitForFinished(5000);
            }
        }
    }
    // 0 when it did not come to listen.
    quint16 waitForPort()
    {
        static const QRegularExpression line(QStringLiteral("listening on 127\\.0\\.0\\.1:(\\d+)"));
        QElapsedTimer clock;
        clock.start();
        // Ends early when the program exits, since a stopped program will never print the line;
        // both that and the timeout fall through to return 0.
        while (clock.elapsed() < kStartTimeoutMs && process.state() != QProcess::NotRunning) {
            // Short waits keep the loop checking the clock and the process state even while the
            // program prints nothing.
            process.waitForReadyRead(100);
            // Standard error accumulates in output and the whole text is matched each round, so a
            // start-up line split across two reads still matches; on failure the tests print
            // output to show why.
            output += process.readAllStandardError();
            const QRegularExpressionMatch match = line.match(QString::fromUtf8(output));
            if (match.hasMatch())
                return quint16(match.captured(1).toUInt());
        }
        return 0;
    }
    // Public so tests can read the state and standard error directly.
    QProcess process;
    // Everything read from standard error so far; tests keep appending to it while they wait for
    // later lines such as the restart message.
    QByteArray output;
};

// The replies to `requests`, sent one after another.
QStringList ask(quint16 port, const QStringList& requests, int expected)
{
    // A failed connection comes back as a single marker reply, so the caller's content checks
    // print it instead of comparing an empty list.
    SimTestClient client;
    if (!client.connectTo(port))
        return {QStringLiteral("<no connection>")};
    // Every request goes out before any reply is awaited, so the list holds the replies in the
    // order the program sent them.
    for (const QString& name : requests)
        client.sendCommand(name);
    // A short list is what the caller compares and reports.
    [[maybe_unused]] const bool complete =
        QTest::qWaitFor([&] { return client.replies.size() >= expected; }, 20000);
    // May hold fewer replies than expected when the wait ran out.
    return client.replies;
}
} // namespace

// Each slot starts its own program and the SimProgram destructor stops it, so nothing carries over
// between slots.
class TestSimProgram : public QObject
{
    Q_OBJECT

private slots:
    void sceneOptionsReachReplies();
    void centreScriptReachesReplies();
    void restartDropsClientsAndListensAgain();
    void restartWithAnotherPassword();
    void restartWithAnotherScene();
    void busyHoldsAnswersUntilReady();
    void trickleHoldsTheLastByte();
    void traceNamesTheDeviceOfEachAnswerInOrder();
    void badOptionsStopIt_data();
    void badOptionsStopIt();
};

void TestSimProgram::sceneOptionsReachReplies()
{
    // Statuses are set by device id, 1 and 6; the countdowns give timer 7 540 seconds and timer 2
    // 60 seconds.
    SimProgram sim({"--status", "1=on_battery", "--status", "6=no_communication", "--countdown", "7:540",
                    "--countdown", "2:60"});
    const quint16 port = sim.waitForPort();
    QVERIFY2(port != 0, sim.output.constData());

    // Both requests share one connection; one reply each is expected.
    const QStringList replies = ask(port, {"get_shutdown_timers", "get_ups_device_state"}, 2);
    QCOMPARE(replies.size(), 2);
    // The timers come back in the order the options gave them, 7 before 2, not sorted by id.
    QCOMPARE(replies.at(0), QStringLiteral("<show_countdown><timer_id>7</timer_id><time>540</time>"
                                           "<timer_id>2</timer_id><time>60</time></show_countdown>"));
    // The first demo device, the three-phase UPS, is the one whose state is reported.
    QVERIFY2(replies.at(1).contains(QLatin1String("<device_status>on_battery</device_status>")),
             qPrintable(replies.at(1)));

    // A second connection to the same program sees both scene statuses in the list covering all
    // devices.
    const QStringList list = ask(port, {"get_ups_current_status_list"}, 1);
    QCOMPARE(list.size(), 1);
    QVERIFY2(list.at(0).contains(QLatin1String("<status>on_battery</status>")), qPrintable(list.at(0)));
    QVERIFY2(list.at(0).contains(QLatin1String("<status>no_communication</status>")), qPrintable(list.at(0)));
}

void TestSimProgram::centreScriptReachesReplies()
{
    // The grid 3×2 means three hosts with two virtual machines each, as the counts below check; a
    // failure given with text puts that text in the refusal, while one without text refuses with
    // the program's own wording.
    SimProgram sim({"--vc-hosts", "3\u00d72", "--fail", "set_virtualization_center_action_run=Host locked",
                    "--fail", "set_virtualization_center_action_list_delete", "--delay",
                    "get_virtualization_center_enabled=300"});
    const quint16 port = sim.waitForPort();
    QVERIFY2(port != 0, sim.output.constData());

    // A client of its own rather than ask, since some of these requests carry payloads.
    SimTestClient client;
    QVERIFY(client.connectTo(port));
    // The late answer is sent after the ones asked for after it.
    client.sendCommand(QStringLiteral("get_virtualization_center_enabled"));
    client.sendCommand(QStringLiteral("get_virtualization_center_host_list"));
    // The children go one per line; the log's summary line checked at the end must show them with
    // their content.
    client.sendPayload(QStringLiteral("get_virtualization_center_hostvmsinfo"),
                       "<host_type>1</host_type>\n<host_id>3</host_id>\n");
    client.sendPayload(QStringLiteral("set_virtualization_center_action_run"), "<ids><id>1</id></ids>");
    client.sendPayload(QStringLiteral("set_virtualization_center_action_list_delete"), "<id>1</id>\n");
    // Five requests, five replies, in the order the checks below index them.
    QTRY_COMPARE_WITH_TIMEOUT(client.replies.size(), 5, 20000);
    const QStringList& r = client.replies;
    QVERIFY2(r.at(0).startsWith(QLatin1String("<virtualization_center_host_list>")), qPrintable(r.at(0)));
    // Three hosts, from the first number of the grid.
    QCOMPARE(r.at(0).count(QLatin1String("<host>")), 3);
    QVERIFY2(r.at(1).contains(QLatin1String("<host_id>3</host_id>")), qPrintable(r.at(1)));
    // Two virtual machines on host 3, from the second number of the grid.
    QCOMPARE(r.at(1).count(QLatin1String("<vm_id>")), 2);
    QVERIFY2(r.at(2).contains(QLatin1String("Host locked")), qPrintable(r.at(2)));
    QVERIFY2(r.at(3).contains(QLatin1String("Refused by the stand-in")), qPrintable(r.at(3)));
    // The delayed request, though sent first, arrives last.
    QVERIFY2(r.at(4).startsWith(QLatin1String("<virtualization_center_enabled")), qPrintable(r.at(4)));

    // The log's summary line gives each child's content as it came.
    QTRY_VERIFY_WITH_TIMEOUT((sim.output += sim.process.readAllStandardError())
                                 .contains("children=[host_type=\"1\", host_id=\"3\"]"),
                             20000);
}

void TestSimProgram::restartDropsClientsAndListensAgain()
{
    // The program drops its clients after 200 ms and then listens again.
    SimProgram sim({"--restart-after", "200"});
    const quint16 port = sim.waitForPort();
    QVERIFY2(port != 0, sim.output.constData());
    SimTestClient client;
    QVERIFY(client.connectTo(port));
    // The drop shows on the client as its socket closing.
    QTRY_COMPARE_WITH_TIMEOUT(client.socket.state(), QAbstractSocket::UnconnectedState, 20000);
    // The restart message is awaited so the next connection reaches the new listener and not one
    // about to close.
    QTRY_VERIFY_WITH_TIMEOUT(
        (sim.output += sim.process.readAllStandardError()).contains("listening again on"), 20000);
    // Same port, same world.
    const QStringList again = ask(port, {"get_virtualization_center_enabled"}, 1);
    QCOMPARE(again.size(), 1);
    QVERIFY2(again.at(0).startsWith(QLatin1String("<virtualization_center_enabled")),
             qPrintable(again.at(0)));
    // The restart happens inside the same process; the program did not exit.
    QCOMPARE(sim.process.state(), QProcess::Running);
}

void TestSimProgram::restartWithAnotherPassword()
{
    // The new password takes effect only at the restart.
    SimProgram sim({"--restart-after", "200", "--restart-password", "Nowe hasło"});
    const quint16 port = sim.waitForPort();
    QVERIFY2(port != 0, sim.output.constData());
    QTRY_VERIFY_WITH_TIMEOUT(
        (sim.output += sim.process.readAllStandardError()).contains("listening again on"), 20000);
    // A fresh connection after the restart asks for the digest.
    const QStringList after = ask(port, {"get_password"}, 1);
    // The reply carries the hash of the new password as hashPassword computes it, not the password
    // itself.
    QCOMPARE(after, QStringList{QStringLiteral("<get_password>%1</get_password>")
                                    .arg(hashPassword(QStringLiteral("Nowe hasło")))});
}

void TestSimProgram::restartWithAnotherScene()
{
    // The scene changes at the restart from battery to single.
    SimProgram sim({"--scene", "battery", "--restart-after", "200", "--restart-scene", "single"});
    const quint16 port = sim.waitForPort();
    QVERIFY2(port != 0, sim.output.constData());
    QTRY_VERIFY_WITH_TIMEOUT(
        (sim.output += sim.process.readAllStandardError()).contains("listening again on"), 20000);
    // Id 1 names the Office's UPS now, no longer the Server room's.
    const QStringList after = ask(port, {"get_ups_model_list"}, 1);
    QCOMPARE(after.size(), 1);
    // The model list names the single scene's model and none from the battery scene.
    QVERIFY2(after.at(0).contains(QLatin1String("KitePro_USB")) &&
                 !after.at(0).contains(QLatin1String("Harrier33_SNMP")),
             qPrintable(after.at(0)));
}

// Busy as a service at work: said, silent meanwhile, then ready before the
// answers it held back.
void TestSimProgram::busyHoldsAnswersUntilReady()
{
    // The first reply a new client gets is the busy notice, sent without being asked, and the
    // program stays busy for 300 ms.
    SimProgram sim({"--busy", "300"});
    const quint16 port = sim.waitForPort();
    QVERIFY2(port != 0, sim.output.constData());
    SimTestClient client;
    QVERIFY(client.connectTo(port));
    // The notice arrives before any request is sent.
    QTRY_VERIFY_WITH_TIMEOUT(!client.replies.isEmpty(), 20000);
    QVERIFY2(client.replies.constFirst().startsWith(QLatin1String("<daemon_is_busy")),
             qPrintable(client.replies.constFirst()));
    // Sent while the program is busy, so its answer is held back.
    client.sendCommand(QStringLiteral("get_debugging_status"));
    // Three replies: the busy notice, the ready notice, then the held answer, in that order as the
    // checks below show.
    QTRY_COMPARE_WITH_TIMEOUT(client.replies.size(), 3, 20000);
    QVERIFY2(client.replies.at(1).startsWith(QLatin1String("<daemon_is_ready")),
             qPrintable(client.replies.at(1)));
    QVERIFY2(client.replies.at(2).startsWith(QLatin1String("<debugging_")), qPrintable(client.replies.at(2)));
}

void TestSimProgram::trickleHoldsTheLastByte()
{
    // Armed before the client comes: its first reply trickles.
    SimProgram sim({"--trickle-after", "0", "--trickle-ms", "1"});
    const quint16 port = sim.waitForPort();
    QVERIFY2(port != 0, sim.output.constData());
    // Waiting for the trickling message makes sure trickling is armed before the client connects.
    QTRY_VERIFY_WITH_TIMEOUT((sim.output += sim.process.readAllStandardError()).contains("trickling"), 20000);
    SimTestClient client;
    QVERIFY(client.connectTo(port));
    client.sendCommand(QStringLiteral("get_debugging_status"));
    // The size of the whole frame for the expected reply, header included; the client should end
    // up holding every byte of it but the last.
    const int frameSize = LxSim::FrameCodec::encode("<debugging_disabled></debugging_disabled>").size();
    QTRY_COMPARE_WITH_TIMEOUT(client.pendingBytes(), frameSize - 1, 20000);
    // With its last byte held back the frame never completes, so no reply is decoded.
    QVERIFY(client.replies.isEmpty());
}

void TestSimProgram::traceNamesTheDeviceOfEachAnswerInOrder()
{
    // The directory and the trace file in it are removed when the test ends.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // The program writes its trace to this path.
    const QString trace = dir.filePath(QStringLiteral("trace"));
    // Only the state late: in order, the configuration asked after it still comes after it.
    SimProgram sim({"--scene", "many:3", "--in-order", "--name-device", "--trace", trace, "--delay",
                    "get_ups_device_state=200"});
    const quint16 port = sim.waitForPort();
    QVERIFY2(port != 0, sim.output.constData());
    SimTestClient client;
    QVERIFY(client.connectTo(port));
    // Device 2 of the three is chosen first, so the later answers should be about it.
    client.sendPayload(QStringLiteral("change_device_on_interface"), "<id>2</id>");
    client.sendCommand(QStringLiteral("get_ups_device_state"));
    client.sendCommand(QStringLiteral("get_ups_configuration"));
    // Both replies arrive in spite of the 200 ms delay on the state.
    QTRY_COMPARE_WITH_TIMEOUT(client.replies.size(), 2, 20000);
    // The delayed state still comes first because of --in-order.
    QVERIFY2(client.replies.at(0).startsWith(QLatin1String("<ups_device_state")),
             qPrintable(client.replies.at(0)));
    // With --name-device the configuration reply names device 2.
    QVERIFY2(client.replies.at(1).contains(QLatin1String("<answered_about>2</answered_about>")),
             qPrintable(client.replies.at(1)));
    // Rereads the whole file on each call, so the waiting loop below sees lines written later; a
    // file not yet created gives an empty list.
    const auto events = [&trace] {
        QFile file(trace);
        QStringList found;
        if (!file.open(QIODevice::ReadOnly))
            return found;
        // The time and the client left out.
        for (const QByteArray& line : file.readAll().split('\n')) {
            // mid(2) drops the first two space-separated words of each line, so only the event
            // itself is compared; blank lines, such as the one after the final newline, are
            // skipped.
            if (!line.isEmpty())
                found << QString::fromUtf8(line.split(' ').mid(2).join(' '));
        }
        return found;
    };
    // Waits until all five events reach the file before their order is compared.
    QTRY_COMPARE_WITH_TIMEOUT(events().size(), 5, 20000);
    // Each question is logged as it came in and each answer as it went out; the answers follow
    // request order, and "told" records the device choice.
    QCOMPARE(events(), (QStringList{"told - 2", "asked state 2", "asked configuration 2", "answered state 2",
                                    "answered configuration 2"}));
}

// Each row gives a bad argument list and a piece of the message the program must print; contains
// is used, so a row may give only the start of the message.
void TestSimProgram::badOptionsStopIt_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("message");

    // No device 42 exists in the default scene.
    QTest::newRow("unknown device") << QStringList{"--status", "42=on_battery"}
                                    << "--status 42=on_battery: there is no device 42";
    QTest::newRow("status form") << QStringList{"--status", "on_battery"}
                                 << "--status on_battery: expected ID=KEYWORD";
    QTest::newRow("countdown form") << QStringList{"--countdown", "1=540"}
                                    << "--countdown 1=540: expected ID:SECONDS";
    QTest::newRow("mail outcome") << QStringList{"--smtp-test", "maybe"}
                                  << "--smtp-test maybe: expected success, failure, silence or a status";
    QTest::newRow("fail of a request nobody answers")
        << QStringList{"--fail", "get_weather=x"} << "--fail get_weather=x: expected REQUEST[=TEXT]";
    QTest::newRow("delay without time") << QStringList{"--delay", "get_virtualization_center_host_list"}
                                        << "--delay get_virtualization_center_host_list: expected REQUEST=MS";
    // A lone number has no separator between the two counts.
    QTest::newRow("host grid form") << QStringList{"--vc-hosts", "100000"}
                                    << "--vc-hosts 100000: expected N\u00d7M or NxM";
    QTest::newRow("scene") << QStringList{"--scene", "crowd"}
                           << "--scene crowd: expected demo, single, battery or many:N (N from 1 to 10000)";
    // A scene with no devices is rejected; only the start of the message is checked.
    QTest::newRow("scene of no devices") << QStringList{"--scene", "many:0"} << "--scene many:0: expected";
    QTest::newRow("hang time") << QStringList{"--hang-after", "-5"}
                               << "--hang-after -5: expected a time in ms";
    // The interval is rejected although the trickle start is valid, so each option is checked on
    // its own.
    QTest::newRow("trickle interval") << QStringList{"--trickle-after", "10", "--trickle-ms", "0"}
                                      << "--trickle-ms 0: expected a time in ms";
    QTest::newRow("churn") << QStringList{"--status-churn", "some"}
                           << "--status-churn some: expected a number of devices";
    QTest::newRow("restart time") << QStringList{"--restart-after", "soon"}
                                  << "--restart-after soon: expected a time in ms";
    // The restart scene is checked at start-up, before any restart happens.
    QTest::newRow("restart scene") << QStringList{"--restart-after", "200", "--restart-scene", "moon"}
                                   << "--restart-scene moon: expected";
}

// A bad option must end the program normally with exit code 2, a message on standard error and no
// line saying it listens.
void TestSimProgram::badOptionsStopIt()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, message);
    SimProgram sim(arguments);
    // A program that accepted the options would keep running, and this wait would run out.
    QVERIFY(sim.process.waitForFinished(kStartTimeoutMs));
    QCOMPARE(sim.process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(sim.process.exitCode(), 2);
    // Read after the exit, so everything the program wrote is there.
    const QString output = QString::fromUtf8(sim.process.readAllStandardError());
    QVERIFY2(output.contains(message), qPrintable(output));
    // Shows it stopped before it ever listened.
    QVERIFY(!output.contains(QLatin1String("listening")));
}

LX_TEST_GUILESS_MAIN(TestSimProgram)
#include "tst_simprogram.moc"
