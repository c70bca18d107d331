// The box store beside SQLite, LevelDB and LMDB on the same 100,000 records,
// each system in a fresh temporary folder:
//   a_bulk_load         all records in one write (putAll / one transaction)
//   b_single_puts       10,000 writes of one record, default durability
//   b2_single_puts_nosync  the same where no write is forced to disk
//   c_reopen_load       open the files again and hold every record in memory
//   d_compaction        compact after half of the records were overwritten
//   e_random_get        100,000 lookups of random keys in the open files
// Times are per run of the whole case (manual timing: setup is not counted).
// bench/store_peers_table.py runs this and prints the comparison table.

#include "store_peers/leveldb_subject.h"
#include "store_peers/lmdb_subject.h"
#include "store_peers/sqlite_subject.h"
#include "store_peers/wisp_subject.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <functional>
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

    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
