/*
 * Checks the way from stored class data to the finished table without a screen.
 * NotenDaten::ausKlasse collects the data, berechneAnzahlen counts the columns it needs,
 * mitOffenenSpalten adds pending ones, and baueTabelle lays out columns, heads and rows for a
 * window size. A built table is a snapshot that does not follow later writes, so a test that
 * changes a setting reads and builds again. Cells are looked up by half-year, kind and column
 * number and compared as runs of text with their colours and fonts.
 */
#include "app/support/noten_fixture.h"
#include "platform/app_clock.h"
#include "screens/noten/noten_tabelle.h"
#include "styles/noten_colors.h"

#include <gtest/gtest.h>

namespace kobrix {
namespace {

using noten::Anzahlen;
using noten::NotenDaten;
using noten::Spalte;
using noten::Tabelle;
using noten::Zelle;

// Font size and widths derive from the window, so it is fixed here, and the checks on widths and
// heights are given as multiples of the table's own measures.
const QSize kFenster(1920, 1080);

class NotenTabelleTest : public test::NotenFixture {
protected:
    // Runs the whole chain and reads boxes and settings anew at each call. The result is a copy of
    // its own, independent of tables built earlier.
    static Tabelle tabelle()
    {
        const NotenDaten d = NotenDaten::ausKlasse();
        return noten::baueTabelle(d, noten::mitOffenenSpalten(noten::berechneAnzahlen(d), d), kFenster);
    }
    // The column of half-year h, kind art and number n.
    static int spalte(const Tabelle& t, int h, int art, int n)
    {
        for (std::size_t i = 0; i < t.spalten.size(); ++i) {
            const Spalte& s = t.spalten[i];
            if (s.typ == Spalte::Gruppe && s.halbjahr == h && s.art == art && s.n == n)
                return int(i);
        }
        return -1;
    }
    // The reference points into t and is valid only while t lives and is not assigned again. A
    // missing column is reported as a failure and replaced by column 0, because -1 cast to an
    // unsigned index would read far outside the row. ASSERT_GE cannot be used in a function that
    // returns a value.
    static const Zelle& zelle(const Tabelle& t, int row, int h, int art, int n)
    {
        const int c = spalte(t, h, art, n);
        EXPECT_GE(c, 0) << h << " " << art << " " << n;
        return t.zeilen[std::size_t(row)].zellen[std::size_t(std::max(c, 0))];
    }
    // Keeps the texts and drops colours and fonts. Blanks are kept, so padding is part of each
    // comparison.
    static QStringList runs(const std::vector<noten::Lauf>& line)
    {
        QStringList out;
        for (const auto& l : line)
            out << l.text;
        return out;
    }
};

TEST_F(NotenTabelleTest, OralCountsFollowGradesImpressionsAndPendingColumns)
{
    addPupil(1, QStringLiteral("Adler"), QStringLiteral("Mia"));
    addPupil(2, QStringLiteral("Berg"), QStringLiteral("Tom"));
    // Abf (category 3) in the second half: two grades, a later impression.
    muendlich(1, tag(2025, 3, 1), 2, 3);
    muendlich(1, tag(2025, 3, 8), 3, 3);
    // The last argument, 2, makes this an impression. It is later than both grades and takes a
    // third column, which disappears again when only fixed grades are shown.
    muendlich(1, tag(2025, 3, 9), 2, 3, 2);
    // UB in the first half: three grades, an impression before the third
    // (no column) for one pupil, one grade for the other.
    muendlich(1, tag(2024, 10, 1), 2, 2);
    muendlich(1, tag(2024, 10, 2), 2, 2, 2);
    muendlich(1, tag(2024, 10, 8), 2, 2);
    muendlich(1, tag(2024, 10, 9), 2, 2);
    muendlich(2, tag(2024, 10, 9), 2, 2);
    // A deleted grade takes no column.
    const auto geloescht = muendlich(2, tag(2024, 11, 9), 2, 2);
    // The record is already in the box, so it is put back under the same key once the flag is set.
    geloescht->geloescht = true;
    notenbox().put(geloescht->notenID->toStdString(), geloescht);
    lnw(QStringLiteral("a"), tag(2024, 10, 1), 1);
    lnw(QStringLiteral("b"), tag(2025, 3, 1), 1);
    lnw(QStringLiteral("c"), tag(2025, 3, 2), 2, QStringLiteral("Ex"));

    // One combination of settings and today's date with the column counts expected from it. The
    // number at the end of a count's name is its half-year.
    struct Fall {
        bool nurFixe;
        QDateTime heute;
        bool tempRef2;
        int abf2, ub1, ref2, sa1, sa2, ex2;
    };
    const QDateTime erstes(QDate(2024, 11, 4), QTime(10, 0));
    const QDateTime zweites(QDate(2025, 4, 4), QTime(10, 0));
    // Against the first case, the second shows only fixed grades and lowers abf2 from 3 to 2. The
    // third sets the pending flag in April and gains one column in ref2. The fourth has the same
    // flag in November and gains none, as the second half is not running.
    for (const Fall& f : {Fall{false, zweites, false, 3, 3, 0, 1, 1, 1}, Fall{true, zweites, false, 2, 3, 0, 1, 1, 1},
                          Fall{false, zweites, true, 3, 3, 1, 1, 1, 1}, Fall{false, erstes, true, 3, 3, 0, 1, 1, 1}}) {
        write(settings(), BoolKey{"nurFixeNotenZeigen", false}, f.nurFixe);
        write(settings(), BoolKey{"tempRef2", false}, f.tempRef2);
        // The clock lasts for one pass of the loop and has to be set before the data is read and
        // the pending columns are added.
        ScopedAppClock clock(f.heute);
        const NotenDaten d = NotenDaten::ausKlasse();
        const Anzahlen gebraucht = noten::berechneAnzahlen(d);
        const Anzahlen gezeigt = noten::mitOffenenSpalten(gebraucht, d);
        EXPECT_EQ(gezeigt.at(2, 4), f.abf2) << f.nurFixe;
        EXPECT_EQ(gezeigt.at(1, 3), f.ub1);
        EXPECT_EQ(gezeigt.at(2, 5), f.ref2) << f.heute.toString().toStdString();
        // The pending column is shown, never counted.
        EXPECT_EQ(gebraucht.at(2, 5), 0);
        EXPECT_EQ(gezeigt.at(1, 1), f.sa1);
        EXPECT_EQ(gezeigt.at(2, 1), f.sa2);
        EXPECT_EQ(gezeigt.at(2, 2), f.ex2);
        // The only assessment of kind 2 lies in the second half, so the first half gets no column
        // for it.
        EXPECT_EQ(gezeigt.at(1, 2), 0);
    }
}

TEST_F(NotenTabelleTest, OralCellTextsWithDatesWeightsAndMarks)
{
    addPupil(1, QStringLiteral("Adler"), QStringLiteral("Mia"));
    // Grade 3 with weight 2 and the tendency "-". The category 3 grades that follow are 9 January,
    // 10 January at midnight and 10 January at 8:00, which gives them the columns 0, 1 and 2.
    const auto erste = muendlich(1, tag(2024, 11, 12), 3, 2, 1, 2.0, QStringLiteral("-"));
    muendlich(1, tag(2025, 1, 9), 4, 3);
    muendlich(1, tag(2025, 1, 10), 2, 3, 1, 0.5, QStringLiteral("+"));
    muendlich(1, tag(2025, 1, 10, 8), 1, 3);
    muendlich(1, tag(2025, 3, 5), 2, 4, 1, 2.0, QStringLiteral("+"));

    Tabelle t = tabelle();
    // This reference and the later one named ref point into t, so neither is used after t is
    // assigned again below.
    const Zelle& ub = zelle(t, 0, 1, 3, 0);
    // The weight is a separate run because it has a background of its own. The whole weight 2 is
    // written with a leading blank, while 0.5 further down stands without one.
    EXPECT_EQ(runs(ub.zeile1), (QStringList{QStringLiteral("3- "), QStringLiteral(" 2")}));
    EXPECT_EQ(runs(ub.zeile2), QStringList{QStringLiteral("12.11.")});
    EXPECT_EQ(ub.zeile1[1].grund, notencolors::gewichtGrund);
    EXPECT_EQ(ub.zeile2[0].farbe, notencolors::datum);
    EXPECT_EQ(ub.notenID, erste->notenID);
    EXPECT_EQ(runs(zelle(t, 0, 1, 4, 1).zeile1), (QStringList{QStringLiteral("2+ "), QStringLiteral("0.5")}));
    // The second half: a line break after the tendency, no weight label.
    const Zelle& ref = zelle(t, 0, 2, 5, 0);
    EXPECT_EQ(runs(ref.zeile1), QStringList{QStringLiteral("2+")});
    EXPECT_EQ(runs(ref.zeile2), QStringList{QStringLiteral("05.03.")});

    // Without dates the texts stand alone.
    write(settings(), BoolKey{"mdlDatumZeigen", false}, true);
    t = tabelle();
    // With the date gone, the blank after the tendency goes too, and the second line is empty.
    EXPECT_EQ(runs(zelle(t, 0, 1, 3, 0).zeile1), (QStringList{QStringLiteral("3-"), QStringLiteral(" 2")}));
    EXPECT_TRUE(zelle(t, 0, 1, 3, 0).zeile2.empty());

    // Marked against 10.01. 00:00: before grey, at it plain, after it bold.
    write(settings(), BoolKey{"nurNeueNotenZeigen", false}, true);
    write(settings(), DateTimeKey{"LastNotenEintragDatum"}, tag(2025, 1, 10));
    t = tabelle();
    // One column of the category 3 group with the look expected for its grade.
    struct Fall {
        int n;
        QColor farbe;
        QFont::Weight gewicht;
    };
    // Column 0 is from the day before the limit, column 1 lies exactly on it and column 2 is eight
    // hours later. The equal case therefore counts neither as old nor as new.
    for (const Fall& f : {Fall{0, notencolors::alt, QFont::Normal}, Fall{1, Qt::black, QFont::Normal},
                          Fall{2, Qt::black, QFont::Bold}}) {
        const noten::Lauf& a = zelle(t, 0, 1, 4, f.n).zeile1.front();
        EXPECT_EQ(a.farbe, f.farbe) << f.n;
        EXPECT_EQ(a.gewicht, f.gewicht) << f.n;
    }
    // The old grade's weight label on grey.
    write(settings(), DateTimeKey{"LastNotenEintragDatum"}, tag(2025, 1, 11));
    // With the limit one day later, the grade of 10 January with weight 0.5 has become old, and
    // its label changes along with the grade.
    t = tabelle();
    EXPECT_EQ(zelle(t, 0, 1, 4, 1).zeile1[1].grund, notencolors::gewichtAltGrund);
    EXPECT_EQ(zelle(t, 0, 1, 4, 1).zeile1[1].farbe, notencolors::black54);
}

TEST_F(NotenTabelleTest, ImpressionAverageCellAndEmptyCells)
{
    addPupil(1, QStringLiteral("Adler"), QStringLiteral("Mia"));
    addPupil(2, QStringLiteral("Berg"), QStringLiteral("Tom"));
    muendlich(1, tag(2024, 10, 1), 2, 2);
    muendlich(1, tag(2024, 10, 2), 3, 2);
    muendlich(1, tag(2024, 10, 3), 2, 2, 2);
    muendlich(1, tag(2024, 10, 4), 3, 2, 2);
    // Four grades for the second pupil widen the group to four columns, which leaves the first
    // pupil with a column beyond the average.
    for (int i = 0; i < 4; ++i)
        muendlich(2, tag(2024, 10, 10 + i), 1, 2);
    const Tabelle t = tabelle();
    ASSERT_EQ(t.anzahlen.at(1, 3), 4);
    // Two grades fill the columns 0 and 1. The impressions 2 and 3 after them share column 2 as
    // their average, (2 + 3) / 2 = 2.5, and column 3 stays empty.
    EXPECT_EQ(runs(zelle(t, 0, 1, 3, 2).zeile1), QStringList{QStringLiteral("2.5")});
    EXPECT_TRUE(zelle(t, 0, 1, 3, 2).zeile1.front().kursiv);
    EXPECT_EQ(zelle(t, 0, 1, 3, 2).zeile1.front().farbe, notencolors::eindruck1);
    EXPECT_TRUE(zelle(t, 0, 1, 3, 3).zeile1.empty());

    write(settings(), BoolKey{"nurFixeNotenZeigen", false}, true);
    // The temporary table lives to the end of this expression, so the reference can be read here
    // but must not be kept.
    EXPECT_TRUE(zelle(tabelle(), 0, 1, 3, 2).zeile1.empty());
}

TEST_F(NotenTabelleTest, WrittenCellsByResult)
{
    addPupil(1, QStringLiteral("Adler"), QStringLiteral("Mia"));
    addPupil(2, QStringLiteral("Berg"), QStringLiteral("Tom"));
    addPupil(3, QStringLiteral("Cem"), QStringLiteral("Ali"));
    addPupil(4, QStringLiteral("Dorn"), QStringLiteral("Eva"));
    addPupil(5, QStringLiteral("Ernst"), QStringLiteral("Ida"));
    const auto sa = lnw(QStringLiteral("sa1"), tag(2024, 10, 1), 1);
    const auto ex = lnw(QStringLiteral("ex2"), tag(2025, 3, 1), 2, QStringLiteral("Ex"));
    ergebnis(*sa, 1, 4);
    // Grade -1 means that none was given. In a discarded result it is still printed in brackets;
    // in the ordinary result of pupil 3 it leaves the cell empty.
    auto verworfen = ergebnis(*sa, 2, -1);
    verworfen->geloescht = true;
    speichere(verworfen);
    ergebnis(*sa, 3, -1);
    auto nach = ergebnis(*sa, 4, 5, QStringLiteral("+"));
    nach->nachschrift = true;
    speichere(nach);
    ergebnis(*ex, 1, 2, QStringLiteral("-"));

    const Tabelle t = tabelle();
    // Expected texts in row order: a plain grade padded with two blanks, a discarded result in
    // brackets, a result without grade, one with the nachschrift flag marked by a bar, and a pupil
    // without any result.
    const QStringList texte{QStringLiteral("4  "), QStringLiteral("(-1)"), QString(), QStringLiteral("| 5+"),
                            QString()};
    for (int row = 0; row < 5; ++row)
        EXPECT_EQ(runs(zelle(t, row, 1, 1, 0).zeile1).join(QString()), texte[row]) << row;
    EXPECT_EQ(zelle(t, 1, 1, 1, 0).zeile1.front().farbe, notencolors::black54);
    EXPECT_EQ(zelle(t, 1, 1, 1, 0).zeile1.front().groesse, t.masse.fs - 1);
    EXPECT_EQ(runs(zelle(t, 0, 2, 2, 0).zeile1), QStringList{QStringLiteral("2-")});
    // Each assessment stands in its own half-year only; the heads name it.
    EXPECT_EQ(spalte(t, 2, 1, 0), -1);
    // Together with the check before it, this shows that an assessment adds no column to the other
    // half-year.
    EXPECT_EQ(spalte(t, 1, 2, 0), -1);
    const int c = spalte(t, 2, 2, 0);
    EXPECT_EQ(t.spalten[std::size_t(c)].lnw->lnwID, QStringLiteral("ex2"));
    EXPECT_EQ(runs(t.kopf[std::size_t(c)].zeile1), QStringList{QStringLiteral("Ex")});
    EXPECT_EQ(runs(t.kopf[std::size_t(c)].zeile2), QStringList{QStringLiteral("01.03.")});
    // Even rows are tinted by kind, odd ones white.
    EXPECT_EQ(zelle(t, 0, 1, 1, 0).grund, notencolors::grossGerade);
    EXPECT_EQ(zelle(t, 1, 1, 1, 0).grund, QColor(Qt::white));
    EXPECT_EQ(zelle(t, 0, 2, 2, 0).grund, notencolors::kleinGerade);
}

TEST_F(NotenTabelleTest, SizesFromTheWindowAndTheSetting)
{
    // The setting is the font size the user chose, and fs the size that results for the window.
    struct Fall {
        QSize fenster;
        double setting;
        bool kompakt;
        bool datum;
        double fs;
        double zeile;
    };
    // The smaller window side, kept within 455 and 555, times the setting over 1600 gives fs: 555
    // * 35 / 1600 = 12.140625 and 455 * 50 / 1600 = 14.21875. The row heights are 2.85 times fs
    // with dates, 1.9 times without and 1.5 times in the compact case; they are written rounded,
    // hence the tolerance.
    for (const Fall& f :
         {Fall{{1920, 1080}, 35, false, true, 12.140625, 34.6}, Fall{{1920, 1080}, 35, true, false, 12.140625, 18.2},
          Fall{{1280, 720}, 20, false, false, 6.9375, 13.2}, Fall{{800, 400}, 50, false, false, 14.21875, 27.0}}) {
        const noten::Masse m = noten::masse(f.fenster, f.setting, f.kompakt, f.datum);
        EXPECT_DOUBLE_EQ(m.fs, f.fs);
        EXPECT_NEAR(m.zeile, f.zeile, 0.05);
        EXPECT_DOUBLE_EQ(m.name, 8 * f.fs);
        EXPECT_DOUBLE_EQ(m.schriftlich, 3.5 * f.fs);
        EXPECT_DOUBLE_EQ(m.muendlich, 3.2 * f.fs);
        EXPECT_DOUBLE_EQ(m.kopf, 22 * f.fs / 9.5);
    }
    // The second argument is the number of name lines. Each line after the first adds 0.7 of the
    // base height, so 10 becomes 17 and then 24.
    EXPECT_DOUBLE_EQ(noten::zeilenHoehe(10, 1), 10);
    EXPECT_DOUBLE_EQ(noten::zeilenHoehe(10, 2), 17);
    EXPECT_DOUBLE_EQ(noten::zeilenHoehe(10, 3), 24);
}

TEST_F(NotenTabelleTest, EmptyClassAndShownHalfYears)
{
    addPupil(1, QStringLiteral("Adler"), QStringLiteral("Mia"));
    // The default counts of the start: two "UB" columns in the first half.
    Anzahlen a;
    a.at(1, 3) = 2;
    a.at(2, 4) = 1;
    const NotenDaten d = NotenDaten::ausKlasse();
    Tabelle t = noten::baueTabelle(d, Anzahlen(), kFenster);
    // With no counts at all, the scrolling part still has its fixed share of 15.8 font sizes.
    EXPECT_NEAR(t.rightSideWidth(), 15.8 * t.masse.fs, 1e-9);
    // Each shown oral column adds 3.2 font sizes. Value 0 shows both halves with 2 + 1 columns, 1
    // only the two of the first half and 2 only the one of the second.
    const std::pair<int, double> faelle[] = {{0, 15.8 + 3 * 3.2}, {1, 15.8 + 2 * 3.2}, {2, 15.8 + 3.2}};
    for (const auto& [hjZeigen, breite] : faelle) {
        write(settings(), klassekeys::kHjZeigen, qint64(hjZeigen));
        // The data is read again in each pass to pick up the half-year setting just written; d
        // from above is older.
        t = noten::baueTabelle(NotenDaten::ausKlasse(), a, kFenster);
        EXPECT_NEAR(t.rightSideWidth(), breite * t.masse.fs, 1e-9) << hjZeigen;
    }
}

TEST_F(NotenTabelleTest, LongNamesMakeTallerRows)
{
    addPupil(1, QStringLiteral("Adler"), QStringLiteral("Mia"));
    addPupil(2, QStringLiteral("Berg"), QStringLiteral("Anna Maria Theresa Charlotte"));
    addPupil(3, QStringLiteral("Cem von und zu Hohenberg Wallenstein Oberfeld Niederstetten Unterdorf"),
             QStringLiteral("Ali"));
    const Tabelle t = tabelle();
    EXPECT_EQ(t.zeilen[0].namenZeilen, 1);
    EXPECT_GE(t.zeilen[1].namenZeilen, 2);
    EXPECT_EQ(t.zeilen[2].namenZeilen, 3);
    // Three name lines make the row 1 + 2 * 0.7 = 2.4 times as high as a single one.
    EXPECT_DOUBLE_EQ(t.zeilen[2].hoehe, 2.4 * t.masse.zeile);
    // The running numbers and the stripes of the fixed cells.
    EXPECT_EQ(runs(t.zeilen[2].zellen[0].zeile1), QStringList{QStringLiteral("3")});
    // Fixed cells are striped differently from grade cells: even rows get the stripe colour, odd
    // ones no background at all instead of white.
    EXPECT_EQ(t.zeilen[0].zellen[1].grund, notencolors::streifen);
    EXPECT_FALSE(t.zeilen[1].zellen[1].grund.isValid());
}

} // namespace
} // namespace kobrix
