// Whatever a broken or hostile service sends: nothing crashes, nothing is
// emitted from a broken reply, and the connection is dropped where the data
// itself is unusable.
#include "cipher/cipherwrappers.h"
#include "cipher/fixedkeys.h"
#include "cipher/simplecrypt.h"
#include "link/framing.h"
#include "link/replybounds.h"
#include "link/upssocketcontroller.h"
#include "testframes.h"
#include "tests/support/lxtestcore.h"
#include "tests/support/servicerig.h"
#include "tests/support/signalrecorder.h"

#include <QBuffer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

using Luminorix::UpsSocketController;

namespace {
// The one valid reply here: the damaged frames below are built from it, and receive and
// bufferSeamSurvivesTheSameInputs send it after a row's bytes to show that replies are still read.
const QString kReply = QStringLiteral("<service_version>2.6.0</service_version>");

// Encrypts the reply, XORs the byte in the middle of the cipher text with 0x10 and keeps the
// result only once decryptMessage returns nothing for it. If all 50 attempts get past the check,
// an empty array comes back, which the non-empty check in receive turns into a failed row.
QByteArray flippedFrame()
{
    // The check sum could pass by chance (1 in 65536); take a damage it catches.
    for (int attempt = 0; attempt < 50; ++attempt) {
        QByteArray cipher = encryptMessage(kReply.toUtf8());
        cipher[cipher.size() / 2] = char(cipher[cipher.size() / 2] ^ 0x10);
        if (decryptMessage(cipher).isEmpty())
            return Luminorix::buildFrame(cipher);
    }
    return QByteArray();
}

// Builds a frame whose body is told to be inflated but is no deflate stream. The payload is
// encrypted with compression off, then the compression flag is ORed into byte 1 of the cipher
// text, which this code treats as the flags byte.
QByteArray damagedZlibFrame()
{
    SimpleCrypt crypt(messageCipherKey());
    crypt.setCompressionMode(SimpleCrypt::CompressionNever);
    // The explicit length 31 (4 escaped bytes plus 27 letters) keeps the leading zero bytes in the
    // array; the char* constructor alone would stop at the first zero.
    QByteArray cipher =
        crypt.encryptToByteArray(QByteArray("\x00\x00\x00\x40not a deflate stream at all", 31));
    cipher[1] = char(cipher[1] | SimpleCrypt::CryptoFlagCompression);
    return Luminorix::buildFrame(cipher);
}

// Encrypts the reply with a key that differs from messageCipherKey() by the XOR mask, so the frame
// is well formed but not readable with the controller's key.
QByteArray otherKeyFrame()
{
    SimpleCrypt crypt(messageCipherKey() ^ 0x5a5a5a5a00000001ULL);
    return Luminorix::buildFrame(crypt.encryptToByteArray(kReply));
}

// Overwrites byte 0, which this code treats as the cipher version, with 0x07 so the version is one
// the receiver does not know.
QByteArray badVersionFrame()
{
    QByteArray cipher = encryptMessage(kReply.toUtf8());
    cipher[0] = 0x07;
    return Luminorix::buildFrame(cipher);
}

// Each entity e1 to e9 refers to the one before it ten times, so &e9; would expand to 10^9 copies
// of e0's text. The frame itself stays short, and the pre-scan refuses it for its DOCTYPE before
// any reader could expand it.
QString entityBomb()
{
    QString dtd = QStringLiteral("<!DOCTYPE r [<!ENTITY e0 \"xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx\">");
    for (int i = 1; i < 10; ++i) {
        dtd += QStringLiteral("<!ENTITY e%1 \"").arg(i);
        for (int k = 0; k < 10; ++k)
            dtd += QStringLiteral("&e%1;").arg(i - 1);
        dtd += QStringLiteral("\">");
    }
    return dtd + QStringLiteral("]><service_version>&e9;</service_version>");
}

// Puts all opening strings before all closing ones: nested("<a>1", 3, "</a>") gives
// <a>1<a>1<a>1</a></a></a>, three deep. With an empty close the elements are left open.
QString nested(const QString& open, int levels, const QString& close)
{
    return open.repeated(levels) + close.repeated(levels);
}

// A device state whose root carries `count` attributes.
QString withAttributes(int count)
{
    // withAttributes(2) gives <ups_device_state a0="1" a1="1"> followed by one input_voltage child
    // and the end tag; the names are numbered, so no two are alike.
    QString xml = QStringLiteral("<ups_device_state");
    for (int i = 0; i < count; ++i)
        xml += QStringLiteral(" a%1=\"1\"").arg(i);
    return xml + QStringLiteral("><input_voltage>230</input_voltage></ups_device_state>");
}
} // namespace

// Sends broken, unreadable and oversized input to UpsSocketController over a socket, through a
// buffer, and straight to the bounds pre-scan; receive and bufferSeamSurvivesTheSameInputs share
// the rows of receive_data.
class TestLinkHostile : public QObject
{
    Q_OBJECT

private slots:
    void receive_data();
    void receive();
    void bufferSeamSurvivesTheSameInputs_data() { receive_data(); }
    void bufferSeamSurvivesTheSameInputs();
    void bounds_data();
    void bounds();
    void burstYieldsToTheWindow();
};

void TestLinkHostile::receive_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("dropped");
    // Entries have the form name:count, as SignalRecorder::fired() lists them.
    QTest::addColumn<QStringList>("fired"); // besides the follow-up reply

    const QStringList none;
    // The header declares one byte more than kMaxFrameLength yet only 64 bytes follow, so the drop
    // has to come from the declared length alone; a controller that waited for the whole body
    // would never drop.
    QTest::newRow("length above the bound")
        << Luminorix::encodeFrameLength(quint32(Luminorix::kMaxFrameLength + 1)) + QByteArray(64, 'x') << true
        << none;
    QTest::newRow("length 0xffffffff") << QByteArray(4, '\xff') + QByteArray(8, 'x') << true << none;
    QTest::newRow("other key") << otherKeyFrame() << true << none;
    QTest::newRow("flipped byte") << flippedFrame() << true << none;
    QTest::newRow("damaged deflate stream") << damagedZlibFrame() << true << none;
    QTest::newRow("unknown cipher version") << badVersionFrame() << true << none;
    QTest::newRow("empty text") << frameOf(QString()) << true << none;
    // A declared length of zero is refused even though a byte follows it.
    QTest::newRow("zero length") << Luminorix::encodeFrameLength(0) + QByteArray("z") << true << none;
    QTest::newRow("not xml") << frameOf(QStringLiteral("hello")) << true << none;
    QTest::newRow("broken first tag") << frameOf(QStringLiteral("<service_version")) << true << none;
    QTest::newRow("stray end tag") << frameOf(QStringLiteral("</groups>")) << true << none;

    // Broken later on: the connection stays; the four stored lists are not
    // emitted unless whole, other replies keep what was read.
    QTest::newRow("groups cut off")
        << frameOf(QStringLiteral(
               "<groups><group><group_name>a</group_name><group_configId>1</group_configId></group><group>"))
        << false << none;
    // The broken tag sits in the second group, yet the whole list is withheld, the complete first
    // group included.
    QTest::newRow("groups with a broken tag")
        << frameOf(QStringLiteral(
               "<groups><group><group_name>a</group_name></group><group><x></y></group></groups>"))
        << false << none;
    QTest::newRow("events cut off after an action")
        << frameOf(QStringLiteral("<events><event><event_state>s</event_state><message_action><message_text>m"
                                  "</message_text></message_action></event><event><sendmail_action><body>b"))
        << false << none;
    QTest::newRow("all_computers cut off")
        << frameOf(QStringLiteral("<all_computers><computer><computer_name>a</computer_name></computer>"))
        << false << none;
    QTest::newRow("application_configuration cut off")
        << frameOf(QStringLiteral("<application_configuration><smtp2_server>s</smtp2_server>")) << false
        << none;
    // The groups element closes before the junk, so the list is whole and is emitted once, and the
    // junk after it does not drop the connection.
    QTest::newRow("groups whole, junk after") << frameOf(QStringLiteral("<groups></groups><junk/>")) << false
                                              << QStringList{QStringLiteral("groupReceived:1")};
    QTest::newRow("device state cut off") << frameOf(QStringLiteral("<ups_device_state><a>1</a><b>")) << false
                                          << QStringList{QStringLiteral("upsDeviceState:1")};
    QTest::newRow("available_ports cut off")
        << frameOf(QStringLiteral("<available_ports><com_port>COM1</com_port>")) << false
        << QStringList{QStringLiteral("availablePortsReceived:1")};
    // The first action_parameters is closed and the second is not; the list is still emitted once
    // with what was read.
    QTest::newRow("action list with an unclosed action")
        << frameOf(QStringLiteral("<virtualization_center_action_list><action_parameters><name>a</name>"
                                  "</action_parameters><action_parameters><name>b</name>"))
        << false << QStringList{QStringLiteral("virtualizationCenterActionListReceived:1")};
    // Beyond the bounds no reader runs, whatever the root.
    QTest::newRow("entity expansion bomb") << frameOf(entityBomb()) << true << none;
    // 20000 unclosed groups go past the depth bound, so the pre-scan refuses the frame before the
    // groups reader sees it.
    QTest::newRow("deep nesting, unclosed")
        << frameOf(QStringLiteral("<groups>").repeated(20000)) << true << none;
    QTest::newRow("device state nested 300000 deep")
        << frameOf(QStringLiteral("<ups_device_state>") + nested(QStringLiteral("<a>1"), 300000, "</a>") +
                   QStringLiteral("</ups_device_state>"))
        << true << none;
    // nested(root, 1, QString()) is just the opening root tag; with kMaxReplyDepth p levels below
    // it the depth is kMaxReplyDepth + 1, one too many. The next row has kMaxReplyDepth - 1 levels
    // plus the root, exactly the bound, and is read.
    QTest::newRow("device state one level too deep")
        << frameOf(nested(QStringLiteral("<ups_device_state>"), 1, QString()) +
                   nested(QStringLiteral("<p>1"), Luminorix::kMaxReplyDepth, QStringLiteral("</p>")) +
                   QStringLiteral("</ups_device_state>"))
        << true << none;
    QTest::newRow("device state as deep as allowed")
        << frameOf(QStringLiteral("<ups_device_state>") +
                   nested(QStringLiteral("<p>1"), Luminorix::kMaxReplyDepth - 1, QStringLiteral("</p>")) +
                   QStringLiteral("</ups_device_state>"))
        << false << QStringList{QStringLiteral("upsDeviceState:1")};
    // In this row the text alone is kMaxFrameLength characters. In the next row the tags add 17 +
    // 18 = 35 characters to kMaxReplyBytes - 34 sevens, so the ASCII text is kMaxReplyBytes + 1
    // bytes, one past the reply bound.
    QTest::newRow("compressed text longer than the frame bound")
        << frameOf(QStringLiteral("<service_version>") +
                   QString(int(Luminorix::kMaxFrameLength), QLatin1Char('7')) +
                   QStringLiteral("</service_version>"))
        << true << none;
    // Refused before it is inflated: the frame is short, its declared size is not.
    QTest::newRow("payload declaring a byte past the reply bound")
        << frameOf(QStringLiteral("<service_version>") +
                   QString(int(Luminorix::kMaxReplyBytes) - 34, QLatin1Char('7')) +
                   QStringLiteral("</service_version>"))
        << true << none;
    QTest::newRow("40000 attributes") << frameOf(withAttributes(40000)) << true << none;
    // One attribute past kMaxReplyAttributes on a single element drops the frame; the next row,
    // exactly at the bound, is emitted as a device state.
    QTest::newRow("one attribute too many")
        << frameOf(withAttributes(Luminorix::kMaxReplyAttributes + 1)) << true << none;
    QTest::newRow("as many attributes as allowed")
        << frameOf(withAttributes(Luminorix::kMaxReplyAttributes)) << false
        << QStringList{QStringLiteral("upsDeviceState:1")};
    // The pre-scan refuses any prefix declaration, so even a known root is dropped.
    QTest::newRow("namespace prefixes")
        << frameOf(QStringLiteral("<service_version xmlns:p=\"u\"><p:v>1</p:v></service_version>")) << true
        << none;
    // 40000 sibling elements one level below the root stay inside the depth bound, so width alone
    // does not drop a reply.
    QTest::newRow("many children") << frameOf(QStringLiteral("<ups_device_state>") +
                                              QStringLiteral("<p>1</p><q>2</q>").repeated(20000) +
                                              QStringLiteral("</ups_device_state>"))
                                   << false << QStringList{QStringLiteral("upsDeviceState:1")};
    QTest::newRow("many children, stream reader")
        << frameOf(QStringLiteral("<?xml version=\"1.0\"?><ups_logs>") +
                   QStringLiteral("<log_1>a</log_1>").repeated(20000) + QStringLiteral("</ups_logs>"))
        << false << QStringList{QStringLiteral("upsLogs:1")};
}

void TestLinkHostile::bounds_data()
{
    QTest::addColumn<QString>("xml");
    QTest::addColumn<bool>("within");
    using Luminorix::kMaxReplyAttributes;
    using Luminorix::kMaxReplyDepth;
    // Every attribute here has the same name a; the rows that use it are within, so the scan
    // counts attributes without refusing repeated names.
    const QString attributes = QStringLiteral(" a=\"1\"").repeated(kMaxReplyAttributes);

    // Empty input is within: the scan refuses only what it finds.
    QTest::newRow("empty") << QString() << true;
    QTest::newRow("plain reply") << QStringLiteral("<a><b>1</b></a>") << true;
    // Markup inside a comment, here an element with two attributes, is neither nested nor counted.
    QTest::newRow("declaration and comment")
        << QStringLiteral("<?xml version=\"1.0\"?><!-- <x a=\"\" b=\"\"> --><a/>") << true;
    QTest::newRow("depth at the bound") << nested("<d>", kMaxReplyDepth, "</d>") << true;
    QTest::newRow("depth over the bound") << nested("<d>", kMaxReplyDepth + 1, "</d>") << false;
    // Depth is counted as elements open, so input that never closes is refused once it goes past
    // the bound.
    QTest::newRow("over the bound, never closed")
        << QStringLiteral("<d>").repeated(kMaxReplyDepth + 1) << false;
    // Empty and closed elements drop back each time, so 2 × kMaxReplyDepth siblings stay two deep.
    QTest::newRow("empty elements do not nest")
        << QStringLiteral("<r>") + QStringLiteral("<e/>").repeated(kMaxReplyDepth * 2) +
               QStringLiteral("</r>")
        << true;
    QTest::newRow("closed elements do not nest")
        << QStringLiteral("<r>") + QStringLiteral("<e></e>").repeated(kMaxReplyDepth * 2) +
               QStringLiteral("</r>")
        << true;
    // The limit is per element: the bound on <a> passes, one more (z in single quotes) fails, on
    // an empty element too, and the full count on both <a> and <b> passes.
    QTest::newRow("attributes at the bound") << QStringLiteral("<a%1></a>").arg(attributes) << true;
    QTest::newRow("attributes over the bound") << QStringLiteral("<a%1 z='2'></a>").arg(attributes) << false;
    QTest::newRow("over the bound on an empty element")
        << QStringLiteral("<a%1 z=\"\"/>").arg(attributes) << false;
    QTest::newRow("attributes spread over elements")
        << QStringLiteral("<a%1><b%1></b></a>").arg(attributes) << true;
    // A > and quotes inside an attribute value, and quotes in text, neither open nor close a tag
    // for the scan.
    QTest::newRow("quotes and tags in text and values")
        << QStringLiteral("<a x=\"'>'\">\"\"\"\"\"\"\"\"\"\"\"\"\"\"\"\"\"\"</a>") << true;
    // CDATA content is text: kMaxReplyDepth + 1 opening tags inside it neither nest nor add
    // attributes.
    QTest::newRow("markup in CDATA") << QStringLiteral("<a><![CDATA[") +
                                            QStringLiteral("<d x=\"\">").repeated(kMaxReplyDepth + 1) +
                                            QStringLiteral("]]></a>")
                                     << true;
    // A default namespace passes; a prefix, on an element name or in an xmlns:p declaration, is
    // refused, while a colon in a value or in text is not.
    QTest::newRow("default namespace") << QStringLiteral("<a xmlns=\"u\"><b/></a>") << true;
    QTest::newRow("prefixed name") << QStringLiteral("<p:a></p:a>") << false;
    QTest::newRow("prefix declaration") << QStringLiteral("<a xmlns:p=\"u\"></a>") << false;
    QTest::newRow("colon in a value") << QStringLiteral("<a b=\"c:d\">e:f</a>") << true;
    // Any DOCTYPE is refused, which is what stops entityBomb in receive_data.
    QTest::newRow("document type") << QStringLiteral("<!DOCTYPE a><a></a>") << false;
    // Input that ends inside a value or a comment is still within; whether the reply is complete
    // is left to the readers.
    QTest::newRow("cut off in a value") << QStringLiteral("<a b=\"1") << true;
    QTest::newRow("cut off in a comment") << QStringLiteral("<a><!-- <b") << true;
}

// The pre-scan before any reader: what it lets through and what it refuses.
void TestLinkHostile::bounds()
{
    QFETCH(QString, xml);
    QFETCH(bool, within);
    // withinReplyBounds is called on the text alone, with no socket or controller.
    QCOMPARE(Luminorix::withinReplyBounds(xml), within);
}

void TestLinkHostile::receive()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, dropped);
    QFETCH(QStringList, fired);
    // An empty row would push nothing and prove nothing.
    QVERIFY(!bytes.isEmpty());

    // A stand-in that answers nothing: the test sends the bytes.
    ServiceRig rig;
    QVERIFY(rig.listen(false));
    UpsSocketController controller;
    rig.attach(controller, ServiceRig::quietTiming());
    controller.startReconnecting();
    // Waits until the controller's requests after connecting have reached the rig, so the recorder
    // made next sees only what the pushed bytes cause.
    QVERIFY(rig.waitForRequests(8));
    SignalRecorder recorder(controller);

    // pushRaw sends the row's bytes unchanged, since they are already whole frames or bare
    // headers.
    rig.server.pushRaw(bytes);
    if (dropped) {
        // A drop shows as the rig losing its client while the controller is back to reconnecting;
        // fired is still compared, so a broken reply emits nothing before the drop.
        QVERIFY(rig.waitForClients(0));
        QVERIFY(controller.isReconnecting());
        QCOMPARE(recorder.fired(), fired);
        return;
    }
    // Still connected: the next reply gets through.
    QSignalSpy version(&controller, &UpsSocketController::serviceVersionReceived);
    rig.server.push(kReply.toUtf8());
    QVERIFY(QTest::qWaitFor([&] { return version.count() == 1; }));
    QStringList expected = fired;
    expected << QStringLiteral("serviceVersionReceived:1");
    QStringList actual = recorder.fired();
    // Sorting both lists makes the comparison independent of the order the recorder lists the
    // signals in.
    expected.sort();
    actual.sort();
    QCOMPARE(actual, expected);
}

void TestLinkHostile::bufferSeamSurvivesTheSameInputs()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, dropped);
    UpsSocketController controller;
    QBuffer buffer;
    // The row's bytes are followed by one good frame; the spy is checked right after
    // readMessagesFrom returns, so the buffer is read and its signals emitted within that call.
    buffer.setData(bytes + frameOf(kReply));
    QVERIFY(buffer.open(QIODevice::ReadOnly));
    QSignalSpy version(&controller, &UpsSocketController::serviceVersionReceived);
    controller.readMessagesFrom(buffer);
    // Reading stops at the first bad frame, as the abort would.
    QCOMPARE(version.count(), dropped ? 0 : 1);
}

// A burst of small frames already read from the network is handled in
// batches: whatever waits on the event loop runs before the burst is through.
void TestLinkHostile::burstYieldsToTheWindow()
{
    // A bare QTcpServer, so the test alone decides what is written and when.
    QTcpServer server;
    QVERIFY(server.listen(QHostAddress::LocalHost));
    UpsSocketController controller;
    controller.setHost(QStringLiteral("127.0.0.1"));
    controller.setPort(server.serverPort());
    controller.setTiming(ServiceRig::quietTiming());
    controller.startReconnecting();
    QTRY_VERIFY_WITH_TIMEOUT(server.hasPendingConnections(), 10000);
    QTcpSocket* service = server.nextPendingConnection();
    QTRY_VERIFY(controller.socket()->state() == QAbstractSocket::ConnectedState);

    const int frames = 1500; // within the loopback buffers, so that it arrives in one read
    int handled = 0;
    int handledWhenTheLoopRan = -1;
    // On the first handled frame a zero-delay timer is queued; it runs only once control is back
    // in the event loop and records how many frames were handled by then. A controller that
    // handled the whole burst in one pass would record 1500.
    QObject::connect(&controller, &UpsSocketController::debugModeEnabled, &controller, [&] {
        if (++handled == 1)
            QTimer::singleShot(0, &controller, [&] { handledWhenTheLoopRan = handled; });
    });
    // 1500 copies of one framed debugging_enabled reply, each emitting debugModeEnabled once.
    service->write(frameOf(QStringLiteral("<debugging_enabled></debugging_enabled>")).repeated(frames));
    QVERIFY(service->waitForBytesWritten(10000));
    QTRY_COMPARE(handled, frames);
    // A value strictly between 0 and frames means the loop ran in the middle of the burst; the
    // message prints the value seen.
    QVERIFY2(handledWhenTheLoopRan > 0 && handledWhenTheLoopRan < frames,
             qPrintable(QString::number(handledWhenTheLoopRan)));
}

LX_TEST_GUILESS_MAIN(TestLinkHostile)
#include "tst_linkhostile.moc"
