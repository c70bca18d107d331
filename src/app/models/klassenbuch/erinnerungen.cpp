#include "models/klassenbuch/erinnerungen.h"

#include "models/box_keys.h"
#include "models/german_dates.h"
#include "models/records/store_box_access.h"

namespace kobrix::klassenbuch {

namespace {

QString datumText(const KlassenbuchEintrag& eintrag)
{
    return eintrag.datum ? german_dates::weekdayDayMonth(eintrag.datum->date()) : QString();
}

QString folgeText(const KlassenbuchEintrag& eintrag)
{
    QString text = eintrag.bezeichnung.value_or(QString());
    if (eintrag.details)
        text += QStringLiteral(" - ") + *eintrag.details;
    return text + QStringLiteral(",  ") + datumText(eintrag);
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
    const auto pass = [&](qint64 art, bool an, auto text) {
        if (!an)
            return;
        for (const auto& eintrag : eintraege) {
            if (eintrag->art != art || eintrag->erledigt.value_or(false) || eintrag->anzahl.value_or(1) < 0)
                continue;
            const std::optional<wisp::Key> key = schluesselVon(box, eintrag);
            if (!key)
                continue;
            liste.texte << text(*eintrag);
            liste.keys.push_back(*key);
        }
    };
    pass(KlassenbuchEintrag::kErinnerung, true, [](const KlassenbuchEintrag& e) -> QString {
        return e.bezeichnung.value_or(QString()) + QStringLiteral(",  ") + datumText(e);
    });
    pass(KlassenbuchEintrag::kHausaufgabe, schalter.hausaufgabe, [](const KlassenbuchEintrag& e) -> QString {
        return QStringLiteral("Hausaufgabe nachreichen,  ") + datumText(e);
    });
    pass(KlassenbuchEintrag::kKonsequenz, schalter.konsequenz, folgeText);
    pass(KlassenbuchEintrag::kMassnahme, schalter.massnahme, folgeText);
    return liste;
}

bool abhaken(const wisp::Box<KlassenbuchEintrag>& box, const wisp::Key& key)
{
    const auto eintrag = box.containsKey(key) ? box.get(key) : nullptr;
    if (!eintrag)
        return false;
    eintrag->erledigt = true;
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
    StoreBoxAccess access(box);
    return putKlassenbuchEintrag(access, eintrag);
}

} // namespace kobrix::klassenbuch
