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
inline const QColor errorRed = QColor::fromRgba(0xFFD32F2F);

// Black at low opacities: the shades of lines, tracks, shadows and dimming.
inline const QColor black12 = QColor(0, 0, 0, 31);
inline const QColor black15 = QColor(0, 0, 0, 38);
inline const QColor black35 = QColor(0, 0, 0, 90);
inline const QColor black38 = QColor(0, 0, 0, 97);

} // namespace kobrix::palette
