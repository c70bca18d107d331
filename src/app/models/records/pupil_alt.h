#pragma once

// The older pupil layout (type id 0), read only: no field is required, the
// four register marks are truth values instead of days, and there is no
// paednote. pupilFromAlt turns such a record into a Pupil in memory, so that
// a pupilbox holding old records can still be read.

#include "models/records/pupil.h"

#include <memory>

namespace kobrix {

class PupilAlt : public wisp::Record, public PupilFields {
public:
    OptInt sid = -1;
    OptBool sa;
    OptBool ex;
    OptBool check1;
    OptBool check2;
};

// Reads the older layout. Writing one is refused with TypeError: the
// application never stores this layout.
class PupilAltAdapter final : public TableRecordAdapter<PupilAlt> {
public:
    static constexpr int kTypeId = 0;
    PupilAltAdapter();
    void writeRecord(wisp::BinaryWriter& writer, const PupilAlt& record) const override;
};

// The Pupil an older record stands for under key: sid is the key, the shared
// fields are copied, the four register marks have no day, paednote is false.
std::shared_ptr<Pupil> pupilFromAlt(const PupilAlt& alt, qint64 key);

} // namespace kobrix
