#include "wisp/io/file_error.h"
#include "wisp/support/store_fixture.h"
#include "wisp/util/wisp_error.h"

#include <gtest/gtest.h>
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
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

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
    EXPECT_TRUE(std::filesystem::exists(dir.file("busy.lock")));
    held->releaseAndRemove();
    EXPECT_NO_THROW(store.openBox("busy"));
}
