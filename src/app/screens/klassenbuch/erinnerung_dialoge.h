#pragma once

#include <QtGlobal>

class QWidget;

namespace kobrix {

// The pupil's reminder list in a dialog titled "    Erinnerungen"; returns
// when it closes.
void createErinnerungsListe(QWidget* context, qint64 sid);
// "Erinnerung hinzufügen": a new reminder of the pupil for today; returns
// when the dialog closes. A store error shows in red and keeps it open.
void popupErinnerung(QWidget* context, qint64 sid);

} // namespace kobrix
