// A page choice on the evaluation host of an assessment with 35 pupils, on
// the pages that stand in for the later parts: the first choice marks every
// entry and prepares the make-up date, later ones only mark. Against as many
// plain puts of the entries into schriftlichbox, in the same run. The figures
// are the ratios of the medians.

#include "models/folders/box_sets.h"
#include "models/records/klasse_data.h"
#include "models/records/lnw.h"
#include "models/records/noten_schriftlich_eintrag.h"
#include "models/records/record_adapters.h"
#include "models/records/record_keys.h"
#include "models/restartable_timer.h"
#include "platform/timer_backend.h"
#include "screens/lnw/lnw_auswertung_screen.h"
#include "support/medians.h"
#include "ui/shell/navigator.h"
#include "wisp/wisp_impl.h"

#include <QApplication>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <map>
#include <vector>

using namespace kobrix;

namespace {

// One assessment id ties the run together: frisch() uses it for the record, for the 35 entry keys
// and for the settings flag, and the screen is opened with it.
constexpr int kSchueler = 35;
const QString kId = QStringLiteral("2025-11-20 10:00:00.0002_2");
// Samples in seconds by name. Both benchmarks append here, and main takes the medians once they
// have run.
std::map<std::string, std::vector<double>> g_times;
// Points at a timer local to main, so it is valid only while the benchmarks run.
RestartableTimer* g_timer = nullptr;

// The assessment anew: no make-up date prepared, no points.
void frisch()
{
    // Every put goes to a fixed key, so a repeated call replaces the records of the last round
    // instead of adding to them.
    auto& store = wisp::Wisp();
    auto l = std::make_shared<LNW>();
    l->lnwID = kId;
    l->datum = RecordDateTime::startOfDay(QDate(2025, 12, 2));
    l->art = 2;
    l->nummer = 1;
    l->bezeichnung = QStringLiteral("Kurzarbeit");
    l->modus = false;
    l->aufgaben = {{2, 2, 2}, {2, 2, 2}, {2, 2, 2}};
    l->schluessel = NumberList(16, 0.5);
    store.box<LNW>("lnwbox").put(kId.toStdString(), l);
    std::vector<std::pair<wisp::Key, std::shared_ptr<NotenSchriftlichEintrag>>> eintraege;
    for (int s = 0; s < kSchueler; ++s) {
        auto e = std::make_shared<NotenSchriftlichEintrag>(kId, *l->datum, s, 2, -1);
        // The grid has the same three by three shape as aufgaben above, with -1 in each cell for
        // no points.
        e->einzelpunkte = NumberGrid{{-1, -1, -1}, {-1, -1, -1}, {-1, -1, -1}};
        eintraege.emplace_back(schriftlichKey(kId, s).toStdString(), e);
    }
    store.box<NotenSchriftlichEintrag>("schriftlichbox").putAll(eintraege);
    store.box("settingsboxKlasse").put("lnw_" + kId.toStdString(), false);
}

void mess(benchmark::State& state, const char* name, double seconds)
{
    // UseManualTime needs the time handed over for each iteration. The same sample is kept in
    // g_times for main.
    state.SetIterationTime(seconds);
    g_times[name].push_back(seconds);
}

void BM_PageChoices(benchmark::State& state)
{
    Navigator navigator;
    for (auto _ : state) {
        state.PauseTiming();
        // Without this reset, only the first round would meet an assessment with no make-up date
        // prepared, and "erste" would drift towards the cost of a later choice.
        frisch();
        auto* screen = new LnwAuswertungScreen(kId, false, *g_timer);
        navigator.push(screen);
        state.ResumeTiming();
        auto begin = std::chrono::steady_clock::now();
        screen->seitenwahl(1);
        mess(state, "erste", bench::secondsSince(begin));
        begin = std::chrono::steady_clock::now();
        screen->seitenwahl(0);
        // Stored directly and not through mess(), because an iteration reports a single manual
        // time and the first choice has already set it.
        g_times["weitere"].push_back(bench::secondsSince(begin));
        navigator.pop();
        // No event loop runs between iterations, so objects released with deleteLater() would pile
        // up without this call.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

void BM_PlainPuts(benchmark::State& state)
{
    auto box = wisp::Wisp().box<NotenSchriftlichEintrag>("schriftlichbox");
    for (auto _ : state) {
        const auto begin = std::chrono::steady_clock::now();
        for (int s = 0; s < kSchueler; ++s) {
            const std::string key = schriftlichKey(kId, s).toStdString();
            // Works on a copy, so the put writes a new object. The entry must already exist, as
            // the result of get() is dereferenced unchecked.
            auto e = std::make_shared<NotenSchriftlichEintrag>(*box.get(key));
            // Even pupil numbers become true: 18 of the 35, from 0 to 34.
            e->nachschrift = s % 2 == 0;
            box.put(key, e);
        }
        mess(state, "puts", bench::secondsSince(begin));
    }
}

BENCHMARK(BM_PageChoices)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(30);
BENCHMARK(BM_PlainPuts)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(30);

} // namespace

int main(int argc, char** argv)
{
    // The platform has to be chosen before QApplication is constructed. A run without a display
    // then draws offscreen.
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QStandardPaths::setTestModeEnabled(true);
    QTemporaryDir dir;
    auto& store = wisp::Wisp();
    registerRecordAdapters(store);
    store.init(dir.path().toStdString());
    boxsets::openLevelBoxes(store, boxsets::kSchuljahr);
    boxsets::openLevelBoxes(store, boxsets::kKlasse);
    auto klasse = std::make_shared<KlasseData>();
    klasse->klassenname = QStringLiteral("9c");
    klasse->fach = QStringLiteral("Physik");
    store.box("settingsboxKlasse").put("klasse", wisp::Value(klasse));
    FakeTimerBackend backend;
    RestartableTimer timer(10, backend);
    g_timer = &timer;
    // Puts the entries in place even when a benchmark filter runs BM_PlainPuts alone.
    frisch();

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    const double puts = bench::median(g_times["puts"]);
    // Guards the division. With medians of 10 ms for the first choice and 5 ms for the puts, the
    // line starts with 2.00 x.
    if (puts > 0)
        std::printf("first page choice / %d plain puts: %.2f x (median %.3f ms / %.3f ms); later choice: %.2f x "
                    "(%.3f ms)\n",
                    kSchueler, bench::median(g_times["erste"]) / puts, bench::median(g_times["erste"]) * 1000,
                    puts * 1000, bench::median(g_times["weitere"]) / puts, bench::median(g_times["weitere"]) * 1000);
    g_timer = nullptr;
    store.close();
    return 0;
}
