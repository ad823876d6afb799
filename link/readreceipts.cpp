#include "readreceipts.h"

#include "protocol.h"

namespace Luminorix {

ReadReceipts::ReadReceipts(QObject* parent) : QObject(parent) {}

void ReadReceipts::sent(const QByteArray& request)
{
    ++last;
    const Protocol::Row* row = Protocol::ofRequest(request);
    if (row && row->provesRead)
        open[Protocol::lastAnswerKey(row->kind)].append(last);
}

void ReadReceipts::answered(const QByteArray& reply)
{
    const auto questionsOfKind = open.find(Protocol::answerKey(reply));
    if (questionsOfKind == open.end() || questionsOfKind->isEmpty())
        return;
    const Place place = questionsOfKind->takeFirst();
    if (place <= readTo)
        return;
    readTo = place;
    emit read(readTo);
}

void ReadReceipts::closed()
{
    open.clear();
    const Place unreadFrom = readTo;
    // What the closed connection did not read is settled: nothing later reads it.
    readTo = last;
    if (last > unreadFrom)
        emit lost(unreadFrom, last);
}

ReadReceipts::Place ReadReceipts::lastSent() const
{
    return last;
}

ReadReceipts::Place ReadReceipts::readUpTo() const
{
    return readTo;
}

} // namespace Luminorix
