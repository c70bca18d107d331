#pragma once

// The in-memory state of one open box: the newest frame of every live key in
// key order, the writes whose file append has not finished yet, the number
// of dead frames in the box file, the auto-increment counter, and the box's
// change events.

#include "wisp/binary/frame.h"
#include "wisp/box/change_notifier.h"
#include "wisp/box/indexable_skip_list.h"
#include "wisp/box/key_transaction.h"

#include <cstdint>
#include <deque>
#include <vector>

namespace wisp {

class BoxBase;

class Keystore {
public:
    using Index = IndexableSkipList<Key, FramePtr>;

    struct FrameValueProj {
        const Value& operator()(const Index::Node& n) const { return n.value->value; }
    };
    using KeyView = Index::View<Index::KeyProj>;
    using ValueView = Index::View<FrameValueProj>;
    using FrameView = Index::View<Index::ValueProj>;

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

    // Applies the frames of one write with events and queues what they
    // replaced; false when the write changed nothing. When a frame fails its
    // stored-object check, the frames before it are undone and the error is
    // rethrown.
    bool beginTransaction(const std::vector<FramePtr>& frames);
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
    bool containsKey(const Key& key) const { return m_index.getNode(key) != nullptr; }
    // RangeError outside 0 .. length-1. The references stay valid until the
    // key is replaced or removed.
    const Key& keyAt(std::int64_t index) const { return m_index.getNodeAt(index)->key; }
    const FramePtr& getAt(std::int64_t index) const { return m_index.getNodeAt(index)->value; }

    // Live views in key order; nothing is copied.
    KeyView getKeys() const { return m_index.keys(); }
    ValueView getValues() const { return m_index.view<FrameValueProj>(); }
    FrameView frames() const { return m_index.values(); }

    ChangeNotifier::Subscription watch(ChangeNotifier::Listener listener, ChangeNotifier::DoneListener onDone = {})
    {
        return m_notifier.subscribe(std::move(listener), std::move(onDone));
    }
    void unwatch(ChangeNotifier::Subscription id) { m_notifier.unsubscribe(id); }
    // Ends the event stream; the index stays.
    void close() { m_notifier.close(); }

private:
    // The parts of insert around the index change: before a stored value
    // goes in, and after `previous` was replaced or removed by `frame`.
    void beforeStore(const Frame& frame);
    void afterReplace(const Frame& frame, const FramePtr& previous);
    void checkAndLinkObject(const Frame& frame);
    void restoreFrame(const FramePtr& frame);
    void removeKey(const Key& key);
    void undo(const KeyTransaction& transaction);
    KeyTransaction* pendingTouching(const Key& key);

    BoxBase* m_box;
    ChangeNotifier m_notifier;
    Index m_index;
    std::deque<KeyTransaction> m_pending;
    std::size_t m_deletedEntries = 0;
    std::int64_t m_autoIncrement = -1;
};

} // namespace wisp
