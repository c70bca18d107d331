/*
 * Classifies the unsound end of a box file and copies it into a side file. The backend cuts the
 * box file only after keepAside has returned, so an exception from here leaves the box uncut.
 */
#include "wisp/backend/box_repair.h"

#include <cstdio>

namespace wisp {

bool isTornFrame(const std::uint8_t* bytes, std::size_t size, std::uint64_t offset)
{
    if (offset > size)
        return false;
    const std::uint64_t left = size - offset;
    if (left < 4)
        return true;
    const std::uint8_t* p = bytes + offset;
    const std::uint32_t length =
        std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 | std::uint32_t(p[3]) << 24;
    // With 20 bytes left, a length of 50 is torn; 12 fits, so its fault lies elsewhere, and 5 is
    // too short for a frame.
    return length >= 8 && length > left;
}

std::string sideFilePath(FileSystem& fs, const std::string& boxPath, std::time_t now)
{
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "%04d%02d%02d-%02d%02d%02d", local.tm_year + 1900, local.tm_mon + 1,
                  local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
    const std::string base = boxPath + ".damaged-" + stamp;
    std::string path = base;
    for (int n = 2; fs.exists(path); ++n)
        path = base + "-" + std::to_string(n);
    return path;
}

std::string keepAside(FileSystem& fs, const std::string& boxPath, const std::uint8_t* data, std::size_t n,
                      std::time_t now)
{
    const std::string path = sideFilePath(fs, boxPath, now);
    try {
        auto out = fs.open(path, FileSystem::OpenMode::ReadWrite);
        out->writeAt(0, data, n);
        out->sync();
    } catch (...) {
        // A failing remove must not replace the error that led here.
        try {
            fs.remove(path);
        } catch (...) {
        }
        throw;
    }
    // Without this a crash could lose the new file's folder entry after the box was cut.
    fs.syncFolder(folderOf(path));
    return path;
}

} // namespace wisp
