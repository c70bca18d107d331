#pragma once

// The topic, homework and reminder of one class's lesson on one day.

#include "models/records/record_fields.h"

namespace kobrix {

class Stundenthema : public wisp::Record {
public:
    OptText content;
    OptDateTime datum;
    OptText klassenID;
    OptBool erledigt;
    OptText hausaufgabe;
    OptText erinnerung;
};

class StundenthemaAdapter final : public TableRecordAdapter<Stundenthema> {
public:
    static constexpr int kTypeId = 6;
    StundenthemaAdapter();
};

} // namespace kobrix
