// Decrypts arbitrary bytes, as binary cipher text and as Base64 text, under the
// message key. Whatever decrypts must survive a fresh encryption and decryption.
// The input also goes in as a compressed payload under a valid checksum, so the
// inflation sees arbitrary data, with zlib as the reference: what zlib takes the
// cipher takes alike; what the cipher takes inflates to exactly the declared size
// under its own Adler-32, and a damaged byte still fails the cipher's checksum.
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
#include <zlib.h>

namespace {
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
    if (zlibAccepts(stream, zlibs) && (!accepted || plain != zlibs))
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
    return 0;
}
