#pragma once

// The four summary cells that open a pupil's row in the grade overview
// ("Note", "Ø ges", "Ø gLN", "Ø kLN") and the grade sheet, as texts and
// flags for the view to place.

#include "models/grades/noten_schnitte.h"

#include <QColor>
#include <QString>

namespace kobrix {

struct NotenZusammenfassung {
    // The suggested final grade ("3", "12") or "-".
    QString note;
    // The teacher took the other grade; the grade is shown in dark red
    // (also where the choice has no effect).
    bool paednote = false;
    // Black, or for paednote red darkened by 0.25.
    QColor noteFarbe;
    QString schnittGes;
    QString schnittGLN;
    QString schnittKLN;
    // The overall average the pedagogical decision is made for.
    Schnitt ges;
    // A tap on the suggested grade opens the pedagogical decision.
    bool entscheidungMoeglich = false;
};

// Computes the large, then the small, then the overall average of pupil sid
// (the order getSchnittGes needs) and the suggested grade. `punkte`: the
// class grades in points 0 to 15.
NotenZusammenfassung notenZusammenfassung(NotenSchnitte& schnitte, qint64 sid, const KlasseData& klasse, bool punkte,
                                          bool paednote);

// Whether the open class grades in points: unless settingsboxKlasse holds
// oberstufe false.
bool punkteSkala(const wisp::Box<wisp::Value>& settingsboxKlasse);

} // namespace kobrix
