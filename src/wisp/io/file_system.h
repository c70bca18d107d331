#pragma once

// The one narrow seam through which the store touches the disk. The box file
// backend uses nothing else, so tests can swap in a file system that fails
// on purpose (FaultyFileSystem) and check that memory and file stay in step.
// Every failure is thrown as FileError.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace wisp {

// An open file. Reads and writes name their offset; the handle keeps no
// position of its own.
class FileHandle {
public:
    virtual ~FileHandle() = default;
    virtual std::uint64_t size() = 0;
    // Reads up to n bytes at offset; returns how many were read (0 at the end).
    virtual std::size_t readAt(std::uint64_t offset, std::uint8_t* buffer, std::size_t n) = 0;
    // Writes all n bytes at offset or throws; a throw may leave part written.
    virtual void writeAt(std::uint64_t offset, const std::uint8_t* data, std::size_t n) = 0;
    virtual void truncate(std::uint64_t length) = 0;
    // Forces the file's content to the disk (fsync).
    virtual void sync() = 0;
};

// An exclusive lock on a lock file, held until release() or destruction.
class FileLock {
public:
    virtual ~FileLock() = default;
    // Deletes the lock file while the lock is still held, then lets it go.
    virtual void releaseAndRemove() = 0;
};

class FileSystem {
public:
    enum class OpenMode {
        Read,          // existing file, read only
        ReadWrite,     // created when missing, content kept
        ReadWriteTrunc // created when missing, emptied
    };

    virtual ~FileSystem() = default;

    virtual std::unique_ptr<FileHandle> open(const std::string& path, OpenMode mode) = 0;
    virtual std::vector<std::uint8_t> readAll(const std::string& path) = 0;
    virtual bool exists(const std::string& path) = 0;
    // Creates the folder and every missing parent.
    virtual void createFolders(const std::string& path) = 0;
    // Replaces the target when it exists.
    virtual void rename(const std::string& from, const std::string& to) = 0;
    virtual void remove(const std::string& path) = 0;
    // Makes renames and removals inside the folder durable.
    virtual void syncFolder(const std::string& path) = 0;
    // Creates the lock file when missing and locks it exclusively without
    // waiting; throws FileError when another process holds it. A failed
    // attempt never deletes the file.
    virtual std::unique_ptr<FileLock> lock(const std::string& path) = 0;
};

// The folder part of a path ("." when it has none), for syncFolder.
inline std::string folderOf(const std::string& path)
{
    const auto cut = path.find_last_of("/\\");
    return cut == std::string::npos ? std::string(".") : path.substr(0, cut == 0 ? 1 : cut);
}

// The real file system of the machine (POSIX).
FileSystem& posixFileSystem();

} // namespace wisp
