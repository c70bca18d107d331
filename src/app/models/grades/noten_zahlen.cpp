/*
 * Keeps the grade arithmetic in whole numbers and turns the results into text. Doubles enter
 * through rundeGanz, GewichteteSumme gathers the scaled products, and teileGerundet rounds each
 * quotient once. The resulting Schnitt in hundredths feeds the display forms and the suggested
 * final grade, where a missing average comes out as none or "-".
 */
#include "models/grades/noten_zahlen.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace kobrix::notenzahlen {

bool unter(double a, double b)
{
    return a < b - 1e-9 * std::max(std::fabs(a), std::fabs(b));
}

qint64 teileGerundet(qint64 n, qint64 d)
{
    // Integer division cuts toward zero and the remainder takes the sign of n, so the correction
    // must step away from zero: 7 / 2 gives q = 3, r = 1 and then 4, while -7 / 2 gives -3 and
    // then -4.
    qint64 q = n / d;
    const qint64 r = n % d;
    // Compare 2|r| with d without overflowing: |r| >= d - |r|.
    if (std::llabs(r) >= d - std::llabs(r))
        q += n < 0 ? -1 : 1;
    return q;
}

qint64 rundeGanz(double x)
{
    if (!std::isfinite(x))
        return 0;
    const double a = std::fabs(x);
    // A value a hair below a half (2.675 * 100 as a double) counts as the half.
    const double gerundet = std::floor(a + 0.5 + a * 1e-9);
    const auto ganz = static_cast<qint64>(gerundet);
    return x < 0 ? -ganz : ganz;
}

qint64 gewichtZehntausendstel(double gewicht)
{
    return rundeGanz(gewicht * 10000.0);
}

qint64 hundertstel(double wert)
{
    return rundeGanz(wert * 100.0);
}

void GewichteteSumme::add(qint64 note, double gewicht)
{
    const qint64 g = gewichtZehntausendstel(gewicht);
    m_summe += note * g;
    m_gewicht += g;
    m_leer = false;
}

Schnitt GewichteteSumme::schnitt() const
{
    if (m_leer || m_gewicht <= 0)
        return std::nullopt;
    // Grade 2 at weight 0.5 and grade 3 at 0.25 sum to 17500 over 7500; the factor 100 makes the
    // quotient hundredths, here 233.
    return teileGerundet(m_summe * 100, m_gewicht);
}

Schnitt gesamt(const Schnitt& g, qint64 wG, const Schnitt& k, qint64 wK)
{
    if (g && k) {
        if (wG + wK <= 0)
            return std::nullopt;
        return teileGerundet(*g * wG + *k * wK, wG + wK);
    }
    // A lone average is passed on whatever its weight, even 0.
    return g ? g : k;
}

Schnitt mittel(qint64 summe, qint64 anzahl)
{
    if (anzahl <= 0)
        return std::nullopt;
    return teileGerundet(summe * 100, anzahl);
}

QString anzeige(const Schnitt& schnitt)
{
    if (!schnitt || *schnitt < 0)
        return QStringLiteral("-");
    const qint64 ganz = *schnitt / 100;
    const qint64 rest = *schnitt % 100;
    if (rest % 10 == 0)
        return QStringLiteral("%1.%2").arg(ganz).arg(rest / 10);
    // The remainder is padded to two digits, or 305 would read "3.5" instead of "3.05".
    return QStringLiteral("%1.%2").arg(ganz).arg(rest, 2, 10, QLatin1Char('0'));
}

QString zweiStellen(const Schnitt& schnitt)
{
    if (!schnitt || *schnitt < 0)
        return QStringLiteral("-");
    return QStringLiteral("%1.%2").arg(*schnitt / 100).arg(*schnitt % 100, 2, 10, QLatin1Char('0'));
}

QString gewichtAnzeige(qint64 zehntausendstel)
{
    const qint64 a = std::llabs(zehntausendstel);
    QString text = QString::number(a / 10000);
    qint64 rest = a % 10000;
    if (rest != 0) {
        QString nachkomma = QStringLiteral("%1").arg(rest, 4, 10, QLatin1Char('0'));
        while (nachkomma.endsWith(QLatin1Char('0')))
            nachkomma.chop(1);
        text += QLatin1Char('.') + nachkomma;
    }
    // The sign is put back last because the whole part of -0.25 is 0 and would lose it.
    return zehntausendstel < 0 ? QLatin1Char('-') + text : text;
}

bool entscheidungMoeglich(const Schnitt& ges, bool punkte)
{
    if (punkte || !ges || *ges < 0)
        return false;
    const qint64 h = *ges % 100;
    return h >= 40 && h <= 60;
}

std::optional<qint64> vorschlag(const Schnitt& ges, bool punkte, bool paednote)
{
    if (!ges || *ges < 0)
        return std::nullopt;
    const qint64 r = (*ges + 50) / 100;
    if (punkte)
        return r;
    const qint64 h = *ges % 100;
    // For 250, r is 3, so the plain suggestion is 2 and paednote gives 3. For 245 r is 2 and
    // paednote gives 3; for 255 r is 3 and paednote gives 2.
    if (h == 50)
        return paednote ? r : r - 1;
    if (paednote && h >= 40 && h < 50)
        return r + 1;
    if (paednote && h > 50 && h <= 60)
        return r - 1;
    return r;
}

QString vorschlagText(const Schnitt& ges, bool punkte, bool paednote)
{
    const std::optional<qint64> note = vorschlag(ges, punkte, paednote);
    return note ? QString::number(*note) : QStringLiteral("-");
}

} // namespace kobrix::notenzahlen
