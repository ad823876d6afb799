#include "connectionliveness.h"

#include "common/named.h"
#include "requestends.h"

#include <QTimer>
#include <algorithm>
#include <cstring>
#include <limits>

namespace Luminorix {

namespace {
// A request that does a job, the reply that ends it, and the element of the
// request that carries the time-out the service keeps for the remote side.
struct Job
{
    const char* request;
    const char* reply;
    const char* sentTimeout = nullptr;
    // Whether a reply ends the job; without it, every reply does.
    bool (*ends)(const QByteArray& plain) = nullptr;
};

// Every request whose answer waits on something beyond the service itself.
// The rest the service answers from what it holds, within the silence. So do
// the reads a window repeats every second (the centre's machines of a host):
// counted as jobs, a hung service asked them would pass for a working one for
// the whole busy bound.
const Job jobs[] = {
    // The virtualization centre reaches its hosts.
    {"set_virtualization_center_add_new_esxisshhost", "virtualization_center_add_new_host_result"},
    {"get_virtualization_center_esxisshhost_details", "virtualization_center_esxisshhost_details"},
    {"set_virtualization_center_edit_host", "virtualization_center_edit_host_result"},
    {"get_virtualization_center_host_management", "virtualization_center_host_management"},
    {"set_virtualization_center_host_management", "virtualization_center_set_host_management_result"},
    {"set_virtualization_center_test_esxisshhost", "virtualization_center_test_esxisshhost_result"},
    {"set_virtualization_center_action_run", "virtualization_center_action_run_result"},
    // The mail server, for as long as the user let it take.
    {"smtp2_send_test_mail", "smtp2_test_status", "smtp2_timeout", RequestEnds::smtpReportEnds},
    // A networked computer.
    {"get_netclient_pass", "netclient_password"},
    {"change_netclient_password", "netclient_password_changed"},
    // The stores the service reads: groups and events come before the computers.
    {"get_network_configuration", "all_computers"},
    {"get_ups_logs", "ups_logs"},
};

// So many jobs left unanswered mean a service that drops them, not one at work.
constexpr int kMostOwed = 64;

const Job* jobOf(const QByteArray& request)
{
    for (const Job& job : jobs) {
        if (request == job.request)
            return &job;
    }
    return nullptr;
}

// The whole number in the element `name` of `text`; 0 when there is none.
int elementNumber(const QByteArray& text, const char* name)
{
    const QByteArray open = '<' + QByteArray(name) + '>';
    const int at = text.indexOf(open);
    if (at < 0)
        return 0;
    const int from = at + open.size();
    const int end = text.indexOf('<', from);
    bool ok = false;
    const int value = text.mid(from, end < 0 ? -1 : end - from).trimmed().toInt(&ok);
    return ok && value > 0 ? value : 0;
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
    if (const Job* job = jobOf(rootName(text))) {
        const int allowanceMs = jobWaitMs(text);
        // Past the count the newest keeps the newcomer's allowance: dropping the
        // oldest would move the start of the silence on with every job sent, and a
        // hung service asked a job each second would never be lost.
        if (owed.size() >= kMostOwed)
            owed.last().allowanceMs = qMax(owed.last().allowanceMs, allowanceMs);
        else
            owed.append({job->reply, clock.elapsed(), allowanceMs, job->ends});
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
    const QByteArray name = rootName(plain);
    if (name == "daemon_is_busy")
        busyUntil = clock.elapsed() + rules.busyMs;
    else if (name == "daemon_is_ready")
        busyUntil = 0;
    const auto job =
        std::find_if(owed.begin(), owed.end(), [&name](const OwedJob& o) { return o.reply == name; });
    if (job == owed.end())
        return;
    // A progress report counts as a reply and leaves the job owed.
    if (job->ends && !job->ends(plain))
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
    for (const OwedJob& o : owed) {
        if (o.reply == reply && o.sentAt + o.allowanceMs > now)
            return true;
    }
    return now - lastReplyAt >= sentMsAgo;
}

int ConnectionLiveness::jobWaitMs(const QByteArray& text) const
{
    const Job* job = jobOf(rootName(text));
    if (!job)
        return 0;
    if (!job->sentTimeout)
        return rules.busyMs;
    // Once the time-out is over the service gives up on the remote side and
    // answers as it answers anything.
    const qint64 sent = qint64(elementNumber(text, job->sentTimeout)) * rules.sentSecondMs + rules.silenceMs;
    return int(qMin<qint64>(qMax<qint64>(rules.busyMs, sent), std::numeric_limits<int>::max()));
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
