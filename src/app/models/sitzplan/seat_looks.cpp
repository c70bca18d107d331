/*
 * Joins settings, pupil records and facts into a snapshot from which the tiles are drawn. The
 * first constructor works out the facts and hands them to the second, which looks up the pupils.
 */
#include "models/sitzplan/seat_looks.h"

namespace kobrix::sitzplan {

SeatLooks::SeatLooks(const wisp::Box<wisp::Value>& settings, const wisp::Box<Pupil>& pupils,
                     const wisp::Box<KlassenbuchEintrag>& register_, const wisp::Box<NotenEintrag>& noten,
                     const std::vector<qint64>& sids, std::optional<RecordDateTime> countSince)
    : SeatLooks(settings, pupils, SeatFacts(register_, noten, sids, seatFactsInput(settings, countSince)))
{}

SeatLooks::SeatLooks(const wisp::Box<wisp::Value>& settings, const wisp::Box<Pupil>& pupils, SeatFacts facts)
    : m_settings(sitzplan::tileSettings(settings)), m_facts(std::move(facts))
{
    // Reads the member, as the parameter has been moved from. A sid without a record is left out,
    // and look() then passes a null pupil.
    for (const qint64 sid : m_facts.sids())
        if (sid >= 0)
            if (auto pupil = pupils.get(static_cast<std::int64_t>(sid)))
                m_pupils.emplace(sid, std::move(pupil));
}

PieceLook SeatLooks::look(const PieceInput& input) const
{
    const auto it = m_pupils.find(input.pupilId);
    const Pupil* pupil = it == m_pupils.end() ? nullptr : it->second.get();
    return pieceLook(input, pupil, m_facts.of(input.pupilId), m_settings);
}

PieceLook SeatLooks::dragLook(qint64 pupilId) const
{
    // Any negative id becomes -1, the empty seat.
    return look(PieceInput{true, pupilId < 0 ? -1 : pupilId, -1, QString()});
}

} // namespace kobrix::sitzplan
