// The device tree's rebuild: one model list of 1,000 and of 4,000 devices (every
// tenth a virtual device with three members) replacing a tree of the same size,
// in the shown main window, counted until the event loop has laid it out and drawn it.
#include "benchsupport.h"
#include "common/currentdevicestatus.h"
#include "common/ups.h"
#include "panel/luminorixwindow.h"
#include "panel/upstreewidget.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QVector>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>

namespace {
LuminorixWindow* window = nullptr;

// No service listens here: the window's status-list request after each rebuild is dropped.
void quietHandler(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type != QtDebugMsg && type != QtInfoMsg && !message.contains(QLatin1String("request dropped")))
        fprintf(stderr, "%s\n", qPrintable(message));
}

QVector<Luminorix::Utils::Ups> modelList(int count)
{
    QVector<Luminorix::Utils::Ups> models;
    for (int i = 0; i < count; ++i) {
        Luminorix::Utils::Ups ups;
        ups.id = QString::number(i + 1);
        switch (i % 10) {
        case 0:
            ups.model_name = QStringLiteral("Virtual_Device");
            ups.phy_ids = QStringList{QString::number(i + 2), QString::number(i + 3), QString::number(i + 4)};
            break;
        case 1:
        case 2:
        case 3:
            ups.model_name = QStringLiteral("HarrierRT_6_10_USB");
            ups.user_defined_name = QStringLiteral("Server room rack %1").arg(i);
            break;
        case 4:
            ups.model_name = QStringLiteral("Falcon_SNMP");
            break;
        default:
            ups.model_name = QStringLiteral("KitePro_USB");
            ups.user_defined_name = QStringLiteral("Office %1").arg(i);
            break;
        }
        models.append(ups);
    }
    return models;
}

void BM_TreeRebuild(benchmark::State& state)
{
    const QVector<Luminorix::Utils::Ups> models = modelList(static_cast<int>(state.range(0)));
    window->upsModelMessageReceived(models);
    QApplication::processEvents();
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        window->upsModelMessageReceived(models);
        QApplication::processEvents();
        state.SetIterationTime(static_cast<double>(timer.nsecsElapsed()) / 1e9);
    }
    state.counters["devices"] = static_cast<double>(models.size());
}
// The same with the list sorted A to Z, which orders each element as it goes in.
void BM_TreeRebuildSorted(benchmark::State& state)
{
    auto* tree = window->findChild<UpsTreeWidget*>(QStringLiteral("upsTree"));
    emit tree->signal_enableSortingUpsAscending();
    BM_TreeRebuild(state);
    emit tree->signal_disableSortingUps();
}

BENCHMARK(BM_TreeRebuild)
    ->Arg(1000)
    ->Arg(4000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);
BENCHMARK(BM_TreeRebuildSorted)
    ->Arg(1000)
    ->Arg(4000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);
// A status list of 1,000 devices of which one changes on each poll, into the shown
// window's tree of them, counted until the event loop has drawn it.
void BM_TreeStatusChurn(benchmark::State& state)
{
    const QVector<Luminorix::Utils::Ups> models = modelList(static_cast<int>(state.range(0)));
    window->upsModelMessageReceived(models);
    QApplication::processEvents();
    QVector<Luminorix::Utils::currentDeviceStatus> statuses;
    for (const Luminorix::Utils::Ups& ups : models) {
        Luminorix::Utils::currentDeviceStatus status;
        status.id = ups.id.toInt();
        status.status = "on_power_line";
        status.connected = true;
        statuses.append(status);
    }
    window->upsCurrentStatusListMessageReceived(statuses, {});
    QApplication::processEvents();
    int round = 0;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        const int at = (round * 37) % statuses.size();
        auto& changed = statuses[at];
        changed.status = changed.status == "on_power_line" ? "on_battery" : "on_power_line";
        // As the link reports it: that one status alone.
        window->upsCurrentStatusListMessageReceived(statuses,
                                                    Luminorix::StatusListChanges::range(at, at + 1));
        QApplication::processEvents();
        state.SetIterationTime(static_cast<double>(timer.nsecsElapsed()) / 1e9);
        ++round;
    }
}
BENCHMARK(BM_TreeStatusChurn)->Arg(1000)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(200);
} // namespace

int main(int argc, char** argv)
{
    QTemporaryDir home;
    Bench::keepApart(home);
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(quietHandler);
    QApplication application(argc, argv);
    auto main = std::make_unique<LuminorixWindow>();
    main->show();
    window = main.get();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
