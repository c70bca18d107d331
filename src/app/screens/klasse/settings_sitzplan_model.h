#pragma once

// The rules of the per-class settings dialog: what it shows when it opens
// (writing the preset texts of consequences and measures where missing),
// its title, and the writes of "Speichern". It works on the class named by
// pfadbox aktKlasse and that class's settingsboxKlasse.

#include "wisp/wisp_impl.h"

#include <QDate>
#include <QString>

#include <array>
#include <optional>

namespace kobrix {

namespace settingsklasse {
inline constexpr int kPresetLaenge = 30;
// The keys and defaults of the preset texts, in the order they are written.
inline constexpr std::array<std::pair<const char*, const char16_t*>, 4> kKonsequenzen{{
    {"konsequenz1", u"halbe Seite"},
    {"konsequenz2", u"ganze Seite"},
    {"konsequenz3", u"Referat"},
    {"konsequenz4", u"Sozialarbeit"},
}};
inline constexpr std::array<std::pair<const char*, const char16_t*>, 3> kMassnahmen{{
    {"massnahme1", u"Hinweis"},
    {"massnahme2", u"Nacharbeit"},
    {"massnahme3", u"Verweis"},
}};
} // namespace settingsklasse

// The date rule of oral grades: 1 move a conflicting date, 2 keep it, 3 ask
// each time (stored as null).
int datumRegelAus(const wisp::Value& stored);

// The values the dialog edits.
struct SettingsSitzplanWerte {
    int datumRegel = 3;
    QString grosseLNW;
    QString kleineLNW;
    bool oberstufe = false;
    bool zeigeDeaktivierte = false;
    std::array<QString, 4> konsequenzen;
    std::array<QString, 3> massnahmen;
    bool erinnerungHA = true;
    bool erinnerungKon = true;
    bool erinnerungMass = true;
    // Read only: the half-year starts of the class.
    std::optional<QDate> hj1;
    std::optional<QDate> hj2;
};

// Writes the preset texts that are missing into settingsboxKlasse.
void writePresetDefaults(const wisp::Box<wisp::Value>& settingsKlasse);

// Opens the dialog's values: writes the missing presets first, then reads
// the class record of aktKlasse (weights, upper-school flag; the fields stay
// empty without one) and settingsboxKlasse.
SettingsSitzplanWerte loadSettingsSitzplan(wisp::WispImpl& store = wisp::Wisp());

// "zur Klasse " + class name + " " + subject of the class of aktKlasse, or
// "zur Klasse" when that cannot be found.
QString getKlassName(wisp::WispImpl& store = wisp::Wisp());

// Stores the values: the date rule, the class record (weights, 1 for an
// empty field, and the upper-school flag) under its own key, then the
// presets, oberstufe, zeigeDeaktivierte and the three reminders. Returns the
// message of a weight pair that adds up to 0, and then stores nothing.
std::optional<QString> saveSettingsSitzplan(const SettingsSitzplanWerte& werte, wisp::WispImpl& store = wisp::Wisp());

} // namespace kobrix
