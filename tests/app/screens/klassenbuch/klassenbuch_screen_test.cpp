/*
 * Checks the class book table, from its pure rules for colours and sizes to the screen that fills
 * it. The rules are tested without a fixture, since they depend on their arguments alone. The
 * other tests put pupils and entries into the boxes, create the screen and read the results from
 * its model. Changed settings are followed by build() before the model is read again, whereas
 * selectDate() and a closed panel update it by themselves.
 */
#include "app/support/class_boxes_fixture.h"
#include "app/support/klassenbuch_helpers.h"
#include "app/support/screen_test_helpers.h"
#include "models/box_keys.h"
#include "screens/klassenbuch/klassenbuch_screen.h"
#include "styles/palette.h"
#include "ui/fixed_column_table.h"
#include "ui/shell/dialog_runner.h"

#include <QCalendarWidget>
#include <QPushButton>

#include <gtest/gtest.h>

using namespace kobrix;
using namespace kobrix::test;

namespace {

class KlassenbuchScreenTest : public ClassBoxesFixture {
protected:
    void SetUp() override
    {
        ClassBoxesFixture::SetUp();
        DialogRunner::clearAnswers();
        // The start date from which entries count; the screen test reads the same day back through
        // kAbDatum.
        settings().put("hj1", wisp::Value(RecordDateTime::startOfDay(QDate(2024, 8, 1)).toWisp()));
    }
    void TearDown() override
    {
        DialogRunner::clearAnswers();
        ClassBoxesFixture::TearDown();
    }
    KlassenbuchOptionen optionen() { return klassenbuchOptionen(settings()); }
};

// Translates a kind of entry into its table column, so the tests survive a reordering of the
// columns. A kind without a column gives -1.
int spalte(qint64 art)
{
    for (std::size_t i = 0; i < kKlassenbuchSpalten.size(); ++i)
        if (kKlassenbuchSpalten[i].art == art)
            return int(i);
    return -1;
}

} // namespace

TEST(KlassenbuchTabelle, EveryBoundaryOfTheColourTable)
{
    const QColor grau = palette::grey, schwarz = Qt::black, rot = palette::red, grund = palette::red50;
    // Each row is a kind, a count, the expected text colour and whether a background is expected.
    // The values sit on both sides of a limit: kind 1 is black up to 10, red from 11 and gains the
    // background at 16. Kinds 6 and 7 are already black at 1, and kind 18 stays black even at 99.
    const struct {
        qint64 art;
        int count;
        QColor text;
        bool mitGrund;
    } faelle[] = {
        {1, 2, grau, false},    {1, 3, schwarz, false},  {1, 10, schwarz, false},  {1, 11, rot, false},
        {1, 15, rot, false},    {1, 16, rot, true},      {2, 2, grau, false},      {2, 3, schwarz, false},
        {2, 5, schwarz, false}, {2, 6, rot, false},      {2, 10, rot, false},      {2, 11, rot, true},
        {3, 2, grau, false},    {3, 3, schwarz, false},  {3, 5, schwarz, false},   {3, 6, rot, false},
        {3, 7, rot, false},     {3, 8, rot, true},       {4, 2, grau, false},      {4, 3, schwarz, false},
        {4, 5, schwarz, false}, {4, 6, rot, false},      {4, 8, rot, true},        {5, 2, grau, false},
        {5, 3, schwarz, false}, {5, 4, rot, false},      {5, 7, rot, false},       {5, 8, rot, true},
        {6, 1, schwarz, false}, {6, 3, schwarz, false},  {6, 4, rot, false},       {6, 5, rot, false},
        {6, 6, rot, true},      {7, 1, schwarz, false},  {7, 3, schwarz, false},   {7, 4, rot, false},
        {7, 5, rot, true},      {18, 1, schwarz, false}, {18, 99, schwarz, false},
    };
    for (const auto& f : faelle) {
        const ZahlFarbe z = zahlFarbe(f.art, f.count);
        EXPECT_EQ(z.text, f.text) << f.art << " " << f.count;
        // An invalid colour stands for "no background", so validity is compared first and the
        // actual colour only where one is expected.
        EXPECT_EQ(z.grund.isValid(), f.mitGrund) << f.art << " " << f.count;
        if (f.mitGrund) {
            EXPECT_EQ(z.grund, grund);
        }
    }
}

TEST(KlassenbuchTabelle, SizesFollowTheWindowAndTheOptions)
{
    KlassenbuchOptionen o;
    o.fontSize = 40;
    o.jokerZeigen = false;
    const KlassenbuchGroessen g = klassenbuchGroessen(QSize(1280, 500), o);
    // The smaller window side times the font size over 1600: 500 * 40 / 1600 = 12.5.
    EXPECT_DOUBLE_EQ(g.u, 12.5);
    EXPECT_DOUBLE_EQ(g.h, 23.75);
    EXPECT_DOUBLE_EQ(g.zeilenHoehe(2), 40.375);
    EXPECT_DOUBLE_EQ(g.rightSideWidth, 812.5);
    // A hidden joker column keeps its place with width 0, so the indexes of the other columns do
    // not shift. Showing it widens the right side by 87.5, from 812.5 to 900.
    EXPECT_EQ(g.breiten[5], 0);
    o.jokerZeigen = true;
    EXPECT_DOUBLE_EQ(klassenbuchGroessen(QSize(1280, 500), o).rightSideWidth, 900);
    // The smaller side counts within 455 and 555.
    EXPECT_DOUBLE_EQ(klassenbuchGroessen(QSize(300, 900), o).u, 455 * 40.0 / 1600);
    EXPECT_DOUBLE_EQ(klassenbuchGroessen(QSize(1920, 1080), o).u, 555 * 40.0 / 1600);
}

TEST_F(KlassenbuchScreenTest, CountsOnlyVisibleEntriesAfterTheStartDate)
{
    addPupil(1, QStringLiteral("Peters"), QStringLiteral("Tom"));
    addPupil(2, QStringLiteral("Otto"), QStringLiteral("Ina"));
    addPupil(3, QStringLiteral("Özdemir"), QStringLiteral("Elif"));
    // Deactivated, so missing from the table at first; the next pupil belongs to another class and
    // is not listed at all.
    addPupil(4, QStringLiteral("Aus"), QStringLiteral("Gestellt"), kKlasse, false);
    addPupil(5, QStringLiteral("Anders"), QStringLiteral("Klasse"), kAndere);
    speichereEintrag(2, 1, QDate(2024, 9, 2));
    speichereEintrag(2, 1, QDate(2024, 9, 9));
    speichereEintrag(2, 1, QDate(2024, 9, 16));
    auto carry = std::make_shared<KlassenbuchEintrag>(2, RecordDateTime::startOfDay(QDate(2024, 9, 15)), 1);
    carry->anzahl = -2;
    StoreBoxAccess access(klassenbuchBox());
    putKlassenbuchEintrag(access, carry, false);
    // Differs from the counted entries in that its hidden flag has no value.
    auto unset = std::make_shared<KlassenbuchEintrag>(2, RecordDateTime::startOfDay(QDate(2024, 9, 17)), 1);
    unset->ausgeblendet.reset(); // neither true nor false
    putKlassenbuchEintrag(access, unset);

    KlassenbuchScreen screen;
    KlassenbuchTableModel& m = screen.model();
    ASSERT_EQ(m.rowCount(), 3);
    // The umlaut sorts like a plain O, which places Özdemir between Otto and Peters; ordering by
    // character code would put it last.
    EXPECT_EQ(m.pupilAt(0)->nachname, QStringLiteral("Otto"));
    EXPECT_EQ(m.pupilAt(1)->nachname, QStringLiteral("Özdemir"));
    EXPECT_EQ(m.pupilAt(2)->nachname, QStringLiteral("Peters"));
    // The three ordinary entries. Neither the carry of -2 nor the entry with the unset flag
    // changes the number.
    EXPECT_EQ(m.count(0, spalte(1)), 3);

    // A cancelled picker changes nothing; a later start date drops the older entries.
    DialogRunner::setNextAnswer(int(QDialog::Rejected));
    screen.selectDate();
    EXPECT_EQ(read(settings(), klassenbuchkeys::kAbDatum)->date(), QDate(2024, 8, 1));
    DialogRunner::setNextAnswer([](QDialog& d) {
        d.findChild<QCalendarWidget*>()->setSelectedDate(QDate(2024, 9, 9));
        return int(QDialog::Accepted);
    });
    screen.selectDate();
    // Of 2, 9 and 16 Sep, only the 16th lies after the new start date.
    EXPECT_EQ(m.count(0, spalte(1)), 1); // the entry on the start day itself does not count
    EXPECT_EQ(screen.findChild<QPushButton*>(QStringLiteral("abDatum"))->text(), QStringLiteral("09.09."));

    // With zeigeDeaktivierte the deactivated pupil is listed too.
    settings().put("zeigeDeaktivierte", true);
    screen.build();
    // Four of the five pupils: the deactivated one joins, the one from the other class still does
    // not.
    EXPECT_EQ(m.rowCount(), 4);
}

TEST_F(KlassenbuchScreenTest, TalliesUpToTenAndNumbersWithoutThem)
{
    addPupil(1, QStringLiteral("Berg"), QStringLiteral("Ida"));
    for (int i = 0; i < 7; ++i)
        speichereEintrag(1, 4, QDate(2024, 9, 2 + i));
    KlassenbuchScreen screen;
    TableCell cell;
    screen.model().cell(0, spalte(4), cell);
    // A count of 7 is drawn as tally marks by a paint function instead of being set as text.
    EXPECT_TRUE(cell.paint);
    settings().put("klassenbuchStriche", false);
    screen.build();
    cell.reset();
    // The cell is used twice, so the old paint function is cleared; otherwise it could be mistaken
    // for one set by the second call.
    cell.paint = {};
    screen.model().cell(0, spalte(4), cell);
    EXPECT_FALSE(cell.paint);
    EXPECT_EQ(cell.plainText(), QStringLiteral("7"));
    // 7 is above the limit of 5 for kind 4, so the number takes the same red as in the colour
    // table.
    EXPECT_EQ(cell.runs.at(0).color, palette::red);
}

TEST_F(KlassenbuchScreenTest, FiveHundredPupilsLayOutEveryRow)
{
    // The numbers are padded to three digits so that sorting by name keeps the order of creation
    // and row 480 is the pupil with the long first name.
    for (int i = 0; i < 500; ++i)
        addPupil(i, QStringLiteral("Schüler%1").arg(i, 3, 10, QLatin1Char('0')),
                 i == 480 ? QStringLiteral("Maximiliane Alexandra Konstantina Friederike") : QStringLiteral("Kim"));
    KlassenbuchScreen screen;
    screen.resize(1280, 500);
    // Built again after the resize so that sizes and line breaks are worked out for this window.
    screen.build();
    const KlassenbuchTableModel& m = screen.model();
    ASSERT_EQ(m.rowCount(), 500);
    ASSERT_EQ(m.lineCounts().size(), 500u);
    EXPECT_GT(m.lineCounts()[480], 1);
    // The height follows from the row's own number of lines, rounded to whole pixels.
    EXPECT_EQ(m.rowHeight(480), int(std::lround(m.groessen().zeilenHoehe(m.lineCounts()[480]))));
    EXPECT_EQ(m.lineCounts()[479], 1);
}

TEST_F(KlassenbuchScreenTest, NamesMarkTheRowAndCountsOpenThePanelAndShowItsChanges)
{
    addPupil(1, QStringLiteral("Berg"), QStringLiteral("Ida"));
    KlassenbuchScreen screen;
    KlassenbuchTableModel& m = screen.model();
    screen.table()->cellTapped(0, 1);
    EXPECT_EQ(m.highlightedRow(), 0);
    screen.table()->headerTapped(3);
    EXPECT_EQ(m.highlightedRow(), -1);
    // Tapping the same row twice marks it and then clears it, so the result is the same -1 as
    // after the header tap.
    screen.table()->cellTapped(0, 2);
    screen.table()->cellTapped(0, 2);
    EXPECT_EQ(m.highlightedRow(), -1);

    // The panel adds an absence; the table shows it once the panel is closed.
    DialogRunner::setNextAnswer([](QDialog&) {
        speichereEintrag(1, 1, QDate(2024, 9, 3));
        return int(QDialog::Accepted);
    });
    screen.table()->cellTapped(0, spalte(1));
    EXPECT_EQ(DialogRunner::pendingAnswers(), 0);
    // No build() is called here: closing the panel is enough to bring the new entry into the
    // count.
    EXPECT_EQ(m.count(0, spalte(1)), 1);
}
