/*
 * Checks two steps of reading CSV: strict decoding of bytes to text, and splitting text into rows
 * of fields. Decoding fails as a whole on an invalid byte sequence, while splitting accepts
 * malformed quoting and keeps its text.
 */
#include "models/import/csv_reader.h"

#include <gtest/gtest.h>

using namespace kobrix;
using namespace Qt::StringLiterals;

namespace {

TEST(CsvReader, DecodesUtf8DropsTheByteOrderMarkAndRefusesInvalidBytes)
{
    EXPECT_EQ(decodeUtf8Strict(QByteArray("\xEF\xBB\xBFM\xC3\xBCller")), QStringLiteral("Müller"));
    EXPECT_EQ(decodeUtf8Strict(QByteArray("Kaya")), QStringLiteral("Kaya"));
    // Empty input is a success with empty text, which has to differ from the failures below.
    EXPECT_EQ(decodeUtf8Strict(QByteArray()), QString());
    EXPECT_FALSE(decodeUtf8Strict(QByteArray("M\xFCller")));    // Latin-1
    EXPECT_FALSE(decodeUtf8Strict(QByteArray("ab\xC3")));       // cut in a character
    EXPECT_FALSE(decodeUtf8Strict(QByteArray("\xED\xA0\x80"))); // a surrogate
    EXPECT_FALSE(decodeUtf8Strict(QByteArray("\xC0\xAF")));     // overlong
}

// A closing line break adds no row, but a blank line between others gives a row with one empty
// field. A quote that is not closed is kept as a character, so the separator and line break after
// it count again. Unquoted numbers are normalised, which costs them leading zeros and a plus sign.
TEST(CsvReader, SplitsRowsAndFields)
{
    struct Case {
        const char* text;
        std::vector<QStringList> rows;
    };
    const Case cases[] = {
        {"a,b\r\nc\r\n", {{u"a"_s, u"b"_s}, {u"c"_s}}},
        {"a,b\nc\n", {{u"a"_s, u"b"_s}, {u"c"_s}}},
        {"a,b\rc\r", {{u"a"_s, u"b"_s}, {u"c"_s}}},
        {"a,b\r\nc", {{u"a"_s, u"b"_s}, {u"c"_s}}},
        {"a\r\n\r\nb", {{u"a"_s}, {u""_s}, {u"b"_s}}},
        {"a,", {{u"a"_s, u""_s}}},
        {"a,\r\nb", {{u"a"_s, u""_s}, {u"b"_s}}},
        {",,", {{u""_s, u""_s, u""_s}}},
        {"", {}},
        // Quoted fields: separators, line breaks and doubled quotes inside.
        {"\"Kaya, Elif\",x", {{u"Kaya, Elif"_s, u"x"_s}}},
        {"\"a\r\nb\",c", {{u"a\r\nb"_s, u"c"_s}}},
        {"\"sagt \"\"hallo\"\"\"", {{u"sagt \"hallo\""_s}}},
        // Malformed quoting as it stands.
        {"\"offen,b\r\nc", {{u"\"offen"_s, u"b"_s}, {u"c"_s}}},
        {"\"zu\"dann,b", {{u"zudann"_s, u"b"_s}}},
        {"mit\"te,b", {{u"mit\"te"_s, u"b"_s}}},
        // Numbers in plain decimal form; quoted ones stay text.
        {"007,+5,-3,2.50,1e3,1.5e-1,\"007\",7a",
         {{u"7"_s, u"5"_s, u"-3"_s, u"2.5"_s, u"1000"_s, u"0.15"_s, u"007"_s, u"7a"_s}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(parseCsv(QString::fromUtf8(c.text)), c.rows) << c.text;
}

} // namespace
