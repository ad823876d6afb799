#pragma once

#include <QByteArray>
#include <QString>
#include <QVector>
#include <QtGlobal>
#include <functional>

// Symmetric cipher with a 64-bit key: XOR chain over a versioned cipher text with
// optional compression and a checksum or SHA-1 digest. The integrity field only
// detects a wrong key or damaged data; it authenticates nothing.
//
// Cipher text: 0x03, flags, then the enciphered body (random byte, integrity
// field, payload). The service reads and writes the same format, bit for bit.
class SimpleCrypt
{
public:
    enum CompressionMode
    {
        CompressionAuto = 0,   // compress when that makes the payload strictly shorter
        CompressionAlways = 1, // any other value: never compress
        CompressionNever = 2
    };
    enum IntegrityProtectionMode
    {
        ProtectionNone = 0,     // any value other than 1 and 2 means none
        ProtectionChecksum = 1, // CRC-16 (ISO 3309) as qChecksum computes it
        ProtectionHash = 2      // SHA-1 digest
    };
    enum Error
    {
        ErrorNoError = 0,
        ErrorNoKeySet = 1,
        ErrorUnknownVersion = 2,
        ErrorIntegrityFailed = 3
    };
    enum CryptoFlag
    {
        CryptoFlagNone = 0x00,
        CryptoFlagCompression = 0x01,
        CryptoFlagChecksum = 0x02,
        CryptoFlagHash = 0x04
    };

    // Largest payload decryption inflates; a larger declared size is damage.
    static constexpr quint32 maxUncompressedSize = 64u * 1024u * 1024u;
    // Whether a payload may inflate to `declared` bytes from a zlib stream of
    // `streamSize` when at most `limit` plain bytes are wanted: checked before
    // anything is allocated for it.
    static bool declaredSizeFits(quint32 declared, int streamSize, quint32 limit = maxUncompressedSize);

    SimpleCrypt();
    explicit SimpleCrypt(quint64 key);

    void assignKey(quint64 key);
    void deriveKeyParts();
    quint64 key() const { return keyValue; }
    bool hasKey() const { return !keyBytes.isEmpty(); }

    void setCompressionMode(int mode) { compression = mode; }
    int compressionMode() const { return compression; }
    void setIntegrityProtectionMode(int mode) { integrityMode = mode; }
    int integrityProtectionMode() const { return integrityMode; }
    // Outcome of the last encryption or decryption, one of Error.
    int lastError() const { return errorCode; }
    // A reader that refuses plain text past some size sets it here, so that a
    // payload declaring more is refused before it is inflated.
    void setMaxPlainSize(quint32 size) { maxPlainSize = qMin(size, maxUncompressedSize); }

    QByteArray encryptToByteArray(const QString& plaintext);
    QByteArray encryptToByteArray(QByteArray plaintext);
    QString encryptToText(const QString& plaintext);
    QString encryptToText(const QByteArray& plaintext);

    QByteArray decryptToByteArray(const QString& cyphertext);
    QByteArray decryptToByteArray(QByteArray cypher);
    QString decryptToText(const QString& cyphertext);
    QString decryptToText(const QByteArray& cypher);
    // The text decryptToText gives for the bytes decryptToByteArray gave.
    static QString textOf(const QByteArray& plain);
    // Whether two cipher texts hold the same message under the same key and
    // flags, told without deciphering: the same message enciphered again
    // differs only by its random byte, which the chain carries into every
    // later byte alike.
    static bool sameMessage(const QByteArray& a, const QByteArray& b);

    // Takes the next piece of plain text, and at the end (no data, size 0)
    // says whether it took the whole; false stops the inflation.
    using PieceSink = std::function<bool(const char* data, int size)>;
    enum Delivery
    {
        Whole,   // *whole holds what decryptToByteArray gives, failures included
        InPieces // the sink took all of the plain text, which checked out
    };
    // decryptToByteArray for a payload inflating to at least `minimum` bytes, in
    // pieces, so that the plain text need never be whole; anything else comes
    // whole. The cipher text is deciphered once: when the sink stops, or the
    // stream read in pieces is not what the whole inflation takes, the payload
    // is inflated whole after all and comes as Whole, with its verdict.
    Delivery decryptInPieces(QByteArray cypher, quint32 minimum, const PieceSink& sink, QByteArray* whole);

private:
    // Checks the version, deciphers in place and checks the integrity field:
    // the payload and the flags, or false with lastError set.
    bool openBody(QByteArray& cypher, const char** body, int* bodySize, int* cryptoFlags);

    quint64 keyValue;
    QVector<char> keyBytes;
    int compression;
    int integrityMode;
    int errorCode;
    quint32 maxPlainSize = maxUncompressedSize;
};
