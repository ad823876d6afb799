#include "readreceipts.h"

namespace Luminorix {

namespace {
// Questions the service answers once each, by their answer.
struct Question
{
    const char* request;
    const char* answer;
};

const Question questions[] = {
    {"get_ups_device_state", "ups_device_state"},
    {"get_ups_configuration", "ups_configuration"},
    {"get_ups_current_status_list", "ups_current_status_list"},
    {"get_service_version", "service_version"},
    {"get_application_configuration", "application_configuration"},
    {"get_password", "get_password"},
};

const char* answerTo(const QByteArray& request)
{
    for (const Question& q : questions) {
        if (request == q.request)
            return q.answer;
    }
    return nullptr;
}
} // namespace

ReadReceipts::ReadReceipts(QObject* parent) : QObject(parent) {}

void ReadReceipts::sent(const QByteArray& request)
{
    ++last;
    if (const char* answer = answerTo(request))
        open[QByteArray(answer)].append(last);
}

void ReadReceipts::answered(const QByteArray& reply)
{
    const auto questionsOfKind = open.find(reply);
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
