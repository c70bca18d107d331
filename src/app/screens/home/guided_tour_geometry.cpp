/*
 * Computes the tour's layout from a step and a window size, with no state of its own. A card takes
 * two passes: tourCardPlacement() and tourCardTextWidth() give the width to wrap at, and
 * tourCardRect() turns the laid-out text's size into the final rectangle. The last two must
 * subtract and add the same padding and border, or the text no longer fits its card.
 */
#include "screens/home/guided_tour_geometry.h"

#include <algorithm>

namespace kobrix {

namespace {

constexpr double kCardInset = 20;
constexpr double kEdgeGap = 20;
constexpr QSizeF kButtonSize(150, 77);

} // namespace

double tourFontSize(double windowHeight)
{
    // The floor of 13 holds up to a height of 520; a height of 800 gives 20.
    return std::max(13.0, windowHeight / 40);
}

int nextTourStep(int step)
{
    // Step 7 gives 8 % 8 = 0, and kNoTourStep gives 0 as well.
    return (step + 1) % kTourSteps;
}

std::optional<TourHole> tourHole(int step, QSizeF window)
{
    const double w = window.width();
    const double h = window.height();
    // The holes carry a margin of 4 on their right and bottom sides; it lies
    // outside the rectangle, so it widens nothing that is undimmed.
    switch (step) {
    case 1:
        return TourHole{QRectF(0, 0.11 * h, 0.7 * w, 0.18 * h), 33};
    case 2:
        return TourHole{QRectF(0, 0.3 * h, 0.7 * w, 0.59 * h), 22};
    case 3:
        return TourHole{QRectF(0.32 * w, 0.29 * h, 0.37 * w, 0.08 * h), 22};
    case 4:
        return TourHole{QRectF(0.69 * w, 0.35 * h, 0.28 * w, 0.44 * h), 22};
    case 5:
        return TourHole{QRectF(0.45 * w, 0, 0.55 * w, 0.1 * h), 22};
    case 6:
        return TourHole{QRectF(0, 0, 0.05 * w, 0.1 * h), 22};
    case 7:
        // Runs past the bottom edge: at a height of 800 from 720 to 840, which puts the lower
        // rounded corners outside the window.
        return TourHole{QRectF(0, 0.9 * h, w, 0.15 * h), 22};
    default:
        return std::nullopt;
    }
}

TourCardPlacement tourCardPlacement(int step, QSizeF window)
{
    const double w = window.width();
    const double h = window.height();
    const QMarginsF all(kCardInset, kCardInset, kCardInset, kCardInset);
    switch (step) {
    case 0:
        return {QPointF(w / 6, 0.2 * h), w / 1.4, std::nullopt, all};
    case 1:
        return {QPointF(55, 0.35 * h), std::nullopt, std::nullopt, all};
    case 2:
        // This step alone fixes the height, so its card does not grow with the text; without
        // padding above and below, the text gets 0.22 of the height less the two borders.
        return {QPointF(20, 0.05 * h), std::nullopt, 0.22 * h, QMarginsF(kCardInset, 0, kCardInset, 0)};
    case 3:
        return {QPointF(0.3 * w, 0.38 * h), std::nullopt, std::nullopt, all};
    case 4:
        return {QPointF(0.1 * w, 0.38 * h), 0.584 * w, std::nullopt, all};
    case 5:
        return {QPointF(0.34 * w, 0.15 * h), 0.45 * w, std::nullopt, all};
    case 6:
        return {QPointF(0.04 * w, 0.2 * h), std::nullopt, std::nullopt, all};
    case 7:
        return {QPointF(0.1 * w, 0.21 * h), std::nullopt, std::nullopt, all};
    default:
        return {};
    }
}

QRectF tourCardRect(const TourCardPlacement& placement, QSizeF textSize)
{
    // Border and padding lie inside the card's size, as a fixed width counts them.
    const double chromeW = placement.padding.left() + placement.padding.right() + 2 * kTourCardBorder;
    // With 20 of padding on each side this is 20 + 20 + 2 * 3 = 46.
    const double chromeH = placement.padding.top() + placement.padding.bottom() + 2 * kTourCardBorder;
    const double width = placement.width.value_or(textSize.width() + chromeW);
    const double height = placement.height.value_or(textSize.height() + chromeH);
    return QRectF(placement.topLeft, QSizeF(width, height));
}

double tourCardTextWidth(const TourCardPlacement& placement, QSizeF window)
{
    const double chrome = placement.padding.left() + placement.padding.right() + 2 * kTourCardBorder;
    const double outer = placement.width.value_or(window.width() - placement.topLeft.x() - kEdgeGap);
    // For step 1 in a window 1000 wide: 1000 - 55 - 20 = 925, less 46 leaves 879. The minimum of 1
    // keeps the width positive in a tiny window, as QTextDocument takes -1 for no wrapping at all.
    return std::max(1.0, outer - chrome);
}

QRectF tourButtonRect(QSizeF window)
{
    // Only the position depends on the window, so the size can be read from the result for an
    // empty one. A window of 1000 × 800 puts the corner at 830, 703.
    return QRectF(
        QPointF(window.width() - kEdgeGap - kButtonSize.width(), window.height() - kEdgeGap - kButtonSize.height()),
        kButtonSize);
}

} // namespace kobrix
