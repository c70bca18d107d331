/*
 * Puts a gate before every file operation: a shared countdown decides whether the call fails, and
 * otherwise it goes on to the wrapped file system. Opened files come back as handles that use the
 * same countdown and byte budget, so a failure armed later also reaches files already open. Writes
 * pass both gates, the countdown first. An injected failure leaves the disk untouched, except when
 * the budget cuts a write short.
 */
#include "wisp/io/faulty_file_system.h"

#include "wisp/io/file_error.h"

#include <cerrno>

namespace wisp {
namespace {

class FaultyHandle final : public FileHandle {
public:
    FaultyHandle(FaultyFileSystem& fs, std::unique_ptr<FileHandle> base, std::string path)
        : m_fs(fs), m_base(std::move(base)), m_path(std::move(path))
    {}

    std::uint64_t size() override
    {
        m_fs.check(FaultyFileSystem::Op::Size, m_path);
        return m_base->size();
    }
    std::size_t readAt(std::uint64_t offset, std::uint8_t* buffer, std::size_t n) override
    {
        m_fs.check(FaultyFileSystem::Op::Read, m_path);
        return m_base->readAt(offset, buffer, n);
    }
    void writeAt(std::uint64_t offset, const std::uint8_t* data, std::size_t n) override
    {
        m_fs.check(FaultyFileSystem::Op::Write, m_path);
        // With 10 bytes of budget left and n = 16, 10 bytes reach the file and the throw below
        // reports the failure.
        const std::size_t allowed = m_fs.allowWrite(n, m_path);
        m_base->writeAt(offset, data, allowed);
        if (allowed < n)
            throw FileError(ENOSPC, "write", m_path);
    }
    void truncate(std::uint64_t length) override
    {
        m_fs.check(FaultyFileSystem::Op::Truncate, m_path);
        m_base->truncate(length);
    }
    void sync() override
    {
        m_fs.check(FaultyFileSystem::Op::Sync, m_path);
        m_base->sync();
    }

private:
    // Held by reference, so the file system must outlive its handles.
    FaultyFileSystem& m_fs;
    std::unique_ptr<FileHandle> m_base;
    std::string m_path;
};

} // namespace

void FaultyFileSystem::failCall(int n, Op op, int times)
{
    m_failOp = op;
    m_countdown = n;
    m_failTimes = times;
}

void FaultyFileSystem::failAfterBytes(std::uint64_t bytes)
{
    m_byteBudget = bytes;
}

void FaultyFileSystem::heal()
{
    // Disarms both kinds of failure; the call count runs on.
    m_countdown = 0;
    m_failTimes = 0;
    m_byteBudget.reset();
}

void FaultyFileSystem::check(Op op, const std::string& path)
{
    ++m_calls;
    if (m_countdown <= 0 || (m_failOp != Op::Any && m_failOp != op))
        return;
    if (--m_countdown > 0)
        return;
    // Re-arming at 1 makes the next matching call fail too. After failCall(2, Op::Write, 3) the
    // first write passes, the next three fail, and the countdown then rests at 0.
    if (--m_failTimes > 0)
        m_countdown = 1;
    throw FileError(EIO, "injected failure at", path);
}

std::size_t FaultyFileSystem::allowWrite(std::size_t n, const std::string& path)
{
    if (!m_byteBudget)
        return n;
    // A spent budget throws even for n = 0.
    if (*m_byteBudget == 0)
        throw FileError(ENOSPC, "write", path);
    const std::size_t allowed = n < *m_byteBudget ? n : static_cast<std::size_t>(*m_byteBudget);
    *m_byteBudget -= allowed;
    return allowed;
}

std::unique_ptr<FileHandle> FaultyFileSystem::open(const std::string& path, OpenMode mode)
{
    // Checked before the base opens, so a failed ReadWriteTrunc leaves the old content in place.
    check(Op::Open, path);
    return std::make_unique<FaultyHandle>(*this, m_base.open(path, mode), path);
}

std::vector<std::uint8_t> FaultyFileSystem::readAll(const std::string& path)
{
    check(Op::ReadAll, path);
    return m_base.readAll(path);
}

bool FaultyFileSystem::exists(const std::string& path)
{
    check(Op::Exists, path);
    return m_base.exists(path);
}

void FaultyFileSystem::createFolders(const std::string& path)
{
    check(Op::CreateFolders, path);
    m_base.createFolders(path);
}

void FaultyFileSystem::rename(const std::string& from, const std::string& to)
{
    check(Op::Rename, from);
    m_base.rename(from, to);
}

void FaultyFileSystem::remove(const std::string& path)
{
    check(Op::Remove, path);
    m_base.remove(path);
}

void FaultyFileSystem::syncFolder(const std::string& path)
{
    check(Op::SyncFolder, path);
    m_base.syncFolder(path);
}

std::unique_ptr<FileLock> FaultyFileSystem::lock(const std::string& path)
{
    check(Op::Lock, path);
    // The lock is handed out unwrapped, so releasing it is neither counted nor failed.
    return m_base.lock(path);
}

} // namespace wisp
