// Decrypts arbitrary bytes, as binary cipher text and as Base64 text, under the
// message key. Whatever decrypts must survive a fresh encryption and decryption.
// The input also goes in as a compressed payload under a valid checksum, so the
// inflation sees arbitrary data, with zlib as the reference: what zlib takes the
// cipher takes alike; what the cipher takes inflates to exactly the declared size
// under its own Adler-32, and a damaged byte still fails the cipher's checksum.
// Random bytes are seldom a deflate stream, so the mutator mostly keeps the input
// a payload that both inflaters decode: it inflates it, mutates the plain text and
// compresses that again, at a level, window and strategy of its own choosing.
// LX_FUZZ_STATS=1 prints at exit how many inputs reached the comparison;
// LX_FUZZ_RAW=1 leaves all mutation to libFuzzer, to compare with.
#include "cipher/fixedkeys.h"
#include "cipher/simplecrypt.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <libdeflate.h>
#include <random>
#include <zlib.h>

// libFuzzer's own mutation; absent where the corpus is only replayed.
extern "C" size_t LLVMFuzzerMutate(uint8_t* data, size_t size, size_t maxSize) __attribute__((weak));

namespace {
// Inputs run, payloads zlib decoded (so compared with the cipher's inflation),
// payloads the cipher decoded.
struct Counts
{
    unsigned long inputs = 0;
    unsigned long compared = 0;
    unsigned long inflated = 0;
} counts;

void printCounts()
{
    std::fprintf(stderr, "simplecrypt_decrypt: %lu inputs, %lu compared with zlib (%.1f %%), %lu inflated\n",
                 counts.inputs, counts.compared,
                 counts.inputs ? 100.0 * counts.compared / counts.inputs : 0.0, counts.inflated);
}

void quietHandler(QtMsgType, const QMessageLogContext&, const QString&) {}

void fail(const char* what)
{
    std::fprintf(stderr, "simplecrypt_decrypt: %s\n", what);
    std::abort();
}

void checkFailure(const SimpleCrypt& crypt, const QByteArray& plain)
{
    const int error = crypt.lastError();
    if (error != SimpleCrypt::ErrorNoError && error != SimpleCrypt::ErrorUnknownVersion &&
        error != SimpleCrypt::ErrorIntegrityFailed)
        fail("unexpected error code");
    if (error != SimpleCrypt::ErrorNoError && !plain.isEmpty())
        fail("failure with a non-empty result");
    if (uint(plain.size()) > SimpleCrypt::maxUncompressedSize)
        fail("result over the cap");
}

// Encrypts the plain text again with the modes the input's flags suggest and
// requires the exact bytes back.
void roundTrip(const QByteArray& plain, int flags)
{
    SimpleCrypt writer(messageCipherKey());
    writer.setCompressionMode(
        (flags & 0x01) ? SimpleCrypt::CompressionAlways
                       : ((flags & 0x08) ? SimpleCrypt::CompressionNever : SimpleCrypt::CompressionAuto));
    writer.setIntegrityProtectionMode((flags & 0x02)   ? SimpleCrypt::ProtectionChecksum
                                      : (flags & 0x04) ? SimpleCrypt::ProtectionHash
                                                       : SimpleCrypt::ProtectionNone);
    const QByteArray cipher = writer.encryptToByteArray(plain);
    if (writer.lastError() != SimpleCrypt::ErrorNoError || cipher.size() < 3)
        fail("encryption failed");

    SimpleCrypt reader(messageCipherKey());
    if (reader.decryptToByteArray(cipher) != plain || reader.lastError() != SimpleCrypt::ErrorNoError)
        fail("round trip mismatch (binary)");
    const QString text = writer.encryptToText(plain);
    if (reader.decryptToByteArray(text) != plain || reader.lastError() != SimpleCrypt::ErrorNoError)
        fail("round trip mismatch (Base64)");
}
quint32 bigEndian(const char* p)
{
    return (quint32(quint8(p[0])) << 24) | (quint32(quint8(p[1])) << 16) | (quint32(quint8(p[2])) << 8) |
           quint32(quint8(p[3]));
}

// zlib's inflate with Z_FINISH into exactly `out`, its Adler-32 trailer checked.
bool zlibAccepts(const QByteArray& stream, QByteArray& out)
{
    z_stream z;
    std::memset(&z, 0, sizeof z);
    if (inflateInit(&z) != Z_OK)
        fail("inflateInit");
    char none = 0; // zlib wants an output pointer even for no room
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(stream.constData()));
    z.avail_in = uInt(stream.size());
    z.next_out = reinterpret_cast<Bytef*>(out.isEmpty() ? &none : out.data());
    z.avail_out = uInt(out.size());
    inflateValidate(&z, 0);
    const bool ended = inflate(&z, Z_FINISH) == Z_STREAM_END && z.total_out == uLong(out.size());
    const char* trailer = reinterpret_cast<const char*>(z.next_in) - 4;
    inflateEnd(&z);
    return ended && bigEndian(trailer) == quint32(adler32(1, reinterpret_cast<const Bytef*>(out.constData()),
                                                          uInt(out.size())));
}

// Where the stream the cipher accepted ends, so that its trailer can be read.
size_t streamLength(const QByteArray& stream, QByteArray& scratch)
{
    libdeflate_decompressor* d = libdeflate_alloc_decompressor();
    size_t used = 0;
    const libdeflate_result rc = libdeflate_zlib_decompress_ex(
        d, stream.constData(), size_t(stream.size()), scratch.data(), size_t(scratch.size()), &used, nullptr);
    libdeflate_free_decompressor(d);
    if (rc != LIBDEFLATE_SUCCESS || used < 6)
        fail("accepted stream has no end");
    return used;
}

// Payload behind a checksum that holds, marked compressed: the flags byte lies
// outside the checksum, so it can be set after encryption.
void compressedPayload(const QByteArray& payload, int damageAt)
{
    SimpleCrypt writer(messageCipherKey());
    writer.setCompressionMode(SimpleCrypt::CompressionNever);
    QByteArray cipher = writer.encryptToByteArray(payload);
    cipher[1] = char(cipher[1] | SimpleCrypt::CryptoFlagCompression);

    SimpleCrypt reader(messageCipherKey());
    const QByteArray plain = reader.decryptToByteArray(cipher);
    checkFailure(reader, plain);
    const bool accepted = reader.lastError() == SimpleCrypt::ErrorNoError;
    if (payload.size() <= 4)
        return;
    const quint32 declared = bigEndian(payload.constData());
    const QByteArray stream = payload.mid(4);
    const bool fits = SimpleCrypt::declaredSizeFits(declared, stream.size());
    if (accepted && !fits)
        fail("accepted a declared size past the bound");
    if (!fits)
        return;
    QByteArray zlibs(int(declared), '\0');
    const bool zlibTook = zlibAccepts(stream, zlibs);
    counts.compared += zlibTook;
    counts.inflated += accepted;
    if (zlibTook && (!accepted || plain != zlibs))
        fail(accepted ? "inflation differs from zlib's" : "refused what zlib accepts");
    if (!accepted)
        return;
    if (uint(plain.size()) != declared)
        fail("inflated to other than the declared size");
    QByteArray scratch(int(declared), '\0');
    const size_t used = streamLength(stream, scratch);
    if (bigEndian(stream.constData() + used - 4) !=
        quint32(adler32(1, reinterpret_cast<const Bytef*>(plain.constData()), uInt(plain.size()))))
        fail("accepted a stream whose Adler-32 does not hold");
    // One damaged byte of the payload: the cipher's checksum must still catch it.
    const int at = 5 + damageAt % payload.size(); // past version, flags, random byte, checksum
    cipher[at] = char(cipher[at] ^ 0x5A);
    if (!reader.decryptToByteArray(cipher).isEmpty() ||
        reader.lastError() != SimpleCrypt::ErrorIntegrityFailed)
        fail("damaged payload passed the checksum");
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    qInstallMessageHandler(quietHandler);
    if (qEnvironmentVariableIntValue("LX_FUZZ_STATS") == 1)
        std::atexit(printCounts);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray input(reinterpret_cast<const char*>(data), int(size));
    const int flags = size > 1 ? data[1] : 0;

    SimpleCrypt crypt(messageCipherKey());
    const QByteArray plain = crypt.decryptToByteArray(input);
    checkFailure(crypt, plain);
    if (crypt.lastError() == SimpleCrypt::ErrorNoError)
        roundTrip(plain, flags);

    const QByteArray fromText = crypt.decryptToByteArray(QString::fromLatin1(input));
    checkFailure(crypt, fromText);
    if (crypt.lastError() == SimpleCrypt::ErrorNoError) {
        const QByteArray decoded = QByteArray::fromBase64(input);
        roundTrip(fromText, decoded.size() > 1 ? quint8(decoded[1]) : 0);
    }

    compressedPayload(input, int(size > 2 ? data[2] : 0));
    ++counts.inputs;
    return 0;
}

namespace {
// The plain text of a payload zlib decodes whole, or false.
bool payloadPlain(const uint8_t* data, size_t size, QByteArray& plain)
{
    if (size <= 4)
        return false;
    const quint32 declared = bigEndian(reinterpret_cast<const char*>(data));
    const QByteArray stream = QByteArray::fromRawData(reinterpret_cast<const char*>(data) + 4, int(size - 4));
    if (!SimpleCrypt::declaredSizeFits(declared, stream.size()))
        return false;
    plain = QByteArray(int(declared), '\0');
    return zlibAccepts(stream, plain);
}

// `plain` as a payload: its size, then a zlib stream of the given settings.
size_t writePayload(const QByteArray& plain, std::mt19937& random, uint8_t* data, size_t maxSize)
{
    static const int strategies[] = {Z_DEFAULT_STRATEGY, Z_FILTERED, Z_HUFFMAN_ONLY, Z_RLE, Z_FIXED};
    z_stream z;
    std::memset(&z, 0, sizeof z);
    const int level = int(random() % 10);
    const int windowBits = 9 + int(random() % 7);
    const int memLevel = 1 + int(random() % 9);
    if (deflateInit2(&z, level, Z_DEFLATED, windowBits, memLevel, strategies[random() % 5]) != Z_OK)
        return 0;
    QByteArray out(int(4 + deflateBound(&z, uLong(plain.size()))), '\0');
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(plain.constData()));
    z.avail_in = uInt(plain.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data() + 4);
    z.avail_out = uInt(out.size() - 4);
    const bool done = deflate(&z, Z_FINISH) == Z_STREAM_END;
    const size_t written = 4 + z.total_out;
    deflateEnd(&z);
    if (!done || written > maxSize)
        return 0;
    const quint32 n = quint32(plain.size());
    const char sizeBytes[] = {char(n >> 24), char(n >> 16), char(n >> 8), char(n)};
    std::memcpy(out.data(), sizeBytes, 4);
    std::memcpy(data, out.constData(), written);
    return written;
}
} // namespace

// Mostly a payload of valid streams: the plain text mutated and compressed again
// (a fresh payload of the input itself when it is none). Now and then the stream's
// bytes or its declared size are changed instead, for the refusals near valid input.
extern "C" size_t LLVMFuzzerCustomMutator(uint8_t* data, size_t size, size_t maxSize, unsigned int seed)
{
    std::mt19937 random(seed);
    const unsigned choice = random() % 16;
    QByteArray plain;
    const bool payload = payloadPlain(data, size, plain);
    static const bool raw = qEnvironmentVariableIntValue("LX_FUZZ_RAW") == 1;
    if (choice < 2 || raw || !LLVMFuzzerMutate) // the bytes as they stand
        return LLVMFuzzerMutate ? LLVMFuzzerMutate(data, size, maxSize) : size;
    if (payload && choice == 2 && size > 4) { // a declared size one off
        const quint32 n = quint32(plain.size()) + (random() % 2 ? 1u : quint32(-1));
        const char sizeBytes[] = {char(n >> 24), char(n >> 16), char(n >> 8), char(n)};
        std::memcpy(data, sizeBytes, 4);
        return size;
    }
    if (!payload)
        plain = QByteArray(reinterpret_cast<const char*>(data), int(size));
    // Deflate shrinks text, so the plain text may grow past the input's bound.
    if (plain.isEmpty())
        plain = QByteArray(1, '<');
    const int used = plain.size();
    const size_t room = qMax(qMax<size_t>(maxSize * 4, 64), size_t(used));
    plain.resize(int(room));
    plain.resize(int(LLVMFuzzerMutate(reinterpret_cast<uint8_t*>(plain.data()), size_t(used), room)));
    const size_t written = writePayload(plain, random, data, maxSize);
    return written ? written : LLVMFuzzerMutate(data, size, maxSize);
}
