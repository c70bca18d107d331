/*
 * Tests the lesson schedule editor and the modal dialog around it by clicking their real widgets
 * and then reading the store behind them. The fixture owns the store and builds one editor over it
 * on first use, so a test puts its starting rows into the store before it touches the editor.
 * Widgets are found by object name, rows by their current position. A picker's answer has to be
 * queued before the click that opens it.
 */
#include "app/support/stundentafel_fixture.h"
#include "screens/start/create_stundenschema.h"
#include "screens/start/edit_stundenschema_cpy.h"
#include "ui/shell/dialog_runner.h"
#include "ui/time_picker.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTimeEdit>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace kobrix;

namespace {

class EditStundenschemaTest : public ::testing::Test {
protected:
    ~EditStundenschemaTest() override { DialogRunner::clearAnswers(); }

    // Builds the editor at the first call and returns the same one afterwards. The window height
    // is set apart from the widget's own size because row heights derive from it: 780 gives rows
    // of 30 although the editor is only 560 high.
    EditStundenschemaCpy& editor()
    {
        if (!m_editor) {
            m_editor = std::make_unique<EditStundenschemaCpy>(nullptr, s.store);
            m_editor->resize(550, 560);
            m_editor->setWindowHeight(780);
            m_editor->show();
        }
        return *m_editor;
    }

    // Searches anew at each call, since a deletion moves later rows to lower positions. Null means
    // that no row has this position, which tests use to prove where the list ends.
    QWidget* row(int position) { return editor().findChild<QWidget*>(QStringLiteral("row%1").arg(position)); }
    template <class W> W* inRow(int position, const char* name)
    {
        // A missing row gives null, but click() dereferences its argument, so a click needs a row
        // and a child that exist.
        QWidget* r = row(position);
        return r ? r->findChild<W*>(QString::fromUtf8(name)) : nullptr;
    }
    void click(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center()); }
    void clickPlus() { click(editor().findChild<QAbstractButton*>(QStringLiteral("addButton"))); }

    // The next time picker chooses `time` (or is cancelled without one).
    static void answerPicker(std::optional<QTime> time)
    {
        DialogRunner::setNextAnswer([time](QDialog& dialog) {
            if (!time)
                return int(QDialog::Rejected);
            dialog.findChild<QTimeEdit*>(QStringLiteral("timeEdit"))->setTime(*time);
            return int(QDialog::Accepted);
        });
    }

    // Compared apart from the row texts: an edit must keep the keys, while a deletion leaves a
    // gap, as in 0, 2 after the middle one of three rows goes.
    std::vector<qint64> keys() const
    {
        std::vector<qint64> k;
        for (const auto& key : s.tafel.keys())
            k.push_back(key.asInt());
        return k;
    }

    // Declared before the editor and so destroyed after it, because the editor works on this
    // store.
    StundentafelStore s;
    std::unique_ptr<EditStundenschemaCpy> m_editor;
};

} // namespace

TEST_F(EditStundenschemaTest, EmptyScheduleShowsHintThenPlusAddsRowsAndHighlightsTheNewOne)
{
    auto* hint = editor().findChild<QLabel*>(QStringLiteral("emptyHint"));
    ASSERT_NE(hint, nullptr);
    EXPECT_TRUE(hint->isVisible());
    EXPECT_TRUE(hint->font().italic());
    EXPECT_EQ(row(0), nullptr);
    EXPECT_EQ(editor().findChild<QAbstractButton*>(QStringLiteral("addButton"))->toolTip(),
              QStringLiteral("Neuen Eintrag hinzufügen"));

    // A lesson lasts 45 minutes and a break 15, each starting where the row before it ended. The
    // break follows lesson 2 and carries the number -1, which its selector shows as a blank.
    for (int i = 0; i < 4; ++i)
        clickPlus();
    EXPECT_FALSE(hint->isVisible());
    EXPECT_EQ(rowTexts(s.tafel),
              (QStringList{QStringLiteral("1 Stunde 08:00 08:45"), QStringLiteral("2 Stunde 08:45 9:30"),
                           QStringLiteral("-1 Pause 9:30 9:45"), QStringLiteral("3 Stunde 9:45 10:30")}));
    EXPECT_EQ(editor().highlightedPosition(), 3);
    EXPECT_EQ(inRow<QToolButton>(1, "end")->text(), QStringLiteral("9:30"));
    EXPECT_EQ(inRow<QComboBox>(2, "nummer")->currentText(), QStringLiteral(" "));
    EXPECT_EQ(inRow<QComboBox>(2, "art")->currentText(), QStringLiteral("Pause"));

    // Up to lesson 16 and no further.
    for (int i = 0; i < 30; ++i)
        clickPlus();
    // Sixteen lessons and the 7 breaks between pairs of them make 23 rows. Of the 34 clicks in
    // all, the last 11 therefore add nothing.
    EXPECT_EQ(s.tafel.length(), 23u);
    EXPECT_EQ(s.tafel.getAt(22)->nummer, 16);
    EXPECT_NE(row(22), nullptr);
    EXPECT_EQ(row(23), nullptr);
    EXPECT_EQ(editor().rowHeight(), 30); // 780 / 26
}

TEST_F(EditStundenschemaTest, EditsStayAtTheirPositionAndKey)
{
    s.addRows({eintrag(1, "Stunde", "08:00", "08:45"), eintrag(2, "Stunde", "08:45", "9:30"),
               eintrag(-1, "Pause", "9:30", "9:45")});
    const auto before = keys();

    // Begin of a lesson: stored in the picker's form, end 45 minutes later.
    answerPicker(QTime(10, 5));
    click(inRow<QToolButton>(1, "begin"));
    EXPECT_EQ(editor().highlightedPosition(), 1);
    // Begin of a break: end 15 minutes later, whatever end was set before.
    answerPicker(QTime(10, 5));
    click(inRow<QToolButton>(2, "begin"));
    // A cancelled picker changes nothing.
    answerPicker(std::nullopt);
    click(inRow<QToolButton>(0, "end"));
    // End alone.
    answerPicker(QTime(8, 50));
    click(inRow<QToolButton>(0, "end"));
    // Zero proves that each of the four clicks really opened a picker; a cancelled one would
    // otherwise look the same as one that never appeared.
    EXPECT_EQ(DialogRunner::pendingAnswers(), 0);

    // Kind and number through their selectors; opening a selector highlights its row.
    auto* art = inRow<QComboBox>(0, "art");
    art->showPopup();
    EXPECT_EQ(editor().highlightedPosition(), 0);
    art->hidePopup();
    QTest::keyClick(art, Qt::Key_Down); // Stunde -> Pause
    auto* nummer = inRow<QComboBox>(1, "nummer");
    QTest::keyClick(nummer, Qt::Key_Down);                      // 2 -> 3
    QTest::keyClick(inRow<QComboBox>(2, "nummer"), Qt::Key_Up); // blank stays blank at the top

    // Row 0 keeps its number 1 although its kind is now Pause, and the picker writes two-digit
    // hours, so its end reads 08:50. Row 2 loses its old end 9:45 for 10:20, 15 minutes after the
    // new begin.
    EXPECT_EQ(rowTexts(s.tafel),
              (QStringList{QStringLiteral("1 Pause 08:00 08:50"), QStringLiteral("3 Stunde 10:05 10:50"),
                           QStringLiteral("-1 Pause 10:05 10:20")}));
    EXPECT_EQ(keys(), before);
    EXPECT_EQ(inRow<QToolButton>(1, "begin")->text(), QStringLiteral("10:05"));
    EXPECT_EQ(inRow<QComboBox>(1, "nummer")->currentText(), QStringLiteral("3"));

    // A click on the free end of a row clears the highlight.
    click(inRow<QWidget>(1, "emptyArea"));
    EXPECT_EQ(editor().highlightedPosition(), -1);
}

TEST_F(EditStundenschemaTest, DeletingMovesLaterRowsUpAndBackArrowRestoresTheSchedule)
{
    const std::vector<StundentafelEintrag> rows{eintrag(1, "Stunde", "08:00", "08:45"),
                                                eintrag(-1, "Pause", "08:45", "9:00"),
                                                eintrag(2, "Stunde", "9:00", "9:45")};
    s.addRows(rows);
    const QStringList original = rowTexts(s.tafel);
    QSignalSpy closes(&editor(), &EditStundenschemaCpy::closeRequested);

    click(inRow<QToolButton>(1, "delete"));
    QCoreApplication::processEvents();
    EXPECT_EQ(keys(), (std::vector<qint64>{0, 2}));
    EXPECT_EQ(rowTexts(s.tafel), (QStringList{original[0], original[2]}));
    // The former third row is now shown at position 1; no row 2 is left.
    EXPECT_EQ(inRow<QToolButton>(1, "begin")->text(), QStringLiteral("9:00"));
    EXPECT_EQ(row(2), nullptr);

    // Both clicks ask for row 0, because the remaining row has moved up by the second lookup. A
    // button held from before would belong to the deleted row.
    click(inRow<QToolButton>(0, "delete"));
    click(inRow<QToolButton>(0, "delete"));
    QCoreApplication::processEvents();
    EXPECT_TRUE(s.tafel.isEmpty());
    EXPECT_TRUE(editor().findChild<QLabel*>(QStringLiteral("emptyHint"))->isVisible());

    click(editor().findChild<QAbstractButton*>(QStringLiteral("backButton")));
    EXPECT_EQ(rowTexts(s.tafel), original);
    EXPECT_EQ(keys(), (std::vector<qint64>{0, 1, 2})); // new keys after the clearing
    EXPECT_EQ(closes.count(), 1);
}

TEST_F(EditStundenschemaTest, BackArrowUndoesEditsAndAddedRowsToo)
{
    s.addRows({eintrag(1, "Stunde", "08:00", "08:45")});
    const QStringList original = rowTexts(s.tafel);
    clickPlus();
    answerPicker(QTime(7, 30));
    click(inRow<QToolButton>(0, "begin"));
    // Stops the test if no change reached the store; the comparison after the back click would
    // then pass without anything having been undone.
    ASSERT_NE(rowTexts(s.tafel), original);
    click(editor().findChild<QAbstractButton*>(QStringLiteral("backButton")));
    EXPECT_EQ(rowTexts(s.tafel), original);
}

TEST(StundenschemaDialog, SizeFollowsTheWindow)
{
    // The height is the window's less 10, at most 600: 500 gives 490, 800 gives 600. The width is
    // the window's less 10, at most 550, and then leaves 20 free: 400 gives 390, cut to 380, and
    // 560 gives 550, cut to 540. At 240 only the 10 come off, which leaves 230.
    struct Case {
        QSize window;
        QSize panel;
    };
    const Case cases[] = {
        {{1280, 800}, {550, 600}}, {{1280, 500}, {550, 490}},
        {{560, 700}, {540, 600}}, // 550 wide still fits between the insets
        {{400, 300}, {380, 290}}, // window width less 10, kept within the insets
        {{240, 300}, {230, 290}}, // no insets below a width of 250
    };
    for (const Case& c : cases)
        EXPECT_EQ(StundenschemaDialog::panelSize(c.window), c.panel) << c.window.width() << "x" << c.window.height();
}

TEST(StundenschemaDialog, TitleBarAndEditorWriteToTheOpenBoxUntilSaved)
{
    StundentafelStore s;
    QWidget window;
    window.resize(1280, 800);
    window.show();
    bool sawDialog = false;
    // Drive the real modal dialog: add a row, then "Speichern".
    QTimer::singleShot(0, [&] {
        // createStundenschema() blocks until the dialog closes, so these steps have to be
        // scheduled beforehand and run in the dialog's own event loop.
        auto* dialog = qobject_cast<StundenschemaDialog*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        sawDialog = true;
        auto* title = dialog->findChild<QLabel*>(QStringLiteral("title"));
        EXPECT_EQ(title->text(), QStringLiteral("Unterrichtszeiten festlegen"));
        EXPECT_EQ(title->height(), 30);
        EXPECT_EQ(title->font().pixelSize(), 14);
        EXPECT_EQ(dialog->panel()->size(), QSize(550, 600));
        // Rows follow the window's height, 800 / 26 = 30 in whole numbers, not the 600 of the
        // panel.
        EXPECT_EQ(dialog->editor()->rowHeight(), 800 / 26);
        auto* plus = dialog->findChild<QAbstractButton*>(QStringLiteral("addButton"));
        QTest::mouseClick(plus, Qt::LeftButton, {}, plus->rect().center());
        auto* save = dialog->findChild<QAbstractButton*>(QStringLiteral("saveButton"));
        QTest::mouseClick(save, Qt::LeftButton, {}, save->rect().center());
    });
    QPointer<QWidget> guard(&window);
    // Keeps the test from hanging: if the save click does not close the dialog, this rejects it
    // after three seconds.
    QTimer::singleShot(3000, [] {
        if (auto* modal = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
            modal->done(QDialog::Rejected);
    });
    createStundenschema(&window, s.store);
    EXPECT_TRUE(sawDialog);
    EXPECT_EQ(rowTexts(s.tafel), QStringList{QStringLiteral("1 Stunde 08:00 08:45")});
}

TEST_F(EditStundenschemaTest, PlusScrollsTheListToTheRowItAdds)
{
    for (int i = 0; i < 14; ++i)
        clickPlus();
    QCoreApplication::processEvents();
    auto* list = editor().findChild<QScrollArea*>(QStringLiteral("rows"));
    ASSERT_NE(list, nullptr);
    // Fourteen rows do not fit: the list scrolls, and the last row is in view.
    for (int i = 0; i < 2; ++i) {
        clickPlus();
        QCoreApplication::processEvents();
        const int last = static_cast<int>(s.tafel.length()) - 1;
        QWidget* added = row(last);
        ASSERT_NE(added, nullptr);
        // In viewport coordinates the visible part starts at 0,0, so contains() holds only if the
        // whole row is in view.
        const QRect inView = QRect(added->mapTo(list->viewport(), QPoint(0, 0)), added->size());
        EXPECT_GT(list->verticalScrollBar()->value(), 0) << last;
        EXPECT_TRUE(list->viewport()->rect().contains(inView)) << last;
    }
}
