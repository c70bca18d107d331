/*
 * Checks the averages shown for a pupil: large and small results, the overall average, and the
 * impressions of each half-year. Grades are collected in a NotenIndex, Halbjahre decides which
 * dates count, and NotenSchnitte works out averages as whole hundredths, so 350 stands for 3.50;
 * an empty value means nothing counted. getSchnittGes takes no pupil: it combines what
 * getSchnittGLN and getSchnittKLN last found, so those two have to be called first. The summary
 * cells and the reading from the boxes are tested on top of that.
 */
#include "app/support/class_boxes_fixture.h"
#include "app/support/noten_fixture.h"
#include "models/box_keys.h"
#include "models/grades/noten_schnitte.h"
#include "models/grades/noten_zusammenfassung.h"
#include "models/records/klasse_data.h"
#include "platform/app_clock.h"
#include "styles/colors.h"
#include "styles/palette.h"

#include <QTimeZone>

#include <gtest/gtest.h>
#include <vector>

namespace kobrix {
namespace {

using Ansicht = NotenSchnitte::Ansicht;

constexpr qint64 kSid = 7;

// The zone is named explicitly, so the half-year boundaries do not depend on the zone of the
// machine running the tests.
RecordDateTime berlin(int jahr, int monat, int tag, int stunde = 0, int minute = 0)
{
    return RecordDateTime(
        QDateTime(QDate(jahr, monat, tag), QTime(stunde, minute), QTimeZone(QByteArrayLiteral("Europe/Berlin"))));
}

// School year 2024/25: first half from 9 Sep 2024, second from 3 Feb 2025.
Halbjahre schuljahr(qint64 hjZeigen = 0)
{
    // starthj2 stays unset, which makes hj2 the boundary. A hjZeigen of 0 puts no limit on the
    // half-year.
    Halbjahre h;
    h.hj1 = berlin(2024, 9, 9);
    h.hj2 = berlin(2025, 2, 3);
    h.hjZeigen = hjZeigen;
    return h;
}

// Fills an index without any boxes. The methods return the object itself, so a test can chain its
// grades, and the order of the calls is the order in the index.
struct Noten {
    NotenIndex index;

    // A binding grade (art 1) or impression (art 2).
    Noten& muendlich(qint64 note, double gewicht, const RecordDateTime& datum, qint64 art = 1, qint64 kategorie = 1,
                     OptBool geloescht = false, qint64 sid = kSid)
    {
        // Mind the order: the entry takes kategorie before art, the method above takes art before
        // kategorie.
        index.add(std::shared_ptr<const NotenEintrag>(
            test::muendlEintrag(sid, datum, note, kategorie, art, gewicht, QString(), geloescht)));
        return *this;
    }
    Noten& eindruck(qint64 note, double gewicht, const RecordDateTime& datum, qint64 kategorie)
    {
        return muendlich(note, gewicht, datum, 2, kategorie);
    }

    // A written result of size class art (1 large, 2 small).
    Noten& schriftlich(qint64 art, OptInt note, OptNumber gewicht, const RecordDateTime& datum,
                       OptBool geloescht = false, bool nachschrift = false)
    {
        // The results of a test share the text "lnw", and the averages still count them one by
        // one.
        auto e = std::make_shared<NotenSchriftlichEintrag>(QStringLiteral("lnw"), datum, kSid, art, note);
        e->gewichtung = gewicht;
        e->geloescht = geloescht;
        e->nachschrift = nachschrift;
        index.add(std::shared_ptr<const NotenSchriftlichEintrag>(e));
        return *this;
    }
    // The default date lies in the first half-year. The note is optional so that results without a
    // grade can be built too.
    Noten& gross(OptInt note, OptNumber gewicht = 1.0, const RecordDateTime& datum = berlin(2024, 10, 1))
    {
        return schriftlich(1, note, gewicht, datum);
    }
    Noten& klein(OptInt note, OptNumber gewicht = 1.0, const RecordDateTime& datum = berlin(2024, 10, 1))
    {
        return schriftlich(2, note, gewicht, datum);
    }
};

// The weights of the small and the large average within the overall one, in that order.
KlasseData klasse(OptInt gewichtungKLN, OptInt gewichtungGLN)
{
    KlasseData k;
    k.gewichtungKLN = gewichtungKLN;
    k.gewichtungGLN = gewichtungGLN;
    return k;
}

TEST(NotenSchnitteTest, HalfYearBoundaryBelongsToTheSecondHalfAndTheDayBeforeToBoth)
{
    // Both variants have their boundary on 3 February, one through starthj2 and one through hj2,
    // so they must agree on the whole table.
    Halbjahre mitStart = schuljahr();
    mitStart.hj2 = berlin(2025, 1, 20); // the class's own start holds over hj2
    mitStart.starthj2 = berlin(2025, 2, 3);
    const Halbjahre ohneStart = schuljahr(); // hj2 is 3 Feb
    struct Fall {
        RecordDateTime t;
        bool erstes, zweites;
    };
    // The first half ends just before the boundary. The second begins right after midnight of the
    // day before, so 2 February 00:00 belongs to the first half alone, while 00:01 to 23:59 belong
    // to both.
    const std::vector<Fall> faelle{
        {berlin(2025, 2, 3), false, true},        {berlin(2025, 2, 2), true, false},
        {berlin(2025, 2, 2, 23, 59), true, true}, {berlin(2025, 2, 2, 0, 1), true, true},
        {berlin(2024, 12, 1), true, false},       {berlin(2025, 6, 1), false, true},
    };
    for (const Halbjahre& h : {mitStart, ohneStart})
        for (const Fall& f : faelle) {
            const QString t = f.t.toQDateTime().toString(Qt::ISODate);
            EXPECT_EQ(h.isNowHj(1, f.t), f.erstes) << t.toStdString();
            EXPECT_EQ(h.isNowHj(2, f.t), f.zweites) << t.toStdString();
            EXPECT_TRUE(h.isNowHj(0, f.t));
        }
    // Without starthj2, hj2 decides: 20 Jan is the boundary of the first.
    EXPECT_FALSE(mitStart.isNowHj(2, berlin(2025, 1, 25)));
    // 25 January lies between the two dates, so it tells which one is in use: with starthj2 it is
    // still in the first half, without it in the second.
    Halbjahre nurHj2 = mitStart;
    nurHj2.starthj2.reset();
    EXPECT_TRUE(nurHj2.isNowHj(2, berlin(2025, 1, 25)));
    EXPECT_FALSE(nurHj2.isNowHj(1, berlin(2025, 1, 25)));

    // Now is the application's clock.
    ScopedAppClock clock(berlin(2025, 3, 1).toQDateTime());
    EXPECT_TRUE(ohneStart.isNowHj(2));
    EXPECT_FALSE(ohneStart.isNowHj(1));
}

TEST(NotenSchnitteTest, SmallLargeAndOverallAverages)
{
    Noten n;
    n.muendlich(2, 1, berlin(2024, 10, 1)).muendlich(4, 0.5, berlin(2024, 10, 2)).klein(3);
    n.gross(3).gross(4);
    NotenSchnitte s(n.index, schuljahr(), Ansicht::Notenuebersicht);
    EXPECT_EQ(s.getSchnittGLN(kSid), 350);
    EXPECT_EQ(s.getSchnittKLN(kSid), 280);         // (2 + 2 + 3) / 2.5: an oral grade weighs like a small one
    EXPECT_EQ(s.getSchnittGes(klasse(1, 2)), 327); // (3.5 × 2 + 2.8) / 3
    // Missing class weights count as 1 each: (3.5 + 2.8) / 2 = 3.15.
    EXPECT_EQ(s.getSchnittGes(klasse(std::nullopt, std::nullopt)), 315);
    // The class weights adding up to 0 give no overall average.
    EXPECT_EQ(s.getSchnittGes(klasse(1, -1)), std::nullopt);

    // The rounding cases: 2.505 and 2.475 round up.
    Noten r;
    r.gross(1, 0.62).gross(2, 0.38);             // 1.38
    r.klein(2, 0.25).klein(3, 1).klein(5, 0.75); // 3.625
    NotenSchnitte t(r.index, schuljahr(), Ansicht::Notenuebersicht);
    EXPECT_EQ(t.getSchnittGLN(kSid), 138);
    EXPECT_EQ(t.getSchnittKLN(kSid), 363);
    // The overall average starts from the rounded values: (1.38 + 3.63) / 2 = 2.505 becomes 251.
    // With the unrounded 3.625 it would be 2.5025 and thus 250.
    EXPECT_EQ(t.getSchnittGes(klasse(1, 1)), 251);
}

TEST(NotenSchnitteTest, WhatDoesNotCount)
{
    Noten n;
    // Apart from the last two results, the entries here must be left out. Most of them are a 1, so
    // one that slipped in would pull the average down.
    n.muendlich(1, 1, berlin(2024, 10, 1), 1, 1, std::nullopt); // deleted flag missing
    n.muendlich(1, 1, berlin(2024, 10, 1), 1, 1, true);
    n.muendlich(1, 1, berlin(2024, 10, 1), 2);                     // an impression
    n.muendlich(1, 1, berlin(2024, 10, 1), 1, 1, false, kSid + 1); // another pupil
    // Neither -1 nor a missing value is a grade. The third result is left out because it is
    // deleted.
    n.klein(-1).klein(std::nullopt).schriftlich(2, 1, 1.0, berlin(2024, 10, 1), true);
    n.schriftlich(2, 1, 1.0, berlin(2024, 10, 1), std::nullopt);
    n.klein(4, std::nullopt); // without gewichtung: 1
    n.klein(2, 3.0);
    NotenSchnitte s(n.index, schuljahr(), Ansicht::Notenuebersicht);
    // (4 × 1 + 2 × 3) / 4 = 2.5.
    EXPECT_EQ(s.getSchnittKLN(kSid), 250);
    // Binding grades only: no large average, the overall one is the small one.
    EXPECT_EQ(s.getSchnittGLN(kSid), std::nullopt);
    EXPECT_EQ(s.getSchnittGes(klasse(1, 1)), 250);
    // Asking for a pupil without grades replaces the small average kept from before, so the
    // overall one becomes empty as well.
    EXPECT_EQ(s.getSchnittKLN(kSid + 2), std::nullopt);
    EXPECT_EQ(s.getSchnittGes(klasse(1, 1)), std::nullopt);
}

TEST(NotenSchnitteTest, ShownHalfYearLimitsEveryAverage)
{
    Noten n;
    n.gross(1, 1.0, berlin(2024, 11, 1)).gross(5, 1.0, berlin(2025, 3, 1));
    n.muendlich(2, 1, berlin(2025, 2, 2, 10)); // the day before the boundary: both halves
    n.muendlich(6, 1, berlin(2023, 1, 1));     // outside the school year
    // A make-up result counts in the half-year of its own date.
    n.schriftlich(2, 4, 1.0, berlin(2025, 3, 10), false, true);
    struct Fall {
        qint64 hjZeigen;
        Schnitt gln, kln;
    };
    // With 0 the small average is (2 + 6 + 4) / 3 = 4, so the grade from 2023 counts too. With 1
    // it is (2 + 6) / 2 = 4, as any date before the boundary is first half. With 2 it is (2 + 4) /
    // 2 = 3. The unknown value 7 acts like 0.
    for (const Fall& f : std::vector<Fall>{{0, 300, 400}, {1, 100, 400}, {2, 500, 300}, {7, 300, 400}}) {
        NotenSchnitte s(n.index, schuljahr(f.hjZeigen), Ansicht::Notenblatt);
        EXPECT_EQ(s.getSchnittGLN(kSid), f.gln) << f.hjZeigen;
        EXPECT_EQ(s.getSchnittKLN(kSid), f.kln) << f.hjZeigen;
    }
}

TEST(NotenSchnitteTest, ImpressionsCountAfterTheLastBindingGradeOfTheirCategory)
{
    Noten n;
    // The later of these two grades, 8 November, is the cut-off for the impressions of category 3
    // in the first half.
    n.muendlich(3, 1, berlin(2024, 9, 20), 1, 3).muendlich(2, 1, berlin(2024, 11, 8), 1, 3);
    n.eindruck(1, 1, berlin(2024, 11, 8), 3); // the grade's own day does not count
    n.eindruck(2, 1, berlin(2024, 11, 9), 3);
    n.eindruck(4, 0.5, berlin(2024, 11, 30), 3);
    // Category 2 has no binding grade, so nothing cuts this impression off and it gives the 600
    // below.
    n.eindruck(6, 1, berlin(2024, 12, 1), 2); // another category
    // Second half: no binding grade of category 3 there, so from hj1 on.
    n.eindruck(3, 1, berlin(2025, 3, 1), 3).eindruck(4, 2, berlin(2025, 3, 2), 3);

    NotenSchnitte uebersicht(n.index, schuljahr(), Ansicht::Notenuebersicht);
    EXPECT_EQ(uebersicht.getEindruckSchnittHJ1(3, kSid), 267); // weighted: (2 + 2) / 1.5
    // The weights 1 and 2 are ignored here even in the overview. A weighted mean would be (3 + 8)
    // / 3, or 367.
    EXPECT_EQ(uebersicht.getEindruckSchnittHJ2(3, kSid), 350); // plain mean
    EXPECT_EQ(uebersicht.getEindruckSchnittHJ1(2, kSid), 600);
    EXPECT_EQ(uebersicht.getEindruckSchnittHJ1(4, kSid), std::nullopt);
    NotenSchnitte blatt(n.index, schuljahr(), Ansicht::Notenblatt);
    // The same two impressions without their weights: (2 + 4) / 2.
    EXPECT_EQ(blatt.getEindruckSchnittHJ1(3, kSid), 300); // plain in the sheet
    EXPECT_EQ(blatt.getEindruckSchnittHJ2(3, kSid), 350);
    // The half-year test runs whatever half-year is shown.
    NotenSchnitte zweites(n.index, schuljahr(2), Ansicht::Notenuebersicht);
    EXPECT_EQ(zweites.getEindruckSchnittHJ1(3, kSid), 267);
}

TEST(NotenSchnitteTest, WeightLabelsOfTheFirstHalfInKeyOrder)
{
    Noten n;
    // The position passed to getGewichtText counts the grades that qualify in the category.
    // Deleted ones and those of the second half take no place.
    n.muendlich(2, 0.25, berlin(2024, 10, 1), 1, 2)
        .muendlich(3, 3, berlin(2024, 10, 2), 1, 2)
        .muendlich(3, 1, berlin(2024, 10, 3), 1, 2)
        .muendlich(3, 1.5, berlin(2024, 10, 4), 1, 2)
        .muendlich(3, 2, berlin(2024, 10, 5), 1, 2, true) // deleted
        .muendlich(3, 4, berlin(2025, 3, 5), 1, 2)        // second half
        .muendlich(3, 5, berlin(2024, 10, 6), 1, 3);      // another category
    NotenSchnitte s(n.index, schuljahr(), Ansicht::Notenuebersicht);
    // A whole weight gets a leading space, a weight of 1 gives no text, and a fraction is printed
    // as it is. Position 4 is past the last grade that qualifies and gives an empty text, not an
    // error.
    const std::vector<QString> erwartet{QStringLiteral("0.25"), QStringLiteral(" 3"), QString(), QStringLiteral("1.5"),
                                        QString()};
    for (int i = 0; i < int(erwartet.size()); ++i)
        EXPECT_EQ(s.getGewichtText(kSid, 2, i), erwartet[std::size_t(i)]) << i;
    EXPECT_EQ(s.getGewichtText(kSid, 3, 0), QStringLiteral(" 5"));
}

TEST(NotenSchnitteTest, SummaryCellsOfARow)
{
    Noten n;
    n.gross(1, 0.62).gross(2, 0.38);
    n.klein(2, 0.25).klein(3, 1).klein(5, 0.75);
    NotenSchnitte s(n.index, schuljahr(), Ansicht::Notenuebersicht);
    struct Fall {
        bool punkte, paednote;
        const char* note;
        bool dialog;
    };
    // The overall average 2.51 rounds to 3, and the stored choice turns it into 2. On the points
    // scale the cell reads 3 and there is no decision to offer, although the choice is set.
    for (const Fall& f :
         std::vector<Fall>{{false, false, "3", true}, {false, true, "2", true}, {true, true, "3", false}}) {
        // The averages are not asked for beforehand, and one NotenSchnitte serves two pupils in
        // turn, so the summary has to fetch both averages itself.
        const NotenZusammenfassung z = notenZusammenfassung(s, kSid, klasse(1, 1), f.punkte, f.paednote);
        EXPECT_EQ(z.note, QString::fromUtf8(f.note));
        EXPECT_EQ(z.schnittGes, QStringLiteral("2.51"));
        EXPECT_EQ(z.schnittGLN, QStringLiteral("1.38"));
        EXPECT_EQ(z.schnittKLN, QStringLiteral("3.63"));
        EXPECT_EQ(z.ges, 251);
        EXPECT_EQ(z.entscheidungMoeglich, f.dialog);
        EXPECT_EQ(z.paednote, f.paednote);
        // The colour follows the stored choice alone. The points row is coloured too, although no
        // decision is possible there.
        EXPECT_EQ(z.noteFarbe, f.paednote ? darken(palette::red, 0.25) : QColor(Qt::black));
    }
    // A pupil without grades: "-" everywhere and nothing to decide; the
    // stored choice still colours the "-".
    const NotenZusammenfassung leer = notenZusammenfassung(s, kSid + 1, klasse(1, 1), false, true);
    for (const QString& text : {leer.note, leer.schnittGes, leer.schnittGLN, leer.schnittKLN})
        EXPECT_EQ(text, QStringLiteral("-"));
    EXPECT_FALSE(leer.entscheidungMoeglich);
    EXPECT_TRUE(leer.paednote);
    // Class weights adding up to 0: no overall average, no grade, no dialog.
    const NotenZusammenfassung ohne = notenZusammenfassung(s, kSid, klasse(1, -1), false, false);
    // Just the overall average and what hangs on it are blank; the large average keeps its value.
    EXPECT_EQ(ohne.note, QStringLiteral("-"));
    EXPECT_EQ(ohne.schnittGes, QStringLiteral("-"));
    EXPECT_EQ(ohne.schnittGLN, QStringLiteral("1.38"));
    EXPECT_FALSE(ohne.entscheidungMoeglich);
}

using NotenSchnitteBoxTest = test::ClassBoxesFixture;

TEST_F(NotenSchnitteBoxTest, ReadsTheOpenClassInOnePassAndItsSettings)
{
    auto& store = wisp::Wisp();
    auto noten = store.box<NotenEintrag>(boxnames::kNotenbox);
    auto e = std::make_shared<NotenEintrag>();
    e->sid = kSid;
    e->note = 2;
    e->datum = berlin(2024, 10, 1);
    noten.put("2024-10-01 00:00:00.0007_1", e);
    auto s = std::make_shared<NotenSchriftlichEintrag>(QStringLiteral("lnw1"), berlin(2025, 3, 1), kSid, 1, 4);
    store.box<NotenSchriftlichEintrag>(boxnames::kSchriftlichbox).put("lnw1_7", s);
    // Stored before Halbjahre::aus reads them. No separate start of the second half is written, so
    // grenze falls back to hj2.
    write(settings(), klassekeys::kHj1, berlin(2024, 9, 9));
    write(settings(), klassekeys::kHj2, berlin(2025, 2, 3));
    write(settings(), klassekeys::kHjZeigen, 2);
    write(settings(), klassekeys::kOberstufe, false);

    // Takes its grades from the boxes of the open class; the oral and the written one end up under
    // the same pupil.
    const NotenIndex index = NotenIndex::ausKlasse();
    ASSERT_EQ(index.von(kSid).muendlich.size(), 1u);
    ASSERT_EQ(index.von(kSid).schriftlich.size(), 1u);
    const Halbjahre h = Halbjahre::aus(settings());
    EXPECT_EQ(h.grenze(), berlin(2025, 2, 3));
    EXPECT_EQ(h.hjZeigen, 2);
    NotenSchnitte schnitte(index, h, Ansicht::Notenuebersicht);
    EXPECT_EQ(schnitte.getSchnittKLN(kSid), std::nullopt); // the oral grade lies in the first half
    // The result of 1 March lies in the second half, the one being shown, and is the sole large
    // one: 4.00.
    EXPECT_EQ(schnitte.getSchnittGLN(kSid), 400);
    EXPECT_FALSE(punkteSkala(settings()));
    settings().deleteKey(klassekeys::kOberstufe.name);
    EXPECT_TRUE(punkteSkala(settings())); // only a stored false is the 1 to 6 scale
}

TEST_F(NotenSchnitteBoxTest, ClassRecordIsTheLastMatchOrOneWithWeightsOne)
{
    auto klassen = wisp::Wisp().box<KlasseData>(boxnames::kKlassenbox);
    // Both records carry the same class ID and differ in the weight of the large average. The one
    // added last, with 3, has to win.
    for (qint64 w : {2, 3}) {
        auto k = std::make_shared<KlasseData>();
        k->klassenID = kKlasse;
        k->gewichtungGLN = w;
        klassen.add(k);
    }
    EXPECT_EQ(klasseFuer(klassen, kKlasse).gewichtungGLN, 3);
    // An ID without a record is no error: the caller gets a record that weighs both averages
    // equally.
    const KlasseData standard = klasseFuer(klassen, QStringLiteral("8a§Mathe_1"));
    EXPECT_EQ(standard.gewichtungGLN, 1);
    EXPECT_EQ(standard.gewichtungKLN, 1);
}

} // namespace
} // namespace kobrix
