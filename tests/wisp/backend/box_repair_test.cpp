/*
 * Damages box files on disk and checks how the next opening deals with them. A frame that is
 * broken or torn is cut off with everything after it, kept in a side file and reported to the
 * repair handler; an intact frame that cannot be decoded makes the opening throw and leaves the
 * file alone. Each row of kCases damages a file of 20 frames and says which outcome is due. The
 * helpers read, build and walk frames by their little-endian length field. The first store has to
 * be closed before the bytes are changed, and the handler set before the box is opened.
 */
#include "wisp/backend/box_repair.h"
#include "wisp/backend/frame_salvage.h"
#include "wisp/binary/value_text.h"
#include "wisp/io/faulty_file_system.h"
#include "wisp/support/temp_folder.h"
#include "wisp/util/crc32.h"
#include "wisp/wisp_impl.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace wisp {
namespace {

using Bytes = std::vector<std::uint8_t>;

// A file that cannot be opened reads as empty.
Bytes readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void writeFile(const std::string& path, const Bytes& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

// Low byte first. The caller makes sure that four bytes are there from `at` on.
std::uint32_t u32(const Bytes& b, std::size_t at)
{
    return std::uint32_t(b[at]) | std::uint32_t(b[at + 1]) << 8 | std::uint32_t(b[at + 2]) << 16 |
           std::uint32_t(b[at + 3]) << 24;
}

void putU32(Bytes& b, std::size_t at, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        b[at + std::size_t(i)] = std::uint8_t(v >> (8 * i));
}

// A sound frame: length, `keyBytes` (key type byte and key), `value` (type
// byte and payload), checksum.
Bytes soundFrame(const Bytes& keyBytes, const Bytes& value)
{
    Bytes frame(4, 0);
    frame.insert(frame.end(), keyBytes.begin(), keyBytes.end());
    frame.insert(frame.end(), value.begin(), value.end());
    // The length counts the whole frame, itself and the checksum still to come included. With
    // kIntKey99 and a two-byte value it is 4 + 5 + 2 + 4 = 15. It has to be set before the
    // checksum is computed, because the checksum covers it: bytes 0 to 10 here, stored at 11 to
    // 14.
    putU32(frame, 0, std::uint32_t(frame.size() + 4));
    const std::uint32_t crc = Crc32::compute(frame.data(), 0, frame.size());
    frame.resize(frame.size() + 4);
    putU32(frame, frame.size() - 4, crc);
    return frame;
}

// Key type 0, then 99 in four bytes, low byte first. The boxes use keys 0 to 19, so a frame with
// this key replaces no entry.
const Bytes kIntKey99{0x00, 99, 0, 0, 0};

// The files below a folder, by name.
std::vector<std::string> namesIn(const std::string& folder)
{
    std::vector<std::string> out;
    for (const auto& e : std::filesystem::directory_iterator(folder))
        out.push_back(e.path().filename().string());
    std::sort(out.begin(), out.end());
    return out;
}

// One way of damaging a sound box file of 20 frames: it gets the file and the
// offsets of its frames, changes the file, and returns where the opening
// must cut it (nothing: the opening must fail and leave it as it is).
struct DamageCase {
    const char* name;
    std::optional<std::size_t> (*damage)(Bytes& file, const std::vector<std::size_t>& frames);
    bool torn; // a cut without a message
    // Where an opening fails: the index of the undecodable frame in the
    // damaged file and its key (nullptr: the key cannot be read).
    int badFrame = -1;
    const char* badKey = nullptr;
};

// Lets GoogleTest print the row's name in its messages instead of the raw bytes of the struct.
void PrintTo(const DamageCase& c, std::ostream* os)
{
    *os << c.name;
}

const DamageCase kCases[] = {
    {"ChecksumFlippedInTheMiddle",
     [](Bytes& f, const std::vector<std::size_t>& at) -> std::optional<std::size_t> {
         // Byte 6 lies behind the four length bytes and the key type, so the length still leads to
         // the next frame but the stored checksum no longer fits the content.
         f[at[10] + 6] ^= 0x20;
         return at[10];
     },
     false, -1, nullptr},
    {"LengthThreeWithBytesAfterIt",
     [](Bytes& f, const std::vector<std::size_t>& at) -> std::optional<std::size_t> {
         // Less than the length field's own four bytes, so no frame can have it and the next one
         // cannot be found from here. The sound frames behind it go into the cut part too.
         putU32(f, at[10], 3);
         return at[10];
     },
     false, -1, nullptr},
    {"TornLastFrame",
     [](Bytes& f, const std::vector<std::size_t>& at) -> std::optional<std::size_t> {
         // Leaves the length and three more bytes of the last frame: the file ends before the
         // frame does.
         f.resize(at[19] + 7);
         return at[19];
     },
     true, -1, nullptr},
    {"RandomBytesInTheMiddle",
     [](Bytes& f, const std::vector<std::size_t>& at) -> std::optional<std::size_t> {
         // The fixed seed gives the same bytes on every run. Frame 10 keeps its length, frames 11
         // to 13 are overwritten whole, and the sound frames from 14 on are still cut.
         std::mt19937 random(18);
         for (std::size_t i = at[10] + 4; i < at[14]; ++i)
             f[i] = std::uint8_t(random());
         return at[10];
     },
     false, -1, nullptr},
    {"CountOfTwoToTheThirtyOne",
     [](Bytes& f, const std::vector<std::size_t>&) -> std::optional<std::size_t> {
         // The four bytes after the type are 0x80000000, low byte first, which is 2147483648.
         // Length and checksum are right, so the frame counts as intact and only its decoding
         // fails. Appended behind frames 0 to 19, it has index 20.
         const Bytes frame = soundFrame(kIntKey99, {0x06, 0x00, 0x00, 0x00, 0x80});
         f.insert(f.end(), frame.begin(), frame.end());
         return std::nullopt;
     },
     false, 20, "99"},
    {"KeyWithInvalidUtf8",
     [](Bytes& f, const std::vector<std::size_t>& at) -> std::optional<std::size_t> {
         // A key of type 1 with length 2 and the bytes FF FE, which occur in no UTF-8 text.
         // Inserted before the old frame 5 it takes index 5, and no key can be reported for it.
         const Bytes frame = soundFrame({0x01, 0x02, 0xFF, 0xFE}, {0x03, 0x01});
         f.insert(f.begin() + std::ptrdiff_t(at[5]), frame.begin(), frame.end());
         return std::nullopt;
     },
     false, 5, nullptr},
    {"TypeByteThirteen",
     [](Bytes& f, const std::vector<std::size_t>&) -> std::
                                                       optional<std::size_t> {
                                                           const Bytes frame = soundFrame(kIntKey99, {0x0D, 0x01});
                                                           f.insert(f.end(), frame.begin(), frame.end());
                                                           return std::nullopt;
                                                       },
     false, 20, "99"},
};

class BoxRepairTable : public ::testing::TestWithParam<DamageCase> {};

TEST_P(BoxRepairTable, CutKeepsTheCutPartAsideAndReportsItElseTheOpeningFailsAndChangesNothing)
{
    const DamageCase& c = GetParam();
    test::TempFolder folder;
    {
        WispImpl store;
        store.init(folder.path());
        auto box = store.openBox("notes");
        for (int i = 0; i < 20; ++i)
            box.put(i, "Eintrag " + std::to_string(i));
        store.close();
    }
    const std::string path = folder.file("notes.wisp");
    Bytes file = readFile(path);
    std::vector<std::size_t> frames;
    // Adding a frame's length to its offset gives the next frame; one put made one frame, hence
    // 20.
    for (std::size_t at = 0; at < file.size(); at += u32(file, at))
        frames.push_back(at);
    ASSERT_EQ(frames.size(), 20u);
    const std::optional<std::size_t> cut = c.damage(file, frames);
    writeFile(path, file);

    WispImpl store;
    store.init(folder.path());
    std::vector<BoxRepair> reports;
    store.setRepairHandler([&](const BoxRepair& r) { reports.push_back(r); });
    // Looks at the bytes in memory, before any opening can change the file. It finds only frames
    // that are whole but do not decode, so it stays empty for the rows that expect a cut.
    const std::optional<UndecodableFrame> undecodable = findUndecodableFrame(file.data(), file.size(), store);
    if (!cut) {
        EXPECT_ANY_THROW(store.openBox("notes"));
        EXPECT_TRUE(reports.empty());
        EXPECT_EQ(readFile(path), file);
        // Neither a side file nor a lock file stays behind after the failed opening.
        EXPECT_EQ(namesIn(folder.path()), std::vector<std::string>{"notes.wisp"});
        // The frame that made the opening fail, named by its key.
        std::vector<std::size_t> damaged;
        // Walked anew because an inserted frame moves those behind it. The added frames have
        // correct lengths, so the walk still works.
        for (std::size_t at = 0; at < file.size(); at += u32(file, at))
            damaged.push_back(at);
        ASSERT_TRUE(undecodable);
        EXPECT_EQ(undecodable->offset, damaged.at(std::size_t(c.badFrame)));
        EXPECT_EQ(undecodable->key.has_value(), c.badKey != nullptr);
        if (c.badKey && undecodable->key) {
            EXPECT_EQ(keyToString(*undecodable->key), c.badKey);
        }
        // Without that frame the file opens with every entry.
        const SalvagedFrames salvaged = salvageFrames(file.data(), file.size(), store);
        // Of 21 frames only the bad one is dropped, and salvaging goes on behind it to the end of
        // the file.
        EXPECT_EQ(salvaged.kept, 20u);
        EXPECT_EQ(salvaged.dropped, 1u);
        EXPECT_EQ(salvaged.bytesLeft, 0u);
        writeFile(folder.file("salvaged.wisp"), salvaged.bytes);
        const auto rescued = store.openBox("salvaged");
        ASSERT_EQ(rescued.length(), 20u);
        EXPECT_EQ(rescued.get(19).asString(), "Eintrag 19");
        return;
    }
    // Up to the cut every frame decodes; the rest is left.
    EXPECT_FALSE(undecodable);
    const SalvagedFrames salvaged = salvageFrames(file.data(), file.size(), store);
    EXPECT_EQ(salvaged.bytes, Bytes(file.begin(), file.begin() + std::ptrdiff_t(*cut)));
    EXPECT_EQ(salvaged.dropped, 0u);
    // For the torn row these are the 7 bytes that remained of frame 19.
    EXPECT_EQ(salvaged.bytesLeft, file.size() - *cut);

    testing::internal::CaptureStderr();
    auto box = store.openBox("notes");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Repairing damaged box.\n");
    ASSERT_EQ(reports.size(), 1u);
    // A copy: the second opening below adds to `reports`, which may move its elements.
    const BoxRepair r = reports[0];
    EXPECT_EQ(r.file, path);
    EXPECT_EQ(r.offset, *cut);
    EXPECT_EQ(r.bytesKept, file.size() - *cut);
    EXPECT_EQ(r.torn, c.torn);
    // The side file beside the box holds the cut part, byte for byte.
    const std::string side = std::filesystem::path(r.sideFile).filename().string();
    EXPECT_EQ(side.rfind("notes.wisp.damaged-", 0), 0u) << side;
    EXPECT_EQ(side.size(), std::string("notes.wisp.damaged-yyyyMMdd-HHmmss").size()) << side;
    EXPECT_EQ(readFile(r.sideFile), Bytes(file.begin() + std::ptrdiff_t(*cut), file.end()));
    // The lock file is there because the box is still open.
    EXPECT_EQ(namesIn(folder.path()), (std::vector<std::string>{"notes.lock", "notes.wisp", side}));
    // The box holds exactly the frames before the cut; the file ends there.
    const auto kept = std::size_t(std::find(frames.begin(), frames.end(), *cut) - frames.begin());
    EXPECT_EQ(box.length(), kept);
    EXPECT_EQ(readFile(path), Bytes(file.begin(), file.begin() + std::ptrdiff_t(*cut)));

    // A second cut of the same second never overwrites the first side file.
    box.put(100, "danach");
    store.close();
    Bytes again = readFile(path);
    // One byte is too short even for a length field, so the end counts as torn, whatever the row
    // did before.
    again.push_back(0x01);
    writeFile(path, again);
    WispImpl other;
    other.init(folder.path());
    other.setRepairHandler([&](const BoxRepair& rr) { reports.push_back(rr); });
    testing::internal::CaptureStderr();
    // The entry put after the first cut has survived: the repaired file takes new frames as usual.
    EXPECT_EQ(other.openBox("notes").length(), kept + 1);
    testing::internal::GetCapturedStderr();
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_TRUE(reports[1].torn);
    EXPECT_NE(reports[1].sideFile, r.sideFile);
    EXPECT_EQ(readFile(reports[1].sideFile), Bytes{0x01});
    EXPECT_EQ(readFile(r.sideFile), Bytes(file.begin() + std::ptrdiff_t(*cut), file.end()));
}

// The row's name becomes part of the test's name, so it must be unique and made of letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(Cases, BoxRepairTable, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(BoxRepair, SideFileThatCannotBeWrittenFailsTheOpeningAndCutsNothing)
{
    test::TempFolder folder;
    {
        WispImpl store;
        store.init(folder.path());
        store.openBox("notes").put(1, "eins");
    }
    const std::string path = folder.file("notes.wisp");
    Bytes file = readFile(path);
    // Announces a frame of 0x30 = 48 bytes but supplies five, a torn end that an opening would
    // normally cut.
    file.insert(file.end(), {0x30, 0x00, 0x00, 0x00, 0x07});
    writeFile(path, file);

    // Declared before the store and therefore destroyed after it, so the store does not outlive
    // its file system.
    FaultyFileSystem faulty(posixFileSystem());
    WispImpl store;
    store.setFileSystem(faulty);
    store.init(folder.path());
    // Set only after init, so that the failure hits the opening: not one byte of the side file can
    // be written.
    faulty.failAfterBytes(0);
    EXPECT_ANY_THROW(store.openBox("notes"));
    // The damaged end is still in place, which holds only if the side file is written before the
    // box is cut.
    EXPECT_EQ(readFile(path), file);
    EXPECT_EQ(namesIn(folder.path()), std::vector<std::string>{"notes.wisp"});
}

} // namespace
} // namespace wisp
