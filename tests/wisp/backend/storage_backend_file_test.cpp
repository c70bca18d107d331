/*
 * Runs the box storage against real files in temporary folders and compares both the bytes on disk
 * and the positions kept in memory. The usual path is to write a file, open it through
 * BackendManager, call lockAndLoad with a loader that judges the content, and then append, compact
 * or clear. The box content is arbitrary bytes, not encoded frames, because the loader alone
 * decides here what counts as sound. The tests hold on to the frame pointers they pass in, since
 * the backend reports where a frame landed by changing its offset.
 */
#include "wisp/backend/backend_manager.h"
#include "wisp/io/faulty_file_system.h"
#include "wisp/io/file_error.h"
#include "wisp/support/temp_folder.h"
#include "wisp/util/wisp_error.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <random>

using namespace wisp;
namespace fs = std::filesystem;

namespace {

// The same seed gives the same bytes, and their variety lets a comparison notice a range copied
// from the wrong place.
std::vector<std::uint8_t> pattern(std::size_t n, unsigned seed)
{
    std::vector<std::uint8_t> bytes(n);
    std::mt19937 rng(seed);
    for (auto& b : bytes)
        b = static_cast<std::uint8_t>(rng());
    return bytes;
}

// A frame that claims length bytes at offset, whatever the file really holds there; an offset of
// -1 stands for a frame not yet written.
FramePtr placed(std::int64_t offset, std::uint32_t length)
{
    auto f = makeFrame(Key(static_cast<std::int64_t>(offset)), Value(1));
    f->offset = offset;
    f->length = length;
    return f;
}

std::vector<std::uint8_t> fileBytes(const std::string& path)
{
    return posixFileSystem().readAll(path);
}

void writeFile(const std::string& path, const std::vector<std::uint8_t>& bytes)
{
    auto f = posixFileSystem().open(path, FileSystem::OpenMode::ReadWriteTrunc);
    f->writeAt(0, bytes.data(), bytes.size());
}

// Accepts the whole file: -1 means no cut, while a loader that finds damage returns the offset to
// cut at, as the recovery test does with 25.
const StorageBackendFile::Loader soundFile = [](const std::vector<std::uint8_t>&) { return std::int64_t{-1}; };

} // namespace

TEST(BackendManager, CreatesFoldersAndBoxFileAndIgnoresATrailingSeparator)
{
    test::TempFolder dir;
    BackendManager manager;
    const std::string folder = dir.file("a/b/c");
    auto first = manager.open("pupilbox", folder + "/");
    EXPECT_EQ(first->path(), folder + "/pupilbox.wisp");
    EXPECT_EQ(first->lockPath(), folder + "/pupilbox.lock");
    EXPECT_TRUE(fs::exists(folder + "/pupilbox.wisp"));
    EXPECT_EQ(fs::file_size(folder + "/pupilbox.wisp"), 0u);
    EXPECT_FALSE(fs::exists(folder + "/pupilbox.lock")); // made by initialize, not here
    auto second = manager.open("pupilbox", folder);
    EXPECT_EQ(second->path(), first->path());

    try {
        manager.open("pupilbox", std::nullopt);
        FAIL();
    } catch (const WispError& e) {
        EXPECT_STREQ(e.what(), "WispError: Wisp has no folder: call init or give the box a path.");
    }
}

TEST(BackendManager, SettlesALeftoverCompactionFile)
{
    test::TempFolder dir;
    BackendManager manager;
    const auto old = pattern(10, 1);
    const auto compacted = pattern(6, 2);

    // Beside a box file: the compaction did not finish, the box file is whole.
    writeFile(dir.file("x.wisp"), old);
    writeFile(dir.file("x.wispc"), compacted);
    EXPECT_EQ(manager.findWispFileAndCleanUp("x", dir.path()), dir.file("x.wisp"));
    EXPECT_FALSE(fs::exists(dir.file("x.wispc")));
    EXPECT_EQ(fileBytes(dir.file("x.wisp")), old);

    // Alone: the rename was under way; the compaction file is the box file.
    writeFile(dir.file("y.wispc"), compacted);
    testing::internal::CaptureStderr();
    auto backend = manager.open("y", dir.path());
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Finishing an interrupted compaction.\n");
    EXPECT_FALSE(fs::exists(dir.file("y.wispc")));
    EXPECT_EQ(fileBytes(dir.file("y.wisp")), compacted);
    EXPECT_EQ(backend->writeOffset(), 6u);
}

TEST(StorageBackendFile, CompactionKeepsLiveFramesInFileOrder)
{
    test::TempFolder dir;
    const auto bytes = pattern(130, 3);
    writeFile(dir.file("b.wisp"), bytes);
    auto backend = BackendManager().open("b", dir.path());
    backend->lockAndLoad(soundFile);

    // Live bytes are 0 to 20, 40 to 55 and 90 to 120, end excluded. Closing the gaps moves b to 20
    // and c to 20 + 15 = 35, and the file ends at 65.
    auto a = placed(0, 20), b = placed(40, 15), c = placed(90, 30);
    auto pending = makeFrame(Key(9), Value(2)); // its write never reached the file
    backend->setCompacting();
    // The frames come out of file order on purpose: the copy has to follow their offsets, and
    // pending, which has none, has to be left out with its offset still -1.
    backend->compact({c, pending, a, b});

    std::vector<std::uint8_t> expected(bytes.begin(), bytes.begin() + 20);
    expected.insert(expected.end(), bytes.begin() + 40, bytes.begin() + 55);
    expected.insert(expected.end(), bytes.begin() + 90, bytes.begin() + 120);
    EXPECT_EQ(fileBytes(dir.file("b.wisp")), expected);
    EXPECT_EQ(expected.size(), 65u);
    EXPECT_EQ(a->offset, 0);
    EXPECT_EQ(b->offset, 20);
    EXPECT_EQ(c->offset, 35);
    EXPECT_EQ(pending->offset, -1);
    EXPECT_EQ(backend->writeOffset(), 65u);
    EXPECT_FALSE(backend->isCompacting());
    EXPECT_FALSE(fs::exists(dir.file("b.wispc")));
    backend->close();
}

TEST(StorageBackendFile, CompactionStreamsFramesAndGapsLargerThanItsBuffer)
{
    test::TempFolder dir;
    std::mt19937 rng(42);
    std::vector<FramePtr> frames;
    std::vector<std::uint8_t> expected;
    std::int64_t pos = 0;
    const auto bytes = pattern(2000000, 4);
    while (true) {
        // About one frame in ten is 70000 to 99999 bytes and about one gap in eight 65000 to
        // 114999; the rest are small, so short and long copies and skips mix in one run.
        const std::uint32_t len = rng() % 10 == 0 ? 70000 + rng() % 30000 : 8 + rng() % 2000;
        const std::int64_t gap = rng() % 8 == 0 ? 65000 + rng() % 50000 : rng() % 300;
        if (pos + gap + len > static_cast<std::int64_t>(bytes.size()))
            break;
        frames.push_back(placed(pos + gap, len));
        expected.insert(expected.end(), bytes.begin() + pos + gap, bytes.begin() + pos + gap + len);
        pos += gap + len;
    }
    ASSERT_GT(frames.size(), 20u);
    writeFile(dir.file("s.wisp"), bytes);
    auto backend = BackendManager().open("s", dir.path());
    backend->lockAndLoad(soundFile);
    // Shuffled only after expected was built in file order, so the result matches only if the
    // compaction restores that order itself.
    std::shuffle(frames.begin(), frames.end(), rng);
    backend->compact(frames);
    EXPECT_EQ(fileBytes(dir.file("s.wisp")), expected);
    EXPECT_EQ(backend->writeOffset(), expected.size());
}

TEST(StorageBackendFile, CompactionOfAFileThatEndsEarlyKeepsTheOldFile)
{
    test::TempFolder dir;
    const auto bytes = pattern(50, 5);
    writeFile(dir.file("e.wisp"), bytes);
    auto backend = BackendManager().open("e", dir.path());
    backend->lockAndLoad(soundFile);
    // b claims bytes 40 to 55 but the file ends at 50, so the copy runs out five bytes short.
    auto a = placed(0, 20), b = placed(40, 15);
    backend->setCompacting();
    try {
        backend->compact({a, b});
        FAIL();
    } catch (const WispError& e) {
        EXPECT_EQ(e.message(), "Could not compact box: the file ended early.");
    }
    EXPECT_EQ(fileBytes(dir.file("e.wisp")), bytes);
    EXPECT_EQ(a->offset, 0);
    // In the compacted file b would start at 20. Its offset must stay 40, because the old file
    // remains in use and the frame has to be found there.
    EXPECT_EQ(b->offset, 40);
    EXPECT_TRUE(backend->isCompacting());
    EXPECT_TRUE(fs::exists(dir.file("e.wispc"))); // removed at the next opening

    // The old file is still the one written to.
    auto f = placed(-1, 3);
    backend->append({1, 2, 3}, {f});
    EXPECT_EQ(f->offset, 50);
    EXPECT_EQ(fs::file_size(dir.file("e.wisp")), 53u);
}

TEST(StorageBackendFile, RecoveryCutsTheTailAndTheNextWriteStartsAtTheCut)
{
    test::TempFolder dir;
    writeFile(dir.file("r.wisp"), pattern(40, 6));
    auto backend = BackendManager().open("r", dir.path());
    testing::internal::CaptureStderr();
    // The loader is handed the whole file and its result, 25, becomes the new file size: bytes 25
    // to 39 are dropped.
    backend->lockAndLoad([](const std::vector<std::uint8_t>& all) {
        EXPECT_EQ(all.size(), 40u);
        return std::int64_t{25};
    });
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Repairing damaged box.\n");
    EXPECT_EQ(fs::file_size(dir.file("r.wisp")), 25u);
    auto f1 = placed(-1, 2), f2 = placed(-1, 3);
    // One write carries both frames; offsets follow from the lengths, 25 for f1 and 25 + 2 = 27
    // for f2, which ends at 30.
    backend->append({9, 9, 8, 8, 8}, {f1, f2});
    EXPECT_EQ(f1->offset, 25);
    EXPECT_EQ(f2->offset, 27);
    EXPECT_EQ(fs::file_size(dir.file("r.wisp")), 30u);
}

TEST(StorageBackendFile, ClearEmptiesTheFileAndCloseRemovesTheLockFile)
{
    test::TempFolder dir;
    writeFile(dir.file("c.wisp"), pattern(30, 7));
    auto backend = BackendManager().open("c", dir.path());
    backend->lockAndLoad(soundFile);
    EXPECT_TRUE(fs::exists(dir.file("c.lock")));
    backend->clear();
    EXPECT_EQ(fs::file_size(dir.file("c.wisp")), 0u);
    auto f = placed(-1, 4);
    backend->append({1, 2, 3, 4}, {f});
    // Clearing must also reset the write offset, or this append would land at 30 and leave a hole
    // before it.
    EXPECT_EQ(f->offset, 0);
    backend->flush();
    backend->close();
    EXPECT_FALSE(fs::exists(dir.file("c.lock")));
    EXPECT_EQ(fileBytes(dir.file("c.wisp")), (std::vector<std::uint8_t>{1, 2, 3, 4}));
    EXPECT_THROW(backend->append({5}, {placed(-1, 1)}), FileError);
}

TEST(StorageBackendFile, FailedAppendLeavesTheFileAsBeforeAndTheNextAppendInPlace)
{
    test::TempFolder dir;
    FaultyFileSystem faulty;
    auto backend = BackendManager(faulty).open("f", dir.path());
    backend->lockAndLoad(soundFile);
    auto first = placed(-1, 4);
    backend->append({1, 1, 1, 1}, {first});

    // Half the batch reaches the disk before the failure: cut away again.
    faulty.failAfterBytes(3);
    auto a = placed(-1, 2), b = placed(-1, 4);
    EXPECT_THROW(backend->append({2, 2, 3, 3, 3, 3}, {a, b}), FileError);
    // Both bytes of a did reach the file, yet it stays unplaced: offsets are set only once the
    // whole batch is written.
    EXPECT_EQ(a->offset, -1);
    EXPECT_EQ(b->offset, -1);
    EXPECT_EQ(backend->writeOffset(), 4u);
    EXPECT_EQ(fileBytes(dir.file("f.wisp")), (std::vector<std::uint8_t>{1, 1, 1, 1}));
    faulty.heal();

    // The write fails and so does the cut: the next write cuts first.
    faulty.failAfterBytes(2);
    faulty.failCall(1, FaultyFileSystem::Op::Truncate);
    EXPECT_THROW(backend->append({4, 4, 4, 4, 4, 4}, {placed(-1, 6)}), FileError);
    EXPECT_EQ(fs::file_size(dir.file("f.wisp")), 6u);
    faulty.heal();
    auto c = placed(-1, 1);
    // Writing at 4 without cutting first would leave 1, 1, 1, 1, 5, 4, with a stale byte behind
    // the new frame.
    backend->append({5}, {c});
    EXPECT_EQ(c->offset, 4);
    EXPECT_EQ(fileBytes(dir.file("f.wisp")), (std::vector<std::uint8_t>{1, 1, 1, 1, 5}));
}

TEST(StorageBackendFile, FailingToLockNeverDeletesTheHeldLockFile)
{
    test::TempFolder dir;
    // Kept in a variable to the end of the test, because the last attempt must still find the lock
    // taken.
    auto holder = posixFileSystem().lock(dir.file("l.lock"));
    auto backend = BackendManager().open("l", dir.path());
    EXPECT_THROW(backend->lockAndLoad(soundFile), FileError);
    // This backend did not get the lock, so closing it must leave the file alone; it belongs to
    // holder.
    backend->close();
    EXPECT_TRUE(fs::exists(dir.file("l.lock")));
    // Still held: another attempt fails too.
    auto again = BackendManager().open("l", dir.path());
    EXPECT_THROW(again->lockAndLoad(soundFile), FileError);
}
