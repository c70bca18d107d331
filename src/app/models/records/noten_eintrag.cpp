/*
 * Lays out NotenEintrag for storage as 24 index and member pairs, which the adapter passes to
 * TableRecordAdapter for writing, checking and reading. The table is built on the first call of
 * fieldTable() and then shared, because the adapter's base keeps only a reference to it.
 */
#include "models/records/noten_eintrag.h"

namespace kobrix {

namespace {
const FieldTable<NotenEintrag>& fieldTable()
{
    // Entries are written in the order listed here. wert6 and max6 have indices 22 and 23, away
    // from wert1 to wert5 (4 to 8) and max1 to max5 (9 to 13), so an index cannot be computed from
    // the number in the name. sid, art, note and gewichtung are required. The others may be
    // missing and then read as null: a record without entry 19 gets a null geloescht, not the
    // default false, and a null optional does not compare equal to false.
    static const FieldTable<NotenEintrag> table = FieldTable<NotenEintrag>()
                                                      .field(0, &NotenEintrag::datum)
                                                      .field(1, &NotenEintrag::sid)
                                                      .field(2, &NotenEintrag::art)
                                                      .field(3, &NotenEintrag::note)
                                                      .field(4, &NotenEintrag::wert1)
                                                      .field(5, &NotenEintrag::wert2)
                                                      .field(6, &NotenEintrag::wert3)
                                                      .field(7, &NotenEintrag::wert4)
                                                      .field(8, &NotenEintrag::wert5)
                                                      .field(9, &NotenEintrag::max1)
                                                      .field(10, &NotenEintrag::max2)
                                                      .field(11, &NotenEintrag::max3)
                                                      .field(12, &NotenEintrag::max4)
                                                      .field(13, &NotenEintrag::max5)
                                                      .field(14, &NotenEintrag::bemerkung)
                                                      .field(15, &NotenEintrag::tendenz)
                                                      .field(16, &NotenEintrag::kategorie)
                                                      .field(17, &NotenEintrag::gewichtung)
                                                      .field(18, &NotenEintrag::direkt)
                                                      .field(19, &NotenEintrag::geloescht)
                                                      .field(20, &NotenEintrag::notenID)
                                                      .field(21, &NotenEintrag::variante)
                                                      .field(22, &NotenEintrag::wert6)
                                                      .field(23, &NotenEintrag::max6);
    return table;
}
} // namespace

NotenEintragAdapter::NotenEintragAdapter() : TableRecordAdapter(kTypeId, "NotenEintrag", fieldTable()) {}

} // namespace kobrix
