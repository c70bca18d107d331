/*
 * Builds small workbooks in memory, changes bytes inside single archive entries where a case needs
 * it, and checks what readXlsx makes of the result. A workbook that is read yields sheets with
 * rows of cell texts; one that is refused yields an error and no sheets. The tests assert ok() and
 * the sizes before they index into sheets or rows, so a failed read ends the test with its error
 * text. The date helpers excelSerialToIso and isDateFormatCode are also checked directly, without
 * an archive.
 */
#include "app/support/xlsx_fixture.h"
#include "models/import/xlsx_reader.h"

#include <gtest/gtest.h>

using namespace kobrix;
using namespace kobrix::test;
using namespace Qt::StringLiterals;

namespace {

// Replaces every occurrence of `from` in one entry and leaves the packing to patchZipEntry. The
// text must match the stored XML byte for byte, including attribute order and quotes. Calls can be
// nested, since the result is again a whole archive.
QByteArray replaced(const QByteArray& archive, const QString& entry, const QByteArray& from, const QByteArray& to)
{
    return patchZipEntry(archive, entry, [&](const QByteArray& old) {
        QByteArray text = old;
        // Without this check a pattern that no longer matches would leave the archive as it was,
        // and the test would go on to examine an unchanged workbook. The expectation only records
        // the failure; the replacement still runs.
        EXPECT_TRUE(text.contains(from)) << entry.toStdString() << " lacks " << from.toStdString();
        return text.replace(from, to);
    });
}

// Flattens a row to "column:text" entries with columns counted from 0, so that a gap shows up in a
// comparison: cells in A and D give "0:..." and "3:...". The column is filled in before the text,
// so a percent sign in a cell text is not taken for a place marker.
QStringList texts(const XlsxRow& row)
{
    QStringList list;
    for (const auto& [column, text] : row.cells)
        list << QStringLiteral("%1:%2").arg(column).arg(text);
    return list;
}

TEST(XlsxReader, ReadsSheetsInWorkbookOrderWithEveryKindOfCell)
{
    XlsxBuilder book;
    // Row index 2 is left out on purpose, and so are some columns of row 1, to see how gaps come
    // back.
    book.sheet(QStringLiteral("Erste"))
        .text(0, 0, QStringLiteral("Nachname"))
        .text(0, 1, QStringLiteral("Vorname"))
        .text(1, 0, QStringLiteral("Müller"))
        .richText(1, 1, {QStringLiteral("An"), QStringLiteral("na"), QStringLiteral("-Lena")})
        .date(1, 3, QDate(2010, 2, 1))
        .number(1, 5, 42)
        .number(1, 6, 2.5)
        .text(3, 1, QStringLiteral("nur B"));
    // The quoted word does not turn 12.5 into a date. The last format shows only a time, yet the
    // result carries day and time: 40677 is 2011-05-14 and the fraction 0.25 is six hours.
    book.sheet(QStringLiteral("Zweite"))
        .date(0, 0, QDate(2011, 5, 14), QStringLiteral("dd.mm.yyyy"))
        .formatted(0, 1, 12.5, QStringLiteral("0.00 \"Tage\""))
        .formatted(0, 2, 40677.25, QStringLiteral("[$-407]hh:mm"));
    const XlsxResult result = readXlsx(book.bytes());
    ASSERT_TRUE(result.ok()) << result.error.toStdString();
    ASSERT_EQ(result.sheets.size(), 2u);
    EXPECT_EQ(result.sheets[0].name, QStringLiteral("Erste"));
    // Three rows come back although the last one was written at index 3, so a position in `rows`
    // is not the row's place in the sheet.
    ASSERT_EQ(result.sheets[0].rows.size(), 3u);
    EXPECT_EQ(texts(result.sheets[0].rows[0]), (QStringList{u"0:Nachname"_s, u"1:Vorname"_s}));
    EXPECT_EQ(texts(result.sheets[0].rows[1]),
              (QStringList{u"0:Müller"_s, u"1:Anna-Lena"_s, u"3:2010-02-01"_s, u"5:42"_s, u"6:2.5"_s}));
    EXPECT_EQ(texts(result.sheets[0].rows[2]), (QStringList{u"1:nur B"_s}));
    // A column without a cell tests false, which keeps it apart from a cell that has a text.
    EXPECT_FALSE(result.sheets[0].rows[2].cell(0));
    EXPECT_EQ(texts(result.sheets[1].rows[0]),
              (QStringList{u"0:2011-05-14"_s, u"1:12.5"_s, u"2:2011-05-14T06:00:00"_s}));
}

// Moves the entry for A behind the one for B while the sheet files stay where they are. A reader
// that went by sheet1.xml, sheet2.xml would give "eins" first.
TEST(XlsxReader, TakesTheSheetOrderFromTheWorkbookNotFromTheFileNames)
{
    XlsxBuilder book;
    book.sheet(QStringLiteral("A")).text(0, 0, QStringLiteral("eins"));
    book.sheet(QStringLiteral("B")).text(0, 0, QStringLiteral("zwei"));
    // The workbook lists B first; its relationship still names sheet2.xml.
    const QByteArray swapped =
        replaced(replaced(book.bytes(), QStringLiteral("xl/workbook.xml"),
                          "<sheet name=\"A\" sheetId=\"1\" r:id=\"rId1\"/>", "<sheet name=\"X\"/>"),
                 QStringLiteral("xl/workbook.xml"), "<sheet name=\"B\" sheetId=\"2\" r:id=\"rId2\"/>",
                 "<sheet name=\"B\" sheetId=\"2\" r:id=\"rId2\"/><sheet name=\"A\" sheetId=\"1\" r:id=\"rId1\"/>");
    // The list has gone from A, B to X, B and then to X, B, A. Taking out the placeholder X leaves
    // B, A.
    const QByteArray fixed = replaced(swapped, QStringLiteral("xl/workbook.xml"), "<sheet name=\"X\"/>", "");
    const XlsxResult result = readXlsx(fixed);
    ASSERT_TRUE(result.ok()) << result.error.toStdString();
    ASSERT_EQ(result.sheets.size(), 2u);
    // "zwei" was written to the second sheet built, so this holds only if B's relationship id was
    // followed to its own file.
    EXPECT_EQ(result.sheets[0].rows[0].cell(0), QStringLiteral("zwei"));
    EXPECT_EQ(result.sheets[1].rows[0].cell(0), QStringLiteral("eins"));
}

TEST(XlsxReader, InlineStringsFormulaResultsTruthValuesAndTheDate1904Epoch)
{
    XlsxBuilder book;
    book.sheet(QStringLiteral("S")).text(0, 0, QStringLiteral("platz"));
    const QString sheet = QStringLiteral("xl/worksheets/sheet1.xml");
    // In the 1904 system day 0 is 1904-01-01, so the plain day difference, 39215, is the serial
    // number. Read with the 1900 epoch it would come out as 2007-05-13.
    const int serial1904 = int(QDate(1904, 1, 1).daysTo(QDate(2011, 5, 14)));
    // One shared string cell is swapped for eight cells, A1 to H1, that the builder was not asked
    // for. The phonetic text in rPh must not reach the value of A1, and the space kept by
    // xml:space must. For formulas the stored result counts, not the formula.
    QByteArray bytes = replaced(book.bytes(), sheet, "<c r=\"A1\" t=\"s\"><v>0</v></c>",
                                "<c r=\"A1\" t=\"inlineStr\"><is><r><t>Öz</t></r><r><t xml:space=\"preserve\">türk "
                                "</t></r><rPh><t>x</t></rPh></is></c>"
                                "<c r=\"B1\" t=\"str\"><f>A1&amp;\"\"</f><v>Formel</v></c>"
                                "<c r=\"C1\" t=\"b\"><v>1</v></c>"
                                "<c r=\"D1\" t=\"e\"><v>#DIV/0!</v></c>"
                                "<c r=\"E1\" s=\"1\"><v>" +
                                    QByteArray::number(serial1904) +
                                    "</v></c>"
                                    "<c r=\"F1\" t=\"d\"><v>2012-03-04T00:00:00</v></c>"
                                    "<c r=\"G1\"><f>1+1</f><v>2</v></c>"
                                    "<c r=\"H1\" t=\"s\"/>");
    bytes = replaced(bytes, QStringLiteral("xl/workbook.xml"), "<workbookPr ", "<workbookPr date1904=\"1\" ");
    // Cell formats are numbered from 0, and E1 asks for number 1, the one appended here. Format id
    // 14 is a built-in date format, so no format code in the styles says that it is a date.
    bytes = replaced(bytes, QStringLiteral("xl/styles.xml"), "</cellXfs>", "<xf numFmtId=\"14\"/></cellXfs>");
    const XlsxResult result = readXlsx(bytes);
    ASSERT_TRUE(result.ok()) << result.error.toStdString();
    // H1 points to no string and is missing from the list. The truth value 1 becomes "WAHR", while
    // the error text and the ISO date of F1 pass through unchanged.
    EXPECT_EQ(texts(result.sheets[0].rows[0]), (QStringList{u"0:Öztürk "_s, u"1:Formel"_s, u"2:WAHR"_s, u"3:#DIV/0!"_s,
                                                            u"4:2011-05-14"_s, u"5:2012-03-04T00:00:00"_s, u"6:2"_s}));
}

TEST(XlsxReader, SerialDatesAndDateFormatCodes)
{
    EXPECT_EQ(excelSerialToIso(40677, false), QStringLiteral("2011-05-14"));
    // The 1900 system counts a 29 February 1900 that never existed, as serial 60. Serial 1
    // therefore counts from 1899-12-31, but 61 counts from 1899-12-30 and gives 1 March.
    EXPECT_EQ(excelSerialToIso(1, false), QStringLiteral("1900-01-01"));
    EXPECT_EQ(excelSerialToIso(61, false), QStringLiteral("1900-03-01"));
    EXPECT_EQ(excelSerialToIso(40677.5, false), QStringLiteral("2011-05-14T12:00:00"));
    // The value lies less than a hundredth of a second before midnight. Rounding has to carry into
    // the next day, and a time of midnight is then not written.
    EXPECT_EQ(excelSerialToIso(40677.9999999, false), QStringLiteral("2011-05-15"));
    EXPECT_EQ(excelSerialToIso(0, true), QStringLiteral("1904-01-01"));
    // Serials outside the range give an empty text, not a clamped date.
    EXPECT_EQ(excelSerialToIso(-1, false), QString());
    EXPECT_EQ(excelSerialToIso(1e12, false), QString());

    struct Case {
        const char* code;
        bool date;
    };
    // Only letters that act as date or time parts count, in either case. The d in [Red], the d
    // after a backslash and the m after an underscore do not, nor does quoted text; a yyyy beside
    // quoted text still does.
    const Case cases[] = {{"dd.mm.yyyy", true}, {"DD.MM.YY", true}, {"[$-407]mmmm yyyy", true}, {"hh:mm", true},
                          {"General", false},   {"0.00", false},    {"0 \"Tage\"", false},      {"[Red]0.0", false},
                          {"#,##0\\d", false},  {"0_m", false},     {"\"Jahr\" yyyy", true}};
    for (const Case& c : cases)
        EXPECT_EQ(isDateFormatCode(QString::fromUtf8(c.code)), c.date) << c.code;
}

// Each case spoils one thing in a workbook that is otherwise readable, or hands over something
// that is no workbook at all. Refusal is all or nothing: an error and not a single sheet.
TEST(XlsxReader, RefusesBrokenAndHostileArchives)
{
    XlsxBuilder book;
    book.sheet(QStringLiteral("S")).text(0, 0, QStringLiteral("Name")).text(1, 0, QStringLiteral("Kaya"));
    const QByteArray good = book.bytes();
    const QString sheet = QStringLiteral("xl/worksheets/sheet1.xml");
    // White space is allowed inside sheetData, so the 80 MiB of blanks leave the XML well formed
    // and the inflated size is the only thing to object to. The default limits must stay below it.
    const QByteArray bomb = patchZipEntry(good, sheet, [](const QByteArray& old) {
        return QByteArray(old).replace("<sheetData>",
                                       QByteArray("<sheetData>").append(QByteArray(80 * 1024 * 1024, ' ')));
    });
    struct Case {
        const char* what;
        QByteArray bytes;
    };
    // XFD and 1048576 are the last column and row of the format, so XFE and 1048577 are one too
    // far. The row case changes the row element as well, or it would only repeat the case of a
    // cell in another row. The book has two shared strings, 0 and 1, and index 1 is replaced by 99
    // and -1.
    const Case cases[] = {
        {"no archive", QByteArray("Nachname;Vorname\r\nKaya;Elif\r\n")},
        {"empty file", QByteArray()},
        {"truncated archive", good.left(good.size() / 2)},
        {"zip bomb", bomb},
        {"no workbook", zipOf({{QStringLiteral("xl/other.xml"), "<a/>"}})},
        {"workbook without sheets",
         replaced(good, QStringLiteral("xl/workbook.xml"), "<sheet name=\"S\" sheetId=\"1\" r:id=\"rId1\"/>", "")},
        {"sheet missing", replaced(good, QStringLiteral("xl/_rels/workbook.xml.rels"), "worksheets/sheet1.xml",
                                   "worksheets/nirgends.xml")},
        {"DTD with entities", patchZipEntry(good, sheet,
                                            [](const QByteArray& old) {
                                                // The entities are declared but not used in the
                                                // sheet, so the declaration alone has to be enough
                                                // for a refusal.
                                                QByteArray text = old;
                                                return text.replace("<worksheet",
                                                                    "<!DOCTYPE worksheet [<!ENTITY a \"aaaaaaaaaa\">"
                                                                    "<!ENTITY b \"&a;&a;&a;&a;&a;\">]><worksheet");
                                            })},
        {"external entity", patchZipEntry(good, QStringLiteral("xl/sharedStrings.xml"),
                                          [](const QByteArray& old) {
                                              QByteArray text = old;
                                              return text.replace("<sst", "<!DOCTYPE sst [<!ENTITY x SYSTEM "
                                                                          "\"file:///etc/passwd\">]><sst");
                                          })},
        {"cell beyond the columns", replaced(good, sheet, "r=\"A2\"", "r=\"XFE2\"")},
        {"cell beyond the rows",
         replaced(replaced(good, sheet, "r=\"A2\"", "r=\"A1048577\""), sheet, "<row r=\"2\"", "<row r=\"1048577\"")},
        {"cell in another row", replaced(good, sheet, "r=\"A2\"", "r=\"A7\"")},
        {"malformed reference", replaced(good, sheet, "r=\"A2\"", "r=\"2A\"")},
        {"shared string out of range", replaced(good, sheet, "<v>1</v>", "<v>99</v>")},
        {"negative shared string", replaced(good, sheet, "<v>1</v>", "<v>-1</v>")},
        {"malformed XML", replaced(good, sheet, "</sheetData>", "</sheetDat>")},
    };
    for (const Case& c : cases) {
        const XlsxResult result = readXlsx(c.bytes);
        EXPECT_FALSE(result.ok()) << c.what;
        EXPECT_TRUE(result.sheets.empty()) << c.what;
    }
    // The control for the cases above: the unspoiled archive is read, so their refusals come from
    // the changes.
    EXPECT_TRUE(readXlsx(good).ok());
}

// The second argument of readXlsx holds the highest number of entries, then the highest number of
// inflated bytes.
TEST(XlsxReader, CountsInflatedBytesAndEntriesAgainstTheLimits)
{
    XlsxBuilder book;
    book.sheet(QStringLiteral("S")).text(0, 0, QStringLiteral("Name"));
    const QByteArray bytes =
        patchZipEntry(book.bytes(), QStringLiteral("xl/worksheets/sheet1.xml"), [](const QByteArray& old) {
            return QByteArray(old).replace("<sheetData>",
                                           QByteArray("<sheetData>").append(QByteArray(300 * 1024, ' ')));
        });
    // The archive stays small while its sheet grows by 300 KiB. The same bytes pass under the
    // default limits and fail at 256 KiB, so the inflated size is what counts.
    EXPECT_LT(bytes.size(), 40 * 1024);
    EXPECT_TRUE(readXlsx(bytes).ok());
    EXPECT_FALSE(readXlsx(bytes, {10000, 256 * 1024}).ok());
    std::vector<std::pair<QString, QByteArray>> many;
    for (int i = 0; i < 30; ++i)
        many.emplace_back(QStringLiteral("x%1").arg(i), QByteArray("x"));
    // Thirty entries of one byte stay far below 1 MiB and exceed only the limit of 20. The exact
    // message matters, since this archive has no workbook either and would be refused for that
    // too.
    const XlsxResult result = readXlsx(zipOf(many), {20, 1024 * 1024});
    EXPECT_FALSE(result.ok());
    EXPECT_EQ(result.error, QStringLiteral("Die Arbeitsmappe hat zu viele Teile."));
}

TEST(XlsxReader, RefusesRunsNestedBeyondAnyWriterWithoutRecursion)
{
    // Wraps one text in `depth` runs; depth 2 gives r, r, t and the two closing tags.
    const auto nested = [](int depth) -> QByteArray {
        return QByteArray("<r>").repeated(depth) + "<t>Kaya</t>" + QByteArray("</r>").repeated(depth);
    };
    // Left open after the is element; the closing tags follow the nested runs where the workbook
    // is put together.
    const QByteArray sheetInline = "<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is>";
    const QByteArray sheetShared = "<row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c></row>";
    // 150 000 levels overflowed the stack of a recursive walk.
    for (const int depth : {150000, 9}) {
        // Runs occur both in a cell's inline string and in the shared strings, and both places
        // must keep the same limit.
        for (const QByteArray& bytes : {workbookOf(sheetInline + nested(depth) + "</is></c></row>"),
                                        workbookOf(sheetShared, "<si>" + nested(depth) + "</si>")}) {
            const XlsxResult result = readXlsx(bytes);
            EXPECT_EQ(result.error, QStringLiteral("Die Arbeitsmappe ist beschädigt oder zu tief verschachtelt."))
                << depth;
        }
    }
    // Depth 8 is the deepest that is accepted and 9, above, the first that is refused. A text
    // directly under si and one inside runs are joined in document order.
    const XlsxResult tief = readXlsx(workbookOf(sheetShared, "<si><t>Frau </t>" + nested(8) + "</si>"));
    ASSERT_TRUE(tief.ok()) << tief.error.toStdString();
    EXPECT_EQ(tief.sheets[0].rows[0].cell(0), QStringLiteral("Frau Kaya"));
}

TEST(XlsxReader, CellsInAnyOrderComeInColumnOrderTheLastOfAColumnKept)
{
    // Rows are given as 3, 1, 2 and must come back as 1, 2, 3. In row 3 column D occurs twice, and
    // "D" replaces the earlier "d"; in row 1 the 4 in column C replaces the 3.
    const XlsxResult result = readXlsx(
        workbookOf("<row r=\"3\"><c r=\"D3\" t=\"inlineStr\"><is><t>d</t></is></c><c r=\"B3\"><v>2</v></c>"
                   "<c r=\"D3\" t=\"inlineStr\"><is><t>D</t></is></c><c r=\"A3\"><v>1</v></c></row>"
                   "<row r=\"1\"><c r=\"C1\"><v>3</v></c><c r=\"A1\"><v>1</v></c><c r=\"C1\"><v>4</v></c></row>"
                   "<row r=\"2\"><c r=\"A2\"><v>5</v></c><c r=\"B2\"><v>6</v></c></row>"));
    ASSERT_TRUE(result.ok()) << result.error.toStdString();
    const auto& rows = result.sheets[0].rows;
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(texts(rows[0]), (QStringList{u"0:1"_s, u"2:4"_s}));
    EXPECT_EQ(texts(rows[1]), (QStringList{u"0:5"_s, u"1:6"_s}));
    EXPECT_EQ(texts(rows[2]), (QStringList{u"0:1"_s, u"1:2"_s, u"3:D"_s}));
    // Row numbers count from 1 as in the sheet, unlike the columns, which count from 0.
    EXPECT_EQ(rows[0].number, 1);
    EXPECT_EQ(rows[2].number, 3);
}

} // namespace
