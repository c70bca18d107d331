#pragma once

// One class-register entry about one pupil on one day, in the school year's
// klassenbuchbox. Store and look entries up only through the functions of
// klassenbuch_store.h: the key scheme (day text, sid, art, no separator) is
// ambiguous on its own. Readers use only entries with ausgeblendet == false.

#include "models/records/record_fields.h"

namespace kobrix {

class KlassenbuchEintrag : public wisp::Record {
public:
    // Kinds of entry (art).
    static constexpr qint64 kAbwesend = 1;
    static constexpr qint64 kZuSpaet = 2;
    static constexpr qint64 kJoker = 3;
    static constexpr qint64 kHausaufgabe = 4;
    static constexpr qint64 kMaterial = 5;
    static constexpr qint64 kKonsequenz = 6;
    static constexpr qint64 kMassnahme = 7;
    static constexpr qint64 kStoerung = 18;
    static constexpr qint64 kErinnerung = 44; // the teacher's own reminder

    KlassenbuchEintrag() = default;
    KlassenbuchEintrag(OptInt sid, OptDateTime datum, OptInt art);

    OptText eintragID;
    OptInt sid;
    OptDateTime datum;
    OptInt art;
    OptText bezeichnung;
    OptBool erledigt = false;
    OptBool folge = false;
    OptText folgeID;
    OptText bemerkung = QString();
    OptDateTime termin;
    OptDateTime reserveDatum;
    OptText reserveText;
    OptText details;
    OptBool ausgeblendet = false;
    OptInt anzahl = 1; // negative on the carry entry of a counter reset
};

// Writes the fields in the order 0, 1, 2, 3, 4, 8, 5, 6, 7, 9 ... 14.
class KlassenbuchEintragAdapter final : public TableRecordAdapter<KlassenbuchEintrag> {
public:
    static constexpr int kTypeId = 9;
    KlassenbuchEintragAdapter();
};

} // namespace kobrix
