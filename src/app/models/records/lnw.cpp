/*
 * Ties the members of LNW to the stored indices 0 to 14 and hands that table to
 * TableRecordAdapter, whose read and write loops do all the work. Stored bytes identify a field by
 * its index alone, so an index must stay with its member and a new member needs an unused one.
 */
#include "models/records/lnw.h"

namespace kobrix {

namespace {
const FieldTable<LNW>& fieldTable()
{
    // aufgaben and schluessel are plain lists and so required: a record lacking either is refused
    // with TypeError.
    static const FieldTable<LNW> table = FieldTable<LNW>()
                                             .field(0, &LNW::lnwID)
                                             .field(1, &LNW::datum)
                                             .field(2, &LNW::nummer)
                                             .field(3, &LNW::art)
                                             .field(4, &LNW::bezeichnung)
                                             .field(5, &LNW::gewichtung)
                                             .field(6, &LNW::kurzbezeichnung)
                                             .field(7, &LNW::aufgaben)
                                             .field(8, &LNW::schluessel)
                                             .field(9, &LNW::aufgabenNT)
                                             .field(10, &LNW::schluesselNT)
                                             .field(11, &LNW::datumNT)
                                             .field(12, &LNW::modus)
                                             .field(13, &LNW::inhaltprozent)
                                             .field(14, &LNW::inhaltprozentNT);
    return table;
}
} // namespace

LNWAdapter::LNWAdapter() : TableRecordAdapter(kTypeId, "LNW", fieldTable()) {}

} // namespace kobrix
