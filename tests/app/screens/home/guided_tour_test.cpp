/*
 * Takes the guided tour through its steps by its card and its button, and checks the functions
 * that place both. The fixture gives each test a store in a temporary folder and a white host
 * window of 1280 by 800 on which the tour lies. One step number governs the card's text, the
 * dimmed area with its hole and the button's label, and the last click on the button also writes a
 * flag to the settings box. The geometry tests need no window: they pass in a step and a size.
 */
#include "screens/home/guided_tour.h"
#include "screens/home/guided_tour_card.h"
#include "screens/home/guided_tour_geometry.h"
#include "ui/rounded_box_button.h"
#include "wisp/wisp_impl.h"

#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>

#include <gtest/gtest.h>
#include <set>

using namespace kobrix;

namespace {

// The destructor body closes the store before any member goes, so the host and the tour built on
// it are still there at that moment. The members then go in reverse order, the temporary folder
// last.
class GuidedTourTest : public ::testing::Test {
protected:
    GuidedTourTest()
    {
        store.init(dir.filePath(QStringLiteral("data")).toStdString());
        settings = store.openBox("settingsbox");
        host.setAutoFillBackground(true);
        QPalette pal = host.palette();
        pal.setColor(QPalette::Window, Qt::white);
        host.setPalette(pal);
        host.resize(1280, 800);
        tour = new GuidedTour(settings, &host);
    }
    ~GuidedTourTest() override { store.close(); }

    static void click(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center()); }
    QString cardText() const { return tour->card()->document().toPlainText(); }
    // Empty lines are skipped, so a blank paragraph above the heading does not count as the first
    // line.
    QString firstLine() const { return cardText().section(QLatin1Char('\n'), 0, 0, QString::SectionSkipEmpty); }
    bool shown() const { return tour->isVisible() || tour->card()->isVisible() || tour->stepButton()->isVisible(); }

    QTemporaryDir dir;
    wisp::WispImpl store;
    wisp::Box<wisp::Value> settings;
    QWidget host;
    GuidedTour* tour = nullptr;
};

TEST_F(GuidedTourTest, CardAndButtonWalkTheEightStepsInOrder)
{
    // Children of a hidden window never count as visible, so the host has to be shown before the
    // three parts can be checked.
    host.show();
    EXPECT_EQ(tour->tourStep(), -1);
    EXPECT_FALSE(shown());

    const char* headings[] = {
        "Herzlich Willkommen bei kobrix, deiner digitalen Unterrichtsverwaltung!",
        "Hier werden in farbigen Kacheln die Unterrichte aller Klassen angezeigt, die du angelegt hast.",
        "Im Stundenplan kannst du die Unterrichte, die du angelegt hast, eintragen.",
        "Gestalte den Stundenplan nach deinen Wünschen!",
        "Erinnerungen und Termine",
        "Auswahlmenü",
        "Hauptmenü",
        "Tabs - Ansicht wechseln",
    };
    tour->start();
    for (int step = 0; step < kTourSteps; ++step) {
        SCOPED_TRACE(step);
        ASSERT_EQ(tour->tourStep(), step);
        EXPECT_TRUE(tour->isVisible() && tour->card()->isVisible() && tour->stepButton()->isVisible());
        EXPECT_EQ(firstLine(), QString::fromUtf8(headings[step]));
        EXPECT_EQ(tour->stepButton()->text(), step == 7 ? QStringLiteral("fertig") : QStringLiteral("weiter >"));
        EXPECT_EQ(tour->card()->background(), step == 0 ? QColor(Qt::white) : QColor(0xAD, 0xD8, 0xE6));
        // Odd steps by the card, even ones by the button.
        if (step % 2 == 1 || step == 7)
            click(tour->card());
        else
            click(tour->stepButton());
    }
    // A tap on the last card begins again; only "fertig" ends the tour.
    EXPECT_EQ(tour->tourStep(), 0);
    EXPECT_TRUE(settings.get("firstStartHome").isNull());

    // "Information" during the tour begins it again.
    click(tour->stepButton());
    click(tour->stepButton());
    ASSERT_EQ(tour->tourStep(), 2);
    tour->start();
    EXPECT_EQ(tour->tourStep(), 0);
}

TEST_F(GuidedTourTest, FertigEndsTheTourAndStoresFirstStartHomeFalse)
{
    host.show();
    QSignalSpy changes(tour, &GuidedTour::tourStepChanged);
    tour->setTourStep(7);
    click(tour->stepButton());

    EXPECT_EQ(tour->tourStep(), -1);
    EXPECT_FALSE(shown());
    ASSERT_TRUE(settings.get("firstStartHome").isBool());
    EXPECT_FALSE(settings.get("firstStartHome").asBool());
    // One change for the jump to 7 and one for the end at -1.
    ASSERT_EQ(changes.size(), 2);
    EXPECT_EQ(changes.at(1).at(0).toInt(), -1);

    // The same with the settings box gone: the tour still ends.
    store.close();
    tour->setTourStep(7);
    click(tour->stepButton());
    EXPECT_EQ(tour->tourStep(), -1);
}

TEST(GuidedTourGeometry, TextSizeFollowsTheWindowHeightFromThirteenOn)
{
    // The size is a fortieth of the height, but at least 13: 480 / 40 = 12 is raised to 13, 520 /
    // 40 is exactly 13, and 521 / 40 gives 13.025.
    const struct {
        double height;
        double size;
    } cases[] = {{300, 13}, {480, 13}, {520, 13}, {521, 13.025}, {800, 20}, {1200, 30}};
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(tourFontSize(c.height), c.size) << c.height;
}

TEST(GuidedTourGeometry, HolesAndPlacesAreFractionsOfTheWindow)
{
    const QSizeF window(1280, 800);
    EXPECT_FALSE(tourHole(0, window));
    EXPECT_FALSE(tourHole(-1, window));

    const auto hole2 = tourHole(2, window);
    ASSERT_TRUE(hole2);
    EXPECT_EQ(hole2->rect, QRectF(0, 240, 896, 472));
    EXPECT_EQ(hole2->radius, 22);
    EXPECT_EQ(tourHole(1, window)->radius, 33);
    EXPECT_EQ(tourHole(5, QSizeF(1000, 600))->rect, QRectF(450, 0, 550, 60));
    // The hole begins at 0.9 of the height and is 0.15 of it tall, so it runs from 540 to 630, 30
    // past the window's lower edge.
    EXPECT_EQ(tourHole(7, QSizeF(1000, 600))->rect, QRectF(0, 540, 1000, 90));

    const TourCardPlacement card2 = tourCardPlacement(2, window);
    EXPECT_EQ(card2.topLeft, QPointF(20, 40));
    EXPECT_FALSE(card2.width);
    EXPECT_EQ(card2.height, 176.0);
    EXPECT_EQ(card2.padding, QMarginsF(20, 0, 20, 0));
    EXPECT_EQ(tourCardPlacement(4, window).width, 0.584 * 1280);
    // A card as wide as its text, here 200 wide plus padding and border.
    EXPECT_EQ(tourCardRect(tourCardPlacement(1, window), QSizeF(200, 100)), QRectF(55, 280, 246, 146));
    // A fixed size, 20 away from the right and the lower edge: 1110 + 150 = 1280 - 20 and 703 + 77
    // = 800 - 20.
    EXPECT_EQ(tourButtonRect(window), QRectF(1110, 703, 150, 77));
}

TEST_F(GuidedTourTest, CardOfStepTwoHasTheWindowsTextSizeAndFollowsAResize)
{
    host.show();
    tour->setTourStep(2);
    // Gathers the size of every text fragment, so a set with a single member proves that no part
    // of the card has kept another size.
    auto pixelSizes = [this] {
        std::set<int> sizes;
        for (QTextBlock b = tour->card()->document().begin(); b.isValid(); b = b.next())
            for (auto it = b.begin(); !it.atEnd(); ++it)
                sizes.insert(it.fragment().charFormat().font().pixelSize());
        return sizes;
    };
    EXPECT_EQ(pixelSizes(), std::set<int>{20});
    EXPECT_EQ(tour->card()->geometry().topLeft(), QPoint(20, 40));
    EXPECT_EQ(tour->card()->height(), 176);
    EXPECT_EQ(tour->stepButton()->geometry(), QRect(1110, 703, 150, 77));

    host.resize(1000, 480);
    EXPECT_EQ(pixelSizes(), std::set<int>{13});
    // The left edge stays at 20, while the top is 0.05 of the height: 40 at 800 and 24 at 480.
    EXPECT_EQ(tour->card()->geometry().topLeft(), QPoint(20, 24));
    EXPECT_EQ(tour->geometry(), QRect(0, 0, 1000, 480));
    EXPECT_EQ(tour->stepButton()->geometry(), QRect(830, 383, 150, 77));
}

TEST_F(GuidedTourTest, DimmerLeavesTheHoleClearAndDarkensTheRest)
{
    host.show();
    tour->setTourStep(2);
    const QImage shot = host.grab().toImage();
    // Inside the hole the white host shows as it is.
    EXPECT_EQ(shot.pixelColor(448, 476), QColor(Qt::white));
    // Close to the hole's lower left corner but still within its rounding: the corner's circle has
    // its centre at (22, 690) and a radius of 22, and this point is about 19.7 away from it.
    EXPECT_EQ(shot.pixelColor(5, 700), QColor(Qt::white));
    // Outside it black at 70 % less the mask's 10 %: about 63 % black.
    for (const QPoint p : {QPoint(1000, 400), QPoint(448, 230), QPoint(900, 476)}) {
        const QColor c = shot.pixelColor(p);
        // 0.7 * 0.9 = 0.63 of black leaves 255 * 0.37, about 94, of the white host.
        EXPECT_NEAR(c.red(), 94, 3) << p.x() << "," << p.y();
        EXPECT_EQ(c.red(), c.blue());
    }

    // Step 0 has no hole.
    tour->setTourStep(0);
    EXPECT_NEAR(host.grab().toImage().pixelColor(5, 700).red(), 94, 3);
}

TEST_F(GuidedTourTest, TapsOnTheHoleReachTheHostAndTheCardTakesItsOwn)
{
    auto* beneath = new QPushButton(QStringLiteral("Stunde"), &host);
    beneath->setGeometry(100, 400, 120, 40);
    host.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
    tour->setTourStep(2);
    QSignalSpy clicked(beneath, &QPushButton::clicked);

    // Sent to the native window, so Qt itself looks for the widget at that point. (160, 420) is
    // the middle of the button and lies in the hole of step 2, which spans 0 to 896 across and 240
    // to 712 down.
    QTest::mouseClick(host.windowHandle(), Qt::LeftButton, {}, QPoint(160, 420));
    EXPECT_EQ(clicked.size(), 1);

    const QPoint onCard = tour->card()->geometry().center();
    QTest::mouseClick(host.windowHandle(), Qt::LeftButton, {}, onCard);
    // Step 3 and not 4: the click in the hole has not moved the tour.
    EXPECT_EQ(tour->tourStep(), 3);
}

} // namespace
