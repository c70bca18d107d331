#pragma once

// Streams a file through a buffer that grows to the largest block asked for,
// so compaction reads a box file once, in large pieces, however its live
// and dead frames are laid out.

#include "wisp/io/file_system.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace wisp {

class BufferedFileReader {
public:
    static constexpr std::size_t defaultBufferSize = 64000;

    explicit BufferedFileReader(FileHandle& file, std::size_t bufferSize = defaultBufferSize);

    // Makes at least n bytes available from the read position when the file
    // has them; returns how many are available (fewer only at the file's end).
    std::size_t loadBytes(std::size_t n);
    // The position in the file of the next byte to be taken.
    std::uint64_t position() const { return m_fileOffset - (m_held - m_readPos); }
    std::size_t remainingInBuffer() const { return m_held - m_readPos; }
    // Moves past n bytes that loadBytes made available.
    void skip(std::size_t n) { m_readPos += n; }
    // The n bytes at the read position (made available by loadBytes).
    const std::uint8_t* peek() const { return m_buffer.data() + m_readPos; }

private:
    FileHandle& m_file;
    std::vector<std::uint8_t> m_buffer;
    std::size_t m_held = 0;
    std::size_t m_readPos = 0;
    std::uint64_t m_fileOffset = 0;
};

} // namespace wisp
