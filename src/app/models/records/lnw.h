#pragma once

// A written assessment of a class, in lnwbox under its lnwID. aufgaben holds
// per task the maximum points of its subtasks, or in exam-part mode (modus
// true) per part its weight, maximum points (-1 for none) and kind;
// schluessel holds the sixteen thresholds of the grading key. The NT fields
// are those of the make-up date. A stored object: it knows its box and key.

#include "models/records/record_fields.h"
#include "wisp/object/wisp_object.h"

namespace kobrix {

class LNW : public wisp::WispObject {
public:
    OptText lnwID;
    OptDateTime datum;
    OptInt nummer;
    OptInt art; // 1 large, 2 small
    OptText bezeichnung;
    OptNumber gewichtung;
    OptText kurzbezeichnung;
    NumberGrid aufgaben;
    NumberList schluessel;
    OptNumberGrid aufgabenNT;
    OptNumberList schluesselNT;
    OptDateTime datumNT;
    OptBool modus; // null grades only, false tasks and points, true exam parts
    OptNumber inhaltprozent = 0.4;
    OptNumber inhaltprozentNT = 0.4;
};

class LNWAdapter final : public TableRecordAdapter<LNW> {
public:
    static constexpr int kTypeId = 19;
    LNWAdapter();
};

} // namespace kobrix
