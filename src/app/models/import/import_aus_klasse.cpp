/*
 * Lists the pupils of one class by surname and copies a class's pupils into another within the
 * same box. The copy works in two passes, first collecting the sources and then writing, and keeps
 * the new keys so that a failed write can be undone as a whole.
 */
#include "models/import/import_aus_klasse.h"

#include "models/import/import_pupil_csv.h"

#include <algorithm>
#include <memory>

namespace kobrix {

std::vector<std::pair<QString, QString>> erzeugePupilSorted(const wisp::Box<Pupil>& pupils, const QString& klassenID)
{
    std::vector<std::pair<QString, QString>> paare;
    for (const auto& pupil : pupils.values())
        if (pupil && pupil->klasse == klassenID)
            paare.emplace_back(pupil->nachname.value_or(QString()), pupil->vorname.value_or(QString()));
    // Stable, so pupils with the same surname keep the order of the box.
    std::stable_sort(paare.begin(), paare.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    return paare;
}

int schuelerUebernehmen(const wisp::Box<Pupil>& pupils, const QString& quelle, const QString& ziel)
{
    // Sources are collected before the first write, so a fresh copy is never taken for a source,
    // even if both classes are the same.
    std::vector<std::pair<qint64, std::shared_ptr<Pupil>>> quellen;
    for (const auto& [key, pupil] : pupils.toMap())
        if (key.isInt() && pupil && pupil->klasse == quelle)
            quellen.emplace_back(key.asInt(), pupil);
    std::vector<qint64> kopien;
    try {
        for (const auto& [quellKey, q] : quellen) {
            // Asked anew each turn, as the previous copy has raised the largest key.
            const qint64 key = largestPupilKey(pupils) + 1;
            auto kopie = std::make_shared<Pupil>(ziel, q->nachname.value_or(QString()), q->vorname.value_or(QString()));
            kopie->sid = key;
            kopie->kopplungsID = quellKey;
            // The constructor got an empty text for a missing name; assigning the field itself
            // keeps it unset.
            kopie->nachname = q->nachname;
            kopie->vorname = q->vorname;
            kopie->geburt = q->geburt;
            kopie->geschlecht = q->geschlecht;
            kopie->mail = q->mail;
            kopie->lrs = q->lrs;
            kopie->ads = q->ads;
            kopie->dys = q->dys;
            kopie->besonderheit = q->besonderheit;
            kopie->zeitzuschlag = q->zeitzuschlag;
            kopie->aktiv = q->aktiv;
            pupils.put(std::int64_t(key), kopie);
            // Noted only after put succeeded, so the undo touches no key this call did not write.
            kopien.push_back(key);
        }
    } catch (...) {
        // Half a class copied would be copied again on the next try.
        for (const qint64 key : kopien) {
            try {
                pupils.deleteKey(std::int64_t(key));
            } catch (...) {
                // The first error is the one to report.
            }
        }
        throw;
    }
    return int(kopien.size());
}

} // namespace kobrix
