#pragma once

// The numbers of the key and results pages of a task-scored assessment and
// of its evaluation PDF, in exact decimal arithmetic: the rows of the key
// table with their point ranges, the cascades that keep a key rising, the
// grade statistics of one date and the grade distribution of the chart.

#include "models/records/noten_schriftlich_eintrag.h"
#include "models/records/record_fields.h"

#include <QString>
#include <QtGlobal>

#include <array>
#include <memory>
#include <optional>
#include <vector>

namespace kobrix {

// One row of the key table: 15 down to 0 points in the upper school, grades
// 1 to 6 otherwise.
struct SchluesselZeile {
    // The key index of the row's threshold.
    int index = 0;
    // Its points (0 to 15) or grade (1 to 6).
    int stufe = 0;
    // What a tap on the row chooses: n for n points, 100 + g for grade g;
    // -1 for the rows of 0 points and of grade 6, which choose nothing.
    int code = -1;
    // The threshold in whole percent, shown as "≥ n".
    qint64 abProzent = 0;
    // The lowest and highest score of the row in hundredths of a point.
    qint64 von = 0;
    qint64 bis = 0;
    // Alternate rows are tinted (never the top row).
    bool getoent = false;
};

// The total points of a task list: its positive maxima, in hundredths.
qint64 gesamtPunkte(const NumberGrid& aufgaben);

// The key table for `key` over `gesamt` total points (hundredths). The
// lowest score of threshold P (whole hundredths) is ⌈P × G × 2⌉ / 2 taken in
// integers, so a ratio that reaches P on paper lies inside its row. The top
// row ends at G, every other row half a point below the lowest score of the
// row above it. A missing or unreadable threshold counts as 0.
std::vector<SchluesselZeile> schluesselZeilen(const NumberList& key, qint64 gesamt, bool oberstufe);

// The key with threshold `index` set to `hundertstel` / 100 and the
// thresholds below it pushed down where they no longer lie below it: over
// all sixteen (points) or over the grade thresholds 13, 10, 7, 4 and 1
// (`noten`). A pushed threshold lies 0.01 below its upper neighbour, at
// least 0; every value set here has two decimals.
NumberList schluesselSetzen(const NumberList& key, int index, qint64 hundertstel, bool noten);

// A value as a fraction, for means that must round exactly.
struct Bruch {
    qint64 zaehler = 0;
    qint64 nenner = 1; // above 0
};

// The statistics of the counted entries of one date.
struct NotenStatistik {
    bool oberstufe = false;
    // Counted entries, graded or not.
    int teilnehmer = 0;
    // Entries per grade 1 to 6; in the upper school per point group
    // (13–15, 10–12, 7–9, 4–6, 1–3, 0).
    std::array<int, 6> anzahl{};
    // Upper school: entries per points 0 to 15.
    std::array<int, 16> punkte{};
    // The graded entries (grade 0 or more) and the sum of their grades.
    int bewertet = 0;
    qint64 summe = 0;

    // The mean on the stored scale (points in the upper school); none without grades.
    std::optional<Bruch> schnitt() const;
    // The mean on the 1 to 6 scale: in the upper school (17 − mean points) / 3.
    std::optional<Bruch> notenSchnitt() const;
};

NotenStatistik notenStatistik(const std::vector<std::shared_ptr<NotenSchriftlichEintrag>>& gezaehlt, bool oberstufe);

// "n" when every entry counts, else "n (m)".
QString anteilText(int gezaehlt, int alle);

// "Ø  " and the value with two decimals, halves away from zero; "-" for none.
QString schnittText(const std::optional<Bruch>& wert);

enum class SchnittFarbe { Gruen, Primaer, Pink };
// A mean grade: pink above 3.666, primary above 2.5, else green (also none).
SchnittFarbe notenFarbe(const std::optional<Bruch>& wert);
// A mean of points: pink below 6 (also none), primary below 9.5, else green.
SchnittFarbe punkteFarbe(const std::optional<Bruch>& wert);

// The grade distribution of the chart: six bars in percent of the
// participants and the mean line.
struct NotenVerteilung {
    std::array<double, 6> balken{};
    // Where the mean line stands, in hundredths of the plot's width:
    // (mean + 0.2) × 0.135 rounded to hundredths, halves up; none without a grade.
    std::optional<qint64> linie;
    // The top of the value axis: the highest bar, 10 when every bar is 0.
    double achsenMaximum() const;
};

NotenVerteilung notenVerteilung(const NotenStatistik& statistik);

} // namespace kobrix
