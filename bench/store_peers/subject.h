#pragma once

// One system under comparison, driven through the same few operations. Each
// subject keeps its data in one folder it is given; open on a folder that
// already holds its files reopens them.

#include "store_peers/dataset.h"
#include "support/temp_folder.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <malloc.h>
#include <string>

namespace peers {

class Subject {
public:
    virtual ~Subject() = default;

    // The column name in the table, and what a single write promises.
    virtual std::string name() const = 0;
    virtual std::string durability() const = 0;

    virtual void open(const std::string& folder) = 0;
    virtual void close() = 0;

    // All records of the batch in one transaction (one write batch).
    virtual void putAll(const Batch& batch) = 0;
    // Each record of the batch as a write of its own, with the system's
    // default durability.
    virtual void putEach(const Batch& batch) = 0;
    // Reads every record into memory (for the store, opening did that);
    // returns the number of records held.
    virtual std::size_t loadAll() = 0;
    // Brings the files into the state the batch overwrote half of `all`
    // with; the store skips its automatic compaction here so that compact()
    // has the dead frames to drop.
    virtual void prepareCompaction(const Batch& overwrite) { putAll(overwrite); }
    virtual void compact() = 0;
    // Looks up the records in that order; returns how many were found.
    virtual std::size_t getAll(const Batch& all, const std::vector<std::size_t>& order) = 0;
};

// Each run uses a fresh folder of the test support (removed afterwards).
using TempDir = wisp::test::TempFolder;

// Bytes of all files under the folder.
inline std::uint64_t folderBytes(const std::string& folder)
{
    std::uint64_t sum = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        if (entry.is_regular_file())
            sum += entry.file_size();
    }
    return sum;
}

// Heap bytes in use (small blocks and mmapped ones).
inline std::uint64_t heapInUse()
{
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

// Resident set figures of this process in bytes, from /proc/self/status.
inline std::uint64_t statusBytes(const char* field)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    const std::string prefix = std::string(field) + ":";
    while (std::getline(status, line)) {
        if (line.rfind(prefix, 0) == 0)
            return std::stoull(line.substr(prefix.size())) * 1024; // kB
    }
    return 0;
}

// Starts a peak measurement: hands freed memory back to the system and sets
// the resident high-water mark to the current resident size.
inline std::uint64_t resetPeak()
{
    malloc_trim(0);
    std::ofstream("/proc/self/clear_refs") << "5";
    return statusBytes("VmRSS");
}

} // namespace peers
