#include "wisp/box/keystore.h"

#include "wisp/object/wisp_object.h"
#include "wisp/util/wisp_error.h"

#include <algorithm>
#include <string_view>
#include <utility>

namespace wisp {

namespace {

void releaseUnless(const Frame& gone, const WispObject* kept)
{
    if (WispObject* object = asWispObject(gone.value); object && object != kept)
        object->dispose();
}

} // namespace

Keystore::Keystore(BoxBase* box) : m_box(box) {}

void Keystore::beforeStore(const Frame& frame)
{
    // Raised before the object check on purpose: the counter only has to
    // stay above every key ever seen.
    if (frame.key.isInt() && frame.key.asInt() > m_autoIncrement)
        m_autoIncrement = frame.key.asInt();
    checkAndLinkObject(frame);
}

void Keystore::afterReplace(const Frame& frame, const FramePtr& previous)
{
    if (!previous)
        return;
    ++m_deletedEntries;
    releaseUnless(*previous, frame.deleted ? nullptr : asWispObject(frame.value));
}

FramePtr Keystore::insert(const FramePtr& frame, bool notify)
{
    FramePtr previous;
    if (frame->deleted) {
        if (auto old = m_index.remove(frame->key))
            previous = std::move(*old);
    } else {
        beforeStore(*frame);
        if (auto old = m_index.insert(frame->key, frame))
            previous = std::move(*old);
    }
    afterReplace(*frame, previous);
    if (notify && (!frame->deleted || previous))
        m_notifier.notify(*frame);
    return previous;
}

void Keystore::loadFrames(const std::vector<FramePtr>& frames)
{
    if (m_index.length() != 0) {
        for (const FramePtr& frame : frames)
            insertFrame(frame);
        return;
    }
    // Sorting by key (file order among the frames of one key) on numbers
    // that hold the keys' first bytes keeps the sort in one compact array;
    // only keys with equal prefixes are compared in full.
    // A text key's characters are kept in the entry itself: ties are decided
    // from them without a trip through the frame and the key. An integer key
    // is whole in its prefix, so equal prefixes mean equal keys.
    struct Entry {
        KeyOrderPrefix prefix;
        std::string_view text;
        std::uint32_t index;
    };
    std::vector<Entry> order;
    order.reserve(frames.size());
    for (std::size_t i = 0; i < frames.size(); ++i) {
        const Key& key = frames[i]->key;
        order.push_back({keyOrderPrefix(key), key.isInt() ? std::string_view() : std::string_view(key.asString()),
                         static_cast<std::uint32_t>(i)});
    }
    auto compareKeys = [](const Entry& a, const Entry& b) {
        if (a.prefix != b.prefix)
            return a.prefix < b.prefix ? -1 : 1;
        return a.prefix.kind == 0 ? 0 : compareUtf16Order(a.text, b.text);
    };
    std::sort(order.begin(), order.end(), [&](const Entry& a, const Entry& b) {
        const int c = compareKeys(a, b);
        return c != 0 ? c < 0 : a.index < b.index;
    });

    // Each key's frames in file order, played against the key's current
    // frame as insert would play them against the index.
    std::vector<std::pair<Key, FramePtr>> live;
    live.reserve(order.size());
    for (std::size_t first = 0; first < order.size();) {
        std::size_t end = first + 1;
        while (end < order.size() && compareKeys(order[first], order[end]) == 0)
            ++end;
        FramePtr current;
        for (std::size_t i = first; i < end; ++i) {
            const FramePtr& frame = frames[order[i].index];
            if (!frame->deleted)
                beforeStore(*frame);
            afterReplace(*frame, std::exchange(current, frame->deleted ? nullptr : frame));
        }
        if (current)
            live.emplace_back(current->key, std::move(current));
        first = end;
    }
    m_index.assignSorted(live);
}

void Keystore::checkAndLinkObject(const Frame& frame)
{
    WispObject* object = asWispObject(frame.value);
    if (!object)
        return;
    if (object->isInBox()) {
        if (object->box() != m_box)
            throw WispError("One WispObject cannot be stored in two boxes.");
        if (!(*object->key() == frame.key))
            throw WispError("One WispObject cannot be stored under two keys (\"" + keyToString(*object->key()) +
                            "\" and \"" + keyToString(frame.key) + "\").");
    }
    object->link(m_box, frame.key);
}

bool Keystore::beginTransaction(const std::vector<FramePtr>& frames)
{
    KeyTransaction transaction;
    try {
        for (const FramePtr& frame : frames) {
            // Only the first frame of a key in one write saves what it
            // replaced: that is the state from before the write.
            const bool touched = transaction.touches(frame->key);
            FramePtr previous = insert(frame, true);
            if (!frame->deleted)
                transaction.add(frame->key);
            if (previous && !touched)
                transaction.save(frame->key, std::move(previous));
        }
    } catch (...) {
        // A write that fails part-way must not leave in memory what never
        // reaches the file.
        undo(transaction);
        throw;
    }
    if (transaction.empty())
        return false;
    m_pending.push_back(std::move(transaction));
    return true;
}

void Keystore::commitTransaction()
{
    if (!m_pending.empty())
        m_pending.pop_front();
}

KeyTransaction* Keystore::pendingTouching(const Key& key)
{
    for (KeyTransaction& t : m_pending)
        if (t.touches(key))
            return &t;
    return nullptr;
}

void Keystore::cancelTransaction()
{
    if (m_pending.empty())
        return;
    const KeyTransaction transaction = std::move(m_pending.front());
    m_pending.pop_front();

    // A later pending write of the same key takes over the older frame, so
    // that undoing it too restores what was there before both.
    transaction.forEachSaved([&](const Key& key, const FramePtr& frame) {
        if (KeyTransaction* later = pendingTouching(key))
            later->save(key, frame);
        else
            restoreFrame(frame);
    });
    for (const Key& key : transaction.added()) {
        const bool replaced = transaction.hasSaved(key);
        if (KeyTransaction* later = pendingTouching(key)) {
            // The later write replaced a value that never reached the file;
            // undoing it must delete the key instead.
            if (later->hasSaved(key) && !replaced)
                later->unsave(key);
            continue;
        }
        if (!replaced)
            removeKey(key);
    }
}

void Keystore::undo(const KeyTransaction& transaction)
{
    transaction.forEachSaved([&](const Key&, const FramePtr& frame) { restoreFrame(frame); });
    for (const Key& key : transaction.added())
        if (!transaction.hasSaved(key))
            removeKey(key);
}

void Keystore::restoreFrame(const FramePtr& frame)
{
    // The restored value is the one stored again: its object is linked back,
    // and the object of the undone value leaves the box.
    WispObject* restored = asWispObject(frame->value);
    if (auto undone = m_index.insert(frame->key, frame))
        releaseUnless(**undone, restored);
    if (restored && !restored->isInBox())
        restored->link(m_box, frame->key);
    m_notifier.notify(*frame);
}

void Keystore::removeKey(const Key& key)
{
    auto removed = m_index.remove(key);
    if (!removed)
        return;
    releaseUnless(**removed, nullptr);
    m_notifier.notify(BoxEvent{key, Value(), true});
}

std::size_t Keystore::clear()
{
    std::vector<FramePtr> removed;
    removed.reserve(m_index.length());
    for (const FramePtr& frame : m_index.values())
        removed.push_back(frame);
    m_index.clear();
    for (const FramePtr& frame : removed) {
        releaseUnless(*frame, nullptr);
        m_notifier.notify(BoxEvent{frame->key, Value(), true});
    }
    m_deletedEntries = 0;
    m_autoIncrement = -1;
    return removed.size();
}

FramePtr Keystore::get(const Key& key) const
{
    const auto* node = m_index.getNode(key);
    return node ? node->value : nullptr;
}

} // namespace wisp
