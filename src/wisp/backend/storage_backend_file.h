#pragma once

// The file side of one open box: its box file, the lock file beside it and
// the write offset (the length of the file's valid content). All calls are
// synchronous and run in call order; a call that returns has its bytes in the
// file (flush and close also force them to the disk).
//
// The backend keeps the file's bytes in memory: those read at opening (or
// written by the last compaction) as one buffer that the key index points
// into, and every batch appended since. Compaction writes the live frames
// from there, so it reads nothing back from the disk.
//
// The frame-level operations (initialize, writeFrames) encode and decode
// through the codec; the byte-level ones below them (lockAndLoad, append)
// are what they use and what crash tests drive directly.

#include "wisp/backend/box_repair.h"
#include "wisp/binary/frame.h"
#include "wisp/io/file_system.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace wisp {

class HeldFile;
class Keystore;
class TypeRegistryImpl;

class StorageBackendFile {
public:
    // Gets the whole box file; returns -1 when it is sound, else the offset
    // of the first unsound frame.
    using Loader = std::function<std::int64_t(const std::vector<std::uint8_t>&)>;
    using Bytes = std::vector<std::uint8_t>;

    StorageBackendFile(FileSystem& fs, std::string boxPath, std::string lockPath);
    ~StorageBackendFile();
    StorageBackendFile(const StorageBackendFile&) = delete;
    StorageBackendFile& operator=(const StorageBackendFile&) = delete;

    const std::string& path() const { return m_path; }
    const std::string& lockPath() const { return m_lockPath; }
    std::string compactionPath() const;
    // A held file is not compacted: its bytes are not written yet.
    bool supportsCompaction() const { return !m_held; }
    std::uint64_t writeOffset() const { return m_writeOffset; }
    bool isCompacting() const { return m_compacting; }
    // What the opening cut off and kept aside; empty when the file was sound.
    const std::optional<BoxRepair>& repair() const { return m_repair; }
    void setCompacting() { m_compacting = true; }

    // Opens the box file's handles; the write offset becomes its length.
    void open();

    // Held instead of opened: the box file (when `exists`) is read without
    // its lock and nothing is created; what is written is held in memory, as
    // the file would hold it, and never reaches the disk until
    // lockHeld/writeHeld. A file that would need a repair fails the
    // initialization (WispError) and is left as it is.
    void openHeld(bool exists);
    bool isHeld() const { return m_held != nullptr; }
    // Creates the folder when missing, locks the lock file and checks that
    // the box file still holds the bytes read; WispError when it changed,
    // FileError when another process holds the lock. A failure leaves no
    // lock behind.
    void lockHeld();
    // Lets go of a lock that lockHeld got; the file stays held.
    void unlockHeld();
    // After lockHeld: writes what is held into the box file, which is open
    // from then on like any other.
    void writeHeld();

    // Locks the lock file (FileError when another process holds it), reads
    // the box file into the keystore without events and cuts the file at its
    // first unsound frame, after the bytes from there on were written to a
    // side file (box_repair.h; repair() then tells what was done). A frame
    // whose content cannot be decoded fails it, and so does a side file that
    // cannot be written; nothing is cut then.
    void initialize(const TypeRegistryImpl& registry, Keystore& keystore);
    // Locks, reads the whole file (kept as bytes()) and hands it to `load`.
    void lockAndLoad(const Loader& load);
    // The file's bytes as read at opening or written by the last compaction.
    const std::shared_ptr<const Bytes>& bytes() const { return m_bytes; }

    // The frames encoded one after the other, in the given order
    // (frames[order[0]] first; without an order as they come); sets each frame's
    // length. Fails (WispError) before anything is written when a key or value
    // cannot be stored.
    using Order = std::vector<std::uint32_t>;
    static Bytes encodeFrames(const TypeRegistryImpl& registry, const std::vector<FramePtr>& frames,
                              const Order* order = nullptr);
    // The same, where `encoded(i)` is called right after frame i was encoded
    // (its key is then at hand in memory) and `orderOf()` after the last
    // frame, for the order to lay them out in (null: as they come).
    static Bytes encodeFrames(const TypeRegistryImpl& registry, const std::vector<FramePtr>& frames,
                              const std::function<void(std::size_t)>& encoded,
                              const std::function<const Order*()>& orderOf);
    // The same for entries (each a key with its value): `lengths` gets each
    // frame's length, in call order.
    using Entries = std::vector<std::pair<Key, Value>>;
    static Bytes encodeEntries(const TypeRegistryImpl& registry, const Entries& entries,
                               std::vector<std::uint32_t>& lengths, const std::function<void(std::size_t)>& encoded,
                               const std::function<const Order*()>& orderOf);

    // Encodes the frames into one buffer and appends it with one write; on
    // success every frame has its length and offset. A failed write leaves
    // the file as it was before the call and the frames' offsets at -1.
    void writeFrames(const std::vector<FramePtr>& frames);
    // The append under writeFrames: `bytes` are the frames, encoded in
    // `order` (as encodeFrames), whose lengths are set already.
    void append(Bytes bytes, const std::vector<FramePtr>& frames, const Order* order = nullptr);
    // The same for encoded frames without frame objects: returns where the
    // bytes are kept in memory (at the write offset from before the call).
    // They stay there until the next compaction or clear.
    const std::uint8_t* appendBytes(Bytes bytes);
    // The same for frames that lie one after the other in `bytes` (frame i
    // `lengths[i]` bytes long) and go to the file in `order`
    // (frame order[0] first). They are kept in memory as they lie, not
    // copied into file order: frame i's bytes are at the sum of the lengths
    // before it from the pointer returned.
    const std::uint8_t* appendInOrder(Bytes bytes, const std::vector<std::uint32_t>& lengths, const Order& order);

    // Rewrites the file with just the given live frames, in file order, and
    // moves their offsets. On failure the old file stays in use and the
    // compaction flag stays set.
    void compact(const std::vector<FramePtr>& frames);
    // The same for frames given by their places (kNotInFile: skipped); the
    // new offsets in the order given (-1 for a skipped one). Afterwards
    // bytes() holds the new file.
    std::vector<std::int64_t> compactPlaces(const std::vector<FramePlace>& places);
    void clear();
    void flush();
    // Forces the file to disk, closes the handles and deletes the lock file.
    void close();

private:
    void requireOpen() const;
    void cutTail();
    // The bytes of the file from offset on, length of them; null when they
    // are not all in memory.
    const std::uint8_t* bytesAt(std::uint64_t offset, std::uint32_t length) const;
    // Runs `write`, the file writes of one append at the write offset; when
    // it fails, nothing of it stays in the file.
    template <class Write> void writeOrCut(const Write& write);
    // Writes the bytes at the write offset and keeps them (without moving
    // the write offset); where they are kept.
    const std::uint8_t* writeAndKeep(Bytes bytes);
    // Keeps the bytes appended at `start`; where they are kept.
    const std::uint8_t* keep(std::uint64_t start, Bytes bytes);

    // Bytes appended after m_bytes, in file order, or (appendInOrder) in
    // another order with the place of each frame.
    struct Block {
        struct Place {
            std::uint32_t file;   // from the block's start in the file
            std::uint32_t memory; // from the start of `bytes`
        };
        std::uint64_t start;
        Bytes bytes;
        std::vector<Place> places; // by file offset; empty: in file order
    };

    FileSystem& m_fs;
    std::string m_path;
    std::string m_lockPath;
    std::unique_ptr<FileHandle> m_read;
    std::unique_ptr<FileHandle> m_write;
    std::unique_ptr<FileLock> m_lock;
    // While held: m_write's own object, and the file's bytes as read.
    HeldFile* m_held = nullptr;
    bool m_heldExists = false;
    std::shared_ptr<const Bytes> m_heldSource;
    const TypeRegistryImpl* m_registry = nullptr;
    std::uint64_t m_writeOffset = 0;
    // Bytes past the write offset that a failed append left and that could
    // not be cut off at once; the next write cuts them first.
    bool m_tailDirty = false;
    bool m_compacting = false;
    // Written (or cut) since the last sync: only then do flush and close sync.
    bool m_unsynced = false;
    std::shared_ptr<const Bytes> m_bytes = std::make_shared<const Bytes>();
    std::uint64_t m_bytesSize = 0; // the valid part of m_bytes
    std::vector<Block> m_appended;
    std::optional<BoxRepair> m_repair;
};

} // namespace wisp
