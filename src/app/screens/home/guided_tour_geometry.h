#pragma once

// Where the guided tour of the home screen puts its parts, as functions of
// the window size alone: the text size, the clear hole of each step, the
// place of each step's card and the step button. Steps are 0 to 7; -1 means
// no tour.

#include <QMarginsF>
#include <QPointF>
#include <QRectF>
#include <QSizeF>

#include <optional>

namespace kobrix {

inline constexpr int kTourSteps = 8;
inline constexpr int kNoTourStep = -1;

// Text size of the cards (and of the weekly-report hint): the larger of
// 13 and a fortieth of the window height.
double tourFontSize(double windowHeight);

// The step after `step`; after the last one the first again.
int nextTourStep(int step);

// The undimmed region of a step: a rectangle with rounded corners.
struct TourHole {
    QRectF rect;
    double radius = 0;
};

// The hole of steps 1 to 7 in a window of `window`; none on step 0 (and
// outside 0..7). The holes are fractions of the window, so they follow a
// resize.
std::optional<TourHole> tourHole(int step, QSizeF window);

// Where a step's card lies: its top-left corner in the window, its fixed
// width and height where it has one (else as the text needs) and the space
// between its border and its text.
struct TourCardPlacement {
    QPointF topLeft;
    std::optional<double> width;
    std::optional<double> height;
    QMarginsF padding;
};

inline constexpr double kTourCardBorder = 3;
inline constexpr double kTourCardRadius = 5;

TourCardPlacement tourCardPlacement(int step, QSizeF window);

// The card's rectangle for a text of `textSize` (laid out to fit the width
// the placement leaves it): a fixed width or height wins over the text's.
QRectF tourCardRect(const TourCardPlacement& placement, QSizeF textSize);

// The widest text a card may hold: its fixed width less padding and border,
// or, where the width follows the text, what is left up to 20 before the
// window's right edge (so a long line wraps instead of running out of the
// window).
double tourCardTextWidth(const TourCardPlacement& placement, QSizeF window);

// The step button: 150 × 77, 20 from the right and the bottom edge.
QRectF tourButtonRect(QSizeF window);

} // namespace kobrix
