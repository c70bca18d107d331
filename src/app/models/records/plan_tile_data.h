#pragma once

// One tile of a seating plan: a pupil's seat, or the teacher's desk (sid
// kDeskSid), at x and y as fractions of the plan area.

#include "models/records/record_fields.h"

namespace kobrix {

class PieceData : public wisp::Record {
public:
    static constexpr qint64 kDeskSid = -777;

    OptInt pieceID;
    qint64 sid = 0;
    OptNumber x;
    OptNumber y;
};

class PieceDataAdapter final : public TableRecordAdapter<PieceData> {
public:
    static constexpr int kTypeId = 1;
    PieceDataAdapter();
};

} // namespace kobrix
