#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>

// One reply read by the link's router, whole from its plain bytes or from its
// cipher text as the receive path reads it, with what the router read: the
// oracle of the read in pieces, which must give what the whole read gives.
namespace ReplyReadings {
struct Reading
{
    bool accepted = false;             // false: bad data, the connection would end
    int kind = -1;                     // the RepeatedReplies kind noted, -1 when none
    QMap<QString, QString> parameters; // of a device state or configuration
    QByteArray head;                   // what the receive path heard the reply begins with

    bool operator==(const Reading& other) const
    {
        return accepted == other.accepted && kind == other.kind && parameters == other.parameters;
    }
    QString text() const;
};

Reading readWhole(const QByteArray& plain);
// The same through QXmlStreamReader alone, as the router reads a reply that is
// not plain: what the plain readers take they must read as this reads it.
Reading readByStream(const QByteArray& plain);
// Read in pieces when the payload inflates to `piecesFrom` bytes or more.
Reading readCipherText(const QByteArray& cipherText, quint32 piecesFrom);
// The cipher text the service would send, compressed whatever its size when `compress`.
QByteArray cipherTextOf(const QByteArray& plain, bool compress = true);
} // namespace ReplyReadings
