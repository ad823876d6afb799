#include "connectionliveness.h"

#include "common/named.h"

#include <QTimer>
#include <algorithm>
#include <cstring>

namespace Luminorix {

namespace {
// A long job and the reply that answers it.
struct Job
{
    const char* request;
    const char* reply;
    int ConnectionTiming::*waitMs;
};

const Job jobs[] = {
    {"set_virtualization_center_test_esxisshhost", "virtualization_center_test_esxisshhost_result",
     &ConnectionTiming::hostTestMs},
    {"set_virtualization_center_action_run", "virtualization_center_action_run_result",
     &ConnectionTiming::actionRunMs},
    {"smtp2_send_test_mail", "smtp2_test_status", &ConnectionTiming::smtpTestMs},
    {"get_netclient_pass", "netclient_password", &ConnectionTiming::netclientPasswordMs},
};

const Job* jobOf(const QByteArray& request)
{
    for (const Job& job : jobs) {
        if (request == job.request)
            return &job;
    }
    return nullptr;
}

// An SMTP test reports "busy" before its result: the job goes on.
bool isProgressReport(const QByteArray& plain)
{
    const int at = plain.indexOf("<current_status>");
    if (at < 0)
        return false;
    const QByteArray value = plain.mid(at + 16, 8);
    return value.trimmed().startsWith("1<");
}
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
    if (const Job* job = jobOf(rootName(text)))
        owed.append({job->reply, clock.elapsed() + rules.*job->waitMs});
    arm();
}

void ConnectionLiveness::replyReceived(const QByteArray& plain)
{
    answered = true;
    // Only a complete reply stops it, so a service that takes requests and
    // stays silent, or answers with a frame that never ends, is found out.
    timer->stop();
    const QByteArray name = rootName(plain);
    if (name == "daemon_is_busy")
        busyUntil = clock.elapsed() + rules.busyMs;
    else if (name == "daemon_is_ready")
        busyUntil = 0;
    const auto job =
        std::find_if(owed.begin(), owed.end(), [&name](const OwedJob& o) { return o.reply == name; });
    if (job == owed.end())
        return;
    if (name == "smtp2_test_status" && isProgressReport(plain)) {
        const Job* kind = jobOf("smtp2_send_test_mail");
        job->deadline = clock.elapsed() + rules.*kind->waitMs;
        return;
    }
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

int ConnectionLiveness::jobWaitMs(const QByteArray& request) const
{
    const Job* job = jobOf(request);
    return job ? rules.*job->waitMs : 0;
}

void ConnectionLiveness::arm()
{
    if (connectionOpen && !timer->isActive())
        timer->start(answered ? rules.silenceMs : rules.answerMs);
}

qint64 ConnectionLiveness::excusedUntil()
{
    const qint64 now = clock.elapsed();
    owed.erase(
        std::remove_if(owed.begin(), owed.end(), [now](const OwedJob& o) { return o.deadline <= now; }),
        owed.end());
    qint64 until = busyUntil > now ? busyUntil : 0;
    for (const OwedJob& o : owed)
        until = qMax(until, o.deadline);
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
    close();
    emit silent(hadAnswered, hadAnswered ? rules.silenceMs : rules.answerMs);
}

QByteArray ConnectionLiveness::rootName(const QByteArray& text)
{
    int at = 0;
    const int size = text.size();
    while (at < size) {
        at = text.indexOf('<', at);
        if (at < 0 || at + 1 >= size)
            return QByteArray();
        const char next = text.at(at + 1);
        if (next != '?' && next != '!')
            break;
        at = text.indexOf('>', at);
        if (at < 0)
            return QByteArray();
    }
    if (at < 0 || at >= size)
        return QByteArray();
    int end = at + 1;
    while (end < size && !strchr(" \t\r\n/>", text.at(end)))
        ++end;
    return text.mid(at + 1, end - at - 1);
}

} // namespace Luminorix
