/*
 * Drives a keystore directly with frames and watches four things: the visible entries, the count
 * of deleted entries, the emitted events and the links between stored objects and their box.
 * Loading through insertFrame or from bytes changes the entries silently, while insert,
 * beginTransaction, cancelTransaction and clear report their changes to watchers. Writes begun as
 * transactions are visible at once and wait in a queue; commits and cancels settle them from the
 * oldest on.
 */
#include "wisp/binary/binary_writer_impl.h"
#include "wisp/binary/frame_helper.h"
#include "wisp/box/keystore.h"
#include "wisp/object/wisp_object.h"
#include "wisp/registry/type_registry_impl.h"
#include "wisp/util/wisp_error.h"

#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>

namespace wisp {
// Readable failure output.
void PrintTo(const BoxEvent& e, std::ostream* os)
{
    *os << (e.deleted ? "deleted " : "") << keyToString(e.key) << ": " << valueToString(e.value);
}
} // namespace wisp

namespace {

using namespace wisp;

// Has no fields of its own, because the tests look only at the link a stored object carries: its
// box, its key and whether it is in a box.
struct Stored : WispObject {};

// Stand-ins for two boxes: the keystore only compares the pointers.
int boxStorageA, boxStorageB;
// These point at ints, so nothing may call through them; what counts is that the two addresses
// differ.
BoxBase* const boxA = reinterpret_cast<BoxBase*>(&boxStorageA);
BoxBase* const boxB = reinterpret_cast<BoxBase*>(&boxStorageB);

FramePtr put(Key k, Value v)
{
    return makeFrame(std::move(k), std::move(v));
}
FramePtr del(Key k)
{
    return makeDeletionFrame(std::move(k));
}

// The watcher is attached before a test body runs, so events holds what store has emitted since
// the start. Tests that build further keystores do not see those events here unless they watch
// them.
struct KeystoreTest : ::testing::Test {
    Keystore store{boxA};
    std::vector<BoxEvent> events;

    void SetUp() override
    {
        store.watch([this](const BoxEvent& e) { events.push_back(e); });
    }
    // Uses insertFrame, which emits nothing, so a test can set up its entries without having to
    // empty events afterwards.
    void load(std::vector<std::pair<Key, Value>> entries)
    {
        for (auto& [k, v] : entries)
            store.insertFrame(put(k, v));
    }
    // Returns the visible entries in key order, which lets tests compare them with a plain list.
    std::vector<std::pair<Key, Value>> contents() const
    {
        std::vector<std::pair<Key, Value>> out;
        for (const FramePtr& f : store.frames())
            out.emplace_back(f->key, f->value);
        return out;
    }
};

using Entries = std::vector<std::pair<Key, Value>>;

TEST_F(KeystoreTest, CountsDeletedEntriesAndEmitsEventsPerChangedKey)
{
    struct Case {
        const char* name;
        FramePtr frame;
        std::size_t deleted;
        std::vector<BoxEvent> events;
    };
    const std::vector<Case> cases = {
        {"put of an existing key", put(1, "b"), 1, {{1, "b", false}}},
        {"put of a new key", put(2, "c"), 0, {{2, "c", false}}},
        {"deletion of a present key", del(1), 1, {{1, Value(), true}}},
        {"deletion of an absent key", del(3), 0, {}},
    };
    for (const auto& c : cases) {
        Keystore s(boxA);
        std::vector<BoxEvent> seen;
        s.watch([&](const BoxEvent& e) { seen.push_back(e); });
        s.insertFrame(put(1, "a"));
        EXPECT_TRUE(seen.empty()) << "loading emits nothing";
        // insert returns the frame it replaced or removed, or null when the key was absent. In
        // these cases a non-null result goes with exactly one more deleted entry: a put over key 1
        // and a deletion of key 1 both make the old frame obsolete.
        const FramePtr previous = s.insert(c.frame);
        EXPECT_EQ(s.deletedEntries(), c.deleted) << c.name;
        EXPECT_EQ(previous != nullptr, c.deleted == 1) << c.name;
        EXPECT_EQ(seen, c.events) << c.name;
        if (!seen.empty()) {
            EXPECT_EQ(seen[0].deleted, c.frame->deleted) << c.name;
        }
    }
}

TEST_F(KeystoreTest, AutoIncrementFollowsTheHighestIntKeySeen)
{
    load({{0, "a"}, {1, "b"}, {2, "c"}});
    // Key 2 is gone after this, but the counter stays past it, so the next number is 3 and not 2.
    store.insertFrame(del(2));
    store.insert(put("99", 1));
    EXPECT_EQ(store.autoIncrement(), 3) << "a deleted key is not handed out again; texts do not count";
    store.insert(put(10, 1));
    EXPECT_EQ(store.autoIncrement(), 11);
    // Asking is enough to use a number up: 11 was handed out and never stored, yet the next call
    // gives 12.
    EXPECT_EQ(store.autoIncrement(), 12);
    store.insert(del(12));
    EXPECT_EQ(store.autoIncrement(), 13);
    store.clear();
    // Clearing also forgets the highest key, so numbering starts again at 0.
    EXPECT_EQ(store.autoIncrement(), 0);
}

TEST_F(KeystoreTest, LoadingABoxFileReplaysItsFramesWithoutEvents)
{
    TypeRegistryImpl registry;
    BinaryWriterImpl writer(registry);
    for (const FramePtr& f : {put(0, "a"), put(1, "b"), put(2, "c"), put(1, "B"), del(2), del(7)})
        writer.writeFrame(*f);
    const auto bytes = writer.toBytes();
    EXPECT_EQ(FrameHelper::framesFromBytes(bytes.data(), bytes.size(), store, registry), -1);
    EXPECT_EQ(contents(), (Entries{{0, "a"}, {1, "B"}}));
    // The second put of key 1 makes one frame obsolete and the deletion of key 2 another. The
    // deletion of key 7 finds nothing and adds none.
    EXPECT_EQ(store.deletedEntries(), 2u);
    EXPECT_TRUE(events.empty());
    // Key 2 still counts although it was deleted, whereas the deletion frame for key 7 does not
    // raise the counter.
    EXPECT_EQ(store.autoIncrement(), 3);
}

// Texts that share long prefixes, differ only past byte 16 or 32, hold a NUL, or
// start with the lead bytes where UTF-16 order differs from byte order.
TEST(KeystoreLoad, LoadingAllFramesAtOnceMatchesLoadingThemOneByOne)
{
    const std::vector<Key> keys = {0,
                                   7,
                                   std::int64_t{4294967295},
                                   1000,
                                   "",
                                   "a",
                                   std::string("a\0b", 3),
                                   "note_7b_s0423_1694000000001",
                                   "note_7b_s0423_1694000000002",
                                   "note_7b_s0423_16",
                                   "note_7b_s0423_1",
                                   "\xEF\xBC\xA1",
                                   "\xF0\x9F\x98\x80",
                                   "\xEE\x80\x80x",
                                   "\xED\x9F\xBF",
                                   "z",
                                   "2026-10-05 00:00:00.000412_3",
                                   "2026-10-05 00:00:00.000412_4",
                                   "2026-10-05 00:00:00.000412_3 tail",
                                   "2026-10-05 00:00:00.000412_3 tail a",
                                   "2026-10-05 00:00:00.000412_3 tail b"};
    std::mt19937 rng(7);
    for (int round = 0; round < 50; ++round) {
        std::vector<FramePtr> frames;
        std::vector<std::shared_ptr<Stored>> objects;
        // The count may be 0, so loading an empty set of frames can occur as well.
        const int count = static_cast<int>(rng() % 60);
        for (int i = 0; i < count; ++i) {
            const Key& key = keys[rng() % keys.size()];
            // About a quarter of the frames are deletions, a quarter hold objects and half hold
            // ints. With at most 59 frames over 21 keys, many keys are written more than once.
            if (rng() % 4 == 0) {
                frames.push_back(del(key));
            } else if (rng() % 3 == 0) {
                objects.push_back(std::make_shared<Stored>());
                frames.push_back(put(key, Value(objects.back())));
            } else {
                frames.push_back(put(key, Value(static_cast<std::int64_t>(i))));
            }
        }
        Keystore oneByOne(boxA);
        for (const FramePtr& f : frames)
            oneByOne.insertFrame(f);
        // The links are noted and then released before the same objects go into atOnce. A link
        // left over from oneByOne would otherwise pass for one made by loadFrames.
        std::vector<bool> linked;
        for (const auto& o : objects)
            linked.push_back(o->isInBox());
        for (const auto& o : objects)
            o->dispose();

        Keystore atOnce(boxA);
        atOnce.loadFrames(frames);
        ASSERT_EQ(atOnce.length(), oneByOne.length()) << "round " << round;
        for (std::size_t i = 0; i < atOnce.length(); ++i) {
            // Both keystores received the same frame objects, so equal pointers mean that the same
            // frame won for the key at this position.
            EXPECT_EQ(atOnce.getAt(static_cast<std::int64_t>(i)), oneByOne.getAt(static_cast<std::int64_t>(i)))
                << "round " << round << ", position " << i;
            // The lookup by key and the access by position must lead to the same frame.
            EXPECT_EQ(atOnce.get(atOnce.keyAt(static_cast<std::int64_t>(i))),
                      atOnce.getAt(static_cast<std::int64_t>(i)));
        }
        EXPECT_EQ(atOnce.deletedEntries(), oneByOne.deletedEntries()) << "round " << round;
        EXPECT_EQ(atOnce.autoIncrement(), oneByOne.autoIncrement()) << "round " << round;
        for (std::size_t i = 0; i < objects.size(); ++i)
            EXPECT_EQ(objects[i]->isInBox(), linked[i]) << "round " << round << ", object " << i;
        // Writes after the load find their places in the built index.
        atOnce.insertFrame(put("m", 1));
        // The random key may be absent by now, so this covers deletions that find nothing too.
        atOnce.insertFrame(del(keys[rng() % keys.size()]));
        Key previous;
        for (std::size_t i = 0; i < atOnce.length(); ++i) {
            const Key& k = atOnce.keyAt(static_cast<std::int64_t>(i));
            if (i > 0) {
                // Strictly less, so a key that appears twice fails as well as one out of order.
                EXPECT_LT(defaultKeyComparator(previous, k), 0) << "round " << round;
            }
            previous = k;
        }
    }
}

TEST_F(KeystoreTest, StoredObjectsBelongToOneBoxAndOneKey)
{
    auto object = std::make_shared<Stored>();
    store.insert(put(1, object));
    EXPECT_EQ(object->box(), boxA);
    EXPECT_EQ(object->key(), Key(1));

    Keystore other(boxB);
    try {
        other.insert(put(1, object));
        FAIL() << "stored in two boxes";
    } catch (const WispError& e) {
        EXPECT_EQ(e.message(), "One WispObject cannot be stored in two boxes.");
    }
    try {
        store.insert(put("x", object));
        FAIL() << "stored under two keys";
    } catch (const WispError& e) {
        EXPECT_EQ(e.message(), "One WispObject cannot be stored under two keys (\"1\" and \"x\").");
    }
    // The two refused inserts must leave no entry behind, neither in the other keystore nor under
    // the second key.
    EXPECT_EQ(other.length(), 0u);
    EXPECT_FALSE(store.containsKey("x"));

    store.insert(put(1, object)); // again under its own key: stays linked
    EXPECT_EQ(object->box(), boxA);

    auto replacement = std::make_shared<Stored>();
    store.insert(put(1, replacement));
    EXPECT_FALSE(object->isInBox()) << "a replaced object leaves the box";
    EXPECT_FALSE(object->key().has_value());
    // Works only because the replacement above released the object; while it was linked to boxA
    // the same call on other was refused.
    other.insert(put(7, object)); // and may be stored anywhere again
    EXPECT_EQ(object->box(), boxB);

    store.insert(del(1));
    EXPECT_FALSE(replacement->isInBox());
}

TEST_F(KeystoreTest, WriteFailingPartWayLeavesNothingBehind)
{
    load({{5, "old"}});
    auto object = std::make_shared<Stored>();
    // The first frame links object to key 5, so the third frame, which wants it under key 7,
    // throws after two changes have been made. beginTransaction has to undo both before the error
    // leaves it.
    EXPECT_THROW(store.beginTransaction({put(5, object), put(6, "new"), put(7, object)}), WispError);
    EXPECT_EQ(contents(), (Entries{{5, "old"}}));
    EXPECT_FALSE(object->isInBox());
    EXPECT_EQ(store.pendingTransactions(), 0u);
    // The first two puts had already been announced, so watchers also hear them taken back: key 5
    // returns to "old" and key 6, which was new, is reported as deleted.
    EXPECT_EQ(events, (std::vector<BoxEvent>{{5, object}, {6, "new"}, {5, "old"}, {6, Value(), true}}));
}

TEST_F(KeystoreTest, EmptyWriteQueuesNothing)
{
    // Deleting an absent key changes nothing. The result false tells the caller that no
    // transaction was queued and that there is no outcome to report for it.
    EXPECT_FALSE(store.beginTransaction({del(1)}));
    EXPECT_EQ(store.pendingTransactions(), 0u);
    EXPECT_TRUE(store.beginTransaction({put(1, 1)}));
    EXPECT_EQ(store.pendingTransactions(), 1u);
}

// Pending writes and their outcomes, in the order the file reports them.
TEST_F(KeystoreTest, CancelledWritesRestoreWhatWasThereBefore)
{
    enum Outcome { Commit, Cancel };
    // The initial entries are loaded silently, the writes are begun in order, and each outcome
    // then settles the oldest write still pending. There may be fewer outcomes than writes, which
    // leaves the later writes pending.
    struct Case {
        const char* name;
        Entries initial;
        std::vector<std::vector<FramePtr>> writes;
        std::vector<Outcome> outcomes;
        Entries expected;
        std::vector<BoxEvent> undoEvents; // emitted by the outcomes
    };
    // With "a" overwritten by "b" and then "c", cancelling the first write leaves "c" visible and
    // emits nothing. Cancelling the second as well must bring back "a", not the failed "b", with a
    // single event. The last case shows the order of undo events: the restored keys 2 and 1 come
    // first, then the removal of the new key 3.
    const std::vector<Case> cases = {
        {"failed put of a new key", {}, {{put(1, "a")}}, {Cancel}, {}, {{1, Value(), true}}},
        {"failed put over a key", {{1, "a"}}, {{put(1, "b")}}, {Cancel}, {{1, "a"}}, {{1, "a", false}}},
        {"failed deletion", {{1, "a"}}, {{del(1)}}, {Cancel}, {{1, "a"}}, {{1, "a", false}}},
        {"committed write stays", {{1, "a"}}, {{put(1, "b")}}, {Commit}, {{1, "b"}}, {}},
        {"two writes on one key, first fails", {{1, "a"}}, {{put(1, "b")}, {put(1, "c")}}, {Cancel}, {{1, "c"}}, {}},
        {"two writes on one key, both fail",
         {{1, "a"}},
         {{put(1, "b")}, {put(1, "c")}},
         {Cancel, Cancel},
         {{1, "a"}},
         {{1, "a", false}}},
        {"two writes on one key, second fails",
         {{1, "a"}},
         {{put(1, "b")}, {put(1, "c")}},
         {Commit, Cancel},
         {{1, "b"}},
         {{1, "b", false}}},
        {"two writes on a new key, both fail",
         {},
         {{put(1, "b")}, {put(1, "c")}},
         {Cancel, Cancel},
         {},
         {{1, Value(), true}}},
        {"deletion then put, both fail",
         {{1, "a"}},
         {{del(1)}, {put(1, "c")}},
         {Cancel, Cancel},
         {{1, "a"}},
         {{1, "a", false}}},
        {"put then deletion, both fail",
         {{1, "a"}},
         {{put(1, "b")}, {del(1)}},
         {Cancel, Cancel},
         {{1, "a"}},
         {{1, "a", false}}},
        {"one key twice in one write",
         {{1, "a"}},
         {{put(1, "b"), put(1, "c")}},
         {Cancel},
         {{1, "a"}},
         {{1, "a", false}}},
        {"new key twice in one write", {}, {{put(1, "b"), put(1, "c")}}, {Cancel}, {}, {{1, Value(), true}}},
        {"several keys",
         {{1, "a"}, {2, "b"}},
         {{put(2, "x"), put(3, "y"), del(1)}},
         {Cancel},
         {{1, "a"}, {2, "b"}},
         {{2, "b", false}, {1, "a", false}, {3, Value(), true}}},
    };
    for (const auto& c : cases) {
        Keystore s(boxA);
        for (const auto& [k, v] : c.initial)
            s.insertFrame(put(k, v));
        for (const auto& w : c.writes)
            s.beginTransaction(w);
        std::vector<BoxEvent> seen;
        // Attached after the writes have begun, so seen holds only what the commits and cancels
        // emit.
        s.watch([&](const BoxEvent& e) { seen.push_back(e); });
        for (Outcome o : c.outcomes)
            o == Commit ? s.commitTransaction() : s.cancelTransaction();
        Entries got;
        for (const FramePtr& f : s.frames())
            got.emplace_back(f->key, f->value);
        EXPECT_EQ(got, c.expected) << c.name;
        EXPECT_EQ(seen, c.undoEvents) << c.name;
        // Event equality ignores the deleted flag, so it is compared separately. Both bounds are
        // needed because a failed EXPECT_EQ does not stop the test and the lists may differ in
        // length.
        for (std::size_t i = 0; i < seen.size() && i < c.undoEvents.size(); ++i)
            EXPECT_EQ(seen[i].deleted, c.undoEvents[i].deleted) << c.name;
    }
}

TEST_F(KeystoreTest, CancelledWriteLinksTheRestoredObjectAgain)
{
    auto first = std::make_shared<Stored>();
    auto second = std::make_shared<Stored>();
    store.insert(put(1, first));
    ASSERT_TRUE(store.beginTransaction({put(1, second)}));
    // The old object is released as soon as the write begins, not when it is committed, so a
    // cancel has to restore its box and key along with the entry.
    EXPECT_FALSE(first->isInBox());
    store.cancelTransaction();
    EXPECT_EQ(first->box(), boxA);
    EXPECT_EQ(first->key(), Key(1));
    EXPECT_FALSE(second->isInBox());
    EXPECT_EQ(store.get(1)->value, Value(first));
}

TEST_F(KeystoreTest, ClearRemovesEveryKeyInKeyOrder)
{
    auto object = std::make_shared<Stored>();
    load({{"a", 1}, {2, object}, {1, 3}});
    // Replaces the loaded frame of key 1, which leaves one deleted entry for clear to reset.
    store.insert(put(1, 4));
    events.clear();
    // Counts the keys that were visible, not the frame replaced just before.
    EXPECT_EQ(store.clear(), 3u);
    // The deletions come as 1, 2, "a", although the entries were loaded in another order.
    EXPECT_EQ(events, (std::vector<BoxEvent>{{1, Value(), true}, {2, Value(), true}, {"a", Value(), true}}));
    EXPECT_EQ(store.length(), 0u);
    EXPECT_EQ(store.deletedEntries(), 0u);
    EXPECT_FALSE(object->isInBox());
    EXPECT_TRUE(store.getKeys().begin() == store.getKeys().end());
}

TEST_F(KeystoreTest, ViewsAndPositionsFollowKeyOrder)
{
    load({{"b", 2}, {10, 1}, {"a", 3}});
    // begin and end come from two separate getKeys calls, so iterators of different views over one
    // keystore must be comparable.
    std::vector<Key> keys(store.getKeys().begin(), store.getKeys().end());
    std::vector<Value> values(store.getValues().begin(), store.getValues().end());
    EXPECT_EQ(keys, (std::vector<Key>{10, "a", "b"}));
    // Values follow the order of their keys: 10 holds 1, "a" holds 3 and "b" holds 2.
    EXPECT_EQ(values, (std::vector<Value>{1, 3, 2}));
    EXPECT_EQ(store.keyAt(2), Key("b"));
    EXPECT_EQ(store.getAt(0)->value, Value(1));
    EXPECT_THROW(store.keyAt(3), RangeError);
    // An unknown key gives null, whereas a position past the end throws.
    EXPECT_EQ(store.get("zz"), nullptr);
}

TEST(BoxEvent, KeyAndValueDecideEquality)
{
    // Because of this, tests that compare lists of events have to check the deleted flag on its
    // own where it matters.
    EXPECT_EQ((BoxEvent{1, Value(), false}), (BoxEvent{1, Value(), true})) << "put of null equals deletion";
    EXPECT_FALSE((BoxEvent{1, "a"}) == (BoxEvent{1, "b"}));
    // The int 1 and the text "1" are different keys, so these events differ despite equal values.
    EXPECT_FALSE((BoxEvent{1, "a"}) == (BoxEvent{"1", "a"}));
}

} // namespace
