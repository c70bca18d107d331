#pragma once

// A seat tap in the seating plan's tap mode `art` on pupil sid, on the class
// hub's lesson date: records, removes or asks about the pupil's register entry
// of that kind and day, toggles a mark on the pupil record, or opens the
// dialog of the mode (klassenbuch_hooks.h). The boxes klassenbuchbox,
// pupilbox and notenbox must be open.

#include <QDateTime>
#include <QtGlobal>

class QWidget;

namespace kobrix {

void saveEintrag(QWidget* context, qint64 sid, qint64 art, const QDateTime& datum);

} // namespace kobrix
