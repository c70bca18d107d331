#include "wisp/backend/storage_backend_file.h"

#include "wisp/backend/box_repair.h"
#include "wisp/io/file_error.h"
#include "wisp/util/wisp_error.h"

#include <algorithm>
#include <cerrno>
#include <iostream>
#include <limits>
#include <stdexcept>

namespace wisp {

// The file of a held box as its writes would leave it: the first `kept`
// bytes of the file as read, then what was written after them. Nothing of
// it is on the disk.
class HeldFile final : public FileHandle {
public:
    // The file as read, `length` bytes long.
    void read(std::uint64_t length)
    {
        m_kept = length;
        m_tail.clear();
    }

    std::uint64_t size() override { return m_kept + m_tail.size(); }
    std::size_t readAt(std::uint64_t, std::uint8_t*, std::size_t) override
    {
        throw std::logic_error("read from a held box file");
    }
    void writeAt(std::uint64_t offset, const std::uint8_t* data, std::size_t n) override
    {
        // The box only appends, and cuts before it writes anew.
        if (offset < m_kept)
            throw std::logic_error("write into the part of a held box file that was read");
        const auto at = static_cast<std::size_t>(offset - m_kept);
        if (m_tail.size() < at + n)
            m_tail.resize(at + n);
        std::copy(data, data + n, m_tail.begin() + static_cast<std::ptrdiff_t>(at));
    }
    void truncate(std::uint64_t length) override
    {
        if (length < m_kept) {
            m_kept = length;
            m_tail.clear();
        } else {
            m_tail.resize(static_cast<std::size_t>(length - m_kept));
        }
    }
    void sync() override {}

    std::uint64_t kept() const { return m_kept; }
    const std::vector<std::uint8_t>& tail() const { return m_tail; }

private:
    std::uint64_t m_kept = 0;
    std::vector<std::uint8_t> m_tail;
};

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

void StorageBackendFile::openHeld(bool exists)
{
    auto held = std::make_unique<HeldFile>();
    m_held = held.get();
    m_write = std::move(held);
    m_heldExists = exists;
    m_writeOffset = 0;
}

void StorageBackendFile::lockHeld()
{
    if (!m_held)
        throw std::logic_error("lockHeld on a box that is not held");
    const std::string folder = folderOf(m_path);
    if (!m_fs.exists(folder))
        m_fs.createFolders(folder);
    if (m_fs.exists(compactionPath()))
        throw WispError("The box file was compacted after it was read: " + m_path);
    m_lock = m_fs.lock(m_lockPath);
    try {
        const bool exists = m_fs.exists(m_path);
        // A file that was missing may have been created empty since.
        const bool same = exists ? m_fs.readAll(m_path) == *m_heldSource : m_heldSource->empty();
        if (!same)
            throw WispError("The box file changed after it was read: " + m_path);
    } catch (...) {
        unlockHeld();
        throw;
    }
}

void StorageBackendFile::unlockHeld()
{
    if (!m_lock)
        return;
    m_lock->releaseAndRemove();
    m_lock.reset();
}

void StorageBackendFile::writeHeld()
{
    if (!m_held || !m_lock)
        throw std::logic_error("writeHeld before lockHeld");
    const std::uint64_t kept = m_held->kept();
    const std::vector<std::uint8_t> tail = m_held->tail();
    // Created here when it was missing, as an opening creates it.
    auto file = m_fs.open(m_path, FileSystem::OpenMode::ReadWrite);
    m_read = m_fs.open(m_path, FileSystem::OpenMode::Read);
    const std::uint64_t size = file->size();
    m_held = nullptr;
    m_write = std::move(file);
    m_heldSource.reset();
    m_writeOffset = kept;
    if (kept == size && tail.empty())
        return;
    // As one append: a failure leaves nothing of it in the file.
    writeOrCut([&] {
        if (kept < size)
            m_write->truncate(kept);
        if (!tail.empty())
            m_write->writeAt(kept, tail.data(), tail.size());
    });
    m_writeOffset = kept + tail.size();
}

void StorageBackendFile::requireOpen() const
{
    if (!m_write || (!m_read && !m_held))
        throw FileError(EBADF, "use of closed box file", m_path);
}

void StorageBackendFile::lockAndLoad(const Loader& load)
{
    requireOpen();
    if (!m_held)
        m_lock = m_fs.lock(m_lockPath);
    auto bytes = std::make_shared<Bytes>(m_held && !m_heldExists ? Bytes() : m_fs.readAll(m_path));
    m_bytes = bytes;
    m_bytesSize = bytes->size();
    m_appended.clear();
    const std::int64_t bad = load(*bytes);
    if (m_held) {
        // A held file is never repaired: that would write.
        if (bad != -1)
            throw WispError("The box file needs a repair: " + m_path);
        m_heldSource = bytes;
        m_held->read(bytes->size());
        m_writeOffset = bytes->size();
        return;
    }
    if (bad != -1) {
        // The bytes from the cut on are kept aside, on the disk, before the
        // cut: a cut never loses what might still be read by hand.
        const auto cut = static_cast<std::uint64_t>(bad);
        const std::size_t kept = bytes->size() - cut;
        BoxRepair repair{m_path, cut, kept, {}, isTornFrame(bytes->data(), bytes->size(), cut)};
        repair.sideFile = keepAside(m_fs, m_path, bytes->data() + cut, kept, std::time(nullptr));
        std::cerr << "Repairing damaged box." << std::endl;
        m_unsynced = true;
        m_write->truncate(cut);
        m_writeOffset = cut;
        m_bytesSize = cut;
        m_repair = std::move(repair);
    }
}

void StorageBackendFile::cutTail()
{
    m_write->truncate(m_writeOffset);
    m_tailDirty = false;
}

const std::uint8_t* StorageBackendFile::keep(std::uint64_t start, Bytes bytes)
{
    // Large batches are kept as they came; small ones share blocks, so that
    // thousands of single writes do not make thousands of blocks. A block
    // never grows beyond its first capacity, so kept bytes do not move.
    constexpr std::size_t kShared = 256 * 1024;
    if (!m_appended.empty()) {
        Block& last = m_appended.back();
        if (last.start + last.bytes.size() == start && last.bytes.capacity() - last.bytes.size() >= bytes.size() &&
            last.places.empty()) {
            const std::size_t at = last.bytes.size();
            last.bytes.insert(last.bytes.end(), bytes.begin(), bytes.end());
            return last.bytes.data() + at;
        }
    }
    if (bytes.size() >= kShared / 4) {
        m_appended.push_back(Block{start, std::move(bytes), {}});
        return m_appended.back().bytes.data();
    }
    Block block{start, {}, {}};
    block.bytes.reserve(kShared);
    block.bytes.insert(block.bytes.end(), bytes.begin(), bytes.end());
    m_appended.push_back(std::move(block));
    return m_appended.back().bytes.data();
}

const std::uint8_t* StorageBackendFile::bytesAt(std::uint64_t offset, std::uint32_t length) const
{
    if (offset + length <= m_bytesSize)
        return m_bytes->data() + offset;
    const auto it = std::upper_bound(m_appended.begin(), m_appended.end(), offset,
                                     [](std::uint64_t o, const Block& b) { return o < b.start; });
    if (it == m_appended.begin())
        return nullptr;
    const Block& block = *std::prev(it);
    if (offset + length > block.start + block.bytes.size())
        return nullptr;
    if (block.places.empty())
        return block.bytes.data() + (offset - block.start);
    // Kept in another order: the frame that holds the offset, by file offset.
    const auto rel = static_cast<std::uint32_t>(offset - block.start);
    const auto place = std::upper_bound(block.places.begin(), block.places.end(), rel,
                                        [](std::uint32_t o, const Block::Place& p) { return o < p.file; });
    if (place == block.places.begin())
        return nullptr;
    const Block::Place& frame = *std::prev(place);
    const std::uint64_t frameEnd = place == block.places.end() ? block.bytes.size() : place->file;
    if (rel + std::uint64_t{length} > frameEnd)
        return nullptr;
    return block.bytes.data() + frame.memory + (rel - frame.file);
}

const std::uint8_t* StorageBackendFile::appendBytes(Bytes bytes)
{
    const std::uint64_t start = m_writeOffset;
    const std::size_t size = bytes.size();
    const std::uint8_t* kept = writeAndKeep(std::move(bytes));
    m_writeOffset = start + size;
    return kept;
}

template <class Write> void StorageBackendFile::writeOrCut(const Write& write)
{
    requireOpen();
    if (m_tailDirty)
        cutTail();
    m_unsynced = true;
    try {
        write();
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
}

const std::uint8_t* StorageBackendFile::appendInOrder(Bytes bytes, const std::vector<std::uint32_t>& lengths,
                                                      const Order& order)
{
    if (bytes.size() > std::numeric_limits<std::uint32_t>::max() || order.size() != lengths.size())
        throw std::logic_error("appendInOrder with more than 4 GiB or with the order of another write");
    std::vector<std::uint32_t> starts(lengths.size());
    std::uint32_t at = 0;
    for (std::size_t i = 0; i < lengths.size(); ++i) {
        starts[i] = at;
        at += lengths[i];
    }
    if (at != bytes.size())
        throw std::logic_error("appendInOrder with lengths that do not fill the bytes");
    // The frames go to the file through a small buffer that stays in the
    // cache, in pieces: a whole second copy in file order would be fresh
    // memory, each of its pages faulted in and filled once.
    constexpr std::size_t kPiece = std::size_t{1} << 20;
    Block block{m_writeOffset, {}, {}};
    block.places.reserve(order.size());
    Bytes piece;
    piece.reserve(kPiece);
    std::uint64_t written = m_writeOffset;
    std::uint32_t file = 0;
    writeOrCut([&] {
        for (std::size_t k = 0; k < order.size(); ++k) {
            const std::uint32_t i = order[k];
            block.places.push_back(Block::Place{file, starts[i]});
            file += lengths[i];
            piece.insert(piece.end(), bytes.data() + starts[i], bytes.data() + starts[i] + lengths[i]);
            if (piece.size() >= kPiece || k + 1 == order.size()) {
                m_write->writeAt(written, piece.data(), piece.size());
                written += piece.size();
                piece.clear();
            }
        }
    });
    block.bytes = std::move(bytes);
    m_writeOffset = written;
    m_appended.push_back(std::move(block));
    return m_appended.back().bytes.data();
}

void StorageBackendFile::append(Bytes bytes, const std::vector<FramePtr>& frames, const Order* order)
{
    writeAndKeep(std::move(bytes));
    for (std::size_t i = 0; i < frames.size(); ++i) {
        Frame& frame = *frames[order ? (*order)[i] : i];
        frame.offset = static_cast<std::int64_t>(m_writeOffset);
        m_writeOffset += *frame.length;
    }
}

const std::uint8_t* StorageBackendFile::writeAndKeep(Bytes bytes)
{
    writeOrCut([&] { m_write->writeAt(m_writeOffset, bytes.data(), bytes.size()); });
    return keep(m_writeOffset, std::move(bytes));
}

void StorageBackendFile::compact(const std::vector<FramePtr>& frames)
{
    std::vector<FramePlace> places;
    places.reserve(frames.size());
    for (const auto& frame : frames) {
        places.push_back(frame->offset < 0 ? FramePlace{kNotInFile, 0}
                                           : FramePlace{static_cast<std::uint64_t>(frame->offset), *frame->length});
    }
    const std::vector<std::int64_t> offsets = compactPlaces(places);
    for (std::size_t i = 0; i < frames.size(); ++i) {
        if (offsets[i] >= 0)
            frames[i]->offset = offsets[i];
    }
}

std::vector<std::int64_t> StorageBackendFile::compactPlaces(const std::vector<FramePlace>& places)
{
    requireOpen();
    m_compacting = true;
    // The new file keeps the frames in the order they had in the old one.
    std::vector<std::uint32_t> order;
    order.reserve(places.size());
    std::uint64_t total = 0;
    for (std::uint32_t i = 0; i < places.size(); ++i) {
        if (places[i].offset == kNotInFile)
            continue; // never reached the file
        order.push_back(i);
        total += places[i].length;
    }
    std::stable_sort(order.begin(), order.end(),
                     [&](std::uint32_t a, std::uint32_t b) { return places[a].offset < places[b].offset; });

    const std::string target = compactionPath();
    auto fresh = std::make_shared<Bytes>();
    std::vector<std::int64_t> offsets(places.size(), -1);
    {
        auto out = m_fs.open(target, FileSystem::OpenMode::ReadWriteTrunc);
        fresh->reserve(static_cast<std::size_t>(total));
        for (const std::uint32_t i : order) {
            const std::uint8_t* from = bytesAt(places[i].offset, places[i].length);
            if (!from)
                throw WispError("Could not compact box: the file ended early.");
            offsets[i] = static_cast<std::int64_t>(fresh->size());
            fresh->insert(fresh->end(), from, from + places[i].length);
        }
        out->writeAt(0, fresh->data(), fresh->size());
        // The new file must be on the disk before it replaces the old one.
        out->sync();
    }
    m_fs.rename(target, m_path);

    m_read.reset();
    m_write.reset();
    m_tailDirty = false;
    m_bytes = fresh;
    m_bytesSize = fresh->size();
    m_appended.clear();
    open();
    // Makes the rename itself durable.
    m_fs.syncFolder(folderOf(m_path));
    m_unsynced = false;
    m_compacting = false;
    return offsets;
}

void StorageBackendFile::clear()
{
    requireOpen();
    m_unsynced = true;
    m_write->truncate(0);
    m_writeOffset = 0;
    m_tailDirty = false;
    m_bytes = std::make_shared<const Bytes>();
    m_bytesSize = 0;
    m_appended.clear();
}

void StorageBackendFile::flush()
{
    requireOpen();
    if (m_tailDirty)
        cutTail();
    // A file that nobody changed since it was last synced is on the disk.
    if (m_unsynced)
        m_write->sync();
    m_unsynced = false;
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
            if (m_unsynced)
                m_write->sync();
            m_unsynced = false;
        }
    } catch (...) {
        failure = std::current_exception();
    }
    m_read.reset();
    m_held = nullptr;
    m_write.reset();
    if (m_lock) {
        m_lock->releaseAndRemove();
        m_lock.reset();
    }
    if (failure)
        std::rethrow_exception(failure);
}

} // namespace wisp
