/*
 * Checks an ordered list that can be searched by key and by position. Small tests compare it with
 * written-out orders, while the random ones apply the same changes to the list and to a std::map
 * and demand that both agree. Further tests cover the bulk fill, the spread of node heights, and
 * iterators that are held while the list is changed, cleared or destroyed.
 */
#include "wisp/box/indexable_skip_list.h"

#include <gtest/gtest.h>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace {

using wisp::Key;
using List = wisp::IndexableSkipList<Key, int>;

// Turns the three-way comparison into the strict less-than that std::map needs, so that the
// reference map sorts its keys with wisp::defaultKeyComparator.
struct KeyLess {
    bool operator()(const Key& a, const Key& b) const { return wisp::defaultKeyComparator(a, b) < 0; }
};

std::vector<Key> keysOf(const List& list)
{
    std::vector<Key> out;
    for (const Key& k : list.keys())
        out.push_back(k);
    return out;
}

TEST(IndexableSkipList, IteratesIntsThenTextsInKeyOrder)
{
    List list(1);
    for (const Key& k : {Key("a"), Key(10), Key("B"), Key("3"), Key(3), Key("10")})
        list.insert(k, 0);
    // Ints come first in numeric order, so 3 precedes 10. Texts compare character by character, so
    // "10" precedes "3", and the upper-case "B" precedes "a".
    EXPECT_EQ(keysOf(list), (std::vector<Key>{Key(3), Key(10), Key("10"), Key("3"), Key("B"), Key("a")}));
}

TEST(IndexableSkipList, ReplaceAndDeleteReportPreviousValue)
{
    List list(2);
    EXPECT_FALSE(list.insert(Key(1), 10).has_value());
    EXPECT_FALSE(list.insert(Key(2), 20).has_value());
    EXPECT_EQ(list.insert(Key(1), 11), 10);
    EXPECT_EQ(list.length(), 2u);
    EXPECT_EQ(list.getNode(Key(1))->value, 11);
    EXPECT_EQ(keysOf(list), (std::vector<Key>{Key(1), Key(2)}));

    // Kept so that the removal of an absent key can be shown to leave the height, like the length,
    // as it was.
    const int height = list.height();
    EXPECT_FALSE(list.remove(Key(3)).has_value());
    EXPECT_EQ(list.length(), 2u);
    EXPECT_EQ(list.height(), height);
    EXPECT_EQ(list.remove(Key(2)), 20);
    EXPECT_EQ(list.getNode(Key(2)), nullptr);
    EXPECT_EQ(list.length(), 1u);
}

TEST(IndexableSkipList, PositionOutsideTheListIsARangeError)
{
    List list(3);
    // In an empty list even position 0 is outside. With two entries the valid positions are 0 and
    // 1.
    EXPECT_THROW(list.getNodeAt(0), wisp::RangeError);
    list.insert(Key(5), 5);
    list.insert(Key(6), 6);
    EXPECT_THROW(list.getNodeAt(-1), wisp::RangeError);
    EXPECT_THROW(list.getNodeAt(2), wisp::RangeError);
    EXPECT_EQ(list.getNodeAt(1)->key, Key(6));
}

// Thousands of random inserts, replacements and deletes of int and text keys
// against a sorted reference: positions, lookups, order and length agree.
// Random insertions, replacements and deletions of keys in 0..maxKey, checked
// against a sorted map by key, by position and by lookup.
template <class L> void matchSortedReference(int maxKey)
{
    std::mt19937 rng(12345);
    L list(99);
    std::map<Key, int, KeyLess> ref;
    std::uniform_int_distribution<int> op(0, 9), intKey(0, maxKey), kind(0, 1), value(0, 1000000);
    auto randomKey = [&] {
        const int n = intKey(rng);
        // Each number can appear as an int key and as a text key. With maxKey 300 that makes 602
        // possible keys for 20000 steps, so replacements and successful removals are frequent.
        return kind(rng) ? Key(n) : Key("k" + std::to_string(n));
    };
    // Walks the map and the list's own iterator side by side. For each entry the node found by
    // position and the node found by key must be the same object, which ties the positions, the
    // links and the lookup together. A failing ASSERT leaves only this lambda, not the surrounding
    // loop.
    auto verify = [&] {
        ASSERT_EQ(list.length(), ref.size());
        std::int64_t i = 0;
        auto it = list.nodes().begin();
        for (const auto& [k, v] : ref) {
            const auto* node = list.getNodeAt(i);
            ASSERT_EQ(node->key, k) << "position " << i;
            ASSERT_EQ(node->value, v);
            ASSERT_EQ(it->key, k);
            ASSERT_EQ(list.getNode(k), node);
            ++it, ++i;
        }
        ASSERT_TRUE(it == list.nodes().end());
    };
    for (int step = 1; step <= 20000; ++step) {
        const Key k = randomKey();
        // Six of the ten equally likely numbers insert and four remove, so the list tends to grow
        // while both paths are used often.
        if (op(rng) < 6) {
            const int v = value(rng);
            auto old = list.insert(k, v);
            auto found = ref.find(k);
            ASSERT_EQ(old.has_value(), found != ref.end());
            if (old) {
                ASSERT_EQ(*old, found->second);
            }
            ref[k] = v;
        } else {
            auto removed = list.remove(k);
            auto found = ref.find(k);
            ASSERT_EQ(removed.has_value(), found != ref.end());
            if (found != ref.end()) {
                ASSERT_EQ(*removed, found->second);
                ref.erase(found);
            }
        }
        ASSERT_GE(list.height(), 1);
        ASSERT_LE(list.height(), L::kMaxHeight);
        // A full comparison visits every entry, so it runs once per 1000 steps; the return values
        // of insert and remove are compared at every step.
        if (step % 1000 == 0)
            verify();
    }
    verify();
    EXPECT_EQ(list.getNode(Key("absent")), nullptr);
}

TEST(IndexableSkipList, MatchesSortedReferenceUnderRandomChanges)
{
    matchSortedReference<List>(3000);
}

// Five hash values for all keys: every lookup walks long probe runs, and
// every deletion has to close a gap inside one.
struct FiveHashes {
    std::size_t operator()(const Key& k) const { return wisp::KeyHash{}(k) % 5; }
};

TEST(IndexableSkipList, MatchesSortedReferenceWhenHashesCollide)
{
    matchSortedReference<wisp::IndexableSkipList<Key, int, wisp::DefaultKeyComparator, FiveHashes>>(300);
}

TEST(IndexableSkipList, SortedFillEqualsInsertingOneByOne)
{
    std::vector<std::pair<Key, int>> entries;
    for (int i = 0; i < 5000; ++i)
        entries.emplace_back(i * 3, i);
    // assignSorted expects its input in key order, so the texts follow the ints. Starting at
    // 100000 gives all numbers six digits, which makes text order equal to numeric order.
    for (int i = 0; i < 5000; ++i)
        entries.emplace_back("t" + std::to_string(100000 + i), -i);
    List list(5);
    list.assignSorted(entries);
    ASSERT_EQ(list.length(), 10000u);
    EXPECT_LE(list.height(), List::kMaxHeight);
    for (std::int64_t i = 0; i < 10000; ++i) {
        const auto* node = list.getNodeAt(i);
        ASSERT_EQ(node->value, i < 5000 ? static_cast<int>(i) : -static_cast<int>(i - 5000)) << i;
        ASSERT_EQ(list.getNode(node->key), node);
    }
    // Later changes find their places: a key between two filled ones, one
    // before all, a removal in the middle.
    const Key four(4), minusOne(-1), removed("t102000"), afterRemoved("t102001");
    EXPECT_FALSE(list.insert(four, 1).has_value());
    EXPECT_FALSE(list.insert(minusOne, 2).has_value());
    EXPECT_EQ(list.remove(removed), std::optional<int>(-2000));
    EXPECT_EQ(list.getNodeAt(0)->key, minusOne);
    // The list now begins -1, 0, 3, 4, which puts key 4 at position 3.
    EXPECT_EQ(list.getNodeAt(3)->key, four);
    // Before the text keys stand the 5000 filled ints and the two inserted ones, so "t102000" was
    // at 5002 + 2000 = 7002. Its removal moves "t102001" into that position.
    EXPECT_EQ(list.getNodeAt(5000 + 2 + 2000)->key, afterRemoved);
    // The bulk fill is refused with a logic_error once the list holds entries.
    EXPECT_THROW(list.assignSorted(entries), std::logic_error);
}

TEST(IndexableSkipList, HeightStaysWithinBounds)
{
    List list(5);
    for (int i = 0; i < 50000; ++i)
        list.insert(Key(i), i);
    EXPECT_LE(list.height(), List::kMaxHeight);
    EXPECT_GE(list.height(), 10) << "50000 entries should use many levels";
    // Each further level with probability one half: about n / 2^h nodes
    // reach above height h.
    std::vector<int> taller(List::kMaxHeight + 1, 0);
    // A node of height 3 is counted in taller[0], taller[1] and taller[2], so taller[h] is the
    // number of nodes higher than h.
    for (const auto& node : list.nodes())
        for (int h = 0; h < node.height; ++h)
            ++taller[h];
    // Stops at level 6 because the counts shrink with each level and the ratios get noisier. At
    // that level about 781 nodes are divided by about 1562, still enough for the tolerance of
    // 0.05.
    for (int h = 1; h <= 6; ++h)
        EXPECT_NEAR(taller[h] / double(taller[h - 1]), 0.5, 0.05) << "level " << h;
    for (int i = 0; i < 50000; ++i)
        list.remove(Key(i));
    EXPECT_EQ(list.length(), 0u);
    EXPECT_GE(list.height(), 1);
    EXPECT_TRUE(list.keys().begin() == list.keys().end());
}

TEST(IndexableSkipList, IteratorFollowsLiveLinks)
{
    List list(6);
    for (int k : {10, 20, 30, 40})
        list.insert(Key(k), k);
    auto it = list.keys().begin();
    ASSERT_EQ(*it, Key(10));
    list.insert(Key(15), 15); // after the current node: seen
    list.insert(Key(5), 5);   // before it: not seen
    list.remove(Key(20));     // after it: skipped
    std::vector<Key> seen;
    for (; it != list.keys().end(); ++it) {
        seen.push_back(*it);
        // The removed node must still lead the iterator on to 40, while the fresh walk below no
        // longer meets 30.
        if (*it == Key(30))
            list.remove(Key(30)); // the node under the iterator itself
    }
    EXPECT_EQ(seen, (std::vector<Key>{Key(10), Key(15), Key(30), Key(40)}));
    EXPECT_EQ(keysOf(list), (std::vector<Key>{Key(5), Key(10), Key(15), Key(40)}));
}

TEST(IndexableSkipList, IteratorSurvivesClearAndListDestruction)
{
    auto list = std::make_unique<List>(8);
    for (int k = 0; k < 5; ++k)
        list->insert(Key(k), k);
    auto it = list->values().begin();
    ++it;
    list->clear();
    EXPECT_EQ(list->length(), 0u);
    EXPECT_TRUE(list->keys().begin() == list->keys().end());
    // The dropped chain stays readable for the iterator that stands in it.
    EXPECT_EQ(*it, 1);
    list->insert(Key("x"), 7);
    list->insert(Key(1), 8);
    EXPECT_EQ(keysOf(*list), (std::vector<Key>{Key(1), Key("x")}));
    EXPECT_EQ(list->getNodeAt(1)->value, 7);
    list.reset();
    int sum = 0;
    // With the list gone there is no end() to ask for, so a default-constructed iterator marks the
    // end. The sum covers the old chain from value 1 on; the 7 and 8 inserted after clear do not
    // appear in it.
    for (; it != decltype(it)(); ++it)
        sum += *it;
    EXPECT_EQ(sum, 1 + 2 + 3 + 4);
}

} // namespace
