#pragma once

// The whole main of a benchmark of widgets: a QApplication on the display
// the caller gives (DISPLAY or QT_QPA_PLATFORM, offscreen without either),
// then every registered benchmark.

#include <QApplication>

#include <benchmark/benchmark.h>

namespace kobrix::bench {

inline int runWidgetBenchmarks(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

} // namespace kobrix::bench
