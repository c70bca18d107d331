/*
 * Holds the logic for typing points into a grid of pupils (rows) and tasks with their subtasks
 * (cells), without any widgets. The raster knows how many cells each task has, and the functions
 * in zellen compute the next selection from it, or nothing where the movement ends. schreibeZahl
 * and entferneStelle apply a key to a cell's value, with entryMode carrying the typing state from
 * one key to the next and -1 standing for an empty cell. The remaining functions build the keypad
 * tiles and pace the scrolling.
 */
#include "models/lnw/einzelpunkte_eingabe.h"

#include "models/grades/noten_zahlen.h"
#include "models/shortest_decimal.h"

#include <cmath>

namespace kobrix {

EinzelpunkteRaster::EinzelpunkteRaster(const NumberGrid& liste, bool pruefungsteile, int zeilen)
    : m_pruefungsteile(pruefungsteile), m_zeilen(std::max(0, zeilen))
{
    for (const NumberList& teil : liste) {
        // For exam parts the second number decides: missing or negative makes a part grade with
        // two cells, 0 or more a single cell. {10, -1} has two cells and {20, 5} one. Ordinary
        // tasks have one cell per number.
        const bool tn = pruefungsteile && !(teil.size() > 1 && teil[1] >= 0);
        m_teilnote.push_back(tn);
        m_zellen.push_back(pruefungsteile ? (tn ? 2 : 1) : int(teil.size()));
    }
}

int EinzelpunkteRaster::zellen(int t) const
{
    // Any task outside the grid has 0 cells, so the movements below can ask without checking the
    // range first.
    return t >= 0 && t < teile() ? m_zellen[std::size_t(t)] : 0;
}

bool EinzelpunkteRaster::teilnote(int t) const
{
    return t >= 0 && t < teile() && m_teilnote[std::size_t(t)];
}

namespace zellen {

namespace {

// The first task at or after t that has a cell; -1 for none.
int ersteAb(const EinzelpunkteRaster& r, int t)
{
    for (; t < r.teile(); ++t)
        if (r.zellen(t) > 0)
            return t;
    return -1;
}

// The last task at or before t that has a cell; -1 for none.
int letzteBis(const EinzelpunkteRaster& r, int t)
{
    for (t = std::min(t, r.teile() - 1); t >= 0; --t)
        if (r.zellen(t) > 0)
            return t;
    return -1;
}

bool leer(const EinzelpunkteRaster& r)
{
    // Once this is false, at least one task has a cell, which is why callers use ersteAb(r, 0) and
    // letzteBis(r, r.teile() - 1) without testing for -1.
    return r.zeilen() == 0 || ersteAb(r, 0) < 0;
}

std::optional<EinzelpunkteAuswahl> neu(int row, int task, int subtask)
{
    return EinzelpunkteAuswahl{row, task, subtask, 0};
}

} // namespace

std::optional<EinzelpunkteAuswahl> vor(const EinzelpunkteRaster& r, EinzelpunkteAuswahl a)
{
    // Moves along the row, then to the next row. With two rows and tasks of 2 and 1 cells, row 0
    // task 0 cell 1 leads to task 1 cell 0, then to row 1 task 0 cell 0. After the last cell of
    // row 1 there is nothing.
    if (leer(r))
        return std::nullopt;
    if (a.subtask < r.zellen(a.task) - 1)
        return neu(a.row, a.task, a.subtask + 1);
    if (const int t = ersteAb(r, a.task + 1); t >= 0)
        return neu(a.row, t, 0);
    if (a.row < r.zeilen() - 1)
        return neu(a.row + 1, ersteAb(r, 0), 0);
    return std::nullopt;
}

std::optional<EinzelpunkteAuswahl> runter(const EinzelpunkteRaster& r, EinzelpunkteAuswahl a)
{
    // Moves down the column, then to the top of the next one. With three rows, row 2 task 0 cell 0
    // leads to row 0 task 0 cell 1.
    if (leer(r))
        return std::nullopt;
    if (a.row < r.zeilen() - 1)
        return neu(a.row + 1, a.task, a.subtask);
    if (a.subtask < r.zellen(a.task) - 1)
        return neu(0, a.task, a.subtask + 1);
    if (const int t = ersteAb(r, a.task + 1); t >= 0)
        return neu(0, t, 0);
    return std::nullopt;
}

std::optional<EinzelpunkteAuswahl> auf(const EinzelpunkteRaster& r, EinzelpunkteAuswahl a)
{
    // Stops at the top row; unlike runter it does not continue in the neighbouring column.
    if (leer(r) || a.row <= 0)
        return std::nullopt;
    return neu(a.row - 1, a.task, a.subtask);
}

namespace {

// One cell back within the row; none at its first cell.
std::optional<EinzelpunkteAuswahl> zurueckInDerZeile(const EinzelpunkteRaster& r, EinzelpunkteAuswahl a)
{
    if (leer(r))
        return std::nullopt;
    if (a.subtask > 0)
        return neu(a.row, a.task, a.subtask - 1);
    // Entering the previous task means its last cell, and tasks without cells are passed over.
    if (const int t = letzteBis(r, a.task - 1); t >= 0)
        return neu(a.row, t, r.zellen(t) - 1);
    return std::nullopt;
}

} // namespace

std::optional<EinzelpunkteAuswahl> zurueck(const EinzelpunkteRaster& r, EinzelpunkteAuswahl a)
{
    if (auto z = zurueckInDerZeile(r, a))
        return z;
    // Tasks wrap to the last cell of the row above; exam parts stop.
    if (leer(r) || r.pruefungsteile() || a.row <= 0)
        return std::nullopt;
    const int t = letzteBis(r, r.teile() - 1);
    return neu(a.row - 1, t, r.zellen(t) - 1);
}

std::optional<EinzelpunkteAuswahl> zelleVor(const EinzelpunkteRaster& r, EinzelpunkteAuswahl a, bool nachUnten)
{
    return nachUnten ? runter(r, a) : vor(r, a);
}

std::optional<EinzelpunkteAuswahl> zelleZurueck(const EinzelpunkteRaster& r, EinzelpunkteAuswahl a, bool nachUnten)
{
    // Sideways this stays within the row, whereas zurueck can go on to the row above.
    return nachUnten ? auf(r, a) : zurueckInDerZeile(r, a);
}

std::optional<EinzelpunkteAuswahl> naechsteOhneUmbruch(const EinzelpunkteRaster& r, EinzelpunkteAuswahl a,
                                                       bool nachUnten)
{
    // Makes the same steps as vor and runter, but ends at the row's last cell or the column's last
    // row.
    if (leer(r))
        return std::nullopt;
    if (nachUnten)
        return a.row < r.zeilen() - 1 ? neu(a.row + 1, a.task, a.subtask) : std::nullopt;
    if (a.subtask < r.zellen(a.task) - 1)
        return neu(a.row, a.task, a.subtask + 1);
    if (const int t = ersteAb(r, a.task + 1); t >= 0)
        return neu(a.row, t, 0);
    return std::nullopt;
}

} // namespace zellen

namespace {

// The cell's value as the typing rules read it: the shortest form with at
// least one decimal (7.0, 12.5, -1.0), empty for an empty cell or when the
// next key replaces the value.
QString zellText(double zelle, int entryMode)
{
    QString text = shortestDecimal(zelle);
    // The decimal part must be there, because entferneStelle cuts a fixed number of characters
    // from the end.
    if (!text.contains(u'.'))
        text += QStringLiteral(".0");
    if (text.contains(u'-') || entryMode == 0)
        return {};
    return text;
}

} // namespace

std::optional<double> schreibeZahl(double zelle, QChar z, int& entryMode, std::optional<int> skala)
{
    const bool halb = z == u'.';
    if (halb && skala)
        return std::nullopt;
    if (!halb && !z.isDigit())
        return std::nullopt;
    const QString text = zellText(zelle, entryMode);
    // Only the part before the point is kept, so a digit replaces a half: 7.5 and "3" give 73.
    // From 7, "." gives 7.5; with an empty cell it gives ".5", read as 0.5.
    const QString ganz = text.left(text.indexOf(u'.') < 0 ? text.size() : text.indexOf(u'.'));
    if (!halb && ganz.size() >= 3)
        return std::nullopt; // a fourth digit before the point changes nothing
    const QString neu = halb ? QString(ganz + QStringLiteral(".5")) : QString(ganz + z);
    bool ok = false;
    const double wert = (neu.startsWith(u'.') ? QString(u'0' + neu) : neu).toDouble(&ok);
    if (!ok)
        return std::nullopt;
    // On the scale of 15, "1" is taken and a following "6" is refused, as 16 is too high. On the
    // scale of 6, a 0 is refused as well.
    if (skala && (wert > *skala || (*skala == 6 && wert < 1)))
        return std::nullopt;
    // Reached only when the key was accepted; a refused key leaves the typing state as it was.
    entryMode = halb ? 2 : 1;
    return wert;
}

double entferneStelle(double zelle, int& entryMode)
{
    QString text = zellText(zelle, entryMode);
    // Set only after zellText has read the old mode. In mode 0 the text is empty, so one key press
    // clears the whole value.
    entryMode = 1;
    // A half loses just ".5", so 12.5 becomes 12. A whole number loses ".0" and its last digit:
    // 12.0 becomes 1, and 7.0 becomes an empty cell.
    text.chop(text.contains(QStringLiteral(".5")) ? 2 : 3);
    bool ok = false;
    const double wert = text.toDouble(&ok);
    return text.isEmpty() || !ok ? -1.0 : wert;
}

Tastatur punkteTastatur(double maximum, bool teilnote, bool oberstufe, bool pruefungsteile)
{
    Tastatur t;
    if (pruefungsteile) {
        t.seitenverhaeltnis = 2.5;
        t.zeilenAbstand = 3;
        t.spaltenAbstand = 9;
    }
    if (teilnote) {
        // Part grades offer 00 to 15 in the upper level and 1 to 6 otherwise. The maximum plays no
        // role for them.
        const int von = oberstufe ? 0 : 1;
        const int bis = oberstufe ? 15 : 6;
        for (int g = von; g <= bis; ++g)
            t.kacheln.push_back(
                {oberstufe ? QStringLiteral("%1").arg(g, 2, 10, QChar(u'0')) : QString::number(g), double(g)});
        t.kacheln.push_back({QStringLiteral("-"), -1});
        return t;
    }
    const qint64 r = std::max<qint64>(0, notenzahlen::rundeGanz(maximum));
    const bool mitHalb = maximum >= 0 && notenzahlen::hundertstel(maximum) % 100 != 0;
    // With a half maximum the last half step is the maximum itself.
    const qint64 n = mitHalb ? 2 * r : 2 * r + 1;
    // Even steps are whole numbers and odd ones halves: i = 5 gives the label "2.5" and the value
    // 2.5.
    for (qint64 i = 0; i < n; ++i)
        t.kacheln.push_back({i % 2 == 0 ? QString::number(i / 2) : QStringLiteral("%1.5").arg(i / 2), double(i) / 2});
    t.kacheln.push_back({QStringLiteral("-"), -1});
    // The limit of 13 is reached at r = 6. Exam parts keep the ratio set at the top.
    if (!pruefungsteile)
        t.seitenverhaeltnis = 2 * r + 1 <= 13 ? 2.0 : 2.5;
    return t;
}

std::optional<int> scrollSchritt(double platz, bool amAnfang, int offset, int maxOffset, double schritt, int& countdown)
{
    // With enough room there is nothing to scroll, except for going back to 0 at the start.
    if (platz >= 0)
        return amAnfang ? std::optional<int>(0) : std::nullopt;
    // After a step sets the countdown to 6, the next five calls only lower it to 1, and the sixth
    // scrolls again.
    if (countdown >= 2) {
        --countdown;
        return std::nullopt;
    }
    const int ziel = offset + int(std::lround(schritt));
    // The target never goes past the end. The countdown is not restarted here, so further calls
    // return the end again at once.
    if (ziel >= maxOffset)
        return maxOffset;
    countdown = 6;
    return ziel;
}

} // namespace kobrix
