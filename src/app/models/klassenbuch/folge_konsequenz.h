#pragma once

// What the follow-up dialog stores and deletes: a consequence or measure of
// a pupil outside a seat tap, with the school year's option labels (the
// weekly report has no class open), its make-up appointment, and the
// deletion of an entry together with the link that pointed to it.

#include "models/box_values.h"
#include "models/klassenbuch/konsequenz_massnahme.h"

#include <QStringList>

namespace kobrix::klassenbuch {

// Options 1 to 3 are measures (kind 7, massnahme1..3), 4 to 8 consequences
// (kind 6, konsequenz1..5; option 8 is shown as "Sonstiges").
inline constexpr int kFolgeOptionen = 8;
qint64 folgeArt(int option);
const TextKey& folgeLabelKey(int option);
// The labels shown for options 1 to 8.
QStringList folgeLabels(const wisp::Box<wisp::Value>& settings);
// The option whose shown label equals `titel` (a later one winning); 0 for none.
int folgeOption(const wisp::Box<wisp::Value>& settings, const QString& titel);

// The follow-up date and time proposed at `jetzt`: seven calendar days on,
// at that time of day; at midnight the time is not proposed (`zeitGesetzt`
// false) and the make-up time of the settings is the picker's start.
struct FolgeVorschlag {
    QDate datum;
    QTime zeit;
    bool zeitGesetzt;
};
FolgeVorschlag folgeVorschlag(const QDateTime& jetzt, const wisp::Box<wisp::Value>& settings);

struct FolgeDaten {
    int option = 0;
    QDateTime eintragsdatum;
    std::optional<QDate> datum;
    std::optional<QTime> zeit;
    QString bemerkung;
    bool folge = false;
};
struct FolgeWrite {
    KlassenbuchWrite write;
    // The pupil has an entry of that kind at that very moment: nothing stored.
    bool doppelt = false;
};
// Stores the entry (then its appointment, with the class of the pupil's
// record) and gives its key.
FolgeWrite saveFolgeKonsequenz(const wisp::Box<KlassenbuchEintrag>& box, const wisp::Box<TerminData>& termine,
                               const wisp::Box<wisp::Value>& settings, const Pupil& pupil, const FolgeDaten& daten);

// Deletes the entry stored under eintragID; the first entry (key order) that
// names it as its follow-up loses that link first, under its own stored key.
void loescheFolgeEintrag(const wisp::Box<KlassenbuchEintrag>& box, const QString& eintragID);

} // namespace kobrix::klassenbuch
