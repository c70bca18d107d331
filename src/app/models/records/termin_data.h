#pragma once

// An appointment or reminder of the teacher. terminID is the record's own key
// in terminbox, set after the first store; merker starts false.

#include "models/records/record_fields.h"

namespace kobrix {

class TerminData : public wisp::Record {
public:
    OptText content;
    OptDateTime datum;
    OptText begin;
    OptText end;
    OptText klasse;
    OptBool merker = false;
    OptInt terminID;
};

class TerminDataAdapter final : public TableRecordAdapter<TerminData> {
public:
    static constexpr int kTypeId = 4;
    TerminDataAdapter();
};

} // namespace kobrix
