/*
 * Checks SimpleCrypt's cipher format by writing and opening cipher texts by hand. A text is a
 * version byte 0x03 and a flags byte (0x01 compressed, 0x02 checksum, 0x04 SHA-1), followed by a
 * body of random byte, integrity field and payload under a chain of XOR with the key bytes and the
 * previous cipher byte. Helpers build zlib payloads and raw deflate streams bit by bit to probe
 * the inflater's rules, and MessageCapture records log messages so a test can check their context
 * or that a failure stays silent. Other cases cover the strictly-shorter rule of automatic
 * compression, per-thread compressor state, repeated replies, the text and message wrappers and
 * the fixed keys.
 */
#include "cipher/cipherwrappers.h"
#include "cipher/fixedkeys.h"
#include "cipher/simplecrypt.h"
#include "tests/support/lxtestcore.h"

#include <QCryptographicHash>
#include <QThread>
#include <QtEndian>
#include <zlib.h>

namespace {
const quint64 testKey = 0x0123456789ABCDEFull;
// Differs in every byte: the chain does not carry a key difference past the
// positions of the differing key bytes, so a near key can pass a short text.
const quint64 otherKey = 0xFEDCBA9876543210ull;

// The function names that the log context carries for warnings raised inside the two byte-array
// calls. warningContext compares against them.
const char encryptSignature[] = "QByteArray SimpleCrypt::encryptToByteArray(QByteArray)";
const char decryptSignature[] = "QByteArray SimpleCrypt::decryptToByteArray(QByteArray)";
const char versionWarning[] = "Invalid version or not a cyphertext.";

QByteArray checksumField(const QByteArray& payload)
{
    QByteArray field(2, '\0');
    // qChecksum's 16-bit CRC of the payload, stored big-endian, is the two-byte integrity field
    // that flag 0x02 calls for.
    qToBigEndian<quint16>(qChecksum(payload.constData(), uint(payload.size())), field.data());
    return field;
}

QByteArray sha1(const QByteArray& payload)
{
    // The 20-byte digest is the integrity field for flag 0x04.
    return QCryptographicHash::hash(payload, QCryptographicHash::Sha1);
}

// The format written out by hand: version, flags, then random byte, integrity
// field and payload under the chain c[i] = b[i] ^ k[i % 8] ^ c[i - 1].
QByteArray handBuild(quint64 key, int flags, const QByteArray& payload, char randomByte = char(0x5A))
{
    QByteArray body(1, randomByte);
    // When both bits are set, 0x02 wins and no digest is added; the "both integrity flags" row
    // relies on this.
    if (flags & 0x02)
        body += checksumField(payload);
    else if (flags & 0x04)
        body += sha1(payload);
    body += payload;
    QByteArray out;
    out += char(0x03);
    out += char(flags);
    quint8 previous = 0;
    for (int i = 0; i < body.size(); ++i) {
        // Body byte i is XORed with key byte i % 8, counted from the key's lowest byte, and with
        // the previous cipher byte, 0 before the first. For example, body byte 9 uses key byte 1
        // and cipher byte 8.
        const quint8 c = quint8(body[i]) ^ quint8(key >> (8 * (i % 8))) ^ previous;
        out += char(c);
        previous = c;
    }
    return out;
}

// A body (random byte, integrity field, payload) sealed by hand as it stands.
QByteArray handSeal(quint64 key, int flags, const QByteArray& body)
{
    // The same chain as handBuild, but the body is sealed exactly as given, so a test can put in a
    // wrong integrity field.
    QByteArray out;
    out += char(0x03);
    out += char(flags);
    quint8 previous = 0;
    for (int i = 0; i < body.size(); ++i) {
        const quint8 c = quint8(body[i]) ^ quint8(key >> (8 * (i % 8))) ^ previous;
        out += char(c);
        previous = c;
    }
    return out;
}

// The body of a cipher text deciphered by hand, random byte included.
QByteArray handOpen(quint64 key, const QByteArray& cipher)
{
    QByteArray body;
    quint8 previous = 0;
    // Starts past version and flags, so the key index counts from the first body byte. previous is
    // the cipher byte just read, which undoes the chain.
    for (int i = 2; i < cipher.size(); ++i) {
        const quint8 c = quint8(cipher[i]);
        body += char(c ^ quint8(key >> (8 * ((i - 2) % 8))) ^ previous);
        previous = c;
    }
    return body;
}

// A bare zlib stream at level 9, without qCompress's size prefix.
QByteArray zlibStream(const QByteArray& data)
{
    // compressBound gives zlib's worst-case size for the buffer, and size is then cut to what
    // compress2 actually wrote.
    uLongf size = compressBound(uLong(data.size()));
    QByteArray stream(int(size), '\0');
    compress2(reinterpret_cast<Bytef*>(stream.data()), &size,
              reinterpret_cast<const Bytef*>(data.constData()), uLong(data.size()), 9);
    stream.resize(int(size));
    return stream;
}

// A qCompress payload whose declared size is replaced.
QByteArray withDeclaredSize(QByteArray compressed, quint32 size)
{
    // Overwrites only the first four bytes, qCompress's big-endian length prefix; the stream after
    // them is left as it is.
    qToBigEndian<quint32>(size, compressed.data());
    return compressed;
}

// Deflate data bit by bit, as RFC 1951 packs it: numbers from their lowest bit,
// Huffman codes from their highest.
class BitWriter
{
public:
    // Lowest bit first, as deflate packs header fields and extra bits; bits(2, 2) pushes 0 and
    // then 1.
    BitWriter& bits(quint32 value, int count)
    {
        for (int i = 0; i < count; ++i)
            push((value >> i) & 1);
        return *this;
    }
    // Highest bit first, as deflate packs Huffman codes; code(2, 2) pushes 1 and then 0.
    BitWriter& code(quint32 code, int length)
    {
        for (int i = length - 1; i >= 0; --i)
            push((code >> i) & 1);
        return *this;
    }
    BitWriter& align()
    {
        // The next bit starts a fresh byte. The unused high bits of the byte now left behind stay
        // zero, as a stored block needs.
        bitsUsed = 0;
        return *this;
    }
    BitWriter& raw(const QByteArray& bytes)
    {
        // Stored-block bytes begin on a byte boundary and are appended whole, not bit by bit.
        align();
        written += bytes;
        return *this;
    }
    QByteArray bytes() const { return written; }

private:
    void push(quint32 bit)
    {
        // A byte is appended only when the last one is full or align() was called, so bytes() can
        // end in a partly filled byte.
        if (bitsUsed == 0)
            written += '\0';
        if (bit)
            written[written.size() - 1] = char(written[written.size() - 1] | (1 << bitsUsed));
        // Counts 0 to 7 and wraps, so every eighth bit opens a new byte.
        bitsUsed = (bitsUsed + 1) & 7;
    }
    QByteArray written;
    int bitsUsed = 0;
};

// A qCompress payload around raw deflate data, its trailer the sum of plain.
QByteArray zlibPayload(const QByteArray& deflate, const QByteArray& plain,
                       const QByteArray& header = "\x78\x01")
{
    QByteArray out(4, '\0');
    // The four-byte big-endian plain size is the prefix qCompress writes. The header, two zlib
    // bytes, follows it.
    qToBigEndian<quint32>(quint32(plain.size()), out.data());
    QByteArray sum(4, '\0');
    // The trailer is the big-endian Adler-32 of plain, whatever the deflate data really decodes
    // to. So a stream that yields other bytes fails the sum even when its size matches.
    qToBigEndian<quint32>(
        quint32(adler32(1, reinterpret_cast<const Bytef*>(plain.constData()), uInt(plain.size()))),
        sum.data());
    return out + header + deflate + sum;
}

// The canonical codes of RFC 1951 for the given lengths.
QVector<quint32> canonicalCodes(const QVector<int>& lengths)
{
    QVector<quint32> codes(lengths.size());
    quint32 next = 0;
    // Codes go out by increasing length and, within one length, by increasing symbol; next doubles
    // on each step to a longer length. For example, lengths {1, 2, 2} give codes 0, 10 and 11. A
    // symbol of length 0 keeps code 0 and is never written.
    for (int length = 1; length <= 15; ++length, next <<= 1) {
        for (int s = 0; s < lengths.size(); ++s) {
            if (lengths[s] == length)
                codes[s] = next++;
        }
    }
    return codes;
}

// A final dynamic block: its counts, code length code (lengths by symbol) and
// the run of code lengths as (symbol, extra bits) pairs. The block's own codes
// follow from the caller.
struct LengthSymbol
{
    int symbol;
    int extra;
};
// The order of RFC 1951 in which the lengths of the code length code are sent.
const QVector<int> codeLengthOrder = {16, 17, 18, 0, 8, 7, 9, 6, 10, 5, 11, 4, 12, 3, 13, 2, 14, 1, 15};
// Eight three-bit codes: lengths 0 to 3 and 8, and the three repeats.
const QVector<int> plainCodeLengths = {3, 3, 3, 3, 0, 0, 0, 0, 3, 0, 0, 0, 0, 0, 0, 0, 3, 3, 3};

BitWriter dynamicBlock(int litCount, int distCount, const QVector<int>& codeLengths,
                       const QVector<LengthSymbol>& run)
{
    BitWriter w;
    // Writes BFINAL 1, BTYPE 2 (dynamic), HLIT = litCount - 257 and HDIST = distCount - 1. HCLEN
    // is 14, so 14 + 4 = 18 lengths of three bits follow.
    w.bits(1, 1).bits(2, 2).bits(quint32(litCount - 257), 5).bits(quint32(distCount - 1), 5).bits(18 - 4, 4);
    for (int i = 0; i < 18; ++i) // the last in the order, 15, stays 0
        w.bits(quint32(codeLengths[codeLengthOrder[i]]), 3);
    // Each run entry is written with its canonical code. Repeat symbols 16, 17 and 18 then carry
    // 2, 3 and 7 extra bits, lowest bit first.
    const QVector<quint32> codes = canonicalCodes(codeLengths);
    for (const LengthSymbol& s : run) {
        w.code(codes[s.symbol], codeLengths[s.symbol]);
        if (s.symbol >= 16)
            w.bits(quint32(s.extra), s.symbol == 16 ? 2 : (s.symbol == 17 ? 3 : 7));
    }
    return w;
}

// 'a' and end of block one bit each, literal/length symbols 0 to 256, then the
// distance lengths given.
QVector<LengthSymbol> letterARun(QVector<LengthSymbol> distances, int aLength = 1, int endLength = 1)
{
    // {18, 86} gives 11 + 86 = 97 zeros for symbols 0 to 96, and then 'a' (97) gets aLength. {18,
    // 127} gives 138 zeros for symbols 98 to 235, and {18, 9} gives 20 zeros for 236 to 255.
    // Symbol 256 then gets endLength. That makes 257 literal/length lengths before the distances.
    QVector<LengthSymbol> run = {{18, 97 - 11}, {aLength, 0}, {18, 138 - 11}, {18, 20 - 11}, {endLength, 0}};
    return run + distances;
}

// Fixed-code literal/length symbols.
void fixedSymbol(BitWriter& w, int symbol)
{
    // The fixed code of RFC 1951: symbols 0 to 143 take 8 bits from 0x30, 144 to 255 take 9 bits
    // from 0x190, 256 to 279 take 7 bits from 0, and 280 to 287 take 8 bits from 0xC0.
    if (symbol < 144)
        w.code(quint32(0x30 + symbol), 8);
    else if (symbol < 256)
        w.code(quint32(0x190 + symbol - 144), 9);
    else if (symbol < 280)
        w.code(quint32(symbol - 256), 7);
    else
        w.code(quint32(0xC0 + symbol - 280), 8);
}

QByteArray deviceStateXml()
{
    QByteArray xml("<ups_device_state>");
    // Forty nearly equal elements make a text that compression shrinks well; "xml gets compressed"
    // expects flag 0x03 for it in automatic mode.
    for (int i = 0; i < 40; ++i)
        xml += "<param key=\"input_voltage_" + QByteArray::number(i) + "\">230.4</param>";
    return xml + "</ups_device_state>";
}

QByteArray pseudoRandom(int size, quint32 seed)
{
    QByteArray bytes;
    for (int i = 0; i < size; ++i) {
        // A linear congruential step. Each output byte is the top byte of the state, so a given
        // seed yields the same bytes on every run.
        seed = seed * 1103515245u + 12345u;
        bytes += char(seed >> 24);
    }
    return bytes;
}

// Noise followed by a run: somewhere the level-9 form is exactly as long.
QByteArray equalLengthInput()
{
    // Tries noise lengths 16 to 63 and run lengths 0 to 127 in order and returns the first input
    // whose level-9 form has the input's own size. It returns empty if none is found, which the
    // caller checks.
    for (int noise = 16; noise < 64; ++noise) {
        for (int run = 0; run < 128; ++run) {
            const QByteArray candidate = pseudoRandom(noise, 7) + QByteArray(run, 'a');
            if (qCompress(candidate, 9).size() == candidate.size())
                return candidate;
        }
    }
    return QByteArray();
}

struct LoggedMessage
{
    QtMsgType type;
    QByteArray category;
    QByteArray function;
    QString text;
};

// Collects every message while it lives, for checks that ignoreMessage cannot do:
// the log context, and that a failure stays silent.
class MessageCapture
{
public:
    MessageCapture()
    {
        // The list is one static shared by every capture and is emptied on each construction, so a
        // test sees only what was logged since then.
        messages().clear();
        // The earlier handler is saved and put back by the destructor. While a capture lives,
        // messages are recorded and not passed on.
        earlierHandler = qInstallMessageHandler(&MessageCapture::handle);
    }
    ~MessageCapture() { qInstallMessageHandler(earlierHandler); }
    static QList<LoggedMessage>& messages()
    {
        static QList<LoggedMessage> list;
        return list;
    }

private:
    static void handle(QtMsgType type, const QMessageLogContext& context, const QString& text)
    {
        messages().append({type, QByteArray(context.category), QByteArray(context.function), text});
    }
    QtMessageHandler earlierHandler;
};
} // namespace

class TestCipher : public QObject
{
    Q_OBJECT

private slots:
    void handBuiltDecrypts_data();
    void handBuiltDecrypts();
    void encryptFollowsFormat_data();
    void encryptFollowsFormat();
    void everyBodyLength();
    void compressedPayloadIsQCompress_data();
    void compressedPayloadIsQCompress();
    void repeatedRequestsCompressAsTheirOwn();
    void autoModeAtEveryShortLength();
    void compressionInParallelThreads();
    void repeatedRepliesReadAlike_data();
    void repeatedRepliesReadAlike();
    void sameMessage_data();
    void sameMessage();
    void decryptFailures_data();
    void decryptFailures();
    void declaredSizeBound_data();
    void declaredSizeBound();
    void inflationByHand_data();
    void inflationByHand();
    void warningContext_data();
    void warningContext();
    void textForms();
    void keyChanges();
    void messageWrappers_data();
    void messageWrappers();
    void decryptEmptyMessage();
    void computerPasswords_data();
    void computerPasswords();
    void keysDoNotMix();
    void fixedKeysDistinct();
};

void TestCipher::handBuiltDecrypts_data()
{
    QTest::addColumn<quint64>("key");
    QTest::addColumn<QByteArray>("cipher");
    QTest::addColumn<QByteArray>("plain");

    const QByteArray text("Ala ma kota, a kot ma Al\xc4\x99");
    const QByteArray xml = deviceStateXml();
    const QByteArray packed = qCompress(xml, 9);
    // These six rows pair compression on or off with a checksum, a digest or no integrity field.
    QTest::newRow("checksum") << testKey << handBuild(testKey, 0x02, text) << text;
    QTest::newRow("checksum, compressed") << testKey << handBuild(testKey, 0x03, packed) << xml;
    QTest::newRow("sha1") << testKey << handBuild(testKey, 0x04, text) << text;
    QTest::newRow("sha1, compressed") << testKey << handBuild(testKey, 0x05, packed) << xml;
    QTest::newRow("no integrity field") << testKey << handBuild(testKey, 0x00, text) << text;
    QTest::newRow("compressed, no integrity field") << testKey << handBuild(testKey, 0x01, packed) << xml;
    // With both flags only the checksum counts; the would-be digest is data.
    const QByteArray digestThenText = sha1(text) + text;
    QTest::newRow("both integrity flags")
        << testKey << handBuild(testKey, 0x06, digestThenText) << digestThenText;
    QTest::newRow("key of value 0") << quint64(0) << handBuild(0, 0x02, text) << text;
    // 0x0A is the checksum bit 0x02 plus the bit 0x08, which has no meaning; decryption goes by
    // the known bits alone.
    QTest::newRow("unknown flag bit ignored") << testKey << handBuild(testKey, 0x0A, text) << text;
    QTest::newRow("random byte 0xFF") << testKey << handBuild(testKey, 0x02, text, char(0xFF)) << text;
    // Four zero bytes declare size 0 with no zlib stream after them, and this decrypts as the
    // compressed form of empty text.
    QTest::newRow("empty payload, 4 zero bytes compressed")
        << testKey << handBuild(testKey, 0x03, QByteArray(4, '\0')) << QByteArray();
    // Zeros come close to deflate's 1032-fold limit, which decryption relies on.
    const QByteArray zeros(int(SimpleCrypt::maxUncompressedSize), '\0');
    QTest::newRow("zeros, exactly the cap")
        << testKey << handBuild(testKey, 0x03, qCompress(zeros, 9)) << zeros;
    // Not what qCompress makes of empty data, but what it would accept.
    QTest::newRow("empty zlib stream declared 0")
        << testKey << handBuild(testKey, 0x03, QByteArray(4, '\0') + zlibStream(QByteArray()))
        << QByteArray();
}

void TestCipher::handBuiltDecrypts()
{
    QFETCH(quint64, key);
    QFETCH(QByteArray, cipher);
    QFETCH(QByteArray, plain);

    // A successful decryption must log nothing, so the capture has to stay empty.
    MessageCapture capture;
    SimpleCrypt crypt(key);
    QCOMPARE(crypt.decryptToByteArray(cipher), plain);
    QCOMPARE(crypt.lastError(), int(SimpleCrypt::ErrorNoError));
    QCOMPARE(MessageCapture::messages().size(), 0);
}

void TestCipher::encryptFollowsFormat_data()
{
    QTest::addColumn<int>("compression");
    QTest::addColumn<int>("integrity");
    QTest::addColumn<QByteArray>("plain");
    QTest::addColumn<int>("flags");

    const QByteArray text("haslo123");
    const QByteArray xml = deviceStateXml();
    QByteArray big;
    // Log lines repeated past 300 KiB give a payload far larger than the other rows.
    while (big.size() < 300 * 1024)
        big += "2026-01-01 12:00:00;UPS1;Input 230.1 V;Output 229.8 V;Load 27 %;Battery 100 %\n";

    const QByteArray equal = equalLengthInput();
    QVERIFY(!equal.isEmpty());
    // One more 'a' must make the compressed form strictly shorter, and this is checked here. The
    // two rows then fall on either side of the rule that automatic mode compresses only when the
    // result is shorter.
    const QByteArray shorter = equal + 'a';
    QVERIFY(qCompress(shorter, 9).size() < shorter.size());

    // The columns are the compression mode (0 automatic, 1 always, 2 never, any other value never)
    // and the integrity mode (0 none, 1 checksum, 2 SHA-1, any other value none). The last column
    // is the flags byte expected.
    QTest::newRow("empty text") << 0 << 1 << QByteArray() << 0x02;
    QTest::newRow("short text stays plain") << 0 << 1 << text << 0x02;
    QTest::newRow("xml gets compressed") << 0 << 1 << xml << 0x03;
    QTest::newRow("compressed form as long: stays plain") << 0 << 1 << equal << 0x02;
    QTest::newRow("compressed form one shorter") << 0 << 1 << shorter << 0x03;
    QTest::newRow("large log page") << 0 << 1 << big << 0x03;
    QTest::newRow("always compress") << 1 << 1 << text << 0x03;
    QTest::newRow("never compress") << 2 << 1 << xml << 0x02;
    QTest::newRow("odd mode never compresses") << 7 << 1 << xml << 0x02;
    QTest::newRow("sha1") << 0 << 2 << xml << 0x05;
    QTest::newRow("sha1, empty text") << 0 << 2 << QByteArray() << 0x04;
    QTest::newRow("no integrity") << 0 << 0 << text << 0x00;
    QTest::newRow("odd mode has no integrity") << 0 << 9 << text << 0x00;
    QTest::newRow("binary with NUL") << 0 << 1 << QByteArray("a\0b\0c", 5) << 0x02;
}

void TestCipher::encryptFollowsFormat()
{
    QFETCH(int, compression);
    QFETCH(int, integrity);
    QFETCH(QByteArray, plain);
    QFETCH(int, flags);

    SimpleCrypt crypt(testKey);
    crypt.setCompressionMode(compression);
    crypt.setIntegrityProtectionMode(integrity);
    const QByteArray cipher = crypt.encryptToByteArray(plain);
    QCOMPARE(crypt.lastError(), int(SimpleCrypt::ErrorNoError));

    // Version, flags and random byte are always there, so empty text with no integrity field still
    // gives 3 bytes.
    QVERIFY(cipher.size() >= 3);
    QCOMPARE(quint8(cipher[0]), quint8(0x03));
    QCOMPARE(int(quint8(cipher[1])), flags);

    // The expected payload and field are rebuilt from the flags alone. The length is then checked
    // as 3 + field + payload before the body is opened by hand.
    const QByteArray payload = (flags & 0x01) ? qCompress(plain, 9) : plain;
    const QByteArray field = (flags & 0x02)   ? checksumField(payload)
                             : (flags & 0x04) ? sha1(payload)
                                              : QByteArray();
    QCOMPARE(cipher.size(), 3 + field.size() + payload.size());
    const QByteArray body = handOpen(testKey, cipher);
    QCOMPARE(body.mid(1, field.size()), field);
    QCOMPARE(body.mid(1 + field.size()), payload);

    // Decryption reads the modes from the flags, not from the object.
    SimpleCrypt reader(testKey);
    QCOMPARE(reader.decryptToByteArray(cipher), plain);
    QCOMPARE(reader.lastError(), int(SimpleCrypt::ErrorNoError));
}

// The chain and the checksum work a word at a time; every tail length must
// still match the byte rule and qChecksum.
void TestCipher::everyBodyLength()
{
    // Integrity modes none, checksum and SHA-1, with every length from 0 to 80 in each, so every
    // tail remainder shows up many times over.
    for (int integrity : {0, 1, 2}) {
        for (int length = 0; length <= 80; ++length) {
            const QByteArray plain = pseudoRandom(length, quint32(length));
            SimpleCrypt crypt(testKey);
            crypt.setCompressionMode(SimpleCrypt::CompressionNever);
            crypt.setIntegrityProtectionMode(integrity);
            const QByteArray cipher = crypt.encryptToByteArray(plain);
            const QByteArray field = integrity == 1   ? checksumField(plain)
                                     : integrity == 2 ? sha1(plain)
                                                      : QByteArray();
            const QByteArray body = handOpen(testKey, cipher);
            QCOMPARE(body.mid(1), field + plain);
            // The random byte comes back out of the body and is fed to handBuild, so the whole
            // cipher text must match the byte rule exactly.
            QCOMPARE(handBuild(testKey, quint8(cipher[1]), plain, body[0]), cipher);
            QCOMPARE(crypt.decryptToByteArray(cipher), plain);
            QCOMPARE(crypt.lastError(), int(SimpleCrypt::ErrorNoError));
        }
    }
}

void TestCipher::compressedPayloadIsQCompress_data()
{
    QTest::addColumn<QByteArray>("plain");

    QByteArray log;
    // Log lines with counters that vary, cut to exactly 1 MiB.
    for (int i = 0; log.size() < (1 << 20); ++i)
        log += "2026-01-01 12:00:" + QByteArray::number(i % 60) + ";UPS" + QByteArray::number(i % 4) +
               ";Input 230." + QByteArray::number(i % 10) + " V;Load " + QByteArray::number(i % 100) + " %\n";
    log.truncate(1 << 20);
    QByteArray xml;
    // Each tag is numbered by the size reached so far, so the block repeats its pattern without
    // being uniform.
    while (xml.size() < 2048)
        xml += "<parameter_" + QByteArray::number(xml.size()) + ">230.4;229.8</parameter_" +
               QByteArray::number(xml.size()) + ">";

    QTest::newRow("empty") << QByteArray();
    QTest::newRow("one byte") << QByteArray("x");
    QTest::newRow("one NUL") << QByteArray(1, '\0');
    QTest::newRow("password") << QByteArray("haslo123");
    QTest::newRow("12 bytes") << QByteArray("aaaaaaaaaaaa");
    QTest::newRow("13 bytes") << QByteArray("aaaaaaaaaaaaa");
    QTest::newRow("poll request") << QByteArray(
        "<get_ups_device_state><pass>5f4dcc3b5aa765d61d8327deb882cf99</pass>"
        "</get_ups_device_state>");
    QTest::newRow("2 KiB XML") << xml;
    QTest::newRow("device state XML") << deviceStateXml();
    QTest::newRow("random 100 bytes") << pseudoRandom(100, 3);
    QTest::newRow("random 64 KiB") << pseudoRandom(64 * 1024, 4);
    QTest::newRow("random 300 KiB") << pseudoRandom(300 * 1024, 5);
    QTest::newRow("zeros 100 KiB") << QByteArray(100 * 1024, '\0');
    QTest::newRow("1 MiB log") << log;
    QTest::newRow("1 MiB log then noise") << log + pseudoRandom(4096, 6);
}

// The compressed payload must be byte for byte what qCompress gives at level 9,
// also when one thread compresses many texts of different sizes in a row.
void TestCipher::compressedPayloadIsQCompress()
{
    QFETCH(QByteArray, plain);

    const QByteArray expected = qCompress(plain, 9);
    // Two rounds with fresh objects. The second round shows that nothing left from the first
    // compression on this thread changes the stream.
    for (int round = 0; round < 2; ++round) {
        SimpleCrypt crypt(testKey);
        crypt.setCompressionMode(SimpleCrypt::CompressionAlways);
        const QByteArray cipher = crypt.encryptToByteArray(plain);
        QCOMPARE(int(quint8(cipher[1])), 0x03);
        // .mid(3) skips the random byte and the two-byte checksum of the default integrity mode.
        QCOMPARE(handOpen(testKey, cipher).mid(3), expected);
        QCOMPARE(crypt.decryptToByteArray(cipher), plain);

        SimpleCrypt automatic(testKey);
        // A default object is in automatic mode: it keeps qCompress's form only when that form is
        // strictly shorter than plain.
        const QByteArray autoCipher = automatic.encryptToByteArray(plain);
        const bool shorter = expected.size() < plain.size();
        QCOMPARE(int(quint8(autoCipher[1])), shorter ? 0x03 : 0x02);
        QCOMPARE(handOpen(testKey, autoCipher).mid(3), shorter ? expected : plain);

        // A short text in between leaves no trace in the next stream.
        QCOMPARE(handOpen(testKey, crypt.encryptToByteArray(QByteArray("ab"))).mid(3),
                 qCompress(QByteArray("ab"), 9));
    }
}

// The poll's requests come round again and again: each, also one that differs from
// another in a single byte and more of them than are kept, gives its own stream.
void TestCipher::repeatedRequestsCompressAsTheirOwn()
{
    QVector<QByteArray> requests;
    // Seven requests that differ only in the device digit.
    for (char device = '1'; device <= '7'; ++device)
        requests.append(QByteArray("<change_device_on_interface><pass>5f4dcc3b5aa765d61d8327deb882cf99</pass>"
                                   "<id>") +
                        device + "</id></change_device_on_interface>");
    SimpleCrypt crypt(testKey);
    crypt.setCompressionMode(SimpleCrypt::CompressionAlways);
    for (int round = 0; round < 3; ++round) {
        // Round 1 takes every second request, so each request follows a different one than in
        // rounds 0 and 2.
        for (int i = 0; i < requests.size(); i += (round == 1 ? 2 : 1)) {
            QByteArray plain = requests.at(i);
            const QByteArray cipher = crypt.encryptToByteArray(plain);
            // Each cipher must hold the request's own stream, whatever was compressed just before
            // it.
            QCOMPARE(handOpen(testKey, cipher).mid(3), qCompress(requests.at(i), 9));
            // A caller changing its text afterwards changes nothing kept.
            plain[plain.size() - 1] = 'x';
            // The original request, enciphered again after the copy was changed, must still give
            // its own stream.
            QCOMPARE(handOpen(testKey, crypt.encryptToByteArray(requests.at(i))).mid(3),
                     qCompress(requests.at(i), 9));
        }
    }
}

// Auto keeps the compressed form only when strictly shorter, at every length
// around the point where that first becomes possible.
void TestCipher::autoModeAtEveryShortLength()
{
    for (int length = 0; length <= 48; ++length) {
        // Four kinds of input at each length: a run of 'a', zeros, noise, and a repeated tag cut
        // to the length.
        const QByteArray inputs[] = {
            QByteArray(length, 'a'), QByteArray(length, '\0'), pseudoRandom(length, quint32(length)),
            QByteArray("<ab><ab><ab><ab><ab><ab><ab><ab><ab><ab><ab><ab>").left(length)};
        for (const QByteArray& plain : inputs) {
            SimpleCrypt crypt(testKey);
            const QByteArray cipher = crypt.encryptToByteArray(plain);
            const QByteArray packed = qCompress(plain, 9);
            // The expected flags and payload follow the strictly-shorter rule worked out directly
            // from qCompress.
            const bool shorter = packed.size() < plain.size();
            QCOMPARE(int(quint8(cipher[1])), shorter ? 0x03 : 0x02);
            QCOMPARE(handOpen(testKey, cipher).mid(3), shorter ? packed : plain);
        }
    }
}

// Each thread keeps its own compressor; none may see another's input.
void TestCipher::compressionInParallelThreads()
{
    const int threadCount = 4;
    // One result per thread. Each slot is written only by its own thread and read only after
    // wait() has returned.
    bool ok[threadCount] = {};
    QVector<QThread*> threads;
    for (int t = 0; t < threadCount; ++t) {
        // Each thread enciphers 40 inputs of noise followed by a run of 'z' whose length depends
        // on the thread. For example, thread 2 at i = 5 has 64 + 485 noise bytes and 405 'z'. A
        // stream built from another thread's input cannot match qCompress.
        threads.append(QThread::create([t, &ok] {
            bool good = true;
            for (int i = 0; i < 40 && good; ++i) {
                const QByteArray plain =
                    pseudoRandom(64 + 97 * i, quint32(t * 1000 + i)) + QByteArray(200 * t + i, 'z');
                SimpleCrypt crypt(testKey);
                crypt.setCompressionMode(SimpleCrypt::CompressionAlways);
                const QByteArray cipher = crypt.encryptToByteArray(plain);
                good = handOpen(testKey, cipher).mid(3) == qCompress(plain, 9) &&
                       crypt.decryptToByteArray(cipher) == plain;
            }
            ok[t] = good;
        }));
    }
    for (QThread* thread : threads)
        thread->start();
    for (QThread* thread : threads) {
        // A thread not finished within 60 seconds fails the test.
        QVERIFY(thread->wait(60000));
        delete thread;
    }
    for (int t = 0; t < threadCount; ++t)
        QVERIFY2(ok[t], qPrintable(QStringLiteral("thread %1").arg(t)));
}

void TestCipher::decryptFailures_data()
{
    QTest::addColumn<QByteArray>("cipher");
    QTest::addColumn<int>("error");
    QTest::addColumn<QString>("warning");

    const QByteArray xml = deviceStateXml();
    const QByteArray packed = qCompress(xml, 9);
    const int keep = -1; // lastError as it was before the call

#ifdef LX_TEST_CONVERTER_FLAVOUR
    // In the converter flavour, an empty cipher text logs its own warning and leaves lastError as
    // it was. Otherwise it counts as a bad version, error 2, with the version warning.
    QTest::newRow("empty cipher text") << QByteArray() << keep << "cypher is empty";
#else
    Q_UNUSED(keep)
    QTest::newRow("empty cipher text") << QByteArray() << 2 << versionWarning;
#endif
    QByteArray v2 = handBuild(testKey, 0x02, "abc");
    // A valid text with its version byte set to 0x02, and then to 0x04; any version other than
    // 0x03 gives error 2 with the warning.
    v2[0] = 0x02;
    QByteArray v4 = v2;
    v4[0] = 0x04;
    QTest::newRow("version 0x02") << v2 << 2 << versionWarning;
    QTest::newRow("version 0x04") << v4 << 2 << versionWarning;
    // Base64 text passed as raw bytes does not begin with 0x03, so it is refused as a bad version
    // and not decoded.
    QTest::newRow("Base64 text given as bytes")
        << handBuild(testKey, 0x02, "abc").toBase64() << 2 << versionWarning;

    // Wrong keys give error 3 with no warning; an empty warning column means no message is
    // expected.
    QTest::newRow("wrong key") << handBuild(otherKey, 0x02, "abc") << 3 << QString();
    QTest::newRow("wrong key, sha1") << handBuild(otherKey, 0x04, "abc") << 3 << QString();
    QByteArray flipped = handBuild(testKey, 0x03, packed);
    // A single bit flipped in the middle of the body is carried on by the chain and refused by the
    // checksum or the inflater.
    flipped[flipped.size() / 2] = char(flipped[flipped.size() / 2] ^ 0x10);
    QTest::newRow("flipped bit") << flipped << 3 << QString();

    // Version alone, or version with flags 0x00 and no body, decrypts to empty with no error. The
    // rows that follow show that any integrity or compression flag with no body gives error 3.
    QTest::newRow("version byte alone") << QByteArray("\x03", 1) << 0 << QString();
    QTest::newRow("no body, no flags") << QByteArray("\x03\x00", 2) << 0 << QString();
    QTest::newRow("no body, checksum") << QByteArray("\x03\x02", 2) << 3 << QString();
    QTest::newRow("no body, sha1") << QByteArray("\x03\x04", 2) << 3 << QString();
    QTest::newRow("no body, compressed") << QByteArray("\x03\x01", 2) << 3 << QString();
    // Flags 0x00 and empty text leave a body of just the random byte. Switching the flags to 0x02
    // afterwards leaves no room for the checksum.
    QTest::newRow("random byte only, checksum")
        << handBuild(testKey, 0x00, QByteArray()).replace(1, 1, "\x02") << 3 << QString();
    // Ten bytes under flag 0x04 are fewer than the 20 bytes of a digest.
    QTest::newRow("digest cut short")
        << handBuild(testKey, 0x00, QByteArray(10, 'x')).replace(1, 1, "\x04") << 3 << QString();

    // Compressed payloads under a valid checksum.
    QTest::newRow("declared size 2 GiB")
        << handBuild(testKey, 0x03, withDeclaredSize(packed, 0x7FFFFFFF)) << 3 << QString();
    // The checksum is computed over the doctored payload, so only the declared size can cause the
    // refusal: above the cap, or simply not the real length.
    QTest::newRow("declared size 4 GiB - 1")
        << handBuild(testKey, 0x03, withDeclaredSize(packed, 0xFFFFFFFF)) << 3 << QString();
    QTest::newRow("declared size just over the cap")
        << handBuild(testKey, 0x03, withDeclaredSize(packed, SimpleCrypt::maxUncompressedSize + 1)) << 3
        << QString();
    QTest::newRow("declared size too large")
        << handBuild(testKey, 0x03, withDeclaredSize(packed, xml.size() + 1)) << 3 << QString();
    QTest::newRow("declared size too small")
        << handBuild(testKey, 0x03, withDeclaredSize(packed, xml.size() - 1)) << 3 << QString();
    QByteArray damaged = packed;
    // Byte 10 lies past the size prefix and the zlib header, inside the deflate data.
    damaged[10] = char(damaged[10] ^ 0x55);
    QTest::newRow("damaged zlib data") << handBuild(testKey, 0x03, damaged) << 3 << QString();
    // Cutting 8 bytes removes the Adler-32 trailer and part of the deflate data.
    QTest::newRow("truncated zlib data")
        << handBuild(testKey, 0x03, packed.left(packed.size() - 8)) << 3 << QString();
    // The size field is set to 8 over 'garbage!', so a plausible size is followed by no zlib
    // header.
    QTest::newRow("not zlib at all") << handBuild(testKey, 0x03,
                                                  withDeclaredSize(QByteArray("\0\0\0\0garbage!", 12), 8))
                                     << 3 << QString();
    // An empty payload, a size prefix of three bytes, and a prefix declaring 1 with no stream are
    // all refused, unlike four zero bytes, which decrypt to empty.
    QTest::newRow("empty payload, compressed") << handBuild(testKey, 0x03, QByteArray()) << 3 << QString();
    QTest::newRow("size prefix cut short") << handBuild(testKey, 0x03, QByteArray(3, '\0')) << 3 << QString();
    QTest::newRow("4 bytes, non-zero size")
        << handBuild(testKey, 0x03, QByteArray("\0\0\0\1", 4)) << 3 << QString();
    // The stream's own Adler-32 trailer is checked apart from zlib.
    for (int byte = 1; byte <= 4; ++byte) {
        QByteArray wrongSum = packed;
        wrongSum[wrongSum.size() - byte] = char(wrongSum[wrongSum.size() - byte] ^ 0x01);
        QTest::addRow("Adler-32 trailer wrong in byte %d", 5 - byte)
            << handBuild(testKey, 0x03, wrongSum) << 3 << QString();
    }
    QTest::newRow("Adler-32 trailer missing")
        << handBuild(testKey, 0x03, packed.left(packed.size() - 4)) << 3 << QString();
    QTest::newRow("Adler-32 trailer cut short")
        << handBuild(testKey, 0x03, packed.left(packed.size() - 1)) << 3 << QString();
    QByteArray dictionary = packed; // FDICT with a header check that still holds
    // FCHECK is chosen so that CMF * 256 + FLG is a multiple of 31, with the FDICT bit 0x20
    // already counted in the sum.
    dictionary[5] = char(0xFF & (0x20 | (31 - (quint8(dictionary[4]) * 256 + 0x20) % 31)));
    QTest::newRow("preset dictionary asked for") << handBuild(testKey, 0x03, dictionary) << 3 << QString();
}

void TestCipher::declaredSizeBound_data()
{
    QTest::addColumn<quint32>("declared");
    QTest::addColumn<int>("streamSize");
    QTest::addColumn<quint32>("limit");
    QTest::addColumn<bool>("fits");

    const quint32 cap = SimpleCrypt::maxUncompressedSize;
    // As these rows show, the declared size fits only when the stream is not empty and the size is
    // at most 1032 times the stream size (10 bytes allow 10320), at most the limit and at most the
    // cap.
    QTest::newRow("small") << 1000u << 10 << cap << true;
    QTest::newRow("deflate's largest expansion") << 10320u << 10 << cap << true;
    QTest::newRow("past deflate's largest expansion") << 10321u << 10 << cap << false;
    QTest::newRow("at the reader's limit") << 4096u << 4096 << 4096u << true;
    QTest::newRow("a byte past the reader's limit") << 4097u << 4096 << 4096u << false;
    QTest::newRow("at the cap") << cap << (1 << 24) << ~0u << true;
    QTest::newRow("past the cap, whatever the limit") << cap + 1 << (1 << 24) << ~0u << false;
    QTest::newRow("4 GiB - 1") << ~0u << (1 << 30) << ~0u << false;
    QTest::newRow("no stream") << 1u << 0 << cap << false;
}

// The bound is checked before the inflater allocates: a refused size costs nothing.
void TestCipher::declaredSizeBound()
{
    QFETCH(quint32, declared);
    QFETCH(int, streamSize);
    QFETCH(quint32, limit);
    QFETCH(bool, fits);
    QCOMPARE(SimpleCrypt::declaredSizeFits(declared, streamSize, limit), fits);

    // A real stream of `declared` zero bytes, as far as it can be built.
    if (declared > 1024 * 1024)
        return;
    const QByteArray plain(int(declared), '\0');
    SimpleCrypt writer(testKey);
    writer.setCompressionMode(SimpleCrypt::CompressionAlways);
    const QByteArray cipher = writer.encryptToByteArray(plain);
    SimpleCrypt reader(testKey);
    // The reader's own limit is passed here, apart from the fixed cap.
    reader.setMaxPlainSize(limit);
    const QByteArray read = reader.decryptToByteArray(cipher);
    // Within the limit the zeros come back whole. Past it, decryption gives empty with an
    // integrity error.
    const bool withinLimit = declared <= limit;
    QCOMPARE(reader.lastError(),
             int(withinLimit ? SimpleCrypt::ErrorNoError : SimpleCrypt::ErrorIntegrityFailed));
    QCOMPARE(read.size(), withinLimit ? plain.size() : 0);
}

// Streams built bit by bit for the inflater's rules. The cipher never refuses a
// stream zlib takes; it takes the few malformed ones zlib refuses whose output
// still has the declared size and Adler-32 (marked "zlib refuses").
void TestCipher::inflationByHand_data()
{
    QTest::addColumn<QByteArray>("payload");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QByteArray>("plain");

    const QByteArray aaa("aaa");
    // After the block header, four one-bit codes follow: three 'a' literals and end of block. In
    // canonical order, 'a' (97) gets code 0 and 256 gets code 1, as both have length 1.
    auto letterA = [](BitWriter w) { return w.code(0, 1).code(0, 1).code(0, 1).code(1, 1).bytes(); };
    // A block of 257 literal/length codes and one distance code of one bit, which RFC 1951
    // permits.
    const QByteArray good = letterA(dynamicBlock(257, 1, plainCodeLengths, letterARun({{1, 0}})));
    QTest::newRow("one distance code of one bit") << zlibPayload(good, aaa) << true << aaa;
    // A single distance length of 0, so the block has no distance code, which is allowed while no
    // match is used.
    QTest::newRow("no distance code")
        << zlibPayload(letterA(dynamicBlock(257, 1, plainCodeLengths, letterARun({{0, 0}}))), aaa) << true
        << aaa;
    // Bytes after the Adler-32 trailer are ignored.
    QTest::newRow("bytes after the trailer") << zlibPayload(good, aaa) + "more" << true << aaa;
    BitWriter emptyBlocks;
    // A stored block that is not final, holding length 3 with its complement and then 'aaa'.
    emptyBlocks.bits(0, 1).bits(0, 2).raw(QByteArray("\x03\x00\xFC\xFF"
                                                     "aaa",
                                                     7));
    // An empty stored block, then a final fixed block holding only end of block, both after all
    // the output is written.
    emptyBlocks.bits(0, 1).bits(0, 2).raw(QByteArray("\x00\x00\xFF\xFF", 4));
    fixedSymbol(emptyBlocks.bits(1, 1).bits(1, 2), 256);
    QTest::newRow("empty blocks after the last byte") << zlibPayload(emptyBlocks.bytes(), aaa) << true << aaa;
    BitWriter longest; // length symbol 284 with all extra bits set: 258, as zlib takes it
    fixedSymbol(longest.bits(1, 1).bits(1, 2), 'a');
    fixedSymbol(longest, 284);
    // After symbol 284 come five extra bits, all set, and then fixed distance code 0, which is
    // distance 1. So one 'a' is followed by 258 copies, 259 in all.
    longest.bits(31, 5).code(0, 5);
    fixedSymbol(longest, 256);
    QTest::newRow("length 284 at 258")
        << zlibPayload(longest.bytes(), QByteArray(259, 'a')) << true << QByteArray(259, 'a');

    // Block type 3 is reserved in RFC 1951.
    QTest::newRow("block type 3") << zlibPayload(BitWriter().bits(1, 1).bits(3, 2).bytes(), QByteArray())
                                  << false << QByteArray();
    BitWriter stored;
    // The second pair of bytes is not the complement of the stored length.
    stored.bits(1, 1).bits(0, 2).raw(QByteArray("\x03\x00\xFD\xFF"
                                                "aaa",
                                                7));
    QTest::newRow("stored length and complement disagree")
        << zlibPayload(stored.bytes(), aaa) << false << QByteArray();

    // Three 17 codes, each repeating 3 + 7 = 10 zeros, make 30 zero lengths.
    const QVector<LengthSymbol> thirtyZeros = {{17, 7}, {17, 7}, {17, 7}};
    // Those 30 zeros pad the literal/length section to 287 codes, or make 31 distance codes in the
    // next row. Both are above RFC 1951's limits of 286 and 30, which zlib enforces.
    QTest::newRow("287 literal/length codes, zlib refuses")
        << zlibPayload(letterA(dynamicBlock(287, 1, plainCodeLengths,
                                            letterARun(thirtyZeros + QVector<LengthSymbol>{{1, 0}}))),
                       aaa)
        << true << aaa;
    QTest::newRow("31 distance codes, zlib refuses")
        << zlibPayload(letterA(dynamicBlock(257, 31, plainCodeLengths,
                                            letterARun(thirtyZeros + QVector<LengthSymbol>{{1, 0}}))),
                       aaa)
        << true << aaa;
    QVector<int> overfull = plainCodeLengths;
    // Symbol 4 also gets a 3-bit code. Nine 3-bit codes cannot fit, since eight already fill the
    // code.
    overfull[4] = 3;
    QTest::newRow("code length code over-subscribed")
        << zlibPayload(letterA(dynamicBlock(257, 1, overfull, letterARun({{1, 0}}))), aaa) << false
        << QByteArray();
    QVector<int> incomplete = plainCodeLengths;
    // Symbol 3 moves to 4 bits, so the lengths add up to 15/16 of the code space and one 4-bit
    // slot is left unused.
    incomplete[3] = 4;
    QTest::newRow("code length code incomplete")
        << zlibPayload(letterA(dynamicBlock(257, 1, incomplete, letterARun({{1, 0}}))), aaa) << false
        << QByteArray();
    QTest::newRow("literal/length code over-subscribed")
        << zlibPayload(
               letterA(dynamicBlock(257, 2, plainCodeLengths,
                                    letterARun({{1, 0}, {1, 0}}, 1, 1) + QVector<LengthSymbol>{{1, 0}})),
               aaa)
        << false << QByteArray();
    // 'a' one bit, end of block two: half a code left over.
    QTest::newRow("literal/length code incomplete")
        << zlibPayload(BitWriter(dynamicBlock(257, 1, plainCodeLengths, letterARun({{1, 0}}, 1, 2)))
                           .code(0, 1)
                           .code(0, 1)
                           .code(0, 1)
                           .code(2, 2)
                           .bytes(),
                       aaa)
        << false << QByteArray();
    // A single distance code is allowed only at one bit; at two bits, half the code is left
    // unused.
    QTest::newRow("distance code incomplete")
        << zlibPayload(letterA(dynamicBlock(257, 1, plainCodeLengths, letterARun({{2, 0}}))), aaa) << false
        << QByteArray();
    // Code 16 repeats the previous length, and here no length has been sent yet.
    QTest::newRow("repeat with no length before it")
        << zlibPayload(letterA(dynamicBlock(257, 1, plainCodeLengths,
                                            QVector<LengthSymbol>{{16, 0}} + letterARun({{1, 0}}))),
                       aaa)
        << false << QByteArray();
    // Code 16 with zero extra bits copies the end-of-block length three times where only one
    // distance length is due, so it runs past the last length.
    QTest::newRow("repeat past the last length, zlib refuses")
        << zlibPayload(letterA(dynamicBlock(257, 1, plainCodeLengths, letterARun({{16, 0}}))), aaa) << true
        << aaa;

    // A final fixed block of the given symbols. Each length symbol is followed by distanceCode as
    // a five-bit fixed distance code, and end of block closes it.
    auto fixed = [](std::initializer_list<int> symbols, int distanceCode) {
        BitWriter w;
        w.bits(1, 1).bits(1, 2);
        for (int symbol : symbols) {
            fixedSymbol(w, symbol);
            if (symbol > 256)
                w.code(quint32(distanceCode), 5);
        }
        fixedSymbol(w, 256);
        return w.bytes();
    };
    // Symbols 286 and 287, and distance codes 30 and 31, can be written in the fixed code but are
    // not valid in data.
    QTest::newRow("fixed length symbol 286")
        << zlibPayload(fixed({'a', 286}, 0), "aaaa") << false << QByteArray();
    QTest::newRow("fixed length symbol 287")
        << zlibPayload(fixed({'a', 287}, 0), "aaaa") << false << QByteArray();
    QTest::newRow("fixed distance symbol 30")
        << zlibPayload(fixed({'a', 257}, 30), "aaaa") << false << QByteArray();
    QTest::newRow("fixed distance symbol 31")
        << zlibPayload(fixed({'a', 257}, 31), "aaaa") << false << QByteArray();
    // Symbol 257 is length 3. Distance code 1 is distance 2, which reaches back before the start
    // when only one 'a' has been written.
    QTest::newRow("distance past the start")
        << zlibPayload(fixed({'a', 257}, 1), "aaaa") << false << QByteArray();
    // Distance code 0 is distance 1, so the three bytes copied repeat the 'a' and give four.
    QTest::newRow("distance at the start")
        << zlibPayload(fixed({'a', 257}, 0), "aaaa") << true << QByteArray("aaaa");
    // Cut inside the block; the trailer's bytes must not count as its code.
    QTest::newRow("stream ends inside a block")
        << zlibPayload(fixed({'a', 'a', 'a'}, 0).left(2), aaa).left(4 + 2 + 2) << false << QByteArray();

    // One 'a' in a final fixed block, placed under each of the header variants below.
    const QByteArray plainA = fixed({'a'}, 0);
    // These rows change only the header: a method other than deflate, a window above 32 KiB, and a
    // check that fails are each refused, while the usual header passes.
    QTest::newRow("compression method 7") << zlibPayload(plainA, "a", "\x77\x09") << false << QByteArray();
    QTest::newRow("window of 64 KiB") << zlibPayload(plainA, "a", "\x88\x1C") << false << QByteArray();
    QTest::newRow("window of 32 KiB") << zlibPayload(plainA, "a", "\x78\x01") << true << QByteArray("a");
    QTest::newRow("header check wrong") << zlibPayload(plainA, "a", "\x78\x02") << false << QByteArray();
}

void TestCipher::inflationByHand()
{
    QFETCH(QByteArray, payload);
    QFETCH(bool, accepted);
    QFETCH(QByteArray, plain);

    SimpleCrypt crypt(testKey);
    // Every payload is sealed under flag 0x03, so only its inflation decides the outcome.
    QCOMPARE(crypt.decryptToByteArray(handBuild(testKey, 0x03, payload)), plain);
    QCOMPARE(crypt.lastError(),
             int(accepted ? SimpleCrypt::ErrorNoError : SimpleCrypt::ErrorIntegrityFailed));
    // zlib, into a buffer of the declared size, takes the well-formed ones alone.
    QByteArray zlibs(qMax(plain.size(), 1), '\0');
    uLongf made = uLongf(plain.size());
    // The offset of 4 skips qCompress's size prefix, so uncompress reads the header, the deflate
    // data and the trailer.
    const int rc =
        uncompress(reinterpret_cast<Bytef*>(zlibs.data()), &made,
                   reinterpret_cast<const Bytef*>(payload.constData() + 4), uLong(payload.size() - 4));
    const bool zlibTakes = rc == Z_OK && made == uLongf(plain.size());
    // zlib must take exactly the accepted rows that lack the "zlib refuses" tag, so the tag marks
    // precisely where the cipher is more lenient than zlib.
    QCOMPARE(zlibTakes, accepted && !QByteArray(QTest::currentDataTag()).endsWith("zlib refuses"));
}

void TestCipher::decryptFailures()
{
    QFETCH(QByteArray, cipher);
    QFETCH(int, error);
    QFETCH(QString, warning);

    // Start from lastError 1 so that a call which leaves it alone shows.
    SimpleCrypt crypt;
    QTest::ignoreMessage(QtWarningMsg, "No key set.");
    // A decryption without a key warns and sets ErrorNoKeySet, so a later call that leaves
    // lastError alone can be told from one that clears or sets it.
    crypt.decryptToByteArray(QByteArray("x"));
    QCOMPARE(crypt.lastError(), int(SimpleCrypt::ErrorNoKeySet));
    crypt.assignKey(testKey);

    if (!warning.isEmpty())
        QTest::ignoreMessage(QtWarningMsg, qPrintable(warning));
    const QByteArray plain = crypt.decryptToByteArray(cipher);
    QVERIFY(plain.isEmpty());
    // -1 expects lastError still at ErrorNoKeySet from the first call.
    QCOMPARE(crypt.lastError(), error == -1 ? int(SimpleCrypt::ErrorNoKeySet) : error);
}

void TestCipher::warningContext_data()
{
    QTest::addColumn<int>("operation");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("function");

    // Operations 0 to 3 are encryption without a key, decryption without a key, a bad version and
    // an empty cipher text. The function column names the call whose context the warning carries.
    QTest::newRow("encrypt without key") << 0 << "No key set." << QByteArray(encryptSignature);
    QTest::newRow("decrypt without key") << 1 << "No key set." << QByteArray(decryptSignature);
    QTest::newRow("bad version") << 2 << versionWarning << QByteArray(decryptSignature);
#ifdef LX_TEST_CONVERTER_FLAVOUR
    QTest::newRow("empty cipher text") << 3 << "cypher is empty" << QByteArray(decryptSignature);
#else
    QTest::newRow("empty cipher text") << 3 << versionWarning << QByteArray(decryptSignature);
#endif
}

void TestCipher::warningContext()
{
    QFETCH(int, operation);
    QFETCH(QString, text);
    QFETCH(QByteArray, function);

    SimpleCrypt noKey;
    SimpleCrypt keyed(testKey);
    // Starting from "untouched" shows that every failing call returns an empty result and does not
    // just leave the variable as it was.
    QByteArray result("untouched");
    {
        // The capture is scoped to the calls, so the earlier handler is back before the checks and
        // only these calls' messages are counted.
        MessageCapture capture;
        switch (operation) {
        case 0:
            result = noKey.encryptToByteArray(QByteArray("abc"));
            QCOMPARE(noKey.lastError(), int(SimpleCrypt::ErrorNoKeySet));
            break;
        case 1:
            result = noKey.decryptToByteArray(handBuild(testKey, 0x02, "abc"));
            QCOMPARE(noKey.lastError(), int(SimpleCrypt::ErrorNoKeySet));
            break;
        case 2:
            // Version byte 0x02 makes the bad-version case.
            result = keyed.decryptToByteArray(QByteArray("\x02\x02xyz"));
            break;
        default:
            result = keyed.decryptToByteArray(QByteArray());
            break;
        }
    }
    QVERIFY(result.isEmpty());
    QCOMPARE(MessageCapture::messages().size(), 1);
    const LoggedMessage& m = MessageCapture::messages().first();
    QCOMPARE(m.type, QtWarningMsg);
    // The warnings are logged in the default category, not a category of their own.
    QCOMPARE(m.category, QByteArray("default"));
    QCOMPARE(m.function, function);
    QCOMPARE(m.text, text);
}

void TestCipher::textForms()
{
    const QString text = QString::fromUtf8("Zażółć gęślą jaźń <ups name=\"A&B\"/>");
    SimpleCrypt crypt(testKey);

    const QString b64 = crypt.encryptToText(text);
    // Output uses the standard Base64 alphabet with padding, so its length is a multiple of 4.
    QVERIFY(QRegularExpression("^[A-Za-z0-9+/]+={0,2}$").match(b64).hasMatch());
    QCOMPARE(b64.size() % 4, 0);
    QCOMPARE(crypt.decryptToText(b64), text);
    // The decrypt calls take a QString as Base64 and a QByteArray as raw cipher bytes; both read
    // the same cipher.
    QCOMPARE(crypt.decryptToByteArray(b64), text.toUtf8());
    QCOMPARE(crypt.decryptToText(QByteArray::fromBase64(b64.toLatin1())), text);

    // fromBase64 skips what lies outside the alphabet, line breaks included.
    QString wrapped = b64;
    wrapped.insert(4, QLatin1String("\r\n"));
    // The inserted character is outside the alphabet and is skipped like the line break.
    wrapped.insert(1, QChar(0x017C));
    QCOMPARE(crypt.decryptToText(wrapped), text);

    // The whole result is decoded, past a NUL too.
    const QByteArray withNul("ab\0cd", 5);
    // A NUL in the plain text does not end the decoded string: all 5 characters come back.
    QCOMPARE(crypt.decryptToText(crypt.encryptToText(withNul)), QString::fromUtf8(withNul.constData(), 5));
    QCOMPARE(crypt.decryptToText(crypt.encryptToText(withNul)).size(), 5);

    // The QString overloads go through UTF-8.
    const QByteArray viaString = crypt.encryptToByteArray(text);
    QCOMPARE(crypt.decryptToByteArray(viaString), text.toUtf8());
}

void TestCipher::keyChanges()
{
    SimpleCrypt crypt;
    QVERIFY(!crypt.hasKey());
    QCOMPARE(crypt.key(), quint64(0));
    crypt.assignKey(testKey);
    QVERIFY(crypt.hasKey());
    QCOMPARE(crypt.key(), testKey);

    const QByteArray cipher = crypt.encryptToByteArray(QByteArray("status"));
    crypt.assignKey(otherKey);
    // A key change takes effect at once: the old cipher fails under otherKey with an integrity
    // error and reads again under testKey.
    QVERIFY(crypt.decryptToByteArray(cipher).isEmpty());
    QCOMPARE(crypt.lastError(), int(SimpleCrypt::ErrorIntegrityFailed));
    crypt.assignKey(testKey);
    QCOMPARE(crypt.decryptToByteArray(cipher), QByteArray("status"));
    QCOMPARE(crypt.lastError(), int(SimpleCrypt::ErrorNoError));
}

void TestCipher::messageWrappers_data()
{
    QTest::addColumn<QByteArray>("message");
    QTest::addColumn<QString>("expected");

    QTest::newRow("request") << QByteArray("<get_ups_device_state password=\"abc\"/>")
                             << QString("<get_ups_device_state password=\"abc\"/>");
    // The message wrappers cut at the first NUL and decode UTF-8, putting U+FFFD for invalid
    // bytes, as the rows below show.
    QTest::newRow("cut at NUL") << QByteArray("<a/>\0<b/>", 9) << QString("<a/>");
    QTest::newRow("NUL first") << QByteArray("\0<b/>", 5) << QString();
    QTest::newRow("empty") << QByteArray() << QString();
    QTest::newRow("Polish") << QByteArray("<n>Zasilacz w\xc4\x99z\xc5\x82"
                                          "a</n>")
                            << QString::fromUtf8("<n>Zasilacz w\xc4\x99z\xc5\x82"
                                                 "a</n>");
    QTest::newRow("invalid UTF-8") << QByteArray("a\xff"
                                                 "b")
                                   << QString("a") + QChar(0xFFFD) + "b";
    QTest::newRow("large") << deviceStateXml().repeated(50)
                           << QString::fromUtf8(deviceStateXml().repeated(50));
}

namespace {
constexpr quint64 kRepeatKey = 0x0123456789ABCDEFull;
}

// A reply read once is read alike when it comes again; only the same flags and the
// same bytes past the random byte may share the outcome of the first reading.
void TestCipher::repeatedRepliesReadAlike_data()
{
    QTest::addColumn<QByteArray>("second");
    QTest::addColumn<QByteArray>("expected");
    QTest::addColumn<int>("error");

    const QByteArray plain = deviceStateXml();
    const QByteArray packed = qCompress(plain, 9);
    QTest::newRow("the same bytes") << handBuild(kRepeatKey, 0x03, packed) << plain << 0;
    QTest::newRow("another random byte") << handBuild(kRepeatKey, 0x03, packed, char(0x11)) << plain << 0;
    // handSeal keeps the payload but puts a zero checksum, so the integrity check must fail even
    // though the first reading succeeded.
    QTest::newRow("same payload, wrong checksum")
        << handSeal(kRepeatKey, 0x03, QByteArray(1, char(0x5A)) + QByteArray(2, '\0') + packed)
        << QByteArray() << int(SimpleCrypt::ErrorIntegrityFailed);
    // The same body under flag 0x02 only, so the qCompress bytes come back as they are.
    QTest::newRow("same body, not compressed") << handBuild(kRepeatKey, 0x02, packed) << packed << 0;
    // A key that differs from the first in two bytes.
    QTest::newRow("another key") << handBuild(kRepeatKey ^ 0x0101, 0x03, packed) << QByteArray()
                                 << int(SimpleCrypt::ErrorIntegrityFailed);
}

void TestCipher::repeatedRepliesReadAlike()
{
    QFETCH(QByteArray, second);
    QFETCH(QByteArray, expected);
    QFETCH(int, error);

    const QByteArray plain = deviceStateXml();
    const QByteArray first = handBuild(kRepeatKey, 0x03, qCompress(plain, 9));
    SimpleCrypt crypt(kRepeatKey);
    QCOMPARE(crypt.decryptToByteArray(first), plain);
    QCOMPARE(crypt.decryptToByteArray(second), expected);
    // The error column holds lastError's value after the second reading.
    QCOMPARE(crypt.lastError(), error);
    // And the first once more, as text, twice.
    for (int i = 0; i < 2; ++i) {
        // The first text, read again through the Base64-free byte form given as QByteArray, still
        // decodes to the same plain text with no error.
        QCOMPARE(crypt.decryptToText(first), QString::fromUtf8(plain));
        QCOMPARE(crypt.lastError(), int(SimpleCrypt::ErrorNoError));
    }
}

// A poll reply that repeats the last is told by its cipher text alone: the
// same message enciphered again differs only past the flags, by its random
// byte, which the chain carries into every later byte alike.
void TestCipher::sameMessage_data()
{
    QTest::addColumn<QByteArray>("a");
    QTest::addColumn<QByteArray>("b");
    QTest::addColumn<bool>("same");

    // The fixed message key, so the wrapper's own cipher texts can be compared in one of the rows.
    const quint64 key = messageCipherKey();
    const QByteArray plain = deviceStateXml();
    const QByteArray packed = qCompress(plain, 9);
    const QByteArray first = handBuild(key, 0x03, packed);
    QTest::newRow("the same bytes") << first << first << true;
    // Another random byte changes every later cipher byte, yet it still counts as the same
    // message.
    QTest::newRow("another random byte") << first << handBuild(key, 0x03, packed, char(0x11)) << true;
    QTest::newRow("digest, random bytes 0x00 and 0xFF")
        << handBuild(key, 0x04, plain, char(0x00)) << handBuild(key, 0x04, plain, char(0xFF)) << true;
    const QByteArray large = plain.repeated(200);
    // Two separate encryptions of the same large text by the message wrapper count as the same
    // message.
    QTest::newRow("enciphered again by the wrapper")
        << encryptMessage(large) << encryptMessage(large) << true;
    QByteArray otherPlain = plain;
    otherPlain[otherPlain.size() / 2] = char(otherPlain[otherPlain.size() / 2] ^ 0x01);
    // The same size with one bit flipped in the middle of the plain text and another random byte,
    // so they differ.
    QTest::newRow("another message of the same size")
        << handBuild(key, 0x02, plain) << handBuild(key, 0x02, otherPlain, char(0x11)) << false;
    QByteArray lastByte = first;
    lastByte[lastByte.size() - 1] = char(lastByte[lastByte.size() - 1] ^ 0x01);
    QTest::newRow("the last byte differs") << first << lastByte << false;
    QTest::newRow("same payload, wrong checksum")
        << first << handSeal(key, 0x03, QByteArray(1, char(0x5A)) + QByteArray(2, '\0') + packed) << false;
    QTest::newRow("same body, other flags") << first << handBuild(key, 0x02, packed) << false;
    QTest::newRow("another key") << first << handBuild(key ^ 0x0101, 0x03, packed) << false;
    QTest::newRow("one byte shorter") << first << first.left(first.size() - 1) << false;
    // Version byte alone matches itself, while an empty text and a non-empty one differ.
    QTest::newRow("version byte alone") << QByteArray("\x03") << QByteArray("\x03") << true;
    QTest::newRow("empty and not") << QByteArray() << QByteArray("\x03") << false;
}

void TestCipher::sameMessage()
{
    QFETCH(QByteArray, a);
    QFETCH(QByteArray, b);
    QFETCH(bool, same);
    QCOMPARE(SimpleCrypt::sameMessage(a, b), same);
    // The answer must not depend on the order of the two arguments.
    QCOMPARE(SimpleCrypt::sameMessage(b, a), same);
    // Three bytes or fewer hold no payload to decrypt, so only sameMessage's own answer is
    // checked.
    if (a.size() <= 3)
        return;
    // What it stands for: both read, to the same plain text, or not.
    SimpleCrypt crypt(messageCipherKey());
    const QByteArray plainA = crypt.decryptToByteArray(a);
    const bool readA = crypt.lastError() == SimpleCrypt::ErrorNoError;
    const QByteArray plainB = crypt.decryptToByteArray(b);
    const bool readB = crypt.lastError() == SimpleCrypt::ErrorNoError;
    // sameMessage must answer true exactly when both texts decrypt without error to equal plain
    // text.
    QCOMPARE(readA && readB && plainA == plainB, same);
}

void TestCipher::messageWrappers()
{
    QFETCH(QByteArray, message);
    QFETCH(QString, expected);

    const QByteArray cipher = encryptMessage(message);
    QVERIFY(!cipher.isEmpty());
    QCOMPARE(decryptMessage(cipher), expected);
    SimpleCrypt reader(messageCipherKey());
    // The raw bytes must equal the expected text's UTF-8, so the cut at NUL and the decoding
    // happen before enciphering, not only on reading.
    QCOMPARE(reader.decryptToByteArray(cipher), expected.toUtf8());
}

void TestCipher::decryptEmptyMessage()
{
#ifdef LX_TEST_CONVERTER_FLAVOUR
    // The empty-text warning differs by build flavour, as in decryptFailures.
    QTest::ignoreMessage(QtWarningMsg, "cypher is empty");
#else
    QTest::ignoreMessage(QtWarningMsg, versionWarning);
#endif
    QCOMPARE(decryptMessage(QByteArray()), QString());
}

void TestCipher::computerPasswords_data()
{
    QTest::addColumn<QString>("password");
    QTest::newRow("empty") << QString();
    QTest::newRow("ascii") << QString("Tajne!123");
    QTest::newRow("Polish") << QString::fromUtf8("hasło_żółw");
    QTest::newRow("long") << QString(500, QChar('x'));
}

void TestCipher::computerPasswords()
{
    QFETCH(QString, password);

    // Computer passwords travel as Base64 text under their own fixed key, which a plain
    // SimpleCrypt with that key also reads.
    const QString cipher = encryptComputerPassword(password);
    if (password.isEmpty())
        QCOMPARE(cipher.size(), 8); // 5 bytes: version, flags, random byte, checksum
    QCOMPARE(decryptComputerPassword(cipher), password);
    SimpleCrypt reader(computerPasswordCipherKey());
    QCOMPARE(reader.decryptToText(cipher), password);
    QCOMPARE(reader.lastError(), int(SimpleCrypt::ErrorNoError));
}

void TestCipher::keysDoNotMix()
{
    // One cross-key decryption passes the checksum by chance once in 65,536
    // (the random byte is clock-seeded), so a single chance pass among the
    // attempts is tolerated; two would be a real mix-up.
    MessageCapture capture;
    const int attempts = 8;
    int accidental = 0;
    for (int i = 0; i < attempts; ++i) {
        const QByteArray messageCipher = encryptMessage("<get_groups/>");
        // A message cipher turned into Base64 must not open as a computer password, and a computer
        // password must not open as a message or under the SMTP key.
        if (!decryptComputerPassword(QString::fromLatin1(messageCipher.toBase64())).isEmpty())
            ++accidental;
        const QString passwordCipher = encryptComputerPassword("secret");
        if (!decryptMessage(QByteArray::fromBase64(passwordCipher.toLatin1())).isEmpty())
            ++accidental;
        SimpleCrypt smtp(smtpPasswordCipherKey());
        if (!smtp.decryptToByteArray(passwordCipher).isEmpty())
            ++accidental;
        else
            QCOMPARE(smtp.lastError(), int(SimpleCrypt::ErrorIntegrityFailed));
    }
    QVERIFY2(accidental <= 1, qPrintable(QStringLiteral("%1 cross-key decryptions passed").arg(accidental)));
    // Cross-key failures must log nothing.
    QCOMPARE(MessageCapture::messages().size(), 0);
}

void TestCipher::fixedKeysDistinct()
{
    const quint64 keys[] = {messageCipherKey(), computerPasswordCipherKey(), smtpPasswordCipherKey()};
    QVERIFY(keys[0] != keys[1]);
    QVERIFY(keys[0] != keys[2]);
    QVERIFY(keys[1] != keys[2]);
    for (quint64 key : keys) {
        QVERIFY(quint32(key) != 0);
        QVERIFY(quint32(key >> 32) != 0);
    }
    // A second call returns the same key as the first.
    QCOMPARE(messageCipherKey(), keys[0]);
}

LX_TEST_GUILESS_MAIN(TestCipher)
#include "tst_cipher.moc"
