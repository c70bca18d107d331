#pragma once

// The one place for the numbers of the grade book. An average is a whole
// number of hundredths or none; weights are read as whole ten-thousandths,
// so every sum is an integer and every quotient is rounded exactly, half away
// from zero, never through a binary double. Grades are whole numbers on the
// class's scale (1 to 6, or 0 to 15 points); the tendency never enters a
// number.

#include <QString>
#include <QtGlobal>

#include <optional>

namespace kobrix::notenzahlen {

// Whether a lies below b by more than a relative 1e-9. Ratios and
// thresholds that differ only by a binary artefact (0.55 + 0.05 against
// 0.6) count as equal, so "below" means what it means in decimals.
bool unter(double a, double b);

// An average in hundredths (280 is 2.80); empty for none.
using Schnitt = std::optional<qint64>;

// n / d rounded to the nearest whole number, an exact half away from zero.
// d must be positive.
qint64 teileGerundet(qint64 n, qint64 d);

// x rounded to the nearest whole number, half away from zero, after a
// relative tolerance of 1e-9 (so 2.675 * 100 gives 268 although its double
// lies below 267.5). A value that is not finite gives 0.
qint64 rundeGanz(double x);

// A weight in whole ten-thousandths (0.25 is 2500): exact for every weight
// with up to four decimals.
qint64 gewichtZehntausendstel(double gewicht);

// A number such as a cell of a points grid in whole hundredths (7.5 is 750).
qint64 hundertstel(double wert);

// Collects grade × weight and the weights of one group of records.
class GewichteteSumme {
public:
    void add(qint64 note, double gewicht);
    // Σ grade × weight / Σ weight in hundredths; none when nothing was added
    // or the weights add up to 0 or less.
    Schnitt schnitt() const;

private:
    qint64 m_summe = 0;   // grade × ten-thousandths
    qint64 m_gewicht = 0; // ten-thousandths
    bool m_leer = true;
};

// The overall average of the large (G) and the small (K) average with the
// class's whole weights: (G × wG + K × wK) / (wG + wK) when both exist, else
// the one that exists; none when both exist and the weights add up to 0 or
// less.
Schnitt gesamt(const Schnitt& g, qint64 wG, const Schnitt& k, qint64 wK);

// The plain mean of whole values (Σ / count) in hundredths; none without values.
Schnitt mittel(qint64 summe, qint64 anzahl);

// The shown form: at least one decimal, at most two, a point as separator;
// "-" for none and for a negative value (280 -> "2.8", 400 -> "4.0", 363 -> "3.63").
QString anzeige(const Schnitt& schnitt);
// Exactly two decimals ("3.50"); "-" for none.
QString zweiStellen(const Schnitt& schnitt);
// A weight in ten-thousandths in its shortest decimal form ("0.25", "1.5", "3").
QString gewichtAnzeige(qint64 zehntausendstel);

// Whether the average lies between two grades so that the teacher may take
// the other one: on the 1 to 6 scale, hundredths 40 to 60 of the average
// (both included).
bool entscheidungMoeglich(const Schnitt& ges, bool punkte);

// The suggested final grade for an overall average. With r the average
// rounded to a whole grade, halves up, and h its hundredths mod 100: on the
// points scale always r; on the 1 to 6 scale an exact half gives the better
// grade r − 1, and `paednote` (the teacher's pedagogical choice) takes the
// other neighbour for 40 ≤ h ≤ 60. None without an average.
std::optional<qint64> vorschlag(const Schnitt& ges, bool punkte, bool paednote);
// The suggested grade as the grade overview, the grade sheet and the PDF
// show it ("3", "12"); "-" without an average.
QString vorschlagText(const Schnitt& ges, bool punkte, bool paednote);

} // namespace kobrix::notenzahlen
