/*
 * Runs boxes through their public calls against files in a test directory: ordering, events,
 * automatic keys, clearing, compaction, typed access and closing. Reopening a box makes the checks
 * that follow read what the file holds and not what memory kept. The later tests make writes fail
 * or damage the file by hand, and check that the box and its file still agree.
 */
#include "wisp/box/compaction_strategy.h"
#include "wisp/io/faulty_file_system.h"
#include "wisp/io/file_error.h"
#include "wisp/support/store_fixture.h"
#include "wisp/util/wisp_error.h"

#include <gtest/gtest.h>

using namespace wisp;
using wisp::test::errorOf;
using wisp::test::Note;
using wisp::test::Pupil;

namespace {

class BoxTest : public test::StoreTest {};

std::vector<Key> keysOf(const Box<Value>& box)
{
    return {box.keys().begin(), box.keys().end()};
}

// The listener keeps a pointer to this log, so the log has to stay in place for as long as the box
// may send events.
struct EventLog {
    std::vector<BoxEvent> events;
    ChangeNotifier::Listener listener()
    {
        return [this](const BoxEvent& e) { events.push_back(e); };
    }
};

} // namespace

TEST_F(BoxTest, ReadsSeeWritesAtOnceInKeyOrderAndAfterReopening)
{
    auto box = store.openBox("settings");
    box.put("b", "x");
    EXPECT_EQ(box.get("b"), Value("x"));
    box.putAll({{Key(10), 1}, {Key(3), 2.5}, {Key("B"), Value()}, {Key("a"), true}});
    EXPECT_EQ(box.length(), 5u);
    EXPECT_TRUE(box.containsKey("B")); // present with a null value
    EXPECT_FALSE(box.containsKey("c"));
    // An absent key also reads as null, so only containsKey tells it from a stored null.
    EXPECT_TRUE(box.get("c").isNull());
    // Integer keys come before text keys; 3 precedes 10 by number, and B precedes a by character
    // code.
    const std::vector<Key> order{Key(3), Key(10), Key("B"), Key("a"), Key("b")};
    EXPECT_EQ(keysOf(box), order);
    EXPECT_EQ(box.keyAt(1), Key(10));
    EXPECT_EQ(box.getAt(0), Value(2.5));
    EXPECT_EQ(box.values().toList(), (std::vector<Value>{2.5, 1, Value(), true, "x"}));
    EXPECT_EQ(box.toMap().size(), 5u);

    box.deleteAll({"a", "zz", 10});
    // Position 0 is key 3 here; it is overwritten and then removed, which leaves B and b.
    box.putAt(0, "three");
    box.deleteAt(0);
    box.put("b", "y");
    box.flush();
    box = reopen(box);
    EXPECT_EQ(keysOf(box), (std::vector<Key>{Key("B"), Key("b")}));
    EXPECT_EQ(box.get("b"), Value("y"));
}

TEST_F(BoxTest, WritesThatChangeNothingWriteNothingAndEmitNothing)
{
    auto box = store.openBox("b");
    EventLog log;
    box.watch(log.listener());
    box.deleteKey("absent");
    box.deleteAll({1, 2});
    box.putAll({});
    EXPECT_TRUE(box.addAll({}).empty());
    EXPECT_TRUE(log.events.empty());
    // An empty file shows that no deletion frame was appended for the absent keys.
    EXPECT_EQ(fileSize("b"), 0u);
}

TEST_F(BoxTest, WritesEmitOneEventPerChangedKeyDuringTheCall)
{
    auto box = store.openBox("b");
    box.put(1, "one");
    EventLog log;
    box.watch(log.listener());
    box.putAll({{Key(1), "uno"}, {Key(2), "two"}});
    ASSERT_EQ(log.events.size(), 2u);
    EXPECT_EQ(log.events[0], (BoxEvent{Key(1), "uno"}));
    // Key 3 is absent and gives no event, so the count goes from 2 to 4.
    box.deleteAll({1, 2, 3});
    ASSERT_EQ(log.events.size(), 4u);
    EXPECT_TRUE(log.events[3].deleted);
    EXPECT_EQ(log.events[3].key, Key(2));
}

TEST_F(BoxTest, AddHandsOutKeysAboveTheHighestIntKeyEverWritten)
{
    auto box = store.openBox("b");
    EXPECT_EQ(box.add("a"), 0);
    EXPECT_EQ(box.add("b"), 1);
    box.put(7, "seven");
    box.deleteKey(7);
    // Key 7 was deleted, yet counting goes on from 8: the counter remembers the highest integer
    // key, not the highest still present. The text key below leaves it alone.
    EXPECT_EQ(box.addAll({"x", "y", "z"}), (std::vector<std::int64_t>{8, 9, 10}));
    box.put("text", 1);
    EXPECT_EQ(box.add("c"), 11);
}

TEST_F(BoxTest, PositionsOutsideTheBoxFailAtOnceWithARangeError)
{
    auto box = store.openBox("b");
    EXPECT_THROW(box.putAt(0, "v"), RangeError);
    box.put(1, "v");
    EXPECT_THROW(box.deleteAt(1), RangeError);
    EXPECT_THROW(box.keyAt(-1), RangeError);
    EXPECT_THROW(box.getAt(1), RangeError);
    EXPECT_EQ(box.length(), 1u);
}

TEST_F(BoxTest, ClearEmptiesBoxAndFileWithADeletionEventPerKey)
{
    auto box = store.openBox("b");
    for (int i = 0; i < 5; ++i)
        box.add(i);
    EventLog log;
    box.watch(log.listener());
    EXPECT_EQ(box.clear(), 5u);
    EXPECT_EQ(fileSize("b"), 0u);
    ASSERT_EQ(log.events.size(), 5u);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(log.events[i].key, Key(i));
        EXPECT_TRUE(log.events[i].deleted);
    }
    // clear also starts the automatic keys over, which deleting a single key does not.
    EXPECT_EQ(box.add("again"), 0);
    box = reopen(box);
    EXPECT_EQ(box.length(), 1u);
}

TEST_F(BoxTest, CompactionRunsExactlyWhenTheRuleSays)
{
    struct Case {
        int entries;
        int replacements;
        bool compacts;
    };
    // The rule weighs both the number of dead frames and their share: 61 are enough beside 100
    // entries but not beside 500, and 60 are too few even with no entries, as the direct calls at
    // the end show.
    for (const Case c : {Case{100, 61, true}, Case{500, 61, false}, Case{100, 60, false}, Case{0, 61, true}}) {
        SCOPED_TRACE(testing::Message() << c.entries << " entries, " << c.replacements << " replacements");
        auto box = store.openBox("c" + std::to_string(c.entries) + "_" + std::to_string(c.replacements));
        for (int i = 0; i < c.entries; ++i)
            box.put(i, "value");
        // A replacement repeats the key and the length of the value, so a compacted file returns
        // to exactly this size. With no entries it is 0.
        const auto full = fileSize(box.name());
        // With no entries, 61 deletions of keys written just before.
        for (int i = 0; i < c.replacements; ++i) {
            if (c.entries == 0) {
                box.put(1000 + i, "v");
                box.deleteKey(1000 + i);
            } else {
                box.put(i % c.entries, "value");
            }
        }
        // The last step is the 61st, so a compaction started by it has no later dead frames to
        // count.
        EXPECT_EQ(box.base().keystore().deletedEntries() == 0, c.compacts);
        if (c.compacts)
            EXPECT_EQ(fileSize(box.name()), full);
        else
            EXPECT_GT(fileSize(box.name()), full);
        box = reopen(box);
        EXPECT_EQ(box.length(), static_cast<std::size_t>(c.entries));
    }
    EXPECT_TRUE(defaultCompactionStrategy(100, 61));
    EXPECT_FALSE(defaultCompactionStrategy(500, 61));
    EXPECT_FALSE(defaultCompactionStrategy(0, 60));
}

TEST_F(BoxTest, ClosedBoxRefusesUseButKeepsItsMapAndItsFile)
{
    auto box = store.openBox("b");
    box.put("k", "v");
    box.close();
    EXPECT_FALSE(std::filesystem::exists(dir.file("b.lock")));
    for (const auto& op :
         std::vector<std::function<void()>>{[&] { box.get("k"); }, [&] { box.keys(); }, [&] { box.length(); },
                                            [&] { box.watch([](const BoxEvent&) {}); }, [&] { box.put("k", "w"); },
                                            [&] { box.clear(); }, [&] { box.add(1); }, [&] { box.deleteKey("k"); }})
        EXPECT_EQ(errorOf(op), "Box is closed.");
    // toMap still answers after closing, unlike get and length, and neither a second close nor a
    // flush throws.
    EXPECT_EQ(box.toMap().at("k"), Value("v"));
    box.close();
    box.flush();
    EXPECT_FALSE(box.isOpen());
    auto again = store.openBox("b");
    EXPECT_NE(again, box);
    EXPECT_EQ(again.get("k"), Value("v"));
}

TEST_F(BoxTest, TypedBoxHandsOutItsRecordTypeAndFailsOthers)
{
    auto pupils = store.openBox<Pupil>("pupilbox");
    pupils.put(1, std::make_shared<Pupil>("Anna"));
    // base() accepts a value of another type, so this puts a note into the box of pupils. The
    // mismatch shows when the entry is read.
    pupils.base().put(2, Value(std::make_shared<Note>("not a pupil")));
    EXPECT_EQ(pupils.get(1)->name, "Anna");
    EXPECT_EQ(pupils.get(3), nullptr);
    EXPECT_THROW(pupils.get(2), TypeError);
    EXPECT_THROW(pupils.values().toList(), TypeError);

    auto any = store.openBox("anybox");
    any.put(1, std::make_shared<Pupil>("Ben"));
    any.put(2, 3.5);
    EXPECT_EQ(any.get(1).recordAs<Pupil>()->name, "Ben");
    pupils = reopen(pupils);
    EXPECT_EQ(pupils.get(1)->name, "Anna");
}

TEST_F(BoxTest, KeysAndValuesThatCannotBeStoredChangeNothing)
{
    auto box = store.openBox("b");
    box.put(1, "one");
    EventLog log;
    box.watch(log.listener());
    struct Unregistered : Record {};
    // Integer keys run from 0 to 4294967295, one below 2^32, and text keys up to 255 bytes; the
    // first three keys lie just outside. The last entry has an allowed key but a record type
    // without an adapter.
    const std::vector<std::pair<Key, Value>> bad{{Key(-1), 1},
                                                 {Key(std::int64_t{1} << 32), 1},
                                                 {Key(std::string(256, 'x')), 1},
                                                 {Key(2), Value(std::make_shared<Unregistered>())}};
    // The sound entry comes first, so a write that applied entries before checking them all would
    // show as a changed value or an event.
    for (const auto& [key, value] : bad)
        EXPECT_THROW(box.putAll({{Key(1), "changed"}, {key, value}}), WispError);
    EXPECT_TRUE(log.events.empty());
    EXPECT_EQ(box.get(1), Value("one"));
    EXPECT_EQ(box.length(), 1u);
    box.put(std::string(255, 'x'), 1);
    box.put(std::int64_t{4294967295}, 1);
    box = reopen(box);
    EXPECT_EQ(box.length(), 3u);
}

TEST_F(BoxTest, FailedAppendIsUndoneInMemoryAndLeavesTheFileAsBefore)
{
    FaultyFileSystem faulty;
    store.setFileSystem(faulty);
    auto box = store.openBox("f");
    box.put(1, "one");
    const auto before = fileSize("f");
    EventLog log;
    box.watch(log.listener());

    faulty.failAfterBytes(5); // part of the batch reaches the disk
    EXPECT_THROW(box.putAll({{Key(1), "uno"}, {Key(2), "two"}}), FileError);
    faulty.heal();
    EXPECT_EQ(box.get(1), Value("one"));
    EXPECT_FALSE(box.containsKey(2));
    // The five bytes that got through have been cut off again.
    EXPECT_EQ(fileSize("f"), before);
    // The change and its undoing were both announced.
    ASSERT_EQ(log.events.size(), 4u);
    // Undoing gives key 1 its old value back, and key 2, which did not exist before, is announced
    // as deleted.
    EXPECT_EQ(log.events[2], (BoxEvent{Key(1), "one"}));
    EXPECT_TRUE(log.events[3].deleted);

    faulty.failCall(1, FaultyFileSystem::Op::Write);
    EXPECT_THROW(box.deleteKey(1), FileError);
    EXPECT_EQ(box.get(1), Value("one"));
    // Writing goes on after both failures, and reopening shows that neither left a trace: key 2 is
    // missing and key 1 is unchanged.
    box.put(3, "three");
    box = reopen(box);
    EXPECT_EQ(keysOf(box), (std::vector<Key>{Key(1), Key(3)}));
    EXPECT_EQ(box.get(1), Value("one"));
}

TEST_F(BoxTest, TornTailIsCutAndTheNextWriteStartsAtTheCut)
{
    auto box = store.openBox("t");
    box.put(1, "one");
    box.put(2, "two");
    box.close();
    const auto sound = fileSize("t");
    {
        auto file = posixFileSystem().open(dir.file("t.wisp"), FileSystem::OpenMode::ReadWrite);
        // The first four bytes announce a length of 40, but only six bytes are there, as when a
        // write is broken off.
        const std::uint8_t half[] = {40, 0, 0, 0, 0, 3};
        file->writeAt(sound, half, sizeof half);
    }
    testing::internal::CaptureStderr();
    box = store.openBox("t");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Repairing damaged box.\n");
    EXPECT_EQ(fileSize("t"), sound);
    EXPECT_EQ(box.length(), 2u);
    box.put(3, "three");
    box = reopen(box);
    EXPECT_EQ(keysOf(box), (std::vector<Key>{Key(1), Key(2), Key(3)}));
}

TEST_F(BoxTest, FailedCompactionKeepsTheWriteAndTheOldFile)
{
    FaultyFileSystem faulty;
    store.setFileSystem(faulty);
    auto box = store.openBox("k");
    for (int i = 0; i < 100; ++i)
        box.put(i, "value");
    // 60 dead frames are one short of the limit, so no compaction has run yet and the next put
    // sets it off.
    for (int i = 0; i < 60; ++i)
        box.put(i, "again");
    // The next put's append is the first write, the compaction's the second.
    faulty.failCall(2, FaultyFileSystem::Op::Write);
    testing::internal::CaptureStderr();
    // The new frame is in the file before the compaction starts, so the failure is reported on
    // stderr and not thrown to the caller.
    EXPECT_NO_THROW(box.put(60, "again"));
    EXPECT_NE(testing::internal::GetCapturedStderr().find("Could not compact box k"), std::string::npos);
    EXPECT_TRUE(std::filesystem::exists(dir.file("k.wispc")));
    EXPECT_EQ(box.base().keystore().deletedEntries(), 61u);
    box.put(61, "again"); // no second attempt while the first is unsettled
    EXPECT_EQ(box.base().keystore().deletedEntries(), 62u);

    box = reopen(box);
    // Reopening discards the leftover of the compaction and reads the old file, which also holds
    // the put made after the failure.
    EXPECT_FALSE(std::filesystem::exists(dir.file("k.wispc")));
    EXPECT_EQ(box.length(), 100u);
    EXPECT_EQ(box.get(61), Value("again"));
    EXPECT_EQ(box.get(62), Value("value"));
}
