#pragma once

#include <QDate>
#include <QtGlobal>

class QWidget;

namespace kobrix {

// "Konsequenz eintragen": one of the class's five consequence options for
// pupil sid on `day`, with an optional reason and details. Returns when the
// dialog closes; nothing is stored unless "Speichern" stored it.
void popupKonsequenz(QWidget* context, const QDate& day, qint64 sid);

} // namespace kobrix
