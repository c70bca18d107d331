// A box opened from its file keeps the file's bytes and decodes values when
// first read; writes of several entries are merged into the index at once.
// These tests hold both against the frame-by-frame way they replace.

#include "wisp/binary/binary_writer_impl.h"
#include "wisp/binary/frame_helper.h"
#include "wisp/box/keystore.h"
#include "wisp/io/faulty_file_system.h"
#include "wisp/io/file_error.h"
#include "wisp/support/compaction_fixture.h"
#include "wisp/support/fixture_scenario.h"
#include "wisp/support/store_fixture.h"
#include "wisp/util/crc32.h"

#include <cstdio>
#include <gtest/gtest.h>
#include <random>

using namespace wisp;
using wisp::test::errorOf;
using wisp::test::Pupil;

namespace {

class BoxBytesTest : public test::StoreTest {
protected:
    std::vector<std::uint8_t> fileBytes(const std::string& box) const
    {
        return posixFileSystem().readAll(dir.file(box + ".wisp"));
    }
    void writeFile(const std::string& box, const std::vector<std::uint8_t>& bytes) const
    {
        auto file = posixFileSystem().open(dir.file(box + ".wisp"), FileSystem::OpenMode::ReadWriteTrunc);
        file->writeAt(0, bytes.data(), bytes.size());
    }
};

// One frame under the integer key 1 whose value is the given bytes, with a
// sound length and checksum.
std::vector<std::uint8_t> frameWithValue(const std::vector<std::uint8_t>& value)
{
    const auto length = static_cast<std::uint32_t>(4 + 5 + value.size() + 4);
    std::vector<std::uint8_t> frame;
    for (int i = 0; i < 4; ++i)
        frame.push_back(static_cast<std::uint8_t>(length >> (8 * i)));
    for (std::uint8_t b : {0, 1, 0, 0, 0})
        frame.push_back(b);
    for (std::uint8_t b : value)
        frame.push_back(b);
    const std::uint32_t crc = Crc32::compute(frame.data(), 0, frame.size());
    for (int i = 0; i < 4; ++i)
        frame.push_back(static_cast<std::uint8_t>(crc >> (8 * i)));
    return frame;
}

} // namespace

TEST_F(BoxBytesTest, WritingReadingChangingAndCompactingGiveTheFilesOfBefore)
{
    // The fixture's store has the adapters of the store tests.
    test::writeFixtureBox(store);
    EXPECT_EQ(fileBytes("fixture"), test::kFixtureBefore);

    writeFile("fixture", test::kFixtureBefore);
    test::changeAndCompact(store);
    EXPECT_EQ(fileBytes("fixture"), test::kFixtureAfter);
}

TEST_F(BoxBytesTest, AWriteOfManyEntriesIntoAnEmptyFileGoesInKeyOrderAndEventsInCallOrder)
{
    // "b" twice: both frames are written, in call order, and the later wins.
    const BoxBaseImpl::Entries first = {{Key("b"), 1},           {Key(7), "sieben"}, {Key("a"), 2},
                                        {Key("b"), 3},           {Key(2), "zwei"},   {Key("\xF0\x9F\x98\x80"), 4},
                                        {Key("\xEE\x80\x80"), 5}};
    const BoxBaseImpl::Entries second = {{Key("z"), 6}, {Key(1), 8}};
    const auto keysInFile = [&] {
        std::vector<Key> keys;
        const auto bytes = fileBytes("order");
        const auto sink = [&](FramePtr frame) { keys.push_back(frame->key); };
        EXPECT_EQ(FrameHelper::framesFromBytes(bytes.data(), bytes.size(), sink, store), -1);
        return keys;
    };

    auto box = store.openBox("order");
    std::vector<Key> events;
    box.watch([&](const BoxEvent& e) { events.push_back(e.key); });
    box.putAll(first);
    // Into a file that holds frames already they follow in call order.
    box.putAll(second);
    const std::vector<Key> callOrder = {"b", 7, "a", "b", 2, "\xF0\x9F\x98\x80", "\xEE\x80\x80", "z", 1};
    EXPECT_EQ(events, callOrder);
    const std::vector<Key> fileOrder = {2, 7, "a", "b", "b", "\xF0\x9F\x98\x80", "\xEE\x80\x80", "z", 1};
    EXPECT_EQ(keysInFile(), fileOrder);

    // The frames' places are those in the file: compaction copies the
    // right bytes, and the box reads the same after it and after reopening.
    const std::map<Key, Value, KeyLess> expected = {
        {Key(1), 8},   {Key(2), "zwei"}, {Key(7), "sieben"},           {Key("a"), 2},
        {Key("b"), 3}, {Key("z"), 6},    {Key("\xF0\x9F\x98\x80"), 4}, {Key("\xEE\x80\x80"), 5}};
    EXPECT_EQ(box.toMap(), expected);
    box.compact();
    const std::vector<Key> compacted = {2, 7, "a", "b", "\xF0\x9F\x98\x80", "\xEE\x80\x80", "z", 1};
    EXPECT_EQ(keysInFile(), compacted);
    box = reopen(box);
    EXPECT_EQ(box.toMap(), expected);
}

TEST_F(BoxBytesTest, AWriteNobodyHearsEqualsOneThatIsHeard)
{
    // The same writes into two boxes: one watched, whose writes make frames
    // and events, and one nobody listens to, whose writes of many entries
    // keep their values without frames.
    auto heard = store.openBox("heard");
    auto plain = store.openBox("plain");
    std::size_t events = 0;
    heard.watch([&](const BoxEvent&) { ++events; });
    const auto record = [](int i) {
        auto map = std::make_shared<Map>();
        map->entries = {{"n", i}, {"t", "Eintrag " + std::to_string(i)}};
        return Value(map);
    };
    const auto keyOf = [](int i) { return i % 3 == 0 ? Key(i) : Key("k" + std::to_string(i)); };
    BoxBaseImpl::Entries first, second, third;
    for (int i = 0; i < 90; ++i)
        first.emplace_back(keyOf(i), record(i));
    first.emplace_back(keyOf(1), "wieder"); // a key twice: the later wins
    for (int i = 40; i < 200; i += 2)
        second.emplace_back(keyOf(i), record(-i));
    for (int i = 300; i < 310; ++i)
        third.emplace_back(keyOf(i), i);
    const auto both = [&](const auto& f) {
        f(heard);
        f(plain);
    };
    const auto same = [&](const char* step) {
        SCOPED_TRACE(step);
        EXPECT_EQ(plain.toMap(), heard.toMap());
        EXPECT_EQ(plain.base().keystore().deletedEntries(), heard.base().keystore().deletedEntries());
        EXPECT_EQ(fileBytes("plain"), fileBytes("heard"));
    };

    both([&](auto& box) { box.putAll(first); });
    same("into the empty box");
    // Held as written: the caller's object, the same on every read.
    const Value read = plain.get(keyOf(2));
    EXPECT_EQ(read.asMap(), first[2].second.asMap());
    EXPECT_EQ(plain.get(keyOf(2)).asMap(), read.asMap());
    EXPECT_EQ(plain.get(keyOf(1)), Value("wieder"));

    both([&](auto& box) {
        box.put("einzeln", 1);
        box.putAll(second);
    });
    same("over keys it holds");
    both([&](auto& box) {
        box.deleteAll({keyOf(0), keyOf(4)});
        box.compact();
    });
    same("compacted");
    EXPECT_EQ(plain.get(keyOf(2)).asMap(), read.asMap());
    both([&](auto& box) { box.putAll(third); });
    same("after the compaction");
    EXPECT_EQ(plain.add("next"), heard.add("next"));
    EXPECT_GT(events, 0u);
    plain = reopen(plain);
    heard = reopen(heard);
    EXPECT_EQ(plain.toMap(), heard.toMap());
}

TEST_F(BoxBytesTest, AnIteratorOverAWriteNobodyHeardReadsOnAfterCompactionAndClear)
{
    const auto keyOf = [](int i) {
        char key[8];
        std::snprintf(key, sizeof key, "k%03d", i);
        return Key(key);
    };
    BoxBaseImpl::Entries entries, again;
    for (int i = 0; i < 100; ++i)
        entries.emplace_back(keyOf(i), "v" + std::to_string(i));
    for (int i = 30; i < 120; ++i)
        again.emplace_back(keyOf(i), "w" + std::to_string(i));
    const auto at = [](const Box<Value>::ValueView& values, int steps) {
        auto it = values.begin();
        for (int i = 0; i < steps; ++i)
            ++it;
        return it;
    };

    auto compacted = store.openBox("compacted");
    compacted.putAll(entries);
    const auto values = compacted.values();
    auto kept = at(values, 1);
    auto replaced = at(values, 40);
    // 70 of 120 keys replaced: the box is compacted, and the bytes the first
    // write was kept in go.
    compacted.putAll(again);
    EXPECT_EQ(compacted.base().keystore().deletedEntries(), 0u);
    EXPECT_EQ(*kept, Value("v1"));
    EXPECT_EQ(*replaced, Value("w40"));
    EXPECT_EQ(*at(values, 2), Value("v2"));

    auto cleared = store.openBox("cleared");
    cleared.putAll(entries);
    const auto rest = cleared.values();
    auto it = at(rest, 1);
    std::vector<Key> deleted;
    cleared.watch([&](const BoxEvent& e) { deleted.push_back(e.key); });
    EXPECT_EQ(cleared.clear(), 100u);
    ASSERT_EQ(deleted.size(), 100u);
    EXPECT_EQ(deleted.front(), keyOf(0));
    EXPECT_EQ(deleted.back(), keyOf(99));
    EXPECT_EQ(*it, Value("v1"));
}

TEST_F(BoxBytesTest, AFailedWriteNobodyHearsChangesNothing)
{
    FaultyFileSystem faulty;
    store.setFileSystem(faulty);
    // Into an empty file the frames go in key order, in pieces of 1 MiB;
    // after a frame in call order, at once. Part of the write (1.2 MB)
    // reaches the disk: a few bytes, or its first piece and a few bytes.
    for (const std::uint64_t failAfter : {std::uint64_t{5}, (std::uint64_t{1} << 20) + 5}) {
        for (const bool empty : {true, false}) {
            SCOPED_TRACE(testing::Message() << (empty ? "into an empty file" : "after a frame") << ", failing after "
                                            << failAfter << " bytes");
            auto box = store.openBox("f" + std::to_string(failAfter) + (empty ? "e" : ""));
            using Contents = std::map<Key, Value, KeyLess>;
            Contents expected = empty ? Contents{} : Contents{{Key(1), "one"}};
            if (!empty)
                box.put(1, "one");
            const auto before = fileSize(box.name());
            BoxBaseImpl::Entries entries;
            for (int i = 0; i < 300; ++i)
                entries.emplace_back(std::int64_t{300 - i}, std::string(4000, 'a') + std::to_string(i));
            faulty.failAfterBytes(failAfter);
            EXPECT_THROW(box.putAll(entries), FileError);
            faulty.heal();
            EXPECT_EQ(box.toMap(), expected);
            EXPECT_EQ(box.base().keystore().deletedEntries(), 0u);
            EXPECT_EQ(fileSize(box.name()), before);
            box.putAll({{Key(2), "two"}, {Key(3), "three"}});
            expected.emplace(2, "two");
            expected.emplace(3, "three");
            box = reopen(box);
            EXPECT_EQ(box.toMap(), expected);
        }
    }
}

TEST_F(BoxBytesTest, ARecordReadTwiceIsTheSameObject)
{
    auto box = store.openBox<Pupil>("pupils");
    box.put(1, std::make_shared<Pupil>("Anna"));
    box.put("b", std::make_shared<Pupil>("Ben"));
    box = reopen(box);

    const auto first = box.get(1);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(box.get(1), first);
    EXPECT_EQ(box.getAt(0), first);
    EXPECT_EQ(box.values().toList().front(), first);
    // Read from the file, it is linked to its box and key like a written one.
    EXPECT_EQ(first->key(), Key(1));
    first->name = "Anna Maria";
    EXPECT_EQ(box.get(1)->name, "Anna Maria");
    first->save();
    box = reopen(box);
    EXPECT_EQ(box.get(1)->name, "Anna Maria");
    EXPECT_EQ(box.get("b")->name, "Ben");
}

TEST_F(BoxBytesTest, ASoundFrameThatCannotBeDecodedFailsTheOpeningAndStaysInTheFile)
{
    struct Case {
        const char* name;
        std::vector<std::uint8_t> value;
        std::string error;
    };
    const std::vector<Case> cases = {
        {"unknown type id", {13}, "Cannot read, unknown typeId: 13. No adapter is registered for it."},
        {"unregistered record", {40, 0}, "Cannot read, unknown typeId: 40. No adapter is registered for it."},
        {"unknown type inside a map",
         {11, 1, 0, 0, 0, 4, 1, 0, 0, 0, 'a', 19},
         "Cannot read, unknown typeId: 19. No adapter is registered for it."},
        {"text that is not UTF-8", {4, 2, 0, 0, 0, 0xC3, 0x28}, "Cannot read a text: its bytes are not valid UTF-8."},
        {"record holding a text that is not UTF-8",
         {33, 1, 0, 0, 0, 0xFF},
         "Cannot read a text: its bytes are not valid UTF-8."},
        {"date outside the range of dates",
         {18, 0, 0, 0, 0, 0, 0, 0xF0, 0x7F, 1},
         "Cannot read an integer: the stored number is not finite."},
    };
    for (const auto& c : cases) {
        const std::string name = "bad" + std::to_string(&c - cases.data());
        std::vector<std::uint8_t> bytes = frameWithValue({1, 0, 0, 0, 0, 0, 0, 0xF0, 0x3F}); // 1.0
        const auto bad = frameWithValue(c.value);
        bytes.insert(bytes.end(), bad.begin(), bad.end());
        writeFile(name, bytes);
        EXPECT_EQ(errorOf([&] { store.openBox(name); }), c.error) << c.name;
        EXPECT_FALSE(store.isBoxOpen(name)) << c.name;
        EXPECT_EQ(fileBytes(name), bytes) << c.name;
    }
}

namespace {

struct Stored : WispObject {};

// Stand-in for a box: the keystore only compares the pointer.
int boxStorage;
BoxBase* const thisBox = reinterpret_cast<BoxBase*>(&boxStorage);

const std::vector<Key>& someKeys()
{
    static const std::vector<Key> keys = {0,
                                          7,
                                          std::int64_t{4294967295},
                                          1000,
                                          "",
                                          "a",
                                          "note_7b_s0423_1694000000001",
                                          "note_7b_s0423_16",
                                          "\xEF\xBC\xA1",
                                          "\xF0\x9F\x98\x80",
                                          "\xEE\x80\x80x",
                                          "z"};
    return keys;
}

std::vector<FramePtr> randomFrames(std::mt19937& rng, int count, bool objects)
{
    std::vector<FramePtr> frames;
    for (int i = 0; i < count; ++i) {
        const Key& key = someKeys()[rng() % someKeys().size()];
        if (rng() % 4 == 0)
            frames.push_back(makeDeletionFrame(key));
        else if (objects && rng() % 3 == 0)
            frames.push_back(makeFrame(key, Value(std::make_shared<Pupil>("p" + std::to_string(i)))));
        else
            frames.push_back(makeFrame(key, Value(static_cast<std::int64_t>(i))));
    }
    return frames;
}

std::vector<std::pair<Key, Value>> contentsOf(const Keystore& store)
{
    std::vector<std::pair<Key, Value>> out;
    for (std::size_t i = 0; i < store.length(); ++i) {
        const auto at = static_cast<std::int64_t>(i);
        out.emplace_back(store.keyAt(at), store.getAt(at)->value);
    }
    return out;
}

// Opens the frames' bytes and checks the box against loading them one by
// one: keys, values, positions, dead frames, the auto-increment counter and
// the links of stored objects; then that later writes find their places.
void expectOpeningEqualsLoadingFrameByFrame(const std::vector<FramePtr>& frames, std::mt19937& rng,
                                            const std::string& round)
{
    TypeRegistryImpl registry;
    registry.registerAdapter(std::make_shared<test::PupilAdapter>());
    BinaryWriterImpl writer(registry);
    for (const FramePtr& f : frames)
        f->length = writer.writeFrame(*f);
    const auto span = writer.toBytes();
    auto bytes = std::make_shared<std::vector<std::uint8_t>>(span.begin(), span.end());

    Keystore oneByOne(thisBox);
    for (const FramePtr& f : frames)
        oneByOne.insertFrame(f);
    Keystore fromBytes(thisBox);
    ASSERT_EQ(fromBytes.loadBytes(bytes, bytes->size(), registry), -1);

    ASSERT_EQ(fromBytes.length(), oneByOne.length()) << round;
    EXPECT_EQ(fromBytes.deletedEntries(), oneByOne.deletedEntries()) << round;
    EXPECT_EQ(fromBytes.autoIncrement(), oneByOne.autoIncrement()) << round;
    for (std::size_t i = 0; i < fromBytes.length(); ++i) {
        const auto at = static_cast<std::int64_t>(i);
        ASSERT_EQ(fromBytes.keyAt(at), oneByOne.keyAt(at)) << round;
        const Value& read = fromBytes.getAt(at)->value;
        const Value& written = oneByOne.getAt(at)->value;
        if (auto pupil = read.recordAs<Pupil>()) {
            EXPECT_EQ(pupil->name, written.recordAs<Pupil>()->name);
            EXPECT_EQ(pupil->key(), fromBytes.keyAt(at)) << "linked at its first read";
            EXPECT_EQ(fromBytes.get(fromBytes.keyAt(at))->value.asRecord(), read.asRecord());
        } else {
            EXPECT_EQ(read, written) << round;
        }
    }
    // Later writes find their places among the keys that view the bytes.
    fromBytes.insertFrame(makeFrame("m", 1));
    fromBytes.insertFrame(makeDeletionFrame(someKeys()[rng() % someKeys().size()]));
    for (std::size_t i = 1; i < fromBytes.length(); ++i)
        EXPECT_LT(defaultKeyComparator(fromBytes.keyAt(static_cast<std::int64_t>(i - 1)),
                                       fromBytes.keyAt(static_cast<std::int64_t>(i))),
                  0);
}

} // namespace

TEST(KeystoreBytes, OpeningFromBytesEqualsLoadingFrameByFrame)
{
    std::mt19937 rng(11);
    for (int round = 0; round < 40; ++round)
        expectOpeningEqualsLoadingFrameByFrame(randomFrames(rng, static_cast<int>(rng() % 50), true), rng,
                                               "round " + std::to_string(round));
}

TEST(KeystoreBytes, OpeningAFileWhoseFramesBeginInKeyOrderEqualsLoadingFrameByFrame)
{
    // The first frames of each file hold distinct keys in key order (in
    // UTF-16 order, which differs from byte order), stored or deleted; then
    // come `tail` random frames, whose keys may be among them.
    std::mt19937 rng(23);
    for (const int tail : {0, 1, 5, 40}) {
        for (int round = 0; round < 10; ++round) {
            std::vector<Key> keys = someKeys();
            std::sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) { return KeyLess{}(a, b); });
            std::vector<FramePtr> frames;
            for (std::size_t i = 0; i < keys.size(); ++i) {
                if (rng() % 3 == 0)
                    continue;
                if (rng() % 5 == 0)
                    frames.push_back(makeDeletionFrame(keys[i]));
                else
                    frames.push_back(makeFrame(keys[i], Value(static_cast<std::int64_t>(i))));
            }
            for (const FramePtr& f : randomFrames(rng, tail, true))
                frames.push_back(f);
            expectOpeningEqualsLoadingFrameByFrame(frames, rng,
                                                   "tail " + std::to_string(tail) + " round " + std::to_string(round));
        }
    }
}

TEST(KeystoreBytes, OpeningThousandsOfFramesInKeyOrderEqualsLoadingFrameByFrame)
{
    // The opening sizes the index by what the first frames suggest; here the
    // first frames are long and the later short, then a tail stores and
    // deletes some of their keys again.
    std::mt19937 rng(31);
    std::vector<FramePtr> frames;
    for (std::int64_t i = 0; i < 3000; ++i) {
        if (rng() % 7 == 0)
            frames.push_back(makeDeletionFrame(i));
        else
            frames.push_back(makeFrame(i, i < 300 ? Value(std::string(200, 'x')) : Value(i)));
    }
    for (int i = 0; i < 40; ++i) {
        const auto key = static_cast<std::int64_t>(rng() % 3000);
        frames.push_back(rng() % 2 ? makeDeletionFrame(key) : makeFrame(key, Value(-key)));
    }
    expectOpeningEqualsLoadingFrameByFrame(frames, rng, "thousands");
}

TEST(KeystoreBytes, AWriteMergedAtOnceEqualsOneAppliedFrameByFrame)
{
    std::mt19937 rng(5);
    for (int round = 0; round < 60; ++round) {
        Keystore classic(thisBox), merged(thisBox);
        for (const FramePtr& f : randomFrames(rng, static_cast<int>(rng() % 8), false)) {
            classic.insertFrame(f);
            merged.insertFrame(f);
        }
        std::vector<BoxEvent> classicEvents, mergedEvents;
        classic.watch([&](const BoxEvent& e) { classicEvents.push_back(e); });
        merged.watch([&](const BoxEvent& e) { mergedEvents.push_back(e); });

        const auto frames = randomFrames(rng, 2 + static_cast<int>(rng() % 30), round % 3 == 0);
        const bool queued = classic.beginTransaction(frames);
        EXPECT_EQ(merged.beginBatch(frames), queued) << "round " << round;
        EXPECT_EQ(mergedEvents, classicEvents) << "round " << round;
        EXPECT_EQ(contentsOf(merged), contentsOf(classic)) << "round " << round;
        EXPECT_EQ(merged.deletedEntries(), classic.deletedEntries()) << "round " << round;
        EXPECT_EQ(merged.autoIncrement(), classic.autoIncrement()) << "round " << round;

        // Undoing it restores the same, with the same events.
        classicEvents.clear();
        mergedEvents.clear();
        classic.cancelTransaction();
        merged.cancelTransaction();
        EXPECT_EQ(mergedEvents, classicEvents) << "round " << round;
        EXPECT_EQ(contentsOf(merged), contentsOf(classic)) << "round " << round;
    }
}
