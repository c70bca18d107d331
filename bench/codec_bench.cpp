// Encoding, decoding and scanning of a 100,000-frame box file held in memory, beside
// the raw CRC-32 throughput over the same bytes (the floor of decoding).

#include "wisp/binary/binary_writer_impl.h"
#include "wisp/binary/frame_helper.h"
#include "wisp/box/keystore.h"
#include "wisp/registry/type_registry_impl.h"
#include "wisp/util/crc32.h"

#include <benchmark/benchmark.h>
#include <string>
#include <vector>

using namespace wisp;

namespace {

constexpr int kFrames = 100000;

// A pupil-like record of about 100 bytes under a text key of about 30 bytes.
std::vector<Frame> makeFrames()
{
    std::vector<Frame> frames;
    frames.reserve(kFrames);
    for (int i = 0; i < kFrames; ++i) {
        char key[40];
        // Six padded digits hold 0 to 99999, so the keys are distinct, equally long and ascending.
        // Each has 24 + 6 = 30 characters, which with the closing zero fits the 40-byte buffer.
        std::snprintf(key, sizeof key, "schueler_2024_klasse_5a_%06d", i);
        auto map = std::make_shared<Map>();
        // The values vary with i but repeat in short cycles. For i = 25 the name ends in 25, the
        // grade is 1.0 + 3 * 0.5 = 2.5 and the list is 5, 15. The name holds a two-byte UTF-8
        // letter, so the text is not pure ASCII.
        map->entries = {
            {Value("name"), Value("M\xC3\xBCller, Anna " + std::to_string(i % 97))},
            {Value("note"), Value(1.0 + (i % 11) * 0.5)},
            {Value("p"), Value(makeList(ElementType::Int, {i % 20, 15}))},
            {Value("seit"), Value(DateTime::fromMillis(1643673600000 + i, true))},
        };
        frames.emplace_back(Key(std::string(key)), Value(map));
    }
    return frames;
}

// The registry and the frames are member initialisers, so both are ready when the constructor body
// encodes them.
struct File {
    TypeRegistryImpl registry;
    std::vector<Frame> frames = makeFrames();
    std::vector<std::uint8_t> bytes;
    File()
    {
        BinaryWriterImpl w(registry);
        for (const auto& f : frames)
            w.writeFrame(f);
        // The bytes are copied out because the writer ends with the constructor.
        bytes.assign(w.toBytes().begin(), w.toBytes().end());
    }
};

File& file()
{
    // Built on the first call and then shared by all benchmarks. Each of them calls file() ahead
    // of its loop, so building the frames is not timed.
    static File f;
    return f;
}

// Called after the loop, when the iteration count is final. Every benchmark reports the same bytes
// per pass, which makes the decoding and CRC throughputs directly comparable. The counter is in
// millions of bytes, not MiB.
void report(benchmark::State& state)
{
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(file().bytes.size()));
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * kFrames);
    state.counters["file_MB"] = static_cast<double>(file().bytes.size()) / 1e6;
}

void BM_Encode(benchmark::State& state)
{
    auto& f = file();
    for (auto _ : state) {
        // A new writer per pass starts with no frames in it, so the growth of its buffer counts as
        // part of encoding.
        BinaryWriterImpl w(f.registry);
        for (const auto& frame : f.frames)
            benchmark::DoNotOptimize(w.writeFrame(frame));
        benchmark::DoNotOptimize(w.toBytes().data());
    }
    report(state);
}

void BM_DecodeIntoVector(benchmark::State& state)
{
    auto& f = file();
    std::vector<FramePtr> out;
    // clear() keeps the capacity, so this one reservation spares all passes the regrowing of the
    // vector.
    out.reserve(kFrames);
    for (auto _ : state) {
        out.clear();
        auto sink = [&](FramePtr p) { out.push_back(std::move(p)); };
        benchmark::DoNotOptimize(FrameHelper::framesFromBytes(f.bytes.data(), f.bytes.size(), sink, f.registry));
        state.PauseTiming();
        out.clear(); // freeing the decoded values is not decoding
        state.ResumeTiming();
    }
    report(state);
}

// Here the keystore itself is the sink. It is new in each pass, as a reused one would already hold
// all the keys from the second pass on. Building and freeing it happen with the timer paused.
void BM_DecodeIntoKeystore(benchmark::State& state)
{
    auto& f = file();
    for (auto _ : state) {
        state.PauseTiming();
        auto store = std::make_unique<Keystore>(nullptr);
        state.ResumeTiming();
        benchmark::DoNotOptimize(FrameHelper::framesFromBytes(f.bytes.data(), f.bytes.size(), *store, f.registry));
        state.PauseTiming();
        store.reset();
        // The timer has to run again before the loop turns, since the next pass begins by pausing
        // it.
        state.ResumeTiming();
    }
    report(state);
}

// The walk that opening a box makes: every frame checked, its key and place
// handed on, no value built.
void BM_ScanFrames(benchmark::State& state)
{
    auto& f = file();
    for (auto _ : state) {
        // Counts the frames not marked deleted. Handing the count to DoNotOptimize keeps the
        // compiler from dropping the sink's work.
        std::size_t frames = 0;
        auto sink = [&](const FrameSpan& span) { frames += span.deleted ? 0 : 1; };
        benchmark::DoNotOptimize(FrameHelper::scanFrames(f.bytes.data(), f.bytes.size(), sink, f.registry));
        benchmark::DoNotOptimize(frames);
    }
    report(state);
}

// Covers the same range as the bytewise run below, so the two differ only in how the checksum is
// computed.
void BM_Crc32Sliced(benchmark::State& state)
{
    auto& f = file();
    for (auto _ : state)
        benchmark::DoNotOptimize(Crc32::compute(f.bytes.data(), 0, f.bytes.size()));
    report(state);
}

void BM_Crc32Bytewise(benchmark::State& state)
{
    auto& f = file();
    for (auto _ : state)
        benchmark::DoNotOptimize(Crc32::computeBytewise(f.bytes.data(), 0, f.bytes.size()));
    report(state);
}

} // namespace

BENCHMARK(BM_Encode)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecodeIntoVector)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecodeIntoKeystore)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScanFrames)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Crc32Sliced)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Crc32Bytewise)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
