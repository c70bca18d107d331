/*
 * Checks the home screen's app bar by itself, then the info dialogs, the pop-up menu and the
 * change back to the start screen. A bar gets its whole input through setState, and the tests read
 * the outcome from child widgets found by object name. Dialogs take their result from
 * DialogRunner, so an answer has to be set before the call that opens one. Tests that need an open
 * school year call firstStart and then changeToSchuljahr themselves.
 */
#include "app/support/screen_test_helpers.h"
#include "models/folders/schuljahr_helpers.h"
#include "screens/home/home_app_bar.h"
#include "screens/home/home_info_dialog.h"
#include "screens/home/home_pop_menu.h"
#include "screens/start/start_screen.h"
#include "ui/shell/navigator.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QSignalSpy>
#include <QToolButton>

using namespace kobrix;
using namespace kobrix::test;

namespace {

class HomeAppBarTest : public ScreenFixture {};

QString buttonText(const HomeAppBar& bar, const char* name)
{
    // The name has to belong to a button of this bar, since the result is used without a check.
    return bar.findChild<QAbstractButton*>(QString::fromLatin1(name))->text();
}

} // namespace

TEST_F(HomeAppBarTest, MainButtonLabelsFollowTheWindowWidth)
{
    QWidget context;
    HomeAppBar bar(
        &context, [] {}, timer);
    struct Case {
        int width;
        const char* unterricht;
        const char* einstellung;
    };
    // One bar goes through all three widths, so the labels also have to grow back: at 799 only the
    // first is short, at 787 both are, at 800 neither.
    for (const Case& c : {Case{799, "Unterrichte", "Einstellungen"}, Case{787, "Unterrichte", "Einstellung"},
                          Case{800, "neuer Unterricht", "Einstellungen"}}) {
        HomeAppBar::State s;
        s.window = QSize(c.width, 700);
        bar.setState(s);
        EXPECT_EQ(buttonText(bar, "neuerUnterrichtButton"), QString::fromLatin1(c.unterricht)) << c.width;
        EXPECT_EQ(buttonText(bar, "einstellungenButton"), QString::fromLatin1(c.einstellung)) << c.width;
        // Buttons are at least 95 wide, the window width / 15 when larger.
        EXPECT_EQ(bar.findChild<QAbstractButton*>(QStringLiteral("vertretungButton"))->minimumWidth(), 95);
    }
    HomeAppBar::State s;
    s.window = QSize(1600, 400);
    bar.setState(s);
    EXPECT_EQ(bar.height(), 46);
    // 1600 / 15 = 106.67 is cut to 106, which is above the minimum of 95.
    EXPECT_EQ(bar.findChild<QAbstractButton*>(QStringLiteral("vertretungButton"))->minimumWidth(), 106);
    // Only the window's height differs from the state before, so the growth from 46 to 90 comes
    // from it alone.
    s.window = QSize(1600, 1000);
    bar.setState(s);
    EXPECT_EQ(bar.height(), 90);
}

TEST_F(HomeAppBarTest, OvertimeOptionsReportTheChosenValue)
{
    QWidget context;
    HomeAppBar bar(
        &context, [] {}, timer);
    HomeAppBar::State s;
    s.currentIndex = 3;
    s.titel = QStringLiteral("Vertretungsstunden");
    s.freibetrag = 4;
    s.freizeitausgleich = 1;
    bar.setState(s);
    auto* freibetrag = bar.findChild<QComboBox*>(QStringLiteral("freibetrag"));
    auto* ausgleich = bar.findChild<QComboBox*>(QStringLiteral("freizeitausgleich"));
    ASSERT_TRUE(freibetrag && ausgleich);
    EXPECT_EQ(freibetrag->currentText(), QStringLiteral("4. Stunde"));
    EXPECT_EQ(ausgleich->currentText(), QStringLiteral("---"));
    EXPECT_EQ(ausgleich->itemText(6), QStringLiteral("6 Monaten"));

    QSignalSpy f(&bar, &HomeAppBar::freibetragChosen);
    QSignalSpy a(&bar, &HomeAppBar::freizeitausgleichChosen);
    // Qt sends activated for a choice made by the user, and emitting it by hand does not move the
    // box's current row. The bar reports the row plus one: row 6 becomes 7, and row 0 becomes 1.
    emit freibetrag->activated(6);
    emit ausgleich->activated(0);
    ASSERT_EQ(f.count(), 1);
    ASSERT_EQ(a.count(), 1);
    EXPECT_EQ(f.at(0).at(0).toInt(), 7);
    EXPECT_EQ(a.at(0).at(0).toInt(), 1);
}

TEST_F(HomeAppBarTest, InfoDialogsCarryTheirPagesTexts)
{
    struct Case {
        HomeInfo which;
        const char* title;
        QSize box;
    };
    for (const Case& c :
         {Case{HomeInfo::Wochenplan, "Wobei hilft mir der Wochenplan?", QSize(300, 190)},
          Case{HomeInfo::Wochenbericht, "Wobei hilft mir der Wochenbericht?", QSize(500, 255)},
          Case{HomeInfo::Mehrarbeit, "Wie funktioniert die Abrechnung der Mehrarbeit?", QSize(500, 288)}}) {
        QString title;
        QSize box;
        // Called with the open dialog, so everything to be compared is copied out here. If no
        // dialog asked for the answer, the title would stay empty and the comparison below would
        // fail.
        DialogRunner::setNextAnswer([&](QDialog& d) {
            title = d.findChild<QLabel*>(QStringLiteral("title"))->text();
            box = d.findChild<QWidget*>(QStringLiteral("textScroll"))->size();
            return 1;
        });
        showHomeInfoDialog(nullptr, c.which);
        EXPECT_EQ(title, QString::fromUtf8(c.title));
        EXPECT_EQ(box, c.box);
    }
    EXPECT_TRUE(homeInfoText(HomeInfo::Mehrarbeit).text.contains(QStringLiteral("\"vergütungsfähig\"")));
}

TEST_F(HomeAppBarTest, MenuEntriesInOrder)
{
    QWidget context;
    QToolButton* menu = myPopMenu(
        &context, [] {}, timer);
    // As the button's parent, the context on the stack deletes it at the end of the test.
    menu->setParent(&context);
    EXPECT_EQ(menu->size(), QSize(66, 55));
    QStringList labels;
    QList<int> values;
    for (QAction* action : menu->menu()->actions()) {
        labels << action->text();
        values << action->data().toInt();
    }
    EXPECT_EQ(labels, (QStringList{QStringLiteral("Unterrichtszeiten festlegen"), QStringLiteral("Schuljahr wechseln"),
                                   QStringLiteral("Über die App")}));
    // The numbers carried by the entries are not their positions: the third entry has 6.
    EXPECT_EQ(values, (QList<int>{1, 2, 6}));

    // The bell-schedule entry refreshes the screen however the dialog closes.
    firstStart({QStringLiteral("SJ24_25")});
    changeToSchuljahr(schuljahr(QStringLiteral("SJ24_25")), nullptr, timer);
    int refreshed = 0;
    QToolButton* menu2 = myPopMenu(
        &context, [&] { ++refreshed; }, timer);
    menu2->setParent(&context);
    DialogRunner::setNextAnswer(0);
    menu2->menu()->actions().at(0)->trigger();
    nextTurns();
    EXPECT_EQ(refreshed, 1);
    // No answer is left over, so the entry really did open a dialog.
    EXPECT_EQ(DialogRunner::pendingAnswers(), 0);
}

TEST_F(HomeAppBarTest, ChangePageClosesOnlyPfadboxAndEndsOnTheStartScreen)
{
    firstStart({QStringLiteral("SJ24_25")});
    changeToSchuljahr(schuljahr(QStringLiteral("SJ24_25")), nullptr, timer);
    auto& store = wisp::Wisp();
    auto yearTafel = store.box<StundentafelEintrag>("stundentafelbox");
    // Taken while the year is still open. The erase further down relies on "pfadbox" being in this
    // list.
    Names before = openBoxes();

    Navigator navigator;
    NavigationService::setNavigator(&navigator);
    auto* homePage = new QWidget;
    navigator.push(homePage);
    changePage(homePage, timer);

    EXPECT_EQ(home(), root);
    EXPECT_FALSE(store.isBoxOpen("pfadbox"));
    before.erase(std::find(before.begin(), before.end(), "pfadbox"));
    Names expected = concat(before, {"schuljahrbox", "pfadboxStart"});
    EXPECT_EQ(openBoxes(), expected);
    // The start screen edits the bell schedule of the year just left.
    EXPECT_EQ(store.box<StundentafelEintrag>("stundentafelbox"), yearTafel);
    ASSERT_EQ(navigator.depth(), 1);
    auto* start = qobject_cast<StartScreen*>(navigator.top());
    ASSERT_NE(start, nullptr);
    // Compared by address: the start screen goes on with the same timer object.
    EXPECT_EQ(&start->timer(), &timer);
    // The navigator is local to this test, so the service must not keep a pointer to it.
    NavigationService::setNavigator(nullptr);
}

TEST_F(HomeAppBarTest, LabelsStayReadableAndButtonsLeaveTheTitleAloneOnNarrowWindows)
{
    QWidget context;
    HomeAppBar bar(
        &context, [] {}, timer);
    for (const QSize window : {QSize(1280, 800), QSize(600, 500), QSize(500, 400)}) {
        HomeAppBar::State s;
        s.window = window;
        s.currentIndex = 0;
        bar.setState(s);
        // setState has already chosen the bar's height, so only the width is given here. The turns
        // of the event loop afterwards let the layout place the children before their geometry is
        // read.
        bar.resize(window.width(), bar.height());
        bar.show();
        nextTurns();
        const QRect title = bar.findChild<QWidget*>(QStringLiteral("productTitle"))->geometry();
        EXPECT_GT(title.width(), 0) << window.width();
        // Holds the right edge of the last widget passed while the loop goes from left to right.
        // QRect::right() is left + width - 1, so neighbours may touch: after a title covering 0 to
        // 99, a button may begin at 100.
        int right = title.right();
        for (const char* name : {"neuerUnterrichtButton", "vertretungButton", "einstellungenButton", "sicherungButton",
                                 "informationButton"}) {
            auto* button = bar.findChild<QAbstractButton*>(QString::fromLatin1(name));
            EXPECT_GE(button->font().pixelSize(), 11) << name << " " << window.width();
            EXPECT_GT(button->geometry().left(), right) << name << " " << window.width();
            right = button->geometry().right();
        }
        EXPECT_LE(right, bar.width()) << window.width();

        // The rest of the state, the window size included, stays as it was. The limit of 13
        // concerns the 1280 wide window only; at 600 and 500 the captions need 11.
        s.currentIndex = 3;
        bar.setState(s);
        nextTurns();
        // The captions of the overtime page as well, 13 from 1000 wide on.
        for (const char* name : {"freibetragLabel", "freizeitausgleichLabel", "freibetrag", "freizeitausgleich"})
            EXPECT_GE(bar.findChild<QWidget*>(QString::fromLatin1(name))->font().pixelSize(),
                      window.width() >= 1000 ? 13 : 11)
                << name << " " << window.width();
    }
}
