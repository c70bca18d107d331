#pragma once

// What the week plan shows: the classes of a weekday in period order, their
// colours, and the lesson-topic record an entry works on.

#include "models/records/klasse_data.h"
#include "models/records/stundenplan_data.h"
#include "models/records/stundenthema.h"
#include "wisp/box/box.h"

#include <QColor>
#include <QDate>
#include <QStringList>

#include <memory>

namespace kobrix {

// The class ids of weekday `tag` (1 Monday to 5 Friday) for the periods 0 to
// bellRows − 1, each once, at its first period; duties and cleared slots
// give none.
QStringList getKlassenListe(const wisp::Box<StundenplanData>& stundenplan, int bellRows, int tag);

// The colour of the first class with that name and subject; amber when there
// is none.
QColor getKlassenColor(const wisp::Box<KlasseData>& klassen, const QString& klassenname, const QString& fach);

// The class record of klassenID; null when there is none.
std::shared_ptr<KlasseData> klasseMitID(const wisp::Box<KlasseData>& klassen, const QString& klassenID);

// A copy of the stored record under `key`, or a new one: empty topic, no
// date, empty class id, check mark off, empty homework and reminder.
std::shared_ptr<Stundenthema> themaKopie(const wisp::Box<Stundenthema>& themen, const QString& key);

// The column font of the week plan: the window width / 70, at most 18.
double wochenplanSchrift(int windowWidth);

} // namespace kobrix
