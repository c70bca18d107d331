#pragma once

#include "styles/theme_colors.h"

#include <QColor>
#include <QString>

#include <optional>

namespace kobrix {

// The theme colour rules of styles/theme_colors.h for the setting of the open
// school year. Each reads the `theme` value of the open `settingsbox` and
// fails with the store's WispError when it is not open.

// The `theme` text of the open `settingsbox` (empty when missing or not a text).
QString themeSetting();

QColor getFontColor(std::optional<QColor> col = std::nullopt);
QColor getBackgroundColor();
QColor getSubColor();

} // namespace kobrix
