/*
 * Tracks the furthest place in the sent requests that the service has provably read. Each whole
 * reply's key is matched to the first unread request, in the record's order, whose kind's last
 * answer carries that key. That request is marked read, the record settled, and read emitted when
 * its place passes the mark. Closing the connection moves the mark to the last place sent and
 * reports the skipped range as lost.
 */
#include "readreceipts.h"

#include "protocol.h"

namespace Luminorix {

ReadReceipts::ReadReceipts(OpenRequests* record, QObject* parent) : QObject(parent), record(record) {}

void ReadReceipts::answered(const QByteArray& reply)
{
    const QByteArray key = Protocol::answerKey(reply);
    if (key.isEmpty())
        return;
    for (OpenRequests::Request& request : record->requests()) {
        // Only the last answer counts, so a request owed several replies is read once its final
        // one arrives.
        if (!request.unread || Protocol::lastAnswerKey(request.kind) != key)
            continue;
        request.unread = false;
        const Place place = request.place;
        record->settle();
        // The mark never moves back; an answer to an earlier place updates nothing and emits
        // nothing.
        if (place > readTo) {
            readTo = place;
            emit read(readTo);
        }
        return;
    }
}

void ReadReceipts::closed()
{
    const Place unreadFrom = readTo;
    const Place last = record->lastPlace();
    // What the closed connection did not read is settled: nothing later reads it.
    readTo = last;
    // Emitted only when something sent after the mark was still unread; otherwise the close is
    // silent.
    if (last > unreadFrom)
        emit lost(unreadFrom, last);
}

ReadReceipts::Place ReadReceipts::lastSent() const
{
    return record->lastPlace();
}

ReadReceipts::Place ReadReceipts::readUpTo() const
{
    return readTo;
}

} // namespace Luminorix
