// The frame-level operations of the file backend: the glue between the
// byte-level file work and the codec.

#include "wisp/backend/storage_backend_file.h"
#include "wisp/binary/binary_writer_impl.h"
#include "wisp/binary/frame_helper.h"
#include "wisp/box/keystore.h"

#include <stdexcept>

namespace wisp {

StorageBackendFile::Bytes StorageBackendFile::encodeFrames(const TypeRegistryImpl& registry,
                                                           const std::vector<FramePtr>& frames)
{
    // A large batch sizes the buffer once, from what its first frames took,
    // instead of doubling it a dozen times.
    constexpr std::size_t kSample = 32;
    BinaryWriterImpl writer(registry);
    for (std::size_t i = 0; i < frames.size(); ++i) {
        if (i == kSample && frames.size() > 4 * kSample)
            writer.ensureCapacity(writer.position() / kSample * frames.size() / 8 * 9);
        frames[i]->length = writer.writeFrame(*frames[i]);
    }
    const auto bytes = writer.toBytes();
    return Bytes(bytes.begin(), bytes.end());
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
