#include "styles/palette.h"
#include "ui/bar_icon_button.h"
#include "ui/delete_button.h"
#include "ui/save_button.h"

#include <QHelpEvent>
#include <QPainter>
#include <QTest>
#include <QToolTip>

#include <cmath>
#include <gtest/gtest.h>

using namespace kobrix;

TEST(SaveButton, DisabledLooksGreyIgnoresClicksButShowsTooltip)
{
    int presses = 0;
    SaveButton button([&] { ++presses; }, {.enabled = false, .tooltip = QStringLiteral("Speichern und zurück")});
    button.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&button));

    EXPECT_EQ(button.currentFill().rgba(), 0x1F000000u);
    QTest::mouseClick(&button, Qt::LeftButton);
    button.click();
    EXPECT_EQ(presses, 0);

    QHelpEvent help(QEvent::ToolTip, QPoint(5, 5), button.mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(&button, &help);
    EXPECT_TRUE(QToolTip::isVisible());
    EXPECT_EQ(QToolTip::text(), QStringLiteral("Speichern und zurück"));
    QToolTip::hideText();

    button.setEnabled(true);
    QColor primary70 = QColor::fromRgba(0xFF0B85B1);
    primary70.setAlpha(179);
    EXPECT_EQ(button.currentFill(), primary70);
    QTest::mouseClick(&button, Qt::LeftButton);
    EXPECT_EQ(presses, 1);
}

TEST(SaveButton, LabelAndIconOrder)
{
    SaveButton plain(nullptr);
    EXPECT_EQ(plain.look().label, QStringLiteral(" Speichern"));
    EXPECT_EQ(plain.look().leadingGlyph, RoundedBoxButton::Glyph::Check);
    EXPECT_TRUE(plain.look().trailingIcon.isNull());
    EXPECT_EQ(plain.toolTip(), QStringLiteral("Speichern"));

    QPixmap arrow(16, 16);
    arrow.fill(Qt::black);
    SaveButton withIcon(nullptr, {.text = QStringLiteral("Nächster"), .icon = QIcon(arrow), .width = 150});
    EXPECT_EQ(withIcon.look().label, QStringLiteral(" Nächster "));
    EXPECT_EQ(withIcon.look().leadingGlyph, RoundedBoxButton::Glyph::None);
    EXPECT_FALSE(withIcon.look().trailingIcon.isNull());
    EXPECT_EQ(withIcon.sizeHint(), QSize(150, 36));

    // The drawn icon is white and sits right of the label; the left end of
    // the box holds no white at the icon's height.
    withIcon.resize(withIcon.sizeHint());
    const QImage img = withIcon.grab().toImage();
    auto whiteIn = [&img](int x0, int x1) {
        int n = 0;
        for (int x = x0; x < x1; ++x)
            for (int y = 12; y < 24; ++y)
                n += img.pixelColor(x, y).lightness() > 240;
        return n;
    };
    EXPECT_EQ(whiteIn(2, 12), 0);
    EXPECT_GT(whiteIn(100, 140), 20);
}

TEST(DeleteButton, LooksFixedAndAlwaysRuns)
{
    int presses = 0;
    DeleteButton button([&] { ++presses; }, QStringLiteral("LNW löschen"));
    EXPECT_EQ(button.look().label, QStringLiteral("  LNW löschen  "));
    EXPECT_EQ(button.look().leadingGlyph, RoundedBoxButton::Glyph::Clear);
    EXPECT_EQ(button.currentFill().rgba(), 0xFFE57373u);
    EXPECT_EQ(button.sizeHint().height(), 36);
    button.resize(button.sizeHint());
    button.show();
    QTest::mouseClick(&button, Qt::LeftButton);
    // The 20 free pixels at either side are not part of the button.
    QTest::mouseClick(&button, Qt::LeftButton, {}, QPoint(5, 18));
    EXPECT_EQ(presses, 1);
}

// On a coloured bar the button lights up with translucent white while the
// pointer is on it and more while it is pressed, so the white icon (or the
// logo) still stands out; the bar's colour comes back when the pointer goes.
TEST(BarIconButton, LightsUpTranslucentlyWhileHoveredOrPressed)
{
    struct Leiste : QWidget {
        void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), palette::blue); }
    } bar;
    bar.resize(200, 80);
    auto* button = new BarIconButton(&bar);
    button->setGeometry(20, 10, 66, 55);
    QPixmap weiss(20, 20);
    weiss.fill(Qt::white);
    button->setIcon(QIcon(weiss));
    button->setIconSize(QSize(20, 20));
    bar.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&bar));

    // Beside the icon, inside the panel's rounded corners.
    const QPoint neben = button->geometry().topLeft() + QPoint(8, 8);
    const auto farbe = [&] { return bar.grab().toImage().pixelColor(neben); };
    const auto ueberWeiss = [](int alpha) {
        const double a = alpha / 255.0;
        const auto mix = [a](int c) { return int(std::lround(c * (1 - a) + 255 * a)); };
        return QColor(mix(palette::blue.red()), mix(palette::blue.green()), mix(palette::blue.blue()));
    };
    const auto nahe = [](const QColor& a, const QColor& b) {
        return std::abs(a.red() - b.red()) <= 2 && std::abs(a.green() - b.green()) <= 2 &&
               std::abs(a.blue() - b.blue()) <= 2;
    };
    EXPECT_EQ(farbe(), palette::blue);
    const QPoint mitte = button->rect().center();
    QTest::mouseMove(button, mitte);
    ASSERT_TRUE(QTest::qWaitFor([&] { return button->underMouse(); }));
    EXPECT_TRUE(nahe(farbe(), ueberWeiss(40))) << farbe().name().toStdString();
    QTest::mousePress(button, Qt::LeftButton, {}, mitte);
    EXPECT_TRUE(nahe(farbe(), ueberWeiss(70))) << farbe().name().toStdString();
    QTest::mouseRelease(button, Qt::LeftButton, {}, mitte);
    QTest::mouseMove(&bar, QPoint(150, 40));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !button->underMouse(); }));
    EXPECT_EQ(farbe(), palette::blue);
    // The pointer leaves the window, so no later window opens under it.
    QTest::mouseMove(&bar, QPoint(-500, -500));
}
