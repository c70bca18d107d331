#include "wisp/backend/storage_backend_file.h"

#include "wisp/backend/buffered_file_reader.h"
#include "wisp/backend/buffered_file_writer.h"
#include "wisp/io/file_error.h"
#include "wisp/util/wisp_error.h"

#include <algorithm>
#include <cerrno>
#include <iostream>

namespace wisp {

namespace {

std::string folderOf(const std::string& path)
{
    const auto cut = path.find_last_of("/\\");
    return cut == std::string::npos ? std::string(".") : path.substr(0, cut == 0 ? 1 : cut);
}

} // namespace

StorageBackendFile::StorageBackendFile(FileSystem& fs, std::string boxPath, std::string lockPath)
    : m_fs(fs), m_path(std::move(boxPath)), m_lockPath(std::move(lockPath))
{}

StorageBackendFile::~StorageBackendFile() = default;

std::string StorageBackendFile::compactionPath() const
{
    return m_path.substr(0, m_path.size() - 5) + ".wispc";
}

void StorageBackendFile::open()
{
    m_read = m_fs.open(m_path, FileSystem::OpenMode::Read);
    m_write = m_fs.open(m_path, FileSystem::OpenMode::ReadWrite);
    m_writeOffset = m_write->size();
}

void StorageBackendFile::requireOpen() const
{
    if (!m_write || !m_read)
        throw FileError(EBADF, "use of closed box file", m_path);
}

void StorageBackendFile::lockAndLoad(const Loader& load)
{
    requireOpen();
    m_lock = m_fs.lock(m_lockPath);
    const std::int64_t bad = load(m_fs.readAll(m_path));
    if (bad != -1) {
        std::cerr << "Repairing damaged box." << std::endl;
        m_write->truncate(static_cast<std::uint64_t>(bad));
        m_writeOffset = static_cast<std::uint64_t>(bad);
    }
}

void StorageBackendFile::cutTail()
{
    m_write->truncate(m_writeOffset);
    m_tailDirty = false;
}

void StorageBackendFile::append(const std::vector<std::uint8_t>& bytes, const std::vector<FramePtr>& frames)
{
    requireOpen();
    if (m_tailDirty)
        cutTail();
    try {
        m_write->writeAt(m_writeOffset, bytes.data(), bytes.size());
    } catch (...) {
        // Whole frames written before the failure would come back at the next
        // opening although the box undoes the write in memory: cut them off.
        m_tailDirty = true;
        try {
            cutTail();
        } catch (...) {
        }
        throw;
    }
    for (const auto& frame : frames) {
        frame->offset = static_cast<std::int64_t>(m_writeOffset);
        m_writeOffset += *frame->length;
    }
}

void StorageBackendFile::compact(const std::vector<FramePtr>& frames)
{
    requireOpen();
    m_compacting = true;
    std::vector<FramePtr> sorted(frames);
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const FramePtr& a, const FramePtr& b) { return a->offset < b->offset; });

    const std::string target = compactionPath();
    {
        auto out = m_fs.open(target, FileSystem::OpenMode::ReadWriteTrunc);
        BufferedFileReader reader(*m_read);
        BufferedFileWriter writer(*out);
        for (const auto& frame : sorted) {
            if (frame->offset == -1)
                continue; // never reached the file
            const auto offset = static_cast<std::uint64_t>(frame->offset);
            if (reader.position() != offset) {
                const std::size_t gap = static_cast<std::size_t>(offset - reader.position());
                if (reader.remainingInBuffer() < gap && reader.loadBytes(gap) < gap)
                    throw WispError("Could not compact box: the file ended early.");
                reader.skip(gap);
            }
            const std::size_t length = *frame->length;
            if (reader.remainingInBuffer() < length && reader.loadBytes(length) < length)
                throw WispError("Could not compact box: the file ended early.");
            writer.add(reader.peek(), length);
            reader.skip(length);
        }
        writer.flush();
        // The new file must be on the disk before it replaces the old one.
        out->sync();
    }
    m_fs.rename(target, m_path);

    std::int64_t sum = 0;
    for (const auto& frame : sorted) {
        if (frame->offset == -1)
            continue;
        frame->offset = sum;
        sum += *frame->length;
    }
    m_read.reset();
    m_write.reset();
    m_tailDirty = false;
    open();
    // Makes the rename itself durable.
    m_fs.syncFolder(folderOf(m_path));
    m_compacting = false;
}

void StorageBackendFile::clear()
{
    requireOpen();
    m_write->truncate(0);
    m_writeOffset = 0;
    m_tailDirty = false;
}

void StorageBackendFile::flush()
{
    requireOpen();
    if (m_tailDirty)
        cutTail();
    m_write->sync();
}

void StorageBackendFile::close()
{
    // Everything is let go even when the final sync fails; the sync's error
    // is reported afterwards.
    std::exception_ptr failure;
    try {
        if (m_write) {
            if (m_tailDirty)
                cutTail();
            m_write->sync();
        }
    } catch (...) {
        failure = std::current_exception();
    }
    m_read.reset();
    m_write.reset();
    if (m_lock) {
        m_lock->releaseAndRemove();
        m_lock.reset();
    }
    if (failure)
        std::rethrow_exception(failure);
}

} // namespace wisp
