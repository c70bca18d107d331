/*
 * Checks how data text is split into lines and how the calendar and quote parsers refuse a
 * malformed line. The parsers run on line lists built here, with the bad line at a known position,
 * so the line number carried by DataFileError can be compared with it.
 */
#include "models/data_file.h"
#include "models/kalender.h"
#include "models/quote_list.h"

#include <gtest/gtest.h>

using namespace kobrix;

namespace {

// Runs `parse` on `lines` and returns the line the error names, or -1 when it
// was accepted.
template <typename Parse> int failingLine(Parse parse, const QStringList& lines)
{
    try {
        parse(lines, QStringLiteral("test.txt"));
    } catch (const DataFileError& e) {
        // The message must also carry the file name that was handed to the parser.
        EXPECT_NE(std::string(e.what()).find("test.txt"), std::string::npos);
        return e.line();
    }
    return -1;
}

} // namespace

TEST(DataFile, SplitsLinesAndDropsOnlyTheFinalBreak)
{
    // Both CRLF and LF end a line. The empty line between b and c stays as an empty entry, while
    // the break after c adds no fifth one.
    EXPECT_EQ(splitDataLines("a\r\nb\n\nc\n"),
              (QStringList{QStringLiteral("a"), QStringLiteral("b"), QString(), QStringLiteral("c")}));
    EXPECT_EQ(splitDataLines("x"), QStringList{QStringLiteral("x")});
    EXPECT_TRUE(splitDataLines("").isEmpty());
}

TEST(DataFile, MissingFileIsAnError)
{
    EXPECT_THROW(readDataLines(QStringLiteral(":/data/does_not_exist.txt")), DataFileError);
}

TEST(DataFile, KalenderParserRefusesMalformedLinesWithTheirNumber)
{
    const QString good = QStringLiteral("1.1.;Neujahr");
    struct Case {
        const char* line;
        bool ok;
    };
    // 29.2. passes although it exists only in leap years, whereas 31.4. fails. A lone ";" is
    // accepted, but an empty line and ";;" are not.
    const Case cases[] = {
        {"29.2.;Schalttag", true},
        {";", true},
        {"1.1.;Tag der Ruhe; und mehr", false},
        {"01.1.;Neujahr", false},
        {"1.01.;Neujahr", false},
        {"31.4.;Kein Tag", false},
        {"0.5.;Kein Tag", false},
        {"1.13.;Kein Tag", false},
        {"1.1.;", false},
        {"1.1.; Neujahr", false},
        {"1.1.;Neujahr ", false},
        {"1.1;Neujahr", false},
        {"1.1.Neujahr", false},
        {"", false},
        {";;", false},
    };
    for (const Case& c : cases) {
        const QStringList lines{good, QString::fromUtf8(c.line), good};
        EXPECT_EQ(failingLine(parseKalender, lines), c.ok ? -1 : 2) << c.line;
    }
}

TEST(DataFile, QuoteParserRefusesMalformedLinesWithTheirNumber)
{
    const QString good = QStringLiteral("Ein Zitat.\tJemand");
    const char* bad[] = {
        "Ohne Autor",
        "Ohne Autor\t",
        "\tNur ein Autor",
        "Zu\tviele\tFelder",
        " Leerraum vorn\tJemand",
        "Leerraum hinten\tJemand ",
        "",
    };
    for (const char* line : bad) {
        const QStringList lines{good, good, QString::fromUtf8(line)};
        EXPECT_EQ(failingLine(parseQuoteList, lines), 3) << line;
    }
    const QList<Quote> quotes = parseQuoteList({good}, QStringLiteral("test.txt"));
    // Stops the test here if the list is empty, because first() needs at least one element.
    ASSERT_EQ(quotes.size(), 1);
    EXPECT_EQ(quotes.first().text, QStringLiteral("Ein Zitat."));
    EXPECT_EQ(quotes.first().author, QStringLiteral("Jemand"));
}
