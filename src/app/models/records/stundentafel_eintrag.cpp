/*
 * Describes a bell schedule row to the base adapter as a table of one number and three texts,
 * numbered 0 to 3.
 */
#include "models/records/stundentafel_eintrag.h"

namespace kobrix {

namespace {
const FieldTable<StundentafelEintrag>& fieldTable()
{
    // begin and end are both OptText, so the compiler would not notice if their numbers were
    // exchanged.
    static const FieldTable<StundentafelEintrag> table = FieldTable<StundentafelEintrag>()
                                                             .field(0, &StundentafelEintrag::nummer)
                                                             .field(1, &StundentafelEintrag::art)
                                                             .field(2, &StundentafelEintrag::begin)
                                                             .field(3, &StundentafelEintrag::end);
    return table;
}
} // namespace

StundentafelEintragAdapter::StundentafelEintragAdapter()
    : TableRecordAdapter(kTypeId, "StundentafelEintrag", fieldTable())
{}

} // namespace kobrix
