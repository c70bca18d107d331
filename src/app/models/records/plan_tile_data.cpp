/*
 * Stores a PieceData as four fields, of which only sid is required; a missing pieceID, x or y
 * reads as null, so code using the position must allow for that.
 */
#include "models/records/plan_tile_data.h"

namespace kobrix {

namespace {
const FieldTable<PieceData>& fieldTable()
{
    static const FieldTable<PieceData> table = FieldTable<PieceData>()
                                                   .field(0, &PieceData::pieceID)
                                                   .field(1, &PieceData::sid)
                                                   .field(2, &PieceData::x)
                                                   .field(3, &PieceData::y);
    return table;
}
} // namespace

PieceDataAdapter::PieceDataAdapter() : TableRecordAdapter(kTypeId, "PieceData", fieldTable()) {}

} // namespace kobrix
