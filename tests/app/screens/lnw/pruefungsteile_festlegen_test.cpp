/*
 * Tests the dialog that sets the parts of a written exam, their weights and the grading key, once
 * for the main date and once for the make-up date. The fixture stores an exam and a grid of points
 * for pupil 1, then builds the dialog body on that record. Combo box choices go into the exam
 * record at once, while the pupils' grids, the flag in the settings and the default key change
 * only when saveForm() runs. The tests therefore read the exam box after a choice and the grid box
 * before and after the save. After a choice they let the event loop turn, so that rebuilt widgets
 * can be looked up by name again.
 */
#include "app/support/class_boxes_fixture.h"
#include "app/support/screen_test_helpers.h"
#include "models/box_keys.h"
#include "models/lnw/create_lnw.h"
#include "models/records/record_keys.h"
#include "screens/lnw/pruefungsteile_festlegen.h"
#include "ui/shell/dialog_runner.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>

using namespace kobrix;
using namespace kobrix::test;

namespace {

// Each row holds a part's weight, its maximum and its kind. A maximum of -1 marks a part given as
// a partial grade, and the weights add up to 1.
const NumberGrid kStandardTeile = {{0.4, -1, 1}, {0.4, -1, 1}, {0.2, -1, 2}};

class PruefungsteileTest : public ClassBoxesFixture {
protected:
    void SetUp() override
    {
        ClassBoxesFixture::SetUp();
        DialogRunner::clearAnswers();
        settings().put("oberstufe", false);
        for (qint64 sid : {1, 2})
            addPupil(sid, QStringLiteral("S%1").arg(sid), QStringLiteral("V"));
        LnwFormDaten daten;
        daten.datum = RecordDateTime::startOfDay(QDate(2025, 3, 4));
        id = lnwSpeichern(daten, std::nullopt);
        // The make-up side starts as a copy of the main side, so a later difference between the
        // two shows which side a dialog has written.
        lnwAendern(id, [](LNW& l) {
            l.modus = true;
            l.aufgaben = kStandardTeile;
            l.aufgabenNT = kStandardTeile;
            l.schluesselNT = l.schluessel;
        });
        const std::string key = schriftlichKey(id, 1).toStdString();
        // Pupil 1's entry is copied, filled and put back with grids on both sides. Pupil 2 gets
        // none, which gives the tests a pupil without a grid to compare with.
        auto e = std::make_shared<NotenSchriftlichEintrag>(*eintraege().get(key));
        e->einzelpunkte = NumberGrid{{2, 3, -1}, {1, 1, -1}, {4, -1, -1}};
        e->einzelpunkteNT = e->einzelpunkte;
        eintraege().put(key, e);
    }
    void TearDown() override
    {
        // The dialog body goes before the base fixture is torn down, because it works on the boxes
        // and settings of that fixture.
        m_body.reset();
        DialogRunner::clearAnswers();
        ClassBoxesFixture::TearDown();
    }

    static wisp::Box<NotenSchriftlichEintrag> eintraege()
    {
        return wisp::Wisp().box<NotenSchriftlichEintrag>("schriftlichbox");
    }
    std::shared_ptr<NotenSchriftlichEintrag> von(qint64 sid) const
    {
        return eintraege().get(schriftlichKey(id, sid).toStdString());
    }
    std::shared_ptr<LNW> lnw() const { return wisp::Wisp().box<LNW>("lnwbox").get(id.toStdString()); }

    PruefungsteileFestlegen& body(const PruefungsteileVariante& variante)
    {
        m_body = std::make_unique<PruefungsteileFestlegen>(variante, id, QSize(1280, 800));
        m_body->resize(1024, 444);
        m_body->show();
        return *m_body;
    }
    template <class W = QWidget> W* find(const QString& name) const { return m_body->findChild<W*>(name); }
    QString text(const char* name) const { return find<QLabel>(QString::fromLatin1(name))->text(); }
    // Chooses the entry with the given data as a user would. A missing box or entry is a test
    // failure, but the ASSERT leaves only this helper and the calling test runs on.
    void waehle(const QString& name, const QVariant& data) const
    {
        auto* box = find<QComboBox>(name);
        ASSERT_TRUE(box) << name.toStdString();
        const int index = box->findData(data);
        ASSERT_GE(index, 0) << name.toStdString();
        box->setCurrentIndex(index);
        // setCurrentIndex() does not emit activated(), which Qt keeps for choices by the user, so
        // the signal is sent by hand. Without it a slot on activated() would not run.
        emit box->activated(index);
        nextTurns();
    }

    QString id;
    std::unique_ptr<PruefungsteileFestlegen> m_body;
};

TEST_F(PruefungsteileTest, TheSumCheckAddsTheWeightsAsDecimals)
{
    body(pruefungsteile::haupttermin());
    EXPECT_EQ(text("summe"), QStringLiteral("  Summe 100%                "));
    EXPECT_EQ(find<QComboBox>(QStringLiteral("inhalt"))->currentText(), QStringLiteral(" 40%"));
    EXPECT_EQ(text("sprache"), QStringLiteral("  60%"));
    EXPECT_EQ(find<QComboBox>(QStringLiteral("art2"))->currentText(), QStringLiteral("Hörverstehen"));
    EXPECT_FALSE(find(QStringLiteral("kopf4"))); // no "max." while every part is a partial grade
    EXPECT_FALSE(find(QStringLiteral("schluesselTitel")));
    EXPECT_FALSE(find(QStringLiteral("standardSchluessel")));

    waehle(QStringLiteral("anzahlTeile"), 2);
    // Dropping the last part leaves 0.4 + 0.4, and the sum line shows 80% instead of refusing the
    // choice.
    EXPECT_EQ(lnw()->aufgaben, (NumberGrid{{0.4, -1, 1}, {0.4, -1, 1}}));
    EXPECT_EQ(text("summe"), QStringLiteral("  Summe 80%                "));
    EXPECT_EQ(von(1)->einzelpunkte->size(), 3); // grids follow only at "OK"
    waehle(QStringLiteral("anzahlTeile"), 3);
    // A part that was dropped and added again does not get its old kind back: it was 2 and is now
    // -1, which the box shows as "Schreibaufgabe".
    EXPECT_EQ(lnw()->aufgaben[2], (NumberList{0.2, -1, -1}));
    EXPECT_EQ(find<QComboBox>(QStringLiteral("art2"))->currentText(), QStringLiteral("Schreibaufgabe"));
    // 33 + 33 + 34 gives 100 again.
    for (int i = 0; i < 3; ++i)
        waehle(QStringLiteral("gewicht%1").arg(i), i == 2 ? 34 : 33);
    EXPECT_EQ(text("summe"), QStringLiteral("  Summe 100%                "));

    // The sums are rounded to whole percent: three times 0.333 is 99.9% and counts as 100, and
    // 0.285 is 28.5% and must give 29. A plain binary product of 0.285 and 100 falls just below
    // the half and would round down.
    struct Fall {
        NumberList gewichte;
        qint64 summe;
    } faelle[] = {{{0.06, 0.57, 0.37}, 100}, {{0.1, 0.2}, 30}, {{0.333, 0.333, 0.333}, 100}, {{0.285}, 29}};
    for (const Fall& f : faelle) {
        NumberGrid teile;
        for (double g : f.gewichte)
            teile.append({g, -1, 1});
        EXPECT_EQ(gewichtSumme(teile), f.summe) << f.gewichte[0];
    }

    // A record without a content share shows and uses 0.4.
    lnwAendern(id, [](LNW& l) { l.inhaltprozent = std::nullopt; });
    nextTurns();
    EXPECT_EQ(m_body->inhaltprozent(), 0.4);
    // The language share has no choice of its own here; it is the rest to 100, so 35 for the
    // content gives 65.
    waehle(QStringLiteral("inhalt"), 35);
    EXPECT_EQ(lnw()->inhaltprozent, 0.35);
    EXPECT_EQ(text("sprache"), QStringLiteral("  65%"));
}

TEST_F(PruefungsteileTest, APartInBeBringsItsMaximumTheKeyTableAndTheDefaultKeyBox)
{
    body(pruefungsteile::haupttermin());
    waehle(QStringLiteral("bewertung1"), true);
    // Switching a part from partial grade to BE replaces the maximum -1 by 20. Only this part gets
    // an arrow, since part 0 is still a partial grade.
    EXPECT_EQ(lnw()->aufgaben[1][1], 20.0);
    EXPECT_FALSE(m_body->isBeAufgabe());
    EXPECT_EQ(find<QComboBox>(QStringLiteral("maximum1"))->currentText(), QStringLiteral("20 BE"));
    EXPECT_TRUE(find(QStringLiteral("kopf4")));
    EXPECT_TRUE(find(QStringLiteral("pfeil1")));
    EXPECT_FALSE(find(QStringLiteral("pfeil0")));
    EXPECT_EQ(text("schluesselTitel"), QStringLiteral("Bewertungsschlüssel \nfür Aufgaben mit BE\n"));
    ASSERT_TRUE(find(QStringLiteral("standardSchluessel")));

    // Grades: grade 3 stands at key index 7, grade 5 at index 1.
    EXPECT_EQ(find(QStringLiteral("schwelle7"))->findChild<QLabel*>(QStringLiteral("anzeige"))->text(),
              QStringLiteral(" ≥ 55%   "));
    // Row 4 is grade 5, counted from grade 1 in row 0, so the choice of 30 lands at key index 1 as
    // 0.3 and leaves the other thresholds alone.
    m_body->tippeSchluesselZeile(4);
    nextTurns();
    waehle(QStringLiteral("prozent"), 30);
    NumberList erwartet = standardSchluessel();
    erwartet[1] = 0.3;
    EXPECT_EQ(lnw()->schluessel, erwartet);
    // Choosing a percentage keeps the row selected; a second tap on the same row clears the
    // selection to -1.
    EXPECT_EQ(m_body->ausgewaehlteZeile(), 4);
    m_body->tippeSchluesselZeile(4);
    EXPECT_EQ(m_body->ausgewaehlteZeile(), -1);

    // Points: fifteen rows, 11 points at index 11.
    settings().put("oberstufe", true);
    // The test changes the setting directly in the box and then asks for the rebuild itself.
    m_body->rebuild();
    nextTurns();
    EXPECT_EQ(text("schluesselTitel"), QStringLiteral("Schlüssel für Aufgaben mit BE"));
    EXPECT_FALSE(find(QStringLiteral("schwelle0")));
    m_body->tippeSchluesselZeile(4); // 15, 14, 13, 12, 11
    nextTurns();
    waehle(QStringLiteral("prozent"), 70);
    // With points the key index is 15 minus the row, so row 4 writes index 11. Both views share
    // one key list, which is why the 0.3 set under grades is still at index 1.
    EXPECT_EQ(lnw()->schluessel[11], 0.7);
    EXPECT_EQ(lnw()->schluessel[1], 0.3);

    // Back to "Teilnote": maximum -1, table and box gone.
    waehle(QStringLiteral("bewertung1"), false);
    EXPECT_EQ(lnw()->aufgaben[1][1], -1.0);
    EXPECT_FALSE(find(QStringLiteral("schluesselTitel")));
    EXPECT_FALSE(find(QStringLiteral("standardSchluessel")));
}

// Goes from three parts to five, with the last one in BE so that the key table and the tick box
// for the default key appear.
TEST_F(PruefungsteileTest, OkReshapesTheGridsMarksThePartsAndStoresTheTickedDefaultKey)
{
    body(pruefungsteile::haupttermin());
    waehle(QStringLiteral("anzahlTeile"), 5);
    waehle(QStringLiteral("bewertung4"), true);
    find<QCheckBox>(QStringLiteral("standardSchluessel"))->setChecked(true);
    m_body->tippeSchluesselZeile(0);
    nextTurns();
    waehle(QStringLiteral("prozent"), 90);
    m_body->saveForm();
    // Rows already filled keep their points and the two new parts are appended as rows of -1.
    // Pupil 2, who had no filled grid from the setup, also ends with five rows, while the make-up
    // grid stays at three.
    EXPECT_EQ(von(1)->einzelpunkte, (NumberGrid{{2, 3, -1}, {1, 1, -1}, {4, -1, -1}, {-1, -1, -1}, {-1, -1, -1}}));
    EXPECT_EQ(von(2)->einzelpunkte->size(), 5);
    EXPECT_EQ(von(1)->einzelpunkteNT->size(), 3);
    EXPECT_EQ(settings().get(klassekeys::bepunktungFsFestgelegtKey(id)), wisp::Value(true));
    // The ticked box copies the exam's key into the settings. Row 0 is grade 1 at index 13, so
    // both lists hold the 0.9 chosen above.
    EXPECT_EQ(FieldCodec<NumberList>::fromValue(settings().get("schluessel")), lnw()->schluessel);
    EXPECT_EQ(lnw()->schluessel[13], 0.9);
}

TEST_F(PruefungsteileTest, TheMakeUpDialogEditsItsOwnSideAndSetsNoFlag)
{
    body(pruefungsteile::nachtermin());
    EXPECT_TRUE(find(QStringLiteral("back")));
    waehle(QStringLiteral("anzahlTeile"), 2);
    waehle(QStringLiteral("bewertung0"), true);
    // Part 0 is now in BE, which brings the tick box in the main dialog, but the make-up dialog
    // does not offer it.
    EXPECT_FALSE(find(QStringLiteral("standardSchluessel")));
    m_body->tippeSchluesselZeile(0);
    nextTurns();
    waehle(QStringLiteral("prozent"), 88);
    // The main side must still equal its starting values after parts and key were changed on the
    // make-up side.
    EXPECT_EQ(lnw()->aufgaben, kStandardTeile);
    EXPECT_EQ(lnw()->schluessel, standardSchluessel());
    EXPECT_EQ(lnw()->aufgabenNT->size(), 2);
    EXPECT_EQ(lnw()->schluesselNT->at(13), 0.88);
    m_body->saveForm();
    EXPECT_EQ(von(1)->einzelpunkteNT->size(), 2);
    EXPECT_EQ(von(1)->einzelpunkte->size(), 3);
    EXPECT_FALSE(von(2)->einzelpunkteNT); // no make-up grid: left as it is
    EXPECT_TRUE(settings().get(klassekeys::bepunktungFsFestgelegtKey(id)).isNull());
}

} // namespace
