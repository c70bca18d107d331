#pragma once

// One oral grade (art 1) or impression (art 2) of a pupil on a day, in the
// class's notenbox under notenKey(datum, sid, art). A direct grade carries no
// criteria ratings; a worked-out one carries the ratings and the maxima the
// criteria had when it was rated. Readers count only geloescht == false.

#include "models/records/record_fields.h"

namespace kobrix {

class NotenEintrag : public wisp::Record {
public:
    OptDateTime datum; // the day, at midnight
    qint64 sid = 0;
    qint64 art = 1;
    qint64 note = 0;
    OptNumber wert1;
    OptNumber wert2;
    OptNumber wert3;
    OptNumber wert4;
    OptNumber wert5;
    OptNumber max1;
    OptNumber max2;
    OptNumber max3;
    OptNumber max4;
    OptNumber max5;
    OptText bemerkung;
    OptText tendenz;  // "+", "-" or empty
    OptInt kategorie; // 2 contribution, 3 oral test, 4 presentation, 5 hand-in
    double gewichtung = 1.0;
    OptBool direkt;
    OptBool geloescht = false;
    OptText notenID;
    OptInt variante = 0;
    OptNumber wert6;
    OptNumber max6;
};

class NotenEintragAdapter final : public TableRecordAdapter<NotenEintrag> {
public:
    static constexpr int kTypeId = 10;
    NotenEintragAdapter();
};

} // namespace kobrix
