// A large device state or configuration read as it inflates: the cipher's
// pieces, the plain reader fed with them and the link's reading of the reply
// must decide as the whole read does and give what it gives.
#include "cipher/fixedkeys.h"
#include "cipher/simplecrypt.h"
#include "link/plainxmlreader.h"
#include "link/replybounds.h"
#include "link/replyparsers.h"
#include "plainxmlcompare.h"
#include "replyreadings.h"
#include "testframes.h"
#include "tests/support/lxtestcore.h"

#include <QtEndian>

using Luminorix::PlainXmlReader;
using namespace PlainXmlCompare;

// Compares reading a reply as its bytes arrive with reading it whole, at three levels: the plain
// reader fed in pieces, the link's reading of a ciphered reply, and cipher texts whose compressed
// payload is damaged.
class TestReadInPieces : public QObject
{
    Q_OBJECT

private slots:
    void readInPiecesAsWhole_data();
    void readInPiecesAsWhole();
    void replyShapesReadAsWhole_data();
    void replyShapesReadAsWhole();
    void damagedStreamsJudgedAsWhole_data();
    void damagedStreamsJudgedAsWhole();
};

namespace {
// A small configuration with nested elements and a value holding ';', which the reply shapes below
// are built on.
const QByteArray kConfiguration = "<ups_configuration><shutdown_delay>7</shutdown_delay><bypass>1</bypass>"
                                  "<names><a>x</a><b>y;z</b></names></ups_configuration>";

// The payload as the cipher carries it: the plain size, then the zlib stream.
QByteArray payloadOf(const QByteArray& plain)
{
    // Level 9 is zlib's strongest setting; the damaged-stream rows split this result after its
    // first four bytes so that the stream can be reused with other declared sizes.
    return qCompress(plain, 9);
}

// A cipher text whose payload is `payload` as given, marked compressed.
QByteArray cipherTextOfPayload(const QByteArray& payload)
{
    // The cipher is told never to compress, so the payload is enciphered exactly as built, damaged
    // or not.
    SimpleCrypt crypt(messageCipherKey());
    crypt.setCompressionMode(SimpleCrypt::CompressionNever);
    QByteArray cipher = crypt.encryptToByteArray(payload);
    // Setting the compression flag in byte 1 afterwards makes deciphering inflate the payload, so
    // a damaged stream reaches the inflation unchanged.
    cipher[1] = char(cipher[1] | SimpleCrypt::CryptoFlagCompression);
    return cipher;
}
// Whether the reply was read in pieces; read whole after all, it was deciphered
// once and handed on whole, `plain`.
void comparePieces(const QByteArray& cipherText, bool inPieces, const QByteArray& plain)
{
    QMap<QString, QString> parameters;
    QByteArray given;
    // The reply limit passed is kMaxReplyBytes; a kind other than None means the piece reader took
    // the reply.
    const Luminorix::ParameterReply kind =
        Luminorix::readParameterReplyInPieces(cipherText, Luminorix::kMaxReplyBytes, &parameters, &given, 0);
    QCOMPARE(kind != Luminorix::ParameterReply::None, inPieces);
    // When the pieces refuse the reply, given must hold the whole deciphered text, so that it can
    // still be read whole.
    if (!inPieces)
        QCOMPARE(given, plain);
}
} // namespace

void TestReadInPieces::readInPiecesAsWhole_data()
{
    QTest::addColumn<QByteArray>("utf8");

    // Long enough to be read as it inflates and to be made its string as it
    // comes (past 64 KiB), with characters of two and three bytes that the
    // piece sizes below cut in every way.
    QByteArray text;
    // Each repetition adds 9 bytes: two ASCII letters, a 2-byte and a 3-byte character, ';' and a
    // space; the loop stops at the first size of at least kPiecesFrom plus 96 KiB.
    while (text.size() < int(Luminorix::kPiecesFrom) + 96 * 1024)
        text += "ab\xc3\xa9\xe2\x82\xac; ";
    QTest::newRow("long value") << "<ups_device_state><a>" + text + "</a><b>1</b></ups_device_state>";
    QTest::newRow("two long values") << "<ups_configuration x=\"1\"><a>" + text + "</a><c><d>2</d>" + text +
                                            "</c></ups_configuration>";
    QTest::newRow("long text in the root") << "<ups_device_state>" + text + "<a>1</a></ups_device_state>";
    // The remaining rows put a bad byte, a reference, a cut character, stray text, a missing end
    // or another root around the long text, so the fed and whole reads must also agree on
    // documents that a read may refuse.
    QTest::newRow("bad byte in long text")
        << "<ups_device_state><a>" + text + "\xff" + text + "</a></ups_device_state>";
    QTest::newRow("reference in long text")
        << "<ups_device_state><a>" + text + "&amp;</a></ups_device_state>";
    QTest::newRow("long text cut in a character")
        << "<ups_device_state><a>" + text + "\xe2\x82</a></ups_device_state>";
    QTest::newRow("long text after the root") << "<ups_device_state><a>1</a></ups_device_state>" + text;
    QTest::newRow("long text before the root") << text + "<ups_device_state></ups_device_state>";
    QTest::newRow("unclosed after long text") << "<ups_device_state><a>" + text;
    QTest::newRow("long text after > in a value")
        << "<ups_device_state a=\"x>" + text + "\"></ups_device_state>";
    // Here the odd byte comes early, in an element placed before the long value.
    QTest::newRow("mark's byte") << "<ups_device_state><a>\x01</a><b>" + text + "</b></ups_device_state>";
    // A root that differs from the device state's only by one trailing letter, so only a full name
    // match tells the two apart.
    QTest::newRow("other root") << "<ups_device_statex><a>" + text + "</a></ups_device_statex>";
}

// Fed in pieces, the reader decides as it does on the whole and gives the same
// tokens and maps; through the cipher, the link reads the reply as it would whole.
void TestReadInPieces::readInPiecesAsWhole()
{
    QFETCH(QByteArray, utf8);
    PlainXmlReader whole;
    // The whole load gives the verdict and, only when it accepts, the tokens that every fed reader
    // must reproduce.
    const bool plain = whole.load(utf8);
    const QStringList tokens = plain ? stringTokens(whole) : QStringList();
    // Pieces of 3 bytes, 4 KiB, 64 KiB, and the whole document in one piece; the 3-byte pieces cut
    // nearly every multibyte character.
    for (const int size : {3, 4096, 65536, int(utf8.size())}) {
        PlainXmlReader fed;
        // begin is told the total size before any piece is fed.
        fed.begin(utf8.size());
        for (int at = 0; at < utf8.size(); at += size)
            fed.feed(utf8.constData() + at, qMin(size, utf8.size() - at));
        // finish gives the fed reader's verdict, which must equal the whole load's.
        QCOMPARE(fed.finish(), plain);
        if (plain)
            QCOMPARE(stringTokens(fed), tokens);
        // Read as they come, the tokens read go before the next piece.
        PlainXmlReader keptUp;
        keptUp.begin(utf8.size());
        QStringList read;
        const auto readFed = [&] {
            // readNextFed returns false once the bytes fed so far give no further token, so each
            // call takes only what is ready and leaves the rest for the next piece.
            while (keptUp.readNextFed()) {
                QString text;
                keptUp.appendText(text);
                read
                    << QStringLiteral("%1|%2|%3").arg(int(keptUp.tokenType())).arg(keptUp.nameString(), text);
            }
        };
        for (int at = 0; at < utf8.size(); at += size) {
            keptUp.feed(utf8.constData() + at, qMin(size, utf8.size() - at));
            readFed();
        }
        // Tokens that only the end of input completes come out after finish, hence the last
        // readFed.
        QCOMPARE(keptUp.finish(), plain);
        readFed();
        if (plain)
            QCOMPARE(read, tokens);
    }

    QMap<QString, QString> expected;
    // The expected kind and parameters come from the plain reader working on the bytes before
    // enciphering.
    const Luminorix::ParameterReply expectedKind = Luminorix::readPlainParameterReply(utf8, &expected);
    QMap<QString, QString> parameters;
    QByteArray given;
    SimpleCrypt crypt(messageCipherKey());
    // Enciphered with the cipher's default settings, in the form the link would receive it.
    const QByteArray cipherText = crypt.encryptToByteArray(utf8);
    const Luminorix::ParameterReply kind =
        Luminorix::readParameterReplyInPieces(cipherText, Luminorix::kMaxReplyBytes, &parameters, &given);
    QVERIFY(kind == expectedKind);
    QCOMPARE(parameters, expected);
    // A refused read must hand on the whole text; an accepted one leaves a non-empty leading part
    // of it in given.
    if (kind == Luminorix::ParameterReply::None)
        QCOMPARE(given, utf8);
    else
        QVERIFY(utf8.startsWith(given) && !given.isEmpty());
}

// Every shape of a device state or configuration the whole read takes is read
// in pieces and gives the same parameters; what the pieces refuse is read
// whole after all, with the whole read's verdict.
void TestReadInPieces::replyShapesReadAsWhole_data()
{
    QTest::addColumn<QByteArray>("utf8");
    // inPieces says whether the piece reader takes the reply; accepted is the whole read's
    // verdict.
    QTest::addColumn<bool>("inPieces");
    QTest::addColumn<bool>("accepted");
    const QByteArray& c = kConfiguration;
    QTest::newRow("compact") << c << true << true;
    QTest::newRow("indented layout") << indented(QString::fromUtf8(c)).toUtf8() << true << true;
    QTest::newRow("indented with empty tags")
        << indented(QStringLiteral("<ups_configuration><a></a><b x=\"1\"></b><c>2</c></ups_configuration>"))
               .toUtf8()
        << true << true;
    QTest::newRow("empty tags") << QByteArray("<ups_configuration><a/><b x=\"1\"/><c>2</c><d><e/>3</d>"
                                              "</ups_configuration>")
                                << true << true;
    QTest::newRow("empty root") << QByteArray("<ups_device_state isUpsFound=\"1\" isProperDevice=\"0\"/>")
                                << true << true;
    QTest::newRow("four bytes of UTF-8")
        << QByteArray("<ups_device_state a=\"\xf0\x9f\x98\x80\"><b>x\xf0\x9f\x98\x80y</b></ups_device_state>")
        << true << true;
    QTest::newRow("line ends of CR LF and CR")
        << QByteArray(
               "<ups_configuration>\r\n<a>1\r\n2\r3</a>\r\n<b>\r</b><c>x\r</c></ups_configuration>\r\n")
        << true << true;
    QTest::newRow("comments") << QByteArray(
                                     "<ups_configuration><!-- c --><a>1<!-- <x> & ]]> -->2</a><b><!----></b>"
                                     "</ups_configuration>")
                              << true << true;
    // Data after the root, even a NUL or a byte that is not UTF-8, is taken both ways, while the
    // three rows after these show that some markup past the root is still refused by both.
    QTest::newRow("one trailing NUL") << c + QByteArray(1, '\0') << true << true;
    QTest::newRow("one trailing byte not UTF-8") << c + "\xff" << true << true;
    QTest::newRow("text after the root") << c + "x" << true << true;
    QTest::newRow("a second root") << c + c << true << true;
    QTest::newRow("a document type after the root") << c + "<!DOCTYPE x>" << false << false;
    QTest::newRow("nested too deep after the root") << c + QByteArray("<x>").repeated(1025) << false << false;
    QTest::newRow("a prefix after the root") << c + "<p:x>" << false << false;
    // Several rows from here are given up by the pieces but still accepted whole, such as a
    // comment with a double dash, a comment before the root or another encoding; comparePieces
    // then checks that the whole text is handed on.
    QTest::newRow("comment with a double dash")
        << QByteArray("<ups_configuration><a>1<!-- a -- b --></a></ups_configuration>") << false << true;
    QTest::newRow("comment before the root") << "<!-- c -->" + c << false << true;
    // A version 1.0 declaration, with or without a UTF-8 encoding, is read in pieces; a second
    // declaration, one after white space and version 1.1 are refused both ways.
    QTest::newRow("declaration") << "<?xml version=\"1.0\"?>" + c << true << true;
    QTest::newRow("declaration of UTF-8")
        << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n" + c << true << true;
    QTest::newRow("declaration twice")
        << "<?xml version=\"1.0\"?><?xml version=\"1.0\"?>" + c << false << false;
    QTest::newRow("declaration after white space") << " <?xml version=\"1.0\"?>" + c << false << false;
    QTest::newRow("declaration of another version") << "<?xml version=\"1.1\"?>" + c << false << false;
    QTest::newRow("declaration of another encoding")
        << "<?xml version=\"1.0\" encoding=\"ISO-8859-2\"?>" + c << false << true;
    QTest::newRow("character data") << QByteArray(
                                           "<ups_configuration><a><![CDATA[<1>]]></a></ups_configuration>")
                                    << false << true;
    QTest::newRow("reference") << QByteArray("<ups_configuration><a>1&amp;2</a></ups_configuration>") << false
                               << true;
    QTest::newRow("unclosed root") << QByteArray("<ups_configuration><a>1</a>") << false << true;
    QTest::newRow("other root") << QByteArray("<ups_configurations><a>1</a></ups_configurations>") << false
                                << true;
}

void TestReadInPieces::replyShapesReadAsWhole()
{
    QFETCH(QByteArray, utf8);
    QFETCH(bool, inPieces);
    QFETCH(bool, accepted);
    // readWhole gives the verdict and text for reading the bytes all at once.
    const ReplyReadings::Reading whole = ReplyReadings::readWhole(utf8);
    QCOMPARE(whole.accepted, accepted);
    // The whole read of a plain reply is QXmlStreamReader's.
    const ReplyReadings::Reading byStream = ReplyReadings::readByStream(utf8);
    // The two readings must agree on everything their text() renders.
    QCOMPARE(whole.text(), byStream.text());

    const QByteArray cipherText = ReplyReadings::cipherTextOf(utf8);
    // The ciphered reply read by the link must end in the whole read's text, and its head must be
    // a leading part of the plain bytes.
    const ReplyReadings::Reading read = ReplyReadings::readCipherText(cipherText, 0);
    QCOMPARE(read.text(), whole.text());
    QVERIFY(utf8.startsWith(read.head));
    comparePieces(cipherText, inPieces, utf8);
}

// A stream zlib reads otherwise than the whole inflation is judged by the whole
// inflation, from the payload deciphered once.
void TestReadInPieces::damagedStreamsJudgedAsWhole_data()
{
    QTest::addColumn<QByteArray>("payload");
    QTest::addColumn<bool>("inPieces");
    QTest::addColumn<bool>("accepted");
    // Long enough for several pieces.
    QByteArray document = "<ups_configuration>";
    for (int i = 0; document.size() < 200 * 1024; ++i)
        document += QStringLiteral("<p%1>%2</p%1>").arg(i).arg(i * 7919 % 100003).toUtf8();
    document += "</ups_configuration>";
    const QByteArray payload = payloadOf(document);
    // The zlib stream without qCompress's four size bytes.
    const QByteArray stream = payload.mid(4);
    // Puts a chosen size in front of the stream, written big-endian as qCompress writes it.
    const auto declaring = [&stream](quint32 size) {
        QByteArray declared(4, '\0');
        qToBigEndian<quint32>(size, declared.data());
        return declared + stream;
    };
    QTest::newRow("whole") << payload << true << true;
    // Bytes after the end of the stream, whether a whole second stream or one byte, are accepted
    // both ways.
    QTest::newRow("a second stream") << payload + stream << true << true;
    QTest::newRow("one byte after the stream") << payload + "x" << true << true;
    // Level 0 stores the blocks uncompressed; that stream is placed after the original size bytes,
    // which still match the document.
    QTest::newRow("stored blocks") << QByteArray(payload.left(4) + [&document] {
        QByteArray out = qCompress(document, 0);
        return out.mid(4);
    }()) << true << true;
    // Each row from here damages the stream or its declared size, and both reads must refuse it.
    QTest::newRow("stream cut short") << payload.left(payload.size() / 2) << false << false;
    QTest::newRow("stream without its check") << payload.left(payload.size() - 4) << false << false;
    QTest::newRow("check damaged") << QByteArray(payload.left(payload.size() - 1) + "\x55") << false << false;
    QTest::newRow("size declared larger") << declaring(quint32(document.size() + 1)) << false << false;
    QTest::newRow("size declared smaller") << declaring(quint32(document.size() - 1)) << false << false;
    QByteArray flipped = payload;
    // XOR with 0x21 flips two bits of the middle byte.
    flipped[flipped.size() / 2] = char(flipped[flipped.size() / 2] ^ 0x21);
    QTest::newRow("a block damaged") << flipped << false << false;
    QTest::newRow("no stream") << QByteArray(payload.left(4) + "not a deflate stream") << false << false;
}

void TestReadInPieces::damagedStreamsJudgedAsWhole()
{
    QFETCH(QByteArray, payload);
    QFETCH(bool, inPieces);
    QFETCH(bool, accepted);
    // The damaged payload, enciphered with the compression flag set.
    const QByteArray cipherText = cipherTextOfPayload(payload);
    SimpleCrypt crypt(messageCipherKey());
    // Deciphered once, whole, giving the reference that both the whole read and comparePieces use.
    const QByteArray whole = crypt.decryptToByteArray(cipherText);
    const ReplyReadings::Reading wholeRead = ReplyReadings::readWhole(whole);
    QCOMPARE(wholeRead.accepted, accepted);
    // The link's reading of the cipher text must end as the whole read does.
    QCOMPARE(ReplyReadings::readCipherText(cipherText, 0).text(), wholeRead.text());
    comparePieces(cipherText, inPieces, whole);
}

LX_TEST_GUILESS_MAIN(TestReadInPieces)
#include "tst_readinpieces.moc"
