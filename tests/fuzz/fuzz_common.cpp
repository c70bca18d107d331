/*
 * Gives the targets matching checksums for mutated frames, a folder per process to write in, and a
 * way to stop with a message. A frame starts with its length and ends with its checksum, so the
 * fix-up steps from one to the next by length alone. A failed write ends in fail, which aborts the
 * process.
 */
#include "fuzz_support.h"
#include "wisp/binary/codec_limits.h"
#include "wisp/util/crc32.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

namespace fuzz {

void fixFrameChecksums(std::vector<std::uint8_t>& bytes)
{
    std::size_t pos = 0;
    // A length beyond the remaining bytes returns first, so pos never passes the end and the
    // unsigned difference cannot wrap.
    while (bytes.size() - pos >= 8) {
        const std::uint32_t length = wisp::loadU32(bytes.data() + pos);
        if (length < 8 || length > bytes.size() - pos)
            return;
        // For a 20-byte frame at the start, bytes 0 to 15 are summed and the result goes into 16
        // to 19.
        wisp::storeU32(bytes.data() + pos + length - 4, wisp::Crc32::compute(bytes.data(), pos, length - 4));
        pos += length;
    }
}

const std::string& scratchFolder()
{
    // Never destroyed: the exit handler that removes the folder needs it.
    static const std::string* folder = [] {
        struct stat st {};
        const std::string base = stat("/dev/shm", &st) == 0 && S_ISDIR(st.st_mode) ? "/dev/shm" : "/tmp";
        auto* path = new std::string(base + "/kobrix-fuzz-" + std::to_string(getpid()));
        mkdir(path->c_str(), 0700);
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(scratchFolder(), ignored);
        });
        return path;
    }();
    return *folder;
}

void writeFile(const std::string& path, const std::uint8_t* data, std::size_t size)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    if (!out)
        fail("cannot write " + path);
}

void fail(const std::string& what)
{
    std::fprintf(stderr, "fuzz target: %s\n", what.c_str());
    std::fflush(stderr);
    // Aborting skips the exit handlers, so the scratch folder stays behind with its files.
    std::abort();
}

} // namespace fuzz

// libstdc++'s temporary buffers (std::stable_sort) are freed in a way that
// AddressSanitizer under clang takes for a new/free mismatch.
extern "C" const char* __asan_default_options()
{
    return "alloc_dealloc_mismatch=0";
}
