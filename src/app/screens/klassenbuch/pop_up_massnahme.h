#pragma once

#include <QDate>
#include <QtGlobal>

class QWidget;

namespace kobrix {

// "Ordnungsmaßnahme eintragen": one of the class's four measure options for
// pupil sid on `day` with an optional remark; with a follow-up date also a
// "Nacharbeit" appointment. Returns when the dialog closes; nothing is stored
// unless "Speichern" stored it.
void popupMassnahme(QWidget* context, const QDate& day, qint64 sid);

} // namespace kobrix
