/*
 * Slides a window over the file: loadBytes moves the unread bytes to the front of the buffer and
 * fills all the space behind them, often reading more than was asked.
 */
#include "wisp/backend/buffered_file_reader.h"

#include <cstring>

namespace wisp {

BufferedFileReader::BufferedFileReader(FileHandle& file, std::size_t bufferSize) : m_file(file), m_buffer(bufferSize) {}

std::size_t BufferedFileReader::loadBytes(std::size_t n)
{
    const std::size_t remaining = m_held - m_readPos;
    if (remaining >= n)
        return remaining;
    if (m_buffer.size() < n)
        m_buffer.resize(n);
    // Source and target may overlap, hence memmove.
    std::memmove(m_buffer.data(), m_buffer.data() + m_readPos, remaining);
    m_readPos = 0;
    const std::size_t read = m_file.readAt(m_fileOffset, m_buffer.data() + remaining, m_buffer.size() - remaining);
    m_held = remaining + read;
    m_fileOffset += read;
    return m_held;
}

} // namespace wisp
