#pragma once

// One occupied slot of the weekly timetable (key: weekday x 100 + row position).

#include "models/records/record_fields.h"

namespace kobrix {

class StundenplanData : public wisp::Record {
public:
    OptText klassenID;
    OptText dienst;
    OptText inhalt;
    OptText raum;
};

class StundenplanDataAdapter final : public TableRecordAdapter<StundenplanData> {
public:
    static constexpr int kTypeId = 7;
    StundenplanDataAdapter();
};

} // namespace kobrix
