/*
 * Turns the option picked in the follow-up dialog into a kind and a label, proposes a date and
 * time, and stores or deletes the entry. Saving touches two boxes, the entry first and its
 * appointment second, and a failure of the second undoes the first. Deleting also goes in two
 * steps, the link to the entry before the entry itself.
 */
#include "models/klassenbuch/folge_konsequenz.h"

#include "models/box_keys.h"
#include "models/klassenbuch/klassenbuch_index.h"
#include "models/records/own_key.h"
#include "models/records/store_box_access.h"

namespace kobrix::klassenbuch {

qint64 folgeArt(int option)
{
    return option <= 3 ? KlassenbuchEintrag::kMassnahme : KlassenbuchEintrag::kKonsequenz;
}

const TextKey& folgeLabelKey(int option)
{
    // Keeps the array index in range: 0 becomes 1 and reads the first measure, 9 becomes 8 and
    // reads the fifth consequence.
    option = std::clamp(option, 1, kFolgeOptionen);
    return option <= 3 ? klassekeys::kMassnahme[option - 1] : klassekeys::kKonsequenz[option - 4];
}

QStringList folgeLabels(const wisp::Box<wisp::Value>& settings)
{
    QStringList labels;
    // Stops before option 8, whose shown label is fixed and not read from the settings.
    for (int option = 1; option < kFolgeOptionen; ++option)
        labels << read(settings, folgeLabelKey(option));
    labels << QStringLiteral("Sonstiges");
    return labels;
}

int folgeOption(const wisp::Box<wisp::Value>& settings, const QString& titel)
{
    const QStringList labels = folgeLabels(settings);
    int found = 0;
    // Runs to the end without a break: if options 2 and 5 share a label, the result is 5.
    for (int i = 0; i < labels.size(); ++i)
        if (labels[i] == titel)
            found = i + 1;
    return found;
}

FolgeVorschlag folgeVorschlag(const QDateTime& jetzt, const wisp::Box<wisp::Value>& settings)
{
    FolgeVorschlag v;
    v.datum = jetzt.date().addDays(7);
    // Only the hour is tested, so 00:20 counts as midnight too. Both branches rebuild the time
    // from hour and minute, which drops the seconds: 14:05:37 becomes 14:05.
    if (jetzt.time().hour() != 0) {
        v.zeit = QTime(jetzt.time().hour(), jetzt.time().minute());
        v.zeitGesetzt = true;
    } else {
        const auto gespeichert = read(settings, klassekeys::kNacharbeitszeit);
        const QTime t = gespeichert ? gespeichert->toQDateTime().toLocalTime().time() : QTime(13, 45);
        v.zeit = QTime(t.hour(), t.minute());
        v.zeitGesetzt = false;
    }
    return v;
}

FolgeWrite saveFolgeKonsequenz(const wisp::Box<KlassenbuchEintrag>& box, const wisp::Box<TerminData>& termine,
                               const wisp::Box<wisp::Value>& settings, const Pupil& pupil, const FolgeDaten& daten)
{
    FolgeWrite result;
    const qint64 art = folgeArt(daten.option);
    const RecordDateTime datum(daten.eintragsdatum);
    // Checked before any write, so a duplicate leaves both boxes untouched. Kind and exact moment
    // must match; another time on the same day is no duplicate.
    for (const auto& e : eintraegeVon(box, pupil.sid))
        if (e->art == art && e->datum && *e->datum == datum) {
            result.doppelt = true;
            return result;
        }
    const std::optional<QDateTime> folge = folgeZeitpunkt(daten.datum, daten.zeit);
    auto eintrag = std::make_shared<KlassenbuchEintrag>(pupil.sid, datum, art);
    // Option 8 is stored with the text of the fifth consequence setting, not with the "Sonstiges"
    // shown in the dialog.
    eintrag->bezeichnung = read(settings, folgeLabelKey(daten.option));
    eintrag->folge = daten.folge;
    eintrag->bemerkung = daten.bemerkung;
    if (folge)
        eintrag->termin = RecordDateTime(*folge);
    StoreBoxAccess access(box);
    result.write = putKlassenbuchEintrag(access, eintrag);
    if (!result.write.ok || !folge)
        return result;
    try {
        addWithOwnKey(termine, nacharbeitTermin(pupil, *folge, pupil.klasse.value_or(QString())),
                      &TerminData::terminID);
    } catch (...) {
        // Without its appointment the entry is taken back, so that saving
        // again is no duplicate.
        try {
            box.deleteKey(wisp::Key(result.write.key.toStdString()));
        } catch (...) {
        }
        // Passes on the appointment's error; a failure while taking the entry back is swallowed so
        // that it cannot hide this one.
        throw;
    }
    return result;
}

void loescheFolgeEintrag(const wisp::Box<KlassenbuchEintrag>& box, const QString& eintragID)
{
    for (const auto& e : box.values()) {
        if (!e || e->folgeID != eintragID)
            continue;
        if (const auto key = schluesselVon(box, e)) {
            e->folgeID.reset();
            try {
                box.put(*key, e);
            } catch (...) {
                // Restores the link in memory to match the store; the rethrow also keeps the entry
                // it names from being deleted.
                e->folgeID = eintragID;
                throw;
            }
        }
        break;
    }
    box.deleteKey(wisp::Key(eintragID.toStdString()));
}

} // namespace kobrix::klassenbuch
