#include "connectionliveness.h"

#include "common/named.h"
#include "protocol.h"

#include <QTimer>
#include <algorithm>
#include <limits>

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
    clock.start();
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

void ConnectionLiveness::open()
{
    connectionOpen = true;
    answered = false;
    busyUntil = 0;
    lastReplyAt = clock.elapsed();
    owed.clear();
    timer->start(rules.answerMs);
}

void ConnectionLiveness::close()
{
    connectionOpen = false;
    busyUntil = 0;
    owed.clear();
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
    if (!connectionOpen)
        return;
    const Protocol::Row* row = Protocol::ofRequest(Protocol::rootName(text));
    if (row && row->wait == Protocol::Wait::Job) {
        const int allowanceMs = Protocol::jobWaitMs(text, rules);
        // Past the count the newest keeps the newcomer's allowance: dropping the
        // oldest would move the start of the silence on with every job sent, and a
        // hung service asked a job each second would never be lost.
        if (owed.size() >= kMostOwed)
            owed.last().allowanceMs = qMax(owed.last().allowanceMs, allowanceMs);
        else
            owed.append({row->kind, Protocol::lastAnswerKey(row->kind), clock.elapsed(), allowanceMs});
    }
    arm();
}

void ConnectionLiveness::replyReceived(const QByteArray& plain)
{
    answered = true;
    lastReplyAt = clock.elapsed();
    // Only a complete reply stops it, so a service that takes requests and
    // stays silent, or answers with a frame that never ends, is found out.
    timer->stop();
    const QByteArray name = Protocol::rootName(plain);
    if (name == "daemon_is_busy")
        busyUntil = clock.elapsed() + rules.busyMs;
    else if (name == "daemon_is_ready")
        busyUntil = 0;
    const QByteArray key = Protocol::answerKey(name);
    const auto job = std::find_if(owed.begin(), owed.end(),
                                  [&key](const OwedJob& o) { return !key.isEmpty() && o.lastAnswer == key; });
    if (job == owed.end())
        return;
    // A progress report counts as a reply and leaves the job owed.
    if (!Protocol::ends(job->kind, plain))
        return;
    owed.erase(job);
}

bool ConnectionLiveness::isBusy() const
{
    return busyUntil > clock.elapsed();
}

int ConnectionLiveness::owedJobs() const
{
    return owed.size();
}

bool ConnectionLiveness::awaits(const QByteArray& reply, qint64 sentMsAgo) const
{
    if (!connectionOpen)
        return false;
    if (isBusy())
        return true;
    const qint64 now = clock.elapsed();
    const QByteArray key = Protocol::answerKey(reply);
    for (const OwedJob& o : owed) {
        if (!key.isEmpty() && o.lastAnswer == key && o.sentAt + o.allowanceMs > now)
            return true;
    }
    return now - lastReplyAt >= sentMsAgo;
}

void ConnectionLiveness::arm()
{
    if (connectionOpen && !timer->isActive())
        timer->start(answered ? rules.silenceMs : rules.answerMs);
}

qint64 ConnectionLiveness::excusedUntil()
{
    const qint64 now = clock.elapsed();
    qint64 until = busyUntil > now ? busyUntil : 0;
    if (!owed.isEmpty()) {
        int allowanceMs = 0;
        for (const OwedJob& o : owed)
            allowanceMs = qMax(allowanceMs, o.allowanceMs);
        const qint64 jobUntil = qMax(owed.first().sentAt, lastReplyAt) + allowanceMs;
        if (jobUntil > now)
            until = qMax(until, jobUntil);
        else
            owed.clear(); // a service this silent is working on none of them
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
        timer->start(int(until - clock.elapsed()));
        return;
    }
    const bool hadAnswered = answered;
    // The silence as it was, which a job or the busy state may have made far
    // longer than the silence allowed.
    const qint64 silentMs = clock.elapsed() - lastReplyAt;
    close();
    emit silent(hadAnswered, int(qMin<qint64>(silentMs, std::numeric_limits<int>::max())));
}

} // namespace Luminorix
