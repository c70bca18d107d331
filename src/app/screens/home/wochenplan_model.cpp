/*
 * Reads the timetable, class and topic boxes for the week plan without writing to them. Lookups
 * scan or probe a box and fall back to amber, null or a fresh record when nothing matches.
 */
#include "screens/home/wochenplan_model.h"

#include "models/klassen/class_form_rules.h"
#include "styles/palette.h"

#include <algorithm>

namespace kobrix {

QStringList getKlassenListe(const wisp::Box<StundenplanData>& stundenplan, int bellRows, int tag)
{
    QStringList ids;
    for (int p = 0; p < bellRows; ++p) {
        // Weekday and period share one key: Wednesday (3), period 4 is 304. Periods must stay
        // below 100 to keep out of the next day's keys.
        const std::int64_t key = std::int64_t(tag) * 100 + p;
        if (!stundenplan.containsKey(key))
            continue;
        const auto slot = stundenplan.get(key);
        if (!slot || !slot->klassenID || slot->klassenID->isEmpty())
            continue;
        if (!ids.contains(*slot->klassenID))
            ids << *slot->klassenID;
    }
    return ids;
}

QColor getKlassenColor(const wisp::Box<KlasseData>& klassen, const QString& klassenname, const QString& fach)
{
    for (const auto& k : klassen.values())
        if (k && k->klassenname == klassenname && k->fach == fach)
            return farbeAus(k->farbe);
    return palette::amber;
}

std::shared_ptr<KlasseData> klasseMitID(const wisp::Box<KlasseData>& klassen, const QString& klassenID)
{
    for (const auto& k : klassen.values())
        if (k && k->klassenID == klassenID)
            return k;
    return nullptr;
}

std::shared_ptr<Stundenthema> themaKopie(const wisp::Box<Stundenthema>& themen, const QString& key)
{
    // Callers get their own object, so changing it leaves the stored record as it was.
    if (const auto stored = themen.get(key.toStdString()))
        return std::make_shared<Stundenthema>(*stored);
    auto neu = std::make_shared<Stundenthema>();
    neu->content = QString();
    neu->klassenID = QString();
    neu->erledigt = false;
    neu->hausaufgabe = QString();
    neu->erinnerung = QString();
    return neu;
}

double wochenplanSchrift(int windowWidth)
{
    // A width of 1050 gives 15; from 1260 on it stays 18.
    return std::min(windowWidth / 70.0, 18.0);
}

} // namespace kobrix
