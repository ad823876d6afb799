// The stand-in on its own, driven by a bare client over loopback.
#include "cipher/cipherwrappers.h"
#include "cipher/fixedkeys.h"
#include "cipher/simplecrypt.h"
#include "programversion.h"
#include "simtestclient.h"
#include "tests/support/lxtestcore.h"
#include "tools/sim/cipherforge.h"
#include "tools/sim/faultplan.h"
#include "tools/sim/framecodec.h"
#include "tools/sim/framereader.h"
#include "tools/sim/handlertable.h"
#include "tools/sim/replybuilder.h"
#include "tools/sim/simserver.h"
#include "tools/sim/simworld.h"

#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QXmlStreamReader>
#include <memory>

using namespace LxSim;

// Lets Fault values go into a QTest data column and come out through QFETCH.
Q_DECLARE_METATYPE(LxSim::Fault)

namespace {
// Every frame in `bytes`, deciphered; the reader's state after the last one.
QStringList decodeFrames(const QByteArray& bytes, FrameReader::Status* last)
{
    // A fresh reader gets all the bytes at once and yields frames until it reports anything other
    // than a complete frame.
    FrameReader reader;
    reader.append(bytes);
    QStringList texts;
    QByteArray cipherText;
    FrameReader::Status status;
    // Each frame's cipher text is deciphered, and one that does not decipher gives an empty
    // string, as the fault rows expect; the status that ends the loop, such as NeedMore at a clean
    // end or TooLong after an oversize header, goes back to the caller.
    while ((status = reader.next(&cipherText)) == FrameReader::Status::Frame)
        texts.append(decryptMessage(cipherText));
    *last = status;
    return texts;
}

// The panel's reading steps for a parameter map: a key wherever
// readNextStartElement stops, the value from the single token after it.
QMap<QString, QString> readStepping(const QByteArray& text)
{
    QMap<QString, QString> map;
    QXmlStreamReader r(text);
    // The first readNext gives the start of the document.
    r.readNext();
    r.readNext(); // on the root
    while (!r.atEnd()) {
        // At the end of the document this finds no start element, and the steps after it find no
        // text, so nothing is added.
        r.readNextStartElement();
        const QString key = r.name().toString();
        // The single token after the start tag: characters for a plain value, so <k>v</k> gives
        // k=v; for an empty element or one that opens with a child the token is not characters and
        // text() is empty.
        r.readNext();
        const QString value = r.text().toString();
        // Empty values are left out, so an element holding only children adds nothing of its own.
        if (!value.isEmpty())
            map.insert(key, value);
    }
    return map;
}

// A reader that takes each child of the root whole.
QMap<QString, QString> readWhole(const QByteArray& text)
{
    QMap<QString, QString> map;
    QXmlStreamReader r(text);
    // Moves past the root so the loop sees its children.
    r.readNextStartElement(); // the root
    while (r.readNextStartElement()) {
        const QString key = r.name().toString();
        // Text of nested elements is joined, so <group><group_name>A</group_name>\n</group> gives
        // "A\n"; a repeated key keeps only its last value.
        map.insert(key, r.readElementText(QXmlStreamReader::IncludeChildElements));
    }
    return map;
}

// True when the first token after the start of the document cannot be parsed.
bool firstTokenIsError(const QString& text)
{
    QXmlStreamReader reader(text);
    reader.readNext(); // the start of the document
    reader.readNext();
    // hasError covers only the tokens read so far, so errors further on do not count.
    return reader.hasError();
}
} // namespace

// A fresh server, world and client are made before each slot and dropped after it.
class TestSimServer : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void startupAnswers_data();
    void startupAnswers();
    void logsRequests_data();
    void logsRequests();
    void scriptReplacesDefaultUntilCleared();
    void scriptOnceAnswersOneRequest();
    void emptyScriptSilences();
    void delayedReplyLetsLaterOnesPass();
    void inOrderLateReplyHoldsBackLaterOnes();
    void repliesNameTheirDeviceWhenAsked_data();
    void repliesNameTheirDeviceWhenAsked();
    void failedRequestIsRefusedInItsForm_data();
    void failedRequestIsRefusedInItsForm();
    void delayedRequestLetsLaterOnesPass_data();
    void delayedRequestLetsLaterOnesPass();
    void pushReachesEveryClient();
    void frozenServiceHoldsEverythingUntilThawed();
    void slowJobHoldsWhatFollowsIt();
    void trickledReplyGrowsByteByByte();
    void statusChurnChangesThatManyDevices_data();
    void statusChurnChangesThatManyDevices();
    void requestSplitOrJoinedByClient();
    void oversizeFrameFromClientDropsIt();
    void undecipherableFrameIsSkipped();
    void stopAndRestart();

    void faultPlans_data();
    void faultPlans();
    void damagedZlibPassesChecksum();
    void wrongKeyIsAnotherKey();
    void forgedTextMatchesCipher();
    void parameterMapSuitsBothReaders_data();
    void parameterMapSuitsBothReaders();

private:
    // Made in init and released in cleanup, so each slot starts from the same state.
    std::unique_ptr<SimServer> server;
    std::unique_ptr<SimWorld> world;
    std::unique_ptr<SimTestClient> client;
};

void TestSimServer::init()
{
    // The world gets the demo scene before its handlers are installed into the server's responder.
    server = std::make_unique<SimServer>();
    world = std::make_unique<SimWorld>();
    world->loadDemo();
    LxSim::installHandlers(*world, server->responder());
    // Port 0 picks any free loopback port; port() gives the real one.
    QVERIFY(server->listen(QHostAddress::LocalHost, 0));
    client = std::make_unique<SimTestClient>();
    QVERIFY(client->connectTo(server->port()));
    // The server accepts on the event loop, so the count is polled until the client is seen;
    // without this a test could start before the server knows its client.
    QTRY_COMPARE(server->clientCount(), 1);
}

void TestSimServer::cleanup()
{
    // The client goes first, then the server, and last the world that init gave to the server's
    // responder.
    client.reset();
    server.reset();
    world.reset();
}

void TestSimServer::startupAnswers_data()
{
    QTest::addColumn<QString>("request");
    QTest::addColumn<QString>("reply");

    // MD5 in hex of a fixed word; the password request must answer with exactly this digest.
    const QString digest =
        QString::fromLatin1(QCryptographicHash::hash("Quillmarberon", QCryptographicHash::Md5).toHex());
    // programVersion comes from programversion.h, so the expected reply follows the build's own
    // version.
    QTest::newRow("version") << "get_service_version"
                             << QStringLiteral("<service_version>%1</service_version>").arg(programVersion);
    QTest::newRow("debugging") << "get_debugging_status"
                               << "<debugging_disabled></debugging_disabled>";
    QTest::newRow("timers") << "get_shutdown_timers"
                            << "<show_countdown></show_countdown>";
    QTest::newRow("vc enabled") << "get_virtualization_center_enabled"
                                << "<virtualization_center_enabled></virtualization_center_enabled>";
    QTest::newRow("vc version") << "get_virtualization_center_version"
                                << "<virtualization_center_version>1</virtualization_center_version>";
    // Adjacent literals join into one string; the breaks inside tag names only keep lines short.
    QTest::newRow("vc host management") << "get_virtualization_center_host_management"
                                        << "<virtualization_center_host_management><is_managed_from_internal_"
                                           "vm>0</is_managed_from_internal_vm>"
                                           "<host_type>-1</host_type><host_id>-1</host_id><vm_id>-1</vm_id>"
                                           "<shutdown_ups_with_master_vm>0</shutdown_ups_with_master_vm></"
                                           "virtualization_center_host_management>";
    // The demo scene's two actions, in full.
    QTest::newRow("vc action list")
        << "get_virtualization_center_action_list"
        << "<virtualization_center_action_list><action_parameters><action_id>1</action_id>"
           "<name>Power off host A</name><action_type>power_off</action_type>"
           "<apply_to_all_running_vm>0</apply_to_all_running_vm>"
           "<power_off_selected_hosts_after_vm_shutdown>1</power_off_selected_hosts_after_vm_shutdown>"
           "<selected_items><host_type>1</host_type><host_id>1</host_id><vm_ids><vm_id>-1</vm_id></vm_ids>"
           "</selected_items></action_parameters><action_parameters><action_id>2</action_id>"
           "<name>Suspend the file server</name><action_type>suspend</action_type>"
           "<apply_to_all_running_vm>0</apply_to_all_running_vm>"
           "<power_off_selected_hosts_after_vm_shutdown>0</power_off_selected_hosts_after_vm_shutdown>"
           "<selected_items><host_type>1</host_type><host_id>2</host_id><vm_ids><vm_id>5</vm_id></vm_ids>"
           "</selected_items></action_parameters></virtualization_center_action_list>";
    // The panel takes is_port_free only straight after its com_port.
    QTest::newRow("ports") << "get_available_ports"
                           << "<available_ports><com_port>COM1</com_port><is_port_free>1</is_port_free>"
                              "<com_port>COM2</com_port><is_port_free>1</is_port_free>"
                              "<com_port>COM3</com_port><is_port_free>0</is_port_free>"
                              "<com_port>COM4</com_port><is_port_free>1</is_port_free></available_ports>";
    QTest::newRow("password digest") << "get_password"
                                     << "<get_password>" + digest + "</get_password>";
}

// Each row sends one request without payload and expects one reply that matches exactly.
void TestSimServer::startupAnswers()
{
    QFETCH(QString, request);
    QFETCH(QString, reply);
    client->sendCommand(request);
    QTRY_COMPARE(client->replies.size(), 1);
    QCOMPARE(client->replies.first(), reply);
}

void TestSimServer::logsRequests_data()
{
    // The request text as the client sends it; the other columns are what the server must parse
    // out of it.
    QTest::addColumn<QByteArray>("raw");
    QTest::addColumn<bool>("wellFormed");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("hasPass");
    QTest::addColumn<QString>("pass");
    QTest::addColumn<QStringList>("children"); // name=text, in order
    QTest::addColumn<QString>("text");

    // The simplest request: a pass and nothing else.
    QTest::newRow("plain") << QByteArray("<get_ups_configuration><pass>d41d</pass></get_ups_configuration>")
                           << true << "get_ups_configuration" << true << "d41d" << QStringList() << "";
    // The newlines between children belong to no child.
    QTest::newRow("map form") << QByteArray(
                                     "<get_ups_logs><pass></pass><age>newer</age>\n<type>messages</type>\n"
                                     "</get_ups_logs>")
                              << true << "get_ups_logs" << true << ""
                              << QStringList{"age=newer", "type=messages"} << "";
    // A repeated child is kept twice, in order.
    QTest::newRow("record with members")
        << QByteArray("<change_ups><pass>p</pass><model_name>Virtual_Device</model_name><id>4</id>"
                      "<phy_id>2</phy_id><phy_id>3</phy_id></change_ups>")
        << true << "change_ups" << true << "p"
        << QStringList{"model_name=Virtual_Device", "id=4", "phy_id=2", "phy_id=3"} << "";
    // Text directly in the root, outside any child, goes to text.
    QTest::newRow("bare text") << QByteArray("<set_virtualization_center_enabled><pass></pass>0"
                                             "</set_virtualization_center_enabled>")
                               << true << "set_virtualization_center_enabled" << true << "" << QStringList()
                               << "0";
    // A child with nested elements is recorded with all its text, newline included.
    QTest::newRow("nested text") << QByteArray("<groups><pass></pass><ups_id>1</ups_id><group><group_name>A"
                                               "</group_name>\n</group></groups>")
                                 << true << "groups" << true << "" << QStringList{"ups_id=1", "group=A\n"}
                                 << "";
    // A pass that is not the first child is not taken as the pass and stays an ordinary child.
    QTest::newRow("pass not first") << QByteArray("<remove_ups><id>1</id><pass>x</pass></remove_ups>") << true
                                    << "remove_ups" << false << "" << QStringList{"id=1", "pass=x"} << "";
    // An unescaped value the panel does not guard against.
    QTest::newRow("markup in value") << QByteArray("<change_password><pass></pass><new_password>a<b"
                                                   "</new_password>\n</change_password>")
                                     << false << "change_password" << true << "" << QStringList() << "";
}

void TestSimServer::logsRequests()
{
    QFETCH(QByteArray, raw);
    QFETCH(bool, wellFormed);
    QFETCH(QString, name);
    QFETCH(bool, hasPass);
    QFETCH(QString, pass);
    QFETCH(QStringList, children);
    QFETCH(QString, text);

    // Spies the signal to check that it fires exactly once for the request.
    QSignalSpy received(server.get(), &SimServer::requestReceived);
    // Sends the text as one frame.
    client->send(raw);
    QTRY_COMPARE(server->requests().size(), 1);
    QCOMPARE(received.size(), 1);

    const SimRequest request = server->requests().first();
    QCOMPARE(request.raw, QString::fromUtf8(raw));
    QCOMPARE(request.wellFormed, wellFormed);
    // The first client of the server has connection number 1.
    QCOMPARE(request.connection, 1);
    // For a malformed request only the error is checked; the parsed fields are not compared.
    if (!wellFormed) {
        QVERIFY(!request.error.isEmpty());
        return;
    }
    QCOMPARE(request.name, name);
    QCOMPARE(request.hasPass, hasPass);
    QCOMPARE(request.pass, pass);
    QStringList got;
    // Each child as name=text, so order and repeats are compared as well.
    for (const SimRequest::Child& c : request.children)
        got << c.name + "=" + c.text;
    QCOMPARE(got, children);
    QCOMPARE(request.text, text);
}

void TestSimServer::scriptReplacesDefaultUntilCleared()
{
    // Each request is answered with both scripted replies, in order, for as long as the script
    // stands.
    server->responder().script("get_service_version", {"<service_version>9.9</service_version>", "<x></x>"});
    client->sendCommand("get_service_version");
    client->sendCommand("get_service_version");
    // Two requests, two replies each.
    QTRY_COMPARE(client->replies.size(), 4);
    QCOMPARE(client->replies, (QStringList{"<service_version>9.9</service_version>", "<x></x>",
                                           "<service_version>9.9</service_version>", "<x></x>"}));

    // Clearing the script restores the default handler.
    server->responder().clearScript("get_service_version");
    client->sendCommand("get_service_version");
    QTRY_COMPARE(client->replies.size(), 5);
    QCOMPARE(client->replies.last(),
             QStringLiteral("<service_version>%1</service_version>").arg(programVersion));
}

void TestSimServer::scriptOnceAnswersOneRequest()
{
    // Once-only scripts queue up and answer one request each, in the order they were queued.
    server->responder().scriptOnce("get_password", {"<get_password>first</get_password>"});
    server->responder().scriptOnce("get_password", {"<get_password>second</get_password>"});
    for (int i = 0; i < 3; ++i)
        client->sendCommand("get_password");
    QTRY_COMPARE(client->replies.size(), 3);
    QCOMPARE(client->replies[0], QString("<get_password>first</get_password>"));
    QCOMPARE(client->replies[1], QString("<get_password>second</get_password>"));
    // The third request, with the queue spent, gets the default reply carrying the world's digest.
    QCOMPARE(client->replies[2], "<get_password>" + world->adminDigest() + "</get_password>");
}

void TestSimServer::emptyScriptSilences()
{
    // An empty script answers with nothing at all.
    server->responder().script("get_service_version", {});
    client->sendCommand("get_service_version");
    client->sendCommand("get_debugging_status");
    // Waiting for the one reply is enough, since the silenced request was sent before it.
    QTRY_COMPARE(client->replies.size(), 1);
    QCOMPARE(client->replies.first(), QString("<debugging_disabled></debugging_disabled>"));
    // The silenced request is still logged.
    QCOMPARE(server->requestNames(), (QStringList{"get_service_version", "get_debugging_status"}));
}

void TestSimServer::delayedReplyLetsLaterOnesPass()
{
    // The scripted reply is held for 300 ms; other requests are not.
    server->responder().script("get_service_version", {SimReply("<late></late>", 300)});
    client->sendCommand("get_service_version");
    client->sendCommand("get_debugging_status");
    QTRY_COMPARE(client->replies.size(), 2);
    // The later request's reply overtakes the delayed one.
    QCOMPARE(client->replies, (QStringList{"<debugging_disabled></debugging_disabled>", "<late></late>"}));
}

void TestSimServer::inOrderLateReplyHoldsBackLaterOnes()
{
    const int lateMs = 300;
    // With in-order on, a late reply holds back every reply to later requests.
    server->setInOrder(true);
    world->delayRequest(QStringLiteral("get_ups_device_state"), lateMs);
    // Argument 1 of each replySent signal carries the sent reply text.
    QSignalSpy sent(server.get(), &SimServer::replySent);
    QElapsedTimer clock;
    clock.start();
    client->sendCommand("get_ups_device_state");
    client->sendCommand("get_debugging_status");
    client->sendCommand("get_ups_device_state");
    // All three replies, the held ones included, wait for the first; at least 300 × 9 / 10 = 270
    // ms must pass.
    QTRY_COMPARE(client->replies.size(), 3);
    // Timers may fire 5 % early.
    QVERIFY2(clock.elapsed() >= lateMs * 9 / 10, qPrintable(QString::number(clock.elapsed())));
    QVERIFY2(client->replies.at(0).startsWith("<ups_device_state"), qPrintable(client->replies.at(0)));
    QCOMPARE(client->replies.at(1), QString("<debugging_disabled></debugging_disabled>"));
    QVERIFY2(client->replies.at(2).startsWith("<ups_device_state"), qPrintable(client->replies.at(2)));
    QCOMPARE(sent.size(), 3);
    // The replies signalled match those the client decoded, one for one and in the same order.
    for (int i = 0; i < sent.size(); ++i)
        QCOMPARE(QString::fromUtf8(sent.at(i).at(1).toByteArray()), client->replies.at(i));
}

void TestSimServer::repliesNameTheirDeviceWhenAsked_data()
{
    QTest::addColumn<QString>("request");
    QTest::addColumn<bool>("named");

    // Every request is tried both with and without naming.
    QTest::newRow("state, named") << "get_ups_device_state" << true;
    QTest::newRow("configuration, named") << "get_ups_configuration" << true;
    QTest::newRow("state, as the service") << "get_ups_device_state" << false;
    QTest::newRow("configuration, as the service") << "get_ups_configuration" << false;
}

void TestSimServer::repliesNameTheirDeviceWhenAsked()
{
    QFETCH(QString, request);
    QFETCH(bool, named);
    // Decides whether replies carry the key that names the device they are about.
    world->setAboutInReplies(named);
    // Not the first device, which a client that chose none sees.
    const QString second = world->devices().at(1).id;
    // The device is chosen by its id.
    client->sendPayload("change_device_on_interface", "<id>" + second.toUtf8() + "</id>");
    client->sendCommand(request);
    QTRY_COMPARE(client->replies.size(), 1);
    // readWhole gives each top-level child of the reply.
    const QMap<QString, QString> parameters = readWhole(client->replies.first().toUtf8());
    // More than one parameter, so the reply is not only the naming key.
    QVERIFY(parameters.size() > 1);
    // The key is present exactly when naming is on.
    QCOMPARE(parameters.contains(SimWorld::aboutKey), named);
    if (named)
        QCOMPARE(parameters.value(SimWorld::aboutKey), second);
}

void TestSimServer::failedRequestIsRefusedInItsForm_data()
{
    QTest::addColumn<QString>("request");
    QTest::addColumn<QByteArray>("payload");
    QTest::addColumn<QString>("refusal"); // what the refusing reply holds; empty: there is none
    QTest::addColumn<QString>("answer");  // how the reply starts once the failure is cleared

    // Administrator and plain requests that fail get no reply at all.
    QTest::newRow("administrator: remove_ups") << "remove_ups" << QByteArray("<id>5</id>") << ""
                                               << "<ups_model_list>";
    QTest::newRow("administrator: change_password")
        << "change_password" << QByteArray("<new_password>other</new_password>") << ""
        << "<admin_password_changed>";
    QTest::newRow("plain: get_ups_device_state") << "get_ups_device_state" << QByteArray() << ""
                                                 << "<ups_device_state";
    // The action run answers a failure with a result holding the error text.
    QTest::newRow("error result: action run")
        << "set_virtualization_center_action_run" << QByteArray("<ids><id>1</id></ids>")
        << "<error_str>Host locked</error_str>"
        << "<virtualization_center_action_run_result>";
}

void TestSimServer::failedRequestIsRefusedInItsForm()
{
    QFETCH(QString, request);
    QFETCH(QByteArray, payload);
    QFETCH(QString, refusal);
    QFETCH(QString, answer);

    // Every row fails with the same text.
    world->failRequest(request, QStringLiteral("Host locked"));
    const QString digest = world->adminDigest();
    const int devices = world->devices().size();
    // The administrator digest goes with each request as its pass, so administrator requests reach
    // their handlers; the same digest serves the second send.
    client->sendPayload(request, payload, digest);
    client->sendCommand("get_debugging_status"); // answered after the refusal, if any
    // One reply when the failed request stays silent, two when it is refused in a reply.
    const int expected = refusal.isEmpty() ? 1 : 2;
    QTRY_COMPARE(client->replies.size(), expected);
    // The status always comes last, so a refusal, if any, came before it.
    QCOMPARE(client->replies.last(), QString("<debugging_disabled></debugging_disabled>"));
    if (!refusal.isEmpty())
        QVERIFY2(client->replies.first().contains(refusal), qPrintable(client->replies.first()));
    // A refusal changes nothing.
    QCOMPARE(world->adminDigest(), digest);
    // A removal that had gone through would have changed the device count.
    QCOMPARE(world->devices().size(), devices);

    // An empty text lifts the failure.
    world->failRequest(request, QString());
    // Cleared so the next reply is the first.
    client->replies.clear();
    client->sendPayload(request, payload, digest);
    QTRY_COMPARE(client->replies.size(), 1);
    // With the failure lifted, the request gets its normal answer.
    QVERIFY2(client->replies.first().startsWith(answer), qPrintable(client->replies.first()));
    QVERIFY(!client->replies.first().contains(QLatin1String("Host locked")));
}

void TestSimServer::delayedRequestLetsLaterOnesPass_data()
{
    QTest::addColumn<QString>("request");
    QTest::addColumn<QByteArray>("payload");

    QTest::newRow("device state") << "get_ups_device_state" << QByteArray();
    QTest::newRow("administrator request")
        << "change_password" << QByteArray("<new_password>x</new_password>");
    QTest::newRow("centre request") << "get_virtualization_center_host_list" << QByteArray();
    QTest::newRow("one of several replies") << "get_network_configuration" << QByteArray("<id>1</id>");
}

void TestSimServer::delayedRequestLetsLaterOnesPass()
{
    QFETCH(QString, request);
    QFETCH(QByteArray, payload);
    // 1500 ms is long enough that the status sent next must come back first.
    world->delayRequest(request, 1500);
    client->sendPayload(request, payload);
    client->sendCommand("get_debugging_status");
    // The first reply is the status, overtaking the delayed request.
    QTRY_VERIFY(!client->replies.isEmpty());
    QCOMPARE(client->replies.first(), QString("<debugging_disabled></debugging_disabled>"));
    // A generous limit for the delayed reply.
    QTRY_VERIFY_WITH_TIMEOUT(client->replies.size() >= 2, 20000);
    // Only checks that the late reply is markup, as the rows' replies differ.
    QVERIFY2(client->replies.at(1).startsWith("<"), qPrintable(client->replies.at(1)));

    // Undelayed, every reply to the request comes before the status; a second
    // status fences off the replies, some requests having several.
    const QString status = QStringLiteral("<debugging_disabled></debugging_disabled>");
    // A delay of 0 lifts the delay.
    world->delayRequest(request, 0);
    client->replies.clear();
    client->sendPayload(request, payload);
    client->sendCommand("get_debugging_status");
    client->sendCommand("get_debugging_status");
    // Waits for both statuses.
    QTRY_COMPARE(client->replies.count(status), 2);
    // At least one reply to the request came before the first status.
    QVERIFY(client->replies.indexOf(status) > 0);
    // The first status sits second to last, so every reply to the request lies before it; with two
    // replies the list is [r1, r2, status, status] and the index 2 equals 4 − 2.
    QCOMPARE(client->replies.indexOf(status), client->replies.size() - 2);
}

void TestSimServer::pushReachesEveryClient()
{
    // A second client, beside the one from init.
    SimTestClient second;
    QVERIFY(second.connectTo(server->port()));
    // The push goes out only after the server counts both clients, so neither misses it.
    QTRY_COMPARE(server->clientCount(), 2);
    // A reply no request asked for, sent to every client.
    server->push(ReplyBuilder::daemonBusy(true));
    QTRY_COMPARE(client->replies.size(), 1);
    QTRY_COMPARE(second.replies.size(), 1);
    QCOMPARE(client->replies.first(), QString("<daemon_is_busy></daemon_is_busy>"));
    QCOMPARE(second.replies.first(), QString("<daemon_is_busy></daemon_is_busy>"));
}

// One request at a time: what is asked after the slow job is read and answered
// only when the job's own answer has gone out.
void TestSimServer::slowJobHoldsWhatFollowsIt()
{
    const int jobMs = 400;
    // Makes get_service_version a job that takes 400 ms.
    server->setSlowJob(QStringLiteral("get_service_version"), jobMs);
    QElapsedTimer clock;
    clock.start();
    client->sendCommand("get_service_version");
    // Sent while the job runs, it is read and answered only after the job's answer.
    client->sendCommand("get_debugging_status");
    QTRY_COMPARE(client->replies.size(), 2);
    // Timers may fire 5 % early.
    QVERIFY2(clock.elapsed() >= jobMs * 9 / 10, qPrintable(QString::number(clock.elapsed())));
    QCOMPARE(client->replies.first(),
             QStringLiteral("<service_version>%1</service_version>").arg(programVersion));
    QCOMPARE(client->replies.last(), QString("<debugging_disabled></debugging_disabled>"));
    // The server leaves its frozen state when the job ends.
    QVERIFY(!server->isFrozen());

    // Other requests are not jobs.
    client->replies.clear();
    clock.restart();
    client->sendCommand("get_debugging_status");
    QTRY_COMPARE(client->replies.size(), 1);
    // A request that is not the job does not freeze the server.
    QVERIFY(!server->isFrozen());
    // Clears the job setting.
    server->setSlowJob(QString(), 0);
}

void TestSimServer::frozenServiceHoldsEverythingUntilThawed()
{
    // Freezes the server: nothing is read or sent and no new client is counted until it is
    // unfrozen.
    server->freeze();
    client->sendCommand("get_service_version");
    // The push is held as well.
    server->push(ReplyBuilder::daemonBusy(true));
    SimTestClient late;
    QVERIFY(late.connectTo(server->port())); // the backlog takes it
    // Silence cannot be waited for: give a live service ample time to answer.
    QTest::qWait(300);
    // Neither the answer nor the push got through.
    QVERIFY(client->replies.isEmpty());
    // Not even part of a frame reached the client.
    QCOMPARE(client->pendingBytes(), 0);
    // The request was not even read.
    QVERIFY(server->requests().isEmpty());
    // The late client waits in the backlog and is not yet counted.
    QCOMPARE(server->clientCount(), 1);
    QCOMPARE(client->socket.state(), QAbstractSocket::ConnectedState);

    // The push, queued while frozen, goes out before the answer to the request that is read only
    // now.
    server->unfreeze();
    QTRY_COMPARE(client->replies.size(), 2);
    QCOMPARE(client->replies.first(), QString("<daemon_is_busy></daemon_is_busy>"));
    QCOMPARE(client->replies.last(),
             QStringLiteral("<service_version>%1</service_version>").arg(programVersion));
    // The late client is then taken.
    QTRY_COMPARE(server->clientCount(), 2);
    late.sendCommand("get_debugging_status");
    // And it is answered normally.
    QTRY_COMPARE(late.replies.size(), 1);
}

void TestSimServer::trickledReplyGrowsByteByByte()
{
    // The plain text of the expected reply, as bytes.
    const QByteArray expected =
        QStringLiteral("<service_version>%1</service_version>").arg(programVersion).toUtf8();
    // Arms trickling for the next reply only.
    server->trickleNextReply(5);
    client->sendCommand("get_service_version");
    client->sendCommand("get_debugging_status"); // waits behind the trickling frame
    // More than a header has come, so the trickle has begun.
    QTRY_VERIFY(client->pendingBytes() > FrameCodec::headerSize);
    const int seen = client->pendingBytes();
    // Then the held bytes keep growing.
    QTRY_VERIFY(client->pendingBytes() > seen);
    // All but the last byte, and there it stays.
    const int frameSize = FrameCodec::encode(expected).size();
    // It stops one byte short of the whole frame.
    QTRY_COMPARE(client->pendingBytes(), frameSize - 1);
    QVERIFY(client->replies.isEmpty());

    // Unfreezing sends the held last byte and then the reply waiting behind it.
    server->unfreeze();
    QTRY_COMPARE(client->replies.size(), 2);
    QCOMPARE(client->replies,
             (QStringList{QString::fromUtf8(expected), "<debugging_disabled></debugging_disabled>"}));
    // Only the next reply trickles.
    client->sendCommand("get_service_version");
    // Answered at once, with no trickle.
    QTRY_COMPARE(client->replies.size(), 3);
}

void TestSimServer::statusChurnChangesThatManyDevices_data()
{
    QTest::addColumn<int>("churn");
    QTest::addColumn<int>("changed");
    QTest::newRow("none") << 0 << 0;
    QTest::newRow("one") << 1 << 1;
    QTest::newRow("several") << 4 << 4;
    // The demo has six devices, so at most six can change.
    QTest::newRow("more than there are devices") << 50 << 6;
}

void TestSimServer::statusChurnChangesThatManyDevices()
{
    QFETCH(int, churn);
    QFETCH(int, changed);
    // Pairs each device id with its status in the status list.
    static const QRegularExpression statusOf(QStringLiteral("<id>(\\d+)</id><status>(\\w+)</status>"));
    // Sends one status-list request and returns a map of id to status from its reply.
    const auto poll = [this] {
        client->sendCommand("get_ups_current_status_list");
        // Counted right after sending; the reply arrives only once QTRY runs the event loop.
        const int before = client->replies.size();
        // QTRY_COMPARE returns from the function it is in when it fails, so it runs inside a void
        // lambda, letting poll itself return a map.
        [&] { QTRY_COMPARE(client->replies.size(), before + 1); }();
        QMap<QString, QString> statuses;
        for (auto it = statusOf.globalMatch(client->replies.last()); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            statuses.insert(m.captured(1), m.captured(2));
        }
        return statuses;
    };
    // Sets how many devices change status on each poll.
    world->setStatusChurn(churn);
    // The first poll is the baseline.
    QMap<QString, QString> last = poll();
    // All six demo devices are listed.
    QCOMPARE(last.size(), 6);
    // Poll after poll, so the turn moves on and wraps round the device list.
    for (int round = 0; round < 3; ++round) {
        const QMap<QString, QString> now = poll();
        QCOMPARE(now.size(), 6);
        int differing = 0;
        // Counts devices whose status differs from the previous poll; churn 4 should give 4 each
        // round, churn 50 all six.
        for (auto it = now.cbegin(); it != now.cend(); ++it)
            differing += it.value() != last.value(it.key()) ? 1 : 0;
        QCOMPARE(differing, changed);
        last = now;
    }
}

void TestSimServer::requestSplitOrJoinedByClient()
{
    const QByteArray frame = FrameCodec::encode("<get_service_version><pass></pass></get_service_version>");
    // One byte per write, with the event loop run between writes, so the server gets the frame in
    // pieces.
    for (char byte : frame) {
        client->sendRaw(QByteArray(1, byte));
        QCoreApplication::processEvents();
    }
    // The pieces make one request.
    QTRY_COMPARE(server->requests().size(), 1);

    // Two frames in one write must come out as two requests.
    client->sendRaw(FrameCodec::encode("<get_debugging_status><pass></pass></get_debugging_status>") +
                    FrameCodec::encode("<get_shutdown_timers><pass></pass></get_shutdown_timers>"));
    QTRY_COMPARE(server->requests().size(), 3);
    QCOMPARE(server->requestNames(),
             (QStringList{"get_service_version", "get_debugging_status", "get_shutdown_timers"}));
    // Each request is answered.
    QTRY_COMPARE(client->replies.size(), 3);
}

void TestSimServer::oversizeFrameFromClientDropsIt()
{
    QSignalSpy bad(server.get(), &SimServer::badFrame);
    QSignalSpy gone(server.get(), &SimServer::clientDisconnected);
    // A header announcing one byte more than the reader allows, followed by a few body bytes; the
    // server rejects it on the header alone.
    client->sendRaw(FrameCodec::header(FrameReader::maxFrameLength + 1) + QByteArray(16, 'x'));
    // The server drops the client.
    QTRY_COMPARE(gone.size(), 1);
    // One bad frame is reported.
    QCOMPARE(bad.size(), 1);
    QCOMPARE(server->clientCount(), 0);
    // The client sees its socket close.
    QTRY_COMPARE(client->socket.state(), QAbstractSocket::UnconnectedState);
}

void TestSimServer::undecipherableFrameIsSkipped()
{
    QSignalSpy bad(server.get(), &SimServer::badFrame);
    // A frame whose bytes do not decipher.
    client->sendRaw(FrameCodec::frame("\x03\x02garbage"));
    client->sendCommand("get_service_version");
    // The connection survives and the next request is answered.
    QTRY_COMPARE(client->replies.size(), 1);
    QCOMPARE(bad.size(), 1);
    // The bad frame is not logged as a request.
    QCOMPARE(server->requestNames(), QStringList{"get_service_version"});
}

void TestSimServer::stopAndRestart()
{
    const quint16 port = server->port();
    // Stops listening and drops the connected client.
    server->stop();
    QVERIFY(!server->isListening());
    QTRY_COMPARE(client->socket.state(), QAbstractSocket::UnconnectedState);

    SimTestClient refused;
    // The port no longer accepts connections.
    QVERIFY(!refused.connectTo(port));

    // Listens again, on the same port.
    QVERIFY(server->restart());
    QCOMPARE(server->port(), port);
    SimTestClient again;
    QVERIFY(again.connectTo(port));
    again.sendCommand("get_service_version");
    QTRY_COMPARE(again.replies.size(), 1);
}

void TestSimServer::faultPlans_data()
{
    QTest::addColumn<Fault>("fault");
    QTest::addColumn<QStringList>("frames"); // deciphered; "" where a frame does not decipher
    QTest::addColumn<int>("last");           // FrameReader::Status after the frames
    QTest::addColumn<bool>("split");         // one chunk per byte
    QTest::addColumn<bool>("closeAfter");
    QTest::addColumn<bool>("xmlBroken"); // the first frame's text fails at its first token

    const QString reply = "<show_message><message>hello</message></show_message>";
    // Statuses go into int columns, so they are cast.
    const int needMore = int(FrameReader::Status::NeedMore);
    const int tooLong = int(FrameReader::Status::TooLong);
    // Split sends the reply one byte per chunk.
    QTest::newRow("split") << Fault::SplitBytes << QStringList{reply} << needMore << true << false << false;
    QTest::newRow("two frames") << Fault::TwoFramesOneWrite << QStringList{reply, "<second></second>"}
                                << needMore << false << false << false;
    // Only a header, so no frame completes.
    QTest::newRow("header only") << Fault::HeaderOnly << QStringList() << needMore << false << false << false;
    // A frame of length zero decodes to an empty string, followed by the second frame.
    QTest::newRow("zero length") << Fault::ZeroLength << QStringList{"", "<second></second>"} << needMore
                                 << false << false << false;
    // The oversize header stops the reader with TooLong and no frames.
    QTest::newRow("oversize") << Fault::OversizeLength << QStringList() << tooLong << false << false << false;
    // One frame that decodes to nothing because deciphering fails.
    QTest::newRow("wrong key") << Fault::WrongKey << QStringList{""} << needMore << false << false << false;
    QTest::newRow("flipped byte") << Fault::FlippedByte << QStringList{""} << needMore << false << false
                                  << false;
    QTest::newRow("damaged zlib") << Fault::DamagedZlib << QStringList{""} << needMore << false << false
                                  << false;
    // Malformed and truncated text fail at the first token.
    QTest::newRow("malformed") << Fault::MalformedXml << QStringList{"this is <not> xml <<"} << needMore
                               << false << false << true;
    QTest::newRow("truncated") << Fault::TruncatedXml << QStringList{"<show"} << needMore << false << false
                               << true;
    // Unterminated markup starts well, so its first token is no error.
    QTest::newRow("unterminated") << Fault::UnterminatedXml
                                  << QStringList{"<show_message><message>hello</message>"} << needMore
                                  << false << false << false;
    // This plan asks for the connection to be closed after its chunks.
    QTest::newRow("close mid-frame") << Fault::CloseMidFrame << QStringList() << needMore << false << true
                                     << false;
}

void TestSimServer::faultPlans()
{
    QFETCH(Fault, fault);
    QFETCH(QStringList, frames);
    QFETCH(int, last);
    QFETCH(bool, split);
    QFETCH(bool, closeAfter);
    QFETCH(bool, xmlBroken);

    const QByteArray reply = "<show_message><message>hello</message></show_message>";
    // The second text is used by the plans that send two frames.
    const FaultPlan plan = FaultPlan::make(fault, reply, "<second></second>");
    // Every plan has at least one chunk.
    QVERIFY(!plan.chunks.isEmpty());
    QCOMPARE(plan.closeAfter, closeAfter);
    QByteArray stream;
    for (const QByteArray& chunk : plan.chunks) {
        if (split)
            QCOMPARE(chunk.size(), 1);
        stream += chunk;
    }
    // More than one chunk exactly when the plan splits.
    QCOMPARE(plan.chunks.size() > 1, split);

    FrameReader::Status status;
    // The frames decoded from the joined stream must match the row.
    QCOMPARE(decodeFrames(stream, &status), frames);
    QCOMPARE(int(status), last);
    // Checks only the first frame.
    if (xmlBroken)
        QVERIFY(firstTokenIsError(frames.first()));
    // Every fault has a name.
    QVERIFY(!FaultPlan::name(fault).isEmpty());
}

void TestSimServer::damagedZlibPassesChecksum()
{
    const FaultPlan plan = FaultPlan::make(Fault::DamagedZlib, "<show_message></show_message>");
    FrameReader reader;
    // The first chunk holds the whole frame.
    reader.append(plan.chunks.first());
    QByteArray cipherText;
    QCOMPARE(reader.next(&cipherText), FrameReader::Status::Frame);
    // The second byte of the cipher text holds the flags; both compressed and checksummed are set.
    QCOMPARE(quint8(cipherText[1]), quint8(CipherForge::Compressed | CipherForge::Checksum));

    // The checksum holds; only the inflation can fail.
    const QByteArray body = CipherForge().decipher(cipherText);
    // After deciphering, byte 0 is random, bytes 1 and 2 the checksum and the rest the payload.
    const QByteArray payload = body.mid(3);
    // The checksum is stored high byte first, so bytes 0x12 and 0x34 give 0x1234.
    const quint16 stored = quint16((uchar(body[1]) << 8) | uchar(body[2]));
    // The CRC matches, so the damage lies in the compressed data itself.
    QCOMPARE(qChecksum(payload.constData(), uint(payload.size()), Qt::ChecksumIso3309), stored);
    // Inflation fails.
    QVERIFY(qUncompress(payload).isEmpty());
    // And decryptMessage gives an empty string.
    QVERIFY(decryptMessage(cipherText).isEmpty());
}

void TestSimServer::wrongKeyIsAnotherKey()
{
    const QByteArray reply = "<show_message><message>hello</message></show_message>";
    const FaultPlan plan = FaultPlan::make(Fault::WrongKey, reply);
    // The cipher text is what follows the frame header.
    QByteArray cipherText = plan.chunks.first().mid(FrameCodec::headerSize);
    // A cipher with every bit of the real key inverted reads the text back, while decryptMessage
    // with the real key fails.
    SimpleCrypt other(~messageCipherKey());
    QCOMPARE(other.decryptToByteArray(cipherText), reply);
    QVERIFY(decryptMessage(cipherText).isEmpty());
}

void TestSimServer::forgedTextMatchesCipher()
{
    const QByteArray text = "<service_version>2.6.0</service_version>";
    const CipherForge forge;
    // A checksummed plain payload deciphers to the text.
    QCOMPARE(decryptMessage(forge.build(CipherForge::Checksum, text)), QString::fromUtf8(text));
    // A compressed payload, at level 9, deciphers to the same text.
    QCOMPARE(decryptMessage(forge.build(CipherForge::Compressed | CipherForge::Checksum, qCompress(text, 9))),
             QString::fromUtf8(text));
    // With the inverted key, decryptMessage fails.
    QVERIFY(decryptMessage(CipherForge(~messageCipherKey()).build(CipherForge::Checksum, text)).isEmpty());

    // And the other way round: a real cipher text's body is the random byte,
    // the checksum and the payload as stored.
    const QByteArray cipherText = encryptMessage(text);
    // Deciphered with the forge's key into the layout described above.
    const QByteArray body = forge.decipher(cipherText);
    QByteArray payload = body.mid(3);
    QCOMPARE(qChecksum(payload.constData(), uint(payload.size()), Qt::ChecksumIso3309),
             quint16((uchar(body[1]) << 8) | uchar(body[2])));
    // The Compressed bit in byte 1 decides whether the payload must be inflated.
    if (cipherText[1] & CipherForge::Compressed)
        payload = qUncompress(payload);
    QCOMPARE(payload, text);
}

void TestSimServer::parameterMapSuitsBothReaders_data()
{
    QTest::addColumn<QString>("id");
    // A world of its own, since data functions run before init.
    SimWorld demo;
    demo.loadDemo();
    // One row per demo device, named after its model name.
    for (const SimDevice& d : demo.devices())
        QTest::newRow(qPrintable(d.model_name)) << d.id;
}

void TestSimServer::parameterMapSuitsBothReaders()
{
    QFETCH(QString, id);
    // Looked up by id in the world made by init.
    const SimDevice* device = world->device(id);
    QVERIFY(device);
    QMap<QString, QString> expected;
    // Into a map, so order is not compared and a repeated key keeps its last value.
    for (const auto& entry : device->deviceState())
        expected.insert(entry.first, entry.second);
    // More than three entries, so both readers work on a real map.
    QVERIFY(expected.size() > 3);

    const QByteArray reply = ReplyBuilder::parameterMap("ups_configuration", device->deviceState());
    // The panel's stepping reader and the whole-element reader must both get the same map.
    QCOMPARE(readStepping(reply), expected);
    QCOMPARE(readWhole(reply), expected);
}

LX_TEST_GUILESS_MAIN(TestSimServer)
#include "tst_simserver.moc"
