/*
 * Builds readings of one reply by handing its bytes to a router made fresh for each read, with its
 * own signals and open-request record. The router's callback notes the kind and, for a device
 * state or configuration, its parameters, while each reader feeds the router its own way and
 * reports whether the reply was accepted. cipherTextOf makes cipher text with the message key for
 * readCipherText to read back.
 */
#include "replyreadings.h"

#include "cipher/fixedkeys.h"
#include "cipher/simplecrypt.h"
#include "link/framing.h"
#include "link/replybounds.h"
#include "link/replyrouter.h"
#include "link/replysignals.h"

#include <QStringList>
#include <QXmlStreamReader>

namespace ReplyReadings {

namespace {
using Luminorix::Protocol;

// The lambda gets both the router and the reading so it can set head itself; the second callback
// ignores what it is given.
template <typename ReadWith> Reading readWith(ReadWith read)
{
    Reading reading;
    Luminorix::ReplySignals replySignals;
    Luminorix::OpenRequests record;
    Luminorix::ReplyRouter router(
        replySignals, record,
        [&reading](Luminorix::Protocol::Kind kind, const QVariant& value) {
            reading.kind = int(kind);
            if (kind == Protocol::DeviceState || kind == Protocol::Configuration)
                reading.parameters = value.value<QMap<QString, QString>>();
        },
        [](Luminorix::Protocol::Kind) {});
    // Any kind noted by the callback during read stays; a refused read keeps kind -1 only if
    // nothing was noted.
    reading.accepted = read(router, reading);
    return reading;
}
} // namespace

QString Reading::text() const
{
    QStringList out{accepted ? QStringLiteral("accepted") : QStringLiteral("refused"),
                    QStringLiteral("kind %1").arg(kind)};
    // QMap keeps keys sorted, so the text is stable: accepted, kind 3, {a: x} gives "accepted|kind
    // 3|a=x".
    for (auto it = parameters.cbegin(); it != parameters.cend(); ++it)
        out << it.key() + QLatin1Char('=') + it.value().left(40);
    return out.join(QLatin1Char('|'));
}

Reading readWhole(const QByteArray& plain)
{
    return readWith([&plain](Luminorix::ReplyRouter& router, Reading& reading) {
        reading.head = plain;
        return router.read(plain);
    });
}

Reading readByStream(const QByteArray& plain)
{
    return readWith([&plain](Luminorix::ReplyRouter& router, Reading& reading) {
        reading.head = plain;
        // The size is passed so that embedded NULs are kept rather than ending the text.
        const QString text = QString::fromUtf8(plain.constData(), plain.size()); // NULs and all
        // Too long or out of bounds is refused before any parsing, with kind still -1.
        if (text.size() > Luminorix::kMaxFrameLength || !Luminorix::withinReplyBounds(text))
            return false;
        QXmlStreamReader reader(text);
        return router.read(reader);
    });
}

Reading readCipherText(const QByteArray& cipherText, quint32 piecesFrom)
{
    return readWith([&](Luminorix::ReplyRouter& router, Reading& reading) {
        // Here head is what the router reports, not the input bytes.
        return router.readCipherText(
            cipherText, [&reading](const QByteArray& head) { reading.head = head; }, piecesFrom);
    });
}

QByteArray cipherTextOf(const QByteArray& plain, bool compress)
{
    SimpleCrypt crypt(messageCipherKey());
    if (compress)
        crypt.setCompressionMode(SimpleCrypt::CompressionAlways);
    return crypt.encryptToByteArray(plain);
}

} // namespace ReplyReadings
