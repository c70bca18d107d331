/*
 * Tests how seitenwahl() turns the entries of an assessment into main-date or make-up entries, and
 * what the menu's two queries report. The fixture stores one assessment, three pupils and, for
 * each, an entry without points or grade. A test then changes a record, puts it back in its box,
 * calls seitenwahl() and reads the box again, because the outcome is checked in the stored records
 * and not in a return value.
 */
#include "app/support/noten_fixture.h"
#include "models/box_keys.h"
#include "models/lnw/lnw_nachschrift.h"

#include <gtest/gtest.h>

namespace kobrix {
namespace {

class LnwNachschriftTest : public test::NotenFixture {
protected:
    void SetUp() override
    {
        NotenFixture::SetUp();
        for (int sid = 1; sid <= 3; ++sid)
            addPupil(sid, QStringLiteral("N%1").arg(sid), QStringLiteral("V%1").arg(sid));
        l = lnw(kId, tag(2024, 12, 2), 2, QStringLiteral("KA"));
        for (int sid = 1; sid <= 3; ++sid)
            ergebnis(*l, sid, -1);
        // Starts as not prepared, so that a true value later on must come from seitenwahl().
        settings().put(klassekeys::lnwVorbereitetKey(kId), false);
    }

    static std::shared_ptr<NotenSchriftlichEintrag> eintrag(qint64 sid)
    {
        return schriftlichbox().get(schriftlichKey(kId, sid).toStdString());
    }
    static std::shared_ptr<LNW> gespeichert() { return lnwbox().get(kId.toStdString()); }

    static inline const QString kId = QStringLiteral("2024-11-20 10:00:00.0002_2");
    std::shared_ptr<LNW> l;
};

TEST_F(LnwNachschriftTest, TheFirstPageChoiceMarksEveryoneAndPreparesTheMakeUpDate)
{
    seitenwahl(kId, false);
    const auto a = gespeichert();
    // Stops the test here if a list is missing, since the next lines dereference both optionals.
    ASSERT_TRUE(a->aufgabenNT && a->schluesselNT);
    EXPECT_EQ(*a->aufgabenNT, a->aufgaben);
    EXPECT_EQ(*a->schluesselNT, a->schluessel);
    EXPECT_EQ(a->datumNT, a->datum) << "no make-up date: the assessment's";
    for (int sid = 1; sid <= 3; ++sid) {
        const auto e = eintrag(sid);
        EXPECT_EQ(e->nachschrift, true) << sid;
        EXPECT_EQ(e->datum, a->datum);
        // The grid takes its shape from the tasks, with -1 in each cell for no points entered.
        EXPECT_EQ(e->einzelpunkteNT, (NumberGrid{{-1.0, -1.0}, {-1.0, -1.0}}));
    }
    EXPECT_TRUE(boolOf(settings().get(klassekeys::lnwVorbereitetKey(kId)), false));
    EXPECT_TRUE(nachterminInAuswertung(kId));
}

TEST_F(LnwNachschriftTest, PointsUnmarkAndDateBackWhileMarkedEntriesTakeTheMakeUpDate)
{
    // Works on a copy, so that l stays as SetUp() made it and l->datum can serve as the main date
    // further down.
    auto mitNT = std::make_shared<LNW>(*l);
    mitNT->datumNT = tag(2024, 12, 9);
    lnwbox().put(kId.toStdString(), mitNT);
    seitenwahl(kId, false);
    EXPECT_EQ(eintrag(1)->datum, tag(2024, 12, 9));

    struct Fall {
        NumberGrid punkte;
        bool nachschrift;
    };
    // A cell of 0 or more counts as points, so 0.0 unmarks the pupil just as 2.0 does. A grid of
    // nothing but -1 and an empty grid leave the mark in place.
    const Fall faelle[] = {
        {{{2.0, -1.0}, {-1.0, -1.0}}, false},
        {{{-1.0, -1.0}, {-1.0, 0.5}}, false},
        {{{0.0, -1.0}, {-1.0, -1.0}}, false},
        {{{-1.0, -1.0}, {-1.0, -1.0}}, true},
        {{}, true},
    };
    // The cases run on the same entry in this order: after three unmarked ones, the fourth must
    // set the mark and the make-up date again.
    for (const Fall& f : faelle) {
        auto e = eintrag(1);
        e->einzelpunkte = f.punkte;
        speichere(e);
        seitenwahl(kId, false);
        EXPECT_EQ(eintrag(1)->nachschrift, f.nachschrift);
        EXPECT_EQ(eintrag(1)->datum, f.nachschrift ? tag(2024, 12, 9) : l->datum);
        EXPECT_EQ(eintrag(2)->datum, tag(2024, 12, 9));
    }
    // No grid at all: a make-up writer, no error.
    auto ohne = eintrag(3);
    ohne->einzelpunkte.reset();
    speichere(ohne);
    EXPECT_NO_THROW(seitenwahl(kId, false));
    EXPECT_EQ(eintrag(3)->nachschrift, true);
}

TEST_F(LnwNachschriftTest, AClearedMakeUpListIsPreparedAgainKeepingThePoints)
{
    seitenwahl(kId, false);
    auto e = eintrag(1);
    // With the longer task list the first row grows from {1.5, -1} to {1.5, -1, -1}, while the
    // second keeps its length and its points.
    e->einzelpunkteNT = NumberGrid{{1.5, -1.0}, {-1.0, 2.0}};
    speichere(e);
    auto bearbeitet = std::make_shared<LNW>(*gespeichert());
    bearbeitet->aufgaben = {{3.0, 2.0, 1.0}, {4.0, 1.0}};
    // The first call has already prepared this assessment, so it is the missing lists that make
    // the second call prepare it again.
    bearbeitet->aufgabenNT.reset();
    bearbeitet->schluesselNT.reset();
    lnwbox().put(kId.toStdString(), bearbeitet);
    // A pupil added later has no make-up grid.
    addPupil(4, QStringLiteral("N4"), QStringLiteral("V4"));
    auto neu = ergebnis(*bearbeitet, 4, -1);
    neu->einzelpunkteNT.reset();
    speichere(neu);

    seitenwahl(kId, false);
    const auto a = gespeichert();
    ASSERT_TRUE(a->aufgabenNT);
    EXPECT_EQ(*a->aufgabenNT, a->aufgaben);
    EXPECT_EQ(eintrag(1)->einzelpunkteNT, (NumberGrid{{1.5, -1.0, -1.0}, {-1.0, 2.0}}));
    EXPECT_EQ(eintrag(4)->einzelpunkteNT, (NumberGrid{{-1.0, -1.0, -1.0}, {-1.0, -1.0}}));
}

TEST_F(LnwNachschriftTest, TheMenusChecksIgnoreDiscardedEntries)
{
    struct Fall {
        NumberGrid punkte;
        qint64 note;
        bool geloescht;
        bool punkteDa;
        bool notenDa;
    };
    // Pupils 1 and 3 have neither points nor a grade, so both answers depend on pupil 2. The last
    // case has points and a grade, yet both queries say no because the entry is discarded.
    const Fall faelle[] = {
        {{{-1.0, -1.0}, {-1.0, -1.0}}, -1, false, false, false},
        {{{-1.0, 1.0}, {-1.0, -1.0}}, -1, false, true, false},
        {{{-1.0, -1.0}, {-1.0, -1.0}}, 3, false, false, true},
        {{{2.0, 1.0}, {-1.0, -1.0}}, 3, true, false, false},
    };
    for (const Fall& f : faelle) {
        auto e = eintrag(2);
        e->einzelpunkte = f.punkte;
        e->note = f.note;
        e->geloescht = f.geloescht;
        speichere(e);
        EXPECT_EQ(einzelpunkteVorhanden(kId), f.punkteDa);
        EXPECT_EQ(notenVorhanden(kId), f.notenDa);
    }
}

} // namespace
} // namespace kobrix
