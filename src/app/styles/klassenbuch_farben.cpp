/*
 * Finds the recipe for a code in a fixed table and computes its colour anew on each call. The
 * lightness shift comes first and the fixed channel value second, so the shift cannot alter that
 * value. A code without a row gives nullopt.
 */
#include "styles/klassenbuch_farben.h"

#include "styles/colors.h"

#include <QColor>

#include <array>

namespace kobrix {

namespace {

// A few base colours, lightened or darkened; one channel may then be set to
// a fixed value.
struct Rezept {
    qint64 code;
    QRgb base;
    double lightnessShift; // negative darkens
    char channel;          // 'g', 'b' or 0 for none
    int channelValue;
};

constexpr QRgb kTeal200 = 0xFF80CBC4;
constexpr QRgb kYellow400 = 0xFFFFEE58;

// Codes jump from 13 to 18, so a row is found by its code and not by its index. The size must
// match the rows: a larger one would add a zeroed row that answers to code 0.
constexpr std::array<Rezept, 14> kRezepte{{
    {1, kTeal200, -0.1, 'b', 211},
    {2, kTeal200, -0.05, 'b', 200},
    {3, kTeal200, -0.01, 'b', 188},
    {4, 0xFFFFDE42, 0.0, 0, 0},
    {5, kYellow400, -0.03, 0, 0},
    {6, 0xFFFF6428, 0.066, 0, 0},
    {7, 0xFFFF6930, 0.06, 0, 0},
    {8, 0xFF00FF00, 0.15, 0, 0},
    {9, 0xFF00FF00, 0.16, 'b', 100},
    {10, kTeal200, -0.06, 'g', 0xDE},
    {11, kTeal200, 0.0, 0, 0},
    {12, 0xFF40C4FF, 0.0, 0, 0},
    {13, 0xFFB2FF59, 0.0, 0, 0},
    {18, 0xFFFF581E, 0.066, 0, 0},
}};

} // namespace

std::optional<QRgb> klassenbuchStandardFarbe(qint64 code)
{
    for (const Rezept& r : kRezepte) {
        if (r.code != code)
            continue;
        const QColor base = QColor::fromRgba(r.base);
        QColor c = r.lightnessShift > 0   ? lighten(base, r.lightnessShift)
                   : r.lightnessShift < 0 ? darken(base, -r.lightnessShift)
                                          : base;
        // Code 9 shifts pure green to (82, 255, 82), and setting blue then makes it (82, 255,
        // 100).
        if (r.channel == 'g')
            c.setGreen(r.channelValue);
        else if (r.channel == 'b')
            c.setBlue(r.channelValue);
        return c.rgba();
    }
    return std::nullopt;
}

} // namespace kobrix
