#include "wisp/io/file_error.h"
#include "wisp/io/file_system.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <fcntl.h>
#include <filesystem>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace wisp {
namespace {

// A large buffer about to be filled gets all its pages in one call where
// the system offers it (MADV_POPULATE_WRITE), instead of one page fault per
// 4 KiB while it is filled. Only buffers that the allocator maps on their
// own (from 32 MiB on) are asked, never memory it shares out.
//
// Huge pages (MADV_HUGEPAGE) are not asked for: a virtual machine that
// hands memory lying unused back to its host (free page reporting) gives
// out huge pages from that memory, each of which the host must then supply
// anew, while small pages come from memory still at hand. There a box of
// 137 MB opened a few seconds after the last opening took 0.9-1.0 s with
// huge pages and 0.4-0.55 s without.
void populate(void* data, std::size_t size)
{
#ifdef MADV_POPULATE_WRITE
    constexpr std::size_t kOwnMapping = std::size_t{32} << 20;
    if (size < kOwnMapping)
        return;
    constexpr std::uintptr_t kPage = 4096;
    const auto begin = (reinterpret_cast<std::uintptr_t>(data) + kPage - 1) & ~(kPage - 1);
    const auto end = (reinterpret_cast<std::uintptr_t>(data) + size) & ~(kPage - 1);
    // Older systems refuse the advice; the pages then come as they are touched.
    if (end > begin)
        (void)::madvise(reinterpret_cast<void*>(begin), end - begin, MADV_POPULATE_WRITE);
#else
    (void)data;
    (void)size;
#endif
}

class PosixFileHandle final : public FileHandle {
public:
    PosixFileHandle(int fd, std::string path) : m_fd(fd), m_path(std::move(path)) {}
    ~PosixFileHandle() override { ::close(m_fd); }

    std::uint64_t size() override
    {
        struct stat st {};
        if (::fstat(m_fd, &st) != 0)
            throw FileError(errno, "stat", m_path);
        return static_cast<std::uint64_t>(st.st_size);
    }

    std::size_t readAt(std::uint64_t offset, std::uint8_t* buffer, std::size_t n) override
    {
        std::size_t done = 0;
        while (done < n) {
            const ssize_t r = ::pread(m_fd, buffer + done, n - done, static_cast<off_t>(offset + done));
            if (r < 0) {
                if (errno == EINTR)
                    continue;
                throw FileError(errno, "read", m_path);
            }
            if (r == 0)
                break;
            done += static_cast<std::size_t>(r);
        }
        return done;
    }

    void writeAt(std::uint64_t offset, const std::uint8_t* data, std::size_t n) override
    {
        std::size_t done = 0;
        while (done < n) {
            const ssize_t r = ::pwrite(m_fd, data + done, n - done, static_cast<off_t>(offset + done));
            if (r < 0) {
                if (errno == EINTR)
                    continue;
                throw FileError(errno, "write", m_path);
            }
            done += static_cast<std::size_t>(r);
        }
    }

    void truncate(std::uint64_t length) override
    {
        while (::ftruncate(m_fd, static_cast<off_t>(length)) != 0) {
            if (errno != EINTR)
                throw FileError(errno, "truncate", m_path);
        }
    }

    void sync() override
    {
        if (::fsync(m_fd) != 0)
            throw FileError(errno, "sync", m_path);
    }

private:
    int m_fd;
    std::string m_path;
};

class PosixFileLock final : public FileLock {
public:
    PosixFileLock(int fd, std::string path) : m_fd(fd), m_path(std::move(path)) {}
    ~PosixFileLock() override
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }

    void releaseAndRemove() override
    {
        if (m_fd < 0)
            return;
        // Unlink while still holding the lock: a process that opened the old
        // file meanwhile finds after its flock that the path names another
        // file (or none) and starts over.
        ::unlink(m_path.c_str());
        ::close(m_fd);
        m_fd = -1;
    }

private:
    int m_fd;
    std::string m_path;
};

int openFd(const std::string& path, int flags, const char* operation)
{
    for (;;) {
        // Box and lock files are the user's own: they hold personal data.
        const int fd = ::open(path.c_str(), flags | O_CLOEXEC, 0600);
        if (fd >= 0)
            return fd;
        if (errno != EINTR)
            throw FileError(errno, operation, path);
    }
}

class PosixFileSystem final : public FileSystem {
public:
    std::unique_ptr<FileHandle> open(const std::string& path, OpenMode mode) override
    {
        int flags = O_RDONLY;
        if (mode == OpenMode::ReadWrite)
            flags = O_RDWR | O_CREAT;
        else if (mode == OpenMode::ReadWriteTrunc)
            flags = O_RDWR | O_CREAT | O_TRUNC;
        const int fd = openFd(path, flags, "open");
        // A box file made by an older version may be open to others; an open
        // for writing makes it private.
        struct stat st {};
        if (mode != OpenMode::Read && ::fstat(fd, &st) == 0 && (st.st_mode & 077) != 0)
            ::fchmod(fd, st.st_mode & 0700);
        return std::make_unique<PosixFileHandle>(fd, path);
    }

    std::vector<std::uint8_t> readAll(const std::string& path) override
    {
        PosixFileHandle file(openFd(path, O_RDONLY, "open"), path);
        const auto size = static_cast<std::size_t>(file.size());
        std::vector<std::uint8_t> bytes;
        bytes.reserve(size);
        populate(bytes.data(), size);
        // A large file is read through a small buffer that stays in the
        // cache and appended from there: its bytes are written into memory
        // once, instead of zeroed by the resize and then overwritten.
        constexpr std::size_t kChunk = std::size_t{256} << 10;
        if (size <= kChunk) {
            bytes.resize(size);
            bytes.resize(file.readAt(0, bytes.data(), bytes.size()));
            return bytes;
        }
        std::vector<std::uint8_t> chunk(kChunk);
        while (bytes.size() < size) {
            const std::size_t wanted = std::min(kChunk, size - bytes.size());
            const std::size_t got = file.readAt(bytes.size(), chunk.data(), wanted);
            bytes.insert(bytes.end(), chunk.begin(), chunk.begin() + static_cast<std::ptrdiff_t>(got));
            if (got < wanted)
                break; // the file ended early
        }
        return bytes;
    }

    bool exists(const std::string& path) override
    {
        struct stat st {};
        return ::stat(path.c_str(), &st) == 0;
    }

    void createFolders(const std::string& path) override
    {
        // Each missing folder is made for the owner only, from the top down.
        std::vector<std::filesystem::path> missing;
        std::error_code ec;
        for (std::filesystem::path p = std::filesystem::path(path).lexically_normal();
             !p.empty() && !std::filesystem::exists(p, ec); p = p.parent_path()) {
            missing.push_back(p);
            if (p == p.parent_path())
                break;
        }
        for (auto it = missing.rbegin(); it != missing.rend(); ++it) {
            if (::mkdir(it->c_str(), 0700) != 0 && errno != EEXIST)
                throw FileError(errno, "create folder", path);
        }
        if (!std::filesystem::is_directory(path, ec))
            throw FileError(ENOTDIR, "create folder", path);
    }

    void rename(const std::string& from, const std::string& to) override
    {
        if (::rename(from.c_str(), to.c_str()) != 0)
            throw FileError(errno, "rename", from);
    }

    void remove(const std::string& path) override
    {
        if (::unlink(path.c_str()) != 0)
            throw FileError(errno, "remove", path);
    }

    void syncFolder(const std::string& path) override
    {
        const int fd = openFd(path, O_RDONLY | O_DIRECTORY, "open folder");
        const int rc = ::fsync(fd);
        const int err = errno;
        ::close(fd);
        if (rc != 0)
            throw FileError(err, "sync folder", path);
    }

    std::unique_ptr<FileLock> lock(const std::string& path) override
    {
        // The holder deletes the lock file when it closes the box. Whoever
        // opened the file just before that deletion locks an orphaned inode,
        // so after locking check that the path still names the locked file.
        for (int attempt = 0; attempt < 100; ++attempt) {
            const int fd = openFd(path, O_RDWR | O_CREAT, "open");
            if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
                const int err = errno;
                ::close(fd);
                throw FileError(err, "lock", path);
            }
            struct stat locked {};
            struct stat named {};
            if (::fstat(fd, &locked) == 0 && ::stat(path.c_str(), &named) == 0 && locked.st_dev == named.st_dev &&
                locked.st_ino == named.st_ino) {
                if (::ftruncate(fd, 0) != 0) {
                    const int err = errno;
                    ::close(fd);
                    throw FileError(err, "truncate", path);
                }
                return std::make_unique<PosixFileLock>(fd, path);
            }
            ::close(fd);
        }
        throw FileError(EAGAIN, "lock", path);
    }
};

} // namespace

FileSystem& posixFileSystem()
{
    static PosixFileSystem fs;
    return fs;
}

} // namespace wisp
