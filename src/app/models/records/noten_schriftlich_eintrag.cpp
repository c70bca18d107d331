/*
 * Provides the constructor for a new NotenSchriftlichEintrag and the table of its twelve stored
 * fields, indices 0 to 11, from which TableRecordAdapter reads and writes it. Reading starts from
 * the default constructor and then assigns each field of the table.
 */
#include "models/records/noten_schriftlich_eintrag.h"

namespace kobrix {

// lnwID comes first in the arguments but is initialised last, following the order of declaration.
// sid, art and note share one type, so the compiler does not notice swapped arguments. Members not
// named here keep their defaults, such as gewichtung 1.0 and a null einzelpunkte.
NotenSchriftlichEintrag::NotenSchriftlichEintrag(QString lnwID_, OptDateTime datum_, OptInt sid_, OptInt art_,
                                                 OptInt note_)
    : datum(std::move(datum_)), sid(sid_), art(art_), note(note_), lnwID(std::move(lnwID_))
{}

namespace {
const FieldTable<NotenSchriftlichEintrag>& fieldTable()
{
    // Every member is nullable, so even a record with no entries reads, with all twelve fields
    // null.
    static const FieldTable<NotenSchriftlichEintrag> table = FieldTable<NotenSchriftlichEintrag>()
                                                                 .field(0, &NotenSchriftlichEintrag::datum)
                                                                 .field(1, &NotenSchriftlichEintrag::sid)
                                                                 .field(2, &NotenSchriftlichEintrag::art)
                                                                 .field(3, &NotenSchriftlichEintrag::note)
                                                                 .field(4, &NotenSchriftlichEintrag::bemerkung)
                                                                 .field(5, &NotenSchriftlichEintrag::tendenz)
                                                                 .field(6, &NotenSchriftlichEintrag::gewichtung)
                                                                 .field(7, &NotenSchriftlichEintrag::geloescht)
                                                                 .field(8, &NotenSchriftlichEintrag::lnwID)
                                                                 .field(9, &NotenSchriftlichEintrag::nachschrift)
                                                                 .field(10, &NotenSchriftlichEintrag::einzelpunkte)
                                                                 .field(11, &NotenSchriftlichEintrag::einzelpunkteNT);
    return table;
}
} // namespace

NotenSchriftlichEintragAdapter::NotenSchriftlichEintragAdapter()
    : TableRecordAdapter(kTypeId, "NotenSchriftlichEintrag", fieldTable())
{}

} // namespace kobrix
