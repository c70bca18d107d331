/*
 * Derives text, panel and secondary colours from the theme setting passed in; nothing is kept
 * between calls. The text colour goes by the background's brightness where that background is
 * opaque enough to count.
 */
#include "styles/theme_colors.h"

#include "styles/colors.h"
#include "styles/light_theme.h"

#include <cmath>

namespace kobrix {

namespace {

bool isDark(const QString& themeSetting)
{
    return themeSetting == QLatin1String("dark");
}

QColor themeFontColor(const QString& themeSetting)
{
    return isDark(themeSetting) ? QColor(Qt::white) : QColor(Qt::black);
}

} // namespace

int perceivedBrightness(const QColor& col)
{
    const QColor c = col.toRgb();
    const double r = c.red(), g = c.green(), b = c.blue();
    // Green weighs most and blue least: pure green gives 195 and gets black text from
    // fontColorFor, pure blue gives 86 and gets white.
    return int(std::lround(std::sqrt(0.299 * r * r + 0.587 * g * g + 0.114 * b * b)));
}

QColor fontColorFor(const QString& themeSetting, std::optional<QColor> col)
{
    // A mostly transparent background shows the theme's own background.
    if (!col || col->alpha() < 150)
        return themeFontColor(themeSetting);
    return perceivedBrightness(*col) < 130 ? QColor(Qt::white) : QColor(Qt::black);
}

QColor backgroundColorFor(const QString& themeSetting)
{
    QColor c = isDark(themeSetting) ? darken(QColor::fromRgba(0x1F000000), 0.1)
                                    : darken(LightTheme::theme().scaffoldBackgroundColor, 0.3);
    // Replaces the alpha that came out of darken, so only the RGB part of the colours above
    // matters.
    c.setAlpha(isDark(themeSetting) ? 88 : 24);
    return c;
}

QColor subColorFor(const QString& themeSetting)
{
    return isDark(themeSetting) ? QColor::fromRgba(0xBBBBBBBB) : QColor::fromRgba(0x8A000000);
}

} // namespace kobrix
