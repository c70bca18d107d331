// The make-up key page of an assessment with 35 make-up writers and the
// main-date key page of one with 35 pupils, in a schriftlichbox of 700
// entries: 50 steps of the threshold slider (store, then one turn of the
// event loop: grades refreshed, page rebuilt, what changed painted) against
// 50 forced repaints of the whole page, in the same run. The figures are the
// ratios of the medians.

#include "models/folders/box_sets.h"
#include "models/lnw/create_lnw.h"
#include "models/records/klasse_data.h"
#include "models/records/lnw.h"
#include "models/records/noten_schriftlich_eintrag.h"
#include "models/records/pupil.h"
#include "models/records/record_adapters.h"
#include "models/records/record_keys.h"
#include "models/restartable_timer.h"
#include "platform/timer_backend.h"
#include "screens/schluessel/schluessel_screen.h"
#include "support/medians.h"
#include "wisp/wisp_impl.h"

#include <QApplication>
#include <QSlider>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <map>
#include <vector>

using namespace kobrix;

namespace {

constexpr int kNachschreiber = 35;
constexpr int kEintraege = 700;
constexpr int kSchritte = 50;
const QString kId = QStringLiteral("2026-11-20 10:00:00.000002_2");
const QString kIdHaupt = QStringLiteral("2026-11-21 10:00:00.000002_2");
std::map<std::string, std::vector<double>> g_times;
RestartableTimer* g_timer = nullptr;

void fuellen()
{
    auto& store = wisp::Wisp();
    auto l = std::make_shared<LNW>();
    l->lnwID = kId;
    l->datum = RecordDateTime::startOfDay(QDate(2026, 11, 20));
    l->art = 2;
    l->modus = false;
    l->aufgaben = {{4, 4, 4}, {4, 4}, {2, 2}};
    l->aufgabenNT = l->aufgaben;
    l->schluessel = standardSchluessel();
    l->schluesselNT = standardSchluessel();
    store.box<LNW>("lnwbox").put(kId.toStdString(), l);
    // A record of its own: a stored object knows its key.
    auto haupt = std::make_shared<LNW>();
    haupt->lnwID = kIdHaupt;
    haupt->datum = l->datum;
    haupt->art = l->art;
    haupt->modus = false;
    haupt->aufgaben = l->aufgaben;
    haupt->schluessel = l->schluessel;
    store.box<LNW>("lnwbox").put(kIdHaupt.toStdString(), haupt);
    std::vector<std::pair<wisp::Key, std::shared_ptr<NotenSchriftlichEintrag>>> eintraege;
    for (int i = 0; i < kEintraege; ++i) {
        // The make-up writers of kId, the main-date pupils of kIdHaupt, then other assessments.
        const bool nachschrift = i < kNachschreiber;
        const bool hauptTermin = !nachschrift && i < 2 * kNachschreiber;
        const QString id = nachschrift ? kId
                           : hauptTermin
                               ? kIdHaupt
                               : QStringLiteral("2026-10-%1 10:00:00.000001_1").arg(1 + i % 20, 2, 10, QChar(u'0'));
        const int sid = hauptTermin ? i - kNachschreiber : i;
        auto e = std::make_shared<NotenSchriftlichEintrag>(id, *l->datum, sid, 2, -1);
        e->nachschrift = nachschrift;
        e->geloescht = false;
        const double p = double(i % 5);
        e->einzelpunkteNT = NumberGrid{{p, 4, 3}, {2, p}, {1, 2}};
        e->einzelpunkte =
            hauptTermin ? NumberGrid{{p, 4, 3}, {2, p}, {1, 2}} : NumberGrid{{-1, -1, -1}, {-1, -1}, {-1, -1}};
        eintraege.emplace_back(schriftlichKey(id, sid).toStdString(), e);
    }
    store.box<NotenSchriftlichEintrag>("schriftlichbox").putAll(eintraege);
    auto pupils = store.box<Pupil>("pupilbox");
    for (int s = 0; s < kNachschreiber; ++s) {
        auto p = std::make_shared<Pupil>(QString(), QStringLiteral("Name%1").arg(s), QStringLiteral("Vorname"));
        p->sid = s;
        pupils.put(static_cast<std::int64_t>(s), p);
    }
}

// Each iteration takes both figures one after the other, so a drift of the
// shared machine's speed falls on both alike. Argument 0: the make-up page,
// 1: the main date's page.
void BM_SliderGegenRepaint(benchmark::State& state)
{
    const bool haupt = state.range(0) == 1;
    SchluesselScreen screen(haupt ? schluessel::kHaupttermin : schluessel::kNachtermin, haupt ? kIdHaupt : kId,
                            *g_timer);
    screen.resize(1280, 800);
    screen.show();
    QCoreApplication::processEvents();
    screen.setSelectedKeyRow(103);
    auto* slider = screen.findChild<QSlider*>(QStringLiteral("schwelleSlider"));
    const std::string name = haupt ? "haupt" : "nach";
    int schritt = 0;
    for (auto _ : state) {
        auto begin = std::chrono::steady_clock::now();
        for (int i = 0; i < kSchritte; ++i) {
            slider->setValue(40 + schritt++ % 20);
            // The turn of the event loop rebuilds the page and paints what changed.
            QCoreApplication::processEvents();
        }
        const double t = bench::secondsSince(begin);
        state.SetIterationTime(t);
        g_times[name + "slider"].push_back(t);
        begin = std::chrono::steady_clock::now();
        for (int i = 0; i < kSchritte; ++i) {
            screen.update();
            screen.repaint();
        }
        g_times[name + "repaint"].push_back(bench::secondsSince(begin));
    }
}

BENCHMARK(BM_SliderGegenRepaint)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(30);

} // namespace

int main(int argc, char** argv)
{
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
    store.box("settingsboxKlasse").put("oberstufe", false);
    fuellen();
    FakeTimerBackend backend;
    RestartableTimer timer(10, backend);
    g_timer = &timer;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    g_timer = nullptr;
    for (const char* name : {"nach", "haupt"}) {
        const double slider = bench::median(g_times[std::string(name) + "slider"]);
        const double repaint = bench::median(g_times[std::string(name) + "repaint"]);
        if (repaint > 0)
            std::printf("%s: %d slider steps / %d forced repaints: %.2f x (median %.2f ms / %.2f ms), %d cores\n", name,
                        kSchritte, kSchritte, slider / repaint, slider * 1000, repaint * 1000,
                        QThread::idealThreadCount());
    }
    store.close();
    return 0;
}
