/*
 * Tests the list of school years, the size and labels of its tiles, and the detector that tells a
 * tap from a double tap. A list test fills the box with firstStart() and then builds the list over
 * it. Later changes go to the box, not to the widget, and nextTurns() lets the event loop run
 * before the tiles are read again. Where a double tap is possible, a single tap takes effect only
 * after the double-click interval, so tests wait past it before they look for a home screen.
 */
#include "app/support/screen_test_helpers.h"
#include "screens/start/create_schuljahr.h"
#include "screens/start/schuljahr_widget.h"
#include "styles/adaptive_rich_text.h"
#include "ui/shell/dialog_runner.h"
#include "ui/tap_detector.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

using namespace kobrix;
using namespace kobrix::test;

namespace {

class SchuljahrWidgetTest : public ScreenFixture {
protected:
    std::unique_ptr<SchuljahrWidget> makeList(QSize window)
    {
        auto list = std::make_unique<SchuljahrWidget>(timer);
        list->resize(window);
        list->show();
        nextTurns();
        return list;
    }

    // Writes + for the add tile, which has no school year behind it, so that one comparison covers
    // the order, the count and the add tile's place at the end.
    static QStringList tileKeys(const SchuljahrWidget& list)
    {
        QStringList out;
        for (SchuljahrTile* tile : list.tiles())
            out.append(tile->isAddTile() ? QStringLiteral("+") : tile->property("schuljahrID").toString());
        return out;
    }
};

} // namespace

TEST_F(SchuljahrWidgetTest, EmptyListGreetsAndOffersOnlyTheAddTile)
{
    firstStart({});
    auto list = makeList({1200, 800});
    auto* welcome = list->findChild<AdaptiveRichText*>(QStringLiteral("welcome"));
    ASSERT_NE(welcome, nullptr);
    EXPECT_EQ(welcome->text(), QStringLiteral("Herzlich Willkommen bei kobrix!"));
    EXPECT_EQ(welcome->secondText(), QStringLiteral("\n\n digital - einfach - effektiv "));
    EXPECT_EQ(list->heading(), QStringLiteral("Klicke auf den Button und lege doch gleich dein erstes Schuljahr an!"));
    EXPECT_EQ(tileKeys(*list), QStringList{QStringLiteral("+")});
    EXPECT_EQ(list->tiles().front()->toolTip(), QStringLiteral("Neues Schuljahr anlegen"));
    EXPECT_FALSE(list->hintVisible());
}

TEST_F(SchuljahrWidgetTest, YearsInKeyOrderWithTheGreatestHighlightedFollowingTheBox)
{
    firstStart({QStringLiteral("SJ24_25")});
    auto list = makeList({1200, 800});
    EXPECT_EQ(tileKeys(*list), (QStringList{QStringLiteral("SJ24_25"), QStringLiteral("+")}));
    EXPECT_TRUE(list->hintVisible());

    // The earlier year is added second, so its place in front shows that the key decides and not
    // the order of adding. Its label is set before the event loop runs, in time for the new tile
    // to show it.
    addSchuljahr(QStringLiteral("SJ23_24"))->bezeichnung = QStringLiteral("2023/24");
    nextTurns();
    EXPECT_EQ(list->heading(), QStringLiteral("Deine Schuljahre"));
    ASSERT_EQ(tileKeys(*list),
              (QStringList{QStringLiteral("SJ23_24"), QStringLiteral("SJ24_25"), QStringLiteral("+")}));
    const auto tiles = list->tiles();
    EXPECT_FALSE(tiles[0]->isHighlighted());
    EXPECT_TRUE(tiles[1]->isHighlighted());
    EXPECT_EQ(tiles[0]->label(), QStringLiteral("2023/24"));
    // Tiles lie in one run, in the shown order.
    EXPECT_LT(tiles[0]->x(), tiles[1]->x());
    EXPECT_LT(tiles[1]->x(), tiles[2]->x());
}

TEST_F(SchuljahrWidgetTest, TilesShrinkFromSixSchoolYears)
{
    struct Case {
        QSize window;
        int years;
        int side;
    };
    // The number of years sets the range, the window the size within it. In these cases five years
    // give sides from 60 to 100, six give 50 to 80. With six the side is about a ninth of the
    // height: 700 gives 77, while 1000 would go beyond 80 and 400 would fall below 50.
    for (const Case& c :
         {Case{{1000, 700}, 5, 100}, Case{{1000, 700}, 6, 77}, Case{{600, 400}, 5, 60}, Case{{300, 300}, 5, 60},
          Case{{1600, 1000}, 5, 100}, Case{{1600, 1000}, 6, 80}, Case{{400, 400}, 6, 50}})
        EXPECT_EQ(SchuljahrWidget::tileSizeFor(c.window, c.years), c.side)
            << c.window.width() << "x" << c.window.height() << " " << c.years;

    QStringList keys;
    // Makes the five keys SJ20_21 to SJ24_25, so the year added later is the sixth and takes the
    // tiles over the step from 100 to 77.
    for (int y = 20; y < 25; ++y)
        keys.append(QStringLiteral("SJ%1_%2").arg(y).arg(y + 1));
    firstStart(keys);
    auto list = makeList({1000, 700});
    EXPECT_EQ(list->tileSize(), 100);
    EXPECT_EQ(list->tiles().front()->side(), list->tiles().front()->width());
    addSchuljahr(QStringLiteral("SJ25_26"));
    nextTurns();
    EXPECT_EQ(list->tileSize(), 77);
    ASSERT_EQ(list->tiles().size(), 7);
    const int side = list->tiles().front()->width();
    for (SchuljahrTile* tile : list->tiles())
        EXPECT_EQ(tile->width(), side);
    // The window decides, so a resize changes the tiles too.
    list->resize(1000, 500);
    nextTurns();
    EXPECT_EQ(list->tileSize(), 55);
}

// A first click could be the start of a double click, so the tap stays pending until the interval
// has passed. A double click drops the pending tap and runs only the other callback, which is why
// taps stays at 1 while doubleTaps rises. With no callback for double taps there is nothing to
// wait for, and taps reaches 2 at once.
TEST(TapDetector, TapWaitsForTheDoubleClickIntervalAndIsDroppedByADoubleTap)
{
    QWidget target;
    target.resize(50, 50);
    int taps = 0, doubleTaps = 0;
    TapDetector detector(
        &target, [&taps] { ++taps; }, [&doubleTaps] { ++doubleTaps; });

    click(&target);
    EXPECT_EQ(taps, 0);
    EXPECT_TRUE(detector.tapPending());
    waitPastDoubleClickInterval();
    EXPECT_EQ(taps, 1);

    doubleClick(&target);
    nextTurns();
    waitPastDoubleClickInterval();
    EXPECT_EQ(taps, 1);
    EXPECT_EQ(doubleTaps, 1);

    // Without a double tap, a tap runs at once.
    detector.setOnDoubleTap({});
    click(&target);
    EXPECT_EQ(taps, 2);
}

TEST_F(SchuljahrWidgetTest, TapOpensTheSchoolYearAndDoubleTapItsForm)
{
    firstStart({QStringLiteral("SJ23_24"), QStringLiteral("SJ24_25")});
    auto list = makeList({1200, 800});
    ASSERT_EQ(list->tiles().size(), 3);

    QString shownLabel;
    QString caption;
    DialogRunner::setNextAnswer([&](QDialog& dialog) {
        caption = dialog.findChild<QLabel*>(QStringLiteral("caption"))->text();
        auto* field = dialog.findChild<QLineEdit*>(QStringLiteral("bezeichnung"));
        shownLabel = field->text();
        field->setText(QStringLiteral("umbenannt"));
        dialog.findChild<QLineEdit*>(QStringLiteral("schule"))->setText(QStringLiteral("Schule"));
        dialog.findChild<EditSchuljahr*>()->save();
        // Hands back the result that save() left on the dialog, so the test does not decide by
        // itself how the form ended.
        return dialog.result();
    });
    doubleClick(list->tiles()[0]);
    nextTurns();
    waitPastDoubleClickInterval();
    EXPECT_EQ(caption, QStringLiteral("Daten des Schuljahres bearbeiten"));
    // firstStart() does not derive the label from the key: the tile of SJ23_24 shows 2024/25 as
    // well.
    EXPECT_EQ(shownLabel, QStringLiteral("2024/25"));
    EXPECT_TRUE(homeScreens.empty()); // the tap of the double tap was dropped
    nextTurns();
    EXPECT_EQ(list->tiles()[0]->label(), QStringLiteral("umbenannt"));

    click(list->tiles()[1]);
    EXPECT_TRUE(homeScreens.empty());
    waitPastDoubleClickInterval();
    ASSERT_EQ(homeScreens.size(), 1u);
    EXPECT_EQ(home(), yearFolder(QStringLiteral("SJ24_25")));
}

TEST_F(SchuljahrWidgetTest, AfterADeletionTheListFollowsTheReopenedBox)
{
    firstStart({QStringLiteral("SJ23_24"), QStringLiteral("SJ24_25")});
    // The folder has to come first, since QFile creates a file but no missing directories.
    ASSERT_TRUE(QDir().mkpath(yearFolder(QStringLiteral("SJ23_24"))));
    QFile file(yearFolder(QStringLiteral("SJ23_24")) + QStringLiteral("/klassenbox.wisp"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("x");
    file.close();
    auto list = makeList({1200, 800});

    // The confirmation opens from inside the form, so its answer is queued within the form's
    // answer, just before the click on the delete button needs it.
    DialogRunner::setNextAnswer([](QDialog& form) {
        DialogRunner::setNextAnswer([](QDialog& confirm) {
            confirm.findChild<QPushButton*>(QStringLiteral("ja"))->click();
            return confirm.result();
        });
        form.findChild<QToolButton*>(QStringLiteral("deleteSchuljahr"))->click();
        return form.result();
    });
    doubleClick(list->tiles()[0]);
    nextTurns();
    waitPastDoubleClickInterval();
    nextTurns();
    EXPECT_EQ(tileKeys(*list), (QStringList{QStringLiteral("SJ24_25"), QStringLiteral("+")}));
    EXPECT_TRUE(homeScreens.empty());

    // The deletion closed every box; the list now follows the new one.
    addSchuljahr(QStringLiteral("SJ25_26"));
    nextTurns();
    EXPECT_EQ(tileKeys(*list),
              (QStringList{QStringLiteral("SJ24_25"), QStringLiteral("SJ25_26"), QStringLiteral("+")}));
    EXPECT_TRUE(list->tiles()[1]->isHighlighted());
}

TEST_F(SchuljahrWidgetTest, LongLabelsShrinkThenLoseTheirMiddleSoRestoredCopiesDiffer)
{
    firstStart({QStringLiteral("SJ21_22"), QStringLiteral("SJ22_23"), QStringLiteral("SJ23_24")});
    // The labels Bckp_SJ24_25_v3 and Bckp_SJ24_25_v4 differ in their last character alone. A cut
    // at the end would make both tiles read the same, so the end has to survive; the tooltip keeps
    // the full label.
    for (const char* key : {"SJ24_25_v3", "SJ24_25_v4"})
        addSchuljahr(QString::fromLatin1(key))->bezeichnung = QStringLiteral("Bckp_") + QString::fromLatin1(key);
    const auto restored = [](const SchuljahrWidget& list) {
        QList<SchuljahrTile*> out;
        for (SchuljahrTile* tile : list.tiles())
            if (tile->label().startsWith(QStringLiteral("Bckp_")))
                out.append(tile);
        return out;
    };
    for (const QSize window : {QSize(600, 500), QSize(1280, 800)}) {
        for (int years : {5, 6}) {
            // Three years from firstStart() and two restored copies make five; this sixth one
            // moves the tiles to the smaller range. It is deleted at the end of the round so that
            // the next window starts from five again.
            if (years == 6)
                addSchuljahr(QStringLiteral("SJ25_26"));
            auto list = makeList(window);
            const QList<SchuljahrTile*> tiles = restored(*list);
            ASSERT_EQ(tiles.size(), 2);
            const QString v3 = tiles[0]->visibleText();
            const QString v4 = tiles[1]->visibleText();
            const std::string where = std::to_string(window.width()) + " " + std::to_string(years);
            EXPECT_NE(v3, v4) << where;
            EXPECT_TRUE(v3.endsWith(QStringLiteral("v3"))) << v3.toStdString() << " " << where;
            EXPECT_TRUE(v4.endsWith(QStringLiteral("v4"))) << v4.toStdString() << " " << where;
            EXPECT_TRUE(tiles[1]->toolTip().contains(QStringLiteral("Bckp_SJ24_25_v4"))) << where;
            // A short label stays whole.
            EXPECT_EQ(list->tiles().front()->visibleText(), QStringLiteral("2024/25")) << where;
            if (years == 6)
                wisp::Wisp().box<SchuljahrData>("schuljahrbox").deleteKey(std::string("SJ25_26"));
        }
    }
}
