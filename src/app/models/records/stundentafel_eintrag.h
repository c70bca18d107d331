#pragma once

// One row of the bell schedule: a lesson (nummer 1, 2, ...) or a break (-1),
// with begin and end as "HH:MM".

#include "models/records/record_fields.h"

namespace kobrix {

class StundentafelEintrag : public wisp::Record {
public:
    OptInt nummer;
    OptText art;
    OptText begin;
    OptText end;
};

class StundentafelEintragAdapter final : public TableRecordAdapter<StundentafelEintrag> {
public:
    static constexpr int kTypeId = 3;
    StundentafelEintragAdapter();
};

} // namespace kobrix
