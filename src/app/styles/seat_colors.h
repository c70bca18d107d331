#pragma once

// The fixed colours of the seat tiles of the seating plans.

#include <QColor>

namespace kobrix::palette::seat {

inline const QColor selected = QColor::fromRgba(0xFFFCE4EC);
inline const QColor zufall = QColor::fromRgba(0xFFEC407A);
inline const QColor offeneErinnerung = QColor::fromRgba(0xFFFFCCBC);
// Lightened by 0.4 for a grade and an impression of the lesson date.
inline const QColor noteBasis = QColor::fromRgba(0xFF03A9F4);
inline const QColor einschaetzungBasis = QColor::fromRgba(0xFF4CAF50);
inline const QColor borderRed = QColor::fromRgba(0xFFF44336);
inline const QColor borderObserved = QColor::fromRgba(0xFF0B85B1);
inline const QColor borderPlain = QColor::fromRgba(0xFF9E9E9E);
inline const QColor counterRed = QColor::fromRgba(0xFFF44336);
inline const QColor counterGrey = QColor::fromRgba(0xFF9E9E9E);
// The rename hint of the rooms dialog and its tiles.
inline const QColor raumKachel = QColor::fromRgba(0xFFC8E6C9);
inline const QColor raumTitel = QColor::fromRgba(0xFF424242);
// The hover of a row of the pupil picker.
inline const QColor pickerHover = QColor::fromRgba(0xFFE3F2FD);

} // namespace kobrix::palette::seat
