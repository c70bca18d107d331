#pragma once

// The table of register kinds and tap modes: code, the class settings that
// hold its label and colour (with their defaults), the title of the choice
// dialogs, what a seat tap does with and without the day's entry, and the
// tint of its choice tiles. The class's first opening writes the defaults
// from here; the register's dialogs and tables read it.

#include <QRgb>
#include <QString>
#include <QtGlobal>

#include <span>

namespace kobrix {

namespace klassenbuch {

// What a seat tap does.
enum class TapAktion {
    Nichts,
    Erinnerungen,     // the pupil's reminder list
    EintragSchreiben, // a simple entry of the day
    Verspaetung,      // a lateness entry, after asking about an absence that day
    Konsequenz,       // the consequence dialog
    Massnahme,        // the measure dialog
    Auswahl,          // the choice dialog (delete, reset, undo)
    Loeschen,         // delete the day's entry at once
    PupilMarke,       // toggle a mark on the pupil record
    Note,             // the oral grade dialog for a grade
    Einschaetzung,    // ... for an impression
    Details,          // the pupil info panel
};

enum class Toenung { Keine, Blau, Bernstein, Orange };

struct Art {
    qint64 code;
    const char* labelKey;     // nullptr: no label of its own
    const char* defaultLabel; // UTF-8
    const char* colorKey;     // nullptr: no colour of its own
    const char* titel;        // title of the choice dialogs, UTF-8; "" for none
    TapAktion ohneEintrag;    // a tap without the day's entry
    TapAktion mitEintrag;     // a tap when the day's entry exists
    Toenung toenung;
};

// Every code of the table, in code order.
std::span<const Art> arten();
// The row of `code`; nullptr for a code without one (it does nothing).
const Art* art(qint64 code);

// The default colour of a row with a colour key.
QRgb standardFarbe(const Art& art);

// Kinds 1 to 5 and 18: an entry holds nothing but pupil, day and kind.
bool istEinfacheArt(qint64 code);
// The counting group of a kind: consequences and measures (6 and 7) count
// together as group 6; every other kind is a group of its own.
qint64 gruppeVon(qint64 code);
bool inGruppe(qint64 code, qint64 gruppe);

// The title of kind `code` ("Fehltage"), or of its group.
QString titel(qint64 code);

} // namespace klassenbuch

} // namespace kobrix
