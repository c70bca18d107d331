/*
 * Ties each member of KlasseData to a field number and hands that table to the generic record
 * adapter, which needs no further code here.
 */
#include "models/records/klasse_data.h"

namespace kobrix {

namespace {
const FieldTable<KlasseData>& fieldTable()
{
    // Built once, on the first call, and then shared. The numbers stand for the members in stored
    // records, so renumbering one would break the match with data already written; a new member
    // needs a number of its own.
    static const FieldTable<KlasseData> table = FieldTable<KlasseData>()
                                                    .field(0, &KlasseData::klassenID)
                                                    .field(1, &KlasseData::farbe)
                                                    .field(2, &KlasseData::reserviert)
                                                    .field(3, &KlasseData::fach)
                                                    .field(4, &KlasseData::kurzbezeichnung)
                                                    .field(5, &KlasseData::klassenname)
                                                    .field(6, &KlasseData::oberstufe)
                                                    .field(7, &KlasseData::isSprache)
                                                    .field(8, &KlasseData::gewichtungKLN)
                                                    .field(9, &KlasseData::gewichtungGLN);
    return table;
}
} // namespace

KlasseDataAdapter::KlasseDataAdapter() : TableRecordAdapter(kTypeId, "KlasseData", fieldTable()) {}

} // namespace kobrix
