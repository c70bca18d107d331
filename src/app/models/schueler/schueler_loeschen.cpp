#include "models/schueler/schueler_loeschen.h"

#include "models/box_keys.h"
#include "models/records/klassenbuch_eintrag.h"
#include "models/records/noten_eintrag.h"
#include "models/records/noten_schriftlich_eintrag.h"
#include "models/records/plan_tile_data.h"
#include "models/records/pupil.h"
#include "wisp/wisp_impl.h"

#include <array>
#include <vector>

namespace kobrix {

namespace {

// Removes, with one write, every entry of `box` whose record names pupil sid.
template <class T> void deleteEntriesOf(const wisp::Box<T>& box, qint64 sid)
{
    std::vector<wisp::Key> keys;
    for (const auto& [key, entry] : box.toMap())
        if (entry && entry->sid == sid)
            keys.push_back(key);
    if (!keys.empty())
        box.deleteAll(keys);
}

// The first seat of the pupil, in key order, becomes an empty seat at the
// same place and under the same key.
void emptySeatOf(const wisp::Box<PieceData>& plan, qint64 sid)
{
    for (const auto& [key, seat] : plan.toMap()) {
        if (!seat || seat->sid != sid)
            continue;
        auto empty = std::make_shared<PieceData>(*seat);
        empty->sid = -1;
        plan.put(key, empty);
        return;
    }
}

} // namespace

void schuelerLoeschen(qint64 sid)
{
    auto& store = wisp::Wisp();
    const auto klassenbuch = store.box<KlassenbuchEintrag>(boxnames::kKlassenbuchbox);
    const auto pupils = store.box<Pupil>(boxnames::kPupilbox);
    const auto noten = store.box<NotenEintrag>(boxnames::kNotenbox);
    const auto schriftlich = store.box<NotenSchriftlichEintrag>(boxnames::kSchriftlichbox);
    const std::array<wisp::Box<PieceData>, 4> plans{
        store.box<PieceData>(boxnames::kPiecebox), store.box<PieceData>(boxnames::kPiecebox2),
        store.box<PieceData>(boxnames::kPieceboxA), store.box<PieceData>(boxnames::kPieceboxB)};

    deleteEntriesOf(noten, sid);
    deleteEntriesOf(schriftlich, sid);
    deleteEntriesOf(klassenbuch, sid);
    for (const auto& plan : plans)
        emptySeatOf(plan, sid);
    pupils.deleteKey(static_cast<std::int64_t>(sid));
}

} // namespace kobrix
