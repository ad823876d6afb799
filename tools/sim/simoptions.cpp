#include "simoptions.h"

#include <QRegularExpression>

namespace LxSim {

namespace {
// Fixes one measurement, all phases, nominal and current alike.
void fixMeasurement(SimDevice& d, const QString& key, double value)
{
    // Every measurement with a matching key is changed, so duplicate keys all get the value; a key
    // not in the list changes nothing.
    for (SimDevice::Measurement& m : d.measurements) {
        if (m.key != key)
            continue;
        // Every entry gets the same number, however many phases the measurement has.
        for (double& v : m.nominal)
            v = value;
        for (double& v : m.value)
            v = value;
    }
}
} // namespace

bool SimOptions::parseStatus(const QString& text, QString* id, QString* status)
{
    // The id is anything without '=' or whitespace, and the status is one or more word characters.
    // For example, "1=on_battery" gives id "1" and status "on_battery", while "1=on battery" and
    // "1=" fail. The pattern is static, so it is compiled once.
    static const QRegularExpression form(QStringLiteral("^([^=\\s]+)=(\\w+)$"));
    const QRegularExpressionMatch match = form.match(text);
    if (!match.hasMatch())
        return false;
    *id = match.captured(1);
    *status = match.captured(2);
    return true;
}

bool SimOptions::parseCountdown(const QString& text, QPair<int, int>* timer)
{
    // Only unsigned digits match, so "-1:540" and "1: 540" fail before any conversion.
    static const QRegularExpression form(QStringLiteral("^(\\d+):(\\d+)$"));
    const QRegularExpressionMatch match = form.match(text);
    if (!match.hasMatch())
        return false;
    bool idOk = false;
    bool secondsOk = false;
    // toInt fails on digit strings beyond int range, such as "99999999999", so they are rejected
    // here rather than wrapped.
    const int id = match.captured(1).toInt(&idOk);
    const int seconds = match.captured(2).toInt(&secondsOk);
    // No seconds left is no countdown to show.
    if (!idOk || !secondsOk || seconds < 1)
        return false;
    *timer = {id, seconds};
    return true;
}

bool SimOptions::parseSmtpTestOutcome(const QString& text, SimWorld::SmtpTestOutcome* outcome, int* status)
{
    // Keywords match exactly and case-sensitively; "Success" falls through to the number test and
    // fails there.
    if (text == QLatin1String("success")) {
        *outcome = SimWorld::SmtpTestOutcome::Success;
    } else if (text == QLatin1String("failure")) {
        *outcome = SimWorld::SmtpTestOutcome::Failure;
    } else if (text == QLatin1String("silence")) {
        *outcome = SimWorld::SmtpTestOutcome::Silence;
    } else {
        // Digits only, a sign allowed: no blanks, no "+", nothing a typo could make.
        static const QRegularExpression number(QStringLiteral("^-?[0-9]{1,9}$"));
        // At most nine digits keeps the value inside int range, so toInt below cannot fail. For
        // example, "-1" gives Status with -1, while "1234567890" is rejected.
        if (!number.match(text).hasMatch())
            return false;
        *outcome = SimWorld::SmtpTestOutcome::Status;
        // status may be null, in which case only the outcome is reported.
        if (status)
            *status = text.toInt();
    }
    return true;
}

QString SimOptions::sceneNames()
{
    // This text must match the names applyScene accepts, including the bounds of many:N.
    return QStringLiteral("demo, single, battery or many:N (N from 1 to 10000)");
}

bool SimOptions::applyScene(SimWorld& world, const QString& scene)
{
    if (scene == QLatin1String("demo")) {
        world.loadDemo();
    } else if (scene == QLatin1String("single")) {
        world.setDevices({SimDevice::named(QStringLiteral("1"), QStringLiteral("KitePro_USB"),
                                           QStringLiteral("usb"), QStringLiteral("Office"))});
    } else if (scene == QLatin1String("battery")) {
        // Device 1 is on battery with its capacity and autonomy fixed, device 3 has no
        // communication, devices 2 and 4 are as named gives them, and timer 1 counts down from 540
        // seconds.
        SimDevice three = SimDevice::named(QStringLiteral("1"), QStringLiteral("Harrier33_SNMP"),
                                           QStringLiteral("snmp"), QStringLiteral("Server room"));
        three.ip = QStringLiteral("192.168.10.21");
        three.fillDefaults();
        three.status = QStringLiteral("on_battery");
        three.messages = QStringList{QStringLiteral("61"), QStringLiteral("27")};
        fixMeasurement(three, QStringLiteral("battery_capacity"), 76);
        fixMeasurement(three, QStringLiteral("autonomy_time"), 18);
        SimDevice serial = SimDevice::named(QStringLiteral("3"), QStringLiteral("KitePro_Rack_RS232"),
                                            QStringLiteral("rs232"), QStringLiteral("Reception"));
        serial.status = QStringLiteral("no_communication");
        world.setDevices({three,
                          SimDevice::named(QStringLiteral("2"), QStringLiteral("Ibis_SNMP"),
                                           QStringLiteral("snmp"), QStringLiteral("Generator yard")),
                          serial,
                          SimDevice::named(QStringLiteral("4"), QStringLiteral("OspreyRT_USB"),
                                           QStringLiteral("usb"), QString())});
        // Timer id 1 with 540 seconds; apply replaces it when any --countdown is given.
        world.setShutdownTimers({{1, 540}});
    } else if (scene.startsWith(QLatin1String("many:"))) {
        // A large site for measuring the panel: N single-phase UPSes on mains.
        bool ok = false;
        // mid(5) drops "many:". So "many:12" gives 12, "many:" and "many:abc" fail toInt, and
        // "many:0" and "many:10001" fail the range check.
        const int count = scene.mid(5).toInt(&ok);
        if (!ok || count < 1 || count > 10000)
            return false;
        // Ids and rack names both run from 1 to count; "many:3" gives ids "1" to "3" in "Rack 1"
        // to "Rack 3".
        QList<SimDevice> devices;
        devices.reserve(count);
        for (int i = 1; i <= count; ++i)
            devices.append(SimDevice::named(QString::number(i), QStringLiteral("KitePro_USB"),
                                            QStringLiteral("usb"), QStringLiteral("Rack %1").arg(i)));
        world.setDevices(devices);
    } else {
        // An unknown scene returns before touching the world.
        return false;
    }
    return true;
}

QString SimOptions::apply(SimWorld& world, const QStringList& statuses, const QStringList& countdowns,
                          const QString& smtpTest)
{
    // Each status is set as soon as it parses, so the statuses before a bad one stay applied.
    for (const QString& text : statuses) {
        QString id;
        QString status;
        if (!parseStatus(text, &id, &status))
            return QStringLiteral("--status %1: expected ID=KEYWORD, e.g. 1=on_battery").arg(text);
        if (!world.setDeviceStatus(id, status))
            return QStringLiteral("--status %1: there is no device %2").arg(text, id);
    }

    // All countdowns are parsed and checked for repeated ids first, then given to the world in one
    // call, so a bad countdown leaves the world's timers as they were.
    QList<QPair<int, int>> timers;
    for (const QString& text : countdowns) {
        QPair<int, int> timer;
        if (!parseCountdown(text, &timer))
            return QStringLiteral("--countdown %1: expected ID:SECONDS with SECONDS at least 1, e.g. 1:540")
                .arg(text);
        // Each new countdown is checked against every earlier one, so the error names the second
        // text that gives the id.
        for (const auto& earlier : qAsConst(timers)) {
            // The panel keeps one countdown per id; a second one would be lost.
            if (earlier.first == timer.first)
                return QStringLiteral("--countdown %1: timer %2 is given twice").arg(text).arg(timer.first);
        }
        timers.append(timer);
    }
    // With no countdowns, the scene's timers, such as the battery scene's 540 seconds, stay in
    // place.
    if (!timers.isEmpty())
        world.setShutdownTimers(timers);

    // An empty text means the option was not given, and the world's SMTP test behaviour is left
    // alone.
    if (!smtpTest.isEmpty()) {
        SimWorld::SmtpTestOutcome outcome;
        // status is read only when the outcome is Status, and the parse always fills it in that
        // case.
        int status = 0;
        if (!parseSmtpTestOutcome(smtpTest, &outcome, &status))
            return QStringLiteral(
                       "--smtp-test %1: expected success, failure, silence or a status such as 0, -1 "
                       "or 200")
                .arg(smtpTest);
        // A number becomes the test's end status; each keyword becomes an outcome of its own.
        if (outcome == SimWorld::SmtpTestOutcome::Status)
            world.setSmtpTestEndStatus(status);
        else
            world.setSmtpTestOutcome(outcome);
    }
    // An empty text is the success result that callers test for.
    return QString();
}

} // namespace LxSim
