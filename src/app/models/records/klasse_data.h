#pragma once

// One class or course of the school year. klassenID (class name, "§", subject,
// "_", microsecond stamp) also names the class's folder; a null weight counts as 1.

#include "models/records/record_fields.h"

namespace kobrix {

class KlasseData : public wisp::Record {
public:
    OptText klassenID;
    OptText farbe;
    qint64 reserviert = -1;
    OptText fach;
    OptText kurzbezeichnung;
    OptText klassenname;
    OptBool oberstufe = false;
    OptInt isSprache = 0;
    OptInt gewichtungKLN = 1;
    OptInt gewichtungGLN = 1;
};

class KlasseDataAdapter final : public TableRecordAdapter<KlasseData> {
public:
    static constexpr int kTypeId = 2;
    KlasseDataAdapter();
};

} // namespace kobrix
