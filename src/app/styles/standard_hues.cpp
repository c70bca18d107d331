/*
 * Builds the table of tones on the first call and returns the same table on later ones. Each row
 * starts from one HSV entry and holds ten tones: five mixes towards white, the base itself at
 * index 5, then four mixes towards black.
 */
#include "styles/standard_hues.h"

namespace kobrix {

namespace {

// Hue (degrees), saturation and value of each standard colour; the tones
// mix it with white above and with black below.
struct Hue {
    int h;
    int s;
    int v;
};
constexpr Hue kHues[] = {
    {4, 190, 240},   {340, 200, 233}, {291, 170, 176}, {262, 160, 183}, {231, 160, 181},
    {207, 220, 243}, {199, 230, 244}, {187, 255, 212}, {174, 255, 150}, {122, 145, 175},
    {88, 160, 195},  {66, 180, 220},  {54, 190, 255},  {45, 255, 255},  {36, 255, 255},
    {14, 220, 255},  {16, 80, 121},   {0, 0, 158},     {200, 60, 139},
};
// Shares of white, falling, so a row starts at its lightest tone; 0.9 leaves a tenth of the base.
constexpr double kLighter[] = {0.9, 0.75, 0.55, 0.35, 0.15};
constexpr double kDarker[] = {0.12, 0.25, 0.38, 0.5};

// Linear in each RGB channel, with t = 0 giving a and t = 1 giving b. Alpha is not mixed; the
// result is opaque.
QColor mix(const QColor& a, const QColor& b, double t)
{
    return QColor::fromRgbF(float(a.redF() + (b.redF() - a.redF()) * t),
                            float(a.greenF() + (b.greenF() - a.greenF()) * t),
                            float(a.blueF() + (b.blueF() - a.blueF()) * t));
}

} // namespace

const std::vector<std::vector<QColor>>& standardHueTones()
{
    static const std::vector<std::vector<QColor>> tones = [] {
        std::vector<std::vector<QColor>> out;
        for (const Hue& hue : kHues) {
            const QColor base = QColor::fromHsv(hue.h, hue.s, hue.v);
            std::vector<QColor> row;
            for (double t : kLighter)
                row.push_back(mix(base, Qt::white, t));
            row.push_back(base);
            for (double t : kDarker)
                row.push_back(mix(base, Qt::black, t));
            out.push_back(row);
        }
        return out;
    }();
    return tones;
}

} // namespace kobrix
