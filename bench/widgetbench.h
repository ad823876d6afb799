#pragma once
// The main of a benchmark that shows the panel's widgets: offscreen, in the
// panel's own style, so that what is measured is what the panel lays out.
#include "benchsupport.h"
#include "panel/panelstartup.h"

#include <QApplication>
#include <QStyleFactory>
#include <benchmark/benchmark.h>

namespace Bench {

inline int runWidgetBenchmarks(int argc, char** argv)
{
    startOffscreen();
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QApplication application(argc, argv);
    applyStyleSheet(application);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}

} // namespace Bench
