// Opening a class: from a tap on a class tile (changeToClass with the class
// hub as its screen) to the painted hub, against the store moves alone
// (changeToClass without a screen) in the same run, on the full school year
// of support/school_year_data. The classes are opened in turn; leaving the
// class again is not timed. The figure is the ratio of the two medians.

#include "models/folders/change_to_class.h"
#include "models/folders/change_to_home.h"
#include "models/folders/folder_move_hooks.h"
#include "screens/klasse/start_unterricht_screen.h"
#include "support/medians.h"
#include "support/open_school_year.h"
#include "ui/shell/navigator.h"

#include <QApplication>
#include <QEvent>

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <vector>

using namespace kobrix;

namespace {

bench::OpenSchoolYear* g_year = nullptr;
std::vector<double> g_times[2];

void leave()
{
    changeToHome(nullptr, g_year->timer);
    QCoreApplication::processEvents();
    // The hub that was replaced goes now, as it would once the event loop
    // has its turn.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void openClasses(benchmark::State& state, bool withHub)
{
    auto& hooks = folderMoveHooks();
    hooks = {};
    if (withHub) {
        installClassHubHook();
        // The way back ends on a bare page, so the hub is taken down.
        hooks.showHomeScreen = [](QWidget*, RestartableTimer&, bool) {
            g_year->navigator->pushReplacement(new QWidget);
        };
    }
    std::size_t next = 0;
    for (auto _ : state) {
        const auto& klasse = g_year->klassen[next++ % g_year->klassen.size()];
        const auto begin = std::chrono::steady_clock::now();
        changeToClass(g_year->navigator->top(), klasse, g_year->timer);
        if (withHub) {
            QCoreApplication::processEvents();
            g_year->window.repaint();
        }
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
        state.SetIterationTime(seconds);
        g_times[withHub ? 1 : 0].push_back(seconds);
        leave();
    }
}

void BM_StoreMovesAlone(benchmark::State& state)
{
    openClasses(state, false);
}
void BM_TileTapToPaintedHub(benchmark::State& state)
{
    openClasses(state, true);
}

BENCHMARK(BM_StoreMovesAlone)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(50);
BENCHMARK(BM_TileTapToPaintedHub)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(50);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    bench::OpenSchoolYear year;
    g_year = &year;
    QCoreApplication::processEvents();

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    const double alone = bench::median(g_times[0]);
    const double hub = bench::median(g_times[1]);
    if (alone > 0 && hub > 0)
        std::printf("tile tap to painted hub / store moves alone: %.2f x (median %.2f ms / %.2f ms)\n", hub / alone,
                    hub * 1000, alone * 1000);
    g_year = nullptr;
    return 0;
}
