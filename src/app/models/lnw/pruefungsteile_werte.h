#pragma once

// The numbers and texts of the results pages of an assessment graded by
// exam parts, for either date, free of any view so that the evaluation PDF
// can take them as well: the grade cell of a pupil, the weighting line, the
// rows of the exam-part table with their means, and the rows of the key,
// which these pages show read-only.

#include "models/lnw/einzelpunkte_model.h"
#include "models/lnw/schluessel_werte.h"

#include <QString>
#include <QtGlobal>

#include <optional>
#include <vector>

namespace kobrix {

// The name of an exam part's kind (taken to the nearest whole number):
// 1 "Schreibaufgabe", 2 "Hörverstehen", 3 "Textproduktion", any other
// "Sprachmittlung".
QString pruefungsteilArt(double art);

// "Wertung für Aufgaben mit Teilnoten:    Inhalt c%  -  Sprache s%\n": c and
// s are the content share and the rest in whole percent, each rounded on
// its own.
QString wertungsZeile(double inhaltprozent);

// The grade cell of pupil sid: the overall grade of the date's parts
// ("07" in the upper school) followed by the tendency the points grid stored
// with it; "-" without a grade. With `gespeichert` the grade stored in the
// entry instead ("-" without one), as the main date shows it in the upper
// school.
QString pruefungsNoteText(const EinzelpunkteModel& model, qint64 sid, bool gespeichert);

// One row of the exam-part table.
struct PruefungsteilZeile {
    // "1. Schreibaufgabe": the position and the kind's name.
    QString bezeichnung;
    // The weight in whole percent.
    qint64 gewichtProzent = 0;
    // Scored in BE (maximum of 0 or more) rather than by content and language.
    bool be = false;
    // The maximum BE in hundredths.
    qint64 maximum = 0;
    // The mean achieved BE over the counted entries with a value; none
    // without any.
    std::optional<Bruch> beSchnitt;
    // The mean partial grade in hundredths over the counted entries that
    // have one; none without any.
    notenzahlen::Schnitt teilnotenSchnitt;

    // "    50%".
    QString gewichtText() const;
    // "22.5 / 30 BE" (the mean with one decimal), "Ø 2.50"; "-" without a mean.
    QString schnittText() const;
};

// The rows of the date's exam parts in the order of its list; none without
// the list.
std::vector<PruefungsteilZeile> pruefungsteilZeilen(const EinzelpunkteModel& model);

// One row of the read-only key.
struct BeSchluesselZeile {
    QString stufe;
    QString prozent;
};

// Upper school: 15 rows "  15" down to "  01" with " ≥ p%   " (no row for 0
// points); else the grades "  1" to "  6", grade g with the threshold of
// index 16 − 3g, grade 6 always " ≥ 0%". None without a key.
std::vector<BeSchluesselZeile> beSchluesselZeilen(const NumberList* schluessel, bool oberstufe);

} // namespace kobrix
