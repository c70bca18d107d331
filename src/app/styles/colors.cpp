/*
 * Shifts a colour's lightness by turning RGB into HSL, adding a signed amount and turning the
 * result back into RGB. lighten and darken both go through shifted and differ only in the sign of
 * the amount. Hsl has no alpha, so shifted takes it from the input colour and hands it to fromHsl
 * separately.
 */
#include "styles/colors.h"

#include <algorithm>
#include <cmath>

namespace kobrix {

namespace {

struct Hsl {
    double hue;        // degrees, 0..360
    double saturation; // 0..1
    double lightness;  // 0..1
};

// Computed in doubles from the 8-bit channels, so shifting by 0 gives the
// colour back exactly (QColor's own HSL is held in 16-bit steps).
Hsl toHsl(const QColor& c)
{
    const QColor rgb = c.toRgb();
    const double r = rgb.red() / 255.0;
    const double g = rgb.green() / 255.0;
    const double b = rgb.blue() / 255.0;
    const double max = std::max({r, g, b});
    const double min = std::min({r, g, b});
    const double delta = max - min;
    double hue = 0.0;
    // A grey has delta 0 and keeps hue 0; the test also prevents a division by zero.
    if (delta != 0.0) {
        if (max == r)
            hue = 60.0 * std::fmod((g - b) / delta, 6.0);
        else if (max == g)
            hue = 60.0 * ((b - r) / delta + 2.0);
        else
            hue = 60.0 * ((r - g) / delta + 4.0);
    }
    // fmod keeps the sign of its dividend, so a red with more blue than green comes out negative:
    // (255, 0, 128) gives about -30, which becomes 330.
    if (hue < 0.0)
        hue += 360.0;
    const double lightness = (max + min) / 2.0;
    const double saturation =
        lightness == 1.0 ? 0.0 : std::clamp(delta / (1.0 - std::abs(2.0 * lightness - 1.0)), 0.0, 1.0);
    // Black divides 0 by 0 above, and the resulting NaN is turned into saturation 0 here.
    return {hue, std::isnan(saturation) ? 0.0 : saturation, lightness};
}

QColor fromHsl(const Hsl& hsl, int alpha)
{
    const double chroma = (1.0 - std::abs(2.0 * hsl.lightness - 1.0)) * hsl.saturation;
    const double h = hsl.hue / 60.0;
    const double secondary = chroma * (1.0 - std::abs(std::fmod(h, 2.0) - 1.0));
    // match is the value of the smallest channel; adding it to all three lifts the colour to the
    // wanted lightness.
    const double match = hsl.lightness - chroma / 2.0;
    double r = 0.0;
    double g = 0.0;
    double b = 0.0;
    if (h < 1.0) {
        r = chroma;
        g = secondary;
    } else if (h < 2.0) {
        r = secondary;
        g = chroma;
    } else if (h < 3.0) {
        g = chroma;
        b = secondary;
    } else if (h < 4.0) {
        g = secondary;
        b = chroma;
    } else if (h < 5.0) {
        r = secondary;
        b = chroma;
    } else {
        r = chroma;
        b = secondary;
    }
    const auto channel = [match](double v) {
        return std::clamp(static_cast<int>(std::lround((v + match) * 255.0)), 0, 255);
    };
    return QColor(channel(r), channel(g), channel(b), alpha);
}

QColor shifted(const QColor& color, double delta)
{
    Hsl hsl = toHsl(color);
    // Clamping loses information: lightness 0.95 plus 0.1 ends at 1.0, which is white, and
    // darkening that again gives a grey.
    hsl.lightness = std::clamp(hsl.lightness + delta, 0.0, 1.0);
    return fromHsl(hsl, color.alpha());
}

} // namespace

QColor lighten(const QColor& color, double amount)
{
    return shifted(color, amount);
}

QColor darken(const QColor& color, double amount)
{
    return shifted(color, -amount);
}

} // namespace kobrix
