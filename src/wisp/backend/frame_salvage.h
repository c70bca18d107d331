#pragma once

// What can still be read of a box file whose opening failed on a frame whose
// length and checksum are right but whose content cannot be decoded. Such a
// frame is no repair case (see box_repair.h): the opening fails and leaves
// the file as it is.

#include "wisp/binary/key.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace wisp {

class TypeRegistryImpl;

// The opening fails without naming the frame: telling the user which entry
// is damaged is worth a second walk over the bytes.
struct UndecodableFrame {
    std::uint64_t offset;   // of the frame in the file
    std::optional<Key> key; // its key, unless the key itself cannot be read
};

// The first sound frame (length and checksum right) of the `size` bytes of
// a box file whose key or value cannot be decoded with `registry`; nothing
// when every sound frame decodes. The frames are walked as an opening walks
// them, up to the first unsound frame, which a repair would cut.
std::optional<UndecodableFrame> findUndecodableFrame(const std::uint8_t* bytes, std::size_t size,
                                                     const TypeRegistryImpl& registry);

// The frames of a box file that an opening can still read: every sound
// frame whose content decodes, in file order, up to the first unsound frame.
struct SalvagedFrames {
    std::vector<std::uint8_t> bytes; // those frames, byte for byte: a box file of them
    std::size_t kept = 0;            // frames in `bytes`
    std::size_t dropped = 0;         // sound frames whose content does not decode
    std::size_t bytesLeft = 0;       // from the first unsound frame to the end
};
SalvagedFrames salvageFrames(const std::uint8_t* bytes, std::size_t size, const TypeRegistryImpl& registry);

} // namespace wisp
