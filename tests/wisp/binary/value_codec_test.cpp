/*
 * Pins the byte form of values by writing them, comparing the hex text, and reading the same bytes
 * back. The first test holds the table of forms; those after it cover rounding, damaged input,
 * nesting depth, refused values and the growth of the writer's buffer. Many failures are compared
 * by their messages, so a change of wording breaks these tests as a change of bytes does.
 */
#include "wisp/binary/codec_test_util.h"
#include "wisp/binary/wisp_list_data.h"
#include "wisp/util/wisp_error.h"

#include <gtest/gtest.h>

using namespace wisp;
using codec_test::decode;
using codec_test::encode;
using codec_test::fromHex;
using codec_test::kShortRead;

namespace {

// 1.0 as a binary64 is 3FF0000000000000; the least significant byte comes first, so F0 3F stands
// at the end.
const char* kOne = "00 00 00 00 00 00 F0 3F";
const char* kTwo = "00 00 00 00 00 00 00 40";

// Joins the parts with single spaces, because hex texts are compared character by character with
// what encode returns.
std::string cat(std::initializer_list<std::string> parts)
{
    std::string s;
    for (const auto& p : parts)
        s += (s.empty() ? "" : " ") + p;
    return s;
}

struct EncodingCase {
    const char* name;
    Value value;
    std::string hex;
};

} // namespace

TEST(ValueEncoding, WritesTheDocumentedBytesAndReadsThemBack)
{
    TypeRegistryImpl registry;
    const auto noTz = DateTime::Kind::WithoutTimeZone;
    // The first byte names the type; counts and text lengths follow as four bytes, lowest first.
    // The text with a two-byte character has three characters but a length of 4, so lengths count
    // UTF-8 bytes. An integer list leaves out the type byte of its elements, while an any list
    // repeats it before each one.
    std::vector<EncodingCase> cases = {
        {"absent", Value(), "00"},
        {"integer 5", Value(5), "01 00 00 00 00 00 00 14 40"},
        {"real 0.5", Value(0.5), "02 00 00 00 00 00 00 E0 3F"},
        {"true", Value(true), "03 01"},
        {"text ab", Value("ab"), "04 02 00 00 00 61 62"},
        {"text with a two-byte character",
         Value("\xC3\xA4"
               "bc"),
         "04 04 00 00 00 C3 A4 62 63"},
        {"byte list", Value(Bytes{1, 255}), "05 02 00 00 00 01 FF"},
        {"integer list", Value(makeList(ElementType::Int, {1, 2})), cat({"06 02 00 00 00", kOne, kTwo})},
        {"any list", Value(makeList(ElementType::Any, {1, 2})), cat({"0A 02 00 00 00 01", kOne, "01", kTwo})},
        {"real list", Value(makeList(ElementType::Double, {1.0})), cat({"07 01 00 00 00", kOne})},
        {"bool list", Value(makeList(ElementType::Bool, {true, false})), "08 02 00 00 00 01 00"},
        {"text list", Value(makeList(ElementType::String, {"a", ""})), "09 02 00 00 00 01 00 00 00 61 00 00 00 00"},
        {"empty integer list", Value(makeList(ElementType::Int)), "06 00 00 00 00"},
        {"empty map", Value(std::make_shared<Map>()), "0B 00 00 00 00"},
        {"map", Value(std::make_shared<Map>(Map{{{Value("k"), Value(true)}}})),
         "0B 01 00 00 00 04 01 00 00 00 6B 03 01"},
        {"date 1 Feb 2022 UTC", Value(DateTime::fromMillis(1643673600000, true)), "12 00 00 00 4C 29 EB 77 42 01"},
        {"local date", Value(DateTime::fromMillis(1, false)), "12 00 00 00 00 00 00 F0 3F 00"},
        {"date without time zone", Value(DateTime::fromMillis(-1, false, noTz)), "10 00 00 00 00 00 00 F0 BF"},
        {"big integer", Value(BigInt{"-12"}), "11 03 2D 31 32"},
        {"object list", Value(std::make_shared<WispListData>("B\xC3\xA9", std::vector<Key>{Key(1), Key("x")})),
         "0C 02 00 00 00 02 42 E9 00 01 00 00 00 01 01 78"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(encode(c.value, registry), c.hex) << c.name;
        Value back = decode(fromHex(c.hex), registry);
        // The object list is compared by its parts. Its name has three UTF-8 bytes but is written
        // as two Latin-1 bytes, 42 E9, after a length of 02. Each key starts with a tag: 00 before
        // the four bytes of an integer, 01 before the length byte of a text.
        if (c.value.isWispList()) {
            auto list = std::dynamic_pointer_cast<WispListData>(back.asWispList());
            ASSERT_TRUE(list);
            EXPECT_EQ(list->boxName(), "B\xC3\xA9");
            EXPECT_EQ(list->keys(), (std::vector<Key>{Key(1), Key("x")}));
        } else {
            EXPECT_EQ(back, c.value) << c.name;
        }
    }
}

TEST(ValueEncoding, ListsWithAnAbsentElementAreAnyLists)
{
    TypeRegistryImpl registry;
    for (auto type : {ElementType::String, ElementType::Int, ElementType::Any}) {
        // The typed forms have no type byte per element and so cannot mark one as absent. Such a
        // list is written as an any list, with a 00 for each null, and loses its declared element
        // type.
        Value list = makeList(type, {Value(), Value()});
        EXPECT_EQ(encode(list, registry), "0A 02 00 00 00 00 00");
        EXPECT_EQ(decode(fromHex("0A 02 00 00 00 00 00"), registry).asList()->elementType, ElementType::Any);
    }
}

TEST(ValueEncoding, DatesStoreWholeMillisecondsRoundedDown)
{
    TypeRegistryImpl registry;
    EXPECT_EQ(encode(DateTime::fromMicros(1999, true), registry), cat({"12", kOne, "01"}));
    // -1 microsecond becomes -1 millisecond; cutting toward zero would give 0 and move the date
    // forward.
    EXPECT_EQ(encode(DateTime::fromMicros(-1, true), registry), "12 00 00 00 00 00 00 F0 BF 01");
    // A date read back is in local time when the flag byte is 0, UTC for any other byte.
    EXPECT_TRUE(decode(fromHex(cat({"12", kOne, "07"})), registry).asDateTime().isUtc());
    EXPECT_EQ(decode(fromHex(cat({"12", kOne, "00"})), registry), Value(DateTime::fromMillis(1, false)));
}

TEST(ValueDecoding, PlainValueEdgeCases)
{
    TypeRegistryImpl registry;
    // 2^53 + 1 does not survive binary64.
    Value big = decode(fromHex(encode(Value(std::int64_t{9007199254740993}), registry)), registry);
    // The number lies halfway between two doubles, and the tie goes to the even one, 2^53.
    EXPECT_EQ(big.asInt(), std::int64_t{9007199254740992});
    EXPECT_TRUE(decode(fromHex("03 02"), registry).asBool());
    EXPECT_EQ(decode(fromHex("01 00 00 00 00 00 00 F8 BF"), registry).asInt(), -1) << "-1.5 truncates toward zero";
    EXPECT_EQ(decode(fromHex("11 03 2B 30 37"), registry), Value(BigInt{"7"})) << "canonical form";
}

TEST(ValueDecoding, FailuresCarryTheirErrors)
{
    TypeRegistryImpl registry;
    struct Case {
        const char* name;
        const char* hex;
        const char* error; // kShortRead or the start of the WispError message
    };
    // A count of FF FF FF FF claims 4294967295 elements that the few bytes behind it cannot hold,
    // and must end as a short read. C0 AF is a two-byte spelling of the slash, which UTF-8
    // forbids, and ED A0 80 encodes the surrogate U+D800.
    const Case cases[] = {
        {"type 13", "0D", "Cannot read, unknown typeId: 13. No adapter is registered for it."},
        {"type 33 without adapter", "21 00", "Cannot read, unknown typeId: 33. No adapter is registered for it."},
        {"no type byte", "", kShortRead},
        {"short integer", "01 00 00", kShortRead},
        {"text longer than the data", "04 05 00 00 00 61", kShortRead},
        {"integer list count past the data", "06 FF FF FF FF 00 00 00 00 00 00 F0 3F", kShortRead},
        {"real list count past the data", "07 02 00 00 00 00 00 00 00 00 00 F0 3F", kShortRead},
        {"byte list count past the data", "05 FF FF FF 7F 01", kShortRead},
        {"any list count past the data", "0A FF FF FF FF 00", kShortRead},
        {"map count past the data", "0B 02 00 00 00 00 00", kShortRead},
        {"object list count past the data", "0C FF FF FF FF 00 00 01 00 00 00", kShortRead},
        {"bad key in object list", "0C 01 00 00 00 00 02 00", "Unknown key type: the frame is damaged."},
        {"overlong UTF-8", "04 02 00 00 00 C0 AF", "Cannot read a text: its bytes are not valid UTF-8."},
        {"encoded surrogate", "04 03 00 00 00 ED A0 80", "Cannot read a text: its bytes are not valid UTF-8."},
        {"truncated UTF-8", "09 01 00 00 00 01 00 00 00 E2", "Cannot read a text: its bytes are not valid UTF-8."},
        {"integer not finite", "01 00 00 00 00 00 00 F0 7F",
         "Cannot read an integer: the stored number is not finite."},
        {"big integer not decimal", "11 02 31 78", "Cannot read a big integer: \"1x\" is not a decimal number."},
        {"date out of range", "12 00 00 00 00 00 00 F0 7E 01", "Cannot read a date: "},
    };
    for (const auto& c : cases) {
        auto bytes = fromHex(c.hex);
        std::string error = codec_test::errorOf([&] { decode(bytes, registry); });
        // rfind from position 0 matches only at the very start, so a prefix is enough; the date
        // case relies on this.
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << c.name << ": " << error;
    }
}

TEST(ValueEncoding, NestingIsCappedOnBothSides)
{
    TypeRegistryImpl registry;
    auto nested = [](int depth) {
        Value v = 1;
        for (int i = 0; i < depth; ++i)
            v = makeList(ElementType::Any, {v});
        return v;
    };
    std::string deepest = encode(nested(32), registry);
    EXPECT_EQ(decode(fromHex(deepest), registry), nested(32));
    EXPECT_THROW(encode(nested(33), registry), WispError);
    // The added header is an any list of one element, which turns 32 levels into 33. The writer
    // would refuse to produce these bytes.
    EXPECT_THROW(decode(fromHex("0A 01 00 00 00 " + deepest), registry), WispError);

    // A list that holds itself is refused instead of overflowing the stack.
    auto cyclic = makeList(ElementType::Any);
    cyclic->items.push_back(Value(cyclic));
    EXPECT_THROW(encode(Value(cyclic), registry), WispError);
    // The list owns itself through its element; emptying it breaks the ring so that it can be
    // freed.
    cyclic->items.clear();

    // Maps count as levels too, on the reading side.
    std::string maps;
    // Each round opens a map of one entry whose key is null, the last 00, and whose value is the
    // next map.
    for (int i = 0; i < 33; ++i)
        maps += "0B 01 00 00 00 00 ";
    EXPECT_THROW(decode(fromHex(maps + "00"), registry), WispError);
}

TEST(ValueEncoding, UnstorableValuesAreRefused)
{
    TypeRegistryImpl registry;
    // Gives the error message or the word "written", so a limit can be checked from both sides.
    // Each call takes a new writer, so no refused value affects the next.
    auto refused = [&](const Value& v) {
        BinaryWriterImpl w(registry);
        try {
            w.write(v);
        } catch (const WispError& e) {
            return std::string(e.message());
        }
        return std::string("written");
    };
    // A single length byte precedes the digits, as in 11 03 for -12, so 255 characters are the
    // most that fit.
    EXPECT_NE(refused(BigInt{std::string(256, '9')}).find("at most 255"), std::string::npos);
    EXPECT_EQ(refused(BigInt{std::string(255, '9')}), "written");
    auto list = [](std::string name) { return Value(std::make_shared<WispListData>(name, std::vector<Key>{1})); };
    EXPECT_NE(refused(list("\xE2\x82\xAC")).find("Latin-1"), std::string::npos);
    EXPECT_NE(refused(list(std::string(256, 'b'))).find("255"), std::string::npos);
    EXPECT_EQ(refused(list(std::string(255, 'b'))), "written");
    EXPECT_NE(refused(std::make_shared<WispListData>("b", std::vector<Key>{Key(-1)})).find("Integer keys"),
              std::string::npos);
    EXPECT_EQ(refused(Value(std::string("\xFF"))), "Cannot write a text that is not valid UTF-8.");
    EXPECT_EQ(refused(makeList(ElementType::Int, {1, 0.5})),
              "Cannot write a list of integers holding an element of type double.");
}

TEST(BinaryWriter, GrowsToThePowerOfTwoAboveTwiceTheNeed)
{
    TypeRegistryImpl registry;
    BinaryWriterImpl w(registry);
    EXPECT_EQ(w.capacity(), 4096u);
    w.writeByteList(Bytes(4000, 7), false);
    EXPECT_EQ(w.capacity(), 4096u);
    w.writeByteList(Bytes(200, 9), false);
    // The need is now 4000 + 200 = 4200; twice that is 8400, and the next power of two is 16384.
    EXPECT_EQ(w.capacity(), 16384u);
    auto bytes = w.toBytes();
    // Nothing but the content is stored: passing false leaves out the length. The two bytes
    // checked next lie on either side of the seam and show that growing kept the old content.
    ASSERT_EQ(bytes.size(), 4200u);
    EXPECT_EQ(bytes[3999], 7);
    EXPECT_EQ(bytes[4000], 9);
}
