/*
 * Shows option menus in real windows and measures them: the pixel size of their labels, and how
 * the row of entries is aligned and scrolled. Sizes follow from the window, so each test waits
 * until it is exposed before measuring, and lets events run after a resize or a collapse.
 */
#include "app/support/class_boxes_fixture.h"
#include "ui/option_menu.h"

#include <QCoreApplication>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>

using namespace kobrix;
using namespace kobrix::test;

namespace {

class OptionMenuTest : public ClassBoxesFixture {};

// Finds the first label with this text that is not hidden within the menu, so labels of the
// collapsed or expanded part that is out of use do not count. The -1 for no match equals no size
// expected here.
int labelSize(const QWidget& menu, const QString& text)
{
    for (const QLabel* label : menu.findChildren<QLabel*>())
        if (label->text() == text && label->isVisibleTo(&menu))
            return label->font().pixelSize();
    return -1;
}

TEST_F(OptionMenuTest, LabelsTakeTheSizeOfTheWindowTheyShowInOrTheOneGivenWhileTheSliderStays)
{
    // Made before it has its window, as a page of a host is.
    auto* menu =
        new OptionMenu(settings(), {BoolKey{"menuTest", true}, DoubleKey{"fontTest", 35.0}},
                       {{OptionMenuEntry::Slider, QStringLiteral("Schriftgröße"), {}, QStringLiteral("slider")}});
    QWidget window;
    // 1280 / 70 is about 18.3, so the cap of 14 decides; from a width of 980 on the size stays 13.
    window.resize(1280, 800);
    (new QVBoxLayout(&window))->addWidget(menu);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_EQ(labelSize(*menu, QStringLiteral("Schriftgröße")), 13); // min(1280 / 70, 14) - 1

    auto* slider = menu->findChild<QSlider*>(QStringLiteral("slider"));
    menu->setLabelSize(16.4);
    EXPECT_EQ(labelSize(*menu, QStringLiteral("Schriftgröße")), 16);
    // The same pointer shows that the labels were resized without rebuilding the slider, which
    // would break off a drag on it.
    EXPECT_EQ(menu->findChild<QSlider*>(QStringLiteral("slider")), slider);

    // The collapsed bar's label keeps the window's size.
    menu->findChild<QToolButton*>(QStringLiteral("menuHide"))->click();
    QCoreApplication::processEvents();
    EXPECT_EQ(labelSize(*menu, QStringLiteral("Menü einblenden")), 13);
}

TEST_F(OptionMenuTest, EntriesSitAtTheRightEndAndScrollSidewaysWhereTheBarIsTooNarrow)
{
    std::vector<OptionMenuEntry> entries;
    // The boxes share one key, as only their widths matter here.
    for (int i = 0; i < 6; ++i)
        entries.push_back({OptionMenuEntry::CheckBox, QStringLiteral("Eintrag %1").arg(i), BoolKey{"boxTest", false},
                           QStringLiteral("box%1").arg(i)});
    entries.push_back({OptionMenuEntry::Slider, QStringLiteral("Schriftgröße"), {}, QStringLiteral("slider")});
    auto* menu = new OptionMenu(settings(), {BoolKey{"menuTest", true}, DoubleKey{"fontTest", 35.0}}, entries);
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    // Without margins the menu is exactly as wide as the window, which the checks below rely on.
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(menu);
    window.resize(1280, 200);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    auto* ground = menu->findChild<QWidget*>(QStringLiteral("menuGround"));
    auto* bar = menu->findChild<QScrollArea*>(QStringLiteral("menuScroll"))->horizontalScrollBar();
    // Taken while everything fits, this is the natural width of the entries and the measure for
    // the narrow case.
    const int needed = ground->width();
    ASSERT_LT(needed, 1280);
    EXPECT_EQ(bar->maximum(), 0);
    EXPECT_EQ(ground->mapTo(menu, ground->rect().topRight()).x(), menu->width() - 1);

    // Narrower than its entries: the page is not held wide, the entries keep
    // their width and the wheel brings the rest into view.
    window.resize(needed / 2, 200);
    QCoreApplication::processEvents();
    EXPECT_EQ(menu->width(), needed / 2);
    EXPECT_EQ(ground->width(), needed);
    // The range is the content less the visible part. It is not written as needed / 2 because of
    // odd widths: 701 gives 701 - 350 = 351.
    EXPECT_EQ(bar->maximum(), needed - needed / 2);
    EXPECT_EQ(bar->value(), 0);
    auto* viewport = menu->findChild<QScrollArea*>(QStringLiteral("menuScroll"))->viewport();
    const QPointF at(5, 5);
    // A vertical turn of -480, four notches of 120, moves the horizontal bar forward by 120, or to
    // its end if that comes first.
    QWheelEvent turn(at, viewport->mapToGlobal(at), {}, {0, -480}, Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
                     false);
    QCoreApplication::sendEvent(viewport, &turn);
    EXPECT_EQ(bar->value(), std::min(120, bar->maximum()));
}

} // namespace
