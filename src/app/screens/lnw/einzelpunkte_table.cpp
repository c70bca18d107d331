/*
 * Turns the points data of an assessment into table cells and wires those cells to a view. A
 * rebuild goes through uebernehmen, which announces the new row and column counts and has bauen
 * fill the columns, rows, header texts and info rows. The cell methods then only read those cached
 * strings and flags, so painting computes no grades. A resize takes a shorter path: setFenster
 * measures again and repaints with the texts already built. A tap changes the selection, or stores
 * a flipped entry and rebuilds, and the widget at the end forwards taps, errors and window sizes.
 */
#include "screens/lnw/einzelpunkte_table.h"

#include "models/box_keys.h"
#include "models/box_values.h"
#include "models/grades/get_aufgaben_bez.h"
#include "models/lnw/punkte_raster.h"
#include "models/records/record_keys.h"
#include "models/shortest_decimal.h"
#include "screens/lnw/einzelpunkte_ansicht.h"
#include "screens/lnw/pruefungsteile_festlegen.h"
#include "styles/einzelpunkte_colors.h"
#include "styles/light_theme.h"
#include "styles/noten_border.h"
#include "ui/fixed_column_table.h"
#include "ui/line_icons.h"
#include "ui/plain_label.h"
#include "ui/text_metrics.h"
#include "wisp/wisp_impl.h"

#include <QLabel>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace kobrix {

namespace {

namespace farbe = einzelpunktecolors;
using notenzahlen::hundertstel;
using notenzahlen::rundeGanz;

const QString kFehler = QStringLiteral("Die Eingabe konnte nicht gespeichert werden.");
// Fixed in pixels, unlike the other columns, which scale with the font size. toggleGetroffen also
// takes its half as the horizontal centre of the check box.
constexpr double kNrBreite = 33;
// Left and right inner space of a cell (TableCell's own), and the space
// above and below the content of every row cell.
constexpr int kInnenSeite = 4;
constexpr int kInnenOben = 2;

// `oben` painted over `unten` (both may be transparent or unset).
QColor ueber(const QColor& oben, const QColor& unten)
{
    if (!unten.isValid() || unten.alpha() == 0)
        return oben;
    if (!oben.isValid() || oben.alpha() == 0)
        return unten;
    const double a = oben.alphaF();
    const double b = unten.alphaF() * (1 - a);
    const double alpha = a + b;
    auto mix = [&](double o, double u) { return float((o * a + u * b) / alpha); };
    return QColor::fromRgbF(mix(oben.redF(), unten.redF()), mix(oben.greenF(), unten.greenF()),
                            mix(oben.blueF(), unten.blueF()), float(alpha));
}

// A task's or part's tint: teal for odd, the primary colour for even ones.
QColor teilFarbe(int teil)
{
    return teil % 2 == 1 ? palette::teal : LightTheme::theme().primaryColor;
}

// The bound of 1e15 keeps callers' casts to qint64 exact, since a double holds every integer of
// that size. Infinity and NaN fail the first test and so never reach a cast.
bool ganz(double v)
{
    return std::isfinite(v) && v == std::floor(v) && std::abs(v) < 1e15;
}

// A value of a cell: empty below 0; a whole value as an integer (in the
// upper school with a leading "0" below 10 where `mitNull`), any other in
// its shortest decimal form.
QString wertText(double v, bool mitNull = false)
{
    // Written as a negation so that NaN, for which each comparison is false, also gives an empty
    // text; v < 0 would let it through.
    if (!(v >= 0))
        return {};
    if (ganz(v)) {
        const auto n = qint64(v);
        // With mitNull 7 becomes "07" and 0 becomes "00", while 10 stays "10".
        return mitNull && n < 10 ? QStringLiteral("0") + QString::number(n) : QString::number(n);
    }
    return shortestDecimal(v);
}

// A mean in hundredths on the averages row of the tasks: "-" for none, a
// whole value as an integer, else two decimals.
QString schnittText(const Schnitt& s)
{
    if (!s || *s < 0)
        return QStringLiteral("-");
    return *s % 100 == 0 ? QString::number(*s / 100) : notenzahlen::zweiStellen(s);
}

// A maximum on the "max." row: whole as an integer, else one decimal.
QString maximumText(double m)
{
    if (m < 0)
        return QStringLiteral("-");
    if (ganz(m))
        return QString::number(qint64(m));
    // Goes through integer hundredths and tenths so that no binary fraction reaches the text: 7.5
    // becomes 75 tenths, printed as 7 and 5 around the point.
    const qint64 zehntel = notenzahlen::teileGerundet(hundertstel(m), 10);
    return QStringLiteral("%1.%2").arg(zehntel / 10).arg(zehntel % 10);
}

// A failing grade's red, by the grade stored in the entry.
QColor rotFuer(qint64 note, bool oberstufe)
{
    if (oberstufe)
        return note == 0 ? farbe::rot100 : (note >= 1 && note <= 3 ? farbe::rot50 : QColor());
    return note == 6 ? farbe::rot100 : (note == 5 ? farbe::rot50 : QColor());
}

// For exam parts, a part's list holds its weight at index 0, its maximum at 1 and the number of
// its title at 2. The -1 for a missing maximum matters: callers test >= 0 to tell a part marked in
// points from one graded by content and language. In the tasks table the same lists hold subtask
// maxima, so this must not be used there.
double maximumVon(const NumberList& teil)
{
    return teil.size() > 1 ? teil[1] : -1.0;
}

TextRun& lauf(TableCell& c, const QString& text, double size, QFont::Weight weight = QFont::Normal,
              const QColor& color = Qt::black)
{
    TextRun& r = c.add(text);
    r.pixelSize = size;
    r.weight = weight;
    r.color = color;
    return r;
}

} // namespace

// Everything scales from f, and windows whose smaller side is above 555 gain nothing more. With
// 1280 × 800 and a font size of 40, the side 800 is clamped to 555 and f = 555 × 40 / 1600 =
// 13.875, so a name column is 111 wide and a subtask column 44.4. The values stay fractional here;
// columnWidth, rowHeight and the header heights round them.
EinzelpunkteMasse einzelpunkteMasse(QSize fenster, double fontSize, bool kompakt, bool pruefungsteile, int spalten,
                                    bool mitListe)
{
    EinzelpunkteMasse m;
    const double s = std::clamp(double(std::min(fenster.width(), fenster.height())), 455.0, 555.0);
    m.f = s * fontSize / 1600;
    m.r = m.f * (kompakt ? 1.6 : 1.9);
    m.name = 8 * m.f;
    m.note = 4.4 * m.f;
    m.gesamt = 4.4 * m.f;
    m.zelle = (pruefungsteile ? 3.6 : 3.2) * m.f;
    m.kopf = (pruefungsteile ? 27 : 30) * m.f / 9.5;
    m.band = pruefungsteile ? m.kopf : 0;
    m.rechts = mitListe ? m.gesamt + spalten * m.zelle : 3333;
    return m;
}

double zeilenHoehe(double r, int zeilen)
{
    // Each line after the first adds only 0.7 of a row, because the space around the text is
    // needed once. Counts outside 1 to 3 are clamped, so 0 lines still give a full row.
    const int l = std::clamp(zeilen, 1, 3);
    return r * (l - (l - 1) * 0.3);
}

// Builds once from what the data object holds after construction, without the opening step of
// oeffnen. From then on m_spalten has at least its five leading columns, which the column
// arithmetic in messen and the body builders relies on.
EinzelpunkteTableModel::EinzelpunkteTableModel(const EinzelpunkteVariante& variante, QString lnwID, QObject* parent)
    : CellTableModel(parent), m_daten(variante, std::move(lnwID))
{
    uebernehmen();
}

void EinzelpunkteTableModel::oeffnen()
{
    m_daten.oeffnen();
    uebernehmen();
}

void EinzelpunkteTableModel::refresh()
{
    m_daten.refresh();
    uebernehmen();
}

// The common end of the constructor, oeffnen and refresh, called once m_daten is up to date. The
// counts are worked out before the build, so they must agree with what bauen produces: four fixed
// columns, the total and the body columns, plus two info rows. Two tasks with 1 and 3 subtasks
// give 5 + 1 + 3 = 9 columns; two exam parts give 5 + 6 = 11, whatever the length of their lists.
void EinzelpunkteTableModel::uebernehmen()
{
    int spalten = kFesteSpalten + 1;
    for (const NumberList& teil : m_daten.liste())
        spalten += variante().pruefungsteile ? 3 : int(teil.size());
    CellTableModel::refresh(int(m_daten.zeilen().size()) + 2, spalten, [this] {
        bauen();
        // A rebuild can leave fewer pupils than before. Without this the selected row could point
        // at an info row or past the end, and code that indexes m_zeilen by it would read out of
        // bounds.
        if (m_auswahl.row >= pupilRows())
            m_auswahl.row = -1;
    });
}

// Called on each resize, so an unchanged size ends here without a repaint. The texts do not depend
// on the window, which is why measuring is enough and no grades are computed.
void EinzelpunkteTableModel::setFenster(QSize fenster)
{
    if (fenster == m_fenster)
        return;
    m_fenster = fenster;
    messen();
    emit sizesChanged();
    neuZeichnen();
}

// Needs m_spalten and m_zeilen filled, since it counts the body columns and sets the line count of
// each row. The settings are read anew each time, so a changed font size or compact mode takes
// effect at the next refresh or resize.
void EinzelpunkteTableModel::messen()
{
    const auto settings = wisp::Wisp().box(boxnames::kSettingsboxKlasse);
    const bool pt = variante().pruefungsteile;
    const int spalten = int(m_spalten.size()) - kFesteSpalten - 1;
    const bool mitListe = m_daten.lnw() && terminListe(*m_daten.lnw(), variante().termin);
    m_masse = einzelpunkteMasse(m_fenster, read(settings, klassekeys::kEinzelpunkteFontSize),
                                read(settings, klassekeys::kEinzelpunkteKompakt), pt, spalten, mitListe);
    // The wrapping width is the column without its inner space on both sides: at f = 12 the column
    // is 96 wide and the text gets 96 - 8 = 88. It has to match the padding set in cell, or the
    // row height would not fit the painted lines.
    const double breite = m_masse.name - 2 * kInnenSeite;
    for (Zeile& z : m_zeilen) {
        // The taller of the two names decides the row height, with at most 3 lines, the same limit
        // festeZelle sets for painting.
        z.linien = std::max(textLineCount(z.pupil->nachname.value_or(QString()), m_masse.f, breite, 3),
                            textLineCount(z.pupil->vorname.value_or(QString()), m_masse.f, breite, 3));
    }
}

void EinzelpunkteTableModel::bauen()
{
    const auto settings = wisp::Wisp().box(boxnames::kSettingsboxKlasse);
    m_stilAufgabe = darstellungsStil(settings.get(klassekeys::kDarstellungAufgabe1.name));
    m_stilTeil = darstellungsStil(settings.get(klassekeys::kDarstellungAufgabe2.name));
    const NumberGrid& liste = m_daten.liste();
    const bool pt = variante().pruefungsteile;

    // The order is relied on elsewhere: the first kFesteSpalten entries are the fixed block, index
    // 4 is the total, and body column i sits at kFesteSpalten + 1 + i.
    m_spalten = {{Art::Nr}, {Art::Name}, {Art::Vorname}, {Art::Note}, {Art::Gesamt}};
    for (int t = 0; t < liste.size(); ++t) {
        const int n = pt ? 3 : int(liste[t].size());
        for (int z = 0; z < n; ++z)
            m_spalten.push_back({Art::Zelle, t, z});
    }
    m_zeilen.clear();
    for (const auto& p : m_daten.zeilen()) {
        Zeile& z = m_zeilen.emplace_back();
        z.pupil = p;
        z.eintrag = m_daten.eintrag(p->sid);
    }
    // Only now, as measuring reads the columns and the names just stored.
    messen();

    const EinzelpunkteAnsicht& u = einzelpunkte::ansicht(variante());
    const bool ober = m_daten.oberstufe();
    m_kopf.assign(m_spalten.size(), QString());
    m_kopf2.assign(m_spalten.size(), QString());
    m_kopf[0] = u.nrKopf.toString();
    const QString note = ober ? QStringLiteral("Punkte") : QStringLiteral("Note");
    // In the exam-parts table the leading line break puts the word on the second of the two header
    // lines, level with the lower line of the part columns.
    m_kopf[1] = pt ? QStringLiteral("\n  Name") : QStringLiteral("  Name");
    m_kopf[2] = pt ? QStringLiteral("\n  Vorname") : QStringLiteral("  Vorname");
    m_kopf[3] = pt ? u'\n' + note : note;
    if (pt) {
        m_kopf[4] = QStringLiteral("\nSchnitt");
        // The two shares are complements: without a stored value 0.4 applies, so the content
        // column shows 40% and the language column 100 - 40 = 60%.
        const qint64 inhalt = prozentVon(m_daten.lnw() ? m_daten.lnw()->inhaltprozent.value_or(0.4) : 0.4);
        for (std::size_t c = kFesteSpalten + 1; c < m_spalten.size(); ++c) {
            const Spalte& s = m_spalten[c];
            const double maximum = maximumVon(liste[s.teil]);
            // Column 2 is the part's grade in both kinds of part. Columns 0 and 1 depend on the
            // maximum: with one they are points and solution ratio, without one content and
            // language grade.
            if (s.zelle == 2)
                m_kopf[c] = QStringLiteral("Teil-\nnote");
            else if (maximum >= 0)
                m_kopf[c] =
                    s.zelle == 0 ? QStringLiteral("BE\n(%1)").arg(rundeGanz(maximum)) : QStringLiteral("Lsg-\ngrad");
            else
                m_kopf[c] = s.zelle == 0 ? QStringLiteral("Inh.\n(%1%)").arg(inhalt)
                                         : QStringLiteral("Spr.\n(%1%)").arg(100 - inhalt);
        }
        bauenPruefungsteile();
    } else {
        m_kopf[4] = QStringLiteral("gesamt");
        m_kopf2[4] = m_daten.gesPunktZahl();
        for (std::size_t c = kFesteSpalten + 1; c < m_spalten.size(); ++c) {
            const Spalte& s = m_spalten[c];
            const NumberList& aufgabe = liste[s.teil];
            // A task with a single subtask needs no letter and shows just its number, counted from
            // 1 while teil counts from 0.
            if (aufgabe.size() < 2) {
                m_kopf[c] = QString::number(s.teil + 1);
            } else {
                const auto a = aufgabenBez(m_stilAufgabe, s.teil + 1);
                const auto b = buchstabe(m_stilTeil, s.zelle + 1);
                const bool ohnePunkt = m_stilTeil == 1 || m_stilTeil == 3;
                // If either label is missing for the chosen style, the head stays blank rather
                // than showing half a name.
                m_kopf[c] = a && b ? *a + (ohnePunkt ? QString() : QStringLiteral(".")) + *b : QString();
            }
            m_kopf2[c] = wertText(aufgabe[s.zelle]);
        }
        bauenAufgaben();
    }
}

// Fills the rows and both info rows for the tasks table. The vectors werte and rot run parallel to
// the body columns, starting after the total, so koerperZelle can index them with the column
// number less 5.
void EinzelpunkteTableModel::bauenAufgaben()
{
    const NumberGrid& liste = m_daten.liste();
    const std::size_t koerper = m_spalten.size() - kFesteSpalten - 1;
    for (Zeile& z : m_zeilen) {
        const qint64 sid = z.pupil->sid;
        const auto note = m_daten.noteBerechnen(sid);
        z.note = note ? note->text : QString();
        z.gesamt = m_daten.gesamtpunkteBerechnen(sid);
        const OptNumberGrid raster = m_daten.raster(sid);
        z.werte.assign(koerper, QString());
        z.rot.assign(koerper, false);
        for (std::size_t i = 0; i < koerper; ++i) {
            const Spalte& s = m_spalten[kFesteSpalten + 1 + i];
            const double v = rasterZelle(raster, s.teil, s.zelle);
            z.werte[i] = wertText(v);
            // Strictly greater, so full marks are not flagged: with a maximum of 5, an entry of 5
            // stays plain and 5.5 turns red.
            z.rot[i] = v > liste[s.teil][s.zelle];
        }
    }
    m_schnitt = {
        notenzahlen::zweiStellen(m_daten.notenschnitt()), notenzahlen::zweiStellen(m_daten.gesamtPunktSchnitt()), {}};
    m_max = {QStringLiteral("max."), m_daten.gesPunktZahl(), {}};
    for (std::size_t i = 0; i < koerper; ++i) {
        const Spalte& s = m_spalten[kFesteSpalten + 1 + i];
        m_schnitt.werte.push_back(schnittText(m_daten.schnittBerechnen(s.teil, s.zelle)));
        m_max.werte.push_back(maximumText(liste[s.teil][s.zelle]));
    }
}

// Counterpart of bauenAufgaben for exam parts, where the meaning of a column depends on the part.
// A part with a maximum has points, a computed solution ratio and a grade; a part without one has
// two entered grades and the grade computed from them.
void EinzelpunkteTableModel::bauenPruefungsteile()
{
    const NumberGrid& liste = m_daten.liste();
    const bool ober = m_daten.oberstufe();
    const bool nachtermin = variante().termin == Termin::Nachtermin;
    // The highest value an entered grade may have: 15 in the upper school, otherwise 6. Grades
    // above it are marked red below.
    const double skala = ober ? 15 : 6;
    const std::size_t koerper = m_spalten.size() - kFesteSpalten - 1;
    for (Zeile& z : m_zeilen) {
        const qint64 sid = z.pupil->sid;
        if (const auto g = m_daten.gesamtNoteBerechnen(sid)) {
            z.note = m_daten.getMitNull(g->note) + g->tendenz;
            z.gesamt = g->summe;
        } else {
            // "-" stands alone: a tendency belongs only to a grade.
            z.note = QStringLiteral("-");
            z.gesamt = QStringLiteral("-");
        }
        // Both vectors get their full size before the row may be skipped, because koerperZelle
        // indexes them without a check. A skipped row keeps the grade and sum set above and shows
        // blank cells.
        z.werte.assign(koerper, QString());
        z.rot.assign(koerper, false);
        // Only the entry of the screen's date shows its values.
        const bool fuerTermin = z.eintrag && z.eintrag->nachschrift.value_or(false) == nachtermin;
        if (!fuerTermin)
            continue;
        const OptNumberGrid raster = m_daten.raster(sid);
        for (std::size_t i = 0; i < koerper; ++i) {
            const Spalte& s = m_spalten[kFesteSpalten + 1 + i];
            const double maximum = maximumVon(liste[s.teil]);
            const bool be = maximum >= 0;
            if (s.zelle == 2) {
                const qint64 n =
                    be ? m_daten.teilnoteBerechnenBe(s.teil, sid) : m_daten.teilnoteBerechnenInhSpr(s.teil, sid);
                z.werte[i] = n >= 0 ? m_daten.getMitNull(n) : QString();
            } else if (be && s.zelle == 1) {
                const Schnitt r = m_daten.loesungsGradBerechnen(s.teil, sid);
                // The ratio comes in hundredths. A whole one is shortened, so 800 reads "8", or
                // "08" in the upper school; others keep their decimals.
                z.werte[i] = !r ? QString() : (*r % 100 == 0 ? wertText(double(*r / 100), ober) : punkteText(*r));
            } else {
                const double v = rasterZelle(raster, s.teil, s.zelle);
                z.werte[i] = wertText(v, ober && !be);
                // Only column 0 of a part with points gets here with be set, as its other two
                // columns are handled above. A maximum of 0 sets no limit, so nothing is flagged
                // then; entered grades are held against the scale instead.
                z.rot[i] = be ? maximum > 0 && v > maximum : v > skala;
            }
        }
    }
    // Without a mean the grade field stays blank, and the weighted sum has no average at all,
    // hence the empty second text.
    m_schnitt = {m_daten.notenschnitt() ? notenzahlen::zweiStellen(m_daten.notenschnitt()) : QString(), QString(), {}};
    m_max = {QStringLiteral("max."), QString(), std::vector<QString>(koerper)};
    for (std::size_t i = 0; i < koerper; ++i) {
        const Spalte& s = m_spalten[kFesteSpalten + 1 + i];
        const bool be = maximumVon(liste[s.teil]) >= 0;
        Schnitt wert;
        if (s.zelle == 2)
            wert = m_daten.berechneTeilnotenSchnitt(s.teil);
        else if (be)
            wert = m_daten.berechneTeilaufgabeBeSchnitt(s.teil, s.zelle == 1);
        else
            wert = m_daten.berechneTeilaufgabeTeilpunkteSchnitt(s.teil, s.zelle);
        m_schnitt.werte.push_back(notenzahlen::zweiStellen(wert));
    }
}

int EinzelpunkteTableModel::zeilenLinien(int row) const
{
    return row >= 0 && row < pupilRows() ? m_zeilen[std::size_t(row)].linien : 1;
}

// The only place that emits auswahlChanged. An equal selection returns early, so listeners hear of
// real changes only. The repaint goes out before the signal.
void EinzelpunkteTableModel::setAuswahl(const EinzelpunkteAuswahl& auswahl)
{
    if (auswahl == m_auswahl)
        return;
    m_auswahl = auswahl;
    neuZeichnen();
    emit auswahlChanged();
}

bool EinzelpunkteTableModel::istEingabeZelle(const Spalte& s) const
{
    if (s.art != Art::Zelle)
        return false;
    if (!variante().pruefungsteile || s.zelle == 0)
        return true;
    if (s.zelle == 2)
        return false;
    // Column 1: the language grade, or the solution ratio, which is computed
    // only where the maximum is above 0.
    return !(maximumVon(m_daten.liste()[s.teil]) > 0);
}

// The hit area is the square of the check box, which festeZelle draws 1.3 f wide, so half a side
// is 0.65 f around the cell's centre. Both numbers must change together. A tap beside the box
// falls through and deselects the row.
bool EinzelpunkteTableModel::toggleGetroffen(int row, QPoint imFeld) const
{
    const double halb = 0.65 * m_masse.f;
    return std::abs(imFeld.x() - kNrBreite / 2) <= halb && std::abs(imFeld.y() - rowHeight(row) / 2.0) <= halb;
}

// Taps on the info rows are ignored. Any tap that gets past the toggle also resets the entry mode
// to 0, even on a computed cell, which otherwise leaves the selection as it is.
void EinzelpunkteTableModel::tippen(int row, int column, QPoint imFeld)
{
    if (row < 0 || row >= pupilRows() || column < 0 || column >= columnCount())
        return;
    const Spalte& s = m_spalten[std::size_t(column)];
    if (s.art == Art::Nr && row == m_auswahl.row && toggleGetroffen(row, imFeld)) {
        geloeschtUmschalten(row);
        return;
    }
    EinzelpunkteAuswahl neu = m_auswahl;
    neu.entryMode = 0;
    if (s.art == Art::Zelle) {
        if (istEingabeZelle(s)) {
            if (row == neu.row && s.teil == neu.task && s.zelle == neu.subtask)
                neu.row = -1;
            else
                neu = {row, s.teil, s.zelle, 0};
        }
    } else {
        neu.row = neu.row == row ? -1 : row;
    }
    setAuswahl(neu);
}

// A pupil without an entry has nothing to flip, so the tap ends here without a write.
void EinzelpunkteTableModel::geloeschtUmschalten(int row)
{
    const auto& e = m_zeilen[std::size_t(row)].eintrag;
    if (!e)
        return;
    // Works on a copy because the entry is shared: if the write throws, the row must go on showing
    // the old state.
    auto kopie = std::make_shared<NotenSchriftlichEintrag>(*e);
    kopie->geloescht = !e->geloescht.value_or(false);
    try {
        wisp::Wisp()
            .box<NotenSchriftlichEintrag>(boxnames::kSchriftlichbox)
            .put(schriftlichKey(m_daten.lnwID(), *e->sid).toStdString(), kopie);
    } catch (const std::exception&) {
        emit speicherFehler(kFehler);
        return;
    }
    // Must come last: it clears m_zeilen, and the reference e above points into it. Grades and
    // averages are computed anew because the flag has changed.
    refresh();
}

bool EinzelpunkteTableModel::kopfOeffnetDialog(int column) const
{
    return variante().pruefungsteile && column >= 0 && column < columnCount();
}

// Announces changed contents for the whole table and header without altering its shape, which
// suits selection and size changes. New rows or columns have to go through uebernehmen.
void EinzelpunkteTableModel::neuZeichnen()
{
    if (rowCount() > 0 && columnCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
    if (columnCount() > 0)
        emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
}

int EinzelpunkteTableModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : pupilRows() + 2;
}

int EinzelpunkteTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_spalten.size());
}

int EinzelpunkteTableModel::columnWidth(int column) const
{
    if (column < 0 || column >= columnCount())
        return 0;
    switch (m_spalten[std::size_t(column)].art) {
    case Art::Nr:
        return int(kNrBreite);
    case Art::Name:
    case Art::Vorname:
        return int(std::lround(m_masse.name));
    case Art::Note:
        return int(std::lround(m_masse.note));
    case Art::Gesamt:
        return int(std::lround(m_masse.gesamt));
    case Art::Zelle:
        break;
    }
    return int(std::lround(m_masse.zelle));
}

int EinzelpunkteTableModel::rowHeight(int row) const
{
    return int(std::lround(zeilenHoehe(m_masse.r, zeilenLinien(row))));
}

int EinzelpunkteTableModel::headerHeight() const
{
    return int(std::lround(m_masse.kopf));
}

int EinzelpunkteTableModel::headerBandHeight() const
{
    return int(std::lround(m_masse.band));
}

CellTableModel::Gestures EinzelpunkteTableModel::gestures(int, int) const
{
    // Single taps only: nothing waits for a double tap.
    return Tap;
}

QVariant EinzelpunkteTableModel::data(const QModelIndex& index, int role) const
{
    if (role == Qt::ToolTipRole) {
        if (index.row() != m_auswahl.row || index.column() != 0 || m_auswahl.row < 0)
            return {};
        const auto& e = m_zeilen[std::size_t(index.row())].eintrag;
        // Names what the tap will do, not the present state: a grade that is not counted offers to
        // be counted again.
        return e && e->geloescht.value_or(false) ? QStringLiteral("Note werten") : QStringLiteral("Note nicht werten");
    }
    return CellTableModel::data(index, role);
}

void EinzelpunkteTableModel::headerCell(int column, TableCell& c) const
{
    if (column < 0 || column >= columnCount())
        return;
    const Spalte& s = m_spalten[std::size_t(column)];
    const bool pt = variante().pruefungsteile;
    const double f = m_masse.f;
    const QString& text = m_kopf[std::size_t(column)];
    c.maxLines = 2;
    c.pixelSize = f;
    // Short heads such as a task number get one pixel more than f, and longer ones such as
    // "gesamt" one less so that they fit the narrow columns.
    const bool kurz = text.size() < 3;
    lauf(c, text, kurz ? f + 1 : f - 1, pt ? QFont::Normal : QFont::DemiBold);
    if (!m_kopf2[std::size_t(column)].isEmpty())
        c.secondLine.push_back({m_kopf2[std::size_t(column)], QFont::Normal, false, f, Qt::black});
    const bool links =
        s.art == Art::Name || s.art == Art::Vorname || (s.art == Art::Nr && einzelpunkte::ansicht(variante()).nrLinks);
    c.alignment = (links ? Qt::AlignLeft : Qt::AlignHCenter) | Qt::AlignVCenter;
    NotenBorderFlags flags;
    flags.top = true;
    switch (s.art) {
    case Art::Note:
        flags.left = flags.right = flags.rightdouble = true;
        break;
    case Art::Gesamt:
        flags.right = flags.grenzerechts = true;
        break;
    case Art::Zelle: {
        flags.right = true;
        const bool letzte = pt ? s.zelle == 2 : s.zelle + 1 == int(m_daten.liste()[s.teil].size());
        if (pt)
            flags.blackright = letzte;
        else
            flags.rightdouble = letzte;
        // In the tasks table the column head stays marked after the row is deselected, because
        // task and subtask are kept. The exam-parts table drops the mark together with the row.
        const bool gewaehlt = s.teil == m_auswahl.task && s.zelle == m_auswahl.subtask && (!pt || m_auswahl.row >= 0);
        c.background = gewaehlt ? farbe::kopfGewaehlt : farbe::kopf;
        break;
    }
    default:
        break;
    }
    c.borders = notenBorder(true, flags);
}

// Returns how many columns the band cell spans, and 0 for a column covered by the span before it.
// The spans must add up to the column count: 4 for the fixed block, 1 for the sum and 3 for each
// part, so two parts give 4 + 1 + 6 = 11.
int EinzelpunkteTableModel::headerBandCell(int column, TableCell& c) const
{
    if (!variante().pruefungsteile || column < 0 || column >= columnCount())
        return 0;
    const Spalte& s = m_spalten[std::size_t(column)];
    if (s.art == Art::Nr)
        return kFesteSpalten;
    if (s.art == Art::Gesamt)
        return 1;
    if (s.art != Art::Zelle || s.zelle != 0)
        return 0;
    const NumberList& teil = m_daten.liste()[s.teil];
    QString name = pruefungsteilName(int(rundeGanz(teil.size() > 2 ? teil[2] : 0)));
    if (name.isEmpty())
        name = QStringLiteral("Sprachmittlung");
    c.pixelSize = m_masse.f;
    c.maxLines = 2;
    c.alignment = Qt::AlignCenter;
    c.background = farbe::kopfBand;
    lauf(c, name + QStringLiteral("\n%1%").arg(prozentVon(teil.isEmpty() ? 0 : teil[0])), m_masse.f);
    c.borders.top = {1, Qt::black};
    c.borders.right = {1, Qt::black};
    return 3;
}

void EinzelpunkteTableModel::cell(int row, int column, TableCell& c) const
{
    if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount())
        return;
    c.pixelSize = m_masse.f;
    c.alignment = Qt::AlignCenter;
    c.padding = QMargins(kInnenSeite, kInnenOben, kInnenSeite, kInnenOben);
    if (column < kFesteSpalten)
        festeZelle(row, column, c);
    else
        koerperZelle(row, column, c);
}

// Paints the first four columns of pupil and info rows. Info rows have to return before m_zeilen
// is indexed, since their row numbers lie past its end.
void EinzelpunkteTableModel::festeZelle(int row, int column, TableCell& c) const
{
    const Art art = m_spalten[std::size_t(column)].art;
    const int n = pupilRows();
    const double f = m_masse.f;
    const EinzelpunkteAnsicht& u = einzelpunkte::ansicht(variante());
    NotenBorderFlags flags;
    // The closing line falls under the last pupil and, in the grade column, under the "max." row
    // as well.
    bool unten = row == n - 1 || (row == n + 1 && art == Art::Note);
    if (art == Art::Note)
        flags.left = flags.right = flags.rightdouble = true;
    if (row >= n) {
        if (row == n + 1 && (art == Art::Name || art == Art::Vorname)) {
            flags.whiteBottom = true;
            flags.h = 1.4 * m_masse.r;
        }
        c.borders = art == Art::Nr ? CellBorders() : notenBorder(unten, flags);
        if (art == Art::Note)
            lauf(c, row == n ? m_schnitt.note : m_max.note, f, row == n ? QFont::Bold : QFont::Normal);
        return;
    }
    c.borders = notenBorder(unten, flags);
    const Zeile& z = m_zeilen[std::size_t(row)];
    const bool verworfen = z.eintrag && z.eintrag->geloescht.value_or(false);
    const bool gewaehlt = row == m_auswahl.row;
    const QColor textFarbe = u.verworfenGedimmt && verworfen ? farbe::verworfenName : QColor(Qt::black);
    const QColor streifen = u.streifen && row % 2 == 0 ? farbe::streifen : QColor();
    // The selection replaces the stripe here, whereas the body cells blend their tint over it.
    c.background = gewaehlt ? farbe::auswahlZeile : streifen;
    switch (art) {
    case Art::Nr:
        if (gewaehlt) {
            c.icon = lineIcon(verworfen ? LineIcon::CheckBoxBlank : LineIcon::CheckBox,
                              LightTheme::theme().primaryColor, 64);
            c.iconSize = 1.3 * f;
        } else {
            lauf(c, QString::number(row + 1), f, QFont::Normal, textFarbe);
        }
        break;
    case Art::Name:
    case Art::Vorname:
        c.alignment = Qt::AlignLeft | Qt::AlignVCenter;
        c.maxLines = 3;
        lauf(c, (art == Art::Name ? z.pupil->nachname : z.pupil->vorname).value_or(QString()), f, QFont::Normal,
             textFarbe);
        break;
    case Art::Note: {
        const bool leer = z.note.isEmpty() || z.note == QStringLiteral("-");
        // A grade that does not count is shown in brackets, for example "(2+)". If there is no
        // grade, the cell stays empty instead of showing "(-)".
        if (!verworfen)
            lauf(c, z.note, f + 1, QFont::Bold);
        else if (!leer)
            lauf(c, u'(' + z.note + u')', f, QFont::Normal, farbe::verworfenNote);
        const bool nachschrift = z.eintrag && z.eintrag->nachschrift.value_or(false);
        const bool rotErlaubt = u.rot == RoteNote::Immer || (u.rot == RoteNote::OhneNachschrift && !nachschrift);
        // Judged by the stored grade rather than the displayed text, which may carry a tendency or
        // a leading zero. The selected row keeps its highlight over the red.
        const QColor rot =
            rotErlaubt && z.eintrag ? rotFuer(z.eintrag->note.value_or(-1), m_daten.oberstufe()) : QColor();
        if (!gewaehlt && rot.isValid())
            c.background = rot;
        break;
    }
    default:
        break;
    }
}

// Paints the total and the part or subtask columns from the texts and flags cached by the last
// build. The total has no entry in werte or rot, so each branch for it must return before those
// are indexed.
void EinzelpunkteTableModel::koerperZelle(int row, int column, TableCell& c) const
{
    const Spalte& s = m_spalten[std::size_t(column)];
    const int n = pupilRows();
    const double f = m_masse.f;
    const bool pt = variante().pruefungsteile;
    // The index among the part or subtask columns (they follow the total).
    const std::size_t i = s.art == Art::Zelle ? std::size_t(column - kFesteSpalten - 1) : 0;
    NotenBorderFlags flags;
    flags.right = true;
    if (s.art == Art::Gesamt) {
        flags.grenzerechts = true;
    } else {
        const bool letzte = pt ? s.zelle == 2 : s.zelle + 1 == int(m_daten.liste()[s.teil].size());
        flags.rightdouble = letzte;
        flags.top = row == n;
    }
    c.borders = notenBorder(row == n - 1 || (row == n + 1 && !pt), flags);

    if (row >= n) {
        // The info rows: averages, then maxima (the exam parts' "max." row stays empty).
        const Info& info = row == n ? m_schnitt : m_max;
        if (pt && row == n + 1) {
            c.borders = CellBorders();
            return;
        }
        const bool schnitt = row == n;
        if (s.art == Art::Gesamt) {
            lauf(c, info.gesamt, f, schnitt ? QFont::DemiBold : QFont::Normal);
            return;
        }
        // Exam parts stress only the mean of the part grades, while the tasks table stresses the
        // whole averages row.
        const bool fett = pt ? s.zelle == 2 : schnitt;
        lauf(c, info.werte[i], f, fett ? QFont::DemiBold : QFont::Normal);
        c.background = farbe::teilTon(teilFarbe(s.teil), false);
        return;
    }

    const Zeile& z = m_zeilen[std::size_t(row)];
    const bool gewaehlt = row == m_auswahl.row;
    const bool verworfen = z.eintrag && z.eintrag->geloescht.value_or(false);
    const EinzelpunkteAnsicht& u = einzelpunkte::ansicht(variante());
    const QColor streifen = u.streifen && row % 2 == 0 ? farbe::streifen : QColor();
    if (s.art == Art::Gesamt) {
        lauf(c, z.gesamt, f);
        // A sum that does not count gets its own background, which takes precedence over both the
        // selection and the stripe.
        if (pt && u.verworfenGedimmt && verworfen)
            c.background = farbe::verworfenSumme;
        else
            c.background = ueber(gewaehlt ? farbe::auswahlZeile : QColor(), streifen);
        return;
    }
    const std::size_t k = i;
    const bool berechnet = pt && !istEingabeZelle(s);
    // True only for the solution ratio: an entered language grade in the same column is not
    // computed and keeps black text.
    const bool grad = pt && s.zelle == 1 && berechnet;
    lauf(c, z.werte[k], f + 1, pt && s.zelle == 2 ? QFont::DemiBold : QFont::Normal,
         grad ? farbe::loesungsgrad : QColor(Qt::black));
    const bool aktuell = gewaehlt && s.teil == m_auswahl.task && s.zelle == m_auswahl.subtask;
    QColor grund;
    // Tasks: out of range before the selected cell; exam parts: the selected cell first.
    if (pt && aktuell)
        grund = farbe::auswahlZelle;
    else if (z.rot[k])
        grund = farbe::rot100;
    else if (aktuell)
        grund = farbe::auswahlZelle;
    else if (berechnet)
        grund = farbe::berechnet;
    else
        grund = farbe::teilTon(teilFarbe(s.teil), gewaehlt);
    // The tint may be partly transparent, so the stripe of even rows shows through it. An opaque
    // tint hides the stripe.
    c.background = ueber(grund, streifen);
}

// Fills a cell through the same methods the view uses, so the text returned is the one painted. A
// column covered by a band span gives an empty text.
QString EinzelpunkteTableModel::text(int row, int column) const
{
    TableCell c;
    if (row == -2)
        headerBandCell(column, c);
    else if (row == -1)
        headerCell(column, c);
    else
        cell(row, column, c);
    return c.plainText();
}

// The model, the table and the error line are children of this widget, so Qt deletes them with it
// and the raw pointers need no cleanup.
EinzelpunkteTable::EinzelpunkteTable(const EinzelpunkteVariante& variante, const QString& lnwID, QWidget* parent)
    : QWidget(parent), m_model(new EinzelpunkteTableModel(variante, lnwID, this)), m_table(new FixedColumnTable(this)),
      m_fehler(errorLabel("einzelpunkteFehler", this))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_fehler);
    layout->addWidget(m_table, 1);
    // Takes the height a table held lower than the box leaves below it.
    layout->addStretch(0);
    m_table->setObjectName(QStringLiteral("einzelpunkteTabelle"));
    m_table->setRowSeparator(farbe::trenner, 1);
    m_table->setFixedColumnCount(EinzelpunkteTableModel::kFesteSpalten);
    m_table->setModel(m_model);

    connect(m_table, &FixedColumnTable::cellTappedAt, this, [this](int row, int column, QPoint imFeld) {
        // The old message goes first, because tippen may report a new failure during the call, and
        // clearing afterwards would wipe it.
        showMessage(m_fehler, QString());
        m_model->tippen(row, column, imFeld);
    });
    connect(m_table, &FixedColumnTable::headerTapped, this, [this](int column) {
        if (!m_model->kopfOeffnetDialog(column))
            return;
        const QString id = m_model->daten().lnwID();
        if (m_model->variante().termin == Termin::Nachtermin)
            createPruefungsteileFestlegenNT(this, id);
        else
            createPruefungsteileFestlegen(this, id);
        // Runs after either dialog without asking whether anything was changed. Parts and weights
        // set there alter the columns, so a repaint would not be enough.
        refresh();
    });
    connect(m_model, &EinzelpunkteTableModel::speicherFehler, this,
            [this](const QString& meldung) { showMessage(m_fehler, meldung); });
}

void EinzelpunkteTable::refresh()
{
    // The size is set first so that the rebuild already measures with the current window.
    m_model->setFenster(window()->size());
    m_model->refresh();
}

void EinzelpunkteTable::zeigeFehler(const QString& meldung)
{
    showMessage(m_fehler, meldung);
}

void EinzelpunkteTable::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Uses the top-level window rather than this widget, so the font size does not depend on how
    // much room the table itself gets. Grades are not computed again here.
    m_model->setFenster(window()->size());
}

} // namespace kobrix
