/*
 * Works out values for the seating plan page without touching a widget: tile and desk sizes, the
 * date to count from, scale factors, checklist marks and whether a seat is selected. The functions
 * keep no state between calls; those that depend on class settings read them from the box passed
 * in, and planFaktoren also writes defaults back to it. Its pair holds width before height, the
 * order in which planSizes takes the factors.
 */
#include "screens/sitzplan/sitzplan_page_model.h"

#include "models/box_keys.h"
#include "models/box_values.h"
#include "models/sitzplan/seat_taps.h"
#include "models/sitzplan/sitzplan_keys.h"

#include <algorithm>

namespace kobrix::sitzplan {

PlanSizes planSizes(const QSizeF& board, double faktorWidth, double faktorHeight)
{
    const double baseW = std::min(0.8 * board.width(), 700.0) / 8;
    const double baseH = std::min(board.height(), 500.0) / 8;
    // A 1000 by 600 board gives a base of 700 / 8 = 87.5 by 500 / 8 = 62.5, so the desk is 218.75
    // by 75 whatever the factors are.
    return {QSizeF(baseW * faktorWidth, baseH * faktorHeight), QSizeF(2.5 * baseW, 1.2 * baseH)};
}

RecordDateTime countSince(const wisp::Box<wisp::Value>& settings, const QDateTime& now)
{
    std::optional<RecordDateTime> start = read(settings, klassekeys::kHj1);
    // hj2 replaces hj1 only if the flag is set, hj2 is stored and now is past it; a future hj2
    // leaves hj1 in place.
    if (read(settings, BoolKey{"SitzplanNurHalbjahrZeigen", false}))
        if (const auto hj2 = read(settings, klassekeys::kHj2); hj2 && now > hj2->toQDateTime())
            start = hj2;
    if (start)
        return *start;
    return RecordDateTime(QDateTime(now.date().addDays(-120), now.time()));
}

std::pair<double, double> planFaktoren(const wisp::Box<wisp::Value>& settings, const PlanRoom& room)
{
    const auto faktor = [&settings](const char* key) {
        const DoubleKey k{key, 1.0};
        if (!holds(settings, k))
            write(settings, k, 1.0);
        return read(settings, k);
    };
    const double h = faktor(room.faktorHeight);
    const double w = faktor(room.faktorWidth);
    return {w, h};
}

qint64 naechsterModus(qint64 current, qint64 mode)
{
    return current == mode ? 0 : mode;
}

std::array<bool, 4> checklistMarks(const std::vector<std::shared_ptr<Pupil>>& klasse)
{
    std::array<bool, 4> marks{};
    for (const auto& p : klasse) {
        marks[0] = marks[0] || p->sa.has_value();
        marks[1] = marks[1] || p->ex.has_value();
        marks[2] = marks[2] || p->check1.has_value();
        marks[3] = marks[3] || p->check2.has_value();
    }
    return marks;
}

std::vector<qint64> platzierte(const std::vector<std::shared_ptr<Pupil>>& klasse, const PlanRoom& room)
{
    std::vector<qint64> sids;
    for (const auto& p : klasse)
        if (room.placed(*p))
            sids.push_back(p->sid);
    return sids;
}

std::vector<Sitz> sitze(const wisp::Box<PieceData>& pieceBox)
{
    std::vector<Sitz> result;
    auto keys = pieceBox.keys();
    auto key = keys.begin();
    // Keys and values are walked in step, so the key must advance for skipped entries too;
    // otherwise later seats would get the wrong key.
    for (const auto& piece : pieceBox.values()) {
        const wisp::Key k = *key;
        if (piece && k.isInt())
            result.push_back({k.asInt(), piece->sid, piece->x.value_or(0), piece->y.value_or(0)});
        ++key;
    }
    return result;
}

bool sitzAusgewaehlt(const PlanSpec& plan, const wisp::Box<wisp::Value>& settings, qint64 key)
{
    // Without a stored list nothing counts as selected, not even the piece named by actualPieceId.
    if (!settings.get(sitzplankeys::kSelectedItems).isList())
        return false;
    const std::vector<qint64> selected = selectedItems(settings);
    if (std::find(selected.begin(), selected.end(), key) != selected.end())
        return true;
    return plan.actualPieceSelected && read(settings, IntKey{"actualPieceId", -1}) == key;
}

double labelFontSize(double windowWidth)
{
    return std::min(windowWidth / 111, 9.0);
}

bool kleinerBildschirm(const QSizeF& window)
{
    return window.height() < 500 || window.width() < 800;
}

} // namespace kobrix::sitzplan
