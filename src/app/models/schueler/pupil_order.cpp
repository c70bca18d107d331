#include "models/schueler/pupil_order.h"

#include "models/text_fold.h"

#include <algorithm>
#include <utility>

namespace kobrix {

std::vector<std::shared_ptr<Pupil>> pupilOrder(const wisp::Box<Pupil>& pupils, const QString& klassenID,
                                               bool mitDeaktivierten)
{
    // Each name is folded once, not at every comparison.
    struct Row {
        QString nachname;
        QString vorname;
        std::shared_ptr<Pupil> pupil;
    };
    std::vector<Row> rows;
    for (const auto& pupil : pupils.values()) {
        if (!pupil || pupil->klasse != klassenID)
            continue;
        if (!mitDeaktivierten && !pupil->aktiv.value_or(true))
            continue;
        rows.push_back(
            {foldForSort(pupil->nachname.value_or(QString())), foldForSort(pupil->vorname.value_or(QString())), pupil});
    }
    // Ties go by the folded first name, then by sid, so that a row index
    // handed from one view to another names the same pupil.
    std::sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) {
        if (const int c = QString::compare(a.nachname, b.nachname, Qt::CaseSensitive))
            return c < 0;
        if (const int c = QString::compare(a.vorname, b.vorname, Qt::CaseSensitive))
            return c < 0;
        return a.pupil->sid < b.pupil->sid;
    });
    std::vector<std::shared_ptr<Pupil>> order;
    order.reserve(rows.size());
    for (auto& row : rows)
        order.push_back(std::move(row.pupil));
    return order;
}

std::vector<qint64> sidsOf(const std::vector<std::shared_ptr<Pupil>>& order)
{
    std::vector<qint64> sids;
    sids.reserve(order.size());
    for (const auto& pupil : order)
        sids.push_back(pupil->sid);
    return sids;
}

} // namespace kobrix
