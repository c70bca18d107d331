/*
 * Checks how the points grid of an assessment turns into stored grades, totals and means, for the
 * main date and the make-up date, and for task scoring as well as exam parts. Tests set up the
 * record and pupils, open an EinzelpunkteModel for one of the grid kinds, change entries directly
 * with setze, and then call refresh, which grades the entries and updates the figures. The free
 * functions refreshGrades and clearGradeWhenEmpty work on the stored data without a model. Main
 * and make-up models share the same entries and differ in which pupils and which grid they read.
 */
#include "app/support/lnw_fixture.h"
#include "models/box_keys.h"
#include "models/lnw/create_lnw.h"
#include "models/lnw/einzelpunkte_model.h"
#include "models/records/record_keys.h"

using namespace kobrix;
using namespace kobrix::test;

namespace {

class EinzelpunkteModelTest : public LnwFixture {
protected:
    // Each inner list is a task and each number the maximum of a subtask. With nt set, aufgabenNT
    // must already hold a value, since it is dereferenced here.
    void liste(const NumberGrid& aufgaben, bool nt = false) const
    {
        lnwAendern(id, [&](LNW& l) { (nt ? *l.aufgabenNT : l.aufgaben) = aufgaben; });
    }
};

TEST_F(EinzelpunkteModelTest, OpeningSetsTheDirectionMakesTheMissingEntriesAndSkipsHiddenPupils)
{
    addPupil(1, QStringLiteral("Zander"), QStringLiteral("Ida"));
    addPupil(2, QStringLiteral("adler"), QStringLiteral("Max"));
    addPupil(3, QStringLiteral("Berg"), QStringLiteral("Ole"), kKlasse, false);
    addPupil(4, QStringLiteral("Cordes"), QStringLiteral("Pia"), kAndere);
    // Starting from true shows both outcomes: opening the make-up grid leaves the setting alone,
    // opening the main grid resets it to false.
    settings().put("punkteGeheNachUnten", true);
    EinzelpunkteModel nt(einzelpunkte::kAufgabenNT, id);
    nt.oeffnen();
    EXPECT_EQ(settings().get("punkteGeheNachUnten"), wisp::Value(true));
    EXPECT_TRUE(nt.zeilen().empty());
    EXPECT_EQ(eintraege().length(), 0u); // the make-up grid makes none

    EinzelpunkteModel haupt(einzelpunkte::kAufgaben, id);
    haupt.oeffnen();
    EXPECT_EQ(settings().get("punkteGeheNachUnten"), wisp::Value(false));
    ASSERT_EQ(haupt.zeilen().size(), 2u);
    EXPECT_EQ(haupt.zeilen()[0]->sid, 1); // a capital Z before a small a
    EXPECT_EQ(eintraege().length(), 2u);
    EXPECT_FALSE(von(3));
    EXPECT_EQ(von(1)->note, -1);
    EXPECT_EQ(von(1)->einzelpunkte, (NumberGrid{{-1, -1, -1}, {-1, -1, -1}, {-1, -1, -1}}));
    EXPECT_FALSE(von(1)->einzelpunkteNT);
    // Their grids are their own.
    setze(1, [](NotenSchriftlichEintrag& e) { (*e.einzelpunkte)[0][0] = 2; });
    EXPECT_EQ(von(2)->einzelpunkte->at(0).at(0), -1.0);
    for (const char* key : {"notenMenu", "einzelpunkteKompakt", "einzelpunkteFontSize"})
        EXPECT_FALSE(settings().get(key).isNull()) << key;
    EXPECT_EQ(settings().get("zeigeDeaktivierte"), wisp::Value(false));
}

// Means are held in hundredths, so Schnitt(750) is 7.50. A value of 0 counts in a mean, a cell
// with -1 does not.
TEST_F(EinzelpunkteModelTest, TotalsAndMeansCountWhatHasValues)
{
    settings().put("oberstufe", true);
    // The third subtask has a maximum of 0, so it adds nothing to the total of 30 but can still
    // bring extra points.
    liste({{10, 5, 0}, {15}});
    for (qint64 sid : {1, 2, 3, 4})
        addPupil(sid, QStringLiteral("S%1").arg(sid), QStringLiteral("V"), kKlasse, sid != 4);
    EinzelpunkteModel m(einzelpunkte::kAufgaben, id);
    m.oeffnen();
    EXPECT_EQ(m.gesPunktZahl(), QStringLiteral("30"));
    EXPECT_EQ(m.getAufgabenAnzahl(), 3);
    setze(1, [](NotenSchriftlichEintrag& e) { e.einzelpunkte = NumberGrid{{0, 0, -1}, {0}}; });
    // The points add up to 31 of 30; the total is shown as it is and the grade stays at 15.
    setze(2, [](NotenSchriftlichEintrag& e) { e.einzelpunkte = NumberGrid{{10, 5, 1}, {15}}; });
    // Pupil 3 writes at the make-up date, pupil 5 has left the class.
    setze(3, [](NotenSchriftlichEintrag& e) {
        e.nachschrift = true;
        e.einzelpunkteNT = NumberGrid{{4, 2.5, -1}, {-1}};
    });
    setze(5, [](NotenSchriftlichEintrag& e) {
        e.nachschrift = true;
        e.einzelpunkteNT = NumberGrid{{6, -1, -1}, {-1}};
    });
    m.refresh();
    EXPECT_EQ(von(1)->note, 0);
    EXPECT_EQ(von(2)->note, 15);
    EXPECT_EQ(m.notenschnitt(), Schnitt(750)); // the 0 points count
    // A grade without a grid (given for the whole class) stays out of the totals.
    setze(4, [](NotenSchriftlichEintrag& e) {
        e.note = 12;
        e.einzelpunkte = std::nullopt;
    });
    m.refresh();
    EXPECT_EQ(m.gesamtpunkteBerechnen(1), QStringLiteral("0"));
    EXPECT_EQ(m.gesamtpunkteBerechnen(2), QStringLiteral("31"));
    EXPECT_EQ(m.gesamtpunkteBerechnen(4), QString());
    // Pupils 1 and 2 have 0 and 10 in this cell, which gives 5.00.
    EXPECT_EQ(m.schnittBerechnen(0, 0), Schnitt(500));
    EXPECT_EQ(m.schnittBerechnen(0, 2), Schnitt(100)); // only the pupil with a value there
    EXPECT_EQ(m.gesamtPunktSchnitt(), Schnitt(1550));  // (0 + 31) / 2: pupil 4 has no points
    EXPECT_EQ(m.notenschnitt(), Schnitt(900));         // 0, 15 and 12

    EinzelpunkteModel nt(einzelpunkte::kAufgabenNT, id);
    // The make-up grid is graded with its own tasks and key, so both are filled before it is
    // opened.
    lnwAendern(id, [](LNW& l) {
        l.aufgabenNT = l.aufgaben;
        l.schluesselNT = l.schluessel;
    });
    nt.oeffnen();
    ASSERT_EQ(nt.zeilen().size(), 1u); // pupil 5 counts without a row
    // Pupils 3 and 5 have 4 and 6 here. The pupil without a row is part of the mean, so it cannot
    // be worked out from the rows alone.
    EXPECT_EQ(nt.schnittBerechnen(0, 0), Schnitt(500));
    EXPECT_EQ(nt.gesamtpunkteBerechnen(3), QStringLiteral("6.5"));
    EXPECT_EQ(von(5)->note, 1); // 6 of 30: 0.2 reaches 1 point

    // A discarded entry is graded and counted nowhere.
    setze(2, [](NotenSchriftlichEintrag& e) { e.geloescht = true; });
    // 29 of 30 points still reach 15 under this key.
    setze(1, [](NotenSchriftlichEintrag& e) { e.einzelpunkte = NumberGrid{{10, 5, 0}, {14}}; });
    m.refresh();
    EXPECT_EQ(von(1)->note, 15);
    EXPECT_EQ(m.notenschnitt(), Schnitt(1350)); // 15 and 12
    EXPECT_EQ(m.schnittBerechnen(0, 0), Schnitt(1000));
}

// refreshGrades returns how many entries it changed, so a second run over unchanged data must
// return 0. It also has to reach entries whose pupil has no row at the moment.
TEST_F(EinzelpunkteModelTest, RefreshGradesFollowsTheKeyForEveryEntryAndThenWritesNothing)
{
    liste({{10, 10, 10}});
    for (qint64 sid = 1; sid <= 30; ++sid)
        addPupil(sid, QStringLiteral("S%1").arg(sid, 2, 10, QChar(u'0')), QStringLiteral("V"), kKlasse, sid != 30);
    // Hidden pupils are shown only while the grid is opened, so that pupil 30 gets an entry as
    // well; after the switch back the grid has 29 rows for 30 entries.
    settings().put("zeigeDeaktivierte", true);
    EinzelpunkteModel m(einzelpunkte::kAufgaben, id);
    m.oeffnen();
    settings().put("zeigeDeaktivierte", false);
    // The first subtask gets 0 to 10 points of 30 in all, spread over the pupils so that the
    // grades fall on several thresholds.
    for (qint64 sid = 1; sid <= 30; ++sid)
        setze(sid, [sid](NotenSchriftlichEintrag& e) { (*e.einzelpunkte)[0][0] = double(sid % 11); });
    m.refresh();
    EXPECT_EQ(m.zeilen().size(), 29u);
    // Lower thresholds let the same points reach better grades; the clamp keeps them from going
    // below 0.
    lnwAendern(id, [](LNW& l) {
        for (double& k : l.schluessel)
            k = std::max(0.0, k - 0.15);
    });
    // This has to run before m.refresh(), which stores grades too and would leave nothing to
    // count.
    EXPECT_GT(refreshGrades(id, einzelpunkte::kAufgaben), 0);
    m.refresh();
    for (qint64 sid = 1; sid <= 30; ++sid) {
        // Pupil 30 is checked too: noteBerechnen gives a grade without a row for the pupil.
        const auto note = m.noteBerechnen(sid);
        ASSERT_TRUE(note) << sid;
        EXPECT_EQ(von(sid)->note, note->note) << sid;
        EXPECT_EQ(von(sid)->tendenz, note->tendenz) << sid;
    }
    EXPECT_EQ(refreshGrades(id, einzelpunkte::kAufgaben), 0);

    // A pupil whose last value goes: the grade is taken back by the edit, not by refresh.
    setze(5, [](NotenSchriftlichEintrag& e) { (*e.einzelpunkte)[0][0] = -1; });
    EXPECT_EQ(refreshGrades(id, einzelpunkte::kAufgaben), 0);
    EXPECT_NE(von(5)->note, -1);
    // The result tells whether a grade was taken back. An emptied grid alone does not do it, so an
    // edit that removes the last value has to make this call.
    EXPECT_TRUE(clearGradeWhenEmpty(id, einzelpunkte::kAufgaben, 5));
    EXPECT_EQ(von(5)->note, -1);
    EXPECT_FALSE(clearGradeWhenEmpty(id, einzelpunkte::kAufgaben, 6)); // still has a value
}

// A part with a maximum is graded from its points, a part with -1 there from a content and a
// language grade. The part grades are then weighted into one overall grade.
TEST_F(EinzelpunkteModelTest, ExamPartsGradeByPartsAndLeaveOrClearWhatHasNone)
{
    lnwAendern(id, [](LNW& l) {
        l.modus = true;
        // Each row starts with the weight of the part, followed by its maximum or -1.
        l.aufgaben = {{0.5, 40, 1}, {0.3, -1, 2}, {0.2, -1, 3}};
        // Content counts 0.3 and language the remaining 0.7.
        l.inhaltprozent = 0.3;
        l.aufgabenNT = l.aufgaben;
        l.schluesselNT = l.schluessel;
    });
    addPupil(1, QStringLiteral("A"), QStringLiteral("V"));
    addPupil(2, QStringLiteral("B"), QStringLiteral("V"));
    EinzelpunkteModel m(einzelpunkte::kPruefungsteile, id);
    m.oeffnen();
    EXPECT_EQ(von(1)->einzelpunkte, (NumberGrid{{-1, -1, -1}, {-1, -1, -1}, {-1, -1, -1}}));
    setze(1, [](NotenSchriftlichEintrag& e) { e.einzelpunkte = NumberGrid{{26, -1, -1}, {1, 6, -1}, {4, -1, -1}}; });
    setze(2, [](NotenSchriftlichEintrag& e) {
        e.note = 2;
        e.tendenz = QStringLiteral("+");
        e.nachschrift = true;
        e.einzelpunkteNT = NumberGrid{{-1, -1, -1}, {-1, -1, -1}, {-1, -1, -1}};
    });
    m.refresh();
    EXPECT_EQ(m.teilnoteBerechnenBe(0, 1), 3); // 26 of 40
    EXPECT_EQ(m.loesungsGradBerechnen(0, 1), Schnitt(65));
    // The part grade is rounded to a whole number, 4.5 up to 5, before it enters the overall grade
    // below.
    EXPECT_EQ(m.teilnoteBerechnenInhSpr(1, 1), 5); // 1 × 0.3 + 6 × 0.7 = 4.5
    EXPECT_EQ(m.teilnoteBerechnenInhSpr(2, 1), 4); // content alone
    const auto g = m.gesamtNoteBerechnen(1);       // 0.5 × 3 + 0.3 × 5 + 0.2 × 4 = 3.8
    ASSERT_TRUE(g);
    EXPECT_EQ(g->summe, QStringLiteral("3.80"));
    // 3.80 rounds to 4.
    EXPECT_EQ(von(1)->note, 4);
    EXPECT_EQ(von(1)->tendenz, QStringLiteral(" "));
    // The make-up writer on the main grid: "-", its entry untouched.
    EXPECT_FALSE(m.gesamtNoteBerechnen(2));
    EXPECT_EQ(von(2)->note, 2);

    settings().put("oberstufe", true);
    m.refresh();
    // The same 65 percent now gives upper-school points in place of a grade from 1 to 6.
    EXPECT_EQ(m.teilnoteBerechnenBe(0, 1), 9);

    // Opening the make-up grid keeps the grades of writers without make-up
    // values (given without points); an entry marked after the make-up date was
    // prepared has no make-up grid and reads as empty.
    addPupil(3, QStringLiteral("C"), QStringLiteral("V"));
    setze(3, [](NotenSchriftlichEintrag& e) {
        e.note = 4;
        e.nachschrift = true;
    });
    EinzelpunkteModel nt(einzelpunkte::kPruefungsteileNT, id);
    nt.oeffnen();
    EXPECT_EQ(nt.zeilen().size(), 2u);
    // Neither writer has make-up values, so nothing is graded and the grades given by hand stay.
    EXPECT_EQ(refreshGrades(id, einzelpunkte::kPruefungsteileNT), 0);
    // Indexed by sid - 2; a missing tendency is compared as an empty string.
    const std::pair<qint64, QString> behalten[] = {{2, QStringLiteral("+")}, {4, QString()}};
    for (qint64 sid : {2, 3}) {
        EXPECT_EQ(von(sid)->note, behalten[sid - 2].first) << sid;
        EXPECT_EQ(von(sid)->tendenz.value_or(QString()), behalten[sid - 2].second) << sid;
        // -1 is the answer both for a grid full of empty cells (pupil 2) and for no grid at all
        // (pupil 3).
        EXPECT_EQ(nt.teilnoteBerechnenBe(0, sid), -1) << sid;
    }
    // Make-up values give the grade; removing the last one clears it again.
    setze(2, [](NotenSchriftlichEintrag& e) { e.einzelpunkteNT = NumberGrid{{26, -1, -1}, {1, 6, -1}, {4, -1, -1}}; });
    EXPECT_EQ(refreshGrades(id, einzelpunkte::kPruefungsteileNT), 1);
    // 0.5 × 9 + 0.3 × 5 + 0.2 × 4 = 6.8, rounded to 7.
    EXPECT_EQ(von(2)->note, 7); // the values of pupil 1, upper-school points
    setze(2, [](NotenSchriftlichEintrag& e) {
        e.einzelpunkteNT = NumberGrid{{-1, -1, -1}, {-1, -1, -1}, {-1, -1, -1}};
    });
    // Clearing also removes a grade in the make-up grid, but only through this call; refreshGrades
    // leaves entries without values as they are.
    EXPECT_TRUE(clearGradeWhenEmpty(id, einzelpunkte::kPruefungsteileNT, 2));
    EXPECT_EQ(von(2)->note, -1);
    EXPECT_EQ(refreshGrades(id, einzelpunkte::kAufgabenNT), 0); // no task-scored grade without values
    EXPECT_FALSE(nt.gesamtNoteBerechnen(1));                    // not a make-up writer
}

} // namespace
