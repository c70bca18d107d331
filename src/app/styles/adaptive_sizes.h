#pragma once

#include <QSizeF>

class QWidget;

namespace kobrix {

// A size worked out from the window (a fraction of its width or height, a
// scaled font size) as whole pixels: rounded to the nearest, at least 1, so
// a tiny window never asks for a zero or negative size.
int toPixels(double size);
// The same rounded to the nearest only, where 0 is a size too (a hidden
// column is 0 wide).
int roundedPixels(double size);

// Font-size rules of the adaptive text views. W and H are the width and
// height the decision is based on (normally the window's); every comparison
// is strict, so a window exactly 680 wide falls into the smaller step.

// Base pixel size of AdaptiveText: 18, 15, 14, 13, 12 or 10.
int adaptiveTextBaseSize(QSizeF size);
// Base pixel size of AdaptiveTextTable and AdaptiveRichText: 15, 14, 13, 12 or 10.
int adaptiveTextTableBaseSize(QSizeF size);
// Base pixel size of AdaptiveTextSitzkachel: 13, 11, 10, 9, 8, 7 or 3.
int adaptiveSitzkachelBaseSize(QSizeF size);

// Line limit of AdaptiveText and AdaptiveTextTable: maxLines, but 1 in a
// window lower than 330.
int adaptiveTextLines(QSizeF size, int maxLines);
// Line limit of AdaptiveTextSitzkachel: 2 above a height of 700, else 1.
int adaptiveSitzkachelLines(QSizeF size);

// Font size of menu entries: min(W / 70, 14) - 1, so at most 13.
double getFontsizeMenue(double windowWidth);
// The same for the window that `context` lies in (0 without a context).
double getFontsizeMenue(const QWidget* context);

} // namespace kobrix
