// A service that floods its own messages (show_message), one per reply as a
// broken one would: the replies of a burst are handled one after the other
// before the event loop draws, and the window answers nothing meanwhile. Counted
// from the first reply until the boxes are drawn, for bursts of growing size.
#include "panel/servicemessageboxes.h"
#include "widgetbench.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QWidget>
#include <benchmark/benchmark.h>

namespace {

void BM_ServiceMessageBurst(benchmark::State& state)
{
    const int replies = int(state.range(0));
    QVector<QVector<QString>> burst;
    for (int i = 0; i < replies; ++i)
        burst.append({QStringLiteral("Komunikat usługi nr %1: bateria wymaga wymiany").arg(i + 1)});
    QWidget parent;
    parent.resize(800, 600);
    parent.show();
    QApplication::processEvents();
    for (auto _ : state) {
        ServiceMessageBoxes boxes(&parent);
        QElapsedTimer timer;
        timer.start();
        for (const QVector<QString>& reply : qAsConst(burst))
            boxes.show(reply);
        QApplication::processEvents();
        state.SetIterationTime(static_cast<double>(timer.nsecsElapsed()) / 1e9);
        for (QMessageBox* box : parent.findChildren<QMessageBox*>())
            box->close();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    state.counters["replies"] = replies;
}

BENCHMARK(BM_ServiceMessageBurst)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(5000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);
} // namespace

int main(int argc, char** argv)
{
    return Bench::runWidgetBenchmarks(argc, argv);
}
