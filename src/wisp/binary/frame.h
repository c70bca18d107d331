#pragma once

// One frame of a box file in memory: a key with its value, or a deletion of
// the key. Frames are shared between the key index (which holds the live
// frame of each key) and the file backend (which fills in length and offset
// after writing), hence FramePtr.
//
// The bytes of a frame, the key and value type bytes, the checksum and the
// rules for recovery and compaction are described in doc/box_format.md.

#include "wisp/binary/key.h"
#include "wisp/binary/value.h"
#include "wisp/binary/value_text.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace wisp {

struct Frame {
    Key key;
    Value value; // null in a deletion frame
    bool deleted = false;
    std::optional<std::uint32_t> length; // frame length in bytes; unset until written or read
    std::int64_t offset = -1;            // file position of the first byte; -1 until written or read

    Frame() = default;
    Frame(Key k, Value v) : key(std::move(k)), value(std::move(v)) {}

    // A deletion frame for the key.
    static Frame deletion(Key k)
    {
        Frame f;
        f.key = std::move(k);
        f.deleted = true;
        return f;
    }

    // Equal when key, value, length and the deleted flag are equal; the
    // offset takes no part.
    friend bool operator==(const Frame& a, const Frame& b)
    {
        return a.key == b.key && a.value == b.value && a.length == b.length && a.deleted == b.deleted;
    }

    // "Frame.deleted(key: k, length: L)" or
    // "Frame(key: k, value: v, length: L, offset: o)"; an unset length is "null".
    std::string toString() const;
};

using FramePtr = std::shared_ptr<Frame>;

// Where the bytes of a frame lie in the box file (and in its copy in memory).
struct FramePlace {
    std::uint64_t offset = 0;
    std::uint32_t length = 0;
};

// The place of a frame that is not in the file (its write never finished).
inline constexpr std::uint64_t kNotInFile = ~std::uint64_t{0};

inline FramePtr makeFrame(Key key, Value value)
{
    return std::make_shared<Frame>(std::move(key), std::move(value));
}
inline FramePtr makeDeletionFrame(Key key)
{
    return std::make_shared<Frame>(Frame::deletion(std::move(key)));
}

} // namespace wisp
