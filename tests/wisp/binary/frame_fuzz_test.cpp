#include "wisp/binary/codec_limits.h"
#include "wisp/binary/codec_test_util.h"
#include "wisp/binary/frame_helper.h"
#include "wisp/binary/wisp_list_data.h"
#include "wisp/util/crc32.h"

#include <atomic>
#include <cstdlib>
#include <gtest/gtest.h>
#include <new>
#include <random>

// The largest single allocation made while g_trackAllocations is set, so the
// fuzz test can show that no count read from damaged bytes reserves memory
// beyond what the bytes could hold.
namespace {
std::atomic<bool> g_trackAllocations{false};
std::atomic<std::size_t> g_largestAllocation{0};
} // namespace

void* operator new(std::size_t size)
{
    if (g_trackAllocations.load(std::memory_order_relaxed) &&
        size > g_largestAllocation.load(std::memory_order_relaxed))
        g_largestAllocation.store(size, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}
// GCC cannot see that these pair with the malloc above.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept
{
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept
{
    std::free(p);
}
#pragma GCC diagnostic pop

using namespace wisp;

namespace {

std::vector<std::uint8_t> corpus(const TypeRegistryImpl& registry)
{
    auto nested = makeList(ElementType::Any, {1, "zwei", Value(), makeList(ElementType::Int, {3, 4})});
    auto map = std::make_shared<Map>();
    map->entries = {{Value("note"), Value(2.5)}, {Value(7), Value(nested)}, {Value(true), Value(Bytes{1, 2, 3})}};
    std::vector<Frame> frames = {
        Frame(Key(0), Value(true)),
        Frame(Key("klasse_5a"), Value(map)),
        Frame(Key(42), Value(makeList(ElementType::String, {"M\xC3\xBCller", "", "x"}))),
        Frame(Key("datum"), Value(DateTime::fromMillis(1643673600000, true))),
        Frame::deletion(Key(0)),
        Frame(Key(4294967295u), Value(BigInt{"-123456789012345678901234567890"})),
        Frame(Key("liste"), Value(std::make_shared<WispListData>("sch\xC3\xBCler", std::vector<Key>{1, "b"}))),
        Frame(Key("ohne"), Value(DateTime::fromMillis(5, false, DateTime::Kind::WithoutTimeZone))),
        Frame(Key("bools"), Value(makeList(ElementType::Bool, {true, false}))),
        Frame(Key(""), Value(makeList(ElementType::Double, {0.25, -1.0}))),
        Frame::deletion(Key("nie")),
    };
    BinaryWriterImpl w(registry);
    for (const auto& f : frames)
        w.writeFrame(f);
    return {w.toBytes().begin(), w.toBytes().end()};
}

// Rewrites the length and checksum of the frame at `start` of length L so
// that damaged content passes the soundness tests and reaches the decoder.
void reseal(std::vector<std::uint8_t>& b, std::size_t start, std::size_t length)
{
    storeU32(b.data() + start, static_cast<std::uint32_t>(length));
    storeU32(b.data() + start + length - 4, Crc32::compute(b.data(), start, length - 4));
}

} // namespace

TEST(FrameFuzz, DamagedBytesEndInFramesOrTheStoreErrors)
{
    TypeRegistryImpl registry;
    const auto base = corpus(registry);
    std::vector<std::size_t> starts; // frame boundaries of the corpus
    for (std::size_t at = 0; at < base.size(); at += loadU32(base.data() + at))
        starts.push_back(at);

    std::mt19937_64 rng(20240611);
    auto pick = [&](std::size_t n) { return static_cast<std::size_t>(rng() % n); };
    int frames = 0, torn = 0, failed = 0;
    std::size_t largestSeen = 0;

    for (int round = 0; round < 4000; ++round) {
        std::vector<std::uint8_t> bytes;
        switch (round % 4) {
        case 0: // random bytes
            bytes.resize(pick(300));
            for (auto& b : bytes)
                b = static_cast<std::uint8_t>(rng());
            break;
        case 1: // the corpus with bytes flipped, cut or inserted
            bytes = base;
            for (std::size_t k = 1 + pick(4); k > 0; --k)
                bytes[pick(bytes.size())] ^= static_cast<std::uint8_t>(1 + pick(255));
            if (pick(2))
                bytes.resize(pick(bytes.size() + 1));
            else
                bytes.insert(bytes.begin() + static_cast<std::ptrdiff_t>(pick(bytes.size())),
                             static_cast<std::uint8_t>(rng()));
            break;
        case 2: { // one frame's content damaged, checksum made to fit
            bytes = base;
            std::size_t i = pick(starts.size());
            std::size_t start = starts[i];
            std::size_t length = loadU32(base.data() + start);
            for (std::size_t k = 1 + pick(3); k > 0; --k)
                bytes[start + 4 + pick(length - 8)] = static_cast<std::uint8_t>(rng());
            reseal(bytes, start, length);
            break;
        }
        default: { // a sealed frame of random content, mostly plausible type bytes
            std::size_t length = 8 + pick(64);
            bytes.resize(length);
            for (auto& b : bytes)
                b = static_cast<std::uint8_t>(pick(4) ? pick(20) : rng());
            bytes[4] = static_cast<std::uint8_t>(pick(3));
            reseal(bytes, 0, length);
            break;
        }
        }

        std::int64_t consumed = 0;
        std::size_t count = 0;
        auto sink = [&](FramePtr f) {
            ASSERT_EQ(f->offset, consumed);
            consumed += *f->length;
            ++count;
        };
        g_largestAllocation = 0;
        g_trackAllocations = true;
        std::string error = codec_test::errorOf([&] {
            std::int64_t result = FrameHelper::framesFromBytes(bytes.data(), bytes.size(), sink, registry);
            if (result == -1) {
                EXPECT_EQ(consumed, static_cast<std::int64_t>(bytes.size()));
            } else {
                EXPECT_EQ(result, consumed) << "the first unsound frame starts where the sound ones end";
                ++torn;
            }
        });
        g_trackAllocations = false;
        largestSeen = std::max(largestSeen, g_largestAllocation.load());
        if (error != "no error")
            ++failed;
        frames += static_cast<int>(count);
        // Any other exception escapes errorOf and fails the test.
        EXPECT_LE(g_largestAllocation.load(), 64 * bytes.size() + 4096) << "round " << round;
    }
    // The rounds reached every outcome.
    EXPECT_GT(frames, 1000);
    EXPECT_GT(torn, 1000);
    EXPECT_GT(failed, 300);
    EXPECT_GT(largestSeen, 0u) << "allocations were tracked";
}
