#pragma once

// The rules of the assessment form, without widgets: the eight kinds of a
// written assessment, its number within its group, its id, and storing,
// editing and deleting it together with the result entries of its pupils.
// Every function works on the boxes of the open class and lets the store's
// errors (WispError, and the file errors of a failed write) pass.

#include "models/records/lnw.h"
#include "models/records/noten_schriftlich_eintrag.h"
#include "wisp/box/box.h"

#include <QString>

#include <array>
#include <functional>
#include <optional>

namespace kobrix {

// One kind of assessment. Kinds 1 to 4 are large (size class 1), 5 to 8
// small (size class 2); 4 and 8 take a name and an abbreviation typed by
// the user.
struct LnwArt {
    int art;
    qint64 groesse;
    QString auswahl;     // the label of its choice in the form; empty for 4 and 8
    QString bezeichnung; // the stored kind name; empty for 4 and 8
    QString kurz;        // the stored abbreviation; empty for 4 and 8
    bool eigen;
};

// The kinds 1 to 8 in their order.
const std::array<LnwArt, 8>& lnwArten();
// Kind `art` (1 to 8); kind 1 for any other number.
const LnwArt& lnwArt(int art);

// The kind of a stored assessment: the fixed kind of its name, else the own
// kind of its size class (4 for 1, 8 for 2), else 1.
int artErkennen(const QString& bezeichnung, std::optional<qint64> groesse);

// The number a new assessment of size class `groesse` dated `datum` gets: 1
// plus the assessments of that size class dated strictly earlier.
qint64 berechneZ(const wisp::Box<LNW>& lnwbox, qint64 groesse, const RecordDateTime& datum);

// Whether the assessment has a make-up writer: an entry of it that is not
// discarded and marked nachschrift.
bool existsNachtermin(const wisp::Box<NotenSchriftlichEintrag>& schriftlichbox, const QString& lnwID);

// A typed weight: "," reads as "."; a finite number of 0 or more, else none.
std::optional<double> gewichtungLesen(const QString& text);
// A stored weight as the form shows it ("2.0", "1.5").
QString gewichtungText(double gewichtung);

// The default grading key and the task list of a new assessment (three
// tasks of three subtasks of 2 points).
NumberList standardSchluessel();
NumberGrid standardAufgaben();

// The id of an assessment created at `erstellt`: the time as text, the size
// class, "_" and the day of month of its date.
QString neueLnwID(qint64 erstelltMicros, qint64 groesse, const QDate& datum);

struct LnwFormDaten {
    int art = 1;
    qint64 nummer = 1;
    RecordDateTime datum;
    double gewichtung = 1.0;
    // Name and abbreviation of the own kinds 4 and 8, as typed.
    QString name;
    QString kurz;
};

// Stores a new assessment (no id) with one empty entry per pupil of the
// class, deactivated pupils included; or the edit of assessment `lnwID`,
// whose entries take the new date, weight and size class. Returns the id.
// A new assessment whose entries cannot be written is taken back.
QString lnwSpeichern(const LnwFormDaten& daten, const std::optional<QString>& lnwID);

// Stores a copy of the assessment changed by `change` under its id. False
// (and nothing stored) without the assessment.
bool lnwAendern(const QString& lnwID, const std::function<void(LNW&)>& change);

// Deletes the entries of the assessment (one write), then its record. Its
// settings keys stay.
void lnwLoeschen(const QString& lnwID);

} // namespace kobrix
