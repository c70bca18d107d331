#pragma once

// What one pending write changed in the key index: per key, whether the
// write stored a value under it (and from which of its frames on) and the
// entry it replaced or deleted. Cancelling the write restores from this.
//
// The transaction keeps the write's frames and names its keys by the
// position of their first frame, so it copies no key; the lookup by key
// that cancelling a later write needs is built only when first asked.

#include "wisp/binary/frame.h"
#include "wisp/box/key_comparator.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>
#include <utility>
#include <variant>
#include <vector>

namespace wisp {

// A value of a plain write of many entries (Keystore::storeWritten), not
// read since: where its frame lies in the file, and the keystore's slot that
// holds the value as it was written and where the frame's bytes lie in memory.
struct WrittenPlace {
    std::uint64_t offset = 0;
    std::uint32_t length = 0;
    std::uint32_t slot = 0;
};

// What the key index holds for a key: the frame as bytes only, the frame
// with its value decoded (written in this session, or read once), or a
// written value held without a frame of its own.
using IndexEntry = std::variant<FramePlace, FramePtr, WrittenPlace>;

class KeyTransaction {
public:
    static constexpr std::uint32_t kNone = 0xFFFFFFFF;

    struct Change {
        std::uint32_t frame = 0;         // position of the key's first frame in the write
        std::uint32_t addedAt = kNone;   // position of its first frame that stores a value
        std::uint64_t savedAt = 0;       // the order of the saved entries
        std::optional<IndexEntry> saved; // what the write replaced or deleted
    };

    explicit KeyTransaction(std::vector<FramePtr> frames) : m_frames(std::move(frames)) {}

    const std::vector<FramePtr>& frames() const { return m_frames; }
    const Key& keyOf(const Change& change) const { return m_frames[change.frame]->key; }

    // A new change for the key whose first frame is at `frame`. The
    // reference is valid until the next change is made.
    Change& newChange(std::uint32_t frame)
    {
        Change change;
        change.frame = frame;
        m_changes.push_back(std::move(change));
        if (m_lookupBuilt)
            m_lookup.emplace(slice(m_changes.back()), m_changes.size() - 1);
        return m_changes.back();
    }
    void reserve(std::size_t changes) { m_changes.reserve(changes); }

    // The change of the key, or null.
    Change* find(const Key& key)
    {
        if (m_changes.size() <= 8) {
            for (Change& c : m_changes)
                if (keyOf(c) == key)
                    return &c;
            return nullptr;
        }
        buildLookup();
        const auto it = m_lookup.find(KeySlice::of(key));
        return it == m_lookup.end() ? nullptr : &m_changes[it->second];
    }

    // Whether the write stored a value under the key or replaced one.
    bool touches(const Key& key)
    {
        const Change* c = find(key);
        return c && (c->saved || c->addedAt != kNone);
    }
    bool hasSaved(const Key& key)
    {
        const Change* c = find(key);
        return c && c->saved;
    }
    void markAdded(Change& change, std::uint32_t frame)
    {
        if (change.addedAt == kNone)
            change.addedAt = frame;
    }
    // Saves what the write replaced under the change's key; `order` is the
    // position of the write's first frame of the key.
    void save(Change& change, IndexEntry entry, std::uint32_t order)
    {
        change.savedAt = order;
        change.saved = std::move(entry);
    }
    // Hands the key an older entry to restore (a key this write touched); a
    // key without a saved entry goes to the end of the order.
    void save(const Key& key, IndexEntry entry)
    {
        Change& change = *find(key);
        if (!change.saved)
            change.savedAt = (std::uint64_t{1} << 32) + m_saveCount++;
        change.saved = std::move(entry);
    }
    void unsave(const Key& key)
    {
        if (Change* c = find(key))
            c->saved.reset();
    }

    // The saved entries in the order they were saved.
    template <class F> void forEachSaved(F&& f) const
    {
        std::vector<const Change*> saved;
        for (const Change& c : m_changes)
            if (c.saved)
                saved.push_back(&c);
        std::sort(saved.begin(), saved.end(), [](const Change* a, const Change* b) { return a->savedAt < b->savedAt; });
        for (const Change* c : saved)
            f(keyOf(*c), *c->saved);
    }
    // Each saved entry, to be changed in place.
    template <class F> void forEachSavedEntry(F&& f)
    {
        for (Change& c : m_changes)
            if (c.saved)
                f(keyOf(c), *c.saved);
    }
    // The changes of the keys the write stored a value under, in the order
    // of their first such frame.
    std::vector<const Change*> added() const
    {
        std::vector<const Change*> out;
        for (const Change& c : m_changes)
            if (c.addedAt != kNone)
                out.push_back(&c);
        std::sort(out.begin(), out.end(), [](const Change* a, const Change* b) { return a->addedAt < b->addedAt; });
        return out;
    }

    bool empty() const
    {
        return std::none_of(m_changes.begin(), m_changes.end(),
                            [](const Change& c) { return c.saved || c.addedAt != kNone; });
    }

private:
    struct SliceEqual {
        bool operator()(const KeySlice& a, const KeySlice& b) const { return KeySliceCompare{}(a, b) == 0; }
    };
    KeySlice slice(const Change& c) const { return KeySlice::of(keyOf(c)); }
    void buildLookup()
    {
        if (m_lookupBuilt)
            return;
        m_lookup.reserve(m_changes.size());
        for (std::size_t i = 0; i < m_changes.size(); ++i)
            m_lookup.emplace(slice(m_changes[i]), i);
        m_lookupBuilt = true;
    }

    std::vector<FramePtr> m_frames;
    std::vector<Change> m_changes;
    std::unordered_map<KeySlice, std::size_t, KeySliceHash, SliceEqual> m_lookup;
    bool m_lookupBuilt = false;
    std::uint32_t m_saveCount = 0;
};

} // namespace wisp
