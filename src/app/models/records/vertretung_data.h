#pragma once

// A substitution (wert > 0, extra lessons) or cancellation (wert < 0). vID is
// the record's own key in vertretungsbox, set after the first store.

#include "models/records/record_fields.h"

namespace kobrix {

class VertretungData : public wisp::Record {
public:
    OptText stufe;
    OptText buchstabe;
    OptDateTime datum;
    OptInt vID;
    OptInt wert;
};

class VertretungDataAdapter final : public TableRecordAdapter<VertretungData> {
public:
    static constexpr int kTypeId = 5;
    VertretungDataAdapter();
};

} // namespace kobrix
