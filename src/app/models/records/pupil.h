#pragma once

// One pupil of one class in the school year's pupilbox, keyed by sid. The
// pupils of a class are those whose klasse is the class's klassenID. The
// defaults below are those of a new pupil; a read pupil takes every field
// from its bytes.

#include "models/records/pupil_fields.h"

namespace kobrix {

class Pupil : public wisp::Record, public PupilFields {
public:
    Pupil() = default;
    Pupil(QString klasse, QString nachname, QString vorname);

    qint64 sid = -1;
    // Days of the register marks "Abgabe SA", "Abgabe Test", "Checklist A"
    // and "Checklist B"; null while unset.
    OptDateTime sa;
    OptDateTime ex;
    OptDateTime check1;
    OptDateTime check2;
    bool paednote = false;
};

class PupilAdapter final : public TableRecordAdapter<Pupil> {
public:
    static constexpr int kTypeId = 23;
    PupilAdapter();
};

} // namespace kobrix
