#pragma once

// An ordered map kept as a skip list whose links carry widths, so that an
// entry is found by key and by position (the n-th key in key order) in
// expected logarithmic time. The key index of every open box.
//
// Nodes live in an arena of their own and are linked by 32-bit references
// instead of pointers: a node of height h takes its key, its value and h
// pairs of (link, width) in one slot of the arena, with no allocation of its
// own, so an index of 100,000 keys is a few large blocks.
//
// Beside the links, a hash table (open addressing, one slot array that grows
// by doubling) finds the node of a key without walking the list: a lookup or
// a replacement costs a hash and a few memory reads instead of the 40 or so
// scattered key comparisons a walk over 100,000 keys takes, and a deletion of
// an absent key returns at once. Lookups may use any key type the comparator
// and the hash accept beside K.
//
// Iteration follows the live level-0 links and copies nothing: an iterator
// sees entries inserted after its current node and skips entries deleted
// after it. The node an iterator stands on stays valid when it is deleted
// (nodes are reference counted by their level-0 predecessor and by the
// iterators on them), and the iterator then goes on from that node's old
// successor. Iterators keep the arena alive and may outlive the list.
//
// Not thread-safe; one thread uses a list.

#include "wisp/box/key_comparator.h"
#include "wisp/util/wisp_error.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>
#include <new>
#include <optional>
#include <random>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace wisp {

// The blocks that hold the nodes of one list, handed out in 8-byte units. A
// reference is the block number in its top 8 bits and the unit within the
// block in its low 24; 0 is no node. Freed slots are kept per node height
// and handed out again to nodes of the same height.
class SkipListArena {
public:
    using Ref = std::uint32_t;
    static constexpr unsigned kUnitBits = 24;
    static constexpr std::size_t kMaxBlockUnits = (std::size_t{1} << kUnitBits) - 1;
    static constexpr std::size_t kMaxBlocks = 256;

    SkipListArena() = default;
    SkipListArena(const SkipListArena&) = delete;
    SkipListArena& operator=(const SkipListArena&) = delete;

    void* at(Ref ref) const { return m_blocks[ref >> kUnitBits].get() + (ref & kMaxBlockUnits); }

    // A slot of `units` units for a node of height `height`.
    Ref allocate(std::size_t units, int height)
    {
        if (Ref free = m_free[static_cast<std::size_t>(height)]) {
            m_free[static_cast<std::size_t>(height)] = *static_cast<Ref*>(at(free));
            return free;
        }
        if (m_blocks.empty() || m_used + units > m_blockUnits)
            addBlock(std::max(units, m_blockUnits * 2));
        const Ref ref = static_cast<Ref>((m_blocks.size() - 1) << kUnitBits | m_used);
        m_used += units;
        return ref;
    }

    // Gives the slot back; its node must have been destroyed.
    void release(Ref ref, int height)
    {
        *static_cast<Ref*>(at(ref)) = m_free[static_cast<std::size_t>(height)];
        m_free[static_cast<std::size_t>(height)] = ref;
    }

    // Room for `units` more units in the current block, so that a list
    // built at once takes one block of the right size.
    void reserve(std::size_t units)
    {
        if (m_blocks.empty() || m_used + units > m_blockUnits)
            addBlock(units);
    }

    // Units left in the current block.
    std::size_t room() const { return m_blockUnits - m_used; }

private:
    void addBlock(std::size_t units)
    {
        // Unit 0 of the first block stays unused, so that no node is 0.
        const std::size_t unused = m_blocks.empty() ? 1 : 0;
        units = std::clamp<std::size_t>(units + unused, 64, kMaxBlockUnits);
        if (m_blocks.size() == kMaxBlocks)
            throw std::length_error("key index too large");
        m_blocks.emplace_back(new std::uint64_t[units]);
        m_blockUnits = units;
        m_used = unused;
    }

    std::vector<std::unique_ptr<std::uint64_t[]>> m_blocks;
    std::size_t m_blockUnits = 0;
    std::size_t m_used = 0;
    std::array<Ref, 13> m_free{};
};

template <class K, class V, class Compare = DefaultKeyComparator, class Hash = KeyHash> class IndexableSkipList {
public:
    static constexpr int kMaxHeight = 12;
    using Ref = SkipListArena::Ref;

    struct Level {
        Ref link;            // next node on this level, 0 = end
        std::uint32_t width; // level-0 steps from the predecessor on this level
    };

    struct Node {
        K key;
        V value;
        std::uint32_t refs = 0;
        std::uint8_t height = 0;

        Node(K k, V v) : key(std::move(k)), value(std::move(v)) {}
        Level* levels() { return reinterpret_cast<Level*>(reinterpret_cast<unsigned char*>(this) + kNodeBytes); }
        const Level* levels() const
        {
            return reinterpret_cast<const Level*>(reinterpret_cast<const unsigned char*>(this) + kNodeBytes);
        }
    };

    // Forward iterator over the live chain; Proj picks what it yields.
    template <class Proj> class Iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using difference_type = std::ptrdiff_t;
        using reference = decltype(Proj{}(std::declval<const Node&>()));
        using value_type = std::remove_cvref_t<reference>;
        using pointer = const value_type*;

        Iterator() = default;
        Iterator(std::shared_ptr<SkipListArena> arena, Ref ref) : m_arena(std::move(arena)), m_ref(ref)
        {
            acquire(*m_arena, m_ref);
        }
        Iterator(const Iterator& o) : m_arena(o.m_arena), m_ref(o.m_ref)
        {
            if (m_arena)
                acquire(*m_arena, m_ref);
        }
        Iterator(Iterator&& o) noexcept : m_arena(std::move(o.m_arena)), m_ref(std::exchange(o.m_ref, 0)) {}
        Iterator& operator=(Iterator o) noexcept
        {
            std::swap(m_arena, o.m_arena);
            std::swap(m_ref, o.m_ref);
            return *this;
        }
        ~Iterator()
        {
            if (m_arena)
                IndexableSkipList::release(*m_arena, m_ref);
        }

        reference operator*() const { return Proj{}(*node()); }
        pointer operator->() const { return &Proj{}(*node()); }
        Iterator& operator++()
        {
            const Ref next = node()->levels()[0].link;
            acquire(*m_arena, next);
            IndexableSkipList::release(*m_arena, std::exchange(m_ref, next));
            return *this;
        }
        Iterator operator++(int)
        {
            Iterator old(*this);
            ++*this;
            return old;
        }
        friend bool operator==(const Iterator& a, const Iterator& b) { return a.m_ref == b.m_ref; }
        const Node* node() const { return static_cast<const Node*>(m_arena->at(m_ref)); }

    private:
        std::shared_ptr<SkipListArena> m_arena;
        Ref m_ref = 0;
    };

    struct NodeProj {
        const Node& operator()(const Node& n) const { return n; }
    };
    struct KeyProj {
        const K& operator()(const Node& n) const { return n.key; }
    };
    struct ValueProj {
        const V& operator()(const Node& n) const { return n.value; }
    };

    // A live view in key order; each begin() starts at the current first entry.
    template <class Proj> class View {
    public:
        explicit View(const IndexableSkipList* list) : m_list(list) {}
        Iterator<Proj> begin() const { return Iterator<Proj>(m_list->m_arena, m_list->m_head[0].link); }
        Iterator<Proj> end() const { return Iterator<Proj>(); }

    private:
        const IndexableSkipList* m_list;
    };

    // seed: only for reproducible tests; by default the level choice draws
    // from a non-deterministic seed.
    IndexableSkipList() : IndexableSkipList(std::random_device{}()) {}
    explicit IndexableSkipList(std::uint64_t seed) : m_arena(std::make_shared<SkipListArena>()), m_random(seed) {}
    IndexableSkipList(const IndexableSkipList&) = delete;
    IndexableSkipList& operator=(const IndexableSkipList&) = delete;
    ~IndexableSkipList() { clear(); }

    std::size_t length() const { return m_length; }
    int height() const { return m_height; }

    // The node of key, or null; `hash` is the list's hash of the key.
    template <class Q> const Node* getNode(const Q& key) const { return find(key, m_hash(key)); }
    template <class Q> Node* getNode(const Q& key) { return find(key, m_hash(key)); }
    template <class Q> Node* getNodeHashed(const Q& key, std::size_t hash) { return find(key, hash); }

    // The node at a 0-based position in key order; RangeError unless
    // 0 <= index < length.
    const Node* getNodeAt(std::int64_t index) const { return const_cast<IndexableSkipList*>(this)->getNodeAt(index); }
    Node* getNodeAt(std::int64_t index)
    {
        if (index < 0 || static_cast<std::uint64_t>(index) >= m_length)
            throw RangeError("Index out of range: " + std::to_string(index) + " (length " + std::to_string(m_length) +
                             ").");
        // Positions counted from the head at 0, so entry i is at i + 1.
        std::size_t remaining = static_cast<std::size_t>(index) + 1;
        const Level* x = m_head;
        Ref at = 0;
        for (int level = m_height - 1; level >= 0; --level) {
            while (x[level].link && remaining >= node(x[level].link)->levels()[level].width) {
                at = x[level].link;
                remaining -= node(at)->levels()[level].width;
                x = node(at)->levels();
            }
            if (remaining == 0)
                break;
        }
        return node(at);
    }

    // Adds the key, or replaces the value (and the stored key, which compares
    // equal) of an existing key in place. Returns the previous value when the
    // key was present.
    std::optional<V> insert(K key, V value)
    {
        const std::size_t hash = m_hash(key);
        if (Node* found = find(key, hash)) {
            V old = std::exchange(found->value, std::move(value));
            found->key = std::move(key);
            return old;
        }
        // Room for the new slot first: a failed allocation leaves the list as it was.
        reserveSlot();

        Level* update[kMaxHeight];
        std::size_t pos[kMaxHeight]; // position of update[L], the head being 0
        Level* x = m_head;
        std::size_t p = 0;
        Ref bound = 0;
        for (int level = m_height - 1; level >= 0; --level) {
            while (x[level].link && x[level].link != bound && m_compare(key, node(x[level].link)->key) > 0) {
                Node* n = node(x[level].link);
                p += n->levels()[level].width;
                x = n->levels();
            }
            bound = x[level].link;
            update[level] = x;
            pos[level] = p;
        }
        link(std::move(key), std::move(value), hash, update, pos);
        return std::nullopt;
    }

    // Fills an empty list with entries already in strictly ascending key
    // order, linking each node at the end instead of searching for its place:
    // the list is the same as after inserting them one by one, built in
    // linear time. The entries are moved from.
    void assignSorted(std::vector<std::pair<K, V>>& entries, const std::vector<std::size_t>* hashes = nullptr)
    {
        if (m_length != 0)
            throw std::logic_error("assignSorted on a list that is not empty");
        insertSorted(entries, hashes);
    }

    // Adds entries whose keys are all absent, in strictly ascending key
    // order. A batch that is large beside the list is merged with it in one
    // pass that relinks every node; a small one is inserted key by key, each
    // search starting where the previous insertion ended (a finger) instead
    // of at the head. Either gives the same list as inserting them one by one.
    // The entries are moved from.
    // `hashes`, when given, holds the hash of each entry's key, so that the
    // keys themselves need not be read again.
    void insertSorted(std::vector<std::pair<K, V>>& entries, const std::vector<std::size_t>* hashes = nullptr)
    {
        if (entries.empty())
            return;
        growSlotsFor(m_length + entries.size());
        if (entries.size() * 4 >= m_length)
            mergeSorted(entries.size(), FromVector{entries, hashes, m_hash});
        else
            insertWithFinger(entries);
    }

    // Removes the key. Returns its value when it was present.
    template <class Q> std::optional<V> remove(const Q& key)
    {
        const std::size_t hash = m_hash(key);
        Node* q = find(key, hash);
        if (!q)
            return std::nullopt;
        const Ref qRef = m_slots[slotOf(q, hash)].node;

        Level* update[kMaxHeight];
        Level* x = m_head;
        Ref bound = 0;
        for (int level = m_height - 1; level >= 0; --level) {
            while (x[level].link && x[level].link != bound && m_compare(key, node(x[level].link)->key) > 0)
                x = node(x[level].link)->levels();
            bound = x[level].link;
            update[level] = x;
        }
        erase(q, hash);

        Level* ql = q->levels();
        for (int l = 0; l < m_height; ++l) {
            const Ref next = update[l][l].link;
            if (l >= q->height) {
                if (next)
                    --node(next)->levels()[l].width;
            } else {
                const Ref succ = ql[l].link;
                update[l][l].link = succ;
                if (succ)
                    node(succ)->levels()[l].width += ql[l].width - 1;
            }
        }
        if (q->height == m_height && m_height > 1 && !m_head[m_height - 1].link)
            --m_height;
        --m_length;

        // q keeps its level-0 link so that an iterator standing on it can go
        // on; the predecessor now refers to q's successor as well.
        acquire(*m_arena, ql[0].link);
        V value = q->value;
        release(*m_arena, qRef);
        return value;
    }

    void clear()
    {
        const Ref first = m_head[0].link;
        for (auto& level : m_head)
            level = Level{0, 0};
        m_height = 1;
        m_length = 0;
        m_slots.reset();
        m_slotCount = 0;
        m_slotShift = 64;
        release(*m_arena, first);
    }

    View<KeyProj> keys() const { return View<KeyProj>(this); }
    View<ValueProj> values() const { return View<ValueProj>(this); }
    View<NodeProj> nodes() const { return View<NodeProj>(this); }
    template <class Proj> View<Proj> view() const { return View<Proj>(this); }

    // The node after n in key order, or null.
    const Node* next(const Node* n) const
    {
        const Ref r = n->levels()[0].link;
        return r ? node(r) : nullptr;
    }
    const Node* first() const { return m_head[0].link ? node(m_head[0].link) : nullptr; }
    Node* first() { return m_head[0].link ? node(m_head[0].link) : nullptr; }
    Node* next(Node* n)
    {
        const Ref r = n->levels()[0].link;
        return r ? node(r) : nullptr;
    }

private:
    static constexpr std::size_t kNodeBytes = (sizeof(Node) + 7) / 8 * 8;
    static_assert(alignof(Node) <= 8 && alignof(Level) <= 8);

    static std::size_t unitsFor(int height)
    {
        return (kNodeBytes + static_cast<std::size_t>(height) * sizeof(Level) + 7) / 8;
    }

    // One slot of the hash table; an empty slot has no node. The hash is
    // kept so that probing and growing compare and move without touching
    // nodes.
    struct Slot {
        std::uint32_t hash = 0;
        Ref node = 0;
    };

    Node* node(Ref r) const { return static_cast<Node*>(m_arena->at(r)); }

    // Fibonacci hashing spreads weak hashes (the identity of an integer key)
    // over the whole table.
    std::size_t home(std::uint32_t hash) const
    {
        return static_cast<std::size_t>((static_cast<std::uint64_t>(hash) * 0x9E3779B97F4A7C15ull) >> m_slotShift);
    }
    static std::uint32_t shortHash(std::size_t hash)
    {
        return static_cast<std::uint32_t>(hash ^ (static_cast<std::uint64_t>(hash) >> 32));
    }

    template <class Q> Node* find(const Q& key, std::size_t fullHash) const
    {
        if (m_slotCount == 0)
            return nullptr;
        const std::uint32_t hash = shortHash(fullHash);
        const std::size_t mask = m_slotCount - 1;
        for (std::size_t i = home(hash);; i = (i + 1) & mask) {
            const Slot& slot = m_slots[i];
            if (!slot.node)
                return nullptr;
            if (slot.hash == hash) {
                Node* n = node(slot.node);
                if (m_compare(key, n->key) == 0)
                    return n;
            }
        }
    }

    std::size_t slotOf(const Node* n, std::size_t fullHash) const
    {
        const std::size_t mask = m_slotCount - 1;
        std::size_t i = home(shortHash(fullHash));
        while (node(m_slots[i].node) != n)
            i = (i + 1) & mask;
        return i;
    }

    // Keeps the table at most half full after one more entry.
    void reserveSlot()
    {
        if ((m_length + 1) * 2 > m_slotCount)
            growSlots();
    }

    void growSlots() { resizeSlots(m_slotCount == 0 ? 16 : m_slotCount * 2); }

    // Grows the table at once to what keeps `length` entries at most half full.
    void growSlotsFor(std::size_t length)
    {
        std::size_t count = m_slotCount == 0 ? 16 : m_slotCount;
        while (length * 2 > count)
            count *= 2;
        if (count != m_slotCount)
            resizeSlots(count);
    }

    void resizeSlots(std::size_t count)
    {
        auto table = std::make_unique<Slot[]>(count);
        std::unique_ptr<Slot[]> old = std::exchange(m_slots, std::move(table));
        const std::size_t oldCount = std::exchange(m_slotCount, count);
        m_slotShift = 64 - std::countr_zero(count);
        for (std::size_t i = 0; i < oldCount; ++i) {
            if (old[i].node)
                place(old[i].node, old[i].hash);
        }
    }

    // Places many new nodes (short hash, node). Grouped by the region of the
    // table their home slot lies in, the writes go through the table once
    // in order instead of jumping across it (a large table outgrows the
    // caches). Any order of placing gives a valid table.
    void placeAll(const std::vector<Slot>& fresh)
    {
        constexpr int kRegionBits = 11;
        if (fresh.size() < 4096 || m_slotCount < (std::size_t{16} << kRegionBits)) {
            for (const Slot& s : fresh)
                place(s.node, s.hash);
            return;
        }
        const int shift = std::countr_zero(m_slotCount) - kRegionBits;
        std::vector<std::uint32_t> start((std::size_t{1} << kRegionBits) + 1);
        for (const Slot& s : fresh)
            ++start[(home(s.hash) >> shift) + 1];
        for (std::size_t r = 1; r < start.size(); ++r)
            start[r] += start[r - 1];
        std::vector<Slot> grouped(fresh.size());
        for (const Slot& s : fresh)
            grouped[start[home(s.hash) >> shift]++] = s;
        for (const Slot& s : grouped)
            place(s.node, s.hash);
    }

    void place(Ref n, std::uint32_t hash)
    {
        const std::size_t mask = m_slotCount - 1;
        std::size_t i = home(hash);
        while (m_slots[i].node)
            i = (i + 1) & mask;
        m_slots[i] = {hash, n};
    }

    // Removes n's slot and moves later slots of the same probe run back into
    // the gap, so that lookups never need markers for removed entries.
    void erase(const Node* n, std::size_t fullHash)
    {
        const std::size_t mask = m_slotCount - 1;
        std::size_t gap = slotOf(n, fullHash);
        for (std::size_t i = (gap + 1) & mask; m_slots[i].node; i = (i + 1) & mask) {
            // A slot may move back to the gap unless its home lies after the
            // gap, up to and including i (cyclically).
            const std::size_t h = home(m_slots[i].hash);
            const bool homeInRange = gap <= i ? (gap < h && h <= i) : (gap < h || h <= i);
            if (!homeInRange) {
                m_slots[gap] = m_slots[i];
                gap = i;
            }
        }
        m_slots[gap] = Slot{};
    }

    int randomLevel()
    {
        // One fair bit per step: continue on 0, stop on 1 or at level 11.
        int level = 0;
        for (;;) {
            if (m_bitsLeft == 0) {
                m_bits = m_random();
                m_bitsLeft = 64;
            }
            const bool bit = m_bits & 1;
            m_bits >>= 1;
            --m_bitsLeft;
            if (bit || level == kMaxHeight - 1)
                return level;
            ++level;
        }
    }

    Ref makeNode(int height, K key, V value)
    {
        const Ref ref = m_arena->allocate(unitsFor(height), height);
        Node* n;
        try {
            n = new (m_arena->at(ref)) Node(std::move(key), std::move(value));
        } catch (...) {
            m_arena->release(ref, height);
            throw;
        }
        n->height = static_cast<std::uint8_t>(height);
        Level* levels = n->levels();
        for (int l = 0; l < height; ++l)
            levels[l] = Level{0, 0};
        return ref;
    }

    // Links a new node after the predecessors update[L] (at positions pos[L])
    // and returns it with the level it got.
    std::pair<Ref, int> link(K key, V value, std::size_t fullHash, Level** update, std::size_t* pos)
    {
        int level = randomLevel();
        if (level >= m_height) {
            level = m_height;
            update[level] = m_head;
            pos[level] = 0;
            ++m_height;
        }
        const Ref ref = makeNode(level + 1, std::move(key), std::move(value));
        Node* n = node(ref);
        Level* nl = n->levels();
        const std::size_t newPos = pos[0] + 1;
        for (int l = 0; l <= level; ++l) {
            const Ref succ = update[l][l].link;
            nl[l].link = succ;
            nl[l].width = static_cast<std::uint32_t>(newPos - pos[l]);
            if (succ)
                node(succ)->levels()[l].width = node(succ)->levels()[l].width - nl[l].width + 1;
            update[l][l].link = ref;
        }
        place(ref, shortHash(fullHash));
        // The predecessor's level-0 reference on the successor moved to n.
        n->refs = 1;
        for (int l = level + 1; l < m_height; ++l) {
            if (const Ref succ = update[l][l].link)
                ++node(succ)->levels()[l].width;
        }
        ++m_length;
        return {ref, level};
    }

    void insertWithFinger(std::vector<std::pair<K, V>>& entries)
    {
        // finger[L]: a node on level L whose key is below every key still to
        // come (the head at first), with its position.
        Level* finger[kMaxHeight];
        std::size_t fingerPos[kMaxHeight];
        for (int l = 0; l < kMaxHeight; ++l) {
            finger[l] = m_head;
            fingerPos[l] = 0;
        }
        for (auto& [key, value] : entries) {
            Level* update[kMaxHeight];
            std::size_t pos[kMaxHeight];
            Level* x = nullptr;
            std::size_t p = 0;
            for (int level = m_height - 1; level >= 0; --level) {
                if (!x || fingerPos[level] > p) {
                    x = finger[level];
                    p = fingerPos[level];
                }
                while (x[level].link && m_compare(key, node(x[level].link)->key) > 0) {
                    Node* n = node(x[level].link);
                    p += n->levels()[level].width;
                    x = n->levels();
                }
                update[level] = x;
                pos[level] = p;
            }
            const std::size_t hash = m_hash(key);
            const auto [ref, level] = link(std::move(key), std::move(value), hash, update, pos);
            for (int l = 0; l < m_height; ++l) {
                if (l <= level) {
                    finger[l] = node(ref)->levels();
                    fingerPos[l] = pos[0] + 1;
                } else {
                    finger[l] = update[l];
                    fingerPos[l] = pos[l];
                }
            }
        }
    }

    // The entries of a vector as mergeSorted takes them.
    struct FromVector {
        std::vector<std::pair<K, V>>& entries;
        const std::vector<std::size_t>* hashes;
        const Hash& hashOf;
        K& key(std::size_t i) const { return entries[i].first; }
        V take(std::size_t i) const { return std::move(entries[i].second); }
        std::size_t hash(std::size_t i) const { return hashes ? (*hashes)[i] : hashOf(entries[i].first); }
    };

    // Relinks the list as the merge of its nodes and the new entries, every
    // level in one pass. Existing nodes keep their heights and their one
    // level-0 predecessor, so their reference counts stay as they are.
    template <class Source> void mergeSorted(std::size_t count, const Source& source)
    {
        std::size_t units = 0;
        std::vector<std::uint8_t> heights(count);
        for (std::size_t i = 0; i < count; ++i) {
            heights[i] = static_cast<std::uint8_t>(randomLevel() + 1);
            units += unitsFor(heights[i]);
        }
        m_arena->reserve(units);

        Level* last[kMaxHeight];
        std::size_t lastPos[kMaxHeight];
        for (int l = 0; l < kMaxHeight; ++l) {
            last[l] = m_head;
            lastPos[l] = 0;
        }
        std::size_t position = 0;
        int height = 1;
        auto append = [&](Ref ref) {
            Node* n = node(ref);
            Level* nl = n->levels();
            ++position;
            for (int l = 0; l < n->height; ++l) {
                last[l][l].link = ref;
                nl[l].width = static_cast<std::uint32_t>(position - lastPos[l]);
                last[l] = nl;
                lastPos[l] = position;
            }
            height = std::max<int>(height, n->height);
        };

        std::vector<Slot> placed;
        placed.reserve(count);
        Ref old = m_head[0].link;
        std::size_t i = 0;
        while (old || i < count) {
            const bool takeOld = old && (i == count || m_compare(source.key(i), node(old)->key) > 0);
            if (takeOld) {
                const Ref next = node(old)->levels()[0].link;
                append(old);
                old = next;
                continue;
            }
            const std::size_t hash = source.hash(i);
            const Ref ref = makeNode(heights[i], std::move(source.key(i)), source.take(i));
            node(ref)->refs = 1;
            placed.push_back({shortHash(hash), ref});
            append(ref);
            ++m_length;
            ++i;
        }
        for (int l = 0; l < kMaxHeight; ++l)
            last[l][l].link = 0;
        m_height = height;
        placeAll(placed);
    }

    static void acquire(SkipListArena& arena, Ref r)
    {
        if (r)
            ++static_cast<Node*>(arena.at(r))->refs;
    }

    // Drops one reference; a node without references is freed together with
    // the reference it held on its successor, iteratively so that dropping a
    // long chain needs no deep stack.
    static void release(SkipListArena& arena, Ref r)
    {
        while (r) {
            Node* n = static_cast<Node*>(arena.at(r));
            if (--n->refs != 0)
                return;
            const Ref next = n->levels()[0].link;
            const int height = n->height;
            n->~Node();
            arena.release(r, height);
            r = next;
        }
    }

    std::shared_ptr<SkipListArena> m_arena;
    Level m_head[kMaxHeight] = {};
    std::mt19937_64 m_random;
    std::uint64_t m_bits = 0;
    int m_bitsLeft = 0;
    Compare m_compare;
    Hash m_hash;
    std::unique_ptr<Slot[]> m_slots;
    std::size_t m_slotCount = 0; // a power of two, or 0
    int m_slotShift = 64;        // 64 - log2(m_slotCount)
    int m_height = 1;
    std::size_t m_length = 0;

public:
    // Fills an empty list with entries handed over one at a time in strictly
    // ascending key order, each linked at the end as it comes, so that no
    // list of them is made first: the list is the same as after inserting
    // them one by one. Until finish() the list is not to be used (clear()
    // and destruction excepted).
    class Appender {
    public:
        explicit Appender(IndexableSkipList& list) : m_list(list)
        {
            if (list.m_length != 0)
                throw std::logic_error("Appender on a list that is not empty");
            for (int l = 0; l < kMaxHeight; ++l) {
                m_last[l] = list.m_head;
                m_lastPos[l] = 0;
            }
        }
        Appender(const Appender&) = delete;
        Appender& operator=(const Appender&) = delete;

        // Whether the arena's current block may lack room for the next node.
        bool full() const { return m_list.m_arena->room() < unitsFor(kMaxHeight); }
        // Room for about `count` more nodes in one block of the arena and
        // in the hash table.
        void reserve(std::size_t count)
        {
            // A node takes unitsFor(h) units; h is 2 on average.
            m_list.m_arena->reserve(count * unitsFor(2) / 64 * 65 + unitsFor(kMaxHeight) * 8);
            m_list.growSlotsFor(m_list.m_length + count);
        }

        // `hash` is the list's hash of the key.
        void append(K key, V value, std::size_t hash)
        {
            const int height = m_list.randomLevel() + 1;
            const Ref ref = m_list.makeNode(height, std::move(key), std::move(value));
            Node* n = m_list.node(ref);
            n->refs = 1; // held by its level-0 predecessor
            Level* nl = n->levels();
            const std::size_t position = ++m_list.m_length;
            for (int l = 0; l < height; ++l) {
                m_last[l][l].link = ref;
                nl[l].width = static_cast<std::uint32_t>(position - m_lastPos[l]);
                m_last[l] = nl;
                m_lastPos[l] = position;
            }
            m_height = std::max(m_height, height);

            // The node's hash table slot lies anywhere in a table that may
            // outgrow the caches: it is asked for now and filled a few
            // nodes later, when it has arrived.
            if (position * 2 > m_list.m_slotCount)
                m_list.growSlots();
            const Slot slot{shortHash(hash), ref};
#if defined(__GNUC__) || defined(__clang__)
            __builtin_prefetch(&m_list.m_slots[m_list.home(slot.hash)], 1);
#endif
            Slot& waiting = m_waiting[position % kWaiting];
            if (waiting.node)
                m_list.place(waiting.node, waiting.hash);
            waiting = slot;
        }

        // Ends every level and fills the rest of the hash table.
        void finish()
        {
            for (int l = 0; l < kMaxHeight; ++l)
                m_last[l][l].link = 0;
            m_list.m_height = m_height;
            for (Slot& waiting : m_waiting) {
                if (waiting.node)
                    m_list.place(waiting.node, waiting.hash);
                waiting = Slot{};
            }
            // A guess of the count too high by a power of two leaves the
            // table as large as the list needs, no larger.
            std::size_t needed = 16;
            while (m_list.m_length * 2 > needed)
                needed *= 2;
            if (m_list.m_slotCount > needed)
                m_list.resizeSlots(needed);
        }

    private:
        IndexableSkipList& m_list;
        // The last node on each level (the head at first) and its position.
        Level* m_last[kMaxHeight];
        std::size_t m_lastPos[kMaxHeight];
        int m_height = 1;
        // Nodes whose hash table slot is yet to be filled.
        static constexpr std::size_t kWaiting = 8;
        Slot m_waiting[kWaiting] = {};
    };
};

} // namespace wisp
