#pragma once

// What the consequence and measure dialogs store: the register entry of kind
// 6 or 7 for a pupil and lesson day, and for a measure with a follow-up date
// the "Nacharbeit" appointment in terminbox. The follow-up dialog writes its
// appointments the same way.

#include "models/box_values.h"
#include "models/records/klassenbuch_store.h"
#include "models/records/pupil.h"
#include "models/records/termin_data.h"
#include "wisp/box/box.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QTime>

#include <optional>
#include <span>

namespace kobrix::klassenbuch {

// The labels of the five consequence options (konsequenz1 .. 5), and of the
// four measure options with the make-up day and time, written with their
// defaults where missing.
void schreibeKonsequenzVorgaben(const wisp::Box<wisp::Value>& settingsKlasse);
void schreibeMassnahmeVorgaben(const wisp::Box<wisp::Value>& settingsKlasse);
// The labels stored under `keys` in order, then "Sonstiges": the options of
// the consequence dialog (konsequenz1 .. 4) and of the measure dialog
// (massnahme1 .. 3).
QStringList optionLabels(const wisp::Box<wisp::Value>& settingsKlasse, std::span<const TextKey> keys);

// The items of the consequence's reason, the placeholder "0" first.
inline constexpr const char* kGruende[] = {"0",
                                           "Hausaufgaben vergessen",
                                           "Störung des Unterrichts",
                                           "Respektlosigkeit",
                                           "mangelnde Arbeitsweise",
                                           "fehlendes Material",
                                           "Sonstiges"};

struct KonsequenzEingabe {
    int option = 0;                      // 1 to 5
    QString grund = QStringLiteral("0"); // one of kGruende
    QString eigenerGrund;                // counts while grund is "Sonstiges"
    QString details;
};
// Stores the consequence of pupil sid for `day`.
KlassenbuchWrite saveKonsequenz(const wisp::Box<KlassenbuchEintrag>& box, const wisp::Box<wisp::Value>& settingsKlasse,
                                const QDate& day, qint64 sid, const KonsequenzEingabe& eingabe);

// The make-up day proposed on `heute` for make-up weekday `tag` (1 Monday ...
// 7 Sunday): in the next Monday-to-Sunday week, two weeks on when today is
// that weekday.
QDate nacharbeitsDatum(const QDate& heute, int tag);
// The follow-up moment: the day at the time's hour and minute, at 00:00
// without a time; nothing without a day.
std::optional<QDateTime> folgeZeitpunkt(const std::optional<QDate>& datum, const std::optional<QTime>& zeit);
// "8:5" for 08:05: hour and minute as plain numbers.
QString terminZeitText(const QTime& zeit);
// "24:15" for 00:15, "08:05" for 08:05: hours 01 to 24.
QString uhrzeitText(const QTime& zeit);
// "7b Mathe" from the class id "7b§Mathe_1712...".
QString terminKlasse(const QString& klassenID);

// The appointment "Nacharbeit <first name> <surname>" at `wann` for the class.
std::shared_ptr<TerminData> nacharbeitTermin(const Pupil& pupil, const QDateTime& wann, const QString& klassenID);

struct MassnahmeEingabe {
    int option = 0; // 1 to 4
    std::optional<QDate> datum;
    std::optional<QTime> zeit;
    QString bemerkung;
};
// Stores the measure of pupil sid for `day` and, with a follow-up date, its
// appointment under the next automatic key of terminbox. The entry is
// written first; a failing appointment is passed on as the store's error.
KlassenbuchWrite saveMassnahme(const wisp::Box<KlassenbuchEintrag>& box, const wisp::Box<TerminData>& termine,
                               const wisp::Box<wisp::Value>& settingsKlasse, const Pupil& pupil, const QDate& day,
                               const MassnahmeEingabe& eingabe);

} // namespace kobrix::klassenbuch
