/*
 * Drives the seat picker of the seating plan without a user: a scripted answer is queued in
 * DialogRunner, the production function opens its dialog, and the answer clicks inside it. Order
 * and column layout are checked directly on a constructed dialog or list, choosing and the hints
 * through the functions that open dialogs. Pupils and settings live in the boxes of the fixture,
 * so a test prepares flags there first and reads the effect back from the same boxes. An answer
 * has to be queued before the call that opens its dialog.
 */
#include "app/support/class_boxes_fixture.h"
#include "models/sitzplan/pupil_picker.h"
#include "screens/sitzplan/sitzplan_schueler_auswahl.h"
#include "styles/adaptive_rich_text.h"
#include "ui/message_dialogs.h"
#include "ui/shell/dialog_runner.h"
#include "ui/toggle_switch.h"

#include <QGridLayout>
#include <QLabel>

#include <gtest/gtest.h>

using namespace kobrix;
using namespace kobrix::sitzplan;

namespace {

class PickerTest : public test::ClassBoxesFixture {
protected:
    void SetUp() override
    {
        // The boxes come first, then the answer queue is emptied. The queue is static and outlives
        // a test, so a leftover answer would be given to the wrong dialog.
        ClassBoxesFixture::SetUp();
        DialogRunner::clearAnswers();
    }
    void TearDown() override
    {
        DialogRunner::clearAnswers();
        ClassBoxesFixture::TearDown();
    }

    // Joins both name parts as "first|second" in the order of rows(), so one comparison covers the
    // row order and which name leads.
    static QStringList rowTexts(const SitzplanSchuelerAuswahl& list)
    {
        QStringList out;
        for (const PupilNamesListTile* row : list.rows())
            out << row->text()->text() + QLatin1Char('|') + row->text()->secondText();
        return out;
    }

    // Answers the next dialog with `act` on the picker; returns what the
    // picker function gave.
    std::optional<qint64> pick(qint64 current, std::function<void(SitzplanAuswahlDialog&)> act)
    {
        // The answer runs while the picker function is still working. The code it hands back is
        // whatever result `act` left on the dialog by its clicks.
        DialogRunner::setNextAnswer([act](QDialog& dialog) {
            auto* picker = dynamic_cast<SitzplanAuswahlDialog*>(&dialog);
            EXPECT_NE(picker, nullptr);
            // EXPECT_NE does not stop the lambda, so this guard keeps a dialog of another type
            // from being dereferenced as null.
            if (!picker)
                return int(QDialog::Rejected);
            act(*picker);
            return picker->result();
        });
        return createSitzplanAuswahlListe(nullptr, current);
    }
};

} // namespace

TEST_F(PickerTest, OrderAndTheSortSwitch)
{
    // The names separate plain character order from dictionary order: capital Z sorts before small
    // b, and Ö after both. Ignoring case and umlauts, Zander would come last.
    addPupil(1, QStringLiteral("Özdemir"), QStringLiteral("Cem"));
    addPupil(2, QStringLiteral("berg"), QStringLiteral("Anna"));
    addPupil(3, QStringLiteral("Zander"), QStringLiteral("Dora"));
    addPupil(4, QStringLiteral("Adler"), QStringLiteral("<b>Ben</b>"));
    SitzplanAuswahlDialog dialog(-1);
    EXPECT_EQ(settings().get("sortierungSitzplan"), wisp::Value(false)) << "stored at the first opening";
    EXPECT_EQ(rowTexts(*dialog.list()), (QStringList{QStringLiteral("Adler|<b>Ben</b>"), QStringLiteral("Zander|Dora"),
                                                     QStringLiteral("berg|Anna"), QStringLiteral("Özdemir|Cem")}));
    // The switch changes the sort key and also the leading name. "<" comes before the letters, so
    // "<b>Ben</b>" moves to the front.
    dialog.sortSwitch()->click();
    EXPECT_EQ(settings().get("sortierungSitzplan"), wisp::Value(true));
    EXPECT_TRUE(dialog.sortSwitch()->isChecked());
    EXPECT_EQ(rowTexts(*dialog.list()), (QStringList{QStringLiteral("<b>Ben</b>|Adler"), QStringLiteral("Anna|berg"),
                                                     QStringLiteral("Cem|Özdemir"), QStringLiteral("Dora|Zander")}));
    // Names are never taken for markup.
    const auto* label = dialog.list()->rows().front()->text()->label();
    // The row hands out the raw name, as rowTexts showed, while its label holds the escaped form.
    EXPECT_TRUE(label->text().contains(QStringLiteral("&lt;b&gt;Ben&lt;/b&gt;")));
}

TEST_F(PickerTest, RowsFillOneToThreeColumns)
{
    // Each entry is the number of pupils and the expected fill of the columns. The fill is the
    // count divided by the columns, rounded up, with the rest in the last one: 25 in three columns
    // gives 9, 9 and 7.
    const std::vector<std::pair<int, std::vector<int>>> rows = {{9, {9}}, {13, {7, 6}}, {19, {10, 9}}, {25, {9, 9, 7}}};
    for (const auto& [n, perColumn] : rows) {
        // Pupils of the round before would otherwise be counted again.
        pupils().clear();
        // The number is padded to two digits, so N02 sorts before N10 and the id equals the
        // position in the sorted list. The check on the second column relies on this.
        for (int i = 0; i < n; ++i)
            addPupil(i, QStringLiteral("N%1").arg(i, 2, 10, QLatin1Char('0')), QStringLiteral("V"));
        SitzplanSchuelerAuswahl list([](qint64) {});
        const QGridLayout* grid = list.grid();
        // Fatal, because the loop below indexes perColumn by the grid's columns and would run past
        // its end.
        ASSERT_EQ(grid->columnCount(), int(perColumn.size())) << n;
        for (int c = 0; c < grid->columnCount(); ++c) {
            int filled = 0;
            // The grid has as many rows as its longest column; a cell below the end of a shorter
            // one yields null and counts as 0.
            for (int r = 0; r < grid->rowCount(); ++r)
                filled += grid->itemAtPosition(r, c) ? 1 : 0;
            EXPECT_EQ(filled, perColumn[std::size_t(c)]) << n << " column " << c;
        }
        // The second column starts where the first ends.
        if (perColumn.size() > 1) {
            // Ids start at 0, so with 13 pupils the first column holds 0 to 6 and the tile at the
            // top of the second must be 7.
            const auto* first = static_cast<PupilNamesListTile*>(grid->itemAtPosition(0, 1)->widget());
            EXPECT_EQ(first->sid(), perColumn[0]) << n;
        }
    }
}

TEST_F(PickerTest, AChoiceMovesOnlyTheShownPlansFlags)
{
    // With plan 2 shown, the seat is recorded in raum2. Adler also gets the main plan's flag, to
    // show that it is left alone.
    settings().put("raumSitzplan", 2);
    auto a = addPupil(1, QStringLiteral("Adler"), QStringLiteral("Anna"));
    a->raum2 = true;
    a->sitzplan = true;
    pupils().put(1, a);
    addPupil(2, QStringLiteral("Berg"), QStringLiteral("Bea"));
    addPupil(3, QStringLiteral("Cron"), QStringLiteral("Carl"), kKlasse, false);

    EXPECT_EQ(pick(1,
                   [](SitzplanAuswahlDialog& d) {
                       // Adler already sits in plan 2 and Cron is inactive, which leaves Berg. The
                       // assertion is fatal because front() needs a row.
                       ASSERT_EQ(d.list()->rows().size(), 1u) << "the placed and the inactive are not offered";
                       d.list()->rows().front()->click();
                   }),
              std::optional<qint64>(2));
    // Giving the seat to Berg also takes Adler off it, so both records change in one choice.
    EXPECT_FALSE(*pupils().get(1)->raum2);
    EXPECT_TRUE(*pupils().get(1)->sitzplan) << "the main plan's flag stays";
    EXPECT_TRUE(*pupils().get(2)->raum2);
    EXPECT_FALSE(*pupils().get(2)->sitzplan);
    EXPECT_FALSE(*pupils().get(2)->gruppeA);

    // " leerer Platz " on B's seat empties it and offers B again.
    EXPECT_EQ(pick(2, [](SitzplanAuswahlDialog& d) { d.leererPlatz()->click(); }), std::optional<qint64>(-1));
    // Emptying returned -1, a real answer, whereas nullopt means that nothing was decided.
    EXPECT_FALSE(*pupils().get(2)->raum2);
    // On an empty seat it does nothing; the dialog stays.
    EXPECT_EQ(pick(-1,
                   [](SitzplanAuswahlDialog& d) {
                       d.leererPlatz()->click();
                       EXPECT_EQ(d.chosen(), std::nullopt);
                       // Neither Adler nor Berg has raum2 now, so both are offered; Cron is still
                       // left out.
                       EXPECT_EQ(d.list()->rows().size(), 2u);
                   }),
              std::nullopt);
    // "Abbrechen " and a closing change nothing.
    EXPECT_EQ(pick(-1, [](SitzplanAuswahlDialog& d) { d.reject(); }), std::nullopt);
    EXPECT_FALSE(*pupils().get(1)->raum2);
}

TEST_F(PickerTest, HintsWhenThereIsNobodyToChoose)
{
    // Returns the title of whichever dialog sitzZuweisen opens. The answer accepts without
    // choosing a pupil, so nullopt is expected even where the picker itself appears.
    const auto hintTitle = [](qint64 pupilId) {
        QString title;
        DialogRunner::setNextAnswer([&title](QDialog& dialog) {
            if (auto* t = dialog.findChild<QLabel*>(QStringLiteral("title")))
                title = t->text();
            return int(QDialog::Accepted);
        });
        const auto result = sitzZuweisen(nullptr, pupilId, klassenPupils(pupils(), kKlasse));
        EXPECT_EQ(result, std::nullopt);
        // An unused answer would mean that no dialog was opened.
        EXPECT_EQ(DialogRunner::pendingAnswers(), 0);
        return title;
    };
    // Here there is no pupil at all; the next call has one, but in another class, and gets a
    // different hint.
    EXPECT_EQ(hintTitle(-1), QStringLiteral("So bearbeitest du den Sitzplan:"));
    addPupil(9, QStringLiteral("Fremd"), QStringLiteral("F"), kAndere);
    EXPECT_EQ(hintTitle(-1), QStringLiteral("Keine SchülerInnen vorhanden"));

    auto a = addPupil(1, QStringLiteral("Adler"), QStringLiteral("Anna"));
    auto b = addPupil(2, QStringLiteral("Berg"), QStringLiteral("Bea"), kKlasse, false);
    a->sitzplan = true;
    pupils().put(1, a);
    EXPECT_EQ(hintTitle(-1), QStringLiteral("Schüler auswählen")) << "the deactivated pupil has no seat";
    b->sitzplan = true;
    pupils().put(2, b);
    // Inactive pupils count when deciding whether everybody is seated, though the picker does not
    // offer them. Berg had to get a seat before this hint appeared.
    EXPECT_EQ(hintTitle(-1), QStringLiteral("Alle weg :)"));
    // Same pupils as before, but the seat is taken: the picker has to open although nobody is
    // left, since the seat can still be emptied.
    EXPECT_EQ(hintTitle(1), QStringLiteral("Schüler auswählen")) << "an occupied seat opens the picker";
}
