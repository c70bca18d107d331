// The whole opening of a box file with the application's record adapters:
// open (which cuts a torn tail), one write, close, reopen. What opened once
// and was written to must open again with the same keys and values.

#include "fuzz_support.h"
#include "models/records/record_adapters.h"
#include "wisp/box/type_error.h"
#include "wisp/util/wisp_error.h"
#include "wisp/wisp_impl.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace {

using Snapshot = std::vector<std::pair<wisp::Key, std::vector<std::uint8_t>>>;

// Keys in order with their values' encodings: records compare by identity,
// their bytes by content.
Snapshot snapshot(const wisp::Box<wisp::Value>& box, const wisp::TypeRegistryImpl& registry)
{
    Snapshot out;
    for (std::size_t i = 0; i < box.length(); ++i) {
        const auto index = static_cast<std::int64_t>(i);
        const wisp::Value value = box.getAt(index);
        // The older pupil layout is only read; its keys still count.
        out.emplace_back(box.keyAt(index), fuzz::holdsReadOnlyRecord(value) ? std::vector<std::uint8_t>{}
                                                                            : fuzz::encode(registry, value));
    }
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::vector<std::uint8_t> bytes(data, data + size);
    fuzz::fixFrameChecksums(bytes);
    const std::string& folder = fuzz::scratchFolder();
    fuzz::writeFile(folder + "/fuzzbox.wisp", bytes.data(), bytes.size());

    wisp::WispImpl store;
    kobrix::registerRecordAdapters(store);
    store.init(folder);
    wisp::Box<wisp::Value> box;
    try {
        box = store.openBox("fuzzbox");
    } catch (const wisp::WispError&) {
        store.close();
        return 0;
    } catch (const wisp::RangeError&) {
        store.close();
        return 0;
    } catch (const wisp::TypeError&) {
        store.close();
        return 0;
    }
    Snapshot before;
    try {
        // Whatever opening accepted can be read and written back.
        box.put("fuzz-written", wisp::Value(std::int64_t{42}));
        before = snapshot(box, store);
        box.close();
    } catch (const std::exception& e) {
        fuzz::fail(std::string("a box that opened cannot be written, read or closed: ") + e.what());
    }

    try {
        auto box = store.openBox("fuzzbox");
        if (snapshot(box, store) != before)
            fuzz::fail("the reopened box differs from the box that was closed");
        box.close();
    } catch (const std::exception& e) {
        fuzz::fail(std::string("a box that opened and was written to does not open again: ") + e.what());
    }
    return 0;
}
