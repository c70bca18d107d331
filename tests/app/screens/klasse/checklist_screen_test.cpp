/*
 * Drives the checklist screen through table clicks and check boxes, then looks at three places:
 * the cells its model hands out, the stored pupil records and the class settings. Tests write
 * their records and settings first and call show() afterwards, so the screen starts on them. Rows
 * run by last name, with Adler (1006) in row 0, and row -1 in clickCell means the header. Dialogs
 * are answered by entries queued before the click that opens them.
 */
#include "app/screens/klasse/pupil_list_test_helpers.h"
#include "platform/app_clock.h"
#include "screens/klasse/checklist_screen.h"
#include "screens/klasse/pupil_screen_neu.h"
#include "styles/pupil_list_colors.h"
#include "ui/message_dialogs.h"

#include <QCheckBox>

using namespace kobrix;
using namespace kobrix::test;

namespace {

using CT = ChecklistTableModel;

class ChecklistScreenTest : public PupilListFixture {
protected:
    // The screen becomes a child of window, which deletes it; the raw pointer must not be deleted
    // here. Call it once per test, as a second call would leave the first screen in the window.
    void show(QSize size)
    {
        window.resize(size);
        screen = new ChecklistScreen(&window);
        screen->resize(size);
        window.show();
        turns();
    }
    // Asks the model directly, so nothing has to be painted. Each call fills a fresh TableCell and
    // keeps nothing of an earlier answer.
    TableCell cell(int row, int column) const
    {
        TableCell c;
        screen->model().cell(row, column, c);
        return c;
    }

    QWidget window;
    ChecklistScreen* screen = nullptr;
};

TEST_F(ChecklistScreenTest, AClickTicksASecondClearsTheDateShowsOnRequest)
{
    // Holds the app clock at a fixed moment, so the stored tick can be compared with an exact
    // time.
    const ScopedAppClock clock(QDateTime(QDate(2025, 3, 7), QTime(10, 15)));
    // With the key gone, the true found after show() must have been written while the screen was
    // set up.
    settings().deleteKey("checklisteHervorhebung");
    show({1280, 800});
    EXPECT_EQ(settings().get("checklisteHervorhebung"), wisp::Value(true));
    EXPECT_EQ(settings().get("checklisteDatum"), wisp::Value(false));
    CT& m = screen->model();
    ASSERT_EQ(m.rowCount(), 4);
    TableCell label;
    m.headerCell(CT::Abgabe1, label);
    EXPECT_EQ(label.plainText(), QStringLiteral("Abgabe SA"));
    // The same cell object is filled twice; emptying it keeps the first label out of the second
    // check.
    label.reset();
    m.headerCell(CT::Liste2, label);
    EXPECT_EQ(label.plainText(), QStringLiteral("Checklist B"));

    clickCell(screen->table(), 0, CT::Abgabe1); // Adler
    EXPECT_EQ(m.selectedColumn(), 1);
    ASSERT_TRUE(pupil(1006)->sa);
    EXPECT_EQ(pupil(1006)->sa->toQDateTime(), QDateTime(QDate(2025, 3, 7), QTime(10, 15)));
    EXPECT_FALSE(cell(0, CT::Abgabe1).icon.isNull());
    EXPECT_EQ(cell(0, CT::Abgabe1).plainText(), QString());

    // Without dates a tick is just an icon with empty text. The box adds day and month, so 7 March
    // 2025 reads "07.03.".
    screen->window()->findChild<QCheckBox*>(QStringLiteral("datumBox"))->setChecked(true);
    turns();
    EXPECT_EQ(cell(0, CT::Abgabe1).plainText(), QStringLiteral("07.03."));

    clickCell(screen->table(), 0, CT::Abgabe1);
    EXPECT_FALSE(pupil(1006)->sa);
    EXPECT_TRUE(cell(0, CT::Abgabe1).icon.isNull());
}

TEST_F(ChecklistScreenTest, MissingPupilsOfTheSelectedColumnAreMarkedWithFarbe)
{
    // Only Ostermann gets a tick in check1, the field behind Liste1, so row 2 is the one row that
    // must stay unmarked.
    auto ostermann = pupil(1004);
    ostermann->check1 = RecordDateTime::startOfDay(QDate(2025, 3, 1));
    pupils().put(1004, ostermann);
    show({1280, 800});
    CT& m = screen->model();
    // Adler, Müller, Ostermann, Ünal.
    EXPECT_FALSE(cell(0, CT::Name).background == pupilcolors::missing);
    clickCell(screen->table(), -1, CT::Liste1);
    EXPECT_EQ(m.selectedColumn(), 3);
    const QColor missing = QColor::fromRgba(0xFFFFEBEE);
    // In the three rows without a tick the mark covers number, names and the selected column, but
    // not the neighbouring Abgabe1.
    for (int row : {0, 1, 3}) {
        SCOPED_TRACE(row);
        EXPECT_EQ(cell(row, CT::Nr).background, missing);
        EXPECT_EQ(cell(row, CT::Name).background, missing);
        EXPECT_EQ(cell(row, CT::Vorname).background, missing);
        EXPECT_EQ(cell(row, CT::Liste1).background, missing);
        EXPECT_NE(cell(row, CT::Abgabe1).background, missing);
    }
    EXPECT_NE(cell(2, CT::Name).background, missing);
    // The selected column is framed; its label strongly tinted, the others pale.
    EXPECT_DOUBLE_EQ(cell(0, CT::Liste1).borders.left.width, 2);
    // Row 3 is the last one, so the frame closes at its bottom edge.
    EXPECT_DOUBLE_EQ(cell(3, CT::Liste1).borders.bottom.width, 2);
    TableCell other;
    m.headerCell(CT::Abgabe2, other);
    EXPECT_EQ(other.runs.front().color, pupilcolors::paleLabel);

    screen->window()->findChild<QCheckBox*>(QStringLiteral("farbeBox"))->setChecked(false);
    turns();
    EXPECT_NE(cell(0, CT::Name).background, missing);

    // The column was still selected with the colour off, so this second header click deselects it
    // and gives -1.
    clickCell(screen->table(), -1, CT::Liste1);
    EXPECT_EQ(m.selectedColumn(), -1);
}

TEST_F(ChecklistScreenTest, NameTapsSelectThePencilOpensTheNextChecklistRow)
{
    auto mueller = pupil(1005);
    mueller->aktiv = false;
    pupils().put(1005, mueller);
    settings().put("zeigeDeaktivierte", true); // the pupil table would list Müller
    show({1280, 800});
    CT& m = screen->model();
    ASSERT_EQ(m.rowCount(), 3); // Adler, Ostermann, Ünal
    clickCell(screen->table(), 0, CT::Vorname);
    EXPECT_EQ(m.selectedRow(), 0);
    EXPECT_FALSE(cell(0, CT::Nr).icon.isNull());

    QStringList walked;
    // Queued before the click, because the click on the pencil opens the first form. The walk must
    // go from Adler straight to Ostermann, past the deactivated Müller.
    answerWalk(walked, 2);
    clickCell(screen->table(), 0, CT::Nr);
    EXPECT_EQ(walked, (QStringList{QStringLiteral("Adler"), QStringLiteral("Ostermann")}));
}

TEST_F(ChecklistScreenTest, AHeaderDoubleClickClearsTheColumnDeactivatedPupilsToo)
{
    // Both pupils get two ticks, and 1005 is deactivated as well, so the checklist has no row for
    // him while his record still holds dates.
    for (qint64 sid : {1004, 1005}) {
        auto p = pupil(sid);
        p->ex = RecordDateTime::startOfDay(QDate(2025, 3, 1));
        p->sa = RecordDateTime::startOfDay(QDate(2025, 3, 1));
        if (sid == 1005)
            p->aktiv = false;
        pupils().put(static_cast<std::int64_t>(sid), p);
    }
    show({1280, 800});
    QString question;
    DialogRunner::setNextAnswer([&question](QDialog& dialog) {
        question = dialog.findChild<QLabel*>(QStringLiteral("title"))->text();
        return int(QDialog::Rejected); // "Abbrechen"
    });
    // The last argument makes it a double click. The rejected question must leave the column as it
    // was.
    clickCell(screen->table(), -1, CT::Abgabe2, true);
    EXPECT_EQ(question, QStringLiteral("Checkliste zurücksetzen?"));
    EXPECT_TRUE(pupil(1004)->ex);

    DialogRunner::setNextAnswer(int(QDialog::Accepted));
    clickCell(screen->table(), -1, CT::Abgabe2, true);
    EXPECT_FALSE(pupil(1004)->ex);
    EXPECT_FALSE(pupil(1005)->ex);
    EXPECT_TRUE(pupil(1004)->sa); // other columns stay
    EXPECT_TRUE(pupil(1005)->sa);
}

TEST_F(ChecklistScreenTest, TipFrom1100AndSharedOptionsReachThePupilTable)
{
    window.resize(1280, 800);
    auto* table = new PupilScreenNeu(&window);
    table->resize(1280, 400);
    show({1280, 800});
    EXPECT_TRUE(window.findChild<QWidget*>(QStringLiteral("checklistTip"))->isVisible());
    // Makes sure the rows are not compact yet, or the check after the tick would prove nothing.
    EXPECT_FALSE(table->model().sizes().row == table->model().sizes().unit * 1.5);
    screen->window()->findChild<QCheckBox*>(QStringLiteral("kompaktBox"))->setChecked(true);
    turns();
    EXPECT_DOUBLE_EQ(table->model().sizes().row, table->model().sizes().unit * 1.5);
    EXPECT_DOUBLE_EQ(screen->model().sizes().row, screen->model().sizes().unit * 1.5);

    window.resize(1000, 700);
    // No layout ties the screen to the window here, so it has to be resized by hand. 1000 lies
    // below the 1100 from which the tip shows.
    screen->resize(1000, 700); // as the hub's page follows the window
    turns();
    EXPECT_FALSE(window.findChild<QWidget*>(QStringLiteral("checklistTip"))->isVisible());
}

TEST_F(ChecklistScreenTest, ThirtyPupilsPicture)
{
    addThirty();
    settings().put("checklisteDatum", true);
    show({1280, 800});
    clickCell(screen->table(), -1, CT::Abgabe1);
    clickCell(screen->table(), 4, CT::Name);
    EXPECT_EQ(screen->model().rowCount(), 33);
    shot(window, QStringLiteral("checklist_30"));
}

} // namespace
