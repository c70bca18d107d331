/*
 * Pairs the school year's six members with the field numbers 0 to 5 and hands that table to the
 * base adapter along with the type id and record name.
 */
#include "models/records/schuljahr_data.h"

namespace kobrix {

namespace {
const FieldTable<SchuljahrData>& fieldTable()
{
    // Built on the first call and kept until exit, so the returned reference outlives the
    // constructor call.
    static const FieldTable<SchuljahrData> table = FieldTable<SchuljahrData>()
                                                       .field(0, &SchuljahrData::schuljahrID)
                                                       .field(1, &SchuljahrData::bezeichnung)
                                                       .field(2, &SchuljahrData::hj1)
                                                       .field(3, &SchuljahrData::hj2)
                                                       .field(4, &SchuljahrData::schule)
                                                       .field(5, &SchuljahrData::bundesland);
    return table;
}
} // namespace

SchuljahrDataAdapter::SchuljahrDataAdapter() : TableRecordAdapter(kTypeId, "SchuljahrData", fieldTable()) {}

} // namespace kobrix
