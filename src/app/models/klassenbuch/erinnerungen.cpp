/*
 * Builds a pupil's reminder list from the indexed register entries, ticks entries off and adds new
 * reminders. The list and the yes-or-no question share listenArten, which says what kinds show,
 * and offen, which says what entries count, so the two agree. The keys handed out beside the texts
 * are what abhaken takes to find an entry again.
 */
#include "models/klassenbuch/erinnerungen.h"

#include "models/box_keys.h"
#include "models/german_dates.h"
#include "models/records/store_box_access.h"

#include <algorithm>
#include <array>
#include <utility>

namespace kobrix::klassenbuch {

namespace {

QString datumText(const KlassenbuchEintrag& eintrag)
{
    return eintrag.datum ? german_dates::weekdayDayMonth(eintrag.datum->date()) : QString();
}

QString folgeText(const KlassenbuchEintrag& eintrag)
{
    // Details go between label and date, as in "Label - Details,  date"; without a date the text
    // ends after the comma and spaces.
    QString text = eintrag.bezeichnung.value_or(QString());
    if (eintrag.details)
        text += QStringLiteral(" - ") + *eintrag.details;
    return text + QStringLiteral(",  ") + datumText(eintrag);
}

// Whether an entry of kind `art` is on the pupil's list: not done, no carry.
bool offen(const KlassenbuchEintrag& eintrag, qint64 art)
{
    // A missing anzahl counts as 1 and passes, while a carry such as -3 fails. An entry without a
    // kind equals no `art` and is left out.
    return eintrag.art == art && !eintrag.erledigt.value_or(false) && eintrag.anzahl.value_or(1) >= 0;
}

// The list's kinds in their order, each with whether the switches show it.
std::array<std::pair<qint64, bool>, 4> listenArten(const ErinnerungsSchalter& schalter)
{
    return {{{KlassenbuchEintrag::kErinnerung, true},
             {KlassenbuchEintrag::kHausaufgabe, schalter.hausaufgabe},
             {KlassenbuchEintrag::kKonsequenz, schalter.konsequenz},
             {KlassenbuchEintrag::kMassnahme, schalter.massnahme}}};
}

QString listenText(const KlassenbuchEintrag& e)
{
    // A missing kind becomes 0 and takes the default branch. Homework shows a fixed text, whatever
    // its bezeichnung holds.
    switch (e.art.value_or(0)) {
    case KlassenbuchEintrag::kErinnerung:
        return e.bezeichnung.value_or(QString()) + QStringLiteral(",  ") + datumText(e);
    case KlassenbuchEintrag::kHausaufgabe:
        return QStringLiteral("Hausaufgabe nachreichen,  ") + datumText(e);
    default:
        return folgeText(e);
    }
}

} // namespace

ErinnerungsSchalter erinnerungsSchalter(const wisp::Box<wisp::Value>& settingsKlasse)
{
    return {read(settingsKlasse, klassekeys::kErinnerungHA), read(settingsKlasse, klassekeys::kErinnerungKon),
            read(settingsKlasse, klassekeys::kErinnerungMass)};
}

ErinnerungsListe generateListItems(const wisp::Box<KlassenbuchEintrag>& box, qint64 sid,
                                   const ErinnerungsSchalter& schalter)
{
    ErinnerungsListe liste;
    const IndexEintraege& eintraege = eintraegeVon(box, sid);
    const std::vector<wisp::Key>& keys = schluesselVon(box, sid);
    // The kinds form the outer loop, so a later reminder still precedes an earlier homework;
    // within a kind the key order of the index remains.
    for (const auto& [art, an] : listenArten(schalter)) {
        if (!an)
            continue;
        for (std::size_t i = 0; i < eintraege.size(); ++i) {
            if (!offen(*eintraege[i], art))
                continue;
            liste.texte << listenText(*eintraege[i]);
            liste.keys.push_back(keys[i]);
        }
    }
    return liste;
}

bool hatErinnerung(const wisp::Box<KlassenbuchEintrag>& box, qint64 sid, const ErinnerungsSchalter& schalter)
{
    const auto arten = listenArten(schalter);
    const IndexEintraege& eintraege = eintraegeVon(box, sid);
    // Stops at the first open entry of a kind that is switched on.
    return std::any_of(eintraege.begin(), eintraege.end(), [&arten](const auto& e) {
        return std::any_of(arten.begin(), arten.end(), [&e](const auto& a) { return a.second && offen(*e, a.first); });
    });
}

bool abhaken(const wisp::Box<KlassenbuchEintrag>& box, const wisp::Key& key)
{
    const auto eintrag = box.containsKey(key) ? box.get(key) : nullptr;
    if (!eintrag)
        return false;
    eintrag->erledigt = true;
    // The flag is already set on the entry in memory, so a failed put must take it back, or the
    // entry would read as done without being stored.
    try {
        box.put(key, eintrag);
    } catch (...) {
        eintrag->erledigt = false;
        throw;
    }
    return true;
}

KlassenbuchWrite neueErinnerung(const wisp::Box<KlassenbuchEintrag>& box, qint64 sid, const QString& text,
                                const QDate& heute)
{
    auto eintrag =
        std::make_shared<KlassenbuchEintrag>(sid, RecordDateTime::startOfDay(heute), KlassenbuchEintrag::kErinnerung);
    eintrag->bezeichnung = text;
    // The entry starts at midnight; putKlassenbuchEintrag moves it to a free hour, so a second
    // reminder that day does not replace the first.
    StoreBoxAccess access(box);
    return putKlassenbuchEintrag(access, eintrag);
}

} // namespace kobrix::klassenbuch
