// The frame-level operations of the file backend: the glue between the
// byte-level file work and the codec.

#include "wisp/backend/storage_backend_file.h"
#include "wisp/binary/binary_writer_impl.h"
#include "wisp/binary/frame_helper.h"
#include "wisp/binary/prefetch.h"
#include "wisp/box/keystore.h"

#include <stdexcept>

namespace wisp {

namespace {

// How far ahead of its encoding a frame's memory is asked for, in three
// steps each needing what the step before brought.
constexpr std::size_t kFrameAhead = 12;
constexpr std::size_t kValueAhead = 8;
constexpr std::size_t kInsideAhead = 4;

} // namespace

StorageBackendFile::Bytes StorageBackendFile::encodeFrames(const TypeRegistryImpl& registry,
                                                           const std::vector<FramePtr>& frames, const Order* order)
{
    return encodeFrames(registry, frames, {}, [order] { return order; });
}

StorageBackendFile::Bytes StorageBackendFile::encodeFrames(const TypeRegistryImpl& registry,
                                                           const std::vector<FramePtr>& frames,
                                                           const std::function<void(std::size_t)>& encoded,
                                                           const std::function<const Order*()>& orderOf)
{
    // A large batch sizes the buffer once, from what its first frames took,
    // instead of doubling it a dozen times.
    constexpr std::size_t kSample = 32;
    BinaryWriterImpl writer(registry);
    // The values are encoded in call order even when the file gets another:
    // the caller's values mostly lie in memory in that order, and walking
    // them in key order would wait on memory for most of them. The encoded
    // frames are then put in order, which reads one compact buffer.
    // (A single frame has no other order.)
    std::vector<std::size_t> starts(frames.size() > 1 ? frames.size() : 0);
    for (std::size_t i = 0; i < frames.size(); ++i) {
        if (i == kSample && frames.size() > 4 * kSample)
            writer.ensureCapacity(writer.position() / kSample * frames.size() / 8 * 9);
        if (!starts.empty())
            starts[i] = writer.position();
        // The caller's values lie in memory in no order the processor can
        // guess; asking for them ahead overlaps the waits.
        if (i + kFrameAhead < frames.size())
            prefetch(frames[i + kFrameAhead].get());
        if (i + kValueAhead < frames.size()) {
            const Frame& ahead = *frames[i + kValueAhead];
            if (ahead.key.isString())
                prefetch(ahead.key.asString().data());
            prefetchValue(ahead.value, false);
        }
        if (i + kInsideAhead < frames.size())
            prefetchValue(frames[i + kInsideAhead]->value, true);
        frames[i]->length = writer.writeFrame(*frames[i]);
        if (encoded)
            encoded(i);
    }
    const auto bytes = writer.toBytes();
    const Order* order = orderOf ? orderOf() : nullptr;
    if (!order || starts.empty())
        return Bytes(bytes.begin(), bytes.end());
    Bytes out;
    out.reserve(bytes.size());
    for (const std::uint32_t i : *order) {
        const std::uint8_t* from = bytes.data() + starts[i];
        out.insert(out.end(), from, from + *frames[i]->length);
    }
    return out;
}

void StorageBackendFile::initialize(const TypeRegistryImpl& registry, Keystore& keystore)
{
    m_registry = &registry;
    // The key index points into the bytes read and decodes values from
    // them when they are first read.
    lockAndLoad([&](const Bytes& bytes) { return keystore.loadBytes(m_bytes, bytes.size(), registry); });
}

void StorageBackendFile::writeFrames(const std::vector<FramePtr>& frames)
{
    if (!m_registry)
        throw std::logic_error("writeFrames before initialize");
    append(encodeFrames(*m_registry, frames), frames);
}

} // namespace wisp
