/*
 * Computes an oral grade from ratings. leseEingabe gathers ratings, switches and maxima from the
 * boxes into an Eingabe; berechne divides the counted ratings by the counted maxima and looks the
 * ratio up in the thresholds of a Prozente, giving points in the upper scale or a grade with a
 * tendency otherwise. The Prozente comes from prozenteInitialisiern, which, like
 * maxWerteInitialisiern, also writes missing defaults into the settings. The calculation itself
 * writes to no box, and all that passes between the steps is in these structs.
 */
#include "models/grades/muendl_berechnung.h"

#include "models/grades/noten_zahlen.h"
#include "models/is_numeric.h"
#include "models/records/noten_eintrag.h"
#include "models/records/stored_text.h"

#include <cmath>

namespace kobrix::muendlich {

double getDoubleOf(const wisp::Value& value)
{
    if (value.isInt())
        return static_cast<double>(value.asInt());
    // NaN and infinity become 0, since one such rating would spoil the whole sum in berechne.
    if (value.isDouble())
        return std::isfinite(value.asDouble()) ? value.asDouble() : 0.0;
    if (value.isString())
        return parseNumber(fromStoredUtf8(value.asString())).value_or(0.0);
    return 0.0;
}

qint64 getIntOf(const wisp::Value& value)
{
    if (value.isInt())
        return value.asInt();
    if (value.isString()) {
        bool ok = false;
        // Surrounding blanks are accepted, so " 3 " reads 3, but the rest must be a whole number:
        // "3.0" or an empty text gives -1.
        const qint64 i = fromStoredUtf8(value.asString()).trimmed().toLongLong(&ok);
        return ok ? i : -1;
    }
    // A double's text form always has a point or an exponent; a bool reads "true".
    return -1;
}

void maxWerteInitialisiern(const wisp::Box<wisp::Value>& settings)
{
    for (const auto* gruppe : {klassekeys::kUBlangKatVal, klassekeys::kAbfrageKatVal, klassekeys::kReferatKatVal,
                               klassekeys::kProduktKatVal}) {
        // The groups are told apart by the address of their table. The observation table has six
        // keys and the others five, so this count must follow the tables or the loop reads past an
        // end.
        const int n = gruppe == klassekeys::kUBlangKatVal ? 6 : 5;
        for (int i = 0; i < n; ++i)
            if (!holds(settings, gruppe[i]))
                write(settings, gruppe[i], gruppe[i].fallback);
    }
}

// Settings hold percentages and the result holds fractions: a stored 45 comes back as 0.45. The
// division is done on the way out only, so the stored value keeps its unit.
Prozente prozenteInitialisiern(const wisp::Box<wisp::Value>& settings)
{
    Prozente p;
    const auto lese = [&settings](const DoubleKey& key) {
        if (!holds(settings, key)) {
            write(settings, key, key.fallback);
            return key.fallback / 100.0;
        }
        return read(settings, key) / 100.0;
    };
    for (int i = 0; i < 5; ++i)
        p.note[static_cast<std::size_t>(i)] = lese(klassekeys::kProzentKatVal[i]);
    for (int pkt = 15; pkt >= 0; --pkt)
        p.punkte[static_cast<std::size_t>(pkt)] = lese(klassekeys::kProzentKatValOS[pkt]);
    return p;
}

// For a band from 0.50 to 0.65, a quote of 0.63 gives "+" (0.65 is below 0.66), 0.54 gives "-"
// (below 0.55) and 0.58 gives no sign. In a band narrower than 0.08 both tests can hold, and then
// "+" wins.
void tendenzBerechnen(double untere, const std::function<void(int, const QString&)>& setzen, double quote, double obere)
{
    // obere - quote < 0.03 and quote < untere + 0.05, compared as decimals.
    if (notenzahlen::unter(obere, quote + 0.03))
        setzen(1, QStringLiteral("+"));
    else if (notenzahlen::unter(quote, untere + 0.05))
        setzen(-1, QStringLiteral("-"));
    else
        setzen(0, QString());
}

Stufe noteAusQuote(double quote, const Prozente& prozente)
{
    // From the bottom up: below P5 grade 6, below P4 grade 5, ... else 1.
    qint64 note = 1;
    // These starting values describe the band of grade 1, which has no threshold above it. They
    // stay in force when the loop finds no threshold that the quote misses.
    double untere = prozente.note[0];
    double obere = 1.0;
    // With thresholds 0.87, 0.73, 0.59, 0.45 and 0.18, a quote of 0.60 passes the lowest three and
    // first misses 0.73 at n = 2. That gives grade 3 with the band 0.59 to 0.73, and the tendency
    // "-" because 0.60 is below 0.64. The search relies on thresholds that fall from grade 1 to
    // grade 5.
    for (int n = 5; n >= 1; --n) {
        const double schwelle = prozente.note[static_cast<std::size_t>(n - 1)];
        if (notenzahlen::unter(quote, schwelle)) {
            note = n + 1;
            obere = schwelle;
            // Index n is the threshold of grade n + 1, the grade just found. Grade 6 has none, so
            // its band starts at 0.
            untere = n == 5 ? 0.0 : prozente.note[static_cast<std::size_t>(n)];
            break;
        }
    }
    Stufe stufe{note, QString()};
    tendenzBerechnen(
        untere, [&stufe](int, const QString& t) { stufe.tendenz = t; }, quote, obere);
    return stufe;
}

qint64 punkteAusQuote(double quote, const Prozente& prozente)
{
    // Searches from the top, so the first threshold reached is the highest. A ratio below even the
    // threshold of 0 points still ends as 0.
    for (int p = 15; p >= 0; --p)
        if (!notenzahlen::unter(quote, prozente.punkte[static_cast<std::size_t>(p)]))
            return p;
    return 0;
}

std::span<const DoubleKey> maximaKeys(int kategorie)
{
    switch (kategorie) {
    case kBeobachtung:
        return klassekeys::kUBlangKatVal;
    case kAbfrage:
        return klassekeys::kAbfrageKatVal;
    case kReferat:
        return klassekeys::kReferatKatVal;
    case kProdukt:
        return klassekeys::kProduktKatVal;
    default:
        return {};
    }
}

std::span<const char* const> bewertungsKeys(int kategorie)
{
    switch (kategorie) {
    case kBeobachtung:
        return tempkeys::kBeobachtung;
    case kAbfrage:
        return tempkeys::kAbfrage;
    case kReferat:
        return tempkeys::kReferat;
    case kProdukt:
        return tempkeys::kProdukt;
    default:
        return {};
    }
}

bool schaltbar(int kategorie, int kriterium)
{
    return kategorie == kBeobachtung || (kategorie == kReferat && kriterium == 4);
}

Ergebnis berechne(const Eingabe& e, const Prozente& prozente)
{
    Ergebnis ergebnis;
    // The quick grade is passed through as chosen, without thresholds; -1 from an unset choice
    // arrives in the result unchanged.
    if (e.kategorie == kNurNote) {
        if (e.oberstufe) {
            ergebnis.note = e.schnellePunkte;
        } else {
            ergebnis.note = e.schnelleNote;
            ergebnis.tendenz = e.schnelleTendenz;
        }
        return ergebnis;
    }
    // leseEingabe fills six places for every observation; without a language subject the sixth is
    // ignored here.
    const int n = e.kategorie == kBeobachtung && e.sprache == 1 ? 6 : 5;
    ergebnis.kriterien = n;
    for (int i = 0; i < n; ++i) {
        const auto k = static_cast<std::size_t>(i);
        // A switched-off criterion leaves both sums, so it does not pull the grade down: 4 of 5
        // and 1 of 5 make 0.5, but with the second off the ratio is 0.8. The switch is ignored
        // where schaltbar says no.
        const double a = schaltbar(e.kategorie, i + 1) && e.aus[k] ? 0.0 : 1.0;
        ergebnis.m[k] = e.maxima[k] * a;
        ergebnis.r[k] = e.bewertung[k] * a;
    }
    double zaehler = 0;
    double nenner = 0;
    if (e.kategorie == kAbfrage) {
        // Criterion 1 is the weighting w: reproduction counts 2 - w times,
        // transfer w times; r1 and m1 stay out of the ratio.
        const double w = ergebnis.r[0];
        // The two factors add up to 2 for every w. With w = 1.2, reproduction 3 of 5, transfer 4
        // of 5 and the other maxima 0, this is 2.4 + 4.8 = 7.2 of 10 instead of 7 of 10.
        zaehler = ergebnis.r[1] * (2 - w) + ergebnis.r[2] * w + ergebnis.r[3] + ergebnis.r[4];
        nenner = ergebnis.m[1] * (2 - w) + ergebnis.m[2] * w + ergebnis.m[3] + ergebnis.m[4];
    } else {
        for (int i = 0; i < n; ++i) {
            zaehler += ergebnis.r[static_cast<std::size_t>(i)];
            nenner += ergebnis.m[static_cast<std::size_t>(i)];
        }
    }
    // Written as a negation so that a NaN denominator also ends here, before the division.
    if (!(nenner > 0)) {
        // Nothing counts (every criterion off, or maxima of 0): no grade.
        ergebnis.ohneQuote = true;
        return ergebnis;
    }
    ergebnis.quote = zaehler / nenner;
    if (e.oberstufe) {
        ergebnis.note = punkteAusQuote(ergebnis.quote, prozente);
    } else {
        const Stufe stufe = noteAusQuote(ergebnis.quote, prozente);
        ergebnis.note = stufe.note;
        ergebnis.tendenz = stufe.tendenz;
    }
    return ergebnis;
}

namespace {

OptNumber gespeicherteBewertung(const NotenEintrag& eintrag, int kriterium)
{
    switch (kriterium) {
    case 1:
        return eintrag.wert1;
    case 2:
        return eintrag.wert2;
    case 3:
        return eintrag.wert3;
    case 4:
        return eintrag.wert4;
    case 5:
        return eintrag.wert5;
    default:
        return eintrag.wert6;
    }
}

} // namespace

Eingabe leseEingabe(int kategorie, int sprache, const wisp::Box<wisp::Value>& temp,
                    const wisp::Box<wisp::Value>& settings, const NotenEintrag* gespeichert)
{
    Eingabe e;
    e.kategorie = kategorie;
    e.sprache = sprache;
    e.oberstufe = read(settings, klassekeys::kOberstufe);
    // The quick grade has no criteria, so the rating arrays stay at zero and the stored entry is
    // not consulted.
    if (kategorie == kNurNote) {
        e.schnelleNote = getIntOf(temp.get(tempkeys::kSchnelleNote));
        e.schnellePunkte = getIntOf(temp.get(tempkeys::kSchnellePunkte));
        e.schnelleTendenz = textOf(temp.get(tempkeys::kSchnelleNoteTendenz));
        return e;
    }
    const auto maxima = maximaKeys(kategorie);
    const auto bewertungen = bewertungsKeys(kategorie);
    // One index runs through both key lists, so they must have the same length and the same
    // criterion order.
    for (std::size_t i = 0; i < maxima.size(); ++i) {
        const int kriterium = static_cast<int>(i) + 1;
        e.maxima[i] = read(settings, maxima[i]);
        // A true flag under this key means switched off, and a missing one leaves the criterion
        // counted.
        e.aus[i] = boolOf(temp.get(tempkeys::active(kriterium)), false);
        // The scratch rating is always set first, so that it remains when the stored entry below
        // has nothing for this criterion.
        e.bewertung[i] = getDoubleOf(temp.get(bewertungen[i]));
        if (gespeichert && boolOf(temp.get(tempkeys::wasdragged(kriterium)), false)) {
            // An entry that holds no rating for the criterion keeps the scratch value.
            if (const OptNumber stored = gespeicherteBewertung(*gespeichert, kriterium))
                e.bewertung[i] = *stored;
        }
    }
    return e;
}

} // namespace kobrix::muendlich
