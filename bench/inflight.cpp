// How many device states and configurations are in flight on a real link
// while the user switches devices, with the stand-in program answering them
// seconds late: asked per 30 s and the most asked but not yet answered, per
// kind, beside the poll's own; and how many answers about another device were
// taken as the chosen one's, which must be none. The stand-in answers in order
// (--in-order) unless a row says it lets later answers pass a late one.
// A row that never switches gives the poll's own in flight at its lateness;
// where a device stays chosen longer than its answers take (3100x4000,
// 8000x10000), some are taken, so that a wrong one could show.
// The rows run side by side, each against a stand-in of its own.
//
//     bench/bench_inflight [--seconds N] [ROW]...
#include "link/upssocketcontroller.h"
#include "tools/sim/simworld.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <memory>
#include <utility>
#include <vector>

namespace {

constexpr int kDevices = 3;
constexpr qint64 kWindowMs = 30000;
constexpr int kKinds = 2;
const char* const kKindNames[kKinds] = {"state", "configuration"};

struct Row
{
    const char* name;
    int lateMs;
    int switchMs; // 0: never switches
    bool inOrder;
};

struct Event
{
    qint64 atMs; // since the epoch
    int connection;
    bool asked; // or answered
    int kind;
};

// One row under way: its stand-in, its link, and what the link handed on.
struct Run
{
    Row row;
    QProcess sim;
    QString trace;
    Luminorix::UpsSocketController controller;
    QTimer switcher;
    int next = 1;
    qint64 startedAt = 0; // since the epoch, at the first choice
    int taken[kKinds] = {};
    int wrong[kKinds] = {};
    int observed[kKinds] = {};
    int connections = 0;
    bool listening = false;
    bool failed = false;
    QElapsedTimer sinceLaunch;
};

int kindOfRequest(const QByteArray& text)
{
    if (text.startsWith("<get_ups_device_state"))
        return 0;
    if (text.startsWith("<get_ups_configuration"))
        return 1;
    return -1;
}

void take(Run& run, int kind, const QMap<QString, QString>& parameters)
{
    if (run.startedAt == 0)
        return;
    ++run.taken[kind];
    const std::optional<int> chosen = run.controller.selection()->chosenDevice();
    if (!chosen || parameters.value(LxSim::SimWorld::aboutKey) != QString::number(*chosen))
        ++run.wrong[kind];
}

void choose(Run& run)
{
    run.controller.sendChangeUpsOnInterface(run.next);
    run.next = run.next % kDevices + 1;
}

void start(Run& run, const QString& simPath, const QString& traceDir)
{
    run.trace = traceDir + QStringLiteral("/%1.trace").arg(QString::fromLatin1(run.row.name));
    QStringList arguments{QStringLiteral("--port"),
                          QStringLiteral("0"),
                          QStringLiteral("--scene"),
                          QStringLiteral("many:%1").arg(kDevices),
                          QStringLiteral("--name-device"),
                          QStringLiteral("--trace"),
                          run.trace};
    for (const char* request : {"get_ups_device_state", "get_ups_configuration"})
        arguments << QStringLiteral("--delay")
                  << QStringLiteral("%1=%2").arg(QLatin1String(request)).arg(run.row.lateMs);
    if (run.row.inOrder)
        arguments << QStringLiteral("--in-order");
    run.controller.setHost(QStringLiteral("127.0.0.1"));
    run.controller.setSendObserver([&run](const QByteArray& text) {
        const int kind = kindOfRequest(text);
        if (kind >= 0 && run.startedAt != 0)
            ++run.observed[kind];
    });
    QObject::connect(&run.controller, &Luminorix::UpsSocketController::upsDeviceState, &run.controller,
                     [&run](const QMap<QString, QString>& parameters) { take(run, 0, parameters); });
    QObject::connect(&run.controller, &Luminorix::UpsSocketController::upsConfiguration, &run.controller,
                     [&run](const QMap<QString, QString>& parameters) { take(run, 1, parameters); });
    QObject::connect(&run.controller, &Luminorix::UpsSocketController::upsConnected, &run.controller,
                     [&run] { ++run.connections; });
    // As the window does: the first device is chosen once the list came.
    QObject::connect(&run.controller, &Luminorix::UpsSocketController::upsModelMessageReceived,
                     &run.controller, [&run] {
                         if (run.startedAt != 0)
                             return;
                         run.startedAt = QDateTime::currentMSecsSinceEpoch();
                         choose(run);
                         if (run.row.switchMs > 0)
                             run.switcher.start(run.row.switchMs);
                     });
    QObject::connect(&run.switcher, &QTimer::timeout, &run.controller, [&run] { choose(run); });
    // The stand-in logs every request; only where it listens is of use here.
    QObject::connect(&run.sim, &QProcess::readyReadStandardError, &run.controller, [&run] {
        static const QRegularExpression listening(QStringLiteral("listening on [^:]+:(\\d+)"));
        const QRegularExpressionMatch match =
            listening.match(QString::fromUtf8(run.sim.readAllStandardError()));
        if (match.hasMatch() && !std::exchange(run.listening, true)) {
            run.controller.setPort(quint16(match.captured(1).toUInt()));
            run.controller.startReconnecting();
        }
    });
    run.sinceLaunch.start();
    run.sim.start(simPath, arguments);
    if (!run.sim.waitForStarted())
        run.failed = true;
}

std::vector<Event> readTrace(const QString& path)
{
    std::vector<Event> events;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return events;
    while (!file.atEnd()) {
        const QList<QByteArray> fields = file.readLine().trimmed().split(' ');
        if (fields.size() < 4)
            continue;
        const int kind = fields.at(3) == "state" ? 0 : fields.at(3) == "configuration" ? 1 : -1;
        if (kind < 0 || (fields.at(2) != "asked" && fields.at(2) != "answered"))
            continue;
        events.push_back({fields.at(0).toLongLong(), fields.at(1).toInt(), fields.at(2) == "asked", kind});
    }
    // Written as they happened; sorted only in case two clocks readings tie out of order.
    std::stable_sort(events.begin(), events.end(),
                     [](const Event& a, const Event& b) { return a.atMs < b.atMs; });
    return events;
}

void report(const Run& run, qint64 durationMs, int pollMs)
{
    const Row& row = run.row;
    std::printf("\n== %s: answers %d ms late%s, %s ==\n", row.name, row.lateMs,
                row.inOrder ? ", in order" : ", later ones passing",
                row.switchMs > 0 ? qPrintable(QStringLiteral("switch every %1 ms").arg(row.switchMs))
                                 : "never switching");
    if (run.failed || run.startedAt == 0) {
        std::printf("   did not start\n");
        return;
    }
    const std::vector<Event> events = readTrace(run.trace);
    const int windows = int((durationMs + kWindowMs - 1) / kWindowMs);
    std::vector<std::vector<int>> asked(kKinds, std::vector<int>(windows));
    std::vector<std::vector<int>> most(kKinds, std::vector<int>(windows));
    int overall[kKinds] = {};
    QHash<QPair<int, int>, int> open; // (connection, kind): asked, not answered
    for (const Event& e : events) {
        int& count = open[{e.connection, e.kind}];
        count += e.asked ? 1 : -1;
        const qint64 since = e.atMs - run.startedAt;
        if (since < 0 || since >= durationMs)
            continue;
        const int w = int(since / kWindowMs);
        if (e.asked)
            ++asked[e.kind][w];
        most[e.kind][w] = std::max(most[e.kind][w], count);
        overall[e.kind] = std::max(overall[e.kind], count);
    }
    std::printf("   %-10s %16s %16s %16s %16s\n", "window", "state asked", "most in flight", "config asked",
                "most in flight");
    for (int w = 0; w < windows; ++w)
        std::printf("   %4d-%-4d s %16d %16d %16d %16d\n", int(w * kWindowMs / 1000),
                    int(std::min<qint64>((w + 1) * kWindowMs, durationMs) / 1000), asked[0][w], most[0][w],
                    asked[1][w], most[1][w]);
    // The poll asks for the state on two ticks of three and the configuration on the third.
    const double perTick[kKinds] = {2.0 / 3.0, 1.0 / 3.0};
    // A window cut short by the end is no rate.
    const int last = std::max(0, int(durationMs / kWindowMs) - 1);
    for (int k = 0; k < kKinds; ++k) {
        std::printf(
            "   %-13s asked first/last whole window %d/%d, most in flight %d; the poll alone: %.0f per "
            "30 s, %.1f in flight; taken %d, about another device %d; the link sent %d\n",
            kKindNames[k], asked[k].front(), asked[k].at(last), overall[k], perTick[k] * kWindowMs / pollMs,
            perTick[k] * row.lateMs / pollMs, run.taken[k], run.wrong[k], run.observed[k]);
    }
    std::printf("   connections: %d\n", run.connections);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const Row rows[] = {
        {"8000x2000", 8000, 2000, true},
        {"3100x2000", 3100, 2000, true},
        {"20000x2000", 20000, 2000, true},
        {"8000x1000", 8000, 1000, true},
        {"8000x4000", 8000, 4000, true},
        {"3100x4000", 3100, 4000, true},
        {"8000x10000", 8000, 10000, true},
        {"8000x0", 8000, 0, true},
        {"3100x0", 3100, 0, true},
        {"20000x0", 20000, 0, true},
        {"8000x2000-passing", 8000, 2000, false},
        {"20000x2000-passing", 20000, 2000, false},
    };
    QStringList chosen = app.arguments().mid(1);
    int seconds = 60;
    const int at = chosen.indexOf(QStringLiteral("--seconds"));
    if (at >= 0) {
        seconds = at + 1 < chosen.size() ? chosen.at(at + 1).toInt() : 0;
        chosen.erase(chosen.begin() + at, chosen.begin() + std::min(at + 2, int(chosen.size())));
    }
    if (seconds < 1) {
        std::fprintf(stderr, "bench_inflight: --seconds takes a whole number of seconds, 1 or more\n");
        return 2;
    }
    QTemporaryDir traces;
    std::vector<std::unique_ptr<Run>> runs;
    for (const Row& row : rows) {
        if (!chosen.isEmpty() && !chosen.contains(QString::fromLatin1(row.name)))
            continue;
        runs.push_back(std::make_unique<Run>());
        runs.back()->row = row;
        start(*runs.back(), QStringLiteral(LX_SIM_PATH), traces.path());
    }
    const qint64 durationMs = qint64(seconds) * 1000;
    std::printf("bench_inflight: %zu rows side by side, %d s each after the first choice, %d devices\n",
                runs.size(), seconds, kDevices);
    std::fflush(stdout);
    // Each row ends on its own time; the last one ends the program.
    int running = int(runs.size());
    for (auto& run : runs) {
        Run* r = run.get();
        auto* ending = new QTimer(&r->controller);
        ending->start(200);
        QObject::connect(ending, &QTimer::timeout, &r->controller, [r, ending, durationMs, &running, &app] {
            const bool started = r->startedAt != 0;
            // A stand-in that does not come up, or a link that gets no list, within a minute.
            if (!started && r->sinceLaunch.elapsed() > 60000)
                r->failed = true;
            if (!r->failed && (!started || QDateTime::currentMSecsSinceEpoch() - r->startedAt < durationMs))
                return;
            ending->stop();
            r->switcher.stop();
            r->controller.disconnectFromService();
            r->sim.terminate();
            r->sim.waitForFinished(10000);
            if (--running == 0)
                app.quit();
        });
    }
    if (running > 0)
        app.exec();
    const int pollMs = Luminorix::ConnectionTiming().pollMs;
    for (const auto& run : runs)
        report(*run, durationMs, pollMs);
    return 0;
}
