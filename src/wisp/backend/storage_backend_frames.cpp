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
// steps each needing what the step before brought (a fourth for the
// elements of the values of entries).
constexpr std::size_t kFrameAhead = 12;
constexpr std::size_t kValueAhead = 8;
constexpr std::size_t kInsideAhead = 4;
constexpr std::size_t kElementsAhead = 2;

} // namespace

StorageBackendFile::Bytes StorageBackendFile::encodeFrames(const TypeRegistryImpl& registry,
                                                           const std::vector<FramePtr>& frames, const Order* order)
{
    return encodeFrames(registry, frames, {}, [order] { return order; });
}

namespace {

// Encodes frames 0..n-1 of `source` one after the other, the way both
// encodeFrames and encodeEntries do. Source gives count(), ahead(i) (asks
// for what encoding frame i reads, a few frames before it), write(writer, i)
// (appends frame i and records its length) and length(i).
template <class Source>
StorageBackendFile::Bytes encodeAll(const TypeRegistryImpl& registry, Source& source,
                                    const std::function<void(std::size_t)>& encoded,
                                    const std::function<const StorageBackendFile::Order*()>& orderOf)
{
    // A large batch sizes the buffer once, from what its first frames took,
    // instead of doubling it a dozen times.
    constexpr std::size_t kSample = 32;
    const std::size_t n = source.count();
    BinaryWriterImpl writer(registry);
    // The values are encoded in call order even when the file gets another:
    // the caller's values mostly lie in memory in that order, and walking
    // them in key order would wait on memory for most of them. The encoded
    // frames are then put in order, which reads one compact buffer.
    // (A single frame has no other order.)
    std::vector<std::size_t> starts(n > 1 ? n : 0);
    for (std::size_t i = 0; i < n; ++i) {
        if (i == kSample && n > 4 * kSample)
            writer.ensureCapacity(writer.position() / kSample * n / 8 * 9);
        if (!starts.empty())
            starts[i] = writer.position();
        source.ahead(i);
        source.write(writer, i);
        if (encoded)
            encoded(i);
    }
    const auto bytes = writer.toBytes();
    const StorageBackendFile::Order* order = orderOf ? orderOf() : nullptr;
    if (!order || starts.empty())
        return StorageBackendFile::Bytes(bytes.begin(), bytes.end());
    StorageBackendFile::Bytes out;
    out.reserve(bytes.size());
    for (const std::uint32_t i : *order) {
        const std::uint8_t* from = bytes.data() + starts[i];
        out.insert(out.end(), from, from + source.length(i));
    }
    return out;
}

// The caller's values lie in memory in no order the processor can guess;
// asking for them ahead overlaps the waits.
void askAhead(const Key& key, const Value& value)
{
    if (key.isString())
        prefetch(key.asString().data());
    prefetchValue(value, false);
}

} // namespace

StorageBackendFile::Bytes StorageBackendFile::encodeFrames(const TypeRegistryImpl& registry,
                                                           const std::vector<FramePtr>& frames,
                                                           const std::function<void(std::size_t)>& encoded,
                                                           const std::function<const Order*()>& orderOf)
{
    struct FromFrames {
        const std::vector<FramePtr>& frames;
        std::size_t count() const { return frames.size(); }
        void ahead(std::size_t i) const
        {
            if (i + kFrameAhead < frames.size())
                prefetch(frames[i + kFrameAhead].get());
            if (i + kValueAhead < frames.size())
                askAhead(frames[i + kValueAhead]->key, frames[i + kValueAhead]->value);
            if (i + kInsideAhead < frames.size())
                prefetchValue(frames[i + kInsideAhead]->value, true);
        }
        void write(BinaryWriterImpl& writer, std::size_t i) const { frames[i]->length = writer.writeFrame(*frames[i]); }
        std::uint32_t length(std::size_t i) const { return *frames[i]->length; }
    } source{frames};
    return encodeAll(registry, source, encoded, orderOf);
}

StorageBackendFile::Bytes StorageBackendFile::encodeEntries(const TypeRegistryImpl& registry, const Entries& entries,
                                                            std::vector<std::uint32_t>& lengths,
                                                            const std::function<void(std::size_t)>& encoded,
                                                            const std::function<const Order*()>& orderOf)
{
    lengths.assign(entries.size(), 0);
    struct FromEntries {
        const Entries& entries;
        std::vector<std::uint32_t>& lengths;
        std::size_t count() const { return entries.size(); }
        void ahead(std::size_t i) const
        {
            if (i + kValueAhead < entries.size())
                askAhead(entries[i + kValueAhead].first, entries[i + kValueAhead].second);
            if (i + kInsideAhead < entries.size())
                prefetchValue(entries[i + kInsideAhead].second, true);
            if (i + kElementsAhead < entries.size())
                prefetchElements(entries[i + kElementsAhead].second);
        }
        void write(BinaryWriterImpl& writer, std::size_t i) const
        {
            lengths[i] = writer.writeFrame(entries[i].first, &entries[i].second);
        }
        std::uint32_t length(std::size_t i) const { return lengths[i]; }
    } source{entries, lengths};
    return encodeAll(registry, source, encoded, orderOf);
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
