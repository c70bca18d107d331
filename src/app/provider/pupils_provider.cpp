#include "provider/pupils_provider.h"

#include "wisp/wisp_impl.h"

namespace kobrix {

PupilsProvider::PupilsProvider(QObject* parent) : QObject(parent)
{
    auto& store = wisp::Wisp();
    if (store.isBoxOpen("pupilbox"))
        m_pupilbox = store.box<Pupil>("pupilbox");
    if (store.isBoxOpen("piecebox"))
        m_piecebox = store.box<PieceData>("piecebox");
}

} // namespace kobrix
