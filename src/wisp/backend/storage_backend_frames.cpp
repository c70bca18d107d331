// The frame-level operations of the file backend: the glue between the
// byte-level file work and the codec.

#include "wisp/backend/storage_backend_file.h"
#include "wisp/binary/binary_writer_impl.h"
#include "wisp/binary/frame_helper.h"
#include "wisp/box/keystore.h"

#include <stdexcept>

namespace wisp {

std::vector<std::uint8_t> StorageBackendFile::encodeFrames(const TypeRegistryImpl& registry,
                                                           const std::vector<FramePtr>& frames)
{
    BinaryWriterImpl writer(registry);
    for (const auto& frame : frames)
        frame->length = writer.writeFrame(*frame);
    const auto bytes = writer.toBytes();
    return std::vector<std::uint8_t>(bytes.begin(), bytes.end());
}

void StorageBackendFile::initialize(const TypeRegistryImpl& registry, Keystore& keystore)
{
    m_registry = &registry;
    lockAndLoad([&](const std::vector<std::uint8_t>& bytes) {
        // Decoded first, then handed to the key index in one go, which builds
        // it faster than frame by frame.
        std::vector<FramePtr> frames;
        auto collect = [&](FramePtr frame) { frames.push_back(std::move(frame)); };
        const std::int64_t result = FrameHelper::framesFromBytes(bytes.data(), bytes.size(), collect, registry);
        keystore.loadFrames(frames);
        return result;
    });
}

void StorageBackendFile::writeFrames(const std::vector<FramePtr>& frames)
{
    if (!m_registry)
        throw std::logic_error("writeFrames before initialize");
    append(encodeFrames(*m_registry, frames), frames);
}

} // namespace wisp
