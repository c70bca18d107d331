/*
 * Runs the home screen as a whole: taps, drags, keys and records put into boxes go in, and labels,
 * hints, pages and stored settings are checked. The fixture opens a school year before each test,
 * and show() then builds the screen from what the boxes hold, so values meant for its start have
 * to be stored first. Later changes to a box reach the living screen through the event loop, hence
 * the nextTurns() after them. Where screens replace each other, a local Navigator is registered
 * with NavigationService and taken out again at the end.
 */
#include "app/support/screen_test_helpers.h"
#include "models/folders/schuljahr_helpers.h"
#include "models/records/klasse_data.h"
#include "models/records/stundenplan_data.h"
#include "models/records/vertretung_data.h"
#include "platform/app_clock.h"
#include "screens/home/edit_klasse.h"
#include "screens/home/guided_tour.h"
#include "screens/home/home_app_bar.h"
#include "screens/home/home_screen.h"
#include "screens/home/home_screen_model.h"
#include "screens/home/klassen_screen.h"
#include "screens/home/klassen_widget.h"
#include "screens/home/wochenplan_screen.h"
#include "screens/klasse/start_unterricht_app_bar.h"
#include "screens/klasse/start_unterricht_screen.h"
#include "screens/klassenbuch/wochenauswertung_screen.h"
#include "screens/start/start_screen.h"
#include "screens/vertretung/vertretung_screen.h"
#include "styles/adaptive_text.h"
#include "styles/palette.h"
#include "ui/bottom_navigation_bar.h"
#include "ui/form_text_field.h"
#include "ui/paged_view.h"
#include "ui/reorderable_wrap.h"
#include "ui/shell/my_globals.h"
#include "ui/shell/navigator.h"
#include "ui/shrink_to_fit_text.h"

#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QToolButton>

using namespace kobrix;
using namespace kobrix::test;

namespace {

class HomeScreenTest : public ScreenFixture {
protected:
    void SetUp() override
    {
        // The base set-up has to come first, as the two calls after it work on what it prepares:
        // the first start with one school year, then the change into that year.
        ScreenFixture::SetUp();
        firstStart({QStringLiteral("SJ24_25")});
        changeToSchuljahr(schuljahr(QStringLiteral("SJ24_25")), nullptr, timer);
    }

    // Builds the screen with the tour switched off and in the size on which expected positions
    // rest. In an assignment such as screen = show() the new screen is made before the old one is
    // deleted, so the tests call reset() first wherever they build a second one.
    std::unique_ptr<HomeScreen> show()
    {
        auto screen = std::make_unique<HomeScreen>(timer, false);
        screen->resize(1600, 1000);
        screen->show();
        nextTurns();
        return screen;
    }

    static wisp::Box<wisp::Value> settings() { return wisp::Wisp().box("settingsbox"); }
    static QWidget* child(QWidget* w, const char* name) { return w->findChild<QWidget*>(QString::fromLatin1(name)); }
    // isVisibleTo asks whether the widget would be seen if w were shown. It looks at hidden flags
    // up to w and not at stacking, so a hint lying beneath the pages also counts as shown. The
    // name has to exist, because child() returns null otherwise.
    static bool shown(QWidget* w, const char* name) { return child(w, name)->isVisibleTo(w); }

    // Sends press and release to the bar directly, at the middle of the item. sendEvent returns
    // only after the event has been handled, so the page has changed when this method returns. The
    // release names the left button but no longer lists it among those held down.
    static void tapBar(HomeScreen& s, int index)
    {
        BottomNavigationBar* bar = s.bottomBar();
        const QPointF pos = bar->itemRect(index).center();
        QMouseEvent press(QEvent::MouseButtonPress, pos, bar->mapToGlobal(pos), Qt::LeftButton, Qt::LeftButton, {});
        QApplication::sendEvent(bar, &press);
        QMouseEvent release(QEvent::MouseButtonRelease, pos, bar->mapToGlobal(pos), Qt::LeftButton, {}, {});
        QApplication::sendEvent(bar, &release);
    }

    static std::shared_ptr<VertretungData> vertretung(QDate day, qint64 wert)
    {
        auto v = std::make_shared<VertretungData>();
        v->datum = RecordDateTime::startOfDay(day);
        v->wert = wert;
        return v;
    }
};

// A clock that moves on by a millisecond whenever it is read.
struct RunningClock {
    // t has to be declared before clock, because members are initialised in the order of their
    // declaration and the function given to clock copies this->t. The moving time is needed for
    // the week's colour: a date taken earlier must lie before now to be white, and with a standing
    // clock the two would be equal and give green.
    explicit RunningClock(QDateTime start)
        : t(std::make_shared<QDateTime>(start)), clock([t = this->t] { return *t = t->addMSecs(1); })
    {}
    // Shared with the function inside clock, which moves this same value on at each reading.
    std::shared_ptr<QDateTime> t;
    ScopedAppClock clock;
};

} // namespace

TEST_F(HomeScreenTest, CreationWritesMissingDefaultsAndReadsTheStoredOptions)
{
    settings().put("mehrarbeitfreizeitausgleich", 6);
    settings().put("klassenZeigen", false);
    auto screen = show();
    // The class overview's own defaults: the panel starts as the analog
    // clock; a stored choice stays.
    EXPECT_EQ(settings().get("infobox").asString(), "analog");
    EXPECT_FALSE(settings().get("klassenZeigen").asBool());
    // The screen makes itself known under the global key, through which other code can reach it.
    EXPECT_EQ(myGlobals().homeScreenKey.currentWidget(), screen.get());
    // No value was stored for this option, so the default of 3 shows, while the 6 stored
    // beforehand is kept for the other one.
    EXPECT_EQ(screen->freibetrag(), 3);
    EXPECT_EQ(screen->freizeitausgleich(), 6);
    EXPECT_EQ(settings().get("mehrarbeitfreizeitausgleich").asInt(), 6);
    EXPECT_EQ(settings().get("mehrarbeitfreibetrag").asInt(), 3);
    EXPECT_EQ(settings().get("theme").asString(), "hell");
    EXPECT_TRUE(settings().get("lastSicherung").isDateTime());
    EXPECT_EQ(settings().get("terminOption6").asString(), "Vertretungsstunde");
    // The info panel sits in the top right corner of the class overview.
    QWidget* panel = child(screen.get(), "infoPanel");
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->parentWidget(), screen->pagedView()->page(0));
    // The panel is 432 by 200 and keeps one pixel of distance from the top and the right edge,
    // which puts its left side at 1167.
    EXPECT_EQ(panel->geometry(), QRect(1600 - 1 - 432, 1, 432, 200));
    EXPECT_TRUE(panel->isVisibleTo(screen.get()));

    // Choosing an option stores its value, and a new screen shows it.
    tapBar(*screen, 3);
    auto* ausgleich = screen->findChild<QComboBox*>(QStringLiteral("freizeitausgleich"));
    auto* freibetrag = screen->findChild<QComboBox*>(QStringLiteral("freibetrag"));
    // Rows are stored plus one: row 0 becomes 1 and row 6 becomes 7.
    emit ausgleich->activated(0);
    emit freibetrag->activated(6);
    EXPECT_EQ(settings().get("mehrarbeitfreizeitausgleich").asInt(), 1);
    EXPECT_EQ(settings().get("mehrarbeitfreibetrag").asInt(), 7);
    // The first screen is gone before the second is built, so the values read below can only come
    // from the settings box.
    screen.reset();
    auto again = show();
    EXPECT_EQ(again->freibetrag(), 7);
    EXPECT_EQ(again->freizeitausgleich(), 1);
}

TEST_F(HomeScreenTest, BottomBarCountsTheSubstitutionsOfTheCurrentMonth)
{
    // Fixed before the screen is built, so that its count refers to December 2026 whatever the
    // real date is.
    ScopedAppClock clock(QDateTime(QDate(2026, 12, 21), QTime(9, 0)));
    auto screen = show();
    EXPECT_EQ(screen->bottomBar()->label(3), QStringLiteral("Vertretungsstunden (0)"));
    auto box = wisp::Wisp().box<VertretungData>("vertretungsbox");
    box.add(vertretung(QDate(2026, 12, 3), 3));
    box.add(vertretung(QDate(2026, 12, 17), -5));
    box.add(vertretung(QDate(2025, 12, 17), 8));
    // The records went into the box while the screen was already showing; after these turns the
    // label has followed by itself. 3 - 5 = -2, and the record of 2025 stays out.
    nextTurns();
    EXPECT_EQ(screen->bottomBar()->label(3), QStringLiteral("Vertretungsstunden (-2)"));
    EXPECT_EQ(screen->bottomBar()->label(0), QStringLiteral("Stundenplan"));
}

TEST_F(HomeScreenTest, WeekNavigatorMovesTheWeekAndColoursIt)
{
    RunningClock clock(QDateTime(QDate(2024, 12, 22), QTime(10, 0))); // a Sunday
    auto screen = show();
    tapBar(*screen, 1);
    auto* range = screen->findChild<AdaptiveTextSitzkachel*>(QStringLiteral("weekRange"));
    ASSERT_NE(range, nullptr);
    EXPECT_EQ(range->text(), QStringLiteral("16.12. - 20.12."));
    // Reads the palette anew at each call, so the same name gives the colour after each move.
    const auto colour = [&] { return range->label()->palette().color(QPalette::WindowText); };
    EXPECT_EQ(colour(), QColor(Qt::white));

    // One week on from Sunday the 22nd is the 29th, whose Monday is the 23rd. That date lies ahead
    // of the clock, hence green.
    click(screen->findChild<QToolButton*>(QStringLiteral("weekForward")));
    EXPECT_EQ(range->text(), QStringLiteral("23.12. - 27.12."));
    EXPECT_EQ(colour(), QColor::fromRgba(0xFFC8E6C9));

    click(screen->findChild<QToolButton*>(QStringLiteral("weekBack")));
    // Two steps, because the week forward has to be undone first: from the 29th over the 22nd to
    // the 15th, whose Monday is the 9th.
    click(screen->findChild<QToolButton*>(QStringLiteral("weekBack")));
    EXPECT_EQ(range->text(), QStringLiteral("09.12. - 13.12."));
    EXPECT_EQ(colour(), QColor::fromRgba(0xFFFFCDD2));

    // On page 2 the same week shows; a double tap brings back this week.
    tapBar(*screen, 2);
    EXPECT_EQ(range->text(), QStringLiteral("09.12. - 13.12."));
    doubleClick(range);
    nextTurns();
    EXPECT_EQ(range->text(), QStringLiteral("16.12. - 20.12."));
    screen->newTime();
    EXPECT_EQ(colour(), QColor(Qt::white));
    EXPECT_EQ(DialogRunner::pendingAnswers(), 0);

    // A single tap opens the date picker; cancelling shows the current week.
    click(screen->findChild<QToolButton*>(QStringLiteral("weekBack")));
    bool picker = false;
    // The answer notes which dialog came up and cancels it with 0.
    DialogRunner::setNextAnswer([&](QDialog& d) {
        picker = d.objectName() == QStringLiteral("DatePicker");
        return 0;
    });
    click(range);
    // A single tap can be told from a double tap only once the time for a second one has run out,
    // so the picker is not expected before that.
    waitPastDoubleClickInterval();
    nextTurns();
    EXPECT_TRUE(picker);
    // The week had been moved back to 09.12. just before, so this text shows that cancelling
    // returns to the present week and does not simply leave the range alone.
    EXPECT_EQ(range->text(), QStringLiteral("16.12. - 20.12."));
}

// Pages 1 to 3 are made when first turned to, by a tap or by a drag that
// brings them into sight, and then show the week already chosen.
TEST_F(HomeScreenTest, OtherPagesAreBuiltWhenFirstShown)
{
    auto screen = show();
    // The search goes by type through all children, so null means that the page's screen has not
    // been made at all, not merely that it is hidden.
    EXPECT_EQ(screen->findChild<WochenplanScreen*>(), nullptr);
    EXPECT_EQ(screen->findChild<WochenauswertungScreen*>(), nullptr);
    EXPECT_EQ(screen->findChild<VertretungScreen*>(), nullptr);
    // The weekly report's options are stored with the screen nonetheless.
    EXPECT_TRUE(settings().get("wochenauswertungFontSize").isDouble());

    tapBar(*screen, 1);
    ASSERT_NE(screen->wochenplanScreen(), nullptr);
    EXPECT_TRUE(screen->wochenplanScreen()->isVisible());
    // A week chosen on page 1 is the one page 2 is built for.
    click(screen->findChild<QToolButton*>(QStringLiteral("weekForward")));
    tapBar(*screen, 2);
    auto* bericht = screen->findChild<WochenauswertungScreen*>();
    ASSERT_NE(bericht, nullptr);
    EXPECT_TRUE(bericht->isVisible());
    // The page has to start from the Monday of the date the screen holds now, one week after the
    // date it was created with.
    EXPECT_EQ(bericht->weekStart(), wochenMontag(screen->wochenDatum()));
    EXPECT_EQ(screen->findChild<VertretungScreen*>(), nullptr);

    // A drag from page 2 towards page 3 shows page 3 beside it.
    QWidget* page = screen->pagedView()->page(2);
    const QPoint from(page->width() * 3 / 4, page->height() / 2);
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(from), QPointF(page->mapToGlobal(from)), Qt::LeftButton,
                      Qt::LeftButton, {});
    QApplication::sendEvent(page, &press);
    // 60 pixels to the left and no release afterwards: the drag is still under way when page 3 is
    // looked for, so being partly in sight is enough to have it built.
    const QPoint to = from - QPoint(60, 0);
    QMouseEvent move(QEvent::MouseMove, QPointF(to), QPointF(page->mapToGlobal(to)), Qt::LeftButton, Qt::LeftButton,
                     {});
    QApplication::sendEvent(page, &move);
    ASSERT_NE(screen->vertretungScreen(), nullptr);
    EXPECT_TRUE(screen->vertretungScreen()->isVisible());
}

TEST_F(HomeScreenTest, BarTapRestartsTheInactivityTimerAndASwipeDoesNot)
{
    // The timer runs on a backend whose time moves only by advance() here, so deadlines can be
    // compared exactly.
    auto screen = show();
    const qint64 duration = timer.durationMs();
    timerBackend.advance(5000);
    tapBar(*screen, 3);
    EXPECT_EQ(screen->currentIndex(), 3);
    EXPECT_EQ(screen->pagedView()->currentIndex(), 3);
    // The tap came 5000 ms after the screen was shown, and the full duration counts from the tap.
    EXPECT_EQ(timer.deadlineMs(), timerBackend.nowMs() + duration);
    EXPECT_EQ(screen->appBar()->state().titel, QStringLiteral("Vertretungsstunden"));

    timerBackend.advance(5000);
    // Taken after another 5000 ms. A restart by the swipe or the arrow would move the deadline by
    // that much, so equality shows that there was none.
    const qint64 before = timer.deadlineMs();
    // A drag to the left of a third of the page turns back to page 2.
    PagedView* pages = screen->pagedView();
    QWidget* page = pages->page(3);
    const QPoint from(page->width() / 4, page->height() / 2);
    // Worked out once before the drag. The page can move along with the pointer, and mapping its
    // positions again would then mix the page's own shift into the distance.
    const QPoint global = page->mapToGlobal(from);
    const auto send = [&](QEvent::Type type, QPoint d, Qt::MouseButtons buttons) {
        QMouseEvent e(type, QPointF(from + d), QPointF(global + d), Qt::LeftButton, buttons, {});
        QApplication::sendEvent(page, &e);
    };
    send(QEvent::MouseButtonPress, {}, Qt::LeftButton);
    // Eight moves of 50 pixels to the right, 400 in all, take the pointer from a quarter of the
    // page's width to its middle. Going right uncovers the page before, so 3 becomes 2.
    for (int i = 1; i <= 8; ++i)
        send(QEvent::MouseMove, QPoint(50 * i, 0), Qt::LeftButton);
    send(QEvent::MouseButtonRelease, QPoint(400, 0), Qt::NoButton);
    EXPECT_EQ(screen->currentIndex(), 2);
    EXPECT_EQ(screen->bottomBar()->currentIndex(), 2);
    EXPECT_EQ(timer.deadlineMs(), before);

    // The back arrow leads to page 0 without restarting the timer.
    click(screen->findChild<QWidget*>(QStringLiteral("weekRow"))->findChild<QToolButton*>(QStringLiteral("backArrow")));
    EXPECT_EQ(screen->currentIndex(), 0);
    EXPECT_EQ(pages->currentIndex(), 0);
    EXPECT_EQ(timer.deadlineMs(), before);
}

TEST_F(HomeScreenTest, FirstRunHintsFollowTheSchoolYearsState)
{
    // The only school year, no classes.
    wisp::Wisp().box<StundentafelEintrag>("stundentafelbox").clear();
    // The test then goes through the states of a new school year in order, and each step adds to
    // the boxes filled before it. Moving a step changes which hints the later checks find.
    auto screen = show();
    ASSERT_TRUE(screen->istErstesSchuljahr());
    EXPECT_TRUE(shown(screen.get(), "hintA"));
    EXPECT_FALSE(shown(screen.get(), "hintB"));

    // A blank record will do, since it only matters that the box is no longer empty.
    auto klasse = std::make_shared<KlasseData>();
    wisp::Wisp().box<KlasseData>("klassenbox").put("k1", klasse);
    nextTurns();
    EXPECT_FALSE(shown(screen.get(), "hintA"));
    EXPECT_TRUE(shown(screen.get(), "hintB"));
    tapBar(*screen, 1);
    EXPECT_TRUE(shown(screen.get(), "hintB"));
    tapBar(*screen, 0);

    wisp::Wisp().box<StundentafelEintrag>("stundentafelbox").add(tafelRow(1, "08:00", "08:45"));
    nextTurns();
    EXPECT_FALSE(shown(screen.get(), "hintB"));
    EXPECT_TRUE(shown(screen.get(), "hintC"));
    EXPECT_FALSE(shown(screen.get(), "hintD"));

    wisp::Wisp().box<StundenplanData>("stundenplanbox").put(101, std::make_shared<StundenplanData>());
    nextTurns();
    EXPECT_FALSE(shown(screen.get(), "hintC"));
    ASSERT_TRUE(shown(screen.get(), "hintD"));
    // Hint D belongs to page 0 only. The way back to that page is needed before the tap on the
    // hint further down.
    tapBar(*screen, 1);
    EXPECT_FALSE(shown(screen.get(), "hintD"));
    tapBar(*screen, 0);
    // A tap hides hint D at once and for good.
    click(child(screen.get(), "hintD"));
    EXPECT_FALSE(shown(screen.get(), "hintD"));
    // The tap is remembered in the settings, which is why the screen built next starts without the
    // hint although nothing else has changed.
    EXPECT_EQ(settings().get("terminFirstTime"), wisp::Value(false));
    screen.reset();
    screen = show();
    EXPECT_FALSE(shown(screen.get(), "hintD"));

    // Page 2 without a register entry of the shown week or later.
    tapBar(*screen, 2);
    EXPECT_TRUE(shown(screen.get(), "hintE"));
    auto eintrag = std::make_shared<KlassenbuchEintrag>();
    // The screen still shows the present week, and today is never before that week's Monday, so an
    // entry of today removes the hint.
    eintrag->datum = RecordDateTime::startOfDay(appNow().date());
    wisp::Wisp().box<KlassenbuchEintrag>("klassenbuchbox").put("e1", eintrag);
    nextTurns();
    EXPECT_FALSE(shown(screen.get(), "hintE"));
}

// Hint A lies in the room the missing classes leave, whole and clear of the
// headings: under "Deine Unterrichte" in the empty tile band, or beside
// "Unterrichte anzeigen" while the tiles are hidden.
TEST_F(HomeScreenTest, HintAStandsClearOfTheHeadingsAndIsSeenWhole)
{
    for (const QSize window : {QSize(1280, 800), QSize(1000, 700)}) {
        for (const bool zeigen : {true, false}) {
            // Stored before the screen is made, because the overview has to start with its tiles
            // shown or hidden; each round then builds a screen of its own.
            settings().put("klassenZeigen", zeigen);
            auto screen = std::make_unique<HomeScreen>(timer, false);
            screen->resize(window);
            screen->show();
            nextTurns();
            QWidget* body = child(screen.get(), "body");
            QWidget* hint = child(screen.get(), "hintA");
            ASSERT_TRUE(hint->isVisibleTo(screen.get()));
            // The headings sit deeper in the class overview, so their position is mapped to the
            // body. The hint's geometry is relative to that same body, and only then can the
            // rectangles be compared.
            const auto inBody = [&](const char* name) {
                QWidget* w = screen->klassenScreen()->findChild<QWidget*>(QString::fromLatin1(name));
                return QRect(w->mapTo(body, QPoint()), w->size());
            };
            const QRect a = hint->geometry();
            // Names the failing case as size and tile flag, for example "1280x800 1".
            const QString at = QStringLiteral("%1x%2 %3").arg(window.width()).arg(window.height()).arg(zeigen);
            EXPECT_FALSE(a.intersects(inBody(zeigen ? "heading" : "showKlassen"))) << at.toStdString();
            EXPECT_FALSE(a.intersects(inBody("stundenplanHeading"))) << at.toStdString();
            // 0.14 of the height allows 112 pixels at 800 and 98 at 700; the lower limit of 40
            // keeps the hint from being squeezed flat.
            EXPECT_LE(a.height(), std::lround(0.14 * window.height()));
            EXPECT_GE(a.height(), 40) << at.toStdString();
            // Nothing of the page above covers it: its fill shows at the
            // bottom, inside the border.
            const QImage image = body->grab().toImage();
            // Grabbing the body paints its children in their stacking order, so anything lying
            // over the hint would change this pixel. The point is 14 in from the side and 4 above
            // the last row.
            EXPECT_EQ(image.pixelColor(a.bottomLeft() + QPoint(14, -4)), palette::pinkTint) << at.toStdString();
            EXPECT_EQ(image.pixelColor(a.bottomRight() + QPoint(-14, -4)), palette::pinkTint) << at.toStdString();
        }
    }
}

TEST_F(HomeScreenTest, BackgroundPictureCoversThePagesAndTheHintsBeneathThem)
{
    auto screen = show();
    for (int page = 0; page < 4; ++page)
        EXPECT_EQ(screen->pagePicture(page), QString()) << page;
    // Hints A and B lie beneath the pages, the others above them.
    const QObjectList& order = child(screen.get(), "body")->children();
    // Qt keeps sibling widgets in stacking order in the list of children, the topmost last, so a
    // smaller index means further down. The names have to be direct children of the body, as
    // indexOf gives -1 for others.
    const auto z = [&](const char* name) { return order.indexOf(child(screen.get(), name)); };
    EXPECT_LT(z("hintA"), z("PagedView"));
    EXPECT_LT(z("hintB"), z("PagedView"));
    EXPECT_GT(z("hintC"), z("PagedView"));
    EXPECT_GT(z("hintD"), z("PagedView"));

    struct Case {
        const char* backPic;
        const char* picture;
    };
    // The same screen takes all three values in turn. "weiss" comes last, so it also shows that a
    // picture already set is removed again.
    for (const Case& c : {Case{"tafel", ":/images/back2.jpg"}, Case{"wood", ":/images/back.jpeg"}, Case{"weiss", ""}}) {
        settings().put("backPic", c.backPic);
        nextTurns();
        for (int page = 0; page < 4; ++page)
            EXPECT_EQ(screen->pagePicture(page), QString::fromLatin1(c.picture)) << c.backPic << " " << page;
    }
}

TEST_F(HomeScreenTest, HintsCAndDStayAwayWhenSeveralSchoolYearsExist)
{
    // The open year is left first; the second one is added from the start screen's state, and then
    // the first is opened again.
    backToStartScreen();
    addSchuljahr(QStringLiteral("SJ25_26"));
    changeToSchuljahr(schuljahr(QStringLiteral("SJ24_25")), nullptr, timer);
    auto klasse = std::make_shared<KlasseData>();
    wisp::Wisp().box<KlasseData>("klassenbox").put("k1", klasse);
    auto screen = show();
    // Hints C and D both need the only school year, so with two of them neither the empty
    // timetable nor the entry added below brings one up.
    EXPECT_FALSE(screen->istErstesSchuljahr());
    EXPECT_FALSE(shown(screen.get(), "hintC"));
    wisp::Wisp().box<StundenplanData>("stundenplanbox").put(101, std::make_shared<StundenplanData>());
    nextTurns();
    EXPECT_FALSE(shown(screen.get(), "hintD"));
}

TEST_F(HomeScreenTest, SchuljahrWechselnEndsOnTheStartScreen)
{
    Navigator navigator;
    NavigationService::setNavigator(&navigator);
    navigator.resize(1600, 1000);
    navigator.show();
    auto* home = new HomeScreen(timer, false);
    navigator.push(home);
    nextTurns();
    auto* menu = home->findChild<QToolButton*>(QStringLiteral("logoMenu"));
    ASSERT_NE(menu, nullptr);
    // Noted while the year is open. Leaving it closes "pfadbox" and opens the two boxes of the
    // start screen, and the others have to stay as they are.
    Names expected = openBoxes();
    expected.erase(std::find(expected.begin(), expected.end(), "pfadbox"));
    expected = concat(expected, {"schuljahrbox", "pfadboxStart"});
    // The second entry of the menu is "Schuljahr wechseln". The home pointer is not used after
    // this, since the page is replaced.
    menu->menu()->actions().at(1)->trigger();
    nextTurns(5);
    EXPECT_EQ(openBoxes(), expected);
    // The class name is needed because the local variable home hides the fixture's method of that
    // name.
    EXPECT_EQ(FolderFixture::home(), root);
    EXPECT_TRUE(qobject_cast<StartScreen*>(navigator.top()));
    EXPECT_EQ(navigator.depth(), 1);
    NavigationService::setNavigator(nullptr);
}

TEST_F(HomeScreenTest, TourStartsByTheFlagAndByTheInformationButton)
{
    auto quiet = show();
    EXPECT_EQ(quiet->tourStep(), -1);
    EXPECT_FALSE(quiet->guidedTour()->isVisibleTo(quiet.get()));
    quiet.reset();

    // The second argument is the flag that starts the tour by itself; show() passes false for it.
    auto screen = std::make_unique<HomeScreen>(timer, true);
    screen->resize(1600, 1000);
    screen->show();
    nextTurns();
    EXPECT_EQ(screen->tourStep(), 0);
    // Above everything the screen shows, the hints included.
    const QObjectList& layers = screen->children();
    // The last child is the topmost one, so nothing of the screen can cover the card.
    EXPECT_EQ(layers.back(), static_cast<QObject*>(screen->guidedTour()->card()));

    // "fertig" ends it; "Information" shows it again from the first step.
    screen->guidedTour()->setTourStep(7);
    // At step 7 the button reads "fertig", so this click ends the tour and stores the flag instead
    // of going on.
    click(screen->guidedTour()->stepButton());
    EXPECT_EQ(screen->tourStep(), -1);
    EXPECT_FALSE(settings().get("firstStartHome").asBool());
    auto* information = screen->findChild<QAbstractButton*>(QStringLiteral("informationButton"));
    ASSERT_NE(information, nullptr);
    information->click();
    EXPECT_EQ(screen->tourStep(), 0);
}

TEST_F(HomeScreenTest, NewClassFromTheAppBarShowsAsATileAndATapOpensTheClassAndComesBack)
{
    Navigator navigator;
    NavigationService::setNavigator(&navigator);
    installHomeScreenHook();
    installClassHubHook();
    navigator.resize(1280, 800);
    navigator.push(new HomeScreen(timer, false));
    navigator.show();
    nextTurns();
    auto* home = qobject_cast<HomeScreen*>(navigator.top());
    ASSERT_TRUE(home);

    // Set before the request, since the dialog takes its answer when it opens. The form is filled
    // and saved as a user would do it, and the result that save() leaves in the dialog is passed
    // on, so a refused save would not count as accepted.
    DialogRunner::setNextAnswer([](QDialog& dialog) {
        auto* form = dialog.findChild<EditKlasse*>();
        form->findChild<FormTextField*>(QStringLiteral("klasse"))->setText(QStringLiteral("9c"));
        form->findChild<FormTextField*>(QStringLiteral("fach"))->setText(QStringLiteral("Physik"));
        form->save();
        return dialog.result();
    });
    emit home->appBar()->newClassRequested();
    nextTurns();
    EXPECT_EQ(wisp::Wisp().box<KlasseData>("klassenbox").length(), 1u);
    const auto& tiles = home->klassenScreen()->klassenWidget()->tiles();
    ASSERT_EQ(tiles.size(), 1u);

    // Emits the signal of the tile container instead of clicking, so the test does not depend on
    // where the tile lies.
    emit home->klassenScreen()->klassenWidget()->wrap()->tileTapped(0);
    nextTurns();
    auto* hub = qobject_cast<StartUnterrichtScreen*>(navigator.top());
    ASSERT_TRUE(hub);
    // A class without pupils opens on its pupil page.
    EXPECT_EQ(hub->aktSeite(), 0);
    EXPECT_EQ(hub->appBar()
                  ->findChild<QWidget*>(QStringLiteral("toolbar0"))
                  ->findChild<QLabel*>(QStringLiteral("titelUnten"))
                  ->text(),
              QStringLiteral("9c - Schülerdaten  "));
    // Opening the class has moved the store into the folder of that class, whose name begins with
    // class and subject.
    EXPECT_TRUE(wisp::Wisp().homePath().value_or("").find("9c§Physik_") != std::string::npos);

    auto* back = hub->appBar()->findChild<QWidget*>(QStringLiteral("backButton"));
    click(back); // to the classroom
    // The first step back stays inside the class and only changes its page; the second one leaves
    // it.
    EXPECT_EQ(hub->aktSeite(), 2);
    click(back); // and out of the class
    nextTurns();
    EXPECT_TRUE(qobject_cast<HomeScreen*>(navigator.top()));
    // The store has to be back in the folder of the year, or the home screen would read the boxes
    // of the class.
    EXPECT_EQ(wisp::Wisp().homePath().value_or(""), yearFolder(QStringLiteral("SJ24_25")).toStdString());
    NavigationService::setNavigator(nullptr);
}

TEST_F(HomeScreenTest, PinkHintWhileTheWeeklyBackupIsOnButCannotRun)
{
    const QString prefix = QStringLiteral("Die automatische Sicherung ist eingeschaltet, kann aber nicht laufen: ");
    const auto hintText = [](HomeScreen& s) {
        return s.findChild<QWidget*>(QStringLiteral("hintSicherung"))->findChild<ShrinkToFitText*>()->text();
    };
    // Off: no hint.
    platform.preferences.setInt(QStringLiteral("backup_zeitraum"), -1);
    // Each case builds a new screen after its preferences are set, so the hint is judged as at a
    // fresh start.
    auto screen = show();
    EXPECT_FALSE(shown(screen.get(), "hintSicherung"));

    // On, with a folder, but no password.
    platform.preferences.setInt(QStringLiteral("backup_zeitraum"), 1);
    platform.preferences.setString(QStringLiteral("backup_verzeichnis"), dir.path());
    screen.reset();
    screen = show();
    ASSERT_TRUE(shown(screen.get(), "hintSicherung"));
    // The text is the fixed beginning followed by the one reason that applies, here the missing
    // password.
    EXPECT_EQ(hintText(*screen),
              prefix + QStringLiteral("Es ist kein Passwort gesetzt. Bitte setze es in den Einstellungen."));

    // A password, but no keyring answers.
    platform.secureStore.write(QStringLiteral("BackupPassword"), QStringLiteral("geheim"));
    // Switched off only after the password has been written, so the password exists and the access
    // to it is all that is lacking.
    platform.secureStore.setAvailable(false);
    screen.reset();
    screen = show();
    ASSERT_TRUE(shown(screen.get(), "hintSicherung"));
    EXPECT_TRUE(hintText(*screen).startsWith(prefix + QStringLiteral("Der Schlüsselbund")));

    // Everything there: no hint.
    platform.secureStore.setAvailable(true);
    screen.reset();
    screen = show();
    EXPECT_FALSE(shown(screen.get(), "hintSicherung"));
}

TEST_F(HomeScreenTest, KeyboardTabsToEinstellungenAndReturnOpensTheSettings)
{
    auto screen = show();
    // Keyboard focus needs an active window, so this has to succeed before the Tab key can move
    // it.
    ASSERT_TRUE(activate(screen.get()));
    auto* einstellungen = screen->findChild<QAbstractButton*>(QStringLiteral("einstellungenButton"));
    ASSERT_TRUE(tabTo(screen.get(), einstellungen));
    EXPECT_TRUE(focusFrameShown(einstellungen));
    QString shown;
    // Hides the fixture's shown() inside this test. The text stays empty if no dialog opens, which
    // the last check would notice.
    DialogRunner::setNextAnswer([&shown](QDialog& dialog) {
        shown = dialog.objectName();
        return int(QDialog::Rejected);
    });
    QTest::keyClick(einstellungen, Qt::Key_Return);
    nextTurns();
    EXPECT_EQ(shown, QStringLiteral("SettingsHomeDialog"));
}
