/*
 * Checks the printout of one written assessment, first through lnwpdf helpers that need no stored
 * data, then through the whole document from printPdf. The fixture puts a class and an assessment
 * into settings and box before each document test. A test then adds pupils with their entries,
 * stores a changed entry again, and only after that asks for rows, counts or pages. Some checks
 * look at the values the helpers return, others at the text and positions read back from the two
 * finished pages.
 */
#include "app/support/class_boxes_fixture.h"
#include "app/support/pdf_pages.h"
#include "models/lnw/create_lnw.h"
#include "models/pdf/lnw_pdf.h"
#include "models/pdf/lnw_pdf_varianten.h"
#include "models/records/record_keys.h"

#include <QPainter>

#include <gtest/gtest.h>

namespace kobrix {
namespace {

using test::PdfPages;

// The table size is 266 / n capped at 12: 22 pupils would give 12.09 and stay at 12, 25 give
// 10.64. An empty class also gives 12, so n = 0 must not end in the division.
TEST(LnwPdf, SizesByPupilsAndSubtasks)
{
    struct Fall {
        int n;
        double liste;
        double tabelle;
        double zeile;
    };
    // The row base drops from 30 to 20 at 30 pupils, the list size from 12 to 10 only at 31, so
    // 29, 30 and 31 are all needed.
    const Fall faelle[] = {{0, 12, 12, 30},          {10, 12, 12, 30},         {19, 12, 12, 30},
                           {22, 12, 12, 30},         {25, 12, 10.64, 30},      {28, 12, 9.5, 30},
                           {29, 12, 266.0 / 29, 30}, {30, 12, 266.0 / 30, 20}, {31, 10, 266.0 / 31, 20},
                           {35, 10, 7.6, 20},        {40, 10, 6.65, 20}};
    for (const Fall& f : faelle) {
        EXPECT_EQ(lnwpdf::listenGroesse(f.n), f.liste) << f.n;
        EXPECT_NEAR(lnwpdf::tabellenGroesse(f.n), f.tabelle, 1e-9) << f.n;
        EXPECT_EQ(lnwpdf::zeilenBasis(f.n), f.zeile) << f.n;
    }
    for (const auto& [teile, breite] : {std::pair{1, 35.0}, {10, 35.0}, {15, 35.0}, {16, 28.0}, {20, 28.0}})
        EXPECT_EQ(lnwpdf::spaltenBreite(teile), breite) << teile;
}

TEST(LnwPdf, GradeAndMeanTexts)
{
    struct Fall {
        qint64 note;
        const char* tendenz;
        bool geloescht;
        const char* text;
    };
    // A grade of -1 means no grade and prints as a bare dash, even with geloescht set. Brackets go
    // only around a real grade and take in the tendency: 3 and - give (3-).
    const Fall faelle[] = {{3, "-", true, "(3-)"}, {4, "-", false, "4-"}, {13, "", false, "13"},
                           {-1, "", false, "-"},   {-1, "", true, "-"},   {2, "+", true, "(2+)"}};
    for (const Fall& f : faelle) {
        NotenSchriftlichEintrag e(QStringLiteral("a"), std::nullopt, 1, 1, f.note);
        e.tendenz = QString::fromLatin1(f.tendenz);
        e.geloescht = f.geloescht;
        EXPECT_EQ(lnwpdf::noteText(e), QString::fromLatin1(f.text)) << f.text;
    }
    EXPECT_EQ(lnwpdf::zweiStellen(std::nullopt), QStringLiteral("-"));
    // 18 / 7 = 2.571 gives 2.57, while the exact half 2505 / 1000 = 2.505 goes up to 2.51.
    EXPECT_EQ(lnwpdf::zweiStellen(Bruch{18, 7}), QStringLiteral("2.57"));
    EXPECT_EQ(lnwpdf::zweiStellen(Bruch{2505, 1000}), QStringLiteral("2.51"));
}

TEST(LnwPdf, KeyRowsTakeTheIntegerBoundsOfTheKeyTable)
{
    const NumberList key = standardSchluessel();
    struct Zeile {
        std::size_t row;
        const char* ab;
        const char* stufe;
        const char* von;
        const char* bis;
        // Odd rows are filled in the table of grades 1 to 6. In the points table they are filled
        // only for the make-up date: row 15 is false without nachtermin, true with it.
        bool gefuellt;
    };
    struct Fall {
        qint64 gesamt;
        bool oberstufe;
        bool nachtermin;
        std::size_t zeilen;
        std::vector<Zeile> pruefen;
    };
    // Totals are in hundredths, so 2000 is 20 points. A row starts at its percentage of the total,
    // 85 % of 20 = 17, and the row below ends half a point lower, at 16.5. The top row ends at the
    // total itself. Of 27.5 points, 85 % is 23.375, which becomes the half point 23.5.
    const Fall faelle[] = {
        {2000,
         false,
         false,
         6,
         {{0, ">= 85", " 1", "17", "20", false},
          {1, ">= 70", " 2", "14", "16.5", true},
          {2, ">= 55", " 3", "11", "13.5", false},
          {5, ">= 0", " 6", "0", "3.5", true}}},
        {2000, true, false, 16, {{0, ">= 95", " 15", "19", "20", false}, {15, ">= 0", " 0", "0", "3.5", false}}},
        {2000, true, true, 16, {{1, ">= 90", " 14", "18", "18.5", true}, {15, ">= 0", " 0", "0", "3.5", true}}},
        // Upper school, 50 points: 7 points from 27.5, 6 points up to 27.
        {5000, true, false, 16, {{8, ">= 55", " 7", "27.5", "29.5", false}, {9, ">= 50", " 6", "25", "27", false}}},
        {2750, false, false, 6, {{0, ">= 85", " 1", "23.5", "27.5", false}}},
    };
    for (const Fall& f : faelle) {
        const auto zeilen = lnwpdf::schluesselTexte(key, f.gesamt, f.oberstufe, f.nachtermin);
        ASSERT_EQ(zeilen.size(), f.zeilen) << f.gesamt;
        for (const Zeile& z : f.pruefen) {
            const auto& t = zeilen[z.row];
            EXPECT_EQ(t.ab, QString::fromLatin1(z.ab)) << f.gesamt << " row " << z.row;
            EXPECT_EQ(t.stufe, QString::fromLatin1(z.stufe)) << f.gesamt << " row " << z.row;
            EXPECT_EQ(t.von, QString::fromLatin1(z.von)) << f.gesamt << " row " << z.row;
            EXPECT_EQ(t.bis, QString::fromLatin1(z.bis)) << f.gesamt << " row " << z.row;
            EXPECT_EQ(t.gefuellt, z.gefuellt) << f.gesamt << " row " << z.row;
        }
    }
}

// A class 9b (short name D9b) with the first Stegreifaufgabe of 7 Nov 2026.
class LnwPdfDocument : public test::ClassBoxesFixture {
protected:
    void SetUp() override
    {
        // Has to run first, as klasse is used right after it. The class goes into the settings
        // once its names are set; printPdf throws when that key is missing.
        ClassBoxesFixture::SetUp();
        klasse->klassenname = QStringLiteral("9b");
        klasse->kurzbezeichnung = QStringLiteral("D9b");
        settings().put("klasse", wisp::Value(klasse));
        settings().put("oberstufe", false);
        settings().put("zeigeDeaktivierte", false);
        lnw = std::make_shared<LNW>();
        lnw->lnwID = QStringLiteral("ex1");
        lnw->datum = RecordDateTime::startOfDay(QDate(2026, 11, 7));
        lnw->nummer = 1;
        lnw->art = 2;
        lnw->bezeichnung = QStringLiteral("Stegreifaufgabe");
        lnw->kurzbezeichnung = QStringLiteral("Ex");
        lnw->aufgaben = {{2.0, 1.5}, {4.0}};
        lnw->schluessel = standardSchluessel();
        speichern();
    }

    // Call it again after changing lnw, so that the box and the object handed to the helpers
    // agree. lnwID must be set, as it is the key.
    void speichern() const { wisp::Wisp().box<LNW>("lnwbox").put(lnw->lnwID->toStdString(), lnw); }

    // A pupil and its entry: grade, tendency, not counted, make-up date, grid.
    std::shared_ptr<NotenSchriftlichEintrag> schreiber(qint64 sid, const QString& name, qint64 note,
                                                       bool nachschrift = false, bool aktiv = true,
                                                       OptNumberGrid raster = std::nullopt) const
    {
        addPupil(sid, name, QStringLiteral("V%1").arg(sid), kKlasse, aktiv);
        auto e = std::make_shared<NotenSchriftlichEintrag>(*lnw->lnwID, lnw->datum, sid, 2, note);
        // The points go to the field of the date the pupil wrote on: einzelpunkteNT for a make-up
        // entry, einzelpunkte otherwise. Without raster that field stays empty.
        e->nachschrift = nachschrift;
        (nachschrift ? e->einzelpunkteNT : e->einzelpunkte) = raster;
        eintraege().put(schriftlichKey(*lnw->lnwID, sid).toStdString(), e);
        return e;
    }
    static void speichere(const std::shared_ptr<NotenSchriftlichEintrag>& e)
    {
        // Uses the same key as schreiber, made of assessment and pupil. A test that changes the
        // entry schreiber returned has to pass it here before printing.
        eintraege().put(schriftlichKey(*e->lnwID, *e->sid).toStdString(), e);
    }
    static wisp::Box<NotenSchriftlichEintrag> eintraege()
    {
        return wisp::Wisp().box<NotenSchriftlichEintrag>("schriftlichbox");
    }
    void nachtermin() const
    {
        lnw->aufgabenNT = NumberGrid{{10.0, 10.0}};
        lnw->schluesselNT = standardSchluessel();
        lnw->datumNT = RecordDateTime::startOfDay(QDate(2026, 11, 21));
        speichern();
    }

    // Prints anew at each call, so pupils and entries have to be stored before it.
    PdfPages seiten() const { return PdfPages(printPdf(*lnw, {}).document.toPdf()); }

    std::shared_ptr<LNW> lnw;
};

TEST_F(LnwPdfDocument, NamesTitlesAndTwoLandscapePages)
{
    schreiber(1, QStringLiteral("Adler"), 2);
    const PdfAuftrag auftrag = printPdf(*lnw, {});
    EXPECT_EQ(auftrag.name, QStringLiteral("Auswertung D9b 1.Ex vom 07.11"));
    PdfPages pages(auftrag.document.toPdf());
    ASSERT_EQ(pages.count(), 2);
    // A4 landscape in points: 297 mm / 25.4 x 72 = 841.89, and 210 mm gives 595.28.
    for (int p = 0; p < 2; ++p) {
        EXPECT_NEAR(pages.size(p).width(), 841.89, 0.5);
        EXPECT_NEAR(pages.size(p).height(), 595.28, 0.5);
    }
    EXPECT_TRUE(pages.text(0).contains(QStringLiteral("1. Stegreifaufgabe vom 07.11.2026")));
    EXPECT_TRUE(pages.text(0).contains(QStringLiteral("9b Deutsch")));
    EXPECT_TRUE(
        pages.text(1).contains(QStringLiteral("1. Stegreifaufgabe Deutsch 9b vom 07.11.2026 - Punkteüberblick")));
    EXPECT_FALSE(pages.text(1).contains(QStringLiteral("Nachschrift")));

    lnw->nummer.reset();
    EXPECT_EQ(printPdf(*lnw, {}).name, QStringLiteral("Auswertung D9b 1.Ex vom 07.11")) << "number 1 when missing";
    // Has to stay the last step, since printing needs the class.
    settings().deleteKey("klasse");
    EXPECT_THROW(printPdf(*lnw, {}), std::runtime_error);
}

TEST_F(LnwPdfDocument, SubtaskTitlesFollowTheNumberingStyles)
{
    // The first task has a single part and gets no subtask label. Its title stays 1 even in the
    // styles that turn the others into II or B.
    const NumberGrid aufgaben{{2.0}, {1.0, 1.0}, {1.0, 1.0, 1.0}};
    struct Fall {
        std::optional<qint64> stil1;
        std::optional<qint64> stil2;
        std::vector<const char*> titel;
    };
    // For tasks, style 2 gives Roman capitals and 3 capital letters. For subtasks, 1 gives small
    // letters, 2 a digit after a dot and 3 small Roman numerals. With no setting, tasks get digits
    // and subtasks small letters, as in 2a.
    const Fall faelle[] = {
        {std::nullopt, std::nullopt, {"1", "2a", "2b", "3a", "3b", "3c"}},
        {std::nullopt, 2, {"1", "2.1", "2.2", "3.1", "3.2", "3.3"}},
        {2, 3, {"1", "IIi", "IIii", "IIIi", "IIIii", "IIIiii"}},
        {3, 1, {"1", "Ba", "Bb", "Ca", "Cb", "Cc"}},
        // Styles without a label fall back to the numbers in digits.
        {9, 9, {"1", "2.1", "2.2", "3.1", "3.2", "3.3"}},
    };
    for (const Fall& f : faelle) {
        // A missing style is set up by deleting the key, which also removes the value of the row
        // before.
        f.stil1 ? settings().put("darstellungAufgabe1", std::int64_t(*f.stil1))
                : settings().deleteKey("darstellungAufgabe1");
        f.stil2 ? settings().put("darstellungAufgabe2", std::int64_t(*f.stil2))
                : settings().deleteKey("darstellungAufgabe2");
        std::vector<QString> erwartet;
        for (const char* t : f.titel)
            erwartet.push_back(QString::fromLatin1(t));
        EXPECT_EQ(lnwpdf::aufgabenTitel(aufgaben), erwartet) << f.stil1.value_or(0) << " " << f.stil2.value_or(0);
    }
}

TEST_F(LnwPdfDocument, PointsRowsShowCellsTotalsAndGrades)
{
    lnw->aufgaben = {{2.0, 1.5, 3.0}, {4.0}};
    speichern();
    // In a grid, -1 means no points entered and differs from 0: its cell stays empty and the sum
    // skips it. Adler gets 0 + 2.5 + 3 = 5.5, Berg 2 + 3 = 5.
    auto verworfen = schreiber(1, QStringLiteral("Adler"), 4, false, true, NumberGrid{{-1.0, 0.0, 2.5}, {3.0}});
    verworfen->tendenz = QStringLiteral("-");
    verworfen->geloescht = true;
    speichere(verworfen);
    schreiber(2, QStringLiteral("Berg"), 3, false, true, NumberGrid{{2.0, -1.0, 3.0}, {-1.0}});
    schreiber(3, QStringLiteral("Cem"), -1);
    const auto zeilen = lnwpdf::punkteZeilen(*lnw, false);
    ASSERT_EQ(zeilen.size(), 3u);
    struct Fall {
        const char* note;
        bool geloescht;
        const char* gesamt;
        std::vector<QString> zellen;
    };
    // Cells of all tasks stand in one flat row, three for task 1 and one for task 2. An entry
    // marked geloescht keeps its points and total.
    const Fall faelle[] = {
        {"(4-)", true, "5.5", {QString(), QStringLiteral("0"), QStringLiteral("2.5"), QStringLiteral("3")}},
        {"3", false, "5", {QStringLiteral("2"), QString(), QStringLiteral("3"), QString()}},
        // No grid of the date: empty cells and a total of 0.
        {"-", false, "0", {QString(), QString(), QString(), QString()}},
    };
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(zeilen[i].nr, QString::number(i + 1));
        EXPECT_EQ(zeilen[i].note, QString::fromLatin1(faelle[i].note)) << i;
        EXPECT_EQ(zeilen[i].geloescht, faelle[i].geloescht) << i;
        EXPECT_EQ(zeilen[i].summe, QString::fromLatin1(faelle[i].gesamt)) << i;
        EXPECT_EQ(zeilen[i].zellen, faelle[i].zellen) << i;
    }
    EXPECT_EQ(zeilen[0].name, QStringLiteral("  Adler"));

    PdfPages pages = seiten();
    const QString seite2 = pages.text(1);
    for (const char* t : {"max. 10.5", "2 BE", "1.5 BE", "3 BE", "4 BE", "1a", "1c", "(4-)"})
        EXPECT_TRUE(seite2.contains(QString::fromLatin1(t))) << t;
}

TEST_F(LnwPdfDocument, PupilListsByDateActiveFlagAndFoldedSurname)
{
    schreiber(1, QStringLiteral("Pauli"), 2);
    // Ö sorts like O, which puts Özil between Obermann and Pauli; by plain character codes it
    // would come after von Berg. The prefix von counts as part of the surname.
    schreiber(2, QStringLiteral("Özil"), 2);
    schreiber(3, QStringLiteral("Obermann"), 2);
    schreiber(4, QStringLiteral("von Berg"), 2);
    schreiber(5, QStringLiteral("Inaktiv"), 2, false, false);
    schreiber(6, QStringLiteral("Nach"), 2, true);
    // An entry whose sid belongs to no pupil; the lists below must leave it out.
    auto ohne = std::make_shared<NotenSchriftlichEintrag>(*lnw->lnwID, lnw->datum, 99, 2, 1);
    eintraege().put(schriftlichKey(*lnw->lnwID, 99).toStdString(), ohne);
    const auto namen = [this](bool nt) {
        QStringList out;
        for (const auto& p : lnwpdf::erzeugePupilSorted(nt, *lnw))
            out << *p->nachname;
        return out;
    };
    EXPECT_EQ(namen(false), (QStringList{QStringLiteral("Obermann"), QStringLiteral("Özil"), QStringLiteral("Pauli"),
                                         QStringLiteral("von Berg")}));
    EXPECT_EQ(namen(true), QStringList{QStringLiteral("Nach")});
    settings().put("zeigeDeaktivierte", true);
    EXPECT_EQ(namen(false), (QStringList{QStringLiteral("Inaktiv"), QStringLiteral("Obermann"), QStringLiteral("Özil"),
                                         QStringLiteral("Pauli"), QStringLiteral("von Berg")}));
}

TEST_F(LnwPdfDocument, CountsOfTheStatisticsTable)
{
    nachtermin();
    // 1 + i % 6 runs through all six grades, so 18 pupils give three of each. Pupil 5 gets 1 + 5 =
    // 6 and is then marked geloescht, which leaves two sixes.
    for (int i = 1; i <= 18; ++i)
        schreiber(i, QStringLiteral("S%1").arg(i, 2, 10, QLatin1Char('0')), 1 + i % 6);
    auto verworfen = eintraege().get(schriftlichKey(*lnw->lnwID, 5).toStdString());
    verworfen->geloescht = true;
    speichere(verworfen);
    schreiber(19, QStringLiteral("Nach"), 2, true);
    schreiber(20, QStringLiteral("Weg"), 3, true, false);

    const lnwpdf::Zaehlung z = lnwpdf::zaehlung(*lnw, lnwpdf::kAufgaben);
    // The 20 include the deactivated pupil. Make-up entries are counted apart in anzNs, and their
    // grades 2 and 3 do not raise the threes in the array.
    EXPECT_EQ(z.klassenlength, 20);
    EXPECT_EQ(z.hauptAlle, 18);
    EXPECT_EQ(z.hauptGezaehlt, 17);
    EXPECT_EQ(z.anzNs, 2);
    EXPECT_EQ(z.statistik.anzahl, (std::array<int, 6>{3, 3, 3, 3, 3, 2})) << "the not-counted 6 is left out";
    PdfPages pages = seiten();
    const QString seite1 = pages.text(0);
    // The helper's text has two spaces before von and one at the end, while the text read back
    // from the page is matched with single spaces.
    EXPECT_EQ(lnwpdf::teilnehmerAufgaben(z), QStringLiteral("17 (18)  von 20 "));
    EXPECT_TRUE(seite1.contains(QStringLiteral("17 (18) von 20"))) << qPrintable(seite1);
    EXPECT_TRUE(seite1.contains(QStringLiteral("Nachtermin (21.11.26)")));
    EXPECT_TRUE(pages.text(1).contains(QStringLiteral("Nachschrift")));
    EXPECT_TRUE(pages.text(1).contains(QStringLiteral("max: 20")));
}

TEST_F(LnwPdfDocument, AMakeUpEntryOfADeactivatedPupilCountsButListsNobody)
{
    nachtermin();
    schreiber(1, QStringLiteral("Adler"), 2);
    // The count goes by entries and includes this pupil, while the list leaves deactivated pupils
    // out. So the first page has the make-up key, but the second has no make-up section.
    schreiber(2, QStringLiteral("Weg"), 3, true, false);
    EXPECT_EQ(lnwpdf::zaehlung(*lnw, lnwpdf::kAufgaben).anzNs, 1);
    EXPECT_TRUE(lnwpdf::erzeugePupilSorted(true, *lnw).empty());
    PdfPages pages = seiten();
    EXPECT_TRUE(pages.text(0).contains(QStringLiteral("Nachtermin (21.11.26)"))) << "the make-up key table shows";
    EXPECT_FALSE(pages.text(0).contains(QStringLiteral("Weg")));
    EXPECT_FALSE(pages.text(1).contains(QStringLiteral("Nachschrift")));
}

TEST_F(LnwPdfDocument, UpperSchoolPointCountsAndMeansOfAFreshAssessment)
{
    settings().put("oberstufe", true);
    // Nothing graded yet: "-" where the mean of nothing would be.
    schreiber(1, QStringLiteral("Adler"), -1);
    PdfPages leer = seiten();
    const QString text = leer.text(0);
    // If Adler's -1 were taken as a value, the points mean would read -1.00 and its grade (17 + 1)
    // / 3 = 6.00, so neither text may appear.
    EXPECT_FALSE(text.contains(QStringLiteral("-1.00")));
    EXPECT_FALSE(text.contains(QStringLiteral("6.00")));

    // Adler stays ungraded, so six entries count. 13 points fall under grade 1, 12, 12 and 10
    // under grade 2, 1 under grade 5 and 0 under grade 6.
    for (const auto& [sid, punkte] : {std::pair{2, 13}, {3, 12}, {4, 10}, {5, 1}, {6, 0}, {7, 12}})
        schreiber(sid, QStringLiteral("S%1").arg(sid), punkte);
    const lnwpdf::Zaehlung z = lnwpdf::zaehlung(*lnw, lnwpdf::kAufgaben);
    EXPECT_EQ(z.statistik.anzahl, (std::array<int, 6>{1, 3, 0, 0, 1, 1}));
    EXPECT_EQ(z.anzahlPunkteOS(11), QStringLiteral("-"));
    EXPECT_EQ(z.anzahlPunkteOS(12), QStringLiteral("2"));
    // Points mean 48 / 6 = 8.00, as a grade (17 - 8) / 3 = 3.00.
    PdfPages pages = seiten();
    EXPECT_TRUE(pages.text(0).contains(QStringLiteral("8.00")));
    EXPECT_TRUE(pages.text(0).contains(QStringLiteral("3.00")));
}

TEST_F(LnwPdfDocument, ANotCountedGradeIsSetSmallerInTheGradeList)
{
    for (const auto& [sid, name, geloescht] : {std::tuple{1, "Adler", false}, std::tuple{2, "Berg", true}}) {
        auto e = schreiber(sid, QString::fromLatin1(name), 4);
        e->tendenz = QStringLiteral("-");
        e->geloescht = geloescht;
        speichere(e);
    }
    PdfPages pages = seiten();
    const QString text = pages.text(0);
    // This finds Adler's grade. The next search starts at the bracket and finds the 4- inside
    // (4-), so both rectangles span the same two characters and their widths differ only by the
    // font size.
    const QRectF gross = pages.where(0, QStringLiteral("4-"));
    const QRectF klein = pages.where(0, QStringLiteral("4-"), text.indexOf(QStringLiteral("(4-)")));
    // An empty rectangle has width 0 and would pass the width comparison below without any text
    // found.
    ASSERT_FALSE(klein.isEmpty());
    ASSERT_FALSE(gross.isEmpty());
    EXPECT_LT(gross.top(), klein.top()) << "Adler before Berg";
    EXPECT_LT(klein.width(), gross.width());
}

} // namespace
} // namespace kobrix
