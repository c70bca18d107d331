/*
 * Maps an appointment's seven members to the numbers 0 to 6 and passes the table to the base
 * adapter.
 */
#include "models/records/termin_data.h"

namespace kobrix {

namespace {
const FieldTable<TerminData>& fieldTable()
{
    // Only numbers and members are tied here; the false that merker starts with comes from the
    // class. begin and end are texts, unlike datum.
    static const FieldTable<TerminData> table = FieldTable<TerminData>()
                                                    .field(0, &TerminData::content)
                                                    .field(1, &TerminData::datum)
                                                    .field(2, &TerminData::begin)
                                                    .field(3, &TerminData::end)
                                                    .field(4, &TerminData::klasse)
                                                    .field(5, &TerminData::merker)
                                                    .field(6, &TerminData::terminID);
    return table;
}
} // namespace

TerminDataAdapter::TerminDataAdapter() : TableRecordAdapter(kTypeId, "TerminData", fieldTable()) {}

} // namespace kobrix
