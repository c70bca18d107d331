#pragma once

// The non-visual rules of the home screen: the school-year defaults it
// writes when it starts, the substitution count of the bottom bar, the week
// its week navigator shows, the labels that depend on the window width and
// when each first-run hint shows.

#include "models/box_keys.h"
#include "wisp/box/box.h"

#include <QColor>
#include <QDate>
#include <QDateTime>
#include <QString>

#include <cstdint>

namespace kobrix {

class VertretungData;
class KlassenbuchEintrag;

namespace homedefaults {
inline constexpr std::int64_t kMehrarbeitfreibetrag = settingskeys::kMehrarbeitfreibetrag.fallback;
inline constexpr std::int64_t kMehrarbeitfreizeitausgleich = settingskeys::kMehrarbeitfreizeitausgleich.fallback;
} // namespace homedefaults

// Writes into settingsbox, for each key that holds no value yet:
// mehrarbeitfreibetrag and mehrarbeitfreizeitausgleich 3, lastSicherung
// `now`, theme "hell" and terminOption1 .. terminOption6 (the appointment
// suggestions). Existing values stay as they are.
void writeHomeDefaults(const wisp::Box<wisp::Value>& settings, const QDateTime& now);
// What the class overview page stores when it starts, where the keys have no
// value: the info panel starts as the analog clock, and the classes are shown.
void writeKlassenScreenDefaults(const wisp::Box<wisp::Value>& settings);

// The net hours of all substitutions (positive) and cancellations (negative)
// dated in the month and year of `today`, as a decimal text ("-2", "0").
// Records without a date are skipped.
QString calcVertretungZahl(const wisp::Box<VertretungData>& vertretungen, const QDate& today);

// The Monday of the week of `wochenDatum`, time of day kept.
QDateTime wochenMontag(const QDateTime& wochenDatum);
// "dd.MM. - dd.MM." from that Monday to the Friday of the same week (on a
// Saturday or Sunday the Friday before).
QString wochenText(const QDateTime& wochenDatum);

// Colour of the week range: light red when wochenDatum is more than a day
// before `now`, white up to `now`, light green from `now` on.
QColor wochenFarbe(const QDateTime& wochenDatum, const QDateTime& now);

// Labels of the main bar that shorten in narrow windows.
QString neuerUnterrichtLabel(int windowWidth);
QString einstellungenLabel(int windowWidth);

// Whether some register entry lies in the week that starts at `montag` or
// later (its day moved on by one day lies after montag).
bool hasKlassenbuchEintragAb(const wisp::Box<KlassenbuchEintrag>& klassenbuch, const QDateTime& montag);

// What decides the first-run hints.
struct HomeHintInput {
    int currentIndex = 0;
    bool klassenLeer = true;
    bool stundentafelLeer = true;
    bool stundenplanLeer = true;
    bool istErstesSchuljahr = false;
    // settingsbox terminFirstTime is false (the appointments view was chosen).
    bool terminGewaehlt = false;
    // A register entry in the shown week or later.
    bool eintragAbMontag = false;
};

struct HomeHints {
    bool a = false; // create classes first
    bool b = false; // set the lesson times first
    bool c = false; // fill the timetable
    bool d = false; // choose the appointments view
    bool e = false; // what the weekly report shows
};

HomeHints homeHints(const HomeHintInput& in);

} // namespace kobrix
