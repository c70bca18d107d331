/*
 * Turns a window or basis size into font sizes and line limits through fixed steps, tested from
 * the largest down so that the first match wins. The functions keep no state, and the text views
 * call them again at each refresh.
 */
#include "styles/adaptive_sizes.h"

#include <QWidget>

#include <algorithm>
#include <cmath>

namespace kobrix {

int toPixels(double size)
{
    // Without the lower bound, 0.4 would round to 0, which is no valid font pixel size.
    return std::max(1, roundedPixels(size));
}

int roundedPixels(double size)
{
    return int(std::lround(size));
}

int adaptiveTextBaseSize(QSizeF size)
{
    const double w = size.width();
    if (w > 1100)
        return 18;
    if (w > 900)
        return 15;
    if (w > 800)
        return 14;
    if (w > 760)
        return 13;
    if (w > 680)
        return 12;
    return 10;
}

int adaptiveTextTableBaseSize(QSizeF size)
{
    const double w = size.width();
    const double h = size.height();
    // Both limits of a step must be exceeded: 700 by 600 fails here on its height and gets 14 from
    // the next step.
    if (w > 680 && h > 750)
        return 15;
    if (w > 520 && h > 550)
        return 14;
    if (w > 420 && h > 400)
        return 13;
    if (w > 320)
        return 12;
    return 10;
}

int adaptiveSitzkachelBaseSize(QSizeF size)
{
    const double w = size.width();
    if (w > 900)
        return 13;
    if (w > 800)
        return 11;
    if (w > 760)
        return 10;
    if (w > 640)
        return 9;
    if (w > 520)
        return 8;
    if (w > 320)
        return 7;
    return 3;
}

int adaptiveTextLines(QSizeF size, int maxLines)
{
    return size.height() < 330 ? 1 : maxLines;
}

int adaptiveSitzkachelLines(QSizeF size)
{
    return size.height() > 700 ? 2 : 1;
}

double getFontsizeMenue(double windowWidth)
{
    // The cap takes effect from a width of 980; at 700 the result is 10 - 1 = 9.
    return std::min(windowWidth / 70.0, 14.0) - 1.0;
}

double getFontsizeMenue(const QWidget* context)
{
    return getFontsizeMenue(context ? double(context->window()->width()) : 0.0);
}

} // namespace kobrix
