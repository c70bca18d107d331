#pragma once

// The grade of a written assessment from points and its key of sixteen
// thresholds, in exact decimal arithmetic: a threshold is taken as whole
// hundredths (the stored share × 100, rounded half away from zero), points
// as hundredths, so a ratio that meets a threshold on paper meets it here.

#include "models/records/record_fields.h"

#include <QString>
#include <QtGlobal>

#include <optional>
#include <utility>
#include <vector>

namespace kobrix {

// Threshold `index` of the key in whole hundredths of the total; none for a
// missing index or a value that is not a number (it is reached by nothing).
std::optional<qint64> schwelleHundertstel(const NumberList& schluessel, int index);

struct PunkteNote {
    qint64 note = -1;
    QString tendenz;
    QString text;
};

// The grade of a task-scored result: `erreicht` of `gesamt` points, both in
// hundredths, gesamt above 0. In the upper school 0 to 15 points (text "0",
// "01" .. "15") with the tendency as given; on the 1 to 6 scale the grade
// with "+" when half a point more reaches the next better grade (for grade 1:
// at most one point short of the total), "-" when half a point less falls
// below its own threshold, " " otherwise, and always " " for grade 6.
PunkteNote noteAusPunkten(qint64 erreicht, qint64 gesamt, const NumberList& schluessel, bool oberstufe,
                          const QString& tendenzBisher);

// The text of a task-scored grade as the tables show it: in the upper school
// "0" or two digits ("07", "15") without the tendency, on the 1 to 6 scale
// the grade and its tendency ("2+", "3 "); empty below 0.
QString punkteNoteText(qint64 note, const QString& tendenz, bool oberstufe);

// The grade (1 to 6) or points (0 to 15) that the ratio zaehler / nenner
// reaches (nenner above 0); -1 when it reaches none.
qint64 noteAusVerhaeltnis(qint64 zaehler, qint64 nenner, const NumberList& schluessel, bool oberstufe);

struct GesamtNote {
    qint64 note = -1;
    QString tendenz;
    // The weighted sum with two decimals ("2.50").
    QString summe;
};

// The overall grade of an assessment by exam parts from (weight, partial
// grade) per part, -1 for a missing part, which counts as grade 6 on the 1
// to 6 scale and 0 points in the upper school. S = Σ weight in whole percent
// × partial grade: grade (S + 50) div 100; "+" for 50 ≤ S mod 100 < 60, "-"
// for 40 < S mod 100 < 50, else " " (the upper school has no tendency).
// None when every part is missing (or there is none).
std::optional<GesamtNote> gesamtNote(const std::vector<std::pair<double, qint64>>& teile, bool oberstufe);

// A grade text: in the upper school a leading "0" below 10, but not for BE.
QString getMitNull(qint64 n, bool oberstufe, bool isBe = false);

// A number of hundredths as the tables write points: whole without
// decimals ("24"), else as short as it goes ("23.5", "2.25").
QString punkteText(qint64 hundertstel);

} // namespace kobrix
