/*
 * Turns points or weighted partial grades into grades with whole numbers, so that no comparison
 * hangs on the rounding of a double. A ratio is tested against the key from the best grade
 * downwards, and the first threshold reached decides. Upper-school points index the key directly,
 * while grades 1 to 5 use every third threshold through kNotenIndex.
 */
#include "models/lnw/note_aus_punkten.h"

#include "models/grades/noten_zahlen.h"

#include <cmath>

namespace kobrix {

namespace {

// Whether achieved/total (both hundredths) reaches threshold `index`.
bool erreicht(qint64 zaehler, qint64 nenner, const NumberList& schluessel, int index)
{
    // Tests zaehler / nenner >= p / 100 without dividing. For 45 of 60 points and a threshold of
    // 75, both sides are 450000 and it is reached. The denominator must be above 0: with 0, any
    // count from 0 up would reach every existing threshold.
    const auto p = schwelleHundertstel(schluessel, index);
    return p && 100 * zaehler >= *p * nenner;
}

// The indices of the thresholds of grades 1 to 5.
constexpr int kNotenIndex[] = {13, 10, 7, 4, 1};

} // namespace

std::optional<qint64> schwelleHundertstel(const NumberList& schluessel, int index)
{
    if (index < 0 || index >= schluessel.size() || !std::isfinite(schluessel[index]))
        return std::nullopt;
    return notenzahlen::rundeGanz(schluessel[index] * 100);
}

PunkteNote noteAusPunkten(qint64 a, qint64 t, const NumberList& k, bool oberstufe, const QString& tendenzBisher)
{
    PunkteNote n;
    if (oberstufe) {
        n.note = 0;
        for (int p = 15; p >= 1; --p) {
            if (erreicht(a, t, k, p)) {
                n.note = p;
                break;
            }
        }
        n.tendenz = tendenzBisher;
        n.text = punkteNoteText(n.note, n.tendenz, true);
        return n;
    }
    n.note = 6;
    n.tendenz = QStringLiteral(" ");
    // With 60 points in all and thresholds of 70 for grade 2 and 85 for grade 1, 42 points give
    // "2-" (41.5 is below 42) and 50.5 points give "2+" (51 reaches 51).
    for (int g = 1; g <= 5; ++g) {
        if (!erreicht(a, t, k, kNotenIndex[g - 1]))
            continue;
        n.note = g;
        // Half a point less falls below this grade's threshold.
        if (!erreicht(a - 50, t, k, kNotenIndex[g - 1]))
            n.tendenz = QStringLiteral("-");
        // Half a point more reaches the next better grade (for grade 1: the total less half a point).
        const bool plus = g == 1 ? a + 50 >= t - 50 : erreicht(a + 50, t, k, kNotenIndex[g - 2]);
        // Tested after the minus and overwrites it, so where the thresholds lie so close that both
        // conditions hold, the plus stands.
        if (plus)
            n.tendenz = QStringLiteral("+");
        break;
    }
    n.text = punkteNoteText(n.note, n.tendenz, false);
    return n;
}

QString punkteNoteText(qint64 note, const QString& tendenz, bool oberstufe)
{
    if (note < 0)
        return QString();
    if (oberstufe)
        return note == 0 ? QStringLiteral("0") : QStringLiteral("%1").arg(note, 2, 10, QChar(u'0'));
    return QString::number(note) + tendenz;
}

qint64 noteAusVerhaeltnis(qint64 zaehler, qint64 nenner, const NumberList& k, bool oberstufe)
{
    if (oberstufe) {
        // Unlike noteAusPunkten, this loop also tests index 0, so a ratio below that threshold
        // gives -1 and not 0 points.
        for (int p = 15; p >= 0; --p)
            if (erreicht(zaehler, nenner, k, p))
                return p;
        return -1;
    }
    for (int g = 1; g <= 5; ++g)
        if (erreicht(zaehler, nenner, k, kNotenIndex[g - 1]))
            return g;
    return zaehler >= 0 ? 6 : -1;
}

std::optional<GesamtNote> gesamtNote(const std::vector<std::pair<double, qint64>>& teile, bool oberstufe)
{
    qint64 s = 0;
    bool einer = false;
    for (const auto& [gewicht, teilnote] : teile) {
        const qint64 note = teilnote >= 0 ? teilnote : (oberstufe ? 0 : 6);
        einer = einer || teilnote >= 0;
        s += notenzahlen::rundeGanz(gewicht * 100) * note;
    }
    if (!einer)
        return std::nullopt;
    GesamtNote g;
    // Two parts of weight 0.5 with grades 2 and 3 give s = 250: grade 3, rest 50, so "+", as the
    // better grade was just missed. With s = 245 the grade is 2 and the rest 45, so "-".
    g.note = (s + 50) / 100;
    const qint64 rest = s % 100;
    if (oberstufe)
        g.tendenz = QString();
    else if (rest >= 50 && rest < 60)
        g.tendenz = QStringLiteral("+");
    else if (rest > 40 && rest < 50)
        g.tendenz = QStringLiteral("-");
    else
        g.tendenz = QStringLiteral(" ");
    g.summe = QStringLiteral("%1.%2").arg(s / 100).arg(rest, 2, 10, QChar(u'0'));
    return g;
}

QString getMitNull(qint64 n, bool oberstufe, bool isBe)
{
    if (n >= 0 && n < 10 && oberstufe && !isBe)
        return QStringLiteral("0") + QString::number(n);
    return QString::number(n);
}

QString punkteText(qint64 hundertstel)
{
    const bool negativ = hundertstel < 0;
    // The sign is taken off first because -50 / 100 is 0 and would lose it; this way -50 becomes
    // "-0.5".
    const qint64 h = negativ ? -hundertstel : hundertstel;
    QString text = QString::number(h / 100);
    if (const qint64 rest = h % 100) {
        text += u'.';
        // A trailing zero is dropped but a leading one kept: 2350 gives "23.5", 205 gives "2.05".
        text += rest % 10 == 0 ? QString::number(rest / 10) : QStringLiteral("%1").arg(rest, 2, 10, QChar(u'0'));
    }
    return negativ ? u'-' + text : text;
}

} // namespace kobrix
