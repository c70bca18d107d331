/*
 * Checks part grades and part averages computed from exam results stored in the boxes of an open
 * class. The fixture writes an exam record with its content share and a result record per pupil; a
 * TeilnotenBerechnen built for the main or the make-up date then works on those boxes, so the data
 * is stored before the query. A part with two numbers holds content and language grades, one with
 * a single number holds BE. Averages come back in hundredths, single part grades as whole grades.
 */
#include "app/support/class_boxes_fixture.h"
#include "models/box_keys.h"
#include "models/grades/teilnoten_berechnen.h"
#include "wisp/util/wisp_error.h"

#include <gtest/gtest.h>
#include <vector>

namespace kobrix {
namespace {

// Marks an empty cell. It has to lie outside the grades, and 0 would not do because it is a valid
// one.
constexpr double kLeer = -1.0;

class TeilnotenBerechnenTest : public test::ClassBoxesFixture {
protected:
    static inline const QString kLnw = QStringLiteral("lnw_1712345678901234");

    static wisp::Box<NotenSchriftlichEintrag> schriftlich()
    {
        return wisp::Wisp().box<NotenSchriftlichEintrag>(boxnames::kSchriftlichbox);
    }
    static wisp::Box<LNW> lnws() { return wisp::Wisp().box<LNW>(boxnames::kLnwbox); }

    // The base SetUp comes first, since the exam record is written to a box of the class it opens.
    void SetUp() override
    {
        test::ClassBoxesFixture::SetUp();
        setInhaltprozent(0.4);
    }

    // Puts a new record under the same key, so a later call replaces the share of an earlier one.
    // An empty anteil stores an exam without a share.
    static void setInhaltprozent(OptNumber anteil)
    {
        auto lnw = std::make_shared<LNW>();
        lnw->lnwID = kLnw;
        lnw->modus = true;
        lnw->inhaltprozent = anteil;
        lnws().put(kLnw.toStdString(), lnw);
    }

    // The result of pupil sid: exam part 0 on the main date, part 1 on the
    // make-up date, each row (content, language) or (BE).
    static void result(qint64 sid, NumberGrid haupt, NumberGrid nach = {}, bool nachschrift = false,
                       OptBool geloescht = false)
    {
        auto e = std::make_shared<NotenSchriftlichEintrag>(kLnw, RecordDateTime(), sid, 1, 3);
        e->einzelpunkte = std::move(haupt);
        e->einzelpunkteNT = std::move(nach);
        e->nachschrift = nachschrift;
        e->geloescht = geloescht;
        // The key joins exam and pupil, so a second result for the same sid overwrites the first.
        // The table test relies on this by reusing pupil 1.
        schriftlich().put(QString(kLnw + u'_' + QString::number(sid)).toStdString(), e);
    }
};

// The share weighs content and the rest weighs language: 1 × 0.3 + 6 × 0.7 = 4.5, rounded to 5. If
// one cell is empty the other stands alone, without weighting.
TEST_F(TeilnotenBerechnenTest, CombinesContentAndLanguageExactly)
{
    struct Fall {
        double inhalt, sprache;
        OptNumber anteil;
        std::optional<qint64> erwartet;
    };
    const std::vector<Fall> faelle{
        {4, 5, 0.5, 5},                                                             // 4.5
        {3, kLeer, 0.5, 3},                                                         // language empty: the content grade
        {kLeer, 4, 0.5, 4},      {kLeer, kLeer, 0.5, std::nullopt}, {1, 6, 0.3, 5}, // 4.5 exactly, as a double 4.4999…
        {2, 3, 0.4, 3},                                                             // 2.6
        {2, 3, 0.5, 3},                                                             // 2.5
        {2, 3, 0.7, 2},                                                             // 2.3
        {0, 2, 0.5, 1},                                                             // 0 is a grade, not an empty cell
        {2, 4, std::nullopt, 3},                                                    // no share stored: 0.4, giving 3.2
        {2, 4, 0.6, 3},                                                             // 2.8
        {3, 4, 0.45, 4},                                                            // 3.55
        {kLeer, 2, 0.45, 2},
    };
    for (const Fall& f : faelle) {
        setInhaltprozent(f.anteil);
        result(1, {{f.inhalt, f.sprache}});
        const TeilnotenBerechnen haupt(Termin::Haupttermin, kLnw);
        EXPECT_EQ(haupt.teilnoteBerechnenInhSpr(0, 1, kLnw), f.erwartet) << f.inhalt << " " << f.sprache;
    }
    const TeilnotenBerechnen haupt(Termin::Haupttermin, kLnw);
    EXPECT_EQ(haupt.teilnoteBerechnenInhSpr(0, 99, kLnw), std::nullopt); // no result for the pupil
    EXPECT_EQ(haupt.teilnoteBerechnenInhSpr(5, 1, kLnw), std::nullopt);  // no such exam part
}

// Uses the share 0.4 from SetUp. The main-date mean takes the rounded part grades of pupils who
// are not marked as make-up pupils and whose discarded flag is explicitly false. Pupils 4 to 6
// therefore stay out; counting the 6s or the 1 would move the 250.
TEST_F(TeilnotenBerechnenTest, MeansCountTheResultsOfTheirOwnDate)
{
    result(1, {{2, 3}, {10}});                              // 2.6 -> 3
    result(2, {{2, kLeer}, {12.5}});                        // 2
    result(3, {{kLeer, kLeer}, {kLeer}});                   // no grade, no BE
    result(4, {{6, 6}, {1}}, {}, false, true);              // discarded
    result(5, {{6, 6}, {1}}, {}, false, std::nullopt);      // discarded flag missing
    result(6, {{1, 1}, {0}}, {{5, 5}, {7}, {kLeer}}, true); // make-up pupil
    result(7, {}, {{4, kLeer}, {kLeer}}, true);
    result(8, {}, {{kLeer, kLeer}, {8}}, true);
    const TeilnotenBerechnen haupt(Termin::Haupttermin, kLnw);
    EXPECT_EQ(haupt.berechneTeilnotenSchnitt(0), 250);      // (3 + 2) / 2, not rounded to a grade
    EXPECT_EQ(haupt.berechneTeilaufgabeBeSchnitt(1), 1125); // (10 + 12.5) / 2
    EXPECT_EQ(haupt.berechneTeilaufgabeBeSchnitt(4), std::nullopt);

    // The make-up date divides by the values present.
    const TeilnotenBerechnen nach(Termin::Nachtermin, kLnw);
    // Three pupils are marked for this date, but pupil 8 has no grade in part 0 and pupil 7 no BE
    // in part 1, so both means divide by two.
    EXPECT_EQ(nach.berechneTeilnotenSchnitt(0), 450);     // (5 + 4) / 2
    EXPECT_EQ(nach.berechneTeilaufgabeBeSchnitt(1), 750); // (7 + 8) / 2
    EXPECT_EQ(nach.berechneTeilaufgabeBeSchnitt(2), std::nullopt);
    EXPECT_EQ(nach.teilnoteBerechnenInhSpr(0, 6, kLnw), 5);
    // A single grade comes from the grid of the object's own date, whatever the make-up flag says:
    // pupil 6 has 1 in the main grid and 5 in the other.
    EXPECT_EQ(haupt.teilnoteBerechnenInhSpr(0, 6, kLnw), 1);
}

// (4 + 6 + 8) / 3 = 6. Dividing by all five entries would give 360, and adding the empty cells as
// -1 would give 320.
TEST_F(TeilnotenBerechnenTest, MakeUpBeMeanOverFiveEntriesWithTwoMissing)
{
    const std::vector<double> be{4, kLeer, 6, kLeer, 8};
    for (std::size_t i = 0; i < be.size(); ++i)
        result(qint64(i + 1), {}, {{be[i]}}, true);
    EXPECT_EQ(TeilnotenBerechnen(Termin::Nachtermin, kLnw).berechneTeilaufgabeBeSchnitt(0), 600);
}

// The constructor itself needs the open class, so the error appears before a grade is asked for.
TEST_F(TeilnotenBerechnenTest, NeedsTheOpenClass)
{
    wisp::Wisp().close();
    EXPECT_THROW(TeilnotenBerechnen(Termin::Haupttermin, kLnw), wisp::WispError);
}

} // namespace
} // namespace kobrix
