/*
 * Runs the file system against real files in a temporary folder and checks what ends up on disk.
 * Handle tests write through an open handle and read back by path. Lock tests fork children, since
 * the question is whether another process gets the lock, and learn the outcome from exit codes or
 * shared counters. The fault tests arm a failure first, because counting starts there, and then
 * check which calls throw.
 */
#include "wisp/io/faulty_file_system.h"
#include "wisp/io/file_error.h"
#include "wisp/support/temp_folder.h"

#include <atomic>
#include <chrono>
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using namespace wisp;

namespace {

// Runs fn in a child process; returns its exit code.
template <class F> int inChild(F fn)
{
    const pid_t pid = ::fork();
    // The child must leave through _exit: returning would run the rest of the test a second time,
    // and exit would run handlers inherited from the parent.
    if (pid == 0) {
        int rc = 1;
        try {
            rc = fn();
        } catch (...) {
            rc = 2;
        }
        ::_exit(rc);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    // A child killed by a signal gives -1, which cannot be mistaken for an exit code, as those are
    // never negative.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Returns 0 if the lock could be taken and 3 if it was refused, distinct from the 1 and 2 of
// inChild. The lock object is a temporary, so it is gone before the function returns.
int tryLock(const std::string& path)
{
    try {
        posixFileSystem().lock(path);
        return 0;
    } catch (const FileError&) {
        return 3;
    }
}

} // namespace

TEST(PosixFileSystem, HandleWritesReadsTruncatesAtOffsets)
{
    test::TempFolder dir;
    auto& fs = posixFileSystem();
    const std::string path = dir.file("a.bin");
    auto f = fs.open(path, FileSystem::OpenMode::ReadWrite);
    const std::uint8_t data[] = {1, 2, 3, 4, 5};
    f->writeAt(0, data, 5);
    // Overwrites the 4 and 5 in place, so the size stays 5.
    f->writeAt(3, data, 2);
    EXPECT_EQ(f->size(), 5u);
    EXPECT_EQ(fs.readAll(path), (std::vector<std::uint8_t>{1, 2, 3, 1, 2}));
    std::uint8_t buf[8] = {};
    // Only three bytes follow offset 2, so asking for 8 gives a short count, not an error.
    EXPECT_EQ(f->readAt(2, buf, 8), 3u);
    f->truncate(2);
    f->sync();
    EXPECT_EQ(fs.readAll(path), (std::vector<std::uint8_t>{1, 2}));

    fs.createFolders(dir.file("x/y/z"));
    EXPECT_TRUE(fs.exists(dir.file("x/y/z")));
    fs.rename(path, dir.file("x/b.bin"));
    EXPECT_FALSE(fs.exists(path));
    fs.syncFolder(dir.file("x"));
    fs.remove(dir.file("x/b.bin"));
    EXPECT_FALSE(fs.exists(dir.file("x/b.bin")));
    // Opening for reading does not create the renamed file again.
    EXPECT_THROW(fs.open(path, FileSystem::OpenMode::Read), FileError);
    EXPECT_THROW(fs.remove(path), FileError);
}

TEST(PosixFileSystem, ReadAllGivesEveryByteOfSmallAndLargeFiles)
{
    // Large files are read in pieces of 256 KiB; sizes around the piece.
    test::TempFolder dir;
    auto& fs = posixFileSystem();
    // Empty, one byte, exactly one piece, one byte more, and three pieces with a rest of 17.
    for (const std::size_t size : {std::size_t{0}, std::size_t{1}, std::size_t{256} << 10, (std::size_t{256} << 10) + 1,
                                   (std::size_t{768} << 10) + 17}) {
        std::vector<std::uint8_t> data(size);
        // i * 7 alone repeats every 256 bytes and would make all pieces equal. The second term
        // shifts them: byte 0 is 0, but byte 262144 is 1044 % 256 = 20, so a repeated or swapped
        // piece shows.
        for (std::size_t i = 0; i < size; ++i)
            data[i] = static_cast<std::uint8_t>(i * 7 + i / 251);
        const std::string path = dir.file("f" + std::to_string(size));
        // The handle is a temporary, closed before the file is read back.
        fs.open(path, FileSystem::OpenMode::ReadWriteTrunc)->writeAt(0, data.data(), data.size());
        EXPECT_EQ(fs.readAll(path), data) << size;
    }
}

TEST(PosixFileSystem, LockIsExclusiveAcrossProcessesAndFailingNeverDeletesIt)
{
    test::TempFolder dir;
    const std::string path = dir.file("box.lock");
    // Has to stay alive while the children try.
    auto held = posixFileSystem().lock(path);

    // A second process fails at once; afterwards a third fails too, so the
    // failed attempt neither released nor deleted the first one's lock.
    EXPECT_EQ(inChild([&] { return tryLock(path); }), 3);
    EXPECT_TRUE(std::filesystem::exists(path));
    EXPECT_EQ(inChild([&] { return tryLock(path); }), 3);

    held->releaseAndRemove();
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_EQ(inChild([&] { return tryLock(path); }), 0);
}

TEST(PosixFileSystem, LockWorksAgainAfterTheHolderRemovedIt)
{
    test::TempFolder dir;
    const std::string path = dir.file("box.lock");
    auto first = posixFileSystem().lock(path);
    first->releaseAndRemove();
    // The first lock object still exists here, so it is its release, not its destruction, that
    // makes the path free.
    auto second = posixFileSystem().lock(path);
    ASSERT_TRUE(std::filesystem::exists(path));
    // The path's file is the locked one: another process cannot get it.
    EXPECT_EQ(inChild([&] { return tryLock(path); }), 3);
}

TEST(FaultyFileSystem, FailsTheNthCallOfAKind)
{
    test::TempFolder dir;
    FaultyFileSystem fs;
    auto f = fs.open(dir.file("a"), FileSystem::OpenMode::ReadWrite);
    const std::uint8_t b[] = {7, 7};
    // The first write passes, the second throws, and the third passes again because one failure
    // was asked for.
    fs.failCall(2, FaultyFileSystem::Op::Write);
    f->writeAt(0, b, 2);
    f->truncate(1); // other kinds do not count
    EXPECT_THROW(f->writeAt(1, b, 2), FileError);
    f->writeAt(1, b, 2);
    EXPECT_EQ(f->size(), 3u);

    // The third argument is the number of failing calls in a row: sync and exists fail, the next
    // exists works.
    fs.failCall(1, FaultyFileSystem::Op::Any, 2);
    EXPECT_THROW(f->sync(), FileError);
    EXPECT_THROW(fs.exists(dir.file("a")), FileError);
    EXPECT_TRUE(fs.exists(dir.file("a")));
}

TEST(FaultyFileSystem, ByteBudgetWritesUpToItThenFails)
{
    test::TempFolder dir;
    FaultyFileSystem fs;
    auto f = fs.open(dir.file("a"), FileSystem::OpenMode::ReadWrite);
    const std::uint8_t b[] = {1, 2, 3, 4};
    // The first write uses 4 of the 6 bytes. The second gets 2 onto disk before it throws, leaving
    // a size of 6 and nothing for the third.
    fs.failAfterBytes(6);
    f->writeAt(0, b, 4);
    EXPECT_THROW(f->writeAt(4, b, 4), FileError);
    EXPECT_EQ(f->size(), 6u);
    EXPECT_THROW(f->writeAt(6, b, 1), FileError);
    fs.heal();
    f->writeAt(6, b, 1);
    EXPECT_EQ(f->size(), 7u);
}

TEST(PosixFileSystem, LockHoldersThatDeleteTheFileNeverOverlap)
{
    // Several processes take the lock, hold it briefly and delete the file
    // on release, as closing a box does. Whoever opened the file just before
    // a deletion must notice that it locked a deleted file.
    test::TempFolder dir;
    const std::string path = dir.file("race.lock");
    struct Shared {
        std::atomic<int> holders;
        std::atomic<int> overlaps;
        std::atomic<int> acquired;
    };
    // Shared memory, because ordinary variables would be copied by fork and each child would count
    // on its own.
    void* mem = ::mmap(nullptr, sizeof(Shared), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    ASSERT_NE(mem, MAP_FAILED);
    auto* shared = new (mem) Shared{};
    std::vector<pid_t> children;
    for (int c = 0; c < 4; ++c) {
        const pid_t pid = ::fork();
        if (pid == 0) {
            // Bounded by a count of lock takings, with a generous time limit
            // so that a loaded machine still gets enough rounds.
            const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
            // Checked before locking, so four children can end slightly above 2000.
            while (shared->acquired.load() < 2000 && std::chrono::steady_clock::now() < until) {
                try {
                    auto lock = posixFileSystem().lock(path);
                    // fetch_add returns the count before the addition; anything above 0 means
                    // another process is inside.
                    if (shared->holders.fetch_add(1) > 0)
                        shared->overlaps.fetch_add(1);
                    shared->acquired.fetch_add(1);
                    std::this_thread::sleep_for(std::chrono::microseconds(20));
                    // Must come before the release, or the next holder could still see this one
                    // and report a false overlap.
                    shared->holders.fetch_sub(1);
                    lock->releaseAndRemove();
                } catch (const FileError&) {
                }
            }
            ::_exit(0);
        }
        children.push_back(pid);
    }
    for (pid_t pid : children)
        ::waitpid(pid, nullptr, 0);
    EXPECT_EQ(shared->overlaps.load(), 0);
    // Without this, a lock that nobody ever gets would pass as free of overlaps.
    EXPECT_GT(shared->acquired.load(), 100);
    ::munmap(mem, sizeof(Shared));
}
