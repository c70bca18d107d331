#pragma once

// One school year, kept in the root folder's schuljahrbox under its own key.
// A new record starts with an empty school name and the state "Bayern".

#include "models/records/record_fields.h"

namespace kobrix {

class SchuljahrData : public wisp::Record {
public:
    OptText schuljahrID;
    OptText bezeichnung;
    OptDateTime hj1;
    OptDateTime hj2;
    OptText schule = QString();
    OptText bundesland = QStringLiteral("Bayern");
};

class SchuljahrDataAdapter final : public TableRecordAdapter<SchuljahrData> {
public:
    static constexpr int kTypeId = 8;
    SchuljahrDataAdapter();
};

} // namespace kobrix
