/*
 * Filters a box of pupils down to one class and sorts them by folded surname, pairing each pupil
 * with its sort key until the order is settled.
 */
#include "models/pupil_order.h"

#include "models/text_fold.h"

#include <algorithm>
#include <utility>

namespace kobrix {

std::vector<std::shared_ptr<Pupil>> pupilOrder(const wisp::Box<Pupil>& pupils, const QString& klassenID,
                                               bool mitDeaktivierten)
{
    // Each surname is folded once, not at every comparison.
    std::vector<std::pair<QString, std::shared_ptr<Pupil>>> rows;
    for (const auto& pupil : pupils.values()) {
        if (!pupil || pupil->klasse != klassenID)
            continue;
        // A pupil without an aktiv value counts as active.
        if (!mitDeaktivierten && !pupil->aktiv.value_or(true))
            continue;
        rows.emplace_back(foldForSort(pupil->nachname.value_or(QString())), pupil);
    }
    // The sort must be stable: equal surnames keep the order in which values() gave them.
    std::stable_sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) {
        return QString::compare(a.first, b.first, Qt::CaseSensitive) < 0;
    });
    std::vector<std::shared_ptr<Pupil>> order;
    order.reserve(rows.size());
    for (auto& row : rows)
        order.push_back(std::move(row.second));
    return order;
}

// Each pointer is dereferenced unchecked, so order must hold no null; pupilOrder guarantees that
// by skipping empty entries.
std::vector<qint64> sidsOf(const std::vector<std::shared_ptr<Pupil>>& order)
{
    std::vector<qint64> sids;
    sids.reserve(order.size());
    for (const auto& pupil : order)
        sids.push_back(pupil->sid);
    return sids;
}

} // namespace kobrix
