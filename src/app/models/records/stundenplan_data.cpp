/*
 * Lists the timetable slot's four members under the numbers 0 to 3 for the base adapter, which
 * receives the table at construction.
 */
#include "models/records/stundenplan_data.h"

namespace kobrix {

namespace {
const FieldTable<StundenplanData>& fieldTable()
{
    // The members all have the type OptText, so swapping two of them here would still compile.
    static const FieldTable<StundenplanData> table = FieldTable<StundenplanData>()
                                                         .field(0, &StundenplanData::klassenID)
                                                         .field(1, &StundenplanData::dienst)
                                                         .field(2, &StundenplanData::inhalt)
                                                         .field(3, &StundenplanData::raum);
    return table;
}
} // namespace

StundenplanDataAdapter::StundenplanDataAdapter() : TableRecordAdapter(kTypeId, "StundenplanData", fieldTable()) {}

} // namespace kobrix
