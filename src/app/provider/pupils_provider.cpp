/*
 * Picks up the pupil and piece boxes once, at construction; a box opened later is not picked up by
 * an existing provider.
 */
#include "provider/pupils_provider.h"

#include "models/box_keys.h"
#include "wisp/wisp_impl.h"

namespace kobrix {

PupilsProvider::PupilsProvider(QObject* parent) : QObject(parent)
{
    auto& store = wisp::Wisp();
    if (store.isBoxOpen(boxnames::kPupilbox))
        m_pupilbox = store.box<Pupil>(boxnames::kPupilbox);
    if (store.isBoxOpen(boxnames::kPiecebox))
        m_piecebox = store.box<PieceData>(boxnames::kPiecebox);
}

} // namespace kobrix
