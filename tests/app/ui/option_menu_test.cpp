#include "app/support/class_boxes_fixture.h"
#include "ui/option_menu.h"

#include <QCoreApplication>
#include <QLabel>
#include <QSlider>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

using namespace kobrix;
using namespace kobrix::test;

namespace {

class OptionMenuTest : public ClassBoxesFixture {};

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
    window.resize(1280, 800);
    (new QVBoxLayout(&window))->addWidget(menu);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_EQ(labelSize(*menu, QStringLiteral("Schriftgröße")), 13); // min(1280 / 70, 14) - 1

    auto* slider = menu->findChild<QSlider*>(QStringLiteral("slider"));
    menu->setLabelSize(16.4);
    EXPECT_EQ(labelSize(*menu, QStringLiteral("Schriftgröße")), 16);
    EXPECT_EQ(menu->findChild<QSlider*>(QStringLiteral("slider")), slider);

    // The collapsed bar's label keeps the window's size.
    menu->findChild<QToolButton*>(QStringLiteral("menuHide"))->click();
    QCoreApplication::processEvents();
    EXPECT_EQ(labelSize(*menu, QStringLiteral("Menü einblenden")), 13);
}

} // namespace
