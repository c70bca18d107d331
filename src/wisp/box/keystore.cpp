#include "wisp/box/keystore.h"

#include "wisp/binary/binary_reader_impl.h"
#include "wisp/binary/codec_limits.h"
#include "wisp/binary/frame_helper.h"
#include "wisp/binary/prefetch.h"
#include "wisp/object/wisp_object.h"
#include "wisp/util/wisp_error.h"

#include <algorithm>
#include <array>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <unordered_set>
#include <utility>

namespace wisp {

namespace {

WispObject* objectOf(const IndexEntry& entry)
{
    const auto* frame = std::get_if<FramePtr>(&entry);
    return frame && *frame && !(*frame)->deleted ? asWispObject((*frame)->value) : nullptr;
}

// An entry still held as bytes has no object yet, so it has nothing to release.
void releaseUnless(const IndexEntry& gone, const WispObject* kept)
{
    if (WispObject* object = objectOf(gone); object && object != kept)
        object->dispose();
}

using SortEntry = Keystore::SortEntry;
static_assert(sizeof(SortEntry) == 40);

template <class TextOf> struct KeyOrder {
    const TextOf& textOf;
    int operator()(const SortEntry& a, const SortEntry& b) const
    {
        const int c = comparePrefixes(a, b);
        if (c != 0 || a.kind == 0)
            return c;
        return compareUtf16Order(textOf(a.index), textOf(b.index));
    }
};

// Sorts the entries by key (sliceOf(i) the slice of key i), equal keys by
// index. The first `sorted` entries are known to be strictly ascending
// already (a box file written in key order): only the rest is sorted, then
// merged with them.
template <class SliceOf> void sortByKey(std::vector<SortEntry>& order, const SliceOf& sliceOf, std::size_t sorted = 0)
{
    const auto textOf = [&](std::uint32_t i) { return sliceOf(i).view(); };
    const KeyOrder<decltype(textOf)> keyOrder{textOf};
    const auto less = [&](const SortEntry& a, const SortEntry& b) {
        const int c = keyOrder(a, b);
        return c != 0 ? c < 0 : a.index < b.index;
    };
    const auto middle = order.begin() + static_cast<std::ptrdiff_t>(std::min(sorted, order.size()));
    std::sort(middle, order.end(), less);
    std::inplace_merge(order.begin(), middle, order.end(), less);
}

// The entries of keys 0..n-1 in key order, as sortByKey.
template <class SliceOf>
std::vector<SortEntry> sortedByKey(std::size_t n, const SliceOf& sliceOf, std::size_t sorted = 0)
{
    std::vector<SortEntry> order;
    order.reserve(n);
    for (std::size_t i = 0; i < n; ++i)
        order.emplace_back(keyOrderPrefix(sliceOf(i)), static_cast<std::uint32_t>(i));
    sortByKey(order, sliceOf, sorted);
    return order;
}

// Calls f(first, end) for each run of entries with one key.
template <class SliceOf, class F> void forEachKey(const std::vector<SortEntry>& order, const SliceOf& sliceOf, F&& f)
{
    const auto textOf = [&](std::uint32_t i) { return sliceOf(i).view(); };
    const KeyOrder<decltype(textOf)> keyOrder{textOf};
    for (std::size_t first = 0; first < order.size();) {
        std::size_t end = first + 1;
        while (end < order.size() && keyOrder(order[first], order[end]) == 0)
            ++end;
        f(first, end);
        first = end;
    }
}

// How far ahead in key order the entries are asked for.
constexpr std::size_t kPrefetchAhead = 16;

} // namespace

Keystore::Keystore(BoxBase* box) : m_box(box) {}

KeySlice Keystore::sliceOf(const IndexEntry& entry) const
{
    if (const auto* frame = std::get_if<FramePtr>(&entry))
        return KeySlice::of((*frame)->key);
    // The key right after the length field: 0 and four bytes, or 1, a
    // length byte and the text.
    const auto* written = std::get_if<WrittenPlace>(&entry);
    const std::uint8_t* p =
        (written ? m_written[written->slot].bytes : m_bytes->data() + std::get<FramePlace>(entry).offset) + 4;
    if (p[0] == 0)
        return KeySlice::integer(loadU32(p + 1));
    return KeySlice::of(std::string_view(reinterpret_cast<const char*>(p + 2), p[1]));
}

FramePtr Keystore::decode(const FramePlace& place) const
{
    BinaryReaderImpl reader(m_bytes->data(), m_bytes->size(), *m_registry);
    reader.skip(static_cast<std::size_t>(place.offset));
    auto frame = std::make_shared<Frame>();
    reader.readCheckedFrame(*frame, static_cast<std::int64_t>(place.offset));
    if (m_upgrader && !frame->deleted)
        frame->value = m_upgrader(frame->key, frame->value);
    return frame;
}

FramePtr Keystore::frameOfWritten(const WrittenPlace& place) const
{
    auto frame = std::make_shared<Frame>(sliceOf(IndexEntry(place)).toKey(), m_written[place.slot].value);
    frame->length = place.length;
    frame->offset = static_cast<std::int64_t>(place.offset);
    return frame;
}

FramePtr Keystore::frameOfEntry(const IndexEntry& entry) const
{
    if (const auto* frame = std::get_if<FramePtr>(&entry))
        return *frame;
    if (const auto* written = std::get_if<WrittenPlace>(&entry))
        return frameOfWritten(*written);
    return decode(std::get<FramePlace>(entry));
}

const FramePtr& Keystore::frameOf(const Node& constNode) const
{
    // Decoding fills in the node; to readers the index is unchanged.
    Node& node = const_cast<Node&>(constNode);
    if (const auto* frame = std::get_if<FramePtr>(&node.value))
        return *frame;
    if (const auto* written = std::get_if<WrittenPlace>(&node.value)) {
        // Never a stored object: those take the way with frames.
        FramePtr frame = frameOfWritten(*written);
        node.value = std::move(frame);
        node.key = sliceOf(node.value);
        return std::get<FramePtr>(node.value);
    }
    FramePtr frame = decode(std::get<FramePlace>(node.value));
    if (WispObject* object = asWispObject(frame->value))
        object->link(m_box, frame->key);
    node.value = std::move(frame);
    node.key = sliceOf(node.value);
    return std::get<FramePtr>(node.value);
}

void Keystore::beforeStore(const Frame& frame)
{
    // Raised before the object check on purpose: the counter only has to
    // stay above every key ever seen.
    if (frame.key.isInt() && frame.key.asInt() > m_autoIncrement)
        m_autoIncrement = frame.key.asInt();
    checkAndLinkObject(frame);
}

void Keystore::afterReplace(const Frame& frame, const IndexEntry* previous)
{
    if (!previous)
        return;
    ++m_deletedEntries;
    releaseUnless(*previous, frame.deleted ? nullptr : asWispObject(frame.value));
}

void Keystore::removeNode(const KeySlice& key)
{
    // A node that an iterator stands on stays readable after its removal;
    // its value must then no longer depend on the bytes, which a
    // compaction replaces.
    if (Node* node = m_index.getNode(key); node && node->refs > 1)
        frameOf(*node);
}

std::optional<IndexEntry> Keystore::apply(const FramePtr& frame, bool notify)
{
    std::optional<IndexEntry> previous;
    const KeySlice key = KeySlice::of(frame->key);
    if (frame->deleted) {
        removeNode(key);
        previous = m_index.remove(key);
    } else {
        beforeStore(*frame);
        previous = m_index.insert(key, frame);
    }
    afterReplace(*frame, previous ? &*previous : nullptr);
    if (notify && (!frame->deleted || previous) && m_notifier.hasListeners())
        m_notifier.notify(*frame);
    return previous;
}

FramePtr Keystore::insert(const FramePtr& frame, bool notify)
{
    const auto previous = apply(frame, notify);
    return previous ? frameOfEntry(*previous) : nullptr;
}

void Keystore::loadFrames(const std::vector<FramePtr>& frames)
{
    if (m_index.length() != 0) {
        for (const FramePtr& frame : frames)
            insertFrame(frame);
        return;
    }
    const auto keyOf = [&](std::size_t i) { return KeySlice::of(frames[i]->key); };
    const std::vector<SortEntry> order = sortedByKey(frames.size(), keyOf);

    // Each key's frames in file order, played against the key's current
    // frame as insert would play them against the index.
    std::vector<std::pair<KeySlice, IndexEntry>> live;
    live.reserve(order.size());
    forEachKey(order, keyOf, [&](std::size_t first, std::size_t end) {
        std::optional<IndexEntry> current;
        for (std::size_t i = first; i < end; ++i) {
            const FramePtr& frame = frames[order[i].index];
            if (!frame->deleted)
                beforeStore(*frame);
            afterReplace(*frame, current ? &*current : nullptr);
            if (frame->deleted)
                current.reset();
            else
                current = frame;
        }
        if (current)
            live.emplace_back(sliceOf(*current), std::move(*current));
    });
    m_index.assignSorted(live);
}

std::int64_t Keystore::loadBytes(std::shared_ptr<const Bytes> bytes, std::size_t size, const TypeRegistryImpl& registry)
{
    if (m_index.length() != 0)
        throw std::logic_error("loadBytes into a key index that is not empty");
    m_bytes = std::move(bytes);
    m_registry = &registry;

    // The frames from the file's start on that are in strictly ascending key
    // order (all of them after a write of many entries into an empty box,
    // or its compaction) hold one frame per key: the live ones are those
    // that store a value, and none is dead (a deletion of a key not stored
    // before kills nothing). They are linked into the index as the walk
    // meets them, so no list of them is made first. The frames from the
    // first one out of order on are kept, sorted by key and then played
    // against the index. Each key is hashed while its bytes are at hand.
    const KeySliceHash hash;
    const KeySliceCompare compare;
    const auto sliceOfSpan = [](const FrameSpan& s) {
        return s.textKey ? KeySlice::of(s.text) : KeySlice::integer(s.intKey);
    };
    std::size_t walked = 0;
    // About how many frames follow the byte at `end`, judged by those before.
    const auto framesAfter = [&](std::uint64_t end) {
        return static_cast<std::size_t>((size - end) * walked / end) + 16;
    };
    // Frames walked before the first guess.
    constexpr std::size_t kSample = 256;
    Index::Appender appender(m_index);
    bool ascending = true;
    KeySlice previous;
    std::vector<FrameSpan> rest;
    std::vector<std::size_t> restHashes;
    std::int64_t result = -1;
    try {
        result = FrameHelper::scanFrames(
            m_bytes->data(), size,
            [&](const FrameSpan& span) {
                const KeySlice key = sliceOfSpan(span);
                const std::size_t keyHash = hash(key);
                const std::uint64_t end = span.offset + span.length;
                ++walked;
                if (ascending && (walked == 1 || compare(previous, key) < 0)) {
                    previous = key;
                    if (span.deleted)
                        return;
                    if (!span.textKey && span.intKey > m_autoIncrement)
                        m_autoIncrement = span.intKey;
                    if (walked >= kSample && appender.full())
                        appender.reserve(framesAfter(end) + 1);
                    appender.append(key, FramePlace{span.offset, span.length}, keyHash);
                    return;
                }
                if (ascending) {
                    ascending = false;
                    rest.reserve(framesAfter(end) + 1);
                    restHashes.reserve(rest.capacity());
                }
                rest.push_back(span);
                restHashes.push_back(keyHash);
            },
            registry);
    } catch (...) {
        // A frame that cannot be decoded fails the opening with the index empty.
        m_index.clear();
        m_autoIncrement = -1;
        throw;
    }
    appender.finish();
    if (rest.empty())
        return result;

    const auto keyOf = [&](std::size_t i) { return sliceOfSpan(rest[i]); };
    const std::vector<SortEntry> order = sortedByKey(rest.size(), keyOf);

    // Each key's frames in file order, after its frame in the index if it has
    // one: every frame that finds the key present makes one dead frame; the
    // last decides.
    std::vector<std::pair<KeySlice, IndexEntry>> fresh;
    std::vector<std::size_t> freshHashes;
    forEachKey(order, keyOf, [&](std::size_t first, std::size_t end) {
        if (end + kPrefetchAhead < order.size()) {
            const std::uint32_t ahead = order[end + kPrefetchAhead].index;
            // An entry may straddle two cache lines.
            prefetch(&rest[ahead]);
            prefetch(reinterpret_cast<const char*>(&rest[ahead] + 1) - 1);
            prefetch(&restHashes[ahead]);
        }
        const std::uint32_t firstIndex = order[first].index;
        const KeySlice key = keyOf(firstIndex);
        Node* node = m_index.length() == 0 ? nullptr : m_index.getNodeHashed(key, restHashes[firstIndex]);
        bool present = node != nullptr;
        const FrameSpan* last = nullptr;
        for (std::size_t i = first; i < end; ++i) {
            const FrameSpan& s = rest[order[i].index];
            if (!s.deleted && !s.textKey && s.intKey > m_autoIncrement)
                m_autoIncrement = s.intKey;
            if (present)
                ++m_deletedEntries;
            present = !s.deleted;
            last = &s;
        }
        const FramePlace place{last->offset, last->length};
        if (node && present) {
            node->value = place;
            node->key = sliceOfSpan(*last);
        } else if (node) {
            m_index.remove(key);
        } else if (present) {
            fresh.emplace_back(sliceOfSpan(*last), place);
            freshHashes.push_back(restHashes[firstIndex]);
        }
    });
    m_index.insertSorted(fresh, &freshHashes);
    return result;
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
    KeyTransaction transaction(frames);
    try {
        for (std::uint32_t i = 0; i < frames.size(); ++i) {
            const FramePtr& frame = frames[i];
            // Only the first frame of a key in one write saves what it
            // replaced: that is the state from before the write.
            const bool touched = transaction.touches(frame->key);
            auto previous = apply(frame, true);
            KeyTransaction::Change* change = transaction.find(frame->key);
            if (!change)
                change = &transaction.newChange(i);
            if (!frame->deleted)
                transaction.markAdded(*change, i);
            if (previous && !touched)
                transaction.save(*change, std::move(*previous), i);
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

bool Keystore::objectsAllowBatch(const std::vector<FramePtr>& frames) const
{
    // Every object must be free or already under its frame's key here, and
    // stored once: then no check can fail and the order in which objects
    // are linked and released cannot be told apart from the call order.
    std::unordered_set<const WispObject*> seen;
    for (const FramePtr& frame : frames) {
        if (frame->deleted)
            continue;
        const WispObject* object = asWispObject(frame->value);
        if (!object)
            continue;
        if (object->isInBox() && (object->box() != m_box || !(*object->key() == frame->key)))
            return false;
        if (!seen.insert(object).second)
            return false;
    }
    return true;
}

Keystore::BatchOrder::BatchOrder(std::size_t frames)
{
    if (frames <= 1)
        return;
    m_entries.reserve(frames);
    m_hashes.reserve(frames);
}

void Keystore::BatchOrder::add(const Key& key)
{
    if (m_entries.capacity() == 0)
        return;
    const KeySlice slice = KeySlice::of(key);
    m_entries.emplace_back(keyOrderPrefix(slice), static_cast<std::uint32_t>(m_entries.size()));
    m_hashes.push_back(KeySliceHash{}(slice));
}

void Keystore::BatchOrder::sort(const std::vector<FramePtr>& frames)
{
    if (m_entries.size() != frames.size() && !m_entries.empty())
        throw std::logic_error("BatchOrder::sort with the frames of another write");
    sortByKey(m_entries, [&](std::size_t i) { return KeySlice::of(frames[i]->key); });
}

void Keystore::BatchOrder::sort(const Entries& entries)
{
    if (m_entries.size() != entries.size() && !m_entries.empty())
        throw std::logic_error("BatchOrder::sort with the entries of another write");
    sortByKey(m_entries, [&](std::size_t i) { return KeySlice::of(entries[i].first); });
}

Keystore::BatchOrder Keystore::orderBatch(const std::vector<FramePtr>& frames)
{
    BatchOrder order(frames.size());
    for (const FramePtr& frame : frames)
        order.add(frame->key);
    order.sort(frames);
    return order;
}

bool Keystore::beginBatch(const std::vector<FramePtr>& frames, const BatchOrder& batchOrder)
{
    if (frames.size() <= 1 || !objectsAllowBatch(frames))
        return beginTransaction(frames);

    const auto keyOf = [&](std::size_t i) { return KeySlice::of(frames[i]->key); };
    const std::vector<SortEntry>& order = batchOrder.m_entries;
    if (order.size() != frames.size())
        throw std::logic_error("beginBatch with the order of another write");
    const std::vector<std::size_t>& hashes = batchOrder.m_hashes;
    std::vector<std::size_t> freshHashes;

    KeyTransaction transaction(frames);
    transaction.reserve(order.size());
    const bool listening = m_notifier.hasListeners();
    std::vector<std::uint8_t> emit(listening ? frames.size() : 0);
    std::vector<std::pair<KeySlice, IndexEntry>> fresh;

    forEachKey(order, keyOf, [&](std::size_t first, std::size_t end) {
        // The frames are read in key order, unrelated to where they lie.
        if (end + kPrefetchAhead < order.size())
            prefetch(frames[order[end + kPrefetchAhead].index].get());
        const std::uint32_t firstPos = order[first].index;
        const KeySlice key = KeySlice::of(frames[firstPos]->key);
        Node* node = m_index.length() == 0 ? nullptr : m_index.getNodeHashed(key, hashes[firstPos]);
        KeyTransaction::Change& change = transaction.newChange(firstPos);
        std::optional<IndexEntry> current;
        if (node) {
            current = node->value;
            transaction.save(change, node->value, firstPos);
        }
        // The key's frames in call order, as beginTransaction plays them.
        for (std::size_t i = first; i < end; ++i) {
            const std::uint32_t pos = order[i].index;
            const FramePtr& frame = frames[pos];
            if (frame->deleted) {
                if (!current)
                    continue;
                ++m_deletedEntries;
                releaseUnless(*current, nullptr);
                current.reset();
            } else {
                beforeStore(*frame);
                transaction.markAdded(change, pos);
                if (current) {
                    ++m_deletedEntries;
                    releaseUnless(*current, asWispObject(frame->value));
                }
                current = frame;
            }
            if (listening)
                emit[pos] = 1;
        }
        if (node && current) {
            node->value = std::move(*current);
            node->key = sliceOf(node->value);
        } else if (node) {
            removeNode(key);
            m_index.remove(key);
        } else if (current) {
            fresh.emplace_back(sliceOf(*current), std::move(*current));
            freshHashes.push_back(hashes[firstPos]);
        }
    });
    m_index.insertSorted(fresh, &freshHashes);

    if (transaction.empty())
        return false;
    for (std::size_t pos = 0; pos < emit.size(); ++pos)
        if (emit[pos])
            m_notifier.notify(*frames[pos]);
    m_pending.push_back(std::move(transaction));
    return true;
}

bool Keystore::canStorePlain(const Entries& entries) const
{
    if (!m_pending.empty() || m_notifier.hasListeners())
        return false;
    return std::none_of(entries.begin(), entries.end(),
                        [](const auto& entry) { return asWispObject(entry.second) != nullptr; });
}

void Keystore::storeWritten(const Entries& entries, const BatchOrder& batchOrder, const std::vector<Placed>& placed,
                            std::size_t held)
{
    const std::vector<SortEntry>& order = batchOrder.m_entries;
    if (order.size() != entries.size() || placed.size() != entries.size() || held + entries.size() != m_written.size())
        throw std::logic_error("storeWritten with the order of another write");
    const std::vector<std::size_t>& hashes = batchOrder.m_hashes;
    // Read in call order, where they lie one after the other; the walk in
    // key order below reads only `placed` and the hashes.
    for (std::size_t i = 0; i < placed.size(); ++i)
        m_written[held + i].bytes = placed[i].bytes;
    const auto keyOf = [&](std::size_t i) { return placed[i].key; };
    const auto placeOf = [&](std::uint32_t pos) {
        return WrittenPlace{placed[pos].offset, placed[pos].length, static_cast<std::uint32_t>(held + pos)};
    };

    // Into an empty index each key is linked at the end as it comes; else
    // the new ones are merged in.
    std::optional<Index::Appender> appender;
    if (m_index.length() == 0) {
        appender.emplace(m_index);
        appender->reserve(order.size());
    }
    std::vector<std::pair<KeySlice, IndexEntry>> fresh;
    std::vector<std::size_t> freshHashes;
    // Only running out of memory fails here; an index left half linked
    // would not be usable, an empty one is.
    try {
        forEachKey(order, keyOf, [&](std::size_t first, std::size_t end) {
            if (end + kPrefetchAhead < order.size())
                prefetch(&placed[order[end + kPrefetchAhead].index]);
            // The key's last frame decides; every frame before it, and the
            // entry it replaces, is dead.
            const std::uint32_t firstPos = order[first].index;
            const std::uint32_t lastPos = order[end - 1].index;
            const KeySlice key = placed[lastPos].key;
            if (key.isInt() && key.asInt() > m_autoIncrement)
                m_autoIncrement = key.asInt();
            m_deletedEntries += end - first - 1;
            if (appender) {
                appender->append(key, placeOf(lastPos), hashes[firstPos]);
                return;
            }
            const WrittenPlace place = placeOf(lastPos);
            Node* node = m_index.getNodeHashed(key, hashes[firstPos]);
            if (node) {
                ++m_deletedEntries;
                releaseUnless(node->value, nullptr);
                node->value = place;
                node->key = key;
            } else {
                fresh.emplace_back(key, place);
                freshHashes.push_back(hashes[firstPos]);
            }
        });
        if (appender)
            appender->finish();
    } catch (...) {
        if (appender)
            m_index.clear();
        throw;
    }
    if (!appender)
        m_index.insertSorted(fresh, &freshHashes);
}

KeySlice Keystore::keyInFrame(const Key& key, const std::uint8_t* frame)
{
    // After the length field: 0 and four bytes, or 1, a length byte and the text.
    if (key.isInt())
        return KeySlice::integer(key.asInt());
    return KeySlice::of(std::string_view(reinterpret_cast<const char*>(frame + 6), key.asString().size()));
}

void Keystore::detachFromAppended(bool everyKey)
{
    for (KeyTransaction& transaction : m_pending) {
        transaction.forEachSavedEntry([&](const Key&, IndexEntry& entry) {
            if (const auto* written = std::get_if<WrittenPlace>(&entry))
                entry = frameOfWritten(*written);
        });
    }
    // The keys of a clear's events are read after the bytes went.
    const bool all = everyKey && m_notifier.hasListeners();
    for (Node* node = m_index.first(); node; node = m_index.next(node))
        if (std::holds_alternative<WrittenPlace>(node->value) && (all || node->refs > 1))
            frameOf(*node);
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
    KeyTransaction transaction = std::move(m_pending.front());
    m_pending.pop_front();

    // A later pending write of the same key takes over the older entry, so
    // that undoing it too restores what was there before both.
    transaction.forEachSaved([&](const Key& key, const IndexEntry& entry) {
        if (KeyTransaction* later = pendingTouching(key))
            later->save(key, entry);
        else
            restore(key, entry);
    });
    for (const KeyTransaction::Change* change : transaction.added()) {
        const Key& key = transaction.keyOf(*change);
        const bool replaced = change->saved.has_value();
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

void Keystore::undo(KeyTransaction& transaction)
{
    transaction.forEachSaved([&](const Key& key, const IndexEntry& entry) { restore(key, entry); });
    for (const KeyTransaction::Change* change : transaction.added())
        if (!change->saved)
            removeKey(transaction.keyOf(*change));
}

void Keystore::restore(const Key& key, const IndexEntry& entry)
{
    // The restored value is the one stored again: its object is linked back,
    // and the object of the undone value leaves the box.
    WispObject* restored = objectOf(entry);
    if (auto undone = m_index.insert(sliceOf(entry), entry))
        releaseUnless(*undone, restored);
    if (restored && !restored->isInBox())
        restored->link(m_box, key);
    if (m_notifier.hasListeners())
        m_notifier.notify(*frameOf(*m_index.getNode(key)));
}

void Keystore::removeKey(const Key& key)
{
    removeNode(KeySlice::of(key));
    auto removed = m_index.remove(key);
    if (!removed)
        return;
    releaseUnless(*removed, nullptr);
    if (m_notifier.hasListeners())
        m_notifier.notify(BoxEvent{key, Value(), true});
}

std::size_t Keystore::clear()
{
    const bool listening = m_notifier.hasListeners();
    std::vector<IndexEntry> removed;
    std::vector<Key> keys;
    removed.reserve(m_index.length());
    for (Node* node = m_index.first(); node; node = m_index.next(node)) {
        if (node->refs > 1)
            frameOf(*node);
        removed.push_back(node->value);
        if (listening)
            keys.push_back(node->key.toKey());
    }
    m_index.clear();
    for (std::size_t i = 0; i < removed.size(); ++i) {
        releaseUnless(removed[i], nullptr);
        if (listening)
            m_notifier.notify(BoxEvent{keys[i], Value(), true});
    }
    m_deletedEntries = 0;
    m_autoIncrement = -1;
    dropDeadSlots();
    return removed.size();
}

FramePtr Keystore::get(const Key& key) const
{
    const Node* node = m_index.getNode(key);
    return node ? frameOf(*node) : nullptr;
}

const Value* Keystore::value(const Key& key) const
{
    const Node* node = m_index.getNode(key);
    return node ? &frameOf(*node)->value : nullptr;
}

std::vector<FramePlace> Keystore::livePlaces() const
{
    std::vector<FramePlace> places;
    places.reserve(m_index.length());
    for (const Node* node = m_index.first(); node; node = m_index.next(node)) {
        if (const auto* frame = std::get_if<FramePtr>(&node->value)) {
            const Frame& f = **frame;
            places.push_back(f.offset < 0 || !f.length ? FramePlace{kNotInFile, 0}
                                                       : FramePlace{static_cast<std::uint64_t>(f.offset), *f.length});
        } else if (const auto* written = std::get_if<WrittenPlace>(&node->value)) {
            places.push_back(FramePlace{written->offset, written->length});
        } else {
            places.push_back(std::get<FramePlace>(node->value));
        }
    }
    return places;
}

void Keystore::moved(const std::vector<std::int64_t>& offsets, std::shared_ptr<const Bytes> bytes)
{
    m_bytes = std::move(bytes);
    std::size_t i = 0;
    for (Node* node = m_index.first(); node && i < offsets.size(); node = m_index.next(node), ++i) {
        if (offsets[i] < 0)
            continue;
        if (auto* frame = std::get_if<FramePtr>(&node->value)) {
            (*frame)->offset = offsets[i];
        } else if (auto* written = std::get_if<WrittenPlace>(&node->value)) {
            written->offset = static_cast<std::uint64_t>(offsets[i]);
            m_written[written->slot].bytes = m_bytes->data() + offsets[i];
            node->key = sliceOf(node->value);
        } else {
            std::get<FramePlace>(node->value).offset = static_cast<std::uint64_t>(offsets[i]);
            node->key = sliceOf(node->value);
        }
    }
    dropDeadSlots();
}

void Keystore::dropDeadSlots()
{
    // A pending write may still restore a value it replaced.
    if (!m_pending.empty() || m_written.empty())
        return;
    std::vector<WrittenSlot> kept;
    for (Node* node = m_index.first(); node; node = m_index.next(node)) {
        if (auto* written = std::get_if<WrittenPlace>(&node->value)) {
            kept.push_back(std::move(m_written[written->slot]));
            written->slot = static_cast<std::uint32_t>(kept.size() - 1);
        }
    }
    m_written = std::move(kept);
}

} // namespace wisp
