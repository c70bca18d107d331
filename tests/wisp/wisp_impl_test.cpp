/*
 * Runs a store against real files: opening boxes by name, registering adapters, locking between
 * processes, and holding boxes in memory until they are committed or dropped. Two helpers do the
 * outside checks: openInChild tries a box from another process, and folderState takes a snapshot
 * of a folder so that two moments can be compared. Many tests close a box and open it again,
 * because only that shows what reached the disk.
 */
#include "wisp/io/file_error.h"
#include "wisp/support/store_fixture.h"
#include "wisp/util/wisp_error.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <sys/wait.h>
#include <unistd.h>

using namespace wisp;
using wisp::test::errorOf;
using wisp::test::Note;
using wisp::test::Pupil;

namespace {

class WispImplTest : public test::StoreTest {};

// Opens the box in a child process: 0 when it opened, 3 when the lock was taken.
int openInChild(const std::string& folder, const std::string& name)
{
    const pid_t pid = ::fork();
    if (pid == 0) {
        // Stays 1 for a failure other than a FileError. The child catches everything and leaves
        // through _exit, so it neither returns into the test run nor runs the exit handlers it
        // copied from the parent.
        int rc = 1;
        try {
            WispImpl other;
            other.init(folder);
            other.openBox(name);
            rc = 0;
        } catch (const FileError&) {
            rc = 3;
        } catch (...) {
        }
        ::_exit(rc);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    // -1 stands for a child that ended by a signal, so a crash can't pass for one of the expected
    // codes.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Takes its id from the test and reads or writes no bytes, since only registration is tested with
// it.
class IdAdapter final : public RecordAdapter<Note> {
public:
    explicit IdAdapter(int id) : m_id(id) {}
    int typeId() const override { return m_id; }
    std::string valueTypeName() const override { return "Note"; }
    void writeRecord(BinaryWriter&, const Note&) const override {}
    std::shared_ptr<Note> readRecord(BinaryReader&) const override { return std::make_shared<Note>(); }

private:
    int m_id;
};

} // namespace

TEST_F(WispImplTest, BoxNamesAreCaseInsensitiveAndFilesLowerCase)
{
    auto box = store.openBox("settingsboxKlasse");
    EXPECT_EQ(box.name(), "settingsboxklasse");
    EXPECT_TRUE(std::filesystem::exists(dir.file("settingsboxklasse.wisp")));
    EXPECT_EQ(store.box("SETTINGSBOXklasse"), box);
    EXPECT_EQ(store.openBox("SettingsBoxKlasse"), box);
    EXPECT_TRUE(store.isBoxOpen("settingsBOXklasse"));
    EXPECT_EQ(store.getBoxWithoutCheckInternal("SETTINGSBOXKLASSE"), box.impl());
}

TEST_F(WispImplTest, AnOpenBoxIsFoundByNameWhateverTheCurrentFolder)
{
    auto a = store.openBox("pfadbox");
    a.put("root", "A");
    store.init(dir.file("other"));
    // Looking for an open box comes before the current folder: the name still leads to the box in
    // the first folder. Only after the close does it open a new, empty box in the second one.
    EXPECT_EQ(store.openBox("pfadbox"), a);
    a.close();
    auto b = store.openBox("pfadbox");
    EXPECT_TRUE(b.isEmpty());
    EXPECT_TRUE(std::filesystem::exists(dir.file("other/pfadbox.wisp")));
}

TEST_F(WispImplTest, BoxOfAnotherValueTypeFailsWithTheTypeItIsOpenWith)
{
    store.openBox<Pupil>("pupilbox");
    EXPECT_EQ(errorOf([&] { store.box("pupilbox"); }),
              "The box \"pupilbox\" is already open with the type Box<Pupil>.");
    // The message names the box in lower case, whatever spelling the caller used.
    EXPECT_EQ(errorOf([&] { store.openBox<Note>("PUPILBOX"); }),
              "The box \"pupilbox\" is already open with the type Box<Pupil>.");
    EXPECT_TRUE(store.isBoxOpen("pupilbox"));
    store.openBox("plain");
    EXPECT_EQ(errorOf([&] { store.box<Pupil>("plain"); }),
              "The box \"plain\" is already open with the type Box<Value>.");
    EXPECT_NO_THROW(store.box<Pupil>("pupilbox"));
}

TEST_F(WispImplTest, CloseClosesEveryBoxAndForgetsThem)
{
    auto a = store.openBox("a");
    auto b = store.openBox<Pupil>("b");
    a.put(1, 1);
    store.close();
    EXPECT_FALSE(a.isOpen());
    EXPECT_FALSE(b.isOpen());
    EXPECT_FALSE(store.isBoxOpen("a"));
    EXPECT_EQ(errorOf([&] { store.box("a"); }), "Box is not open: open it with Wisp.openBox() first.");
    EXPECT_FALSE(std::filesystem::exists(dir.file("a.lock")));
    // The store can be used again after close without a new init, and the value put before it
    // comes back from the file.
    EXPECT_EQ(store.openBox("a").get(1), Value(1));
}

TEST_F(WispImplTest, OpenBoxNamesFollowTheOpeningOrder)
{
    store.openBox("Zeta");
    auto a = store.openBox("alpha");
    store.openBox<Pupil>("mid");
    store.openBox("ZETA"); // already open: keeps its place
    using Names = std::vector<std::string>;
    EXPECT_EQ(store.openBoxNames(), (Names{"zeta", "alpha", "mid"}));
    a.close();
    store.openBox("alpha");
    // A closed box loses its place, so alpha moves from second to last when it is opened again.
    EXPECT_EQ(store.openBoxNames(), (Names{"zeta", "mid", "alpha"}));
    store.close();
    EXPECT_TRUE(store.openBoxNames().empty());
}

TEST(WispImplNoFolder, OpeningBeforeInitFails)
{
    WispImpl fresh;
    EXPECT_EQ(errorOf([&] { fresh.openBox("x"); }), "Wisp has no folder: call init or give the box a path.");
    EXPECT_FALSE(fresh.isBoxOpen("x"));
}

TEST_F(WispImplTest, RegistryTakesApplicationIdsZeroTo223)
{
    // Application ids are shifted by 32 on registration: 0 is found as 32 and 223 as 255, while
    // 224 would become 256, one more than a byte holds. The internal ids 16 to 18 lie below 32, so
    // no application id can land on them.
    WispImpl fresh;
    fresh.registerAdapter(std::make_shared<IdAdapter>(223));
    ASSERT_NE(fresh.findAdapterForTypeId(255), nullptr);
    fresh.registerAdapter(std::make_shared<IdAdapter>(0));
    EXPECT_NE(fresh.findAdapterForTypeId(32), nullptr);
    EXPECT_EQ(errorOf([&] { fresh.registerAdapter(std::make_shared<IdAdapter>(224)); }), "TypeId 224 not allowed.");
    EXPECT_EQ(errorOf([&] { fresh.registerAdapter(std::make_shared<IdAdapter>(-1)); }), "TypeId -1 not allowed.");
    fresh.registerAdapter(std::make_shared<IdAdapter>(5));
    EXPECT_EQ(errorOf([&] { fresh.registerAdapter(std::make_shared<IdAdapter>(5)); }),
              "An adapter is already registered for typeId 5.");
    // The internal adapters are there from the start.
    for (int id : {16, 17, 18})
        EXPECT_NE(fresh.findAdapterForTypeId(id), nullptr);
}

TEST_F(WispImplTest, SecondProcessFailsAtTheLockAndTheFirstKeepsIt)
{
    auto box = store.openBox("shared");
    box.put(1, "mine");
    EXPECT_EQ(openInChild(dir.path(), "shared"), 3);
    EXPECT_TRUE(std::filesystem::exists(dir.file("shared.lock")));
    // The second try shows that the first one did not take the lock file away when it failed. Had
    // it done so, this child could have made a new one and opened the box.
    EXPECT_EQ(openInChild(dir.path(), "shared"), 3);
    box.put(2, "still mine");
    box.close();
    EXPECT_EQ(openInChild(dir.path(), "shared"), 0);
    EXPECT_EQ(store.openBox("shared").length(), 2u);
}

TEST_F(WispImplTest, FailedOpeningLeavesNothingOpenAndTheLockFileInPlace)
{
    auto held = posixFileSystem().lock(dir.file("busy.lock"));
    EXPECT_THROW(store.openBox("busy"), FileError);
    EXPECT_FALSE(store.isBoxOpen("busy"));
    // The lock file belongs to the holder, so a failed opening must not remove it.
    EXPECT_TRUE(std::filesystem::exists(dir.file("busy.lock")));
    held->releaseAndRemove();
    EXPECT_NO_THROW(store.openBox("busy"));
}

namespace {

// Every entry of the folder with its bytes: what a write, a lock or a new
// file would change.
std::map<std::string, std::string> folderState(const std::string& folder)
{
    // Sorted by path, so two snapshots compare equal whatever order the folder is walked in.
    std::map<std::string, std::string> out;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        if (entry.is_directory()) {
            out[entry.path().string()] = "folder";
            continue;
        }
        std::ifstream in(entry.path(), std::ios::binary);
        out[entry.path().string()] = std::string(std::istreambuf_iterator<char>(in), {});
    }
    return out;
}

} // namespace

TEST_F(WispImplTest, AHeldBoxReadsItsFileKeepsItsWritesInMemoryAndADropLeavesTheFolderAsItWas)
{
    {
        auto box = store.openBox("settings");
        box.put("a", 1);
        box.put("b", "zwei");
        box.close();
    }
    // An empty subfolder, so that the snapshot covers a folder entry as well as files.
    const std::string other = dir.file("klasse");
    std::filesystem::create_directory(other);
    const auto before = folderState(dir.path());

    auto held = store.holdBox("settings", dir.path());
    auto fresh = store.holdBox("neu", dir.path());
    EXPECT_TRUE(store.hasHeldBoxes());
    EXPECT_EQ(store.box("SETTINGS"), held);
    EXPECT_EQ(held.get("b"), Value("zwei"));
    int events = 0;
    held.watch([&events](const BoxEvent&) { ++events; });
    held.put("a", 5);
    held.deleteKey("b");
    for (int i = 0; i < 200; ++i)
        fresh.put(i, i); // many writes: no compaction while held
    fresh.clear();
    fresh.put("x", 1);
    held.flush();
    // One event for the put and one for the delete. The writes to the other box don't count, as
    // the watcher belongs to this box.
    EXPECT_EQ(events, 2);
    EXPECT_EQ(held.get("a"), Value(5));
    EXPECT_EQ(fresh.length(), 1u);
    EXPECT_EQ(folderState(dir.path()), before);

    store.dropHeld();
    EXPECT_FALSE(store.hasHeldBoxes());
    EXPECT_FALSE(store.isBoxOpen("settings"));
    EXPECT_FALSE(held.isOpen());
    EXPECT_EQ(folderState(dir.path()), before);
    // The file still has 1. The 5 lived only in memory and went with the drop.
    EXPECT_EQ(store.openBox("settings").get("a"), Value(1));
}

TEST_F(WispImplTest, CommittingHeldBoxesLocksThemAndWritesWhatTheyHold)
{
    {
        auto box = store.openBox("settings");
        box.put("a", 1);
        box.put("b", 2);
        box.close();
    }
    const std::string folder = dir.file("klasse");
    auto held = store.holdBox("settings", dir.path());
    auto fresh = store.holdBox("neu", folder); // neither file nor folder yet
    held.put("a", 3);
    // Clears the entries read from the file as well as the new ones, so the commit has to carry
    // the removal of a and b to the disk, not just the later put.
    held.clear();
    held.put("c", 4);
    fresh.put("x", "y");
    store.commitHeld();
    EXPECT_FALSE(store.hasHeldBoxes());
    EXPECT_TRUE(std::filesystem::exists(dir.file("settings.lock")));
    // A commit turns held boxes into open ones, so from here on another process is kept out.
    EXPECT_EQ(openInChild(dir.path(), "settings"), 3);
    held.put("d", 5); // an open box like any other from now on
    fresh.close();
    held.close();
    EXPECT_FALSE(std::filesystem::exists(dir.file("settings.lock")));

    auto again = store.openBox("settings");
    // a and b are gone, c was written by the commit, and d came through the open box afterwards.
    EXPECT_EQ(std::vector<Key>(again.keys().begin(), again.keys().end()), (std::vector<Key>{Key("c"), Key("d")}));
    EXPECT_EQ(again.get("c"), Value(4));
    store.init(folder);
    EXPECT_EQ(store.openBox("neu").get("x"), Value("y"));
}

TEST_F(WispImplTest, AHeldBoxWhoseFileChangedOrIsLockedIsNotCommittedAndNothingIsWritten)
{
    for (const bool locked : {false, true}) {
        SCOPED_TRACE(locked ? "locked by another" : "changed since it was read");
        {
            auto box = store.openBox("settings");
            box.put("a", 1);
            box.close();
        }
        // Nothing stands in the way of this box, yet it must not be written either: one box that
        // can't be committed stops the whole commit.
        auto first = store.holdBox("erste", dir.path());
        first.put("x", 1);
        auto held = store.holdBox("settings", dir.path());
        held.put("a", 2);
        std::unique_ptr<FileLock> other;
        if (locked) {
            other = posixFileSystem().lock(dir.file("settings.lock"));
        } else {
            // A second store changes the file after it was read for holding, and ends before the
            // snapshot is taken.
            WispImpl process;
            process.init(dir.path());
            process.openBox("settings").put("a", 9);
        }
        // Taken after the outside change or lock, so any difference later can only come from the
        // commit or the drop. In the locked round it includes the lock file, which must stay too.
        const auto before = folderState(dir.path());
        if (locked)
            EXPECT_THROW(store.commitHeld(), FileError);
        else
            EXPECT_NE(errorOf([this] { store.commitHeld(); }).find("changed"), std::string::npos);
        // A failed commit keeps the boxes held, so the caller still has to drop them.
        EXPECT_TRUE(store.hasHeldBoxes());
        EXPECT_EQ(folderState(dir.path()), before);
        store.dropHeld();
        EXPECT_EQ(folderState(dir.path()), before);
        if (other)
            other->releaseAndRemove();
        // The next round starts without the file this one left behind.
        std::filesystem::remove(dir.file("settings.wisp"));
    }
}

TEST_F(WispImplTest, ABoxThatNeedsARepairOrACompactionSettledIsNotHeld)
{
    {
        auto box = store.openBox("kaputt");
        box.put("a", 1);
        box.close();
        // Appends to the closed file, so a good entry is followed by bytes that don't belong to
        // it.
        std::ofstream(dir.file("kaputt.wisp"), std::ios::app | std::ios::binary) << "\x7f\x01garbage";
        // An empty compaction file with no box file beside it.
        std::ofstream(dir.file("halb.wispc"), std::ios::binary) << "";
    }
    store.openBox("offen");
    const auto before = folderState(dir.path());
    for (const char* name : {"kaputt", "halb"}) {
        SCOPED_TRACE(name);
        EXPECT_THROW(store.holdBox(name, dir.path()), WispError);
        EXPECT_FALSE(store.isBoxOpen(name));
        EXPECT_FALSE(store.hasHeldBoxes());
    }
    // A box that is already open can't be held as well.
    EXPECT_THROW(store.holdBox("offen", dir.path()), WispError);
    EXPECT_FALSE(store.hasHeldBoxes());
    // Refusing to hold also means leaving the damaged file and the leftover compaction file
    // untouched.
    EXPECT_EQ(folderState(dir.path()), before);
}
