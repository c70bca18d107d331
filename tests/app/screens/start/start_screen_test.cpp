/*
 * Tests the start screen as a whole: the bar's sizes, the logo menu, the help dialog and operation
 * by keyboard. The fixture starts with an empty box, so no test depends on existing school years.
 * Dialogs are answered by callbacks queued beforehand, which copy what they see into locals of the
 * test and mostly end in a rejection. The checks on those locals follow once the event loop has
 * run or the dialog call has returned.
 */
#include "app/support/screen_test_helpers.h"
#include "platform/platform.h"
#include "platform/url_opener.h"
#include "screens/start/schuljahr_widget.h"
#include "screens/start/start_screen.h"
#include "ui/shell/dialog_runner.h"
#include "ui/shell/my_globals.h"

#include <QAbstractButton>
#include <QLabel>
#include <QMenu>
#include <QTextBrowser>
#include <QToolButton>

using namespace kobrix;
using namespace kobrix::test;

namespace {

class StartScreenTest : public ScreenFixture {
protected:
    void SetUp() override
    {
        // The base fixture has to be set up before firstStart() can use it. With no school year
        // given, the add tile is the only tile on the screen.
        ScreenFixture::SetUp();
        firstStart({});
    }
};

} // namespace

TEST_F(StartScreenTest, AppBarFollowsTheWindowHeight)
{
    StartScreen screen(timer);
    EXPECT_EQ(myGlobals().startScreenKey.currentWidget(), &screen);
    struct Case {
        int height;
        int bar;
        int button;
    };
    // The bar takes 12 percent of the height, rounded: 599 gives 71.88 and so 72. A button is
    // three quarters of the bar but at most 54: 45 for a bar of 60, still 54 for a bar of 120. One
    // screen serves all cases, so resizing is tested too.
    for (const Case& c : {Case{500, 60, 45}, Case{599, 72, 54}, Case{600, 72, 54}, Case{1000, 120, 54}}) {
        screen.resize(1400, c.height);
        screen.show();
        nextTurns();
        EXPECT_EQ(screen.findChild<QWidget*>(QStringLiteral("appBar"))->height(), c.bar) << c.height;
        for (const char* name : {"zeitenButton", "neuesSchuljahrButton", "kurzanleitungButton"})
            EXPECT_EQ(screen.findChild<QAbstractButton*>(QString::fromLatin1(name))->height(), c.button)
                << name << " " << c.height;
    }
    ASSERT_NE(screen.schuljahrWidget(), nullptr);
}

TEST_F(StartScreenTest, LogoMenuEntriesInOrder)
{
    StartScreen screen(timer);
    auto* logo = screen.findChild<QToolButton*>(QStringLiteral("logoMenu"));
    ASSERT_NE(logo, nullptr);
    EXPECT_EQ(logo->size(), QSize(66, 55));
    QStringList labels;
    QList<int> values;
    for (QAction* action : logo->menu()->actions()) {
        labels.append(action->text());
        values.append(action->data().toInt());
    }
    EXPECT_EQ(labels,
              (QStringList{QStringLiteral("neues Schuljahr anlegen"), QStringLiteral("Unterrichtszeiten festlegen"),
                           QStringLiteral("Backup laden"), QStringLiteral("Über die App")}));
    // The values are not positions: "Backup laden" carries 4 but stands third, which is why it is
    // triggered with at(2) further down.
    EXPECT_EQ(values, (QList<int>{0, 1, 4, 3}));

    // The first entry shows the form of a new school year.
    QString caption;
    DialogRunner::setNextAnswer([&caption](QDialog& dialog) {
        caption = dialog.findChild<QLabel*>(QStringLiteral("caption"))->text();
        return int(QDialog::Rejected);
    });
    logo->menu()->actions().front()->trigger();
    nextTurns();
    EXPECT_EQ(caption, QStringLiteral("Gib hier die Daten des Schuljahres ein!"));

    // "Backup laden" shows the restore dialog.
    QString shown;
    DialogRunner::setNextAnswer([&shown](QDialog& dialog) {
        shown = dialog.objectName();
        return int(QDialog::Rejected);
    });
    logo->menu()->actions().at(2)->trigger();
    nextTurns();
    EXPECT_EQ(shown, QStringLiteral("BackupLadenDialog"));
}

TEST_F(StartScreenTest, HelpDialogSizeAndLinkToTheGuideThatKeepsItOpen)
{
    // The cast relies on the fixture having installed the fake opener. Its list is cleared first,
    // because the test ends by taking an empty list as proof that nothing was opened.
    auto* opener = static_cast<FakeUrlOpener*>(currentPlatform().urlOpener);
    opener->opened.clear();
    struct Case {
        QSize window;
        QSize content;
    };
    // The text takes 400 by 150 at most and otherwise 10 less than the window each way: 390 by 140
    // leaves 380 by 130.
    for (const Case& c : {Case{{1200, 800}, {400, 150}}, Case{{390, 140}, {380, 130}}}) {
        QWidget window;
        window.resize(c.window);
        QSize content;
        // Starts as true so that the check fails if the callback never gets as far as the link.
        bool closedByLink = true;
        QString pageTitle;
        QString pageText;
        DialogRunner::setNextAnswer([&](QDialog& dialog) {
            EXPECT_EQ(dialog.findChild<QLabel*>(QStringLiteral("title"))->text(), QStringLiteral("    Kurzanleitung"));
            auto* label = dialog.findChild<QLabel*>(QStringLiteral("content"));
            content = label->size();
            EXPECT_TRUE(label->text().contains(QStringLiteral("diese kurze Anleitung")));
            // Stands in for a click on the link. The guide's page must exist as soon as the emit
            // returns, since the search for it follows directly.
            emit label->linkActivated(QStringLiteral("kurzanleitung"));
            closedByLink = dialog.result() == QDialog::Accepted;
            // The guide opens on a page of its own over the dialog.
            if (auto* page = dialog.findChild<QDialog*>(QStringLiteral("documentPage"))) {
                pageTitle = page->windowTitle();
                if (auto* browser = page->findChild<QTextBrowser*>())
                    pageText = browser->toPlainText();
                page->close();
            }
            return int(QDialog::Rejected);
        });
        showKurzanleitung(&window);
        EXPECT_EQ(content, c.content);
        EXPECT_FALSE(closedByLink);
        EXPECT_EQ(pageTitle, QStringLiteral("Kurzanleitung"));
        EXPECT_TRUE(pageText.contains(QStringLiteral("Schuljahr"))) << pageText.toStdString();
    }
    // Nothing outside the program is opened.
    EXPECT_TRUE(opener->opened.isEmpty());
}

TEST_F(StartScreenTest, KeyboardTabsToTheAddTileWithAFrameAndReturnOpensTheForm)
{
    StartScreen screen(timer);
    screen.resize(1280, 800);
    // Keyboard focus needs an active window, so there is no point in going on without one.
    ASSERT_TRUE(activate(&screen));
    nextTurns();
    SchuljahrTile* add = screen.schuljahrWidget()->tiles().back();
    ASSERT_TRUE(add->isAddTile());
    auto* logo = screen.findChild<QToolButton*>(QStringLiteral("logoMenu"));
    auto* neu = screen.findChild<QAbstractButton*>(QStringLiteral("neuesSchuljahrButton"));

    // The buttons of the bar come first, each with the frame while it has the focus.
    ASSERT_TRUE(tabTo(&screen, neu));
    EXPECT_TRUE(focusFrameShown(neu));
    EXPECT_FALSE(focusFrameShown(logo));
    ASSERT_TRUE(tabTo(&screen, add));
    EXPECT_TRUE(focusFrameShown(add));
    EXPECT_FALSE(focusFrameShown(neu));

    QString caption;
    DialogRunner::setNextAnswer([&caption](QDialog& dialog) {
        caption = dialog.findChild<QLabel*>(QStringLiteral("caption"))->text();
        return int(QDialog::Rejected);
    });
    QTest::keyClick(add, Qt::Key_Return);
    nextTurns();
    EXPECT_EQ(caption, QStringLiteral("Gib hier die Daten des Schuljahres ein!"));

    // Keypad Enter works the same on a button of the bar.
    caption.clear();
    DialogRunner::setNextAnswer([&caption](QDialog& dialog) {
        caption = dialog.findChild<QLabel*>(QStringLiteral("caption"))->text();
        return int(QDialog::Rejected);
    });
    ASSERT_TRUE(tabTo(&screen, neu));
    // Qt reports the keypad's Enter under a key code of its own, apart from Key_Return, so it
    // needs its own test.
    QTest::keyClick(neu, Qt::Key_Enter, Qt::KeypadModifier);
    nextTurns();
    EXPECT_EQ(caption, QStringLiteral("Gib hier die Daten des Schuljahres ein!"));

    // A click gives a tile no focus and so no frame.
    screen.setFocus();
    DialogRunner::setNextAnswer(QDialog::Rejected);
    click(add);
    nextTurns();
    EXPECT_FALSE(add->hasFocus());
    EXPECT_FALSE(focusFrameShown(add));
    // Shows that the click did open the form; otherwise a tile without focus would prove nothing.
    EXPECT_EQ(DialogRunner::pendingAnswers(), 0);
}
