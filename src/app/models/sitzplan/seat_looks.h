#pragma once

// The looks of all seat tiles of one plan at one refresh: the facts of the
// seated pupils, their records and the class settings the tiles read, taken
// once, so that each tile's look is a look-up.

#include "models/records/klassenbuch_eintrag.h"
#include "models/records/noten_eintrag.h"
#include "models/records/pupil.h"
#include "models/sitzplan/seat_facts.h"
#include "models/sitzplan/tile_look.h"

#include <memory>
#include <unordered_map>

namespace kobrix::sitzplan {

class SeatLooks {
public:
    // The facts of the pupils in sids, from the open boxes of the class.
    SeatLooks(const wisp::Box<wisp::Value>& settings, const wisp::Box<Pupil>& pupils,
              const wisp::Box<KlassenbuchEintrag>& register_, const wisp::Box<NotenEintrag>& noten,
              const std::vector<qint64>& sids, std::optional<RecordDateTime> countSince);
    // The same over facts worked out before.
    SeatLooks(const wisp::Box<wisp::Value>& settings, const wisp::Box<Pupil>& pupils, SeatFacts facts);

    PieceLook look(const PieceInput& input) const;
    // The drag image of a seat: selected, without mode and label.
    PieceLook dragLook(qint64 pupilId) const;
    const SeatFacts& facts() const { return m_facts; }
    const TileSettings& tileSettings() const { return m_settings; }

private:
    TileSettings m_settings;
    SeatFacts m_facts;
    std::unordered_map<qint64, std::shared_ptr<Pupil>> m_pupils;
};

} // namespace kobrix::sitzplan
