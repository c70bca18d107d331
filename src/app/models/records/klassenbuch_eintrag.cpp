/*
 * Gives class-register entries their short constructor and the table that ties each member to its
 * field number. KlassenbuchEintragAdapter passes that table to the generic record adapter, so a
 * member missing from the table is not covered by it.
 */
#include "models/records/klassenbuch_eintrag.h"

namespace kobrix {

// The other members keep their defaults: anzahl is 1, so the entry is no carry, and ausgeblendet
// is false, so readers use it. eintragID stays unset until putKlassenbuchEintrag fills it in.
KlassenbuchEintrag::KlassenbuchEintrag(OptInt sid_, OptDateTime datum_, OptInt art_)
    : sid(sid_), datum(std::move(datum_)), art(art_)
{}

namespace {
// The order of the field calls matters as well as the numbers, so sorting the list by number would
// change the written form.
const FieldTable<KlassenbuchEintrag>& fieldTable()
{
    // bemerkung (8) follows bezeichnung (4): the order older files have.
    static const FieldTable<KlassenbuchEintrag> table = FieldTable<KlassenbuchEintrag>()
                                                            .field(0, &KlassenbuchEintrag::eintragID)
                                                            .field(1, &KlassenbuchEintrag::sid)
                                                            .field(2, &KlassenbuchEintrag::datum)
                                                            .field(3, &KlassenbuchEintrag::art)
                                                            .field(4, &KlassenbuchEintrag::bezeichnung)
                                                            .field(8, &KlassenbuchEintrag::bemerkung)
                                                            .field(5, &KlassenbuchEintrag::erledigt)
                                                            .field(6, &KlassenbuchEintrag::folge)
                                                            .field(7, &KlassenbuchEintrag::folgeID)
                                                            .field(9, &KlassenbuchEintrag::termin)
                                                            .field(10, &KlassenbuchEintrag::reserveDatum)
                                                            .field(11, &KlassenbuchEintrag::reserveText)
                                                            .field(12, &KlassenbuchEintrag::details)
                                                            .field(13, &KlassenbuchEintrag::ausgeblendet)
                                                            .field(14, &KlassenbuchEintrag::anzahl);
    return table;
}
} // namespace

// The table is a static inside fieldTable, so it is ready when the base class receives it, even if
// the adapter is created during static initialisation.
KlassenbuchEintragAdapter::KlassenbuchEintragAdapter() : TableRecordAdapter(kTypeId, "KlassenbuchEintrag", fieldTable())
{}

} // namespace kobrix
