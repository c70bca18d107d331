#pragma once

// An ordered map kept as a skip list whose links carry widths, so that an
// entry is found by key and by position (the n-th key in key order) in
// expected logarithmic time. The key index of every open box.
//
// Beside the links, a hash table (open addressing, one slot array that grows
// by doubling) finds the node of a key without walking the list: a lookup or
// a replacement costs a hash and a few memory reads instead of the 40 or so
// scattered key comparisons a walk over 100,000 keys takes, and a deletion of
// an absent key returns at once.
//
// Iteration follows the live level-0 links and copies nothing: an iterator
// sees entries inserted after its current node and skips entries deleted
// after it. The node an iterator stands on stays valid when it is deleted
// (nodes are reference counted by their level-0 predecessor and by the
// iterators on them), and the iterator then goes on from that node's old
// successor. Iterators may outlive the list.
//
// Not thread-safe; one thread uses a list.

#include "wisp/box/key_comparator.h"
#include "wisp/util/wisp_error.h"

#include <algorithm>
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

template <class K, class V, class Compare = DefaultKeyComparator, class Hash = KeyHash> class IndexableSkipList {
public:
    static constexpr int kMaxHeight = 12;

    struct Node;

private:
    struct NodeBase {
        Node** links;        // one per level, null = end of that level
        std::size_t* widths; // level-0 steps from the predecessor on each level
        std::uint32_t refs = 0;
        std::uint8_t height = 0;
    };

public:
    struct Node : NodeBase {
        K key;
        V value;
        Node(K k, V v) : key(std::move(k)), value(std::move(v)) {}
        Node* next() const { return this->links[0]; }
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
        explicit Iterator(Node* n) : m_node(n) { acquire(m_node); }
        Iterator(const Iterator& o) : m_node(o.m_node) { acquire(m_node); }
        Iterator(Iterator&& o) noexcept : m_node(std::exchange(o.m_node, nullptr)) {}
        Iterator& operator=(Iterator o) noexcept
        {
            std::swap(m_node, o.m_node);
            return *this;
        }
        ~Iterator() { release(m_node); }

        reference operator*() const { return Proj{}(*m_node); }
        pointer operator->() const { return &Proj{}(*m_node); }
        Iterator& operator++()
        {
            Node* next = m_node->links[0];
            acquire(next);
            release(std::exchange(m_node, next));
            return *this;
        }
        Iterator operator++(int)
        {
            Iterator old(*this);
            ++*this;
            return old;
        }
        friend bool operator==(const Iterator& a, const Iterator& b) { return a.m_node == b.m_node; }
        const Node* node() const { return m_node; }

    private:
        Node* m_node = nullptr;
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
        Iterator<Proj> begin() const { return Iterator<Proj>(m_list->m_head.links[0]); }
        Iterator<Proj> end() const { return Iterator<Proj>(); }

    private:
        const IndexableSkipList* m_list;
    };

    // seed: only for reproducible tests; by default the level choice draws
    // from a non-deterministic seed.
    IndexableSkipList() : IndexableSkipList(std::random_device{}()) {}
    explicit IndexableSkipList(std::uint64_t seed) : m_random(seed)
    {
        m_head.links = m_headLinks;
        m_head.widths = m_headWidths;
        m_head.height = kMaxHeight;
    }
    IndexableSkipList(const IndexableSkipList&) = delete;
    IndexableSkipList& operator=(const IndexableSkipList&) = delete;
    ~IndexableSkipList() { clear(); }

    std::size_t length() const { return m_length; }
    int height() const { return m_height; }

    // The node of key, or null.
    const Node* getNode(const K& key) const { return find(key, m_hash(key)); }

    // The node at a 0-based position in key order; RangeError unless
    // 0 <= index < length.
    const Node* getNodeAt(std::int64_t index) const
    {
        if (index < 0 || static_cast<std::uint64_t>(index) >= m_length)
            throw RangeError("Index out of range: " + std::to_string(index) + " (length " + std::to_string(m_length) +
                             ").");
        // Positions counted from the head at 0, so entry i is at i + 1.
        std::size_t remaining = static_cast<std::size_t>(index) + 1;
        const NodeBase* x = &m_head;
        for (int level = m_height - 1; level >= 0; --level) {
            while (x->links[level] && remaining >= x->links[level]->widths[level]) {
                remaining -= x->links[level]->widths[level];
                x = x->links[level];
            }
            if (remaining == 0)
                break;
        }
        return static_cast<const Node*>(x);
    }

    // Adds the key, or replaces the value of an existing key in place.
    // Returns the previous value when the key was present.
    std::optional<V> insert(K key, V value)
    {
        const std::size_t hash = m_hash(key);
        if (Node* found = find(key, hash)) {
            V old = std::exchange(found->value, std::move(value));
            return old;
        }
        // Room for the new slot first: a failed allocation leaves the list as it was.
        reserveSlot();

        NodeBase* update[kMaxHeight];
        std::size_t pos[kMaxHeight]; // position of update[L], the head being 0
        NodeBase* x = &m_head;
        std::size_t p = 0;
        const Node* bound = nullptr;
        for (int level = m_height - 1; level >= 0; --level) {
            while (x->links[level] != bound && m_compare(key, x->links[level]->key) > 0) {
                p += x->links[level]->widths[level];
                x = x->links[level];
            }
            bound = x->links[level];
            update[level] = x;
            pos[level] = p;
        }

        int level = randomLevel();
        if (level >= m_height) {
            level = m_height;
            update[level] = &m_head;
            pos[level] = 0;
            ++m_height;
        }
        Node* n = makeNode(level + 1, std::move(key), std::move(value));
        const std::size_t newPos = pos[0] + 1;
        for (int l = 0; l <= level; ++l) {
            Node* succ = update[l]->links[l];
            n->links[l] = succ;
            n->widths[l] = newPos - pos[l];
            if (succ)
                succ->widths[l] = succ->widths[l] - n->widths[l] + 1;
            update[l]->links[l] = n;
        }
        place(n, hash);
        // The predecessor's level-0 reference on the successor moved to n.
        n->refs = 1;
        for (int l = level + 1; l < m_height; ++l) {
            if (Node* succ = update[l]->links[l])
                ++succ->widths[l];
        }
        ++m_length;
        return std::nullopt;
    }

    // Fills an empty list with entries already in strictly ascending key
    // order, linking each node at the end instead of searching for its place:
    // the list is the same as after inserting them one by one, built in
    // linear time. The entries are moved from.
    void assignSorted(std::vector<std::pair<K, V>>& entries)
    {
        if (m_length != 0)
            throw std::logic_error("assignSorted on a list that is not empty");
        while (entries.size() * 2 > m_slotCount)
            growSlots();
        NodeBase* last[kMaxHeight];
        std::size_t lastPos[kMaxHeight];
        for (int l = 0; l < kMaxHeight; ++l) {
            last[l] = &m_head;
            lastPos[l] = 0;
        }
        for (auto& [key, value] : entries) {
            const std::size_t hash = m_hash(key);
            const int level = randomLevel();
            Node* n = makeNode(level + 1, std::move(key), std::move(value));
            const std::size_t pos = m_length + 1;
            for (int l = 0; l <= level; ++l) {
                last[l]->links[l] = n;
                n->widths[l] = pos - lastPos[l];
                last[l] = n;
                lastPos[l] = pos;
            }
            n->refs = 1;
            place(n, hash);
            m_height = std::max(m_height, level + 1);
            ++m_length;
        }
    }

    // Removes the key. Returns its value when it was present.
    std::optional<V> remove(const K& key)
    {
        const std::size_t hash = m_hash(key);
        Node* q = find(key, hash);
        if (!q)
            return std::nullopt;

        NodeBase* update[kMaxHeight];
        NodeBase* x = &m_head;
        const Node* bound = nullptr;
        for (int level = m_height - 1; level >= 0; --level) {
            while (x->links[level] != bound && m_compare(key, x->links[level]->key) > 0)
                x = x->links[level];
            bound = x->links[level];
            update[level] = x;
        }
        erase(q, hash);

        for (int l = 0; l < m_height; ++l) {
            Node* next = update[l]->links[l];
            if (l >= q->height) {
                if (next)
                    --next->widths[l];
            } else {
                Node* succ = q->links[l];
                update[l]->links[l] = succ;
                if (succ)
                    succ->widths[l] += q->widths[l] - 1;
            }
        }
        if (q->height == m_height && m_height > 1 && !m_head.links[m_height - 1])
            --m_height;
        --m_length;

        // q keeps its level-0 link so that an iterator standing on it can go
        // on; the predecessor now refers to q's successor as well.
        acquire(q->links[0]);
        V value = q->value;
        release(q);
        return value;
    }

    void clear()
    {
        Node* first = m_head.links[0];
        for (auto& link : m_headLinks)
            link = nullptr;
        m_height = 1;
        m_length = 0;
        m_slots.reset();
        m_slotCount = 0;
        m_slotShift = 64;
        release(first);
    }

    View<KeyProj> keys() const { return View<KeyProj>(this); }
    View<ValueProj> values() const { return View<ValueProj>(this); }
    View<NodeProj> nodes() const { return View<NodeProj>(this); }
    template <class Proj> View<Proj> view() const { return View<Proj>(this); }

private:
    // One slot of the hash table; an empty slot has no node. The hash is kept
    // so that probing and growing compare and move without touching nodes.
    struct Slot {
        std::size_t hash = 0;
        Node* node = nullptr;
    };

    // Fibonacci hashing spreads weak hashes (the identity of an integer key)
    // over the whole table.
    std::size_t home(std::size_t hash) const
    {
        return static_cast<std::size_t>((static_cast<std::uint64_t>(hash) * 0x9E3779B97F4A7C15ull) >> m_slotShift);
    }

    Node* find(const K& key, std::size_t hash) const
    {
        if (m_slotCount == 0)
            return nullptr;
        const std::size_t mask = m_slotCount - 1;
        for (std::size_t i = home(hash);; i = (i + 1) & mask) {
            const Slot& slot = m_slots[i];
            if (!slot.node)
                return nullptr;
            if (slot.hash == hash && m_compare(key, slot.node->key) == 0)
                return slot.node;
        }
    }

    // Keeps the table at most half full after one more entry.
    void reserveSlot()
    {
        if ((m_length + 1) * 2 > m_slotCount)
            growSlots();
    }

    void growSlots()
    {
        const std::size_t count = m_slotCount == 0 ? 16 : m_slotCount * 2;
        auto table = std::make_unique<Slot[]>(count);
        std::unique_ptr<Slot[]> old = std::exchange(m_slots, std::move(table));
        const std::size_t oldCount = std::exchange(m_slotCount, count);
        m_slotShift = 64 - std::countr_zero(count);
        for (std::size_t i = 0; i < oldCount; ++i) {
            if (old[i].node)
                place(old[i].node, old[i].hash);
        }
    }

    void place(Node* n, std::size_t hash)
    {
        const std::size_t mask = m_slotCount - 1;
        std::size_t i = home(hash);
        while (m_slots[i].node)
            i = (i + 1) & mask;
        m_slots[i] = {hash, n};
    }

    // Removes n's slot and moves later slots of the same probe run back into
    // the gap, so that lookups never need markers for removed entries.
    void erase(const Node* n, std::size_t hash)
    {
        const std::size_t mask = m_slotCount - 1;
        std::size_t gap = home(hash);
        while (m_slots[gap].node != n)
            gap = (gap + 1) & mask;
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

    // A node and its two arrays in one allocation.
    static Node* makeNode(int height, K key, V value)
    {
        static_assert(alignof(Node) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__);
        static_assert(sizeof(Node) % alignof(Node*) == 0 && alignof(Node*) >= alignof(std::size_t));
        const std::size_t h = static_cast<std::size_t>(height);
        void* mem = ::operator new(sizeof(Node) + h * (sizeof(Node*) + sizeof(std::size_t)));
        Node* n;
        try {
            n = new (mem) Node(std::move(key), std::move(value));
        } catch (...) {
            ::operator delete(mem);
            throw;
        }
        auto* raw = static_cast<unsigned char*>(mem) + sizeof(Node);
        n->links = reinterpret_cast<Node**>(raw);
        n->widths = reinterpret_cast<std::size_t*>(raw + h * sizeof(Node*));
        n->height = static_cast<std::uint8_t>(height);
        for (std::size_t l = 0; l < h; ++l) {
            n->links[l] = nullptr;
            n->widths[l] = 0;
        }
        return n;
    }

    static void acquire(Node* n)
    {
        if (n)
            ++n->refs;
    }

    // Drops one reference; a node without references is freed together with
    // the reference it held on its successor, iteratively so that dropping a
    // long chain needs no deep stack.
    static void release(Node* n)
    {
        while (n && --n->refs == 0) {
            Node* next = n->links[0];
            n->~Node();
            ::operator delete(static_cast<void*>(n));
            n = next;
        }
    }

    NodeBase m_head;
    Node* m_headLinks[kMaxHeight] = {};
    std::size_t m_headWidths[kMaxHeight] = {};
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
};

} // namespace wisp
