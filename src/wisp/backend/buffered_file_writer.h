#pragma once

// Collects blocks and writes them to a file in one write once the threshold
// is reached, so compaction writes in blocks of at least the threshold.

#include "wisp/io/file_system.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace wisp {

class BufferedFileWriter {
public:
    static constexpr std::size_t defaultThreshold = 64000;

    explicit BufferedFileWriter(FileHandle& file, std::size_t threshold = defaultThreshold)
        : m_file(file), m_threshold(threshold)
    {}

    // Adds a block; writes everything collected once the threshold is reached.
    void add(const std::uint8_t* data, std::size_t n);
    // Writes everything collected in one write; nothing when empty.
    void flush();
    std::uint64_t written() const { return m_written; }

private:
    FileHandle& m_file;
    std::size_t m_threshold;
    std::vector<std::uint8_t> m_builder;
    std::uint64_t m_written = 0;
};

} // namespace wisp
