// The frame reader with the key index: the opening path (the key index
// built over the file's bytes by a validating walk, values decoded when
// first read) against the decoder that reads every frame in full and inserts
// it frame by frame. Both must accept or refuse the same files, stop at the
// same unsound frame and give the same keys, values, dead-frame count and
// counter. Built twice: with the frame checksums rewritten before parsing
// (so mutations reach the content checks) and, with
// KOBRIX_FUZZ_KEEP_CHECKSUMS, as the bytes stand.

#include "fuzz_support.h"
#include "wisp/binary/frame_helper.h"
#include "wisp/box/keystore.h"
#include "wisp/box/type_error.h"
#include "wisp/util/wisp_error.h"

#include <cstdint>
#include <exception>
#include <memory>
#include <string>
#include <vector>

namespace {

// Runs `load`; false when it refuses the file the way the store refuses a
// damaged one.
template <class Load> bool loads(Load&& load)
{
    try {
        load();
        return true;
    } catch (const wisp::WispError&) {
    } catch (const wisp::RangeError&) {
    } catch (const wisp::TypeError&) {
    }
    return false;
}

void compareIndexes(wisp::Keystore& opened, wisp::Keystore& stepwise)
{
    if (opened.length() != stepwise.length())
        fuzz::fail("opening and stepwise loading give different key counts");
    if (opened.deletedEntries() != stepwise.deletedEntries())
        fuzz::fail("opening and stepwise loading count different dead frames");
    if (opened.autoIncrement() != stepwise.autoIncrement())
        fuzz::fail("opening and stepwise loading give different auto-increment counters");
    const wisp::TypeRegistryImpl& registry = fuzz::recordRegistry();
    for (std::size_t i = 0; i < opened.length(); ++i) {
        const auto index = static_cast<std::int64_t>(i);
        const wisp::Key key = opened.keyAt(index);
        if (!(key == stepwise.keyAt(index)))
            fuzz::fail("opening and stepwise loading order the keys differently");
        wisp::FramePtr a;
        try {
            a = opened.getAt(index);
        } catch (const std::exception& e) {
            fuzz::fail(std::string("a value of an opened box cannot be read: ") + e.what());
        }
        const wisp::Frame& b = *stepwise.getAt(index);
        if (a->offset != b.offset || a->length != b.length)
            fuzz::fail("opening and stepwise loading keep different frames of a key");
        if (opened.get(key) != a || opened.value(key) != &a->value)
            fuzz::fail("reading a key twice does not give the same value");
        if (!fuzz::holdsReadOnlyRecord(a->value) && fuzz::encode(registry, a->value) != fuzz::encode(registry, b.value))
            fuzz::fail("opening and stepwise loading decode a value differently");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    auto bytes = std::make_shared<std::vector<std::uint8_t>>(data, data + size);
#ifndef KOBRIX_FUZZ_KEEP_CHECKSUMS
    fuzz::fixFrameChecksums(*bytes);
#endif
    const wisp::TypeRegistryImpl& registry = fuzz::recordRegistry();

    // Stored objects link to the index that holds them, so each index gets
    // its own decoding.
    wisp::Keystore opened(nullptr);
    wisp::Keystore stepwise(nullptr);
    std::int64_t openedStop = -1;
    std::int64_t stepwiseStop = -1;
    const bool openedOk = loads([&] { openedStop = opened.loadBytes(bytes, bytes->size(), registry); });
    const bool stepwiseOk = loads(
        [&] { stepwiseStop = wisp::FrameHelper::framesFromBytes(bytes->data(), bytes->size(), stepwise, registry); });
    if (openedOk != stepwiseOk)
        fuzz::fail(openedOk ? "opening accepts a file whose frames do not decode"
                            : "opening refuses a file whose frames decode");
    if (!openedOk)
        return 0;
    if (openedStop != stepwiseStop)
        fuzz::fail("opening and stepwise loading stop at different frames");
    if (openedStop < -1 || openedStop > static_cast<std::int64_t>(bytes->size()))
        fuzz::fail("the offset of the first unsound frame lies outside the file");
    compareIndexes(opened, stepwise);
    return 0;
}
