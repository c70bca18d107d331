#pragma once

// The statistics table and the key table of a key page as rows of cells.

#include "models/lnw/schluessel_werte.h"
#include "screens/schluessel/zellen_tafel.h"

#include <QColor>

#include <vector>

namespace kobrix {

struct StatistikTexte {
    // The participants cell.
    QString anteil;
    // The points mean shows only above 0 (else "-").
    bool punkteSchnittNurPositiv = false;
};

// Header rows "Anzahl" / "Ersttermin", "Note" over the grades 1 to 6,
// "Durch-" / "schnitt"; the counts per grade ("-" for none) with the mean
// grade; in the upper school a row with the counts per point (empty for
// none) and the mean of points. Means coloured by their scales.
std::vector<TafelZeile> statistikZeilen(const NotenStatistik& statistik, const StatistikTexte& texte, double fontSize,
                                        const QColor& primaer);

// The key table: a bold header "ab %", "Punkte", "", "BE", "" on blue-grey,
// then one row per step with "≥ n", the step, the lowest score, "-" and the
// highest score; alternate rows in `zeilenFarbe`. A row's code is what a tap
// on it chooses.
std::vector<TafelZeile> schluesselTafel(const std::vector<SchluesselZeile>& zeilen, double fontSize,
                                        double zellenAbstand, const QColor& zeilenFarbe);

} // namespace kobrix
