/*
 * Parses the --fail, --delay, --mute and --vc-hosts texts of a manual run and applies them to a
 * SimWorld. Every request name is checked against handledRequests(), so only requests the world
 * answers can be failed, delayed or muted. apply and applyMutes stop at the first bad text and
 * return its message, leaving the options before it applied. hostGrid builds the VcHost list that
 * --vc-hosts puts in place of the world's hosts.
 */
#include "simscript.h"

#include "handlertable.h"

#include <QRegularExpression>

namespace LxSim {

const QString SimScript::defaultFailure = QStringLiteral("Refused by the stand-in");

bool SimScript::parseFail(const QString& text, QString* request, QString* errorText)
{
    // Splitting at the first '=' lets the error text itself contain '='; "get_x=a=b" gives request
    // "get_x" and text "a=b".
    const int equals = text.indexOf(QLatin1Char('='));
    const QString name = equals < 0 ? text : text.left(equals);
    if (!handledRequests().contains(name))
        return false;
    // Both "get_x" and "get_x=" end up with defaultFailure.
    const QString given = equals < 0 ? QString() : text.mid(equals + 1);
    *request = name;
    *errorText = given.isEmpty() ? defaultFailure : given;
    return true;
}

bool SimScript::parseDelay(const QString& text, QString* request, int* ms)
{
    // Only digits follow the '=', so a negative delay cannot match; "get_ups_device_state=3000"
    // gives 3000.
    static const QRegularExpression form(QStringLiteral("^(\\w+)=(\\d+)$"));
    const QRegularExpressionMatch match = form.match(text);
    if (!match.hasMatch() || !handledRequests().contains(match.captured(1)))
        return false;
    bool ok = false;
    // toInt fails on a value beyond int range, which rejects it instead of wrapping.
    const int value = match.captured(2).toInt(&ok);
    if (!ok)
        return false;
    *request = match.captured(1);
    *ms = value;
    return true;
}

bool SimScript::parseMute(const QString& text, QString* request, qint64* fromMs, qint64* toMs)
{
    // "get_ups_device_state=20000:30000" gives a window from 20000 to 30000.
    static const QRegularExpression form(QStringLiteral("^(\\w+)=(\\d+):(\\d+)$"));
    const QRegularExpressionMatch match = form.match(text);
    if (!match.hasMatch() || !handledRequests().contains(match.captured(1)))
        return false;
    bool fromOk = false;
    bool toOk = false;
    const qint64 from = match.captured(2).toLongLong(&fromOk);
    const qint64 to = match.captured(3).toLongLong(&toOk);
    // A window must not be empty, so "5000:5000" fails; toLongLong fails on digits beyond qint64
    // range.
    if (!fromOk || !toOk || to <= from)
        return false;
    *request = match.captured(1);
    *fromMs = from;
    *toMs = to;
    return true;
}

QString SimScript::applyMutes(SimWorld& world, const QStringList& mutes)
{
    for (const QString& text : mutes) {
        QString request;
        qint64 from = 0;
        qint64 to = 0;
        if (!parseMute(text, &request, &from, &to))
            return QStringLiteral("--mute %1: expected REQUEST=FROM_MS:TO_MS with FROM_MS before TO_MS and "
                                  "REQUEST one of %2, e.g. get_ups_device_state=20000:30000")
                .arg(text, handledRequests().join(QStringLiteral(", ")));
        world.muteRequest(request, from, to);
    }
    return QString();
}

QString SimScript::refusalForms()
{
    QStringList results;
    QStringList administrative;
    // A request whose refusal is neither form goes into neither list, which the text's last
    // sentence covers.
    for (const QString& name : handledRequests()) {
        if (SimWorld::refusalOf(name) == SimWorld::Refusal::ErrorResult)
            results << name;
        else if (SimWorld::refusalOf(name) == SimWorld::Refusal::WrongPassword)
            administrative << name;
    }
    return QStringLiteral("Its result reports TEXT and nothing changes: %1. Refused as with a wrong "
                          "administrator password (nothing changes, nothing "
                          "is answered): %2. "
                          "Any other request has no refusal of its own: it goes unanswered.")
        .arg(results.join(QStringLiteral(", ")), administrative.join(QStringLiteral(", ")));
}

bool SimScript::parseHostGrid(const QString& text, int* hosts, int* machines)
{
    // The separator is a plain 'x' or the multiplication sign U+00D7.
    static const QRegularExpression form(QStringLiteral("^(\\d+)[x\u00d7](\\d+)$"));
    const QRegularExpressionMatch match = form.match(text);
    if (!match.hasMatch())
        return false;
    bool hostsOk = false;
    bool machinesOk = false;
    // In the bound, a machine count of 0 counts as 1. So "100000x0" passes, while "10000x1001"
    // (10,010,000) fails.
    const int n = match.captured(1).toInt(&hostsOk);
    const int m = match.captured(2).toInt(&machinesOk);
    // The service numbers hosts and machines in ints; a grid beyond ten million
    // rows would only exhaust the memory.
    if (!hostsOk || !machinesOk || qint64(n) * qMax(1, m) > 10000000)
        return false;
    *hosts = n;
    *machines = m;
    return true;
}

QList<SimWorld::VcHost> SimScript::hostGrid(int hosts, int machines)
{
    QList<SimWorld::VcHost> out;
    out.reserve(hosts);
    QList<ReplyBuilder::Machine> vms;
    // The machine list is built once and copied into every host.
    vms.reserve(machines);
    for (int m = 1; m <= machines; ++m)
        vms.append(ReplyBuilder::Machine{m, QStringLiteral("VM %1").arg(m)});
    for (int h = 1; h <= hosts; ++h) {
        SimWorld::VcHost host;
        // Hosts are numbered from 1; host 2 is "Host 2" at "host-2.lab.local".
        host.id = h;
        host.name = QStringLiteral("Host %1").arg(h);
        host.address = QStringLiteral("host-%1.lab.local").arg(h);
        host.userName = QStringLiteral("root");
        host.version = QStringLiteral("7.0");
        host.machines = vms; // shared until written
        out.append(host);
    }
    return out;
}

QString SimScript::apply(SimWorld& world, const QStringList& fails, const QStringList& delays,
                         const QString& hostGridText)
{
    // Fails go to the world before delays, each one as soon as it parses.
    for (const QString& text : fails) {
        QString request;
        QString errorText;
        if (!parseFail(text, &request, &errorText))
            return QStringLiteral("--fail %1: expected REQUEST[=TEXT] with REQUEST one of %2")
                .arg(text, handledRequests().join(QStringLiteral(", ")));
        world.failRequest(request, errorText);
    }
    for (const QString& text : delays) {
        QString request;
        int ms = 0;
        if (!parseDelay(text, &request, &ms))
            return QStringLiteral("--delay %1: expected REQUEST=MS with REQUEST one of %2, e.g. "
                                  "get_ups_device_state=3000")
                .arg(text, handledRequests().join(QStringLiteral(", ")));
        world.delayRequest(request, ms);
    }
    if (!hostGridText.isEmpty()) {
        int hosts = 0;
        int machines = 0;
        if (!parseHostGrid(hostGridText, &hosts, &machines))
            return QStringLiteral(
                       "--vc-hosts %1: expected N\u00d7M or NxM (hosts by machines), e.g. 100000x0")
                .arg(hostGridText);
        // hostGrid runs only after the size bound has passed, so its reservations stay within it.
        world.setVcHosts(hostGrid(hosts, machines));
    }
    return QString();
}

} // namespace LxSim
