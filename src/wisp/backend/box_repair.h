#pragma once

// What an opening does with a box file that ends in an unsound frame: the
// bytes from that frame to the end are copied into a side file beside the
// box file before the file is cut there, so nothing is lost, and the opening
// reports what it did.

#include "wisp/io/file_system.h"

#include <cstddef>
#include <cstdint>
#include <ctime>
#include <string>

namespace wisp {

struct BoxRepair {
    std::string file;        // the box file
    std::uint64_t offset;    // where it was cut: the first unsound frame
    std::uint64_t bytesKept; // the bytes from there to the end, now in sideFile
    std::string sideFile;    // <box file>.damaged-<yyyyMMdd-HHmmss>
    // The file ended inside the frame's own length: the trace of a crash
    // during an append, not damage.
    bool torn;
};

// Whether the unsound frame at `offset` of the `size` bytes is torn: fewer
// than 4 bytes are left, or its length (at least 8) runs past the end. A bad
// checksum, or a length below 8, is damage.
bool isTornFrame(const std::uint8_t* bytes, std::size_t size, std::uint64_t offset);

// The side file for `boxPath` at local time `now`:
// boxPath + ".damaged-" + yyyyMMdd-HHmmss, with "-2", "-3" ... added while
// a file of that name exists.
std::string sideFilePath(FileSystem& fs, const std::string& boxPath, std::time_t now);

// Writes the n bytes into a new side file (sideFilePath), forces it and its
// folder to the disk and returns its path. Throws FileError; a side file
// left half written is removed.
std::string keepAside(FileSystem& fs, const std::string& boxPath, const std::uint8_t* data, std::size_t n,
                      std::time_t now);

} // namespace wisp
