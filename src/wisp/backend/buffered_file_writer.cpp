/*
 * Gathers blocks in memory and writes them one after another from the file's start.
 */
#include "wisp/backend/buffered_file_writer.h"

namespace wisp {

void BufferedFileWriter::add(const std::uint8_t* data, std::size_t n)
{
    m_builder.insert(m_builder.end(), data, data + n);
    if (m_builder.size() >= m_threshold)
        flush();
}

void BufferedFileWriter::flush()
{
    if (m_builder.empty())
        return;
    m_file.writeAt(m_written, m_builder.data(), m_builder.size());
    // Reached only when writeAt succeeded; after an exception offset and bytes are unchanged.
    m_written += m_builder.size();
    m_builder.clear();
}

} // namespace wisp
