// The seat tiles of one plan at a refresh: the facts of 35 pupils from a
// school year's register of 20,000 entries and 3,000 oral grades, their
// looks and the painting of the 35 tiles, in the tap modes 1, 6, 12 and 44;
// against one plain pass over both boxes plus painting 35 tiles from looks
// made before, in the same run. The figure is the ratio of the medians.

#include "models/folders/box_sets.h"
#include "models/records/klassenbuch_eintrag.h"
#include "models/records/noten_eintrag.h"
#include "models/records/pupil.h"
#include "models/records/record_adapters.h"
#include "models/records/record_keys.h"
#include "models/sitzplan/seat_looks.h"
#include "screens/sitzplan/seat_tile.h"
#include "support/class_store.h"
#include "support/medians.h"
#include "wisp/wisp_impl.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <functional>
#include <map>
#include <vector>

using namespace kobrix;
using namespace kobrix::sitzplan;

namespace {

// The tiles are painted seven to a row into an image of seven by seven tiles. 35 fill five rows;
// beyond 49 they would fall outside the image.
constexpr int kSeats = 35;
constexpr int kPupils = 750; // the school year's pupils
const QSizeF kTile(96, 56);
const QSizeF kWindow(1280, 800);
const QString kKlasse = QStringLiteral("7b§Deutsch_1712345678901234");

// fillYear() appends the pupils of kKlasse here, so it must run once and before the benchmarks.
std::vector<qint64> g_sids;
// Seconds per pass. Slot 0 belongs to the plain pass, the other slots have the number of their tap
// mode, so 0 cannot serve as a mode.
std::map<int, std::vector<double>> g_times;

void fillYear()
{
    auto& store = wisp::Wisp();
    auto pupils = store.box<Pupil>("pupilbox");
    for (int sid = 0; sid < kPupils; ++sid) {
        auto p = std::make_shared<Pupil>(sid < kSeats ? kKlasse : QStringLiteral("x"),
                                         QStringLiteral("Nachname%1").arg(sid), QStringLiteral("Vorname%1").arg(sid));
        p->sid = sid;
        pupils.put(sid, p);
        if (sid < kSeats)
            g_sids.push_back(sid);
    }
    const QDate start(2024, 8, 19);
    auto register_ = store.box<KlassenbuchEintrag>("klassenbuchbox");
    std::vector<std::pair<wisp::Key, std::shared_ptr<KlassenbuchEintrag>>> entries;
    const qint64 arten[] = {1, 2, 3, 4, 5, 6, 7, 18, 44};
    for (int i = 0; i < 20000; ++i) {
        // 7 and 750 have no common factor, so each run of 750 entries meets each pupil once. The
        // next run is dated a week later, so no pupil has two entries on one day and none replaces
        // another.
        const qint64 sid = (i * 7) % kPupils;
        const qint64 art = arten[i % 9];
        // The start is a Monday and i % 5 adds up to four days, so the entries fall on school
        // days. Entry 1000 is in week 1 on day 0: 26 August, pupil 250, art 2.
        const RecordDateTime datum = RecordDateTime::startOfDay(start.addDays((i / kPupils) * 7 + i % 5));
        auto e = std::make_shared<KlassenbuchEintrag>(sid, datum, art);
        // There are nine arten, a multiple of 3, so the finished entries are those of art 1, 4 and
        // 7, while 44 stays open. Another length of the list would change this pattern.
        e->erledigt = i % 3 == 0;
        entries.emplace_back(klassenbuchKey(datum, sid, art).toStdString(), e);
    }
    register_.putAll(entries);
    auto noten = store.box<NotenEintrag>("notenbox");
    std::vector<std::pair<wisp::Key, std::shared_ptr<NotenEintrag>>> grades;
    for (int i = 0; i < 3000; ++i) {
        auto n = std::make_shared<NotenEintrag>();
        // One grade a day for each seated pupil, over 86 days, so the keys differ. Unlike the
        // register, where most entries belong to other pupils, all grades count for the 35 seats.
        const QDate day = start.addDays(i / kSeats);
        n->datum = RecordDateTime::startOfDay(day);
        n->sid = i % kSeats;
        n->art = 1 + i % 2;
        grades.emplace_back(notenKey(day, n->sid, n->art).toStdString(), n);
    }
    noten.putAll(grades);
    auto settings = store.box("settingsboxKlasse");
    settings.put("klassenID", kKlasse.toStdString());
    settings.put("datum", RecordDateTime::startOfDay(start.addDays(30)).toWisp());
    for (int mode : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 18})
        settings.put("color" + std::to_string(mode), std::int64_t(0xFF80CBC4));
}

void paintTiles(QImage& image, const std::vector<PieceLook>& looks)
{
    QPainter painter(&image);
    for (std::size_t i = 0; i < looks.size(); ++i) {
        // Without save() and restore() the shifts would add up from tile to tile. Tile 8 is in
        // column 1 of row 1, at 96, 56.
        painter.save();
        painter.translate(double(i % 7) * kTile.width(), double(i / 7) * kTile.height());
        paintPiece(painter, kTile, looks[i], kWindow);
        painter.restore();
    }
}

void record(benchmark::State& state, int slot, const std::function<void()>& work)
{
    // A map keeps its elements in place when others are added, so the reference to this slot stays
    // good during the run.
    bench::timeEach(state, g_times[slot], work);
}

void BM_PlainPassAndPaint(benchmark::State& state)
{
    auto& store = wisp::Wisp();
    // The looks are made before the timing starts, so the base figure holds reading and painting
    // but no work on looks.
    const SeatLooks ready(store.box("settingsboxKlasse"), store.box<Pupil>("pupilbox"),
                          store.box<KlassenbuchEintrag>("klassenbuchbox"), store.box<NotenEintrag>("notenbox"), g_sids,
                          std::nullopt);
    std::vector<PieceLook> looks;
    for (qint64 sid : g_sids)
        looks.push_back(ready.look(PieceInput{false, sid, 1, {}}));
    QImage image(kTile.toSize() * 7, QImage::Format_ARGB32_Premultiplied);
    record(state, 0, [&] {
        qint64 sum = 0;
        for (const auto& e : store.box<KlassenbuchEintrag>("klassenbuchbox").values())
            sum += e->art.value_or(0);
        for (const auto& n : store.box<NotenEintrag>("notenbox").values())
            sum += n->art;
        // Uses the sum, so that the compiler cannot drop the two passes whose result nobody reads.
        benchmark::DoNotOptimize(sum);
        paintTiles(image, looks);
    });
}

void BM_SeatTiles(benchmark::State& state)
{
    auto& store = wisp::Wisp();
    const qint64 mode = state.range(0);
    // The first two weeks of the register, from 19 August, lie before this day, the rest after it.
    const auto countSince = RecordDateTime::startOfDay(QDate(2024, 9, 1));
    QImage image(kTile.toSize() * 7, QImage::Format_ARGB32_Premultiplied);
    record(state, int(mode), [&] {
        // Built inside the timed work, unlike in the base: gathering the facts is part of what a
        // refresh costs.
        const SeatLooks looks(store.box("settingsboxKlasse"), store.box<Pupil>("pupilbox"),
                              store.box<KlassenbuchEintrag>("klassenbuchbox"), store.box<NotenEintrag>("notenbox"),
                              g_sids, countSince);
        std::vector<PieceLook> tiles;
        for (qint64 sid : g_sids)
            tiles.push_back(looks.look(PieceInput{false, sid, mode, {}}));
        paintTiles(image, tiles);
    });
}

// With manual time the library takes the seconds reported for each pass, the same kind of figure
// that main reads from g_times.
BENCHMARK(BM_PlainPassAndPaint)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(60);
BENCHMARK(BM_SeatTiles)
    ->Arg(1)
    ->Arg(6)
    ->Arg(12)
    ->Arg(44)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(60);

} // namespace

int main(int argc, char** argv)
{
    // Qt picks its platform when QApplication is made, so this must come first. A display or
    // platform set by the caller is kept.
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    bench::ClassStore classStore;
    fillYear();

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    const double base = bench::median(g_times[0]);
    for (int mode : {1, 6, 12, 44}) {
        const double t = bench::median(g_times[mode]);
        // A line is printed when both medians are above 0, so there is no division by zero. 6 ms
        // against a base of 3 ms gives 2.00 x.
        if (base > 0 && t > 0)
            std::printf("mode %d: facts, looks and paint / plain pass and paint: %.2f x (median %.3f ms / %.3f ms)\n",
                        mode, t / base, t * 1000, base * 1000);
    }
    return 0;
}
