/*
 * Supplies the base adapter with the field table of a substitution record, five members under the
 * numbers 0 to 4.
 */
#include "models/records/vertretung_data.h"

namespace kobrix {

namespace {
const FieldTable<VertretungData>& fieldTable()
{
    // vID and wert are neighbours of the same type OptInt, so exchanging them would compile and
    // swap key and lesson count.
    static const FieldTable<VertretungData> table = FieldTable<VertretungData>()
                                                        .field(0, &VertretungData::stufe)
                                                        .field(1, &VertretungData::buchstabe)
                                                        .field(2, &VertretungData::datum)
                                                        .field(3, &VertretungData::vID)
                                                        .field(4, &VertretungData::wert);
    return table;
}
} // namespace

VertretungDataAdapter::VertretungDataAdapter() : TableRecordAdapter(kTypeId, "VertretungData", fieldTable()) {}

} // namespace kobrix
