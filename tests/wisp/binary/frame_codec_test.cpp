/*
 * Checks the byte layout of frames by writing them with BinaryWriterImpl and reading them back
 * through FrameHelper and BinaryReaderImpl. A frame is a length, a key, a value unless it is a
 * deletion, and a checksum. Two kinds of bad input are kept apart: a frame whose length or
 * checksum does not fit ends the reading quietly and its offset is returned, while a frame with a
 * matching checksum but undecodable content throws. On the writing side, a refused frame must
 * leave the earlier ones in the batch untouched.
 */
#include "wisp/binary/codec_limits.h"
#include "wisp/binary/codec_test_util.h"
#include "wisp/binary/frame_helper.h"
#include "wisp/util/crc32.h"
#include "wisp/util/wisp_error.h"

#include <gtest/gtest.h>

using namespace wisp;
using codec_test::fromHex;
using codec_test::toHex;

namespace {

// A sink for framesFromBytes, which takes either an object with insertFrame, like this one, or a
// plain callable, as the last test does.
struct Collected {
    std::vector<FramePtr> frames;
    void insertFrame(FramePtr f) { frames.push_back(std::move(f)); }
};

std::vector<std::uint8_t> framesBytes(const TypeRegistryImpl& registry, const std::vector<Frame>& frames)
{
    BinaryWriterImpl w(registry);
    for (const auto& f : frames)
        w.writeFrame(f);
    auto b = w.toBytes();
    return {b.begin(), b.end()};
}

// A frame of the given content bytes with a correct length and checksum.
std::vector<std::uint8_t> sealed(const std::string& contentHex)
{
    auto content = fromHex(contentHex);
    std::vector<std::uint8_t> f(4);
    // The length counts itself and the checksum, 4 bytes each, so 9 content bytes give 17 and
    // empty content gives 8, the smallest.
    storeU32(f.data(), static_cast<std::uint32_t>(content.size() + 8));
    f.insert(f.end(), content.begin(), content.end());
    f.resize(f.size() + 4);
    // The checksum covers the length field and the content, so it can be computed only after the
    // length is stored.
    storeU32(f.data() + f.size() - 4, Crc32::compute(f.data(), 0, f.size() - 4));
    return f;
}

} // namespace

TEST(FrameEncoding, WritesTheDocumentedFrames)
{
    TypeRegistryImpl registry;
    struct Case {
        Frame frame;
        std::uint32_t length;
        const char* hex; // null: only the length is checked
    };
    // Key(7) takes 5 bytes, so its deletion is 4 + 5 + 4 = 13. With a null value the frame is 14,
    // as null still takes one type byte; that byte tells it from a deletion.
    const Case cases[] = {
        {Frame(Key(1), Value(true)), 15, "0F 00 00 00 00 01 00 00 00 03 01 DA F5 09 6F"},
        {Frame::deletion(Key("a")), 11, "0B 00 00 00 01 01 61 3C 81 07 BD"},
        {Frame::deletion(Key(7)), 13, nullptr},
        {Frame::deletion(Key("")), 10, nullptr},
        {Frame(Key(7), Value()), 14, nullptr},
    };
    for (const auto& c : cases) {
        BinaryWriterImpl w(registry);
        EXPECT_EQ(w.writeFrame(c.frame), c.length) << c.frame.toString();
        EXPECT_EQ(w.position(), c.length);
        if (c.hex) {
            EXPECT_EQ(toHex(w.toBytes()), c.hex);
        }
    }
}

TEST(FrameEncoding, KeysAtTheLimitsRoundTripAndKeysBeyondAreRefused)
{
    TypeRegistryImpl registry;
    std::vector<Frame> frames = {Frame(Key(0), Value(1)), Frame(Key(std::int64_t{4294967295}), Value("x")),
                                 Frame(Key(std::string(255, 'k')), Value(0.5)), Frame(Key("\xE2\x82\xAC"), Value())};
    auto bytes = framesBytes(registry, frames);
    Collected sink;
    EXPECT_EQ(FrameHelper::framesFromBytes(bytes.data(), bytes.size(), sink, registry), -1);
    ASSERT_EQ(sink.frames.size(), frames.size());
    std::int64_t offset = 0;
    for (std::size_t i = 0; i < frames.size(); ++i) {
        EXPECT_EQ(sink.frames[i]->key, frames[i].key);
        EXPECT_EQ(sink.frames[i]->value, frames[i].value);
        EXPECT_EQ(sink.frames[i]->offset, offset);
        offset += *sink.frames[i]->length;
    }

    // One step past the limits: below 0, above 4294967295, 256 bytes of text, and a text cut off
    // inside a UTF-8 character.
    for (const Key& bad : {Key(-1), Key(std::int64_t{4294967296}), Key(std::string(256, 'k')), Key("\xE2")}) {
        BinaryWriterImpl w(registry);
        w.writeFrame(Frame(Key(1), Value(true)));
        EXPECT_THROW(w.writeFrame(Frame(bad, Value(1))), WispError);
        EXPECT_THROW(w.writeKey(bad), WispError);
        EXPECT_EQ(w.position(), 15u) << "nothing written for a refused key";
    }
}

TEST(FrameEncoding, AFrameWhoseValueFailsLeavesTheBatchAsItWas)
{
    TypeRegistryImpl registry;
    BinaryWriterImpl w(registry);
    w.writeFrame(Frame(Key(1), Value(true)));
    // The first element can be written and the 300-digit number cannot, so the failure comes
    // inside the value and the writer has to take back what it began.
    auto bad = makeList(ElementType::Any, {1, BigInt{std::string(300, '1')}});
    EXPECT_THROW(w.writeFrame(Frame(Key(2), Value(bad))), WispError);
    EXPECT_EQ(toHex(w.toBytes()), "0F 00 00 00 00 01 00 00 00 03 01 DA F5 09 6F");
}

TEST(FrameDecoding, ReadingStopsQuietlyAtTheFirstUnsoundFrame)
{
    TypeRegistryImpl registry;
    const auto good = framesBytes(registry, {Frame(Key(1), Value(true))}); // 15 bytes
    auto with = [&](std::vector<std::uint8_t> tail) {
        auto b = good;
        b.insert(b.end(), tail.begin(), tail.end());
        return b;
    };
    struct Case {
        std::string name;
        std::vector<std::uint8_t> bytes;
        // The offset of the first unsound frame, or -1 when the bytes were read to their end.
        std::int64_t result;
        std::size_t frames;
    };
    std::vector<Case> cases = {
        {"empty file", {}, -1, 0},
        {"one sound frame", good, -1, 1},
        {"1 trailing byte", with({0x0F}), 15, 1},
        {"3 trailing bytes", with({0x0F, 0, 0}), 15, 1},
        {"length past the end", with({0x20, 0, 0, 0, 0, 1, 0, 0, 0}), 15, 1},
    };
    // Lengths below 8 cannot hold even the length and checksum; taking 0 at its word would also
    // keep the reader on the spot.
    for (std::uint8_t l = 0; l < 8; ++l)
        cases.push_back({"length " + std::to_string(l), with({l, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}), 15, 1});
    auto damaged = with(good);
    damaged[10] = 0; // the value byte of the first frame: true -> false
    cases.push_back({"checksum mismatch in the first frame", damaged, 0, 0});
    auto damagedSecond = with(with(good)); // three frames; the third stays unread
    damagedSecond[25] = 0;
    cases.push_back({"checksum mismatch in the second frame", damagedSecond, 15, 1});

    for (const auto& c : cases) {
        Collected sink;
        EXPECT_EQ(FrameHelper::framesFromBytes(c.bytes.data(), c.bytes.size(), sink, registry), c.result) << c.name;
        EXPECT_EQ(sink.frames.size(), c.frames) << c.name;
    }
}

TEST(FrameDecoding, SoundFramesWithUndecodableContentFail)
{
    TypeRegistryImpl registry;
    struct Case {
        const char* name;
        const char* contentHex;
        const char* error;
    };
    // In the cases that run short, the four checksum bytes follow directly; the reader must stop
    // at the end of the content and not take them for key or value bytes.
    const Case cases[] = {
        {"no room for a key (L = 8)", "", codec_test::kShortRead},
        {"key runs into the checksum", "00 01 00", codec_test::kShortRead},
        {"value runs into the checksum", "00 01 00 00 00 01 00 00", codec_test::kShortRead},
        {"bad key type", "02 01 00 00 00", "Unknown key type: the frame is damaged."},
        {"text key not UTF-8", "01 01 FF", "Cannot read a text: its bytes are not valid UTF-8."},
        {"unknown type id 13", "00 01 00 00 00 0D",
         "Cannot read, unknown typeId: 13. No adapter is registered for it."},
    };
    for (const auto& c : cases) {
        auto bytes = sealed(c.contentHex);
        Collected sink;
        EXPECT_EQ(
            codec_test::errorOf([&] { FrameHelper::framesFromBytes(bytes.data(), bytes.size(), sink, registry); }),
            c.error)
            << c.name;
    }
}

TEST(FrameDecoding, SpareContentBytesAreSkippedAndOffsetsAreFileOffsets)
{
    TypeRegistryImpl registry;
    auto bytes = sealed("00 05 00 00 00 03 01 AA BB"); // true, then two spare bytes
    auto second = sealed("01 00");                     // deletion of ""
    bytes.insert(bytes.end(), second.begin(), second.end());

    BinaryReaderImpl reader(bytes.data(), bytes.size(), registry);
    // The argument becomes the frame's offset and does not move the reader, which goes on from
    // where it stands: 100 here, then 100 + 17 = 117.
    auto first = reader.readFrame(100);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->key, Key(5));
    EXPECT_EQ(first->value, Value(true));
    EXPECT_EQ(first->length, 17u);
    EXPECT_EQ(first->offset, 100);
    EXPECT_EQ(reader.usedBytes(), 17u);
    auto deletion = reader.readFrame(117);
    ASSERT_TRUE(deletion);
    EXPECT_TRUE(deletion->deleted);
    EXPECT_EQ(deletion->key, Key(""));
    // The expected frame gets the length a read fills in, 4 + 2 + 4 = 10, but no offset: equality
    // has to hold although the one read carries 117.
    EXPECT_EQ(*deletion, Frame{[] {
        Frame f = Frame::deletion(Key(""));
        f.length = 10;
        return f;
    }()});
    EXPECT_FALSE(reader.readFrame(127)) << "no bytes left";

    std::vector<std::int64_t> offsets;
    auto callback = [&](FramePtr f) { offsets.push_back(f->offset); };
    EXPECT_EQ(FrameHelper::framesFromBytes(bytes.data(), bytes.size(), callback, registry), -1);
    EXPECT_EQ(offsets, (std::vector<std::int64_t>{0, 17}));
}
