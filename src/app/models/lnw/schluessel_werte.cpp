/*
 * Computes the key table, the cascade that keeps neighbouring thresholds apart, and the
 * statistics, colours and chart values of the grades. Scores and thresholds are handled as
 * integers in hundredths, so comparisons and rounding do not depend on how a double stores a
 * decimal. schwelle feeds both the table and the cascade; notenStatistik produces the counts from
 * which the two means and notenVerteilung are derived. Means travel as unreduced fractions:
 * schnittText rounds them at the end, and the colour functions compare them by
 * cross-multiplication.
 */
#include "models/lnw/schluessel_werte.h"

#include "models/grades/noten_zahlen.h"
#include "models/lnw/note_aus_punkten.h"

#include <algorithm>

namespace kobrix {

namespace {

using notenzahlen::teileGerundet;

// The indices of the thresholds of grades 1 to 5.
constexpr int kNotenIndex[] = {13, 10, 7, 4, 1};

// ⌈n / d⌉ for d above 0, also for negative n.
qint64 aufgerundet(qint64 n, qint64 d)
{
    // Integer division truncates toward zero, which is already the ceiling for a negative n: -7 /
    // 2 gives -3 with remainder -1, and nothing is added. 7 / 2 gives 3 with remainder 1 and
    // becomes 4.
    const qint64 q = n / d;
    return n % d > 0 ? q + 1 : q;
}

qint64 schwelle(const NumberList& key, int index)
{
    return schwelleHundertstel(key, index).value_or(0);
}

// The upper-school point group of a grade: 13 and more is 1, ..., 0 is 6.
int punkteGruppe(qint64 punkte)
{
    if (punkte >= 13)
        return 1;
    if (punkte >= 10)
        return 2;
    if (punkte >= 7)
        return 3;
    if (punkte >= 4)
        return 4;
    if (punkte >= 1)
        return 5;
    return 6;
}

} // namespace

qint64 gesamtPunkte(const NumberGrid& aufgaben)
{
    qint64 summe = 0;
    for (const NumberList& aufgabe : aufgaben)
        for (double maximum : aufgabe)
            if (maximum > 0)
                summe += notenzahlen::hundertstel(maximum);
    return summe;
}

std::vector<SchluesselZeile> schluesselZeilen(const NumberList& key, qint64 gesamt, bool oberstufe)
{
    std::vector<SchluesselZeile> zeilen;
    const int anzahl = oberstufe ? 16 : 6;
    for (int r = 0; r < anzahl; ++r) {
        SchluesselZeile z;
        if (oberstufe) {
            z.stufe = 15 - r;
            z.index = z.stufe;
            z.code = z.stufe > 0 ? z.stufe : -1;
            z.getoent = z.stufe % 2 == 0;
        } else {
            z.stufe = r + 1;
            z.index = r < 5 ? kNotenIndex[r] : 0;
            z.code = r < 5 ? 100 + z.stufe : -1;
            z.getoent = z.stufe % 2 == 0;
        }
        z.abProzent = schwelle(key, z.index);
        // P hundredths of G hundredths, doubled: half points are P × G × 2 / 10000.
        z.von = aufgerundet(z.abProzent * gesamt * 2, 10000) * 50;
        // With threshold 45 and 3050 hundredths in total, von is ⌈274500 / 10000⌉ = 28 half
        // points, or 1400. The current row is pushed afterwards, so back() is still the row above;
        // the rows must be built from the top down.
        z.bis = r == 0 ? gesamt : zeilen.back().von - 50;
        zeilen.push_back(z);
    }
    return zeilen;
}

NumberList schluesselSetzen(const NumberList& key, int index, qint64 hundertstel, bool noten)
{
    NumberList neu = key;
    // Padding comes before the range check, so even a rejected index returns at least sixteen
    // values, and the loop below can read each of them.
    if (neu.size() < 16)
        neu.resize(16, 0.0);
    if (index < 0 || index > 15)
        return neu;
    std::array<qint64, 16> h{};
    for (int i = 0; i < 16; ++i)
        h[std::size_t(i)] = schwelle(neu, i);
    neu[index] = double(hundertstel) / 100.0;
    h[std::size_t(index)] = hundertstel;
    const auto schieben = [&](int oben, int unten) {
        // The pass runs downwards, so a pushed threshold meets the next one with its new value.
        // With 60 above 65 and 50, the 65 becomes 59 and the 50 stays. An upper value of 0 leaves
        // the lower one at 0.
        if (h[std::size_t(unten)] >= h[std::size_t(oben)]) {
            h[std::size_t(unten)] = std::max<qint64>(0, h[std::size_t(oben)] - 1);
            neu[unten] = double(h[std::size_t(unten)]) / 100.0;
        }
    };
    if (noten) {
        for (int i = 0; i + 1 < 5; ++i)
            schieben(kNotenIndex[i], kNotenIndex[i + 1]);
    } else {
        for (int n = 15; n >= 1; --n)
            schieben(n, n - 1);
    }
    return neu;
}

std::optional<Bruch> NotenStatistik::schnitt() const
{
    if (bewertet == 0)
        return std::nullopt;
    return Bruch{summe, bewertet};
}

std::optional<Bruch> NotenStatistik::notenSchnitt() const
{
    if (bewertet == 0)
        return std::nullopt;
    if (!oberstufe)
        return Bruch{summe, bewertet};
    // Both sides of (17 − mean) / 3 are multiplied by bewertet to stay in integers: 11 and 8
    // points give (34 − 19) / 6 = 2.5.
    return Bruch{17 * qint64(bewertet) - summe, 3 * qint64(bewertet)};
}

NotenStatistik notenStatistik(const std::vector<std::shared_ptr<NotenSchriftlichEintrag>>& gezaehlt, bool oberstufe)
{
    NotenStatistik s;
    s.oberstufe = oberstufe;
    for (const auto& e : gezaehlt) {
        if (!e)
            continue;
        ++s.teilnehmer;
        // A missing grade is treated like a negative one: the entry stays a participant but does
        // not touch the mean.
        const qint64 note = e->note.value_or(-1);
        if (note < 0)
            continue;
        ++s.bewertet;
        s.summe += note;
        if (oberstufe) {
            ++s.anzahl[std::size_t(punkteGruppe(note) - 1)];
            if (note <= 15)
                ++s.punkte[std::size_t(note)];
        } else if (note >= 1 && note <= 6) {
            ++s.anzahl[std::size_t(note - 1)];
        }
    }
    return s;
}

QString anteilText(int gezaehlt, int alle)
{
    if (gezaehlt == alle)
        return QString::number(gezaehlt);
    return QStringLiteral("%1 (%2)").arg(gezaehlt).arg(alle);
}

QString schnittText(const std::optional<Bruch>& wert)
{
    if (!wert)
        return QStringLiteral("-");
    return QStringLiteral("Ø  ") + notenzahlen::zweiStellen(teileGerundet(100 * wert->zaehler, wert->nenner));
}

SchnittFarbe notenFarbe(const std::optional<Bruch>& wert)
{
    if (!wert)
        return SchnittFarbe::Gruen;
    // Tests z / n > 3.666 without dividing: a mean of 11 / 3 gives 11000 > 10998 and is pink.
    if (1000 * wert->zaehler > 3666 * wert->nenner)
        return SchnittFarbe::Pink;
    if (2 * wert->zaehler > 5 * wert->nenner)
        return SchnittFarbe::Primaer;
    return SchnittFarbe::Gruen;
}

SchnittFarbe punkteFarbe(const std::optional<Bruch>& wert)
{
    if (!wert || wert->zaehler < 6 * wert->nenner)
        return SchnittFarbe::Pink;
    if (2 * wert->zaehler < 19 * wert->nenner)
        return SchnittFarbe::Primaer;
    return SchnittFarbe::Gruen;
}

double NotenVerteilung::achsenMaximum() const
{
    const double hoechster = *std::max_element(balken.begin(), balken.end());
    return hoechster > 0 ? hoechster : 10.0;
}

NotenVerteilung notenVerteilung(const NotenStatistik& s)
{
    NotenVerteilung v;
    // Ungraded participants are in the divisor, so the bars add up to less than 100 when a grade
    // is missing. The test avoids a division by zero.
    if (s.teilnehmer > 0)
        for (std::size_t g = 0; g < 6; ++g)
            v.balken[g] = double(s.anzahl[g]) / double(s.teilnehmer) * 100.0;
    if (const auto m = s.notenSchnitt()) {
        // (z / n + 1 / 5) × 27 / 200 in hundredths: 27 × (5z + n) / (10 n).
        const qint64 zaehler = 27 * (5 * m->zaehler + m->nenner);
        // A mean of 5 / 2 gives 27 × 27 = 729 over 20, that is 36.45, and the line stands at 36.
        const qint64 nenner = 10 * m->nenner;
        v.linie = zaehler >= 0 ? teileGerundet(zaehler, nenner) : -teileGerundet(-zaehler, nenner);
    }
    return v;
}

} // namespace kobrix
