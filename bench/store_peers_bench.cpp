// The box store beside SQLite, LevelDB and LMDB on the same 100,000 records,
// each system in a fresh temporary folder:
//   a_bulk_load         all records in one write (putAll / one transaction)
//   b_single_puts       10,000 writes of one record, default durability
//   b2_single_puts_nosync  the same where no write is forced to disk
//   c_reopen_load       open the files again and hold every record in memory
//   d_compaction        compact after half of the records were overwritten
//   e_random_get        100,000 lookups of random keys in the open files
//   f_scale_bulk, g_scale_reopen  the store alone: bulk load and reopen of
//                       10,000, 100,000 and 1,000,000 records of the same kind
// Times are per run of the whole case (manual timing: setup is not counted).
// bench/store_peers_table.py runs this and prints the comparison table.

#include "store_peers/leveldb_subject.h"
#include "store_peers/lmdb_subject.h"
#include "store_peers/sqlite_subject.h"
#include "store_peers/wisp_subject.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

using namespace peers;

namespace {

using Factory = std::function<std::unique_ptr<Subject>()>;

const Dataset& dataset()
{
    static const Dataset data = makeDataset();
    return data;
}

// The records of the scaling cases, made when first needed.
const Dataset& datasetOf(std::size_t count)
{
    static std::map<std::size_t, std::unique_ptr<Dataset>> sets;
    auto& data = sets[count];
    if (!data)
        data = std::make_unique<Dataset>(makeDataset(count, 10, 10));
    return *data;
}

template <class F> double seconds(F&& f)
{
    const auto start = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void describe(benchmark::State& state, const Subject& subject)
{
    state.SetLabel(subject.durability());
}

// One timed step per iteration on a subject in a fresh folder: `setup`
// (not timed), `timed`, then `after` on the closed folder.
template <class Setup, class Timed, class After>
void freshEachTime(benchmark::State& state, const Factory& make, Setup setup, Timed timed, After after)
{
    for (auto _ : state) {
        TempDir dir;
        auto subject = make();
        subject->open(dir.path());
        setup(*subject);
        state.SetIterationTime(seconds([&] { timed(*subject); }));
        subject->close();
        after(dir.path());
        describe(state, *subject);
    }
}

void bulkLoad(benchmark::State& state, const Factory& make)
{
    const Dataset& data = dataset();
    freshEachTime(
        state, make, [](Subject&) {}, [&](Subject& s) { s.putAll(data.all); },
        [&](const std::string& dir) { state.counters["file_MB"] = static_cast<double>(folderBytes(dir)) / 1e6; });
    state.counters["records"] = static_cast<double>(data.all.size());
    state.counters["key_B"] = static_cast<double>(data.all.keyBytes) / static_cast<double>(data.all.size());
    state.counters["value_B"] = static_cast<double>(data.all.valueBytes) / static_cast<double>(data.all.size());
}

void singlePuts(benchmark::State& state, const Factory& make)
{
    const Dataset& data = dataset();
    freshEachTime(
        state, make, [](Subject&) {}, [&](Subject& s) { s.putEach(data.singles); }, [](const std::string&) {});
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * data.singles.size()));
}

// A subject's files in the folder holding every record, closed.
void writeAll(const Factory& make, const std::string& folder)
{
    auto subject = make();
    subject->open(folder);
    subject->putAll(dataset().all);
    subject->close();
}

void reopenLoad(benchmark::State& state, const Factory& make)
{
    const Dataset& data = dataset();
    TempDir dir;
    writeAll(make, dir.path());
    for (auto _ : state) {
        auto subject = make();
        const std::uint64_t rss = resetPeak();
        const std::uint64_t heap = heapInUse();
        std::size_t held = 0;
        state.SetIterationTime(seconds([&] {
            subject->open(dir.path());
            held = subject->loadAll();
        }));
        state.counters["heap_MB"] = static_cast<double>(heapInUse() - heap) / 1e6;
        state.counters["peak_MB"] = static_cast<double>(statusBytes("VmHWM") - rss) / 1e6;
        if (held != data.all.size())
            state.SkipWithError("not every record was loaded");
        subject->close();
        describe(state, *subject);
    }
    state.counters["file_MB"] = static_cast<double>(folderBytes(dir.path())) / 1e6;
}

void compaction(benchmark::State& state, const Factory& make)
{
    const Dataset& data = dataset();
    freshEachTime(
        state, make,
        [&](Subject& s) {
            s.putAll(data.all);
            s.prepareCompaction(data.overwrite);
        },
        [](Subject& s) { s.compact(); },
        [&](const std::string& dir) { state.counters["after_MB"] = static_cast<double>(folderBytes(dir)) / 1e6; });
}

void randomGet(benchmark::State& state, const Factory& make)
{
    const Dataset& data = dataset();
    TempDir dir;
    writeAll(make, dir.path());
    auto subject = make();
    subject->open(dir.path());
    for (auto _ : state) {
        std::size_t found = 0;
        state.SetIterationTime(seconds([&] { found = subject->getAll(data.all, data.getOrder); }));
        if (found != data.getOrder.size())
            state.SkipWithError("a key was not found");
    }
    describe(state, *subject);
    subject->close();
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * data.getOrder.size()));
}

// The store's bulk load and reopen at a given size, timed per record.
void scaleBulk(benchmark::State& state, std::size_t count)
{
    const Dataset& data = datasetOf(count);
    freshEachTime(
        state, [] { return std::make_unique<WispSubject>(); }, [](Subject&) {}, [&](Subject& s) { s.putAll(data.all); },
        [](const std::string&) {});
    state.counters["records"] = static_cast<double>(count);
}

void scaleReopen(benchmark::State& state, std::size_t count)
{
    const Dataset& data = datasetOf(count);
    TempDir dir;
    {
        WispSubject subject;
        subject.open(dir.path());
        subject.putAll(data.all);
        subject.close();
    }
    for (auto _ : state) {
        WispSubject subject;
        std::size_t held = 0;
        state.SetIterationTime(seconds([&] {
            subject.open(dir.path());
            held = subject.loadAll();
        }));
        if (held != count)
            state.SkipWithError("not every record was loaded");
        subject.close();
    }
    state.counters["records"] = static_cast<double>(count);
}

struct Column {
    std::string name;
    Factory make;
    bool syncsEachWrite = false;
};

void add(const std::string& caseName, void (*run)(benchmark::State&, const Factory&), const Column& column,
         int iterations)
{
    benchmark::RegisterBenchmark((caseName + "/" + column.name).c_str(),
                                 [run, make = column.make](benchmark::State& state) { run(state, make); })
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(iterations);
}

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;

    const std::vector<Column> defaults = {
        {"store", [] { return std::make_unique<WispSubject>(); }},
        {"sqlite", [] { return std::make_unique<SqliteSubject>(); }, true},
        {"leveldb", [] { return std::make_unique<LeveldbSubject>(); }},
        {"lmdb", [] { return std::make_unique<LmdbSubject>(); }, true},
    };
    // Single writes where no system forces each write to disk.
    const std::vector<Column> unsynced = {
        defaults[0],
        {"sqlite", [] { return std::make_unique<SqliteSubject>(true); }},
        defaults[2],
        {"lmdb", [] { return std::make_unique<LmdbSubject>(true); }},
    };

    for (const Column& c : defaults)
        add("a_bulk_load", bulkLoad, c, 3);
    for (const Column& c : defaults)
        add("b_single_puts", singlePuts, c, c.syncsEachWrite ? 1 : 3);
    for (const Column& c : unsynced)
        add("b2_single_puts_nosync", singlePuts, c, 3);
    for (const Column& c : defaults)
        add("c_reopen_load", reopenLoad, c, 5);
    for (const Column& c : defaults)
        add("d_compaction", compaction, c, 3);
    for (const Column& c : defaults)
        add("e_random_get", randomGet, c, 5);

    for (const std::size_t count : {std::size_t{10000}, std::size_t{100000}, std::size_t{1000000}}) {
        const int iterations = count >= 1000000 ? 3 : 5;
        benchmark::RegisterBenchmark(("f_scale_bulk/store/" + std::to_string(count)).c_str(),
                                     [count](benchmark::State& state) { scaleBulk(state, count); })
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond)
            ->Iterations(iterations);
        benchmark::RegisterBenchmark(("g_scale_reopen/store/" + std::to_string(count)).c_str(),
                                     [count](benchmark::State& state) { scaleReopen(state, count); })
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond)
            ->Iterations(iterations);
    }

    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
