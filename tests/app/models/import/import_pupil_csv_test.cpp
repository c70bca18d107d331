/*
 * Checks importing pupils from CSV and XLSX lists, from recognising a date up to the message for
 * the user. A file is first read into an ImportListe of names, birth text and mail, or refused as
 * a whole; the rows are then stored as pupils under ascending keys, and the counts of both steps
 * meet in one ImportErgebnis. The birth date stays text until storing, so an impossible date costs
 * that one pupil and not the file. Tests on ImportStore use the pupil box and a directory of the
 * fixture; the others work on values alone.
 */
#include "app/support/class_boxes_fixture.h"
#include "app/support/xlsx_fixture.h"
#include "app/test_files.h"
#include "models/import/csv_reader.h"
#include "models/import/import_pupil_csv.h"
#include "wisp/io/faulty_file_system.h"

#include <gtest/gtest.h>

using namespace kobrix;
using namespace kobrix::test;
using namespace Qt::StringLiterals;

namespace {

// A fixed today keeps the expected centuries of two-digit years stable as real time passes.
const QDate kHeute(2026, 12, 26);

// isDate looks at the form and not at the calendar, so 31.45.2010 counts as a date here although
// geburtAus refuses such a day. ISO forms have to match to the end of the text, while a dotted
// date may be followed by other text.
TEST(IsDate, IsoDatesAndDottedBeginnings)
{
    struct Case {
        const char* text;
        bool date;
    };
    const Case cases[] = {
        {"2011-05-14", true},
        {"20110514", true},
        {"2011-05-14T08:15:00Z", true},
        {"+002011-05-14", true},
        {"2011-05-14 08:15", true},
        {"2011-05-14T08:15:00.123+02:00", true},
        {"14.5.2011", true},
        {"14.5.11 x", true},
        {"31.45.2010", true},
        {"5.2011", false},
        {"2011-5-14", false},
        {"Meier", false},
        {"", false},
        {"2011-05-14x", false},
        {"x14.5.2011", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(isDate(QString::fromUtf8(c.text)), c.date) << c.text;
}

// Two outcomes without a date are told apart: text that is no date at all is readable and gives no
// birth date, whereas text that looks like a date but names no real day is unreadable. The import
// skips a pupil in the second case.
TEST(ImportGeburt, ReadsIsoAndDottedDatesAndRefusesImpossibleOnes)
{
    // Builds local time, midnight unless a time is given, which is how texts without a zone are
    // read.
    const auto local = [](int y, int m, int d, int h = 0, int min = 0) {
        return RecordDateTime(QDateTime(QDate(y, m, d), QTime(h, min)));
    };
    struct Case {
        const char* text;
        bool lesbar;
        std::optional<RecordDateTime> geburt;
    };
    // A two-digit year takes the latest century that does not lie after kHeute: 26.12.26 is that
    // very day and becomes 2026, 27.12.26 would be a day ahead and becomes 1926. In dotted dates
    // the first three parts count and blanks around them are ignored, so a fourth part
    // (1.2.2010.7) does no harm, but letters inside the third do.
    const Case cases[] = {
        {"", true, std::nullopt},
        {"Meier", true, std::nullopt},
        {"2011-05-14", true, local(2011, 5, 14)},
        {"20110514", true, local(2011, 5, 14)},
        {"+002011-05-14", true, local(2011, 5, 14)},
        {"2011-05-14 08:15", true, local(2011, 5, 14, 8, 15)},
        {"2011-05-14T08:15:00Z", true, RecordDateTime(QDateTime(QDate(2011, 5, 14), QTime(8, 15), Qt::UTC))},
        {"2011-05-14T08:15+02:00", true, RecordDateTime(QDateTime(QDate(2011, 5, 14), QTime(6, 15), Qt::UTC))},
        {"14.5.2011", true, local(2011, 5, 14)},
        {"14.05.11", true, local(2011, 5, 14)},
        {"01.02.99", true, local(1999, 2, 1)},
        {"26.12.26", true, local(2026, 12, 26)},
        {"27.12.26", true, local(1926, 12, 27)},
        {"1.2.2010 ", true, local(2010, 2, 1)},
        {" 1. 2 .2010", true, local(2010, 2, 1)},
        {"1.2.2010.7", true, local(2010, 2, 1)},
        {"1.2.2010 abc", false, std::nullopt},
        {"14.5.2011 vorl.", false, std::nullopt},
        {"31.13.2011", false, std::nullopt},
        {"30.2.2010", false, std::nullopt},
        {"0.1.2010", false, std::nullopt},
        {"1.2.0", false, std::nullopt},
        {"2011-13-01", false, std::nullopt},
        {"2011-02-30", false, std::nullopt},
        {"2011-05-14T25:00", false, std::nullopt},
        // Years beyond the calendar's 9999 are unreadable, not an overflow.
        {"31.12.9999", true, local(9999, 12, 31)},
        {"1.1.10000", false, std::nullopt},
        {"1.2.20100203", false, std::nullopt},
        {"+999999-01-01", false, std::nullopt},
    };
    for (const Case& c : cases) {
        // Starts at false, so a readable case passes only if geburtAus sets it.
        bool lesbar = false;
        const auto geburt = geburtAus(QString::fromUtf8(c.text), kHeute, &lesbar);
        EXPECT_EQ(lesbar, c.lesbar) << c.text;
        EXPECT_EQ(geburt.has_value(), c.geburt.has_value()) << c.text;
        // The expectation above does not stop the test, so both optionals are tested before they
        // are dereferenced.
        if (geburt && c.geburt) {
            // QDateTime compares moments in time, which lets 08:15+02:00 equal 06:15 UTC.
            EXPECT_EQ(geburt->toQDateTime(), c.geburt->toQDateTime()) << c.text;
        }
    }
}

// Joins both steps: parseCsv splits at commas, and zeilenAusCsv then finds the pupils in fields
// that still contain semicolons. uebersprungen may be null when the count does not matter.
std::vector<ImportZeile> csvZeilen(const QString& text, int* uebersprungen = nullptr)
{
    const ImportListe liste = zeilenAusCsv(parseCsv(text));
    if (uebersprungen)
        *uebersprungen = liste.uebersprungen;
    return liste.zeilen;
}

TEST(ImportCsv, CollectsPupilsFromTheFieldsAfterTheHeading)
{
    const QString zeilen[] = {
        QStringLiteral("Nachname;Vorname;Geburt;Mail"),
        QStringLiteral("Schmidt;Jonas;14.05.2011;jonas@schule.de"),
        QStringLiteral(";;Schmidt;Jonas"),
        QStringLiteral("Schmidt; Jonas"),
        QStringLiteral("Kaya;Elif,Wolf;Ben"),
        QStringLiteral("Meier;tom@schule.de;x"),
        QStringLiteral("Ott;Ida;a@b.de;1.2.2010;c@d.de;20100203"),
        QStringLiteral("Nur;"),
        QStringLiteral("Allein"),
        QStringLiteral(";;;"),
        QString(),
    };
    const std::vector<ImportZeile> erwartet = {
        {u"Schmidt"_s, u"Jonas"_s, u"14.05.2011"_s, u"jonas@schule.de"_s},
        {u"Schmidt"_s, u"Jonas"_s, u""_s, u""_s},
        {u"Schmidt"_s, u" Jonas"_s, u""_s, u""_s},
        {u"Kaya"_s, u"Elif"_s, u""_s, u""_s},
        {u"Wolf"_s, u"Ben"_s, u""_s, u""_s},
        {u"Meier"_s, u"tom@schule.de"_s, u""_s, u""_s},
        {u"Ott"_s, u"Ida"_s, u"20100203"_s, u"c@d.de"_s},
    };
    for (const char* ende : {"\r\n", "\n", "\r"}) {
        QStringList text;
        for (const QString& z : zeilen)
            text << z;
        // -1 cannot be a real count, so a value that was not set would show.
        int uebersprungen = -1;
        EXPECT_EQ(csvZeilen(text.join(QString::fromLatin1(ende)), &uebersprungen), erwartet) << ende;
        // "Nur;" and "Allein" give no first name; ";;;" and the empty line hold nothing.
        EXPECT_EQ(uebersprungen, 2) << ende;
    }
    EXPECT_TRUE(csvZeilen(QStringLiteral("Schmidt;Jonas")).empty()); // the heading alone
    EXPECT_TRUE(csvZeilen(QString()).empty());
}

// Columns are fixed here, unlike in CSV: the first is the surname and the second the first name,
// so "Vorname" in the third column does not fill the gap. One heading is dropped for the whole
// workbook, which is why the first row of the second sheet becomes a pupil. The empty sheet in
// front does not use up the heading.
TEST(ImportXlsx, CollectsRowsOfEverySheetAfterTheWorkbooksFirstRow)
{
    XlsxSheet erste{u"1"_s, {}};
    erste.rows.push_back({{{0, u"Nachname"_s}, {1, u"Vorname"_s}}});
    // The birth date is looked for in the first-name column as well, so 2010-02-01 ends up in both
    // places. The CSV reader differs for mails: there a first name that looks like one leaves the
    // mail empty.
    erste.rows.push_back({{{0, u"a@b.de"_s}, {1, u"2010-02-01"_s}, {2, u"x"_s}, {4, u"c@d.de"_s}}});
    erste.rows.push_back({{{1, u"ohne Nachname"_s}}});
    XlsxSheet zweite{u"2"_s, {}};
    zweite.rows.push_back({{{0, u"Nachname"_s}, {1, u"Vorname"_s}, {3, u"14.5.2011"_s}}});
    zweite.rows.push_back({{{0, u"Ohne"_s}, {2, u"Vorname"_s}}});
    const ImportListe liste = zeilenAusXlsx({XlsxSheet{u"leer"_s, {}}, erste, zweite});
    const std::vector<ImportZeile> erwartet = {
        {u"a@b.de"_s, u"2010-02-01"_s, u"2010-02-01"_s, u"c@d.de"_s},
        {u"Nachname"_s, u"Vorname"_s, u"14.5.2011"_s, u""_s},
    };
    EXPECT_EQ(liste.zeilen, erwartet);
    EXPECT_EQ(liste.uebersprungen, 2);
}

// Adds a view of the pupils stored in the target class and a way to place files in the test
// directory.
class ImportStore : public ClassBoxesFixture {
protected:
    // The map is sorted by key, so begin() and rbegin() give the smallest and the largest key of
    // the class.
    std::map<qint64, std::shared_ptr<Pupil>> imported() const
    {
        std::map<qint64, std::shared_ptr<Pupil>> map;
        for (const auto& [key, p] : pupils().toMap())
            if (p->klasse == kKlasse)
                map.emplace(key.asInt(), p);
        return map;
    }
    QString write(const QString& name, const QByteArray& bytes) const
    {
        writeFile(dir.filePath(name), bytes);
        return dir.filePath(name);
    }
};

// The largest key is 9, so the three stored rows get 10 to 12. Kaya and Wolf drop out for their
// birth date without using a key, so no gap opens between Schmidt at 10 and Ott at 11.
TEST_F(ImportStore, KeysFollowTheLargestKeyAndSkippedRowsUseNone)
{
    addPupil(2, QStringLiteral("A"), QStringLiteral("a"), kAndere);
    addPupil(5, QStringLiteral("B"), QStringLiteral("b"), kAndere);
    addPupil(9, QStringLiteral("C"), QStringLiteral("c"), kAndere);
    ImportListe liste;
    liste.uebersprungen = 1;
    liste.zeilen = {
        {u"Kaya"_s, u"Elif"_s, u"14.5.2011 vorl."_s, u""_s},
        {u"Schmidt"_s, u"Jonas"_s, u"14.05.11"_s, u"jonas@schule.de"_s},
        {u"Wolf"_s, u"Ben"_s, u"31.13.2011"_s, u""_s},
        {u"Ott"_s, u"Ida"_s, u""_s, u""_s},
        {u"Yilmaz"_s, u"Can"_s, u"2012-03-04"_s, u""_s},
    };
    const ImportErgebnis ergebnis = schuelerImportieren(pupils(), kKlasse, liste, kHeute);
    // The values are, in order: imported, skipped by the reader, skipped for the birth date, not
    // saved, and the names of the third group. The reader's count of 1 is passed on from the list.
    EXPECT_EQ(ergebnis, (ImportErgebnis{3, 1, 2, 0, {u"Kaya Elif"_s, u"Wolf Ben"_s}}));
    const auto neu = imported();
    ASSERT_EQ(neu.size(), 3u);
    const auto& schmidt = neu.at(10);
    EXPECT_EQ(schmidt->sid, 10);
    EXPECT_EQ(schmidt->nachname, QStringLiteral("Schmidt"));
    EXPECT_EQ(schmidt->vorname, QStringLiteral("Jonas"));
    EXPECT_EQ(schmidt->mail, QStringLiteral("jonas@schule.de"));
    EXPECT_EQ(schmidt->geburt->toQDateTime(), QDateTime(QDate(2011, 5, 14), QTime(0, 0)));
    EXPECT_EQ(schmidt->aktiv, true);
    EXPECT_EQ(schmidt->kopplungsID, -1);
    EXPECT_EQ(neu.at(11)->nachname, QStringLiteral("Ott"));
    EXPECT_FALSE(neu.at(11)->geburt);
    EXPECT_EQ(neu.at(11)->mail, QString());
    EXPECT_EQ(neu.at(12)->nachname, QStringLiteral("Yilmaz"));
    EXPECT_EQ(importMeldung(ergebnis),
              QStringLiteral("3 Schüler importiert. 1 Zeile übersprungen. 2 wegen eines unlesbaren Geburtsdatums "
                             "übersprungen: Kaya Elif, Wolf Ben."));
}

// With no largest key to follow, numbering begins at 0 and not at 1.
TEST_F(ImportStore, AnEmptyBoxStartsAtKeyZero)
{
    ImportListe liste;
    liste.zeilen = {{u"Kaya"_s, u"Elif"_s, u""_s, u""_s}, {u"Wolf"_s, u"Ben"_s, u""_s, u""_s}};
    EXPECT_EQ(schuelerImportieren(pupils(), kKlasse, liste, kHeute).importiert, 2);
    const auto neu = imported();
    EXPECT_EQ(neu.begin()->first, 0);
    EXPECT_EQ(neu.rbegin()->first, 1);
}

// A failed write neither stops the import nor undoes earlier rows. The second write is Wolf's;
// that row is counted as not saved, and since key 1 was not stored, Ott takes it.
TEST_F(ImportStore, AFailedWriteIsCountedAndItsKeyGoesToTheNextRow)
{
    reopenOn(faulty);
    faulty.failCall(2, wisp::FaultyFileSystem::Op::Write);
    ImportListe liste;
    liste.zeilen = {
        {u"Kaya"_s, u"Elif"_s, u""_s, u""_s}, {u"Wolf"_s, u"Ben"_s, u""_s, u""_s}, {u"Ott"_s, u"Ida"_s, u""_s, u""_s}};
    const ImportErgebnis ergebnis = schuelerImportieren(pupils(), kKlasse, liste, kHeute);
    EXPECT_EQ(ergebnis, (ImportErgebnis{2, 0, 0, 1}));
    const auto neu = imported();
    ASSERT_EQ(neu.size(), 2u);
    EXPECT_EQ(neu.at(0)->nachname, QStringLiteral("Kaya"));
    EXPECT_EQ(neu.at(1)->nachname, QStringLiteral("Ott"));
}

// The imported count is named even at 0, the other parts appear when their count is above 0.
// "Zeile" and "konnte" change with the number, and without names the sentence on birth dates ends
// without a colon.
TEST(ImportMeldung, NamesWhatWasSkippedInSingularAndPlural)
{
    EXPECT_EQ(importMeldung({0, 0, 0, 0}), QStringLiteral("0 Schüler importiert."));
    EXPECT_EQ(importMeldung({1, 1, 1, 1}),
              QStringLiteral("1 Schüler importiert. 1 Zeile übersprungen. 1 wegen eines unlesbaren Geburtsdatums "
                             "übersprungen. 1 konnte nicht gespeichert werden."));
    EXPECT_EQ(importMeldung({5, 2, 0, 3}),
              QStringLiteral("5 Schüler importiert. 2 Zeilen übersprungen. 3 konnten nicht gespeichert werden."));
    // The first five skipped for their birth date are named, then "…".
    const QStringList sieben = {u"A a"_s, u"B b"_s, u"C c"_s, u"D d"_s, u"E e"_s, u"F f"_s, u"G g"_s};
    EXPECT_EQ(importMeldung({0, 0, 7, 0, sieben}),
              QStringLiteral("0 Schüler importiert. 7 wegen eines unlesbaren Geburtsdatums übersprungen: A a, B b, "
                             "C c, D d, E e, …."));
    // Exactly five names still fit, so no "…" follows.
    EXPECT_EQ(importMeldung({2, 0, 5, 0, sieben.mid(0, 5)}),
              QStringLiteral("2 Schüler importiert. 5 wegen eines unlesbaren Geburtsdatums übersprungen: A a, B b, "
                             "C c, D d, E e."));
}

// The extension picks the reader, without regard to case. The content does not: the same CSV bytes
// are refused as liste.txt and treated as a broken workbook under kaputt.xlsx.
TEST_F(ImportStore, ReadsCsvAndXlsxFilesByTheirExtension)
{
    const QByteArray csv = "\xEF\xBB\xBFNachname;Vorname\r\nM\xC3\xBCller;Anna;01.02.2010;anna@schule.de\r\n";
    for (const char* name : {"liste.csv", "LISTE.CSV"}) {
        const auto liste = importListeLesen(write(QString::fromLatin1(name), csv)).liste;
        ASSERT_TRUE(liste) << name;
        EXPECT_EQ(liste->zeilen,
                  (std::vector<ImportZeile>{{u"Müller"_s, u"Anna"_s, u"01.02.2010"_s, u"anna@schule.de"_s}}));
    }
    // The first sheet holds just the heading, so the pupil has to come from the first row of the
    // second.
    XlsxBuilder book;
    book.sheet(QStringLiteral("Klasse")).text(0, 0, QStringLiteral("Name"));
    book.sheet(QStringLiteral("Mehr")).text(0, 0, QStringLiteral("Kaya")).text(0, 1, QStringLiteral("Elif"));
    const auto liste = importListeLesen(write(QStringLiteral("mappe.xlsx"), book.bytes())).liste;
    ASSERT_TRUE(liste);
    EXPECT_EQ(liste->zeilen, (std::vector<ImportZeile>{{u"Kaya"_s, u"Elif"_s, {}, {}}}));

    // Files that are no list at all get no reason: the advice on saving the
    // list again applies. A workbook that cannot be read gets the reader's.
    for (const QString& pfad : {write(QStringLiteral("kaputt.csv"), "Name\r\nM\xFCller;Anna\r\n"),
                                write(QStringLiteral("liste.txt"), csv), dir.filePath(QStringLiteral("fehlt.csv"))}) {
        const ImportDatei datei = importListeLesen(pfad);
        EXPECT_FALSE(datei.liste) << pfad.toStdString();
        EXPECT_EQ(datei.grund, QString()) << pfad.toStdString();
    }
    const ImportDatei kaputt = importListeLesen(write(QStringLiteral("kaputt.xlsx"), csv));
    EXPECT_FALSE(kaputt.liste);
    EXPECT_EQ(kaputt.grund, QStringLiteral("Die Datei ist keine Excel-Arbeitsmappe."));
}

// CSV lines after a heading, as a spreadsheet program saves them.
QByteArray csvListe(const QList<QByteArray>& zeilen)
{
    return "Nachname;Vorname;Geburt;Mail\r\n" + zeilen.join("\r\n") + "\r\n";
}

// Gives rows with a surname and a first name and nothing else, to count pupils around the limit of
// 1000.
QByteArray csvSchueler(int anzahl)
{
    QList<QByteArray> zeilen;
    for (int i = 0; i < anzahl; ++i)
        zeilen << "Name" + QByteArray::number(i) + ";Kind";
    return csvListe(zeilen);
}

// A single row over a limit leaves datei.liste empty, even if the other rows are fine, and grund
// names the place or the limit. The CSV cases lie one step over: 1001 pupils, 201 characters in a
// name, 309 + 12 = 321 in a mail address, and 20,000,001 bytes, where a megabyte is 1000 × 1000
// bytes.
TEST_F(ImportStore, AFileOverALimitIsRefusedWholeWithTheLimitNamed)
{
    const QByteArray lang(8 * 1024 * 1024, 'x');
    // Row 1 is the heading; rows 2 to 201 point to shared string 1 as surname and shared string 0
    // as first name. The long text is in the workbook once but would come to 1600 MiB if it were
    // written out for 200 rows. The expected message names row 2, the first one that uses it.
    QByteArray zeilen200 = "<row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c></row>";
    for (int r = 2; r <= 201; ++r)
        zeilen200 += "<row r=\"" + QByteArray::number(r) + "\"><c r=\"A" + QByteArray::number(r) +
                     "\" t=\"s\"><v>1</v></c><c r=\"B" + QByteArray::number(r) + "\" t=\"s\"><v>0</v></c></row>";
    // Elements nested 150,000 deep could exhaust the stack of a reader that calls itself for each
    // level. They are tried in an inline string and in a shared string, and both have to end in a
    // message.
    const QByteArray tief = QByteArray("<r>").repeated(150000) + "<t>x</t>" + QByteArray("</r>").repeated(150000);
    struct Case {
        const char* datei;
        QByteArray bytes;
        QString grund;
    };
    const Case cases[] = {
        {"tief.xlsx", workbookOf("<row r=\"2\"><c r=\"A2\" t=\"inlineStr\"><is>" + tief + "</is></c></row>"),
         u"Die Arbeitsmappe ist beschädigt oder zu tief verschachtelt."_s},
        {"tief-geteilt.xlsx",
         workbookOf("<row r=\"2\"><c r=\"A2\" t=\"s\"><v>0</v></c></row>", "<si>" + tief + "</si>"),
         u"Die Arbeitsmappe ist beschädigt oder zu tief verschachtelt."_s},
        // One shared string of 8 MiB as the surname of 200 rows.
        {"lang.xlsx", workbookOf(zeilen200, "<si><t>Kind</t></si><si><t>" + lang + "</t></si>"),
         u"In Zeile 2 des Tabellenblatts „Klasse“ ist der Nachname länger als 200 Zeichen."_s},
        {"viele.csv", csvSchueler(1001),
         u"Die Liste enthält 1001 Schüler. Ein Import nimmt höchstens 1000 Schüler auf; teile die Liste bitte auf."_s},
        {"vorname.csv", csvListe({"Kaya;Elif", "Wolf;" + QByteArray(201, 'b')}),
         u"In Zeile 3 ist der Vorname länger als 200 Zeichen."_s},
        {"mail.csv", csvListe({"Kaya;Elif;;" + QByteArray(309, 'e') + "@schule.de.x"}),
         u"In Zeile 2 ist die Mailadresse länger als 320 Zeichen."_s},
        {"gross.csv", QByteArray(20 * 1000 * 1000 + 1, ';'),
         u"Die Datei ist zu groß: Eine Schülerliste darf höchstens 20 MB groß sein."_s},
    };
    for (const Case& c : cases) {
        const ImportDatei datei = importListeLesen(write(QString::fromLatin1(c.datei), c.bytes));
        EXPECT_FALSE(datei.liste) << c.datei;
        EXPECT_EQ(datei.grund, c.grund) << c.datei;
    }
    // At the limits the list is read whole; a character beyond the BMP counts once.
    const QByteArray emoji = "\xF0\x9F\x98\x80";
    // Lengths of 200, 200 and 310 + 10 = 320 characters lie exactly on the limits for surname,
    // first name and mail.
    const QByteArray grenze =
        csvListe({QByteArray(200, 'a') + ";" + emoji.repeated(200) + ";;" + QByteArray(310, 'e') + "@schule.de"});
    const ImportDatei eben = importListeLesen(write(QStringLiteral("eben.csv"), grenze));
    ASSERT_TRUE(eben.liste) << eben.grund.toStdString();
    ASSERT_EQ(eben.liste->zeilen.size(), 1u);
    // Each emoji takes two UTF-16 units in a QString, so size() is 400 for 200 characters. A
    // length check by size() would refuse this name.
    EXPECT_EQ(eben.liste->zeilen[0].vorname.size(), 400);
    const ImportDatei tausend = importListeLesen(write(QStringLiteral("tausend.csv"), csvSchueler(1000)));
    ASSERT_TRUE(tausend.liste);
    EXPECT_EQ(tausend.liste->zeilen.size(), 1000u);
}

// Control characters turn into blanks one for one and are not removed, so the \x01 in the surname
// gives "M ller". A name made of blanks counts as missing, while blanks at the end of a kept field
// stay.
TEST_F(ImportStore, ControlCharactersReadAsBlanksAndBlankNamesAsMissing)
{
    // The first row needs its explicit length because a zero byte would otherwise end the text. It
    // holds nothing but blanks, so like an empty line it is not counted as skipped. The 22 of the
    // second row is 6 + 1 + 5 + 1 + 9 bytes.
    const QByteArray csv = csvListe(
        {QByteArray("\0\0\0;\0", 5), QByteArray("M\x01ller;Anna\x7F;1.2.2010\t", 22), "Kaya;\x02\x03", "Wolf;Ben"});
    const ImportDatei datei = importListeLesen(write(QStringLiteral("steuer.csv"), csv));
    ASSERT_TRUE(datei.liste);
    EXPECT_EQ(datei.liste->zeilen,
              (std::vector<ImportZeile>{{u"M ller"_s, u"Anna "_s, u"1.2.2010 "_s, {}}, {u"Wolf"_s, u"Ben"_s, {}, {}}}));
    EXPECT_EQ(datei.liste->uebersprungen, 1); // "Kaya" with a first name of blanks only

    // Tab and line break are treated the same way in a workbook. Row 2 has a surname but a first
    // name of a break and a tab, so it is skipped and counted; in row 3 the break inside the
    // surname becomes a blank.
    const QByteArray xlsx =
        workbookOf("<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>Name</t></is></c></row>"
                   "<row r=\"2\"><c r=\"A2\" t=\"inlineStr\"><is><t>Ott\tIda</t></is></c>"
                   "<c r=\"B2\" t=\"inlineStr\"><is><t xml:space=\"preserve\">&#10;&#9;</t></is></c></row>"
                   "<row r=\"3\"><c r=\"A3\" t=\"inlineStr\"><is><t>Ott&#10;Ida</t></is></c>"
                   "<c r=\"B3\" t=\"inlineStr\"><is><t>Ida</t></is></c></row>");
    const ImportDatei mappe = importListeLesen(write(QStringLiteral("steuer.xlsx"), xlsx));
    ASSERT_TRUE(mappe.liste) << mappe.grund.toStdString();
    EXPECT_EQ(mappe.liste->zeilen, (std::vector<ImportZeile>{{u"Ott Ida"_s, u"Ida"_s, {}, {}}}));
    EXPECT_EQ(mappe.liste->uebersprungen, 1);
}

// Runs both steps on one file: reading accepts the list with its birth texts unjudged, and storing
// then turns away 30.2.2010 and "1.2.2010 abc". The names reach the message in the order of the
// rows.
TEST_F(ImportStore, PupilsSkippedForTheirBirthDateAreNamed)
{
    const ImportDatei datei = importListeLesen(write(
        QStringLiteral("geburt.csv"), csvListe({"Kaya;Elif;30.2.2010", "Wolf;Ben;1.2.2010 abc", "Ott;Ida;1.2.2010"})));
    ASSERT_TRUE(datei.liste);
    const ImportErgebnis ergebnis = schuelerImportieren(pupils(), kKlasse, *datei.liste, kHeute);
    EXPECT_EQ(ergebnis, (ImportErgebnis{1, 0, 2, 0, {u"Kaya Elif"_s, u"Wolf Ben"_s}}));
    EXPECT_EQ(importMeldung(ergebnis), QStringLiteral("1 Schüler importiert. 2 wegen eines unlesbaren Geburtsdatums "
                                                      "übersprungen: Kaya Elif, Wolf Ben."));
    const auto neu = imported();
    ASSERT_EQ(neu.size(), 1u);
    EXPECT_EQ(neu.begin()->second->nachname, QStringLiteral("Ott"));
}

} // namespace
