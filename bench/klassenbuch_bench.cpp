// The register counts that a class's seat tiles show (six kind groups for
// each of 35 pupils) in a school year of 20,000 register entries, against one
// plain pass over the box reading sid, art, datum and anzahl, in the same
// run. Each iteration first writes one entry, as a seat tap does, so the
// counts always start from a changed box (the index is built anew).

#include "models/folders/box_sets.h"
#include "models/klassenbuch/klassenbuch_zaehlung.h"
#include "models/records/record_adapters.h"
#include "models/records/record_keys.h"
#include "wisp/wisp_impl.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <chrono>

namespace {

using namespace kobrix;

constexpr int kEntries = 20000;
constexpr int kPupils = 700; // 20 classes of 35
constexpr int kClass = 35;
constexpr qint64 kArten[] = {1, 2, 3, 4, 5, 6, 7, 18, 44};
constexpr qint64 kGruppen[] = {1, 2, 3, 4, 5, 18};

struct YearStore {
    YearStore()
    {
        auto& store = wisp::Wisp();
        registerRecordAdapters(store);
        store.init(dir.path().toStdString());
        boxsets::openLevelBoxes(store, boxsets::kSchuljahr);
        box = store.box<KlassenbuchEintrag>("klassenbuchbox");
        std::vector<std::pair<wisp::Key, std::shared_ptr<KlassenbuchEintrag>>> entries;
        const QDate start(2024, 8, 26);
        for (int i = 0; i < kEntries; ++i) {
            const qint64 sid = (i * 7919) % kPupils;
            const qint64 art = kArten[(i / 3) % std::size(kArten)];
            auto e = std::make_shared<KlassenbuchEintrag>(sid, RecordDateTime::startOfDay(start.addDays(i % 300)), art);
            if (i % 97 == 0)
                e->anzahl = -3;
            const QString key = klassenbuchKey(*e->datum, sid, art) + QString::number(i); // keep every entry
            e->eintragID = key;
            entries.emplace_back(key.toStdString(), e);
        }
        box.putAll(entries);
        tap = std::make_shared<KlassenbuchEintrag>(3, RecordDateTime::startOfDay(QDate(2025, 6, 2)), 1);
    }
    ~YearStore() { wisp::Wisp().close(); }

    void write() const { box.put(std::string("2025-06-02 00:00:00.00031"), tap); }

    QTemporaryDir dir;
    wisp::Box<KlassenbuchEintrag> box;
    std::shared_ptr<KlassenbuchEintrag> tap;
};

YearStore& year()
{
    static YearStore y;
    return y;
}

qint64 seatTileCounts(const YearStore& y)
{
    qint64 sum = 0;
    for (qint64 sid = 0; sid < kClass; ++sid)
        for (const qint64 g : kGruppen) {
            const klassenbuch::Zahl z = klassenbuch::zaehle(y.box, sid, g);
            sum += z.n + z.carry;
        }
    return sum;
}

qint64 plainPass(const YearStore& y)
{
    qint64 sum = 0;
    for (const auto& e : y.box.values())
        if (e && e->sid && e->datum)
            sum += *e->sid + e->art.value_or(0) + e->anzahl.value_or(1) + (e->datum->micros() & 1);
    return sum;
}

// The write is not timed: it goes to the disk, whose speed on a shared
// machine says nothing about the counting.
template <qint64 (*Work)(const YearStore&)> void BM_AfterATap(benchmark::State& state)
{
    const YearStore& y = year();
    for (auto _ : state) {
        state.PauseTiming();
        y.write();
        state.ResumeTiming();
        benchmark::DoNotOptimize(Work(y));
    }
}
BENCHMARK(BM_AfterATap<seatTileCounts>)->Name("SeatTileCounts")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AfterATap<plainPass>)->Name("PlainPass")->Unit(benchmark::kMillisecond);

// Both in turn, tap by tap, so that a drift of the machine's speed hits both:
// the counter "ratio" is the counts' time over the plain pass's.
void BM_Ratio(benchmark::State& state)
{
    const YearStore& y = year();
    using Clock = std::chrono::steady_clock;
    Clock::duration counts{}, pass{};
    for (auto _ : state) {
        y.write();
        auto t0 = Clock::now();
        benchmark::DoNotOptimize(seatTileCounts(y));
        counts += Clock::now() - t0;
        y.write();
        t0 = Clock::now();
        benchmark::DoNotOptimize(plainPass(y));
        pass += Clock::now() - t0;
    }
    state.counters["ratio"] = double(counts.count()) / double(pass.count());
}
BENCHMARK(BM_Ratio)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
