#pragma once

// The oral grade from criterion ratings: the class's oral grading key (a
// maximum per criterion, the percentage from which each grade or point
// count is given), the ratio of a rated contribution and the grade or
// points it gives. The functions here touch no view; the oral grade dialog
// reads the boxes with leseEingabe and shows what berechne gives.

#include "models/box_keys.h"

#include <QString>
#include <QtGlobal>

#include <array>
#include <functional>
#include <optional>
#include <span>

namespace kobrix {

class NotenEintrag;

namespace muendlich {

// The categories of an oral grade: the quick grade and the four rated ones.
inline constexpr int kNurNote = 1;
inline constexpr int kBeobachtung = 2;
inline constexpr int kAbfrage = 3;
inline constexpr int kReferat = 4;
inline constexpr int kProdukt = 5;

// Any stored value as a number: missing gives 0; otherwise the value's text
// form read as a decimal number, and 0 when that is no number.
double getDoubleOf(const wisp::Value& value);
// Any stored value as a whole number: missing gives -1; otherwise the
// value's text form read as a whole number, and -1 when that is none (a
// stored 3.0 reads "3.0", which is none).
qint64 getIntOf(const wisp::Value& value);

// The percent thresholds of a class as fractions.
struct Prozente {
    std::array<double, 5> note{};    // index n - 1: the lowest ratio of grade n
    std::array<double, 16> punkte{}; // index p: the lowest ratio of p points
};

// Writes the default of every missing criterion maximum, in table order; a
// value the teacher set stays.
void maxWerteInitialisiern(const wisp::Box<wisp::Value>& settings);
// Writes the default of every missing percentage (grades 1 to 5, then 15
// points down to 0) and returns all of them as fractions.
Prozente prozenteInitialisiern(const wisp::Box<wisp::Value>& settings);

// The tendency of `quote` in the band from `untere` to `obere`: code 1 and
// "+" closer than 0.03 to the top, else code -1 and "-" closer than 0.05 to
// the bottom, else 0 and "". The top test comes first.
void tendenzBerechnen(double untere, const std::function<void(int, const QString&)>& setzen, double quote,
                      double obere);

struct Stufe {
    qint64 note = 0;
    QString tendenz;
};
// The grade 1 to 6 of a ratio and its tendency.
Stufe noteAusQuote(double quote, const Prozente& prozente);
// The points 0 to 15 of a ratio: the highest p whose threshold it reaches.
qint64 punkteAusQuote(double quote, const Prozente& prozente);

// The maximum keys and the tempbox rating keys of a rated category, in
// criterion order (six for an observation, the sixth counting in language
// subjects only); empty for the quick grade.
std::span<const DoubleKey> maximaKeys(int kategorie);
std::span<const char* const> bewertungsKeys(int kategorie);
// Which criteria of the category the teacher can switch off (1-based).
bool schaltbar(int kategorie, int kriterium);

// What one run of the calculation works with.
struct Eingabe {
    int kategorie = kNurNote;
    int sprache = 0; // 1: the observation has a sixth criterion
    bool oberstufe = false;
    std::array<double, 6> bewertung{}; // the rating of criterion n at n - 1
    std::array<bool, 6> aus{};         // criterion n switched off
    std::array<double, 6> maxima{};    // the class's maximum of criterion n
    qint64 schnelleNote = -1;
    QString schnelleTendenz;
    qint64 schnellePunkte = -1;
};

struct Ergebnis {
    qint64 note = 0;
    // Empty: the tendency stays as it is (the points scale has none).
    std::optional<QString> tendenz;
    // How many of r and m the category sets (0 for the quick grade; the
    // others keep their values).
    int kriterien = 0;
    std::array<double, 6> r{}; // ratings after the switches, as stored
    std::array<double, 6> m{}; // maxima after the switches, as stored
    // The counted maxima add up to 0 or less: there is no ratio and no grade.
    bool ohneQuote = false;
    double quote = 0;
};

Ergebnis berechne(const Eingabe& eingabe, const Prozente& prozente);

// The inputs from the boxes: the scratch ratings and switches of tempbox,
// the maxima and the scale of the class. With `gespeichert` (edit mode) a
// criterion whose wasdragged flag is true takes the stored rating.
Eingabe leseEingabe(int kategorie, int sprache, const wisp::Box<wisp::Value>& temp,
                    const wisp::Box<wisp::Value>& settings, const NotenEintrag* gespeichert);

} // namespace muendlich

} // namespace kobrix
