// The frame reader with the key index: decodes a box file's frames and loads
// them into a key index twice, once sorted in one go as opening does and
// once frame by frame; both must give the same index. Built twice: with the
// frame checksums rewritten before parsing (so mutations reach the content
// decoder) and, with KOBRIX_FUZZ_KEEP_CHECKSUMS, as the bytes stand.

#include "fuzz_support.h"
#include "wisp/binary/frame_helper.h"
#include "wisp/box/keystore.h"
#include "wisp/box/type_error.h"
#include "wisp/util/wisp_error.h"

#include <cstdint>
#include <vector>

namespace {

void compareIndexes(wisp::Keystore& sorted, wisp::Keystore& stepwise)
{
    if (sorted.autoIncrement() != stepwise.autoIncrement())
        fuzz::fail("sorted and stepwise loading give different auto-increment counters");
    if (sorted.length() != stepwise.length())
        fuzz::fail("sorted and stepwise loading give different key counts");
    if (sorted.deletedEntries() != stepwise.deletedEntries())
        fuzz::fail("sorted and stepwise loading count different dead frames");
    for (std::size_t i = 0; i < sorted.length(); ++i) {
        const auto index = static_cast<std::int64_t>(i);
        if (!(sorted.keyAt(index) == stepwise.keyAt(index)))
            fuzz::fail("sorted and stepwise loading order the keys differently");
        const wisp::Frame& a = *sorted.getAt(index);
        const wisp::Frame& b = *stepwise.getAt(index);
        if (a.offset != b.offset || a.length != b.length)
            fuzz::fail("sorted and stepwise loading keep different frames of a key");
        if (sorted.get(sorted.keyAt(index)) != sorted.getAt(index))
            fuzz::fail("lookup by key and by position disagree");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::vector<std::uint8_t> bytes(data, data + size);
#ifndef KOBRIX_FUZZ_KEEP_CHECKSUMS
    fuzz::fixFrameChecksums(bytes);
#endif
    std::vector<wisp::FramePtr> frames;
    auto collect = [&](wisp::FramePtr frame) { frames.push_back(std::move(frame)); };
    std::int64_t unsound = -1;
    try {
        unsound = wisp::FrameHelper::framesFromBytes(bytes.data(), bytes.size(), collect, fuzz::recordRegistry());
    } catch (const wisp::WispError&) {
        return 0;
    } catch (const wisp::RangeError&) {
        return 0;
    } catch (const wisp::TypeError&) {
        // A record field of the wrong kind.
        return 0;
    }
    if (unsound < -1 || unsound > static_cast<std::int64_t>(bytes.size()))
        fuzz::fail("the offset of the first unsound frame lies outside the file");

    // Stored objects link to the index that holds them, so each index gets
    // its own decoding of the frames.
    wisp::Keystore sorted(nullptr);
    wisp::Keystore stepwise(nullptr);
    bool sortedFailed = false;
    bool stepwiseFailed = false;
    try {
        sorted.loadFrames(frames);
    } catch (const wisp::WispError&) {
        sortedFailed = true;
    }
    try {
        wisp::FrameHelper::framesFromBytes(bytes.data(), bytes.size(), stepwise, fuzz::recordRegistry());
    } catch (const wisp::WispError&) {
        stepwiseFailed = true;
    }
    if (sortedFailed != stepwiseFailed)
        fuzz::fail("only one of sorted and stepwise loading fails");
    if (sortedFailed)
        return 0;
    compareIndexes(sorted, stepwise);
    return 0;
}
