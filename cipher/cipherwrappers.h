#pragma once

#include "simplecrypt.h"

#include <QByteArray>
#include <QString>

// Each call uses a fresh SimpleCrypt with its fixed key and the default modes
// (automatic compression, 16-bit checksum). A failed decryption gives an empty
// text; the cipher's own warning is the only report.

// Enciphers the message up to its first NUL byte, read as UTF-8.
QByteArray encryptMessage(const QByteArray& message);
QString decryptMessage(const QByteArray& cipherText);
// decryptMessage in two steps, for a reader that can take the UTF-8 itself and
// refuses plain text of more than maxPlainSize bytes anyway.
QByteArray decryptMessageBytes(const QByteArray& cipherText,
                               quint32 maxPlainSize = SimpleCrypt::maxUncompressedSize);
QString messageText(const QByteArray& plain);
// decryptMessageBytes for a reader that takes a large reply in pieces (see
// SimpleCrypt::decryptInPieces).
SimpleCrypt::Delivery decryptMessagePieces(const QByteArray& cipherText, quint32 maxPlainSize,
                                           quint32 minimum, const SimpleCrypt::PieceSink& sink,
                                           QByteArray* whole);

// Base64 cipher text, as stored in the service's configuration file.
QString encryptComputerPassword(const QString& password);
QString decryptComputerPassword(const QString& cipherText);
