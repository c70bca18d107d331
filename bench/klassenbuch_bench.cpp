// The register's views of a school year of 20,000 register entries, each
// against one plain pass over the box reading sid, art, datum and anzahl, in
// the same run: the counts that a class's seat tiles show (six kind groups
// for each of 35 pupils), the register table of that class (rows, counts,
// line counts), and both blocks of the weekly report (a week of about 250
// listed entries). Each step first writes one entry, as a seat tap does, so
// every view starts from a changed box (the index is built anew); the
// register table is also measured after a step of the text size alone.

#include "models/folders/box_sets.h"
#include "models/klassenbuch/klassenbuch_zaehlung.h"
#include "models/records/record_adapters.h"
#include "models/records/record_keys.h"
#include "screens/klassenbuch/klassenbuch_screen_model.h"
#include "screens/klassenbuch/wochenauswertung_model.h"
#include "wisp/wisp_impl.h"

#include <QApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <chrono>

namespace {

using namespace kobrix;

constexpr int kEntries = 20000;
constexpr int kPupils = 700; // 20 classes of 35
constexpr int kClass = 35;
const QString kKlassenID = QStringLiteral("7b§Deutsch_1712345678901234");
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
        pupils = store.box<Pupil>("pupilbox");
        std::vector<std::pair<wisp::Key, std::shared_ptr<Pupil>>> schueler;
        for (qint64 sid = 0; sid < kPupils; ++sid) {
            auto p = std::make_shared<Pupil>(sid < kClass ? kKlassenID : QStringLiteral("8b§Physik_17"),
                                             QStringLiteral("Nachname %1").arg(sid), QStringLiteral("Vorname"));
            p->sid = sid;
            schueler.emplace_back(wisp::Key(std::int64_t(sid)), p);
        }
        pupils.putAll(schueler);
        settings = store.box("settingsbox");
        wochenauswertungStart(settings);
        optionen.klassenID = kKlassenID;
        optionen.abDatum = QDate(2024, 8, 1);
    }
    ~YearStore() { wisp::Wisp().close(); }

    void write() const { box.put(std::string("2025-06-02 00:00:00.00031"), tap); }

    QTemporaryDir dir;
    wisp::Box<KlassenbuchEintrag> box;
    wisp::Box<Pupil> pupils;
    wisp::Box<wisp::Value> settings;
    std::shared_ptr<KlassenbuchEintrag> tap;
    KlassenbuchOptionen optionen;
    std::unique_ptr<KlassenbuchTableModel> table = std::make_unique<KlassenbuchTableModel>();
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

qint64 registerTable(const YearStore& y)
{
    y.table->rebuild(y.pupils, y.box, QSize(1280, 800), y.optionen);
    return y.table->rowCount();
}

qint64 weeklyReport(const YearStore& y)
{
    const WochenBloecke b =
        wochenBloecke(y.box, y.pupils, y.settings, QDateTime(QDate(2024, 12, 2), QTime(0, 0), Qt::LocalTime),
                      QStringLiteral("Klasse"));
    return qint64(b.offen.size() + b.erledigt.size());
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
        const qint64 result = Work(y);
        benchmark::DoNotOptimize(result);
        state.counters["result"] = double(result);
    }
}
BENCHMARK(BM_AfterATap<seatTileCounts>)->Name("SeatTileCounts")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AfterATap<registerTable>)->Name("RegisterTable")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AfterATap<weeklyReport>)->Name("WeeklyReport")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AfterATap<plainPass>)->Name("PlainPass")->Unit(benchmark::kMillisecond);

// A view and the plain pass in turn, tap by tap, so that a drift of the
// machine's speed hits both: the counter "ratio" is the view's time over the
// plain pass's.
template <qint64 (*Work)(const YearStore&)> void BM_Ratio(benchmark::State& state)
{
    const YearStore& y = year();
    using Clock = std::chrono::steady_clock;
    Clock::duration view{}, pass{};
    for (auto _ : state) {
        y.write();
        auto t0 = Clock::now();
        benchmark::DoNotOptimize(Work(y));
        view += Clock::now() - t0;
        y.write();
        t0 = Clock::now();
        benchmark::DoNotOptimize(plainPass(y));
        pass += Clock::now() - t0;
    }
    state.counters["ratio"] = double(view.count()) / double(pass.count());
}
BENCHMARK(BM_Ratio<seatTileCounts>)->Name("Ratio/SeatTileCounts")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Ratio<registerTable>)->Name("Ratio/RegisterTable")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Ratio<weeklyReport>)->Name("Ratio/WeeklyReport")->Unit(benchmark::kMillisecond);

// The register table built again after a step of the text size (the box
// unchanged).
void BM_FontSizeStep(benchmark::State& state)
{
    YearStore& y = year();
    for (auto _ : state) {
        y.optionen.fontSize = y.optionen.fontSize == 35 ? 36 : 35;
        benchmark::DoNotOptimize(registerTable(y));
    }
}
BENCHMARK(BM_FontSizeStep)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // The register table lays out its names with the application's fonts.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
