/*
 * Tests the PDF of an assessment graded by exam parts, from single texts and sizes up to the
 * finished pages. The plain tests call the lnwpdf helpers directly with made-up values. The
 * fixture tests store a class, an assessment and entries in the boxes, then look at the rows and
 * means computed from them or at the text of the rendered document. Since the helpers combine the
 * assessment passed in with entries from the boxes, a test has to store its changes before it
 * calls them.
 */
#include "app/support/class_boxes_fixture.h"
#include "app/support/pdf_pages.h"
#include "models/lnw/create_lnw.h"
#include "models/pdf/lnw_pdf_teile.h"
#include "models/pdf/lnw_pdf_varianten.h"
#include "models/records/record_keys.h"

#include <QBuffer>
#include <QPdfWriter>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace kobrix {
namespace {

using test::PdfPages;

TEST(LnwPdfTeile, SizesAndGradeTexts)
{
    // Up to three parts keep size 12. Each further part takes one off, so five parts give 10,
    // until the size stops at 6 from nine parts on.
    for (const auto& [teile, groesse] :
         {std::pair{0, 12.0}, {3, 12.0}, {4, 11.0}, {5, 10.0}, {6, 9.0}, {9, 6.0}, {10, 6.0}, {15, 6.0}})
        EXPECT_EQ(lnwpdf::pruefungsteilGroesse(teile), groesse) << teile;
    struct Seite2 {
        int n, m;
        double haupt, nach;
    };
    // With both dates on the page the make-up size is one larger than the main size, as in 6.6 and
    // 7.6.
    for (const Seite2& f : {Seite2{14, 0, 13, 13}, Seite2{20, 0, 13, 13}, Seite2{35, 0, 8.6, 8.6},
                            Seite2{30, 5, 6.6, 7.6}, Seite2{25, 3, 8.5, 9.5}, Seite2{0, 0, 13, 13}}) {
        const auto [haupt, nach] = lnwpdf::teilGroessen(f.n, f.m);
        EXPECT_NEAR(haupt, f.haupt, 1e-9) << f.n << " " << f.m;
        // The second size is compared only where the page has a make-up part.
        if (f.m > 0) {
            EXPECT_NEAR(nach, f.nach, 1e-9) << f.n << " " << f.m;
        }
    }
    // The upper school pads to two digits, so 0 becomes 00; -1 prints as a blank on either scale.
    for (const auto& [n, os, text] : {std::tuple{7, true, "07"},
                                      {0, true, "00"},
                                      {12, true, "12"},
                                      {7, false, "7"},
                                      {-1, true, " "},
                                      {-1, false, " "}})
        EXPECT_EQ(lnwpdf::mitNull(n, os), QString::fromLatin1(text)) << n;
    // The wide chart of 250 needs both a false flag and a zero; either one alone changed gives
    // 200.
    EXPECT_EQ(lnwpdf::teilDiagrammBreite(false, 0), 250);
    EXPECT_EQ(lnwpdf::teilDiagrammBreite(false, 1), 200);
    EXPECT_EQ(lnwpdf::teilDiagrammBreite(true, 0), 200);
}

TEST(LnwPdfTeile, HeaderTextsByDateKindAndPartType)
{
    struct Fall {
        NumberList teil;
        double inhalt;
        bool nt;
        std::array<const char*, 3> texte;
    };
    // The kind's name is spaced out over three cells, with the weight under the middle one. A part
    // with a maximum shows it and the ratio column; a maximum of -1 brings the shares instead, 45%
    // content leaving 55% language. Main date and make-up date break the words and rules
    // differently, so the strings are compared character by character.
    const Fall faelle[] = {
        {{0.15, 20, 2},
         0.4,
         false,
         {" H ö r \n------\n\nmax.\n20 BE\n", "v e r s t\n15%\n\nLsg-\ngrad", "e h e n \n------\n\nTeil-\nnote"}},
        {{0.15, 12.5, 2},
         0.4,
         true,
         {" H ö r \n-----\n\nmax.\n12.5 BE\n", "v e r s \n15%\n\nLsg-\ngrad", "t e h e n \n-----\n\nTeil-\nnote"}},
        {{0.4, -1, 7},
         0.45,
         false,
         {" S p r a\n------\n\nInh.\n45%", "c h m i\n40%\n\nSpr.\n55%", "t t l u n g \n------\n\nTeil-\nnote"}},
        {{0.07, -1, 1},
         0.35,
         true,
         {"S c h r e i b\n-----\n\nInh.\n35%", "a u f\n7%\n\nSpr.\n65%", "g a b e \n-----\nTeil-\nnote"}},
        {{0.5, 10, 3},
         0.4,
         false,
         {" T e x t\n------\n\nmax.\n10 BE\n", "p r o d u\n50%\n\nLsg-\ngrad", "k t i o n \n-----\n\nTeil-\nnote"}},
    };
    for (const Fall& f : faelle) {
        const auto texte = lnwpdf::teilKopf(f.teil, f.inhalt, f.nt);
        for (std::size_t c = 0; c < 3; ++c)
            EXPECT_EQ(texte[c], QString::fromUtf8(f.texte[c])) << f.teil[2] << " " << f.nt << " cell " << c;
    }
}

TEST(LnwPdfTeile, BeKeyRows)
{
    NumberList key(16, 0.0);
    // Sets just the five entries that decide grades 1 to 5. Grade 6 has no threshold of its own
    // here and reads 0%.
    for (const auto& [i, wert] : {std::pair{13, 0.9}, {10, 0.75}, {7, 0.6}, {4, 0.45}, {1, 0.25}})
        key[i] = wert;
    const auto noten = lnwpdf::beSchluesselTexte(key, false);
    ASSERT_EQ(noten.size(), 6u);
    const char* erwartet[6][2] = {{" 1", ">= 90%"}, {" 2", ">= 75%"}, {" 3", ">= 60%"},
                                  {" 4", ">= 45%"}, {" 5", ">= 25%"}, {" 6", ">= 0%"}};
    for (std::size_t r = 0; r < 6; ++r) {
        EXPECT_EQ(noten[r].stufe, QString::fromLatin1(erwartet[r][0]));
        EXPECT_EQ(noten[r].ab, QString::fromLatin1(erwartet[r][1]));
        // Shading alternates, beginning with a plain first row.
        EXPECT_EQ(noten[r].gefuellt, r % 2 == 1);
    }
    // Here the row for 0 points is printed too, so row r holds 15 - r points and punkte[13] is 02.
    const auto punkte = lnwpdf::beSchluesselTexte(standardSchluessel(), true);
    ASSERT_EQ(punkte.size(), 16u);
    EXPECT_EQ(punkte[0].stufe, QStringLiteral(" 15"));
    EXPECT_EQ(punkte[0].ab, QStringLiteral(">= 95%"));
    EXPECT_EQ(punkte[13].stufe, QStringLiteral(" 02"));
    EXPECT_EQ(punkte[13].ab, QStringLiteral(">= 27%"));
    EXPECT_EQ(punkte[15].stufe, QStringLiteral(" 00"));
    EXPECT_FALSE(punkte[14].gefuellt);
}

// A class 9b with the first Schulaufgabe of 7 Nov 2026 graded by exam parts.
class LnwPdfTeileDocument : public test::ClassBoxesFixture {
protected:
    void SetUp() override
    {
        ClassBoxesFixture::SetUp();
        klasse->klassenname = QStringLiteral("9b");
        klasse->kurzbezeichnung = QStringLiteral("E9b");
        // The class is stored as the shared pointer itself, after its names have been set.
        settings().put("klasse", wisp::Value(klasse));
        settings().put("oberstufe", false);
        settings().put("zeigeDeaktivierte", false);
        lnw = std::make_shared<LNW>();
        lnw->lnwID = QStringLiteral("sa1");
        lnw->datum = RecordDateTime::startOfDay(QDate(2026, 11, 7));
        lnw->nummer = 1;
        lnw->art = 1;
        lnw->bezeichnung = QStringLiteral("Schulaufgabe");
        lnw->kurzbezeichnung = QStringLiteral("SA");
        lnw->modus = true;
        lnw->inhaltprozent = 0.45;
        // Each part is {weight, maximum, kind}. The middle one has no maximum and is graded by
        // content and language.
        lnw->aufgaben = {{0.5, 10, 1}, {0.3, -1, 3}, {0.2, 10, 2}};
        lnw->schluessel = standardSchluessel();
        speichern();
    }
    // Tests change lnw in memory and call this afterwards, so that the box holds the same state.
    // The lnwID must be set, because it is the key.
    void speichern() const { wisp::Wisp().box<LNW>("lnwbox").put(lnw->lnwID->toStdString(), lnw); }

    // Adds a pupil together with the entry. The grid goes to the make-up or the main date
    // depending on nachschrift, and the other grid is left as constructed; std::nullopt means no
    // grid at all. The entry is returned so that a test can change it and pass it to speichere()
    // again.
    std::shared_ptr<NotenSchriftlichEintrag> schreiber(qint64 sid, const QString& name, qint64 note,
                                                       OptNumberGrid raster, bool nachschrift = false,
                                                       bool aktiv = true) const
    {
        addPupil(sid, name, QStringLiteral("V%1").arg(sid), kKlasse, aktiv);
        auto e = std::make_shared<NotenSchriftlichEintrag>(*lnw->lnwID, lnw->datum, sid, 1, note);
        e->nachschrift = nachschrift;
        (nachschrift ? e->einzelpunkteNT : e->einzelpunkte) = std::move(raster);
        speichere(e);
        return e;
    }
    // The key is made of lnwID and sid, so both must be set, and storing the same pupil again
    // replaces the entry.
    static void speichere(const std::shared_ptr<NotenSchriftlichEintrag>& e)
    {
        wisp::Wisp()
            .box<NotenSchriftlichEintrag>("schriftlichbox")
            .put(schriftlichKey(*e->lnwID, *e->sid).toStdString(), e);
    }
    static QSizeF groesse(const pdf::ItemPtr& item)
    {
        // Declared before the writer, which keeps a pointer to it and is therefore destroyed
        // first.
        QBuffer sink;
        sink.open(QIODevice::WriteOnly);
        QPdfWriter writer(&sink);
        // At 72 dots per inch one device unit equals one point, the unit in which the widths are
        // expected.
        writer.setResolution(72);
        // With unlimited space the item reports its natural size instead of being fitted to a
        // page.
        return item->measure(pdf::Context(writer), {pdf::kUnbegrenzt, pdf::kUnbegrenzt});
    }
    PdfPages seiten() const { return PdfPages(printPdfFs(*lnw, {}).document.toPdf()); }

    std::shared_ptr<LNW> lnw;
};

TEST_F(LnwPdfTeileDocument, PupilRowsShowPartsRatiosPartialGradesAndTheWeightedSum)
{
    // 7 of 10 gives a 2, content and language a 4, and 6.9 of 10 a 3, just short of 0.70. The sum
    // is 0.5 × 2 + 0.3 × 4 + 0.2 × 3 = 2.80, yet the note printed is the stored 2 with its
    // tendency.
    auto a = schreiber(1, QStringLiteral("Adler"), 2, NumberGrid{{7, -1, -1}, {3, 4, -1}, {6.9, -1, -1}});
    a->tendenz = QStringLiteral("+");
    speichere(a);
    auto b = schreiber(2, QStringLiteral("Berg"), 3, NumberGrid{{7, -1, -1}, {3, 4, -1}, {-1, -1, -1}});
    // A discarded entry stays in the table, with its grade in brackets.
    b->geloescht = true;
    b->tendenz = QStringLiteral("+");
    speichere(b);
    // A grid without any value leaves both the grade and the sum empty.
    schreiber(3, QStringLiteral("Cem"), -1, NumberGrid{{-1, -1, -1}, {-1, -1, -1}, {-1, -1, -1}});
    // With content alone the partial grade is that content grade, 2. The sum is 0.5 × 1 + 0.3 × 2
    // + 0.2 × 6 = 2.30, well away from the stored 4.
    schreiber(4, QStringLiteral("Dorn"), 4, NumberGrid{{9, -1, -1}, {2, -1, -1}, {1, -1, -1}});
    // Language 5 counts as the partial grade: 0.5 × 4 + 0.3 × 5 + 0.2 × 6 = 4.70. The 0 points of
    // the last part are a real result and print as 0 and 0.00, not as a dash.
    schreiber(5, QStringLiteral("Eck"), 4, NumberGrid{{4.5, -1, -1}, {-1, 5, 2}, {0, -1, -1}});

    const auto zeilen = lnwpdf::teilZeilen(*lnw, false);
    ASSERT_EQ(zeilen.size(), 5u);
    const QColor weiss = Qt::white;
    const QColor grau(0xF5, 0xF5, 0xF5);
    // Describes one expected cell. A colour in platzhalter means the dash is a placeholder: white
    // in a points cell, grey in a content or language cell.
    struct Zelle {
        const char* text;
        bool fett;
        bool grau;
        std::optional<QColor> platzhalter;
    };
    struct Fall {
        const char* note;
        const char* schnitt;
        std::vector<Zelle> zellen;
    };
    // Three cells belong to each part: points, ratio and partial grade, or content, language and
    // partial grade.
    const Fall faelle[] = {
        {"2+",
         "2.80",
         {{"7", false, false, {}},
          {"0.70", false, true, {}},
          {"2", true, false, {}},
          {"3", false, false, {}},
          {"4", false, false, {}},
          {"4", true, false, {}},
          {"6.9", false, false, {}},
          {"0.69", false, true, {}},
          {"3", true, false, {}}}},
        // The third part missing counts 6 on the grade scale.
        {"(3+)",
         "3.40",
         {{"7", false, false, {}},
          {"0.70", false, true, {}},
          {"2", true, false, {}},
          {"3", false, false, {}},
          {"4", false, false, {}},
          {"4", true, false, {}},
          {"-", false, false, weiss},
          {"", false, true, {}},
          {"", true, false, {}}}},
        {"",
         "",
         {{"-", false, false, weiss},
          {"", false, true, {}},
          {"", true, false, {}},
          {"-", false, false, grau},
          {"-", false, false, grau},
          {" ", true, false, {}},
          {"-", false, false, weiss},
          {"", false, true, {}},
          {"", true, false, {}}}},
        {"4",
         "2.30",
         {{"9", false, false, {}},
          {"0.90", false, true, {}},
          {"1", true, false, {}},
          {"2", false, false, {}},
          {"-", false, false, grau},
          {"2", true, false, {}},
          {"1", false, false, {}},
          {"0.10", false, true, {}},
          {"6", true, false, {}}}},
        // A stored partial grade in the third cell stands in normal weight;
        // the sum takes the one of content and language.
        {"4",
         "4.70",
         {{"4.5", false, false, {}},
          {"0.45", false, true, {}},
          {"4", true, false, {}},
          {"-", false, false, grau},
          {"5", false, false, {}},
          {"2", false, false, {}},
          {"0", false, false, {}},
          {"0.00", false, true, {}},
          {"6", true, false, {}}}},
    };
    for (std::size_t r = 0; r < 5; ++r) {
        const auto& z = zeilen[r];
        EXPECT_EQ(z.note, QString::fromUtf8(faelle[r].note)) << r;
        EXPECT_EQ(z.summe, QString::fromLatin1(faelle[r].schnitt)) << r;
        // Stops before the loop below would index past the cells.
        ASSERT_EQ(z.zellen.size(), 9u) << r;
        for (std::size_t c = 0; c < 9; ++c) {
            const Zelle& w = faelle[r].zellen[c];
            EXPECT_EQ(z.zellen[c].text, QString::fromLatin1(w.text)) << r << " cell " << c;
            EXPECT_EQ(z.zellen[c].fett, w.fett) << r << " cell " << c;
            EXPECT_EQ(z.zellen[c].platzhalter, w.platzhalter) << r << " cell " << c;
            // The grey background is compared only for cells that hold no placeholder.
            if (!w.platzhalter) {
                EXPECT_EQ(z.zellen[c].grau, w.grau) << r << " cell " << c;
            }
        }
    }
    EXPECT_EQ(zeilen[1].geloescht, true);
}

TEST_F(LnwPdfTeileDocument, UpperSchoolCellsAndSum)
{
    settings().put("oberstufe", true);
    lnw->aufgaben = {{0.5, 10, 1}, {0.5, 10, 2}};
    speichern();
    // 7.5 of 10 is 0.75 and gives 11 points. The missing second part counts 0, so the sum is 0.5 ×
    // 11 = 5.50, while the grade shown is the stored 7.
    schreiber(1, QStringLiteral("Adler"), 7, NumberGrid{{7.5, -1, -1}, {-1, -1, -1}});
    // 2.7 of 10 sits exactly on the threshold of 0.27 for 2 points. The 0 in the second part is a
    // result and prints as 00, unlike a missing part.
    schreiber(2, QStringLiteral("Berg"), 2, NumberGrid{{2.7, -1, -1}, {0, -1, -1}});
    const auto zeilen = lnwpdf::teilZeilen(*lnw, false);
    ASSERT_EQ(zeilen.size(), 2u);
    EXPECT_EQ(zeilen[0].note, QStringLiteral("07"));
    EXPECT_EQ(zeilen[0].summe, QStringLiteral("5.50"));
    EXPECT_EQ(zeilen[0].zellen[2].text, QStringLiteral("11"));
    EXPECT_EQ(zeilen[1].zellen[2].text, QStringLiteral("02"));
    EXPECT_EQ(zeilen[1].zellen[5].text, QStringLiteral("00"));
}

TEST_F(LnwPdfTeileDocument, ExamPartMeansByDate)
{
    lnw->aufgaben = {{0.5, 40, 2}, {0.5, -1, 7}};
    lnw->aufgabenNT = NumberGrid{{0.5, 40, 2}, {0.5, -1, 7}};
    lnw->schluesselNT = standardSchluessel();
    speichern();
    // The first part averages 30, 35 and 31 to 32, which prints without a decimal. Pupil C has no
    // values for the second part and is left out of its mean.
    schreiber(1, QStringLiteral("A"), 2, NumberGrid{{30, -1, -1}, {2, 3, -1}});
    schreiber(2, QStringLiteral("B"), 2, NumberGrid{{35, -1, -1}, {3, -1, -1}});
    schreiber(3, QStringLiteral("C"), 2, NumberGrid{{31, -1, -1}, {-1, -1, -1}});
    auto weg = schreiber(4, QStringLiteral("D"), 2, NumberGrid{{2, -1, -1}, {6, 6, -1}});
    // Being discarded, D must not pull the means down with 2 points or up with two grades of 6.
    weg->geloescht = true;
    speichere(weg);
    schreiber(5, QStringLiteral("E"), 2, NumberGrid{{32, -1, -1}, {-1, -1, -1}}, true);
    // F is marked for the make-up date but has no values, so the points mean stays at the 32 of E
    // instead of falling to 16.
    schreiber(6, QStringLiteral("F"), 2, NumberGrid{{-1, -1, -1}, {-1, -1, -1}}, true);

    auto haupt = lnwpdf::teilSchnitte(*lnw, false);
    ASSERT_EQ(haupt.size(), 2u);
    EXPECT_EQ(haupt[0].art, QStringLiteral("Hörverstehen"));
    EXPECT_EQ(haupt[0].gewicht, QStringLiteral("50%"));
    EXPECT_EQ(haupt[0].schnitt, QStringLiteral("32 / 40 BE"));
    EXPECT_EQ(haupt[1].art, QStringLiteral("Sprachmittlung"));
    // Content 2, language 3 at 45 %: 2.55 gives 3; content 3 alone 3.
    EXPECT_EQ(haupt[1].schnitt, QStringLiteral("Ø 3.00"));
    // The make-up means divide by the values there are.
    auto nach = lnwpdf::teilSchnitte(*lnw, true);
    ASSERT_EQ(nach.size(), 2u);
    EXPECT_EQ(nach[0].schnitt, QStringLiteral("32 / 40 BE"));
    EXPECT_EQ(nach[1].schnitt, QStringLiteral("-"));

    // Raising C from 31 to 32 makes the mean 97 / 3 = 32.33, so that one decimal appears.
    auto c =
        wisp::Wisp().box<NotenSchriftlichEintrag>("schriftlichbox").get(schriftlichKey(*lnw->lnwID, 3).toStdString());
    (*c->einzelpunkte)[0][0] = 32;
    speichere(c);
    EXPECT_EQ(lnwpdf::teilSchnitte(*lnw, false)[0].schnitt, QStringLiteral("32.3 / 40 BE"));

    // The make-up tasks are still there; the missing key alone is enough to drop the rows.
    lnw->schluesselNT.reset();
    speichern();
    EXPECT_TRUE(lnwpdf::teilSchnitte(*lnw, true).empty()) << "no make-up key, no make-up rows";
}

TEST_F(LnwPdfTeileDocument, TablesAreAsWideAsTheirParts)
{
    // Each part adds three columns to a fixed 314. They are 45 wide up to five parts and shrink to
    // 28 at six.
    for (const auto& [teile, breite] : {std::pair{3, 314.0 + 9 * 45}, {5, 314.0 + 15 * 45}, {6, 314.0 + 18 * 28}}) {
        lnw->aufgaben.clear();
        for (int i = 0; i < teile; ++i)
            lnw->aufgaben.push_back({1.0 / teile, 10, 1});
        speichern();
        EXPECT_NEAR(groesse(lnwpdf::pdfPunktetableFs(*lnw, 10, false)).width(), breite, 1e-6) << teile;
    }
}

TEST_F(LnwPdfTeileDocument, PagesParticipantsHeadingsAndMeans)
{
    // A class of 24 (and one deactivated pupil), 21 main-date entries, one
    // not counted; grades 2 and 4, the 4 of the deactivated pupil.
    for (int i = 1; i <= 23; ++i)
        addPupil(100 + i, QStringLiteral("K%1").arg(i), QStringLiteral("V"));
    schreiber(1, QStringLiteral("Adler"), 2, NumberGrid{{-1, -1, -1}, {-1, -1, -1}, {-1, -1, -1}});
    schreiber(2, QStringLiteral("Weg"), 4, NumberGrid{{-1, -1, -1}, {-1, -1, -1}, {-1, -1, -1}}, false, false);
    // Writes the pupils 103 to 121 again under their old ids, so the class does not grow. Their 19
    // entries have no grade and count as participants without touching the mean.
    for (int i = 3; i <= 21; ++i)
        schreiber(100 + i, QStringLiteral("K%1").arg(i), -1, std::nullopt);
    auto verworfen =
        wisp::Wisp().box<NotenSchriftlichEintrag>("schriftlichbox").get(schriftlichKey(*lnw->lnwID, 103).toStdString());
    verworfen->geloescht = true;
    // If this 1 were counted, the mean would be (2 + 4 + 1) / 3 = 2.33 instead of 3.00.
    verworfen->note = 1;
    speichere(verworfen);
    // The only make-up writer is deactivated.
    schreiber(300, QStringLiteral("Fort"), 3, std::nullopt, true, false);
    // Make-up tasks, key and date are all present, so the missing make-up section below is due to
    // the lack of an active writer.
    lnw->aufgabenNT = lnw->aufgaben;
    lnw->schluesselNT = standardSchluessel();
    lnw->datumNT = RecordDateTime::startOfDay(QDate(2026, 11, 21));
    speichern();

    // The document is built here but turned into a PDF only further down, which leaves room to
    // store an entry in between.
    const PdfAuftrag auftrag = printPdfFs(*lnw, {});
    EXPECT_EQ(auftrag.name, QStringLiteral("Auswertung E9b 1.SA vom 07.11"));
    // Entries written after the call do not change the participants.
    schreiber(200, QStringLiteral("Spaet"), -1, std::nullopt);
    PdfPages pages(auftrag.document.toPdf());
    ASSERT_EQ(pages.count(), 2);
    // The page's text without its blanks and line breaks: the text layer
    // of a page this full may come one letter a line.
    const auto ohneLeer = [](QString t) { return t.remove(QRegularExpression(QStringLiteral("\\s"))); };
    const QString seite1 = ohneLeer(pages.text(0));
    // Strips the expected text in the same way as the page, so blanks and line breaks cannot
    // decide a match.
    const auto steht = [&](const char* t) { return seite1.contains(ohneLeer(QString::fromUtf8(t))); };
    // 20 is the number of entries that count, 21 includes the discarded one, and 25 is the class
    // with its deactivated pupil.
    EXPECT_TRUE(steht("20 (21) von 25")) << qPrintable(seite1);
    EXPECT_TRUE(steht("3.00")) << "(2 + 4) / 2";
    EXPECT_TRUE(steht("Auswertung (Haupttermin)"));
    EXPECT_FALSE(steht("Nachtermin ("));
    EXPECT_FALSE(steht("Nachschrift"));
    EXPECT_TRUE(steht("Schlüssel für BE"));
    EXPECT_TRUE(ohneLeer(pages.text(1))
                    .contains(ohneLeer(
                        QStringLiteral("1. Schulaufgabe Deutsch 9b vom 07.11 - Übersicht der Einzelleistungen"))));
    EXPECT_FALSE(pages.text(1).contains(QStringLiteral("Nachschrift")));
}

TEST_F(LnwPdfTeileDocument, AFreshAssessmentPrintsNoMean)
{
    schreiber(1, QStringLiteral("Adler"), -1, std::nullopt);
    PdfPages pages = seiten();
    const QString seite1 = pages.text(0);
    EXPECT_TRUE(seite1.contains(QStringLiteral("Auswertung")));
    // Without a single grade the mean would be a division by zero, and neither that result nor a
    // bare -1 may reach the page.
    EXPECT_FALSE(seite1.contains(QStringLiteral("nan")));
    EXPECT_FALSE(seite1.contains(QStringLiteral("-1.00")));
    // The counting step itself is checked too, since a dash is hard to attribute in the text of a
    // whole page.
    EXPECT_EQ(lnwpdf::zweiStellen(lnwpdf::zaehlung(*lnw, lnwpdf::kPruefungsteile).statistik.notenSchnitt()),
              QStringLiteral("-"));
}

} // namespace
} // namespace kobrix
