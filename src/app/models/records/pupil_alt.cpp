/*
 * Reads the older pupil layout through the same shared field helpers as Pupil, refuses to write
 * it, and converts a record that was read into a Pupil.
 */
#include "models/records/pupil_alt.h"

namespace kobrix {

namespace {
FieldTable<PupilAlt> makeTable()
{
    FieldTable<PupilAlt> table;
    table.field(0, &PupilAlt::sid);
    addPupilHeadFields(table)
        .field(15, &PupilAlt::sa)
        .field(16, &PupilAlt::ex)
        .field(17, &PupilAlt::check1)
        .field(18, &PupilAlt::check2);
    addPupilTailFields(table);
    return table;
}

const FieldTable<PupilAlt>& fieldTable()
{
    static const FieldTable<PupilAlt> table = makeTable();
    return table;
}
} // namespace

PupilAltAdapter::PupilAltAdapter() : TableRecordAdapter(kTypeId, "PupilAlt", fieldTable()) {}

void PupilAltAdapter::writeRecord(wisp::BinaryWriter&, const PupilAlt&) const
{
    throw wisp::TypeError("PupilAlt records are read only.");
}

std::shared_ptr<Pupil> pupilFromAlt(const PupilAlt& alt, qint64 key)
{
    auto pupil = std::make_shared<Pupil>();
    // Assigns only the PupilFields part; the four register marks stay null, since a truth value
    // holds no day.
    static_cast<PupilFields&>(*pupil) = alt;
    // The key is used because the stored sid may be null.
    pupil->sid = key;
    pupil->paednote = false;
    return pupil;
}

} // namespace kobrix
