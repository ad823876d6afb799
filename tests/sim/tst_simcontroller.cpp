// The control panel's client against the stand-in, over loopback: start-up,
// polling, reconnecting, the demo world's answers and hostile traffic.
#include "common/event.h"
#include "common/helpers.h"
#include "link/upssocketcontroller.h"
#include "programversion.h"
#include "tests/support/lxtestcore.h"
#include "tests/support/networkrecords.h"
#include "tests/support/servicerig.h"
#include "tests/support/signalrecorder.h"
#include "tests/support/upsrecord.h"
#include "tools/sim/framecodec.h"
#include "tools/sim/replybuilder.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <functional>
#include <memory>

using namespace LxSim;
using Luminorix::UpsSocketController;

// Registered so Fault can be a QtTest data column; Outcome and SmtpTestOutcome are registered
// below for the same reason.
Q_DECLARE_METATYPE(LxSim::Fault)

namespace {
// What the controller does with the connection after a fault.
enum class Outcome
{
    Stays,     // keeps the connection and reads on
    Aborts,    // drops it as bad data and waits a full interval before the next attempt
    PeerCloses // sees the service close it and tries again at once
};

// The requests the controller sends on connecting, in the order it sends them. settle expects one
// more after these seven, the configuration request, making eight.
const QStringList startupNames = {"get_ups_model_list",
                                  "get_available_ports",
                                  "get_debugging_status",
                                  "get_service_version",
                                  "get_shutdown_timers",
                                  "get_virtualization_center_enabled",
                                  "get_virtualization_center_version"};

// The raw text of a request that carries only its password; for example, name get_service_version
// with an empty pass gives <get_service_version><pass></pass></get_service_version>.
QString plainRequest(const QString& name, const QString& pass)
{
    return QStringLiteral("<%1><pass>%2</pass></%1>").arg(name, pass);
}
} // namespace

Q_DECLARE_METATYPE(Outcome)
Q_DECLARE_METATYPE(LxSim::SimWorld::SmtpTestOutcome)

class TestSimController : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void startupSeriesThenConfiguration();
    void pollCycle();
    void defaultsReachThePanel();
    void deviceStateFollowsSelection();
    void eachPanelKeepsItsSelection();
    void reconnectsAfterServiceRestart();
    void hostileInput_data();
    void hostileInput();
    void splitFrameArrivesInSegments();
    void pushedRepliesReachTheirSignals_data();
    void pushedRepliesReachTheirSignals();
    void worldAddsDevice();
    void worldChangesDevice();
    void worldRemovesDevice();
    void worldPlacesParallelUnits();
    void worldResetsEventsWhenAsked_data();
    void worldResetsEventsWhenAsked();
    void worldSetsParameters();
    void worldChangesAdminPassword();
    void worldAnswersTestMail_data();
    void worldAnswersTestMail();
    void worldPagesThroughLogs_data();
    void worldPagesThroughLogs();

private:
    // Connects and waits for the answers to the start-up series and the first tick.
    void settle();
    // The model list the service sends back after `request`.
    QVector<Luminorix::Utils::Ups> modelListAfter(const std::function<void()>& request);

    std::unique_ptr<ServiceRig> rig;
    std::unique_ptr<UpsSocketController> controller;
};

void TestSimController::init()
{
    // Each test gets a fresh rig with the demo world loaded and a fresh controller, so no state
    // survives from one test to the next.
    rig = std::make_unique<ServiceRig>();
    rig->world.loadDemo();
    // If the rig cannot listen, the test fails before any controller is made.
    QVERIFY(rig->listen());
    controller = std::make_unique<UpsSocketController>();
    // The tests drive ticks and retries by calling the slots.
    rig->attach(*controller, ServiceRig::quietTiming());
}

void TestSimController::cleanup()
{
    // Destroyed in reverse order of creation: the controller before the rig it is attached to.
    controller.reset();
    rig.reset();
}

void TestSimController::settle()
{
    // The connection completes the start-up series before the request count is checked.
    QVERIFY(rig->connect(*controller));
    // Eight requests: the seven of startupNames and the configuration request that follows them.
    QCOMPARE(rig->server.requests().size(), 8);
}

QVector<Luminorix::Utils::Ups> TestSimController::modelListAfter(const std::function<void()>& request)
{
    // The spy exists before the request is sent, so a fast reply is not missed.
    QSignalSpy models(controller.get(), &UpsSocketController::upsModelMessageReceived);
    request();
    // Waits up to 20 s; on timeout it returns an empty vector.
    if (!QTest::qWaitFor([&] { return !models.isEmpty(); }, 20000))
        return {};
    // The first argument of the first emission, the full model list after the change.
    return models.first().first().value<QVector<Luminorix::Utils::Ups>>();
}

void TestSimController::startupSeriesThenConfiguration()
{
    const QString digest = hashPassword("Quillmarberon");
    // Set before connecting, so every request of the start-up series carries the digest.
    controller->setPassword(digest);
    settle();

    QStringList expected;
    for (const QString& name : startupNames)
        expected << plainRequest(name, digest);
    expected << plainRequest("get_ups_configuration", digest);
    QStringList got;
    for (const SimRequest& r : rig->server.requests())
        got << r.raw;
    // Order matters: the raw texts must equal the seven start-up requests followed by the
    // configuration request.
    QCOMPARE(got, expected);
    // The server's parsed pass field must match too, not only the raw text.
    for (const SimRequest& r : rig->server.requests())
        QCOMPARE(r.pass, digest);
}

void TestSimController::pollCycle()
{
    settle();
    // Cleared so that only the requests of the ticks below are counted.
    rig->server.clearRequests();
    // No password is set in this test, so each request carries an empty pass.
    for (int tick = 0; tick < 3; ++tick)
        controller->getUpsDeviceData();
    // After settle, three ticks send the status list and device state twice, then the
    // configuration alone: five requests in all.
    QTRY_COMPARE(rig->server.requests().size(), 5);
    QStringList got;
    for (const SimRequest& r : rig->server.requests())
        got << r.raw;
    QCOMPARE(got, (QStringList{plainRequest("get_ups_current_status_list", ""),
                               plainRequest("get_ups_device_state", ""),
                               plainRequest("get_ups_current_status_list", ""),
                               plainRequest("get_ups_device_state", ""),
                               plainRequest("get_ups_configuration", "")}));
}

void TestSimController::defaultsReachThePanel()
{
    // All spies exist before settle, so the replies to the start-up series are caught.
    QSignalSpy models(controller.get(), &UpsSocketController::upsModelMessageReceived);
    QSignalSpy ports(controller.get(), &UpsSocketController::availablePortsReceived);
    QSignalSpy debugging(controller.get(), &UpsSocketController::debugModeEnabled);
    QSignalSpy version(controller.get(), &UpsSocketController::serviceVersionReceived);
    QSignalSpy countdown(controller.get(), &UpsSocketController::showCountdownTimer);
    QSignalSpy vcEnabled(controller.get(), &UpsSocketController::virtualizationCenterEnabledReceived);
    QSignalSpy vcVersion(controller.get(), &UpsSocketController::virtualizationCenterVersionReceived);
    QSignalSpy configuration(controller.get(), &UpsSocketController::upsConfiguration);
    QSignalSpy statuses(controller.get(), &UpsSocketController::upsCurrentStatusListReceived);
    QSignalSpy state(controller.get(), &UpsSocketController::upsDeviceState);
    // The test requires zero dataFromUps emissions; every reply here must reach its own signal.
    QSignalSpy unknown(controller.get(), &UpsSocketController::dataFromUps);
    settle();
    // One more tick asks for the device state, which settle's requests do not cover.
    controller->getUpsDeviceData();
    QTRY_COMPARE(state.size(), 1);
    QCOMPARE(unknown.size(), 0);

    QCOMPARE(models.size(), 1);
    const auto ups = models.first().first().value<QVector<Luminorix::Utils::Ups>>();
    QStringList ids;
    for (const auto& u : ups)
        ids << u.id;
    QCOMPARE(ids, (QStringList{"1", "2", "3", "4", "5", "6"}));
    QCOMPARE(ups[0].model_name, QString("Harrier33_SNMP"));
    QCOMPARE(ups[0].user_defined_name, QString("Server room"));
    QCOMPARE(ups[0].ip, QString("192.168.10.21"));
    // The virtual UPS's own fields, not its neighbour's carried over.
    QCOMPARE(ups[3].model_name, QString("Virtual_Device"));
    QCOMPARE(ups[3].phy_ids, (QStringList{"2", "3"}));
    QCOMPARE(ups[3].communication, QString());
    QCOMPARE(ups[5].com_port, QString("COM3"));

    // The port marked busy is COM3, the one device 6 uses; every other port is free.
    QCOMPARE(ports.size(), 1);
    const auto portList = ports.first().first().value<QList<Luminorix::Utils::SerialPort>>();
    QCOMPARE(portList.size(), 4);
    for (const auto& p : portList)
        QCOMPARE(p.is_port_free, p.com_port != "COM3");

    QCOMPARE(debugging.first().first().toBool(), false);
    QCOMPARE(version.first().first().toString(), QString(programVersion));
    using Timers = QList<QPair<int, int>>;
    // The demo world has no countdown running, so the timer list is empty.
    QVERIFY(countdown.first().first().value<Timers>().isEmpty());
    QCOMPARE(vcEnabled.first().first().toBool(), true);
    QCOMPARE(vcVersion.first().first().toString(), QString("1"));

    // One record per device, none made up by a wrapper's end tag.
    QCOMPARE(statuses.size(), 1);
    const auto status = statuses.first().first().value<QVector<Luminorix::Utils::currentDeviceStatus>>();
    QCOMPARE(status.size(), 6);
    // Status records come in device order with ids 1 to 6.
    for (int i = 0; i < status.size(); ++i)
        QCOMPARE(status[i].id, i + 1);
    QVERIFY(status[1].parallel_unit && status[1].master);
    QCOMPARE(status[2].unit_address, std::string("2"));
    QCOMPARE(status[4].status, std::string("genset_on"));
    QVERIFY(!status[4].ups_shutdown_supported);
    QVERIFY(status[0].connected && status[0].power_compensation);

    // Every parameter of the selected device arrives, none is lost to the layout.
    const SimDevice* first = rig->world.device("1");
    const auto map = state.first().first().value<QMap<QString, QString>>();
    QCOMPARE(map.value("isUpsFound"), QString("1"));
    QCOMPARE(map.value("isProperDevice"), QString("1"));
    // Two entries beyond the device's own state: isUpsFound and isProperDevice.
    QCOMPARE(map.size(), first->deviceState().size() + 2);
    for (const auto& entry : first->deviceState()) {
        QString value = entry.second;
        // Semicolon-separated values reach the panel with " / " between them, but events keeps its
        // semicolons; a three-phase "a;b;c" becomes "a / b / c", giving output_load three parts.
        if (entry.first != "events")
            value.replace(";", " / ");
        QCOMPARE(map.value(entry.first), value);
    }
    QCOMPARE(map.value("output_load").split(" / ").size(), 3);
    QCOMPARE(map.value("messages"), QString("27\n59"));

    const auto parameters = configuration.first().first().value<QMap<QString, QString>>();
    // The configuration of the first tick is device 1's, the selection at start-up.
    QCOMPARE(parameters, first->configuration);
}

void TestSimController::deviceStateFollowsSelection()
{
    settle();
    QSignalSpy state(controller.get(), &UpsSocketController::upsDeviceState);
    // The selection goes out before the tick, so the state that comes back is device 5's.
    controller->sendChangeUpsOnInterface(5);
    controller->getUpsDeviceData();
    QTRY_COMPARE(state.size(), 1);
    const auto map = state.first().first().value<QMap<QString, QString>>();
    QCOMPARE(map.value("device_status"), QString("genset_on"));
    QVERIFY(map.contains("fuel_level"));
    QVERIFY(map.contains("serial_number"));
    // Request 8, the first after the eight of settle, is the selection with the chosen id in it.
    QCOMPARE(rig->server.requests().at(8).raw, QString("<change_device_on_interface><pass></pass><id>5</id>"
                                                       "</change_device_on_interface>"));
}

void TestSimController::eachPanelKeepsItsSelection()
{
    settle();
    // A second controller on the same server, as a second panel would be.
    UpsSocketController other;
    QVERIFY(rig->connect(other));

    // The second panel picks the generator set; the first keeps its UPS.
    other.sendChangeUpsOnInterface(5);
    QSignalSpy mine(controller.get(), &UpsSocketController::upsDeviceState);
    QSignalSpy theirs(&other, &UpsSocketController::upsDeviceState);
    other.getUpsDeviceData();
    controller->getUpsDeviceData();
    QTRY_COMPARE(mine.size(), 1);
    QTRY_COMPARE(theirs.size(), 1);
    const auto first = mine.first().first().value<QMap<QString, QString>>();
    const auto second = theirs.first().first().value<QMap<QString, QString>>();
    QCOMPARE(second.value("device_status"), QString("genset_on"));
    QVERIFY(second.contains("fuel_level"));
    // The first panel's state has no generator field and holds exactly device 1's entries plus the
    // two added ones.
    QVERIFY(!first.contains("fuel_level"));
    QCOMPARE(first.size(), rig->world.device("1")->deviceState().size() + 2);

    // The configuration follows each panel's own choice too.
    QSignalSpy myConfiguration(controller.get(), &UpsSocketController::upsConfiguration);
    controller->getUpsConfiguration();
    QTRY_COMPARE(myConfiguration.size(), 1);
    const auto myParameters = myConfiguration.first().first().value<QMap<QString, QString>>();
    QCOMPARE(myParameters, rig->world.device("1")->configuration);
}

void TestSimController::reconnectsAfterServiceRestart()
{
    // Spies exist before settle so the first connection is counted as well.
    QSignalSpy errors(controller.get(), &UpsSocketController::socketError);
    QSignalSpy connectedSpy(controller.get(), &UpsSocketController::upsConnected);
    settle();
    QCOMPARE(connectedSpy.size(), 1);

    rig->server.stop();
    // Losing the service ends polling and starts reconnecting.
    QTRY_VERIFY(!controller->isPolling());
    QVERIFY(controller->isReconnecting());
    // The attempt made at once finds nothing listening.
    QTRY_VERIFY(errors.size() >= 2);
    QCOMPARE(controller->socket()->state(), QAbstractSocket::UnconnectedState);

    // Cleared so that only the requests after the restart are counted.
    rig->server.clearRequests();
    QVERIFY(rig->server.restart());
    // The reconnect timer's own ticks find the service again; a manual call
    // beside them would race them.
    UpsSocketController::Timing timing = controller->timing();
    // A short interval lets the timer's next attempt land well within QTRY's wait.
    timing.reconnectMs = 50;
    controller->setTiming(timing);
    QTRY_COMPARE(connectedSpy.size(), 2);
    // Nine requests: the seven of the start-up series and the pair of the first tick.
    QTRY_COMPARE(rig->server.requests().size(), 9);
    QVERIFY(!controller->isReconnecting());
    QVERIFY(controller->isPolling());
    // The poll cycle goes on where it stopped: the configuration was asked
    // last, so the first tick now asks for the status list and device state.
    const QStringList expected =
        startupNames + QStringList{"get_ups_current_status_list", "get_ups_device_state"};
    QCOMPARE(rig->server.requestNames(), expected);
}

void TestSimController::hostileInput_data()
{
    QTest::addColumn<Fault>("fault");
    QTest::addColumn<Outcome>("outcome");
    QTest::addColumn<QStringList>("shown"); // messages of each showMessage emitted, joined by '|'

    // A frame written one byte at a time still yields exactly one message.
    QTest::newRow("split into bytes") << Fault::SplitBytes << Outcome::Stays << QStringList{"hello"};
    // Two frames in one write must yield both messages, in order.
    QTest::newRow("two frames in one write")
        << Fault::TwoFramesOneWrite << Outcome::Stays << QStringList{"hello", "again"};
    // The row expects nothing; the test sends the body later and then expects the message.
    QTest::newRow("header alone") << Fault::HeaderOnly << Outcome::Stays << QStringList();
    QTest::newRow("length 0") << Fault::ZeroLength << Outcome::Aborts << QStringList();
    QTest::newRow("length over bound") << Fault::OversizeLength << Outcome::Aborts << QStringList();
    QTest::newRow("wrong key") << Fault::WrongKey << Outcome::Aborts << QStringList();
    QTest::newRow("flipped byte") << Fault::FlippedByte << Outcome::Aborts << QStringList();
    QTest::newRow("damaged zlib") << Fault::DamagedZlib << Outcome::Aborts << QStringList();
    QTest::newRow("not xml") << Fault::MalformedXml << Outcome::Aborts << QStringList();
    QTest::newRow("cut in first tag") << Fault::TruncatedXml << Outcome::Aborts << QStringList();
    // An error after the first tokens ends the reading with what was read;
    // the connection stays.
    QTest::newRow("cut before root end") << Fault::UnterminatedXml << Outcome::Stays << QStringList{"hello"};
    QTest::newRow("closed mid-frame") << Fault::CloseMidFrame << Outcome::PeerCloses << QStringList();
}

void TestSimController::hostileInput()
{
    QFETCH(Fault, fault);
    QFETCH(Outcome, outcome);
    QFETCH(QStringList, shown);

    settle();
    // Records every controller signal except the three named, so fired() shows only what the later
    // reply caused.
    SignalRecorder recorder(*controller, {"upsConnected", "socketError", "showMessage"});
    QSignalSpy messages(controller.get(), &UpsSocketController::showMessage);
    QSignalSpy came(&rig->server, &SimServer::clientConnected);
    QSignalSpy gone(&rig->server, &SimServer::clientDisconnected);

    const QByteArray reply = ReplyBuilder::showMessage({"hello"});
    const QByteArray second = ReplyBuilder::showMessage({"again"});
    // The fault is applied to these frames; a row expecting "again" sees the second one delivered
    // too.
    rig->server.inject(fault, reply, second);

    switch (outcome) {
    case Outcome::Stays:
        if (fault == Fault::HeaderOnly) {
            // Exactly a header is not read; the frame is handled once its body comes.
            QTRY_COMPARE(controller->socket()->bytesAvailable(), qint64(4));
            QCoreApplication::processEvents();
            QCOMPARE(messages.size(), 0);
            // The body alone, the frame minus its first headerSize bytes, completes the frame; the
            // row's empty list is replaced by the one message.
            rig->server.pushRaw(FrameCodec::encode(reply).mid(FrameCodec::headerSize));
            shown = QStringList{"hello"};
        }
        QTRY_COMPARE(messages.size(), shown.size());
        for (int i = 0; i < shown.size(); ++i)
            QCOMPARE(messages[i].first().value<QVector<QString>>().toList(), QStringList(shown[i]));
        // Still in step with the stream.
        rig->server.push(ReplyBuilder::serviceVersion("2.6.1"));
        // Exactly one recorded signal, the version's, shows the stream is still framed correctly
        // after the fault.
        QTRY_COMPARE(recorder.total(), 1);
        QCOMPARE(recorder.fired(), QStringList(QString("serviceVersionReceived:1")));
        QVERIFY(controller->isPolling());
        QCOMPARE(gone.size(), 0);
        break;
    case Outcome::Aborts:
        QTRY_COMPARE(gone.size(), 1);
        // A bad frame drops the connection and leaves the controller reconnecting.
        QVERIFY(controller->isReconnecting());
        // No storm: the next attempt waits for the reconnect interval.
        QTest::qWait(200);
        // Within 200 ms no client connects again, and the faulty frame showed nothing.
        QCOMPARE(came.size(), 0);
        QCOMPARE(messages.size(), 0);
        QCOMPARE(recorder.fired(), QStringList());
        // Called by hand to cut the interval short, checking the controller can connect and poll
        // again.
        controller->tryToConnect();
        QTRY_COMPARE(came.size(), 1);
        QTRY_VERIFY(controller->isPolling());
        break;
    case Outcome::PeerCloses:
        QTRY_COMPARE(gone.size(), 1);
        // A connection closed mid-frame shows nothing and fires no other signal.
        QCOMPARE(messages.size(), 0);
        QCOMPARE(recorder.fired(), QStringList());
        // A closed connection is retried at once, without waiting for the interval.
        QTRY_COMPARE(came.size(), 1);
        QTRY_VERIFY(controller->isPolling());
        break;
    }
}

void TestSimController::splitFrameArrivesInSegments()
{
    settle();
    QTcpSocket* socket = controller->socket();
    QSignalSpy messages(controller.get(), &UpsSocketController::showMessage);
    const QByteArray frame = FrameCodec::encode(ReplyBuilder::showMessage({"hello"}));
    // Each cut of the frame is sent once the one before has arrived, so each comes in a
    // read of its own however busy the machine is.
    const QList<int> cuts = {1, 4, 5, 9, frame.size() - 1};
    for (int cut : cuts) {
        // Each push sends the bytes from what is already buffered up to the next cut; the buffer
        // equals the bytes sent so far while the frame is incomplete, as the check below confirms.
        rig->server.pushRaw(frame.mid(int(socket->bytesAvailable()), cut - int(socket->bytesAvailable())));
        QTRY_COMPARE(socket->bytesAvailable(), qint64(cut));
        // No message may appear before the frame is whole.
        QCOMPARE(messages.size(), 0);
    }
    rig->server.pushRaw(frame.right(1));
    // The last byte completes the frame, and the controller then reads the socket dry.
    QTRY_COMPARE(messages.size(), 1);
    QCOMPARE(socket->bytesAvailable(), qint64(0));
}

void TestSimController::pushedRepliesReachTheirSignals_data()
{
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<QString>("signal");
    QTest::addColumn<QString>("firstArgument"); // as text, where the argument is a plain value

    using RB = ReplyBuilder;
    // An empty expected argument means the first argument is not compared.
    QTest::newRow("show_message") << RB::showMessage({"a", "b"}) << "showMessage"
                                  << "";
    QTest::newRow("show_countdown") << RB::showCountdown({{3, 60}, {4, 30}}) << "showCountdownTimer"
                                    << "";
    QTest::newRow("smtp2_test_status") << RB::smtpTestStatus(2, {"sent"}) << "smpt2TestStatus"
                                       << "2";
    QTest::newRow("ups_logs") << RB::upsLogs({"line"}) << "upsLogs"
                              << "";
    QTest::newRow("discovered_message") << RB::discovered("10.0.0.5") << "discoveredComputer"
                                        << "10.0.0.5";
    QTest::newRow("get_password") << RB::password("abc") << "adminPassFromConfig"
                                  << "abc";
    QTest::newRow("netclient_password") << RB::netclientPassword("def") << "netclientPass"
                                        << "def";
    QTest::newRow("admin_password_changed") << RB::adminPasswordChanged() << "passwordChanged"
                                            << "";
    QTest::newRow("netclient_password_changed") << RB::netclientPasswordChanged() << "passwordChanged"
                                                << "";
    QTest::newRow("daemon_is_busy") << RB::daemonBusy(true) << "daemonIsBusy"
                                    << "true";
    QTest::newRow("daemon_is_ready") << RB::daemonBusy(false) << "daemonIsBusy"
                                     << "false";
    QTest::newRow("debugging_enabled") << RB::debugging(true) << "debugModeEnabled"
                                       << "true";
    QTest::newRow("debugging_disabled") << RB::debugging(false) << "debugModeEnabled"
                                        << "false";
    QTest::newRow("service_version") << RB::serviceVersion("2.6.0") << "serviceVersionReceived"
                                     << "2.6.0";
    QTest::newRow("application_configuration")
        << RB::flat("application_configuration", {{"smtp2_server", "mx"}}) << "appConfifuratioReceived"
        << "";
    // Raw XML bodies, used where no builder is called.
    QTest::newRow("groups") << QByteArray("<groups><ups_id>1</ups_id></groups>") << "groupReceived"
                            << "";
    QTest::newRow("events") << QByteArray("<events><ups_id>1</ups_id></events>") << "eventsReceived"
                            << "";
    QTest::newRow("all_computers") << QByteArray("<all_computers></all_computers>") << "allComputersReceived"
                                   << "";
    QTest::newRow("vc version") << RB::virtualizationCenterVersion("2")
                                << "virtualizationCenterVersionReceived"
                                << "2";
    QTest::newRow("vc disabled") << RB::virtualizationCenterEnabled(false)
                                 << "virtualizationCenterEnabledReceived"
                                 << "false";
    QTest::newRow("vc settings") << RB::virtualizationCenterSettings({{"master_shutdown_delay", "30"}})
                                 << "virtualizationCenterSettingsReceived"
                                 << "";
    QTest::newRow("vc host list") << RB::hostList({{1, 7, "esx", false, false}})
                                  << "virtualizationCenterHostListReceived"
                                  << "";
    QTest::newRow("vc add host") << RB::hostResult("virtualization_center_add_new_host_result", 1, 7, false)
                                 << "virtualizationCenterHostAddNewResultReceived"
                                 << "";
    QTest::newRow("vc edit host") << RB::hostResult("virtualization_center_edit_host_result", 1, 7, true,
                                                    "no")
                                  << "virtualizationCenterChangeHostSettingsResultReceived"
                                  << "";
    QTest::newRow("vc host vms") << RB::hostVmsInfo(1, 7, "hs_host_online", "esx", {{3, "db"}})
                                 << "virtualizationCenterHostVmsInfoReceived"
                                 << "";
    // Each result tag and the signal its reply must reach.
    const QList<QPair<const char*, const char*>> pairs = {
        {"virtualization_center_test_esxisshhost_result",
         "virtualizationCenterEsxiSshHostTestResultReceived"},
        {"virtualization_center_set_host_management_result",
         "virtualizationCenterHostManagementSetResultReceived"},
        {"virtualization_center_action_list_add_result", "virtualizationCenterAddActionResultReceived"},
        {"virtualization_center_action_list_edit_result", "virtualizationCenterEditActionResultReceived"},
        {"virtualization_center_action_list_delete_result", "virtualizationCenterDeleteActionResultReceived"},
        {"virtualization_center_action_run_result", "virtualizationCenterRunActionResultReceived"}};
    // Each pair becomes a row named after its tag, with a false result as the expected first
    // argument.
    for (const auto& pair : pairs)
        QTest::newRow(pair.first) << RB::resultPair(pair.first, false) << pair.second << "false";
}

void TestSimController::pushedRepliesReachTheirSignals()
{
    QFETCH(QByteArray, reply);
    QFETCH(QString, signal);
    QFETCH(QString, firstArgument);

    settle();
    // Connection signals are left out, so only the pushed reply's signal is recorded.
    SignalRecorder recorder(*controller, {"upsConnected", "socketError"});
    QSignalSpy unknown(controller.get(), &UpsSocketController::dataFromUps);
    // Pushed without any request, as the service sends unsolicited replies.
    rig->server.push(reply);
    QTRY_COMPARE(recorder.total(), 1);
    // Exactly one signal, the expected one, fired once.
    QCOMPARE(recorder.fired(), QStringList(signal + ":1"));
    QCOMPARE(unknown.size(), 0);
    // The argument is compared as text, taken from the signal's last emission.
    if (!firstArgument.isEmpty())
        QCOMPARE(recorder.lastArguments(signal.toLatin1()).value(0).toString(), firstArgument);
}

void TestSimController::worldAddsDevice()
{
    settle();
    // No id is given, so the world assigns the next one, 7, after the six demo devices.
    const Luminorix::Utils::Ups ups = UpsRecord(QString(), "KitePro_USB").on("usb").called("Lab");
    const auto list = modelListAfter([&] { controller->setNewUps(ups); });
    QCOMPARE(list.size(), 7);
    QCOMPARE(list.last().id, QString("7"));
    QCOMPARE(list.last().model_name, QString("KitePro_USB"));
    QCOMPARE(list.last().user_defined_name, QString("Lab"));
    // The world itself holds the new device, not only the reply.
    QVERIFY(rig->world.device("7"));
}

void TestSimController::worldChangesDevice()
{
    settle();
    // Device 6 is moved from COM3 to COM1 and renamed.
    const Luminorix::Utils::Ups ups =
        UpsRecord("6", "KitePro_Rack_RS232").on("rs232", "COM1").called("Front desk");
    const auto list = modelListAfter([&] { controller->changeUps(ups); });
    QCOMPARE(list.size(), 6);
    QCOMPARE(list[5].com_port, QString("COM1"));
    QCOMPARE(list[5].user_defined_name, QString("Front desk"));
    // The device dialog sends empty log settings; they are not the device's to lose.
    QCOMPARE(list[5].log_time_interval, QString("60"));

    // After the move, COM1 is the one busy port and COM3 is free again.
    QSignalSpy ports(controller.get(), &UpsSocketController::availablePortsReceived);
    controller->getAvailablePorts();
    QTRY_COMPARE(ports.size(), 1);
    for (const auto& p : ports.first().first().value<QList<Luminorix::Utils::SerialPort>>())
        QCOMPARE(p.is_port_free, p.com_port != "COM1");
}

void TestSimController::worldRemovesDevice()
{
    settle();
    // Removing device 2 leaves five devices, in their original order.
    const auto list = modelListAfter([&] { controller->removeUps("2"); });
    QCOMPARE(list.size(), 5);
    QStringList ids;
    for (const auto& u : list)
        ids << u.id;
    QCOMPARE(ids, (QStringList{"1", "3", "4", "5", "6"}));
    // Device 4, now at index 2, keeps only 3 among its phy_ids; the removed id is gone from its
    // members.
    QCOMPARE(list[2].phy_ids, QStringList(QString("3")));
}

// A unit of the parallel-capable family joins the bus at the lowest free address
// (the demo's two units hold 1 and 2) and leaves it when it becomes another model.
void TestSimController::worldPlacesParallelUnits()
{
    settle();
    // Added without an id, it gets 7 and joins the bus.
    Luminorix::Utils::Ups ups = UpsRecord(QString(), "HarrierRT_6_10_SNMP").on("snmp").at("10.0.0.9");
    QCOMPARE(modelListAfter([&] { controller->setNewUps(ups); }).last().id, QString("7"));
    ups.model_name = "KitePro_USB";
    ups.communication = "usb";
    // The same record as another model gets id 8 and stays off the bus.
    QCOMPARE(modelListAfter([&] { controller->setNewUps(ups); }).last().id, QString("8"));

    QSignalSpy statuses(controller.get(), &UpsSocketController::upsCurrentStatusListReceived);
    controller->getUpsCurrentStatusList();
    QTRY_COMPARE(statuses.size(), 1);
    QStringList bus;
    for (const auto& s : statuses.first().first().value<QVector<Luminorix::Utils::currentDeviceStatus>>()) {
        if (s.parallel_unit)
            bus << QString::number(s.id) + "@" + QString::fromStdString(s.unit_address);
    }
    // Only the parallel units, as id@address: the demo's 2 and 3 at addresses 1 and 2, and the new
    // 7 at the next free one, 3.
    QCOMPARE(bus, (QStringList{"2@1", "3@2", "7@3"}));

    ups.id = "7";
    // The record now holds the other model, so changing device 7 to it takes 7 off the bus and
    // clears its address.
    modelListAfter([&] { controller->changeUps(ups); });
    QVERIFY(!rig->world.device("7")->parallel_unit);
    QVERIFY(rig->world.device("7")->unit_address.isEmpty());
}

void TestSimController::worldResetsEventsWhenAsked_data()
{
    QTest::addColumn<bool>("reset");
    QTest::newRow("reset asked") << true;
    QTest::newRow("kept") << false;
}

void TestSimController::worldResetsEventsWhenAsked()
{
    QFETCH(bool, reset);
    settle();
    // One stored event for device 6 before the device is changed.
    controller->sendEvents({stored("on_battery", 0, 1, "stateOnBattery,ON,==,")}, "6");
    Luminorix::Utils::Ups ups = UpsRecord("6", "KitePro_Rack_RS232").on("rs232", "COM3");
    // The change request asks for its events to be reset or kept.
    ups.reset_events_request = reset;
    modelListAfter([&] { controller->changeUps(ups); });

    QSignalSpy events(controller.get(), &UpsSocketController::eventsReceived);
    // The network configuration of device 6 brings its events back with it.
    controller->getNetworkConfiguration("6");
    QTRY_COMPARE(events.size(), 1);
    QCOMPARE(events.first().first().value<QVector<Event>>().size(), reset ? 0 : 1);
}

void TestSimController::worldSetsParameters()
{
    settle();
    controller->setUpsConfiguration({{"eco_mode", "1"}, {"sound_alarm", "0"}});
    QSignalSpy configuration(controller.get(), &UpsSocketController::upsConfiguration);
    controller->getUpsConfiguration();
    QTRY_COMPARE(configuration.size(), 1);
    const auto map = configuration.first().first().value<QMap<QString, QString>>();
    QCOMPARE(map.value("eco_mode"), QString("1"));
    QCOMPARE(map.value("sound_alarm"), QString("0"));
    // Parameters that were not sent keep their demo values.
    QCOMPARE(map.value("battery_test_time"), QString("10"));
    QCOMPARE(map.value("output_voltage_option"), QString("230;220;230;240"));
}

void TestSimController::worldChangesAdminPassword()
{
    settle();
    QSignalSpy digests(controller.get(), &UpsSocketController::adminPassFromConfig);
    QSignalSpy changed(controller.get(), &UpsSocketController::passwordChanged);
    controller->getPassword();
    QTRY_COMPARE(digests.size(), 1);
    // The world starts with the demo's admin password, returned as its digest.
    QCOMPARE(digests.first().first().toString(), hashPassword("Quillmarberon"));

    // The plain new password is sent, and the world stores its digest.
    controller->changePassword({{"new_password", "Tarnwick"}});
    QTRY_COMPARE(changed.size(), 1);
    controller->getPassword();
    QTRY_COMPARE(digests.size(), 2);
    QCOMPARE(digests.last().first().toString(), hashPassword("Tarnwick"));
}

void TestSimController::worldAnswersTestMail_data()
{
    QTest::addColumn<SimWorld::SmtpTestOutcome>("outcome");
    // One "status: first message" per report.
    QTest::addColumn<QStringList>("reports");

    QTest::newRow("success") << SimWorld::SmtpTestOutcome::Success
                             << QStringList{"1: Connecting to mx.test:2525",
                                            "100: 250 2.0.0 OK: test message sent to ups@mx.test"};
    QTest::newRow("failure") << SimWorld::SmtpTestOutcome::Failure
                             << QStringList{"1: Connecting to mx.test:2525",
                                            "3: 535 5.7.8 Authentication credentials invalid"};
    // No report at all reaches the controller.
    QTest::newRow("silence") << SimWorld::SmtpTestOutcome::Silence << QStringList();
    // This row sets the end status instead of an outcome, so the final report carries -1.
    QTest::newRow("status -1") << SimWorld::SmtpTestOutcome::Status
                               << QStringList{"1: Connecting to mx.test:2525",
                                              "-1: Test ended with status -1"};
}

void TestSimController::worldAnswersTestMail()
{
    QFETCH(SimWorld::SmtpTestOutcome, outcome);
    QFETCH(QStringList, reports);

    // The world is set before settle so it applies from the first request.
    if (outcome == SimWorld::SmtpTestOutcome::Status)
        rig->world.setSmtpTestEndStatus(-1);
    else
        rig->world.setSmtpTestOutcome(outcome);
    settle();
    QStringList heard;
    QElapsedTimer clock;
    QList<qint64> times;
    // Each report is recorded with its time since the request; clock starts just before
    // sendTestMail.
    connect(controller.get(), &UpsSocketController::smpt2TestStatus, this,
            [&](int status, const QStringList& messages) {
                heard.append(QStringLiteral("%1: %2").arg(status).arg(messages.value(0)));
                times.append(clock.elapsed());
            });
    // replyQueued fires as the server queues each reply, delayed ones included.
    QSignalSpy queued(&rig->server, &SimServer::replyQueued);
    Luminorix::Utils::SmtpConfig config;
    config.server = "mx.test";
    config.port = 2525;
    config.sender_address = "ups@mx.test";
    clock.start();
    controller->sendTestMail(config);
    // Waits until the test-mail request has reached the server.
    QTRY_COMPARE(rig->server.requests().last().name, QStringLiteral("smtp2_send_test_mail"));
    if (reports.isEmpty()) {
        // The stand-in queues every reply when it handles the request, the
        // delayed ones too: by the answer to a later request, none was queued.
        QSignalSpy digests(controller.get(), &UpsSocketController::adminPassFromConfig);
        controller->getPassword();
        QTRY_COMPARE(digests.size(), 1);
        // Argument 1 of replyQueued holds the reply bytes, and none may be a test status.
        for (const QList<QVariant>& reply : queued)
            QVERIFY(!reply.at(1).toByteArray().startsWith("<smtp2_test_status"));
        QCOMPARE(heard, QStringList());
        return;
    }
    QTRY_COMPARE(heard, reports);
    // The final report comes a while after the request, as a real test mail's
    // does (measured from the request, which no load can make later than the report).
    QVERIFY2(times.at(1) >= SimWorld::smtpTestReportDelayMs - 50, qPrintable(QString::number(times.at(1))));
}

void TestSimController::worldPagesThroughLogs_data()
{
    QTest::addColumn<int>("device");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QStringList>("ages");
    QTest::addColumn<QStringList>("pages"); // entries and the newest entry's time, or "none"
    QTest::addColumn<QString>("header");

    // The walk is first, then five steps older, then two steps newer.
    const QStringList walk{"first", "older", "older", "older", "older", "older", "newer", "newer"};
    // 95 entries a minute apart, 20 a page, newest first; the ends hold.
    QTest::newRow("three-phase parameters")
        << 1 << "parameters" << walk
        << QStringList{"20@12:00:00", "20@11:40:00", "20@11:20:00", "20@11:00:00",
                       "15@10:40:00", "15@10:40:00", "20@11:00:00", "20@11:20:00"}
        << "date;time;device_status;output_load_L1;output_load_L2;output_load_L3;input_voltage_L1";
    // Asking for newer before any page gives the newest page.
    QTest::newRow("messages") << 2 << "messages" << QStringList{"newer", "first", "older"}
                              << QStringList{"20@12:00:00", "20@12:00:00", "20@11:40:00"} << "";
    QTest::newRow("compensation") << 1 << "compensation" << QStringList{"first"} << QStringList{"20@12:00:00"}
                                  << "date;time;base_L1";
    // Device 2 keeps no compensation log, so the reply has no entries.
    QTest::newRow("compensation without power compensation")
        << 2 << "compensation" << QStringList{"first"} << QStringList{"none"} << "";
    // Device 4 keeps no logs.
    QTest::newRow("a log that is off")
        << 4 << "parameters" << QStringList{"first"} << QStringList{"none"} << "";
    // An unknown log type returns no entries.
    QTest::newRow("no such log") << 1 << "history" << QStringList{"first"} << QStringList{"none"} << "";
}

void TestSimController::worldPagesThroughLogs()
{
    QFETCH(int, device);
    QFETCH(QString, type);
    QFETCH(QStringList, ages);
    QFETCH(QStringList, pages);
    QFETCH(QString, header);

    // Of the demo world, device 1 keeps all three logs, 2 the first two, 4 none.
    settle();
    // Logs follow the selected device, so the selection goes out before the first request.
    controller->sendChangeUpsOnInterface(device);
    QSignalSpy replies(controller.get(), &UpsSocketController::upsLogs);
    QStringList seen;
    QString firstHeader;
    for (const QString& age : ages) {
        // Each request must add exactly one reply before the next is sent.
        const int before = replies.size();
        controller->getUpsLogs({{QStringLiteral("type"), type}, {QStringLiteral("age"), age}});
        QTRY_COMPARE(replies.size(), before + 1);
        QStringList lines = replies.last().first().toStringList();
        // Every log but messages begins with a header line when it has entries; the first header
        // seen is kept and left out of the entry count.
        const bool headed = type != QLatin1String("messages") && !lines.isEmpty();
        if (headed && firstHeader.isNull())
            firstHeader = lines.first();
        if (headed)
            lines.removeFirst();
        // Field 0 is the date and field 1 the time; the messages log separates its fields with
        // commas.
        const QChar separator = type == QLatin1String("messages") ? QLatin1Char(',') : QLatin1Char(';');
        // A page reads as its entry count and the time of its first, newest entry, for example
        // "20@12:00:00"; an empty page reads "none".
        seen << (lines.isEmpty()
                     ? QStringLiteral("none")
                     : QStringLiteral("%1@%2").arg(lines.size()).arg(lines.first().section(separator, 1, 1)));
    }
    QCOMPARE(seen, pages);
    // Only the header's start is compared; an empty expected header is met by any header or none.
    QCOMPARE(firstHeader.left(header.size()), header);

    controller->clearLogsCache();
    // Clearing the log cache must reach the world exactly once.
    QTRY_COMPARE(rig->world.logsCacheClearCount(), 1);
}

LX_TEST_GUILESS_MAIN(TestSimController)
#include "tst_simcontroller.moc"
