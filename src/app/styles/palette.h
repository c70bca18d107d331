#pragma once

// The standard colours the screens use by name (the toolkit's usual palette
// shades), kept in one place.

#include <QColor>

namespace kobrix::palette {

inline const QColor pink = QColor::fromRgba(0xFFE91E63);
inline const QColor green = QColor::fromRgba(0xFF4CAF50);
inline const QColor red = QColor::fromRgba(0xFFF44336);
inline const QColor blue = QColor::fromRgba(0xFF2196F3);
inline const QColor blueGrey = QColor::fromRgba(0xFF607D8B);
inline const QColor grey = QColor::fromRgba(0xFF9E9E9E);

} // namespace kobrix::palette
