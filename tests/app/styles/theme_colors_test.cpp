/*
 * Pins the colours derived from a theme name and an optional background, and the fixed values of
 * the light theme. A background counts for the font colour only from alpha 150 on; below that, or
 * without one, the theme name decides.
 */
#include "styles/light_theme.h"
#include "styles/theme_colors.h"

#include <QApplication>

#include <gtest/gtest.h>

using namespace kobrix;

TEST(ThemeColors, FontColorFollowsThemeWithoutOpaqueBackground)
{
    const QColor white(Qt::white), black(Qt::black);
    struct Case {
        const char* theme;
        std::optional<QColor> col;
        QColor expected;
    };
    const Case cases[] = {
        {"dark", std::nullopt, white},
        {"", std::nullopt, black},
        {"hell", std::nullopt, black},
        // Alpha below 150: the colour itself does not count.
        {"dark", QColor(255, 255, 255, 149), white},
        {"light", QColor(0, 0, 0, 149), black},
        // From alpha 150 on the brightness decides, whatever the theme.
        {"dark", QColor(255, 255, 255, 150), black},
        {"light", QColor(0, 0, 0, 150), white},
        {"light", QColor::fromRgba(0xFF0B85B1), white},
        {"dark", QColor(Qt::yellow), black},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.theme);
        EXPECT_EQ(fontColorFor(QString::fromLatin1(c.theme), c.col), c.expected);
    }
}

TEST(ThemeColors, BrightnessThresholdIs130)
{
    // sqrt(0.299) * 237 = 129.59 -> 130; 236 gives 129.05 -> 129.
    EXPECT_EQ(perceivedBrightness(QColor(237, 0, 0)), 130);
    EXPECT_EQ(perceivedBrightness(QColor(236, 0, 0)), 129);
    // A brightness of 130 already takes black and 129 still white, so the rounding in
    // perceivedBrightness decides here: without it, 129.59 would fall short of 130.
    EXPECT_EQ(fontColorFor(QString(), QColor(237, 0, 0)), QColor(Qt::black));
    EXPECT_EQ(fontColorFor(QString(), QColor(236, 0, 0)), QColor(Qt::white));
    EXPECT_EQ(perceivedBrightness(QColor(Qt::white)), 255);
}

TEST(ThemeColors, BackgroundAndSubColor)
{
    EXPECT_EQ(backgroundColorFor(QStringLiteral("dark")), QColor(0, 0, 0, 88));
    // White at lightness 0.7: 178.5 rounds to 179.
    EXPECT_EQ(backgroundColorFor(QStringLiteral("light")), QColor(179, 179, 179, 24));
    EXPECT_EQ(backgroundColorFor(QString()), QColor(179, 179, 179, 24));

    EXPECT_EQ(subColorFor(QStringLiteral("dark")).rgba(), 0xBBBBBBBBu);
    // rgba() is compared as AARRGGBB, so the alpha counts too: 0x8A is 138 of 255, about 54 %
    // black.
    EXPECT_EQ(subColorFor(QStringLiteral("light")).rgba(), 0x8A000000u);
}

TEST(LightTheme, ColoursAndFont)
{
    const Theme& t = LightTheme::theme();
    EXPECT_EQ(t.primaryColor.rgba(), 0xFF0B85B1u);
    EXPECT_EQ(t.focusColor.rgba(), 0x660B61A6u);
    EXPECT_EQ(t.primaryColorLight.rgba(), 0x1A000000u);
    EXPECT_EQ(t.palette.color(QPalette::Window), QColor(Qt::white));
    // family() returns the name that was asked for, not the font found for it, so this holds on a
    // machine without Roboto too.
    EXPECT_EQ(t.font.family(), QStringLiteral("Roboto"));
}
