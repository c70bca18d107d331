#pragma once

// The in-memory state of one open box: the newest frame of every live key in
// key order, the writes whose file append has not finished yet, the number
// of dead frames in the box file, the auto-increment counter, and the box's
// change events.
//
// A box opened from its file keeps the file's bytes: the index points into
// them (keys are views of those bytes, values stay bytes) and a value is
// decoded the first time it is read, then kept, so every later read hands
// out the same object. A value written in this session is held as written;
// a write of many entries that nobody hears keeps just the values, with
// keys as views of the bytes appended to the file, and makes a key's frame
// when it is first read.

#include "wisp/binary/frame.h"
#include "wisp/box/change_notifier.h"
#include "wisp/box/indexable_skip_list.h"
#include "wisp/box/key_comparator.h"
#include "wisp/box/key_transaction.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

namespace wisp {

class BoxBase;
class TypeRegistryImpl;

class Keystore {
public:
    using Bytes = std::vector<std::uint8_t>;
    using Entries = std::vector<std::pair<Key, Value>>;
    using Index = IndexableSkipList<KeySlice, IndexEntry, KeySliceCompare, KeySliceHash>;
    using Node = Index::Node;
    // Turns a value read from the file into the box's current form (in memory
    // only).
    using Upgrader = std::function<Value(const Key& key, const Value& value)>;

    // A live view in key order whose iterator yields Proj{}(keystore, node).
    template <class Proj> class View {
    public:
        using Base = Index::Iterator<Index::NodeProj>;
        class Iterator {
        public:
            using iterator_category = std::forward_iterator_tag;
            using difference_type = std::ptrdiff_t;
            using reference = decltype(Proj{}(std::declval<const Keystore&>(), std::declval<const Node&>()));
            using value_type = std::remove_cvref_t<reference>;
            using pointer = const value_type*;

            Iterator() = default;
            Iterator(Base it, const Keystore* store) : m_it(std::move(it)), m_store(store) {}
            reference operator*() const { return Proj{}(*m_store, *m_it.node()); }
            Iterator& operator++()
            {
                ++m_it;
                return *this;
            }
            Iterator operator++(int)
            {
                Iterator old = *this;
                ++m_it;
                return old;
            }
            friend bool operator==(const Iterator& a, const Iterator& b) { return a.m_it == b.m_it; }

        private:
            Base m_it;
            const Keystore* m_store = nullptr;
        };

        explicit View(const Keystore* store) : m_store(store) {}
        Iterator begin() const { return Iterator(m_store->m_index.nodes().begin(), m_store); }
        Iterator end() const { return Iterator(Base(), m_store); }

    private:
        const Keystore* m_store;
    };

    struct KeyProj {
        Key operator()(const Keystore&, const Node& n) const { return n.key.toKey(); }
    };
    struct ValueProj {
        const Value& operator()(const Keystore& s, const Node& n) const { return s.frameOf(n)->value; }
    };
    struct FrameProj {
        const FramePtr& operator()(const Keystore& s, const Node& n) const { return s.frameOf(n); }
    };
    using KeyView = View<KeyProj>;
    using ValueView = View<ValueProj>;
    using FrameView = View<FrameProj>;

    // A key's place in a sort by key: the numbers of its first bytes (see
    // KeyOrderPrefix) and its position. Sorting on them keeps the sort in
    // one compact array; only keys with equal prefixes are compared in full,
    // their texts looked up by the position. The prefix's fields are laid
    // out flat so that the kind shares the position's word: 40 bytes an
    // entry instead of 48, moved many times by the sort.
    struct SortEntry {
        std::array<std::uint64_t, 4> words;
        std::uint32_t index;
        std::uint8_t kind;

        SortEntry(const KeyOrderPrefix& prefix, std::uint32_t i) : words(prefix.words), index(i), kind(prefix.kind) {}
    };

    // The frames of one write in key order (the frames of one key in call
    // order), sorted once for the box file and for the index. Empty for a
    // write of one frame.
    class BatchOrder {
    public:
        BatchOrder() = default;
        // For a write of `frames` frames: add each frame's key in call order
        // (read then for its prefix and hash, while it is at hand), then sort.
        explicit BatchOrder(std::size_t frames);
        void add(const Key& key);
        void sort(const std::vector<FramePtr>& frames);
        // The same for a write of `entries` (their keys added in call order).
        void sort(const Entries& entries);

        std::size_t size() const { return m_entries.size(); }
        // The position in the write of the i-th frame in key order.
        std::uint32_t operator[](std::size_t i) const { return m_entries[i].index; }

    private:
        friend class Keystore;
        std::vector<SortEntry> m_entries;
        std::vector<std::size_t> m_hashes; // of each frame's key, in call order
    };

    // box: the owning box, used only to tell stored objects apart by box.
    explicit Keystore(BoxBase* box);
    Keystore(const Keystore&) = delete;
    Keystore& operator=(const Keystore&) = delete;

    BoxBase* box() const { return m_box; }
    ChangeNotifier& notifier() { return m_notifier; }

    // Applies one frame to the index and returns the frame it replaced or
    // removed, or null. A stored object is linked to this box and key; it
    // fails with WispError when it already belongs to another box or key.
    FramePtr insert(const FramePtr& frame, bool notify = true);
    // Loading a box file: insert without events.
    void insertFrame(const FramePtr& frame) { insert(frame, false); }
    // Loading a whole box file: the same as insertFrame of each frame in
    // order, but into an empty index it sorts the frames by key once and
    // links the live ones in key order instead of searching for each place.
    void loadFrames(const std::vector<FramePtr>& frames);
    // Opening a box: checks the frames of a whole box file held in `bytes`
    // (its first `size` bytes) and fills the empty index with the newest of
    // each key, as loading them frame by frame would, keeping values as
    // bytes. Returns -1 when all bytes formed sound frames, else the offset
    // of the first unsound frame (which and whatever follows is left out). A
    // sound frame whose content cannot be decoded throws, as decoding it
    // would. `registry` decodes values when they are first read and must
    // outlive the keystore.
    std::int64_t loadBytes(std::shared_ptr<const Bytes> bytes, std::size_t size, const TypeRegistryImpl& registry);
    void setUpgrader(Upgrader upgrader) { m_upgrader = std::move(upgrader); }

    // Applies the frames of one write with events and queues what they
    // replaced; false when the write changed nothing. When a frame fails its
    // stored-object check, the frames before it are undone and the error is
    // rethrown.
    bool beginTransaction(const std::vector<FramePtr>& frames);
    // The same for a write of many frames: they are applied sorted by key
    // (frames of one key in call order) and merged into the index in one go;
    // the events follow in call order once the index holds the whole write.
    // A write whose stored objects could fail their checks takes
    // beginTransaction's way frame by frame.
    // `order` is orderBatch of the same frames (or made as it makes it).
    static BatchOrder orderBatch(const std::vector<FramePtr>& frames);
    bool beginBatch(const std::vector<FramePtr>& frames, const BatchOrder& order);
    bool beginBatch(const std::vector<FramePtr>& frames) { return beginBatch(frames, orderBatch(frames)); }
    // A plain write of many entries: nobody listens, no write is pending and
    // no value is a stored object. Such a write cannot fail once its frames
    // are in the file and tells nobody, so the index takes it afterwards
    // (storeWritten) and no frame is made for it.
    bool canStorePlain(const Entries& entries) const;
    // Where the frame of one entry of a plain write went: its file offset,
    // its bytes kept in memory (they stay there until a compaction or a
    // clear, see detachFromAppended), its length, and its key as a view of
    // those bytes.
    struct Placed {
        std::uint64_t offset = 0;
        const std::uint8_t* bytes = nullptr;
        std::uint32_t length = 0;
        KeySlice key;
    };
    // The view of `key` in the bytes of its frame at `frame`.
    static KeySlice keyInFrame(const Key& key, const std::uint8_t* frame);
    // A plain write holds each value as it is encoded, in call order, while
    // its object is at hand; the value's slot. `reserveHeld` makes room for
    // a write's values first.
    void reserveHeld(std::size_t count)
    {
        if (m_written.capacity() - m_written.size() < count)
            m_written.reserve(std::max(m_written.size() + count, 2 * m_written.capacity()));
    }
    std::size_t holdWritten(const Value& value)
    {
        m_written.push_back(WrittenSlot{value, nullptr});
        return m_written.size() - 1;
    }
    // The slot the next held value gets.
    std::size_t heldCount() const { return m_written.size(); }
    // A plain write failed: the values it held from `first` on go.
    void dropHeld(std::size_t first) { m_written.resize(first); }
    // Applies a plain write whose frames reached the file, as beginBatch and
    // commitTransaction would: `order` is the write's BatchOrder, `placed`
    // each entry's frame in call order, `held` the slot of its first value.
    // Each key takes its last value, kept as written; a key's frame is made
    // only when the key is first read.
    void storeWritten(const Entries& entries, const BatchOrder& order, const std::vector<Placed>& placed,
                      std::size_t held);
    // Before the bytes appended to the file in memory go away (compaction or
    // clear): what a pending write saved and what an iterator stands on no
    // longer depends on them; with `everyKey`, before a clear, no key of an
    // event either.
    void detachFromAppended(bool everyKey);

    // The oldest pending write reached the file.
    void commitTransaction();
    // The oldest pending write failed: restore what it replaced, remove what
    // it added, unless a later pending write touched the key too.
    void cancelTransaction();
    std::size_t pendingTransactions() const { return m_pending.size(); }

    // Removes every key (a deletion event each, in key order), releases the
    // stored objects, resets the counters; returns the number of keys.
    std::size_t clear();

    std::int64_t autoIncrement() { return ++m_autoIncrement; }
    std::size_t deletedEntries() const { return m_deletedEntries; }
    void resetDeletedEntries() { m_deletedEntries = 0; }

    std::size_t length() const { return m_index.length(); }
    // The live frame of key, or null.
    FramePtr get(const Key& key) const;
    // The live value of key, or null when the key is absent.
    const Value* value(const Key& key) const;
    bool containsKey(const Key& key) const { return m_index.getNode(key) != nullptr; }
    // RangeError outside 0 .. length-1. The frame reference stays valid until
    // the key is replaced or removed.
    Key keyAt(std::int64_t index) const { return m_index.getNodeAt(index)->key.toKey(); }
    const FramePtr& getAt(std::int64_t index) const { return frameOf(*m_index.getNodeAt(index)); }

    // Live views in key order; nothing is copied.
    KeyView getKeys() const { return KeyView(this); }
    ValueView getValues() const { return ValueView(this); }
    FrameView frames() const { return FrameView(this); }

    // Compaction: where the live frames lie now, in key order, and, after the
    // file was rewritten into `bytes`, their new offsets in the same order
    // (-1: left where it was).
    std::vector<FramePlace> livePlaces() const;
    void moved(const std::vector<std::int64_t>& offsets, std::shared_ptr<const Bytes> bytes);

    ChangeNotifier::Subscription watch(ChangeNotifier::Listener listener, ChangeNotifier::DoneListener onDone = {})
    {
        return m_notifier.subscribe(std::move(listener), std::move(onDone));
    }
    void unwatch(ChangeNotifier::Subscription id) { m_notifier.unsubscribe(id); }
    // Ends the event stream; the index stays.
    void close() { m_notifier.close(); }

private:
    // The decoded frame of a node, decoding it at the first read.
    const FramePtr& frameOf(const Node& node) const;
    // The frame at a place of the bytes, decoded (and upgraded).
    FramePtr decode(const FramePlace& place) const;
    FramePtr frameOfEntry(const IndexEntry& entry) const;
    // The frame of a written value, made anew.
    FramePtr frameOfWritten(const WrittenPlace& place) const;
    KeySlice sliceOf(const IndexEntry& entry) const;
    // Applies one frame: the entry it replaced or removed, if any.
    std::optional<IndexEntry> apply(const FramePtr& frame, bool notify);
    // The parts of apply around the index change: before a stored value
    // goes in, and after `previous` was replaced or removed by `frame`.
    void beforeStore(const Frame& frame);
    void afterReplace(const Frame& frame, const IndexEntry* previous);
    void checkAndLinkObject(const Frame& frame);
    // Before a key leaves the index.
    void removeNode(const KeySlice& key);
    bool objectsAllowBatch(const std::vector<FramePtr>& frames) const;
    void restore(const Key& key, const IndexEntry& entry);
    void removeKey(const Key& key);
    void undo(KeyTransaction& transaction);
    // Keeps only the written values the index holds, unless a write is pending.
    void dropDeadSlots();
    KeyTransaction* pendingTouching(const Key& key);

    BoxBase* m_box;
    ChangeNotifier m_notifier;
    mutable Index m_index;
    std::deque<KeyTransaction> m_pending;
    std::size_t m_deletedEntries = 0;
    std::int64_t m_autoIncrement = -1;
    std::shared_ptr<const Bytes> m_bytes;
    // The values of plain writes (WrittenPlace::slot) and where their
    // frames' bytes lie. A slot lives until the next compaction or clear,
    // which keep only those the index still holds.
    struct WrittenSlot {
        Value value;
        const std::uint8_t* bytes = nullptr;
    };
    std::vector<WrittenSlot> m_written;
    const TypeRegistryImpl* m_registry = nullptr;
    Upgrader m_upgrader;
};

} // namespace wisp
