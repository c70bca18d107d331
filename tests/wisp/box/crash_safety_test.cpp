#include "wisp/support/store_fixture.h"

#include <chrono>
#include <csignal>
#include <gtest/gtest.h>
#include <map>
#include <random>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using namespace wisp;

namespace {

class CrashSafetyTest : public test::StoreTest {};

std::vector<std::uint8_t> readFile(const std::string& path)
{
    return posixFileSystem().readAll(path);
}

void writeFile(const std::string& path, const std::vector<std::uint8_t>& bytes, std::size_t n)
{
    auto f = posixFileSystem().open(path, FileSystem::OpenMode::ReadWriteTrunc);
    f->writeAt(0, bytes.data(), n);
}

// Operation n of the writer below: key n % 40 gets a text that names n.
std::string valueOf(std::int64_t n)
{
    return "op " + std::to_string(n) + std::string(n % 17 * 7, '.');
}

std::map<std::int64_t, std::string> stateAfter(std::int64_t ops)
{
    std::map<std::int64_t, std::string> state;
    for (std::int64_t n = 0; n < ops; ++n)
        state[n % 40] = valueOf(n);
    return state;
}

} // namespace

TEST_F(CrashSafetyTest, CutAtEveryByteOpensWithTheFramesWhollyBeforeTheCut)
{
    auto box = store.openBox("cut");
    std::vector<std::uint64_t> ends; // file length after each write
    const std::vector<std::pair<Key, Value>> writes{
        {Key(1), "one"},        {Key("name"), Value(std::make_shared<test::Note>("Ärger"))},
        {Key(1), 2.5},          {Key(2), makeList(ElementType::Int, {1, 2, 3})},
        {Key("name"), Value()}, {Key(3), true}};
    for (const auto& [key, value] : writes) {
        box.put(key, value);
        ends.push_back(fileSize("cut"));
    }
    box.deleteKey(1);
    ends.push_back(fileSize("cut"));
    box.close();
    const auto whole = readFile(dir.file("cut.wisp"));
    ASSERT_EQ(whole.size(), ends.back());

    for (std::size_t cut = 0; cut <= whole.size(); ++cut) {
        SCOPED_TRACE(cut);
        writeFile(dir.file("cut.wisp"), whole, cut);
        std::size_t sound = 0;
        while (sound < ends.size() && ends[sound] <= cut)
            ++sound;
        // The reference: the same writes, only the sound ones, in memory.
        std::map<Key, Value, KeyLess> expected;
        for (std::size_t i = 0; i < sound && i < writes.size(); ++i)
            expected[writes[i].first] = writes[i].second;
        if (sound == ends.size())
            expected.erase(Key(1));

        testing::internal::CaptureStderr();
        box = store.openBox("cut");
        testing::internal::GetCapturedStderr();
        const auto got = box.toMap();
        ASSERT_EQ(got.size(), expected.size());
        for (const auto& [key, value] : expected) {
            ASSERT_TRUE(got.count(key));
            if (value.isRecord())
                EXPECT_EQ(got.at(key).recordAs<test::Note>()->text, "Ärger");
            else
                EXPECT_EQ(got.at(key), value);
        }
        EXPECT_EQ(fileSize("cut"), sound == 0 ? 0 : ends[sound - 1]);
        box.close();
    }
}

TEST_F(CrashSafetyTest, KilledWriterAlwaysLeavesAPrefixOfItsWrites)
{
    // Each round the writer tells through a pipe when it has finished its
    // first writes, and only then the random wait before the kill starts: on
    // a busy machine starting the writer can take longer than any fixed wait.
    constexpr std::int64_t kWritesBeforeSignal = 30;
    std::mt19937 rng(20240531);
    std::int64_t done = 0;
    for (int round = 0; round < 25; ++round) {
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        const pid_t pid = ::fork();
        if (pid == 0) {
            // The writer: carries on from what the box holds.
            ::close(ready[0]);
            WispImpl child;
            child.init(dir.path());
            auto box = child.openBox("crash");
            std::int64_t n = 0;
            for (const Value& v : box.values())
                n = std::max(n, static_cast<std::int64_t>(std::stoll(v.asString().substr(3))) + 1);
            for (const std::int64_t first = n;; ++n) {
                box.put(n % 40, valueOf(n));
                if (n + 1 - first == kWritesBeforeSignal) {
                    const char signal = 1;
                    if (::write(ready[1], &signal, 1) != 1)
                        ::_exit(1);
                }
            }
        }
        ::close(ready[1]);
        char signal = 0;
        const bool started = ::read(ready[0], &signal, 1) == 1;
        ::close(ready[0]);
        if (started)
            std::this_thread::sleep_for(std::chrono::microseconds(rng() % 20000));
        ::kill(pid, SIGKILL);
        int status = 0;
        ::waitpid(pid, &status, 0);
        ASSERT_TRUE(started) << "round " << round;
        ASSERT_TRUE(WIFSIGNALED(status));

        testing::internal::CaptureStderr();
        auto box = store.openBox("crash");
        testing::internal::GetCapturedStderr();
        std::int64_t ops = 0;
        for (const Value& v : box.values())
            ops = std::max(ops, static_cast<std::int64_t>(std::stoll(v.asString().substr(3))) + 1);
        // Writes that returned before the kill are in the file; so, over 25
        // rounds, the writer got far enough for compactions to have run and
        // been cut short.
        ASSERT_GE(ops, done + kWritesBeforeSignal) << "round " << round;
        std::map<std::int64_t, std::string> got;
        for (const Key& key : box.keys())
            got[key.asInt()] = box.get(key).asString();
        ASSERT_EQ(got, stateAfter(ops)) << "round " << round;
        done = ops;
        box.close();
    }
}
