#pragma once

#include "styles/standard_hues.h"

#include <QColor>

#include <optional>
#include <vector>

class QWidget;

namespace kobrix {

// A grid of the standard hues in their tones over the window of `context`;
// a click on a swatch (objectName "swatch_<hue>_<tone>") returns its colour,
// leaving by Escape or a click beside the grid returns none. The swatch of
// `current`, if it is one, is framed. Runs through the DialogRunner.
std::optional<QColor> showColourPalettePicker(QWidget* context, std::optional<QColor> current = std::nullopt);

} // namespace kobrix
