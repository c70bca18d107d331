#pragma once

// A file system for tests that passes every call to a real one and fails on
// request: the n-th call (of one kind, or of any), or a write once a byte
// budget is used up, in which case the bytes up to the budget are written
// before the failure, as a full disk or a torn write leaves them.

#include "wisp/io/file_system.h"

#include <cstdint>
#include <optional>

namespace wisp {

class FaultyFileSystem final : public FileSystem {
public:
    enum class Op {
        Any,
        Open,
        ReadAll,
        Exists,
        CreateFolders,
        Rename,
        Remove,
        SyncFolder,
        Lock,
        Size,
        Read,
        Write,
        Truncate,
        Sync
    };

    explicit FaultyFileSystem(FileSystem& base = posixFileSystem()) : m_base(base) {}

    // The n-th matching call from now on (1 = the next) fails with EIO, and
    // so do the following `times - 1` matching calls.
    void failCall(int n, Op op = Op::Any, int times = 1);
    // Writes succeed until `bytes` more bytes have been written; the write
    // that crosses the budget writes up to it and then fails with ENOSPC, and
    // every later write fails without writing.
    void failAfterBytes(std::uint64_t bytes);
    void heal();
    int calls() const { return m_calls; }

    // Called by the wrapped handles and by the operations below.
    void check(Op op, const std::string& path);
    // How many of n bytes may be written now; throws when none may.
    std::size_t allowWrite(std::size_t n, const std::string& path);

    std::unique_ptr<FileHandle> open(const std::string& path, OpenMode mode) override;
    std::vector<std::uint8_t> readAll(const std::string& path) override;
    bool exists(const std::string& path) override;
    void createFolders(const std::string& path) override;
    void rename(const std::string& from, const std::string& to) override;
    void remove(const std::string& path) override;
    void syncFolder(const std::string& path) override;
    std::unique_ptr<FileLock> lock(const std::string& path) override;

private:
    FileSystem& m_base;
    int m_calls = 0;
    Op m_failOp = Op::Any;
    int m_countdown = 0; // 0: no call failure armed
    int m_failTimes = 0;
    std::optional<std::uint64_t> m_byteBudget;
};

} // namespace wisp
