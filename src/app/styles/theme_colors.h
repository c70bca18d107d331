#pragma once

#include <QColor>
#include <QString>

#include <optional>

namespace kobrix {

// Colours that follow the school year's theme setting (the `theme` value of
// `settingsbox`): "dark" selects the dark variants, anything else the light
// ones. These are the pure rules; the caller passes the setting.

// Text colour for the background `col`: with no colour or one with an alpha
// below 150 white in the dark theme and black otherwise; else white when the
// perceived brightness of `col` is below 130, black from 130 on.
QColor getFontColor(const QString& themeSetting, std::optional<QColor> col = std::nullopt);

// Perceived brightness of a colour: the nearest integer to
// sqrt(0.299 R² + 0.587 G² + 0.114 B²), R, G, B in 0..255.
int perceivedBrightness(const QColor& col);

// Colour of secondary text: 0xBBBBBBBB in the dark theme, black at 54 % otherwise.
QColor getSubColor(const QString& themeSetting);

} // namespace kobrix
