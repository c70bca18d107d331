/*
 * Gives the base adapter the lesson topic's members under the numbers 0 to 5, mixing texts, a date
 * and a flag in one table.
 */
#include "models/records/stundenthema.h"

namespace kobrix {

namespace {
const FieldTable<Stundenthema>& fieldTable()
{
    // Four of the six are OptText; only datum and erledigt have types that would expose a mix-up
    // of members.
    static const FieldTable<Stundenthema> table = FieldTable<Stundenthema>()
                                                      .field(0, &Stundenthema::content)
                                                      .field(1, &Stundenthema::datum)
                                                      .field(2, &Stundenthema::klassenID)
                                                      .field(3, &Stundenthema::erledigt)
                                                      .field(4, &Stundenthema::hausaufgabe)
                                                      .field(5, &Stundenthema::erinnerung);
    return table;
}
} // namespace

StundenthemaAdapter::StundenthemaAdapter() : TableRecordAdapter(kTypeId, "Stundenthema", fieldTable()) {}

} // namespace kobrix
