#include "wisp/backend/frame_salvage.h"

#include "wisp/binary/binary_reader_impl.h"
#include "wisp/util/crc32.h"

#include <exception>

namespace wisp {

namespace {

std::uint32_t loadU32(const std::uint8_t* p)
{
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 | std::uint32_t(p[3]) << 24;
}

} // namespace

namespace {

// Hands each sound frame of a box file to `visit`, in order, up to the first
// unsound frame or until `visit` returns false: its offset and length, its
// key (unless that cannot be read), and whether its content decodes.
template <class Visit>
void walkSoundFrames(const std::uint8_t* bytes, std::size_t size, const TypeRegistryImpl& registry, Visit&& visit)
{
    std::size_t offset = 0;
    while (size - offset >= 4) {
        const std::uint32_t length = loadU32(bytes + offset);
        if (length < 8 || length > size - offset ||
            Crc32::compute(bytes, offset, length - 4) != loadU32(bytes + offset + length - 4))
            return;
        // The content alone, so nothing is read past the frame.
        BinaryReaderImpl content(bytes + offset + 4, length - 8, registry);
        std::optional<Key> key;
        bool decodes = true;
        try {
            key = content.readKey();
            if (content.availableBytes() > 0)
                content.read();
        } catch (const std::exception&) {
            decodes = false;
        }
        if (!visit(offset, length, key, decodes))
            return;
        offset += length;
    }
}

} // namespace

std::optional<UndecodableFrame> findUndecodableFrame(const std::uint8_t* bytes, std::size_t size,
                                                     const TypeRegistryImpl& registry)
{
    std::optional<UndecodableFrame> found;
    walkSoundFrames(bytes, size, registry,
                    [&](std::size_t offset, std::uint32_t, const std::optional<Key>& key, bool decodes) {
                        if (!decodes)
                            found = UndecodableFrame{offset, key};
                        return decodes;
                    });
    return found;
}

SalvagedFrames salvageFrames(const std::uint8_t* bytes, std::size_t size, const TypeRegistryImpl& registry)
{
    SalvagedFrames salvaged;
    std::size_t end = 0;
    walkSoundFrames(bytes, size, registry,
                    [&](std::size_t offset, std::uint32_t length, const std::optional<Key>&, bool decodes) {
                        if (decodes) {
                            salvaged.bytes.insert(salvaged.bytes.end(), bytes + offset, bytes + offset + length);
                            ++salvaged.kept;
                        } else {
                            ++salvaged.dropped;
                        }
                        end = offset + length;
                        return true;
                    });
    salvaged.bytesLeft = size - end;
    return salvaged;
}

} // namespace wisp
