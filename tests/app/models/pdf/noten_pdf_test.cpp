/*
 * Checks the printed grade overview of a class, from file name and page split to the text, widths
 * and row colours of the finished PDF. The fixture stores the class in the settings; each document
 * test adds pupils, column counts, assessments and grades, then calls notenPdf, which takes no
 * arguments and works from that stored state. Tests that print several times in a loop therefore
 * reset what the round before left behind. Averages and grades are read from the page text, so
 * their expected values are worked out by hand.
 */
#include "app/support/noten_fixture.h"
#include "app/support/pdf_pages.h"
#include "models/grades/noten_zahlen.h"
#include "models/pdf/noten_pdf.h"
#include "platform/app_clock.h"

#include <QBuffer>
#include <QPdfWriter>
#include <QRegularExpression>

#include <gtest/gtest.h>
#include <stdexcept>
#include <tuple>

namespace kobrix {
namespace {

using test::PdfPages;

TEST(NotenPdf, NamesPagesAndGradeTexts)
{
    KlasseData k;
    k.klassenname = QStringLiteral("9c");
    k.fach = QStringLiteral("Deutsch");
    EXPECT_EQ(notenpdf::basisname(k, QDate(2027, 1, 3)), QStringLiteral("Noten_9c_Deutsch_03_01_27"));
    EXPECT_EQ(notenpdf::titel(k, QDate(2027, 1, 3)), QStringLiteral("9c Deutsch - Notenübersicht (Stand: 03.01.2027)"));

    using Seiten = std::vector<std::pair<int, int>>;
    struct Fall {
        int n;
        bool verborgen;
        Seiten seiten;
    };
    // Ranges are half-open row positions. The first page takes up to 20 rows, or 33 with
    // verborgen, and the second takes all the rest: 70 rows split into 33 and 37, with no third
    // page. An empty class still gets one page.
    const Fall faelle[] = {
        {0, false, {{0, 0}}},
        {15, false, {{0, 15}}},
        {20, false, {{0, 20}}},
        {30, false, {{0, 20}, {20, 30}}},
        {25, true, {{0, 25}}},
        {33, true, {{0, 33}}},
        {40, true, {{0, 33}, {33, 40}}},
        {70, true, {{0, 33}, {33, 70}}},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(notenpdf::seiten(f.n, f.verborgen), f.seiten) << f.n << " " << f.verborgen;

    struct Schnitt {
        std::optional<qint64> schnitt;
        const char* ges;
    };
    // Averages are whole hundredths. One decimal is always printed and the second only when it is
    // not 0: 200 gives 2.0, 250 gives 2.5, 249 gives 2.49.
    const Schnitt schnitte[] = {{350, "3.5"}, {200, "2.0"}, {249, "2.49"}, {250, "2.5"}, {std::nullopt, "-"}};
    for (const Schnitt& n : schnitte)
        EXPECT_EQ(notenzahlen::anzeige(n.schnitt), QString::fromLatin1(n.ges));
}

class NotenPdfDocument : public test::NotenFixture {
protected:
    void SetUp() override
    {
        NotenFixture::SetUp();
        klasse->klassenname = QStringLiteral("9c");
        settings().put("klasse", wisp::Value(klasse));
    }

    static void anzahl(const char* key, int n) { settings().put(key, n); }

    // A written result of a stored assessment.
    static std::shared_ptr<NotenSchriftlichEintrag> schriftlich(const QString& lnwID, qint64 sid, qint64 note,
                                                                const QString& tendenz = QString())
    {
        // The assessment must already be stored through lnw, because the result of the lookup is
        // dereferenced.
        return ergebnis(*lnwbox().get(lnwID.toStdString()), sid, note, tendenz);
    }

    static void schueler(int n)
    {
        // Two digits make the order by name equal the order by number, so S34 is row 34. They also
        // keep a text search for S01 from matching S10.
        for (int i = 1; i <= n; ++i)
            addPupil(i, QStringLiteral("S%1").arg(i, 2, 10, QLatin1Char('0')), QStringLiteral("V%1").arg(i));
    }

    static QSizeF tabellenGroesse(const pdf::ItemPtr& t, QSizeF max = {pdf::kUnbegrenzt, pdf::kUnbegrenzt})
    {
        // The writer is there only to give the measuring context a device; nothing is painted. At
        // 72 dpi one unit is one point. The buffer is declared first so that it outlives the
        // writer that points to it.
        QBuffer sink;
        sink.open(QIODevice::WriteOnly);
        QPdfWriter writer(&sink);
        writer.setResolution(72);
        return t->measure(pdf::Context(writer), max);
    }
};

TEST_F(NotenPdfDocument, TheSecondPageContinuesNumbersAndRowFills)
{
    // Fixes today's date, which goes into both the document name and the title on each page.
    ScopedAppClock clock(QDateTime(QDate(2027, 1, 3), QTime(9, 0)));
    struct Fall {
        bool verborgen;
        int n;
        int zweiteAb; // 0: one page
    };
    const Fall faelle[] = {{true, 25, 0}, {true, 40, 34}, {false, 15, 0}, {false, 30, 21}};
    for (const Fall& f : faelle) {
        // Pupils stay stored between rounds; without this the 15 after the 40 would still print
        // two pages.
        pupils().clear();
        schueler(f.n);
        // True under this key gives the page of 33 rows, so 40 pupils put S34 first on page 2.
        // With false the page has 20 rows, and 30 pupils put S21 there.
        settings().put("mdlDatumZeigen", f.verborgen);
        PdfAuftrag auftrag = notenPdf();
        EXPECT_EQ(auftrag.name, QStringLiteral("Noten_9c_Deutsch_03_01_27"));
        PdfPages pages(auftrag.document.toPdf());
        ASSERT_EQ(pages.count(), f.zweiteAb ? 2 : 1) << f.n;
        for (int p = 0; p < pages.count(); ++p)
            EXPECT_TRUE(pages.text(p).contains(QStringLiteral("9c Deutsch - Notenübersicht (Stand: 03.01.2027)")));
        const auto name = [](int i) { return QStringLiteral("S%1").arg(i, 2, 10, QLatin1Char('0')); };
        if (!f.zweiteAb) {
            EXPECT_TRUE(pages.text(0).contains(name(f.n)));
            continue;
        }
        EXPECT_TRUE(pages.text(0).contains(name(f.zweiteAb - 1)));
        EXPECT_FALSE(pages.text(0).contains(name(f.zweiteAb)));
        EXPECT_TRUE(pages.text(1).contains(name(f.zweiteAb)));
        EXPECT_TRUE(pages.text(1).contains(name(f.n)));
        EXPECT_FALSE(pages.text(1).contains(name(f.zweiteAb - 1)));
        const QImage img = pages.image(1, 2.0);
        // Row 34 is the telling case: it is grey as an even number, but would be white if the
        // fills started over on page 2. The picture has two pixels per point, hence the factor 2
        // on the coordinates below.
        for (int row : {f.zweiteAb, f.zweiteAb + 1}) {
            const QRectF at = pages.where(1, name(row));
            ASSERT_FALSE(at.isEmpty());
            // In the name cell's left padding: the row's own fill, odd
            // positions (row number even) grey.
            const QColor fill(img.pixel(int((at.left() - 1.5) * 2), int(at.center().y() * 2)));
            EXPECT_EQ(fill, row % 2 == 0 ? QColor(0xF5, 0xF5, 0xF5) : QColor(Qt::white)) << f.n << " row " << row;
        }
    }
}

TEST_F(NotenPdfDocument, ColumnGroupsAreAsWideAsTheirCountsAndAWideTableIsScaledDown)
{
    schueler(3);
    // 329 is the width without any grade columns. Each column adds 32: 2 + 3 columns give 329 +
    // 160 = 489, and the 20 further down give 329 + 640 = 969.
    EXPECT_NEAR(tabellenGroesse(notenpdf::tabelle(0, 3)).width(), 329, 1e-9) << "all counts 0";
    EXPECT_NEAR(tabellenGroesse(notenpdf::tabelle(0, 0)).height(), 24, 1e-9) << "the header row alone";
    anzahl("anzahlSa_hj1", 2);
    anzahl("anzahlEx_hj1", 3);
    EXPECT_NEAR(tabellenGroesse(notenpdf::tabelle(0, 3)).width(), 489, 1e-9);

    pupils().clear();
    schueler(1);
    // Takes back the three columns set above, which would add 96 to the expected 969.
    settings().put("anzahlEx_hj1", 0);
    anzahl("anzahlSa_hj1", 20);
    for (int i = 0; i < 20; ++i) {
        const QString id = QStringLiteral("lnw%1").arg(i, 2, 10, QLatin1Char('0'));
        lnw(id, tag(2024, 9, 10 + i), 1, QStringLiteral("SA"));
        schriftlich(id, 1, 2, QStringLiteral("-"));
    }
    const pdf::ItemPtr t = notenpdf::tabelle(0, 1);
    EXPECT_NEAR(tabellenGroesse(t).width(), 969, 1e-9);
    // 781.89 is the A4 landscape width 841.89 less 60. The table has to shrink to about 0.81 of
    // its size to fit, without losing columns.
    EXPECT_NEAR(tabellenGroesse(pdf::fitted(t), QSizeF(781.89, 565)).width(), 781.89, 1e-6);
    PdfPages pages(notenPdf().document.toPdf());
    EXPECT_EQ(pages.count(), 1);
    EXPECT_EQ(pages.text(0).count(QStringLiteral("2-")), 20) << "every cell present";
}

TEST_F(NotenPdfDocument, CellsShowGradesMarksAndAverages)
{
    schueler(2);
    anzahl("anzahlSa_hj1", 3);
    anzahl("anzahlEx_hj1", 1);
    anzahl("anzahlUB_hj1", 4);
    anzahl("anzahlUB_hj2", 1);
    // Two assessments of one date: by id, in the header and in the cells.
    lnw(QStringLiteral("b"), tag(2024, 10, 5), 1, QStringLiteral("SB"));
    // Stored after b although its id comes first, so the order of storing cannot produce the
    // expected order by accident.
    lnw(QStringLiteral("a"), tag(2024, 10, 5), 1, QStringLiteral("SA"));
    lnw(QStringLiteral("k"), tag(2024, 11, 5), 2, QStringLiteral("Ex"));
    auto nachschrift = schriftlich(QStringLiteral("a"), 1, 3, QStringLiteral("+"));
    nachschrift->nachschrift = true;
    speichere(nachschrift);
    schriftlich(QStringLiteral("b"), 1, 5, QStringLiteral("-"));
    // The discarded 4 also stays out of Ø kLN, which is 2.5 from the oral 2 and 3 alone.
    auto verworfen = schriftlich(QStringLiteral("k"), 1, 4, QStringLiteral("+"));
    verworfen->geloescht = true;
    speichere(verworfen);
    schriftlich(QStringLiteral("a"), 2, -1);
    muendlich(1, tag(2024, 10, 12), 2, 2, 1, 1.0, QStringLiteral("+"));
    muendlich(1, tag(2024, 11, 13), 3, 2);
    // The fifth argument 2 makes this and the next two entries impressions. The two of November
    // give (1 + 2) / 2 = 1.5; the one of March belongs to the second half and gives 6.0.
    muendlich(1, tag(2024, 11, 20), 1, 2, 2);
    muendlich(1, tag(2024, 11, 21), 2, 2, 2);
    muendlich(1, tag(2025, 3, 1), 6, 2, 2);

    struct Fall {
        std::optional<bool> nurFixe;
        bool eindruckHj1;
    };
    // A missing setting has to act like true: the 1.5 of the first half shows only when the value
    // is explicitly false.
    const Fall faelle[] = {{false, true}, {true, false}, {std::nullopt, false}};
    for (const Fall& f : faelle) {
        if (f.nurFixe)
            settings().put("nurFixeNotenZeigen", *f.nurFixe);
        else
            settings().deleteKey("nurFixeNotenZeigen");
        PdfPages pages(notenPdf().document.toPdf());
        const QString text = pages.text(0);
        EXPECT_TRUE(text.contains(QStringLiteral("| 3+")));
        EXPECT_LT(text.indexOf(QStringLiteral("SA")), text.indexOf(QStringLiteral("SB")));
        EXPECT_LT(text.indexOf(QStringLiteral("| 3+")), text.indexOf(QStringLiteral("5-")));
        EXPECT_TRUE(text.contains(QStringLiteral("05.10.")));
        EXPECT_FALSE(text.contains(QStringLiteral("-1"))) << "no grade yet: empty";
        EXPECT_FALSE(text.contains(QStringLiteral("4+"))) << "a discarded result: empty";
        EXPECT_TRUE(text.contains(QStringLiteral("2+")));
        EXPECT_TRUE(text.contains(QStringLiteral("12.10.")));
        EXPECT_TRUE(text.contains(QStringLiteral("13.11.")));
        // Impressions 1 and 2 after the last binding UB grade of the first
        // half, 6 in the second.
        EXPECT_EQ(text.contains(QStringLiteral("1.5")), f.eindruckHj1) << f.eindruckHj1;
        EXPECT_TRUE(text.contains(QStringLiteral("6.0")));
        // Ø gLN (3 + 5) / 2, Ø kLN of the oral grades (2 + 3) / 2, Ø ges
        // 3.25 and its grade 3.
        EXPECT_TRUE(text.contains(QStringLiteral("4.0")));
        EXPECT_TRUE(text.contains(QStringLiteral("3.25")));
    }
}

// The printed grade is the one the grade overview suggests: an exact half
// goes to the better grade on the 1 to 6 scale, the teacher's pedagogical
// choice takes the other one, points round halves up.
TEST_F(NotenPdfDocument, TheGradeIsTheOneTheOverviewSuggests)
{
    struct Fall {
        bool oberstufe;
        qint64 a, b; // two large assessments
        bool paednote;
        const char* note;
        const char* ges;
    };
    // 3.5 becomes 3 and 2.5 becomes 2, which neither rounding up nor rounding to even would give
    // for both. An average of 5.0 is no half, so paednote changes nothing there, and 12.5 points
    // become 13 with or without it.
    const Fall faelle[] = {
        {false, 3, 4, false, "3", "3.5"}, {false, 3, 4, true, "4", "3.5"},     {false, 2, 3, false, "2", "2.5"},
        {false, 5, 5, true, "5", "5.0"},  {true, 12, 13, false, "13", "12.5"}, {true, 12, 13, true, "13", "12.5"},
    };
    lnw(QStringLiteral("g1"), tag(2024, 10, 1), 1, QStringLiteral("SA"));
    lnw(QStringLiteral("g2"), tag(2024, 10, 2), 1, QStringLiteral("SA"));
    for (const Fall& f : faelle) {
        // The pupil is built anew for each case, so paednote from the case before cannot carry
        // over.
        pupils().clear();
        auto pupil = addPupil(1, QStringLiteral("Adler"), QStringLiteral("Mia"));
        pupil->paednote = f.paednote;
        pupils().put(std::int64_t{1}, pupil);
        write(settings(), klassekeys::kOberstufe, f.oberstufe);
        schriftlich(QStringLiteral("g1"), 1, f.a);
        schriftlich(QStringLiteral("g2"), 1, f.b);
        // The row reads number, names, grade, then the overall average.
        const QString text = PdfPages(notenPdf().document.toPdf()).text(0);
        // Mia is the last name in the row, so the next two words are the grade and the overall
        // average.
        const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("Mia\\s+(\\S+)\\s+(\\S+)")).match(text);
        ASSERT_TRUE(m.hasMatch()) << text.toStdString();
        EXPECT_EQ(m.captured(1), QString::fromLatin1(f.note)) << f.a << " " << f.b << " " << f.paednote;
        EXPECT_EQ(m.captured(2), QString::fromLatin1(f.ges));
    }
}

TEST_F(NotenPdfDocument, TheOverallAverageIsTakenFromTheShownAverages)
{
    schueler(1);
    // Ø gLN (2 + 2 + 3) / 3 = 2.33, Ø kLN 2 × 0.66 + 3 × 0.34 = 2.34; at
    // weights 1 : 1 the overall average is 2.335, which shows as 2.34.
    for (const char* id : {"g1", "g2", "g3"})
        lnw(QString::fromLatin1(id), tag(2024, 10, 1), 1, QStringLiteral("SA"));
    schriftlich(QStringLiteral("g1"), 1, 2);
    schriftlich(QStringLiteral("g2"), 1, 2);
    schriftlich(QStringLiteral("g3"), 1, 3);
    lnw(QStringLiteral("k1"), tag(2024, 10, 2), 2, QStringLiteral("Ex"));
    lnw(QStringLiteral("k2"), tag(2024, 10, 3), 2, QStringLiteral("Ex"));
    // The weights add up to 1, so the weighted sum 1.32 + 1.02 = 2.34 is already the average.
    for (const auto& [id, note, gewicht] : {std::tuple{"k1", 2, 0.66}, std::tuple{"k2", 3, 0.34}}) {
        auto e = schriftlich(QString::fromLatin1(id), 1, note);
        e->gewichtung = gewicht;
        speichere(e);
    }
    const QString text = PdfPages(notenPdf().document.toPdf()).text(0);
    EXPECT_EQ(text.count(QStringLiteral("2.33")), 1);
    // The half in 2.335 has to go up. If it were cut off, 2.33 would appear twice and 2.34 once.
    EXPECT_EQ(text.count(QStringLiteral("2.34")), 2) << "Ø ges and Ø kLN";

    // Comes last, as nothing can be printed without the class.
    settings().deleteKey("klasse");
    EXPECT_THROW(notenPdf(), std::runtime_error);
}

} // namespace
} // namespace kobrix
