#pragma once

#include <QColor>
#include <QString>

#include <optional>

namespace kobrix {

// Colours that follow the school year's theme setting (the `theme` value of
// `settingsbox`): "dark" selects the dark variants, anything else (or none)
// the light ones. These are the rules for a given setting; the wrappers that
// read the setting from the store are in ui/theme_setting.h.

// Text colour for the background `col`: with no colour or one with an alpha
// below 150 white in the dark theme and black otherwise; else white when the
// perceived brightness of `col` is below 130, black from 130 on.
QColor fontColorFor(const QString& themeSetting, std::optional<QColor> col);

// Perceived brightness of a colour: the nearest integer to
// sqrt(0.299 R² + 0.587 G² + 0.114 B²), R, G, B in 0..255.
int perceivedBrightness(const QColor& col);

// Background of panels: in the dark theme black12 darkened by 0.1 with an
// alpha of 88, otherwise the white scaffold background darkened by 0.3 with
// an alpha of 24.
QColor backgroundColorFor(const QString& themeSetting);

// Colour of secondary text: 0xBBBBBBBB in the dark theme, black at 54 % otherwise.
QColor subColorFor(const QString& themeSetting);

} // namespace kobrix
