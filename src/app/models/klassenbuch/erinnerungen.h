#pragma once

// A pupil's reminder list: own reminders (kind 44) and, as the class's
// switches say, open missing homework, consequences and measures. The list
// dialog and the seating plan's red border read it from here.

#include "models/klassenbuch/klassenbuch_index.h"
#include "models/records/klassenbuch_store.h"

#include <QDate>
#include <QStringList>

#include <vector>

namespace kobrix::klassenbuch {

struct ErinnerungsSchalter {
    bool hausaufgabe = true; // erinnerungHA
    bool konsequenz = true;  // erinnerungKon
    bool massnahme = true;   // erinnerungMass
};
// The switches of the open class (settingsboxKlasse; missing = true).
ErinnerungsSchalter erinnerungsSchalter(const wisp::Box<wisp::Value>& settingsKlasse);

// The texts of the list and, at the same positions, the keys the entries
// are stored under: own reminders, then missing homework, consequences and
// measures, each in date order; only entries not done, never a carry.
struct ErinnerungsListe {
    QStringList texte;
    std::vector<wisp::Key> keys;
};
ErinnerungsListe generateListItems(const wisp::Box<KlassenbuchEintrag>& box, qint64 sid,
                                   const ErinnerungsSchalter& schalter);
// Whether that list has an entry, without making its texts.
bool hatErinnerung(const wisp::Box<KlassenbuchEintrag>& box, qint64 sid, const ErinnerungsSchalter& schalter);

// Marks the entry stored under key as done, under that same key; false when
// no entry is stored there. A store error is passed on.
bool abhaken(const wisp::Box<KlassenbuchEintrag>& box, const wisp::Key& key);

// A new reminder of the pupil for `heute` at the first whole hour of that day
// whose key is free.
KlassenbuchWrite neueErinnerung(const wisp::Box<KlassenbuchEintrag>& box, qint64 sid, const QString& text,
                                const QDate& heute);

} // namespace kobrix::klassenbuch
