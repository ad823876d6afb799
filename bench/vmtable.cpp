// The host and VM table's refresh with hosts x VMs rows (50 x 40 is the goal's
// case: under 20 ms in a Release build, since the poll refreshes about twice a
// second while the window is open). Counted in the shown widget: the refresh
// alone, with nothing changed (no row is touched) and with new texts in every
// column, and one poll tick with the event loop's layout and painting that follow. Hostile lists
// (100 000 hosts; one host with 30 000 machines) are measured by bench_hostile.
#include "hostvmreply.h"
#include "panel/virtualization/vmtablewidget.h"

#include <QApplication>
#include <QElapsedTimer>
#include <benchmark/benchmark.h>
#include <memory>

namespace {
VmTableWidget* table = nullptr;

void fill(int hosts, int vms)
{
    table->clearHosts();
    QList<int> ids;
    for (int host = 0; host < hosts; ++host)
        ids << host;
    table->setHostList(1, ids);
    for (int host = 0; host < hosts; ++host)
        Bench::mergeHostVmReply(table, host, vms, 0);
    VmTableWidget::ManagementConfig manager;
    manager.is_managed_from_internal_vm = true;
    manager.host_type = 1;
    manager.host_id = 0;
    manager.vm_id = 1;
    table->setManagementConfig(manager);
    table->refreshTable();
    QApplication::processEvents();
}

void BM_RefreshTable(benchmark::State& state)
{
    const int hosts = static_cast<int>(state.range(0));
    const int vms = static_cast<int>(state.range(1));
    fill(hosts, vms);
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        table->refreshTable();
        state.SetIterationTime(static_cast<double>(timer.nsecsElapsed()) / 1e9);
        state.PauseTiming();
        QApplication::processEvents();
        state.ResumeTiming();
    }
    state.counters["rows"] = static_cast<double>(hosts * (vms + 1));
}

// The same when every column shows a text it did not show before, so each is
// fitted to its contents again (a steady poll fits none).
void BM_RefreshNewTexts(benchmark::State& state)
{
    const int hosts = static_cast<int>(state.range(0));
    const int vms = static_cast<int>(state.range(1));
    fill(hosts, vms);
    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        ++round;
        table->setVmName(1, 0, 0, QStringLiteral("renamed machine %1").arg(round));
        table->updateHost(1, 0, QStringLiteral("esxi-0.example.lan"), round % 2 ? 5 : 4,
                          QStringLiteral("Online (ESXi 7.0.%1)").arg(round));
        state.ResumeTiming();
        QElapsedTimer timer;
        timer.start();
        table->refreshTable();
        state.SetIterationTime(static_cast<double>(timer.nsecsElapsed()) / 1e9);
        state.PauseTiming();
        QApplication::processEvents();
        state.ResumeTiming();
    }
    state.counters["rows"] = static_cast<double>(hosts * (vms + 1));
}

// One tick of the poll: a host-VM reply merged and refreshed, then laid out and drawn.
void BM_PollTick(benchmark::State& state)
{
    const int hosts = static_cast<int>(state.range(0));
    const int vms = static_cast<int>(state.range(1));
    fill(hosts, vms);
    int tick = 0;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        Bench::mergeHostVmReply(table, tick % hosts, vms, tick);
        table->refreshTable();
        QApplication::processEvents();
        state.SetIterationTime(static_cast<double>(timer.nsecsElapsed()) / 1e9);
        ++tick;
    }
    state.counters["rows"] = static_cast<double>(hosts * (vms + 1));
}

BENCHMARK(BM_RefreshTable)
    ->Args({10, 10})
    ->Args({50, 40})
    ->Args({100, 80})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20);
BENCHMARK(BM_RefreshNewTexts)->Args({50, 40})->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_PollTick)->Args({50, 40})->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);
} // namespace

int main(int argc, char** argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    auto widget = std::make_unique<VmTableWidget>(QStringLiteral("Nazwa hosta/maszyny"),
                                                  QStringLiteral("Stan"), QStringLiteral("Szczegóły"));
    widget->resize(900, 600);
    widget->show();
    table = widget.get();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
