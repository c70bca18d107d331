#pragma once

// The main seating plan page filling a shown window of 1280 x 800, for the
// benchmarks of the plan; the page and the window go with it.

#include "models/sitzplan/plan_table.h"
#include "screens/sitzplan/sitzplan_page.h"

#include <QCoreApplication>
#include <QWidget>

#include <benchmark/benchmark.h>

namespace kobrix::bench {

class PlanPageWindow {
public:
    PlanPageWindow() : page(new sitzplan::SitzplanPage(sitzplan::kHauptplanTabelle, nullptr, &window))
    {
        window.resize(1280, 800);
        page->setGeometry(window.rect());
        window.show();
        QCoreApplication::processEvents();
    }

    QWidget window;
    sitzplan::SitzplanPage* page;
};

// Runs the benchmarks the command line asks for.
inline void runBenchmarks(int& argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
}

} // namespace kobrix::bench
