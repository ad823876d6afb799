#include "connectionliveness.h"

#include "common/named.h"
#include "protocol.h"

#include <QTimer>
#include <algorithm>
#include <limits>
#include <optional>

namespace Luminorix {

namespace {
// So many jobs left unanswered mean a service that drops them, not one at work.
constexpr int kMostOwed = 64;
} // namespace

ConnectionLiveness::ConnectionLiveness(QObject* parent)
    : QObject(parent), timer(named(new QTimer(this), "livenessTimer"))
{
    timer->setSingleShot(true);
    connect(timer, &QTimer::timeout, this, &ConnectionLiveness::expired);
}

void ConnectionLiveness::setTiming(const ConnectionTiming& timing)
{
    rules = timing;
    if (timer->isActive())
        timer->start(answered ? rules.silenceMs : rules.answerMs);
}

ConnectionTiming ConnectionLiveness::timing() const
{
    return rules;
}

void ConnectionLiveness::setRecord(OpenRequests* requests)
{
    record = requests ? requests : &ownRecord;
}

void ConnectionLiveness::open()
{
    connectionOpen = true;
    answered = false;
    busyUntil = 0;
    lastReplyAt = now();
    forgetJobs();
    timer->start(rules.answerMs);
}

void ConnectionLiveness::close()
{
    connectionOpen = false;
    busyUntil = 0;
    forgetJobs();
    timer->stop();
}

bool ConnectionLiveness::isOpen() const
{
    return connectionOpen;
}

bool ConnectionLiveness::hasAnswered() const
{
    return answered;
}

void ConnectionLiveness::requestSent(const QByteArray& text)
{
    QList<OpenRequests::Request>& requests = record->requests();
    OpenRequests::Request* sent = nullptr;
    if (!requests.isEmpty() && requests.last().place == record->lastPlace() && requests.last().job)
        sent = &requests.last();
    if (!connectionOpen) {
        if (sent) {
            sent->job = false;
            record->settle();
        }
        return;
    }
    if (sent) {
        sent->allowanceMs = Protocol::jobWaitMs(text, rules);
        // Past the count the newest keeps the newcomer's allowance: dropping the
        // oldest would move the start of the silence on with every job sent, and a
        // hung service asked a job each second would never be lost.
        if (owedJobs() > kMostOwed) {
            sent->job = false;
            const int allowanceMs = sent->allowanceMs;
            for (auto r = requests.rbegin(); r != requests.rend(); ++r) {
                if (r->job) {
                    r->allowanceMs = qMax(r->allowanceMs, allowanceMs);
                    break;
                }
            }
            record->settle();
        }
    }
    arm();
}

void ConnectionLiveness::replyReceived(const QByteArray& plain)
{
    answered = true;
    lastReplyAt = now();
    // Only a complete reply stops it, so a service that takes requests and
    // stays silent, or answers with a frame that never ends, is found out.
    timer->stop();
    const QByteArray name = Protocol::rootName(plain);
    if (name == "daemon_is_busy")
        busyUntil = now() + rules.busyMs;
    else if (name == "daemon_is_ready")
        busyUntil = 0;
    const QByteArray key = Protocol::answerKey(name);
    if (key.isEmpty())
        return;
    for (OpenRequests::Request& request : record->requests()) {
        if (!request.job || Protocol::lastAnswerKey(request.kind) != key)
            continue;
        // A progress report counts as a reply and leaves the job owed.
        if (Protocol::ends(request.kind, plain)) {
            request.job = false;
            record->settle();
        }
        return;
    }
}

bool ConnectionLiveness::isBusy() const
{
    return busyUntil > now();
}

int ConnectionLiveness::owedJobs() const
{
    const QList<OpenRequests::Request>& requests = record->requests();
    return int(std::count_if(requests.begin(), requests.end(),
                             [](const OpenRequests::Request& r) { return r.job; }));
}

bool ConnectionLiveness::awaits(const QByteArray& reply, qint64 sentMsAgo) const
{
    if (!connectionOpen)
        return false;
    if (isBusy())
        return true;
    const qint64 at = now();
    const QByteArray key = Protocol::answerKey(reply);
    for (const OpenRequests::Request& request : record->requests()) {
        if (request.job && !key.isEmpty() && Protocol::lastAnswerKey(request.kind) == key &&
            request.sentAt + request.allowanceMs > at)
            return true;
    }
    return at - lastReplyAt >= sentMsAgo;
}

void ConnectionLiveness::arm()
{
    if (connectionOpen && !timer->isActive())
        timer->start(answered ? rules.silenceMs : rules.answerMs);
}

void ConnectionLiveness::forgetJobs()
{
    for (OpenRequests::Request& request : record->requests())
        request.job = false;
    record->settle();
}

qint64 ConnectionLiveness::excusedUntil()
{
    const qint64 at = now();
    qint64 until = busyUntil > at ? busyUntil : 0;
    int allowanceMs = 0;
    std::optional<qint64> firstSent;
    for (const OpenRequests::Request& request : record->requests()) {
        if (!request.job)
            continue;
        if (!firstSent)
            firstSent = request.sentAt;
        allowanceMs = qMax(allowanceMs, request.allowanceMs);
    }
    if (firstSent) {
        const qint64 jobUntil = qMax(*firstSent, lastReplyAt) + allowanceMs;
        if (jobUntil > at)
            until = qMax(until, jobUntil);
        else
            forgetJobs(); // a service this silent is working on none of them
    }
    return until;
}

void ConnectionLiveness::expired()
{
    if (!connectionOpen)
        return;
    const qint64 until = excusedUntil();
    if (until > 0) {
        // Counted again from when the excuse runs out, not from now.
        timer->start(int(until - now()));
        return;
    }
    const bool hadAnswered = answered;
    // The silence as it was, which a job or the busy state may have made far
    // longer than the silence allowed.
    const qint64 silentMs = now() - lastReplyAt;
    close();
    emit silent(hadAnswered, int(qMin<qint64>(silentMs, std::numeric_limits<int>::max())));
}

} // namespace Luminorix
