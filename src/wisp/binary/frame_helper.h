#pragma once

// Reads all frames of a box file held in memory.

#include "wisp/binary/binary_reader_impl.h"
#include "wisp/binary/frame.h"

#include <cstdint>
#include <memory>
#include <utility>

namespace wisp {

class TypeRegistryImpl;

class FrameHelper {
public:
    // Decodes the frames of `bytes` in order and hands each to the sink, which
    // is either a callable taking a FramePtr or an object with
    // insertFrame(FramePtr) (the keystore inserts it without notification;
    // a later frame of a key replaces the earlier, a deletion removes it).
    // Returns -1 when all bytes formed sound frames, else the offset of the
    // first unsound frame (torn tail, bad length or checksum); that frame and
    // everything after it are not handed over. A sound frame whose content
    // cannot be decoded throws (RangeError or WispError).
    template <class Sink>
    static std::int64_t framesFromBytes(const std::uint8_t* bytes, std::size_t size, Sink& sink,
                                        const TypeRegistryImpl& registry)
    {
        BinaryReaderImpl reader(bytes, size, registry);
        while (reader.availableBytes() > 0) {
            const auto offset = static_cast<std::int64_t>(reader.usedBytes());
            auto frame = std::make_shared<Frame>();
            if (!reader.readFrameInto(*frame, offset))
                return offset;
            if constexpr (requires { sink.insertFrame(std::move(frame)); })
                sink.insertFrame(std::move(frame));
            else
                sink(std::move(frame));
        }
        return -1;
    }

    // Checks the frames of `bytes` in order as framesFromBytes decodes them,
    // but builds no value and copies no key, and hands each sound frame's
    // FrameSpan to `sink`. The same result and the same failures.
    template <class Sink>
    static std::int64_t scanFrames(const std::uint8_t* bytes, std::size_t size, Sink&& sink,
                                   const TypeRegistryImpl& registry)
    {
        BinaryReaderImpl reader(bytes, size, registry);
        FrameSpan span;
        while (reader.availableBytes() > 0) {
            const auto offset = reader.usedBytes();
            if (!reader.scanFrame(span, offset))
                return static_cast<std::int64_t>(offset);
            sink(span);
        }
        return -1;
    }
};

} // namespace wisp
