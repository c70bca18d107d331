/*
 * Works out who can be seated from the pupils box and a room's placed flags. The class filter
 * feeds the candidate list, whose size then fixes the grid. Storing a choice changes the flag that
 * the next candidate list tests.
 */
#include "models/sitzplan/pupil_picker.h"

#include <algorithm>

namespace kobrix::sitzplan {

std::vector<std::shared_ptr<Pupil>> klassenPupils(const wisp::Box<Pupil>& pupils, const QString& klassenID)
{
    std::vector<std::shared_ptr<Pupil>> result;
    for (const auto& pupil : pupils.values())
        if (pupil && pupil->klasse.value_or(QString()) == klassenID)
            result.push_back(pupil);
    return result;
}

std::vector<std::shared_ptr<Pupil>> pickerCandidates(const wisp::Box<Pupil>& pupils, const QString& klassenID,
                                                     const PlanRoom& room, bool zeigeDeaktivierte, bool nachVorname)
{
    std::vector<std::shared_ptr<Pupil>> result;
    for (const auto& pupil : klassenPupils(pupils, klassenID))
        if (!room.placed(*pupil) && (zeigeDeaktivierte || pupil->aktiv.value_or(true)))
            result.push_back(pupil);
    const auto name = [nachVorname](const Pupil& p) {
        return (nachVorname ? p.vorname : p.nachname).value_or(QString());
    };
    // Stable, so pupils with equal names keep the key order of the box.
    std::stable_sort(result.begin(), result.end(),
                     [&](const auto& a, const auto& b) { return QString::compare(name(*a), name(*b)) < 0; });
    return result;
}

int PickerGrid::indexAt(int row, int column, int n) const
{
    // With 20 candidates in 7 rows, row 0 of column 1 is index 7; without the row test, row 7 of
    // column 0 would show that pupil again.
    const int index = column * rows + row;
    return row < rows && index < n ? index : -1;
}

PickerGrid pickerGrid(int n)
{
    PickerGrid grid;
    grid.columns = n <= 9 ? 1 : (n <= 19 ? 2 : 3);
    // Rounds up so that the last column takes the shortfall: 20 candidates give columns of 7, 7
    // and 6.
    grid.rows = (n + grid.columns - 1) / grid.columns;
    return grid;
}

bool allePlatziert(const std::vector<std::shared_ptr<Pupil>>& klasse, const PlanRoom& room)
{
    // True for an empty class as well.
    return std::all_of(klasse.begin(), klasse.end(), [&](const auto& p) { return room.placed(*p); });
}

void setPlatziert(const wisp::Box<Pupil>& pupils, qint64 sid, const PlanRoom& room, bool placed)
{
    const auto pupil = pupils.get(static_cast<std::int64_t>(sid));
    if (!pupil)
        return;
    room.setPlaced(*pupil, placed);
    pupils.put(static_cast<std::int64_t>(sid), pupil);
}

} // namespace kobrix::sitzplan
