// How long after a switch the new device's state first shows, on the
// program's own timing against the in-process stand-in: on a sound
// connection, and after the state went unanswered for ten seconds (answered
// at once, or every answer 3 s late). Also counts states shown after the
// switch that were the previous device's, which must be none.
//
//     bench/bench_switchrecovery [ROW]...
#include "link/upssocketcontroller.h"
#include "tests/support/servicerig.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>
#include <cstdio>

namespace {

struct Row
{
    const char* name;
    int stateLateMs;
    qint64 mutedFromMs;
    qint64 mutedToMs;
    int switchAtMs;
};

void run(const Row& row)
{
    ServiceRig rig;
    rig.setDevicesNamedInReplies({QStringLiteral("1"), QStringLiteral("6")});
    const QString state = QStringLiteral("get_ups_device_state");
    if (row.mutedToMs > row.mutedFromMs)
        rig.world.muteRequest(state, row.mutedFromMs, row.mutedToMs);
    if (row.stateLateMs > 0)
        rig.world.delayRequest(state, row.stateLateMs);
    QElapsedTimer sinceStart;
    sinceStart.start();
    if (!rig.listen()) {
        std::printf("%-48s stand-in did not listen\n", row.name);
        return;
    }
    Luminorix::UpsSocketController controller;
    rig.attach(controller, Luminorix::ConnectionTiming());
    QString shown;
    int foreign = 0;
    qint64 shownAt = -1;
    QObject context;
    QObject::connect(&controller, &Luminorix::UpsSocketController::upsDeviceState, &context,
                     [&](const QMap<QString, QString>& parameters) {
                         shown = parameters.value(QStringLiteral("firmware_version"));
                         if (shown == QLatin1String("fw-1") && shownAt >= 0)
                             ++foreign;
                         if (shown == QLatin1String("fw-6") && shownAt == 0)
                             shownAt = sinceStart.elapsed();
                     });
    controller.startReconnecting();
    if (!QTest::qWaitFor([&] { return controller.isPolling(); }, 20000)) {
        std::printf("%-48s not connected\n", row.name);
        return;
    }
    controller.sendChangeUpsOnInterface(1);
    QTest::qWait(int(qMax<qint64>(0, row.switchAtMs - sinceStart.elapsed())));
    const qint64 switchedAt = sinceStart.elapsed();
    shownAt = 0;
    controller.sendChangeUpsOnInterface(6);
    const bool came = QTest::qWaitFor([&] { return shownAt > 0; }, 60000);
    // Whatever of the old device's was still under way.
    QTest::qWait(row.stateLateMs + 3000);
    if (came)
        std::printf("%-48s shown %6lld ms after the switch; the previous device's shown after it: %d\n",
                    row.name, shownAt - switchedAt, foreign);
    else
        std::printf("%-48s not shown within 60 s; the previous device's shown after it: %d\n", row.name,
                    foreign);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const Row rows[] = {
        {"sound connection", 0, 0, 0, 5000},
        {"state muted 20-30 s, switch at 35 s", 0, 20000, 30000, 35000},
        {"state muted 20-30 s, 3 s late, switch at 35 s", 3000, 20000, 30000, 35000},
        {"every state 3 s late, switch at 7 s", 3000, 0, 0, 7000},
        {"every state 4 s late, switch at 7 s", 4000, 0, 0, 7000},
    };
    const QStringList chosen = app.arguments().mid(1);
    for (const Row& row : rows) {
        if (chosen.isEmpty() || chosen.contains(QString::fromLatin1(row.name)))
            run(row);
    }
    return 0;
}
