/*
 * Wraps SimpleCrypt for two fixed keys: messages become raw cipher bytes and are deciphered under
 * a plain-size cap, whole or in pieces, while computer passwords travel as Base64 text. Each call
 * builds its own SimpleCrypt, so calls share no state.
 */
#include "cipherwrappers.h"

#include "fixedkeys.h"
#include "simplecrypt.h"

QByteArray encryptMessage(const QByteArray& message)
{
    // Only the bytes before the first NUL are enciphered: "abc\0def" gives the cipher text of
    // "abc".
    const int nul = message.indexOf('\0');
    const int length = nul < 0 ? message.size() : nul;
    SimpleCrypt crypt(messageCipherKey());
    return crypt.encryptToByteArray(QString::fromUtf8(message.constData(), length));
}

QString decryptMessage(const QByteArray& cipherText)
{
    return messageText(decryptMessageBytes(cipherText));
}

QByteArray decryptMessageBytes(const QByteArray& cipherText, quint32 maxPlainSize)
{
    SimpleCrypt crypt(messageCipherKey());
    // The cap is clamped to maxUncompressedSize, and a payload declaring more is refused before
    // anything is inflated.
    crypt.setMaxPlainSize(maxPlainSize);
    return crypt.decryptToByteArray(cipherText);
}

SimpleCrypt::Delivery decryptMessagePieces(const QByteArray& cipherText, quint32 maxPlainSize,
                                           quint32 minimum, const SimpleCrypt::PieceSink& sink,
                                           QByteArray* whole)
{
    SimpleCrypt crypt(messageCipherKey());
    crypt.setMaxPlainSize(maxPlainSize);
    return crypt.decryptInPieces(cipherText, minimum, sink, whole);
}

QString messageText(const QByteArray& plain)
{
    return SimpleCrypt::textOf(plain);
}

QString encryptComputerPassword(const QString& password)
{
    SimpleCrypt crypt(computerPasswordCipherKey());
    return crypt.encryptToText(password);
}

QString decryptComputerPassword(const QString& cipherText)
{
    SimpleCrypt crypt(computerPasswordCipherKey());
    return crypt.decryptToText(cipherText);
}
