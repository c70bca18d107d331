/*
 * Builds the record registry once, encodes values with a given registry, and searches values for
 * the pupil record that is never written. The registry is never destroyed, so references to it
 * hold until the process ends. The box and frames targets ask holdsReadOnlyRecord first and encode
 * only values it clears.
 */
#include "fuzz_support.h"
#include "models/records/pupil_alt.h"
#include "models/records/record_adapters.h"
#include "wisp/binary/binary_writer_impl.h"

namespace fuzz {

const wisp::TypeRegistryImpl& recordRegistry()
{
    static const wisp::TypeRegistryImpl* registry = [] {
        auto* r = new wisp::TypeRegistryImpl();
        kobrix::registerRecordAdapters(*r);
        return r;
    }();
    return *registry;
}

std::vector<std::uint8_t> encode(const wisp::TypeRegistryImpl& registry, const wisp::Value& value)
{
    wisp::BinaryWriterImpl writer(registry);
    writer.write(value);
    const auto bytes = writer.toBytes();
    return {bytes.begin(), bytes.end()};
}

bool holdsReadOnlyRecord(const wisp::Value& value)
{
    if (value.recordAs<kobrix::PupilAlt>())
        return true;
    // The search recurses, so a record at any depth is found; a null list counts as holding none.
    if (value.isList() && value.asList()) {
        for (const auto& item : value.asList()->items)
            if (holdsReadOnlyRecord(item))
                return true;
    }
    if (value.isMap() && value.asMap()) {
        // Keys are searched like values, since a map key is a value too.
        for (const auto& [key, item] : value.asMap()->entries)
            if (holdsReadOnlyRecord(key) || holdsReadOnlyRecord(item))
                return true;
    }
    return false;
}

} // namespace fuzz
