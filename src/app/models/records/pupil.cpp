/*
 * Fills the name fields of a new Pupil and builds its storage table from the helpers shared with
 * PupilAlt plus its own fields.
 */
#include "models/records/pupil.h"

namespace kobrix {

// These members belong to the base PupilFields, so they cannot stand in the initialiser list. sid
// stays -1.
Pupil::Pupil(QString klasse_, QString nachname_, QString vorname_)
{
    klasse = std::move(klasse_);
    nachname = std::move(nachname_);
    vorname = std::move(vorname_);
}

namespace {
FieldTable<Pupil> makeTable()
{
    // A named table is needed because the helpers take it by non-const reference.
    FieldTable<Pupil> table;
    table.field(0, &Pupil::sid);
    addPupilHeadFields(table)
        .field(15, &Pupil::sa)
        .field(16, &Pupil::ex)
        .field(17, &Pupil::check1)
        .field(18, &Pupil::check2);
    addPupilTailFields(table).field(24, &Pupil::paednote);
    return table;
}

const FieldTable<Pupil>& fieldTable()
{
    static const FieldTable<Pupil> table = makeTable();
    return table;
}
} // namespace

PupilAdapter::PupilAdapter() : TableRecordAdapter(kTypeId, "Pupil", fieldTable()) {}

} // namespace kobrix
