#pragma once

// The evaluation document of a written assessment: page 1 with the grade
// lists of both dates, the grade statistics of the main date, the grade
// chart and the key; page 2 with the points tables. One builder for both
// evaluations (tasks and points, exam parts); what differs is a row of
// lnw_pdf_varianten. Everything is read from the open class's boxes when a
// page is built; nothing is written.

#include "models/lnw/schluessel_werte.h"
#include "models/pdf/pdf_document.h"
#include "models/records/klasse_data.h"
#include "models/records/lnw.h"
#include "models/records/noten_schriftlich_eintrag.h"
#include "models/records/pupil.h"
#include "styles/pdf_palette.h"
#include "styles/schluessel_border.h"

#include <QSizeF>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

class QPainter;

namespace kobrix {

struct LnwPdfVariante;

// The grade chart: painted at `groesse` (its own proportions) and scaled
// into its box on the page.
struct LnwDiagramm {
    QSizeF groesse;
    std::function<void(QPainter& painter, const QRectF& rect, const NotenVerteilung& daten)> malen;
};

namespace lnwpdf {

using Eintraege = std::vector<std::shared_ptr<NotenSchriftlichEintrag>>;

// The entries of the assessment, in the box's key order.
Eintraege eintraege(const QString& lnwID);

// The pupils of the entries of one date (nt: the make-up date), only of
// counted entries when `nurGezaehlte`; deactivated pupils only while
// "zeigeDeaktivierte" is true; an entry without its pupil is skipped. In
// the order of the folded surname, then the folded first name, then sid.
std::vector<std::shared_ptr<Pupil>> erzeugePupilSorted(bool nt, const LNW& lnw, bool nurGezaehlte = false);

// The entry of pupil sid among `eintraege` on the date; null when none.
std::shared_ptr<NotenSchriftlichEintrag> eintragVon(const Eintraege& eintraege, qint64 sid, bool nt);

// The counts of page 1, read now.
struct Zaehlung {
    bool oberstufe = false;
    // Every entry of the assessment, either date, counted or not.
    int klassenlength = 0;
    // Main-date entries: all, and those that count.
    int hauptAlle = 0;
    int hauptGezaehlt = 0;
    // Make-up entries (getAnzNs).
    int anzNs = 0;
    // Over the counted main-date entries.
    NotenStatistik statistik;

    // The entries with exactly n points as text, "-" for none.
    QString anzahlPunkteOS(int n) const;
};
Zaehlung zaehlung(const LNW& lnw, const LnwPdfVariante& variante);

// What the document fixes when it is made: the main-date entries, all and
// counted, and the text size of the exam-part tables (12; with more than
// three parts 15 less their number, at least 6).
struct Aufruf {
    int hauptGezaehlt = 0;
    int hauptAlle = 0;
    double teilGroesse = 12;
};
Aufruf aufruf(const LNW& lnw, const LnwPdfVariante& variante);
double pruefungsteilGroesse(qsizetype teile);

// What the evaluation column of page 1 is made from; m is the number of
// make-up pupils the grade lists show.
struct Seite1 {
    const LNW& lnw;
    const Zaehlung& zaehlung;
    const Aufruf& aufruf;
    int m;
    const LnwDiagramm& diagramm;
};

// "Auswertung D9b 1.Ex vom 07.11".
QString dokumentName(const KlasseData& klasse, const LNW& lnw);
// "1. Stegreifaufgabe vom 07.11.2026".
QString titel(const LNW& lnw);
// The number of the assessment, 1 when missing.
qint64 nummer(const LNW& lnw);

// A mean with two decimals ("2.57"); "-" for none.
QString zweiStellen(const std::optional<Bruch>& wert);
// A grade: the number with its tendency, in brackets when not counted; "-"
// below 0.
QString noteText(const NotenSchriftlichEintrag& e);

// The text size of the grade lists on page 1 for n pupils of both dates.
double listenGroesse(int n);
// The text size of the points tables for n pupils of both dates:
// min(12, 266 / n).
double tabellenGroesse(int n);
// The width of a subtask column for this many subtasks.
double spaltenBreite(int teilaufgaben);
// The row height base h of the points tables for n pupils of both dates.
double zeilenBasis(int n);

// The titles of the subtask columns of a task list, by the class's
// numbering styles.
std::vector<QString> aufgabenTitel(const NumberGrid& aufgaben);

// One row of a key table as printed.
struct SchluesselText {
    QString ab;
    QString stufe;
    QString von;
    QString bis;
    bool gefuellt = false;
};
// The rows of a key table (16 in the upper school, 6 otherwise) for a key
// over `gesamt` points in hundredths; `nachtermin` chooses which rows carry
// the row fill.
std::vector<SchluesselText> schluesselTexte(const NumberList& key, qint64 gesamt, bool oberstufe, bool nachtermin);

// One pupil row of a points table as printed: the five leading cells and
// the cells of the subtasks or exam parts.
template <class Zelle> struct TabellenZeile {
    QString nr;
    QString name;
    QString vorname;
    QString note;
    bool geloescht = false;
    // The total points, or the weighted sum of the exam parts.
    QString summe;
    std::vector<Zelle> zellen;
};
using PunkteZeile = TabellenZeile<QString>;
// The pupil rows of the points table of one date.
std::vector<PunkteZeile> punkteZeilen(const LNW& lnw, bool nt);

// Row `index` (from 0) of a points table: white or, at odd rows, light
// grey, with the five leading cells centred or (the names) left-aligned, an
// inset of 1 above and below; the caller adds the other cells.
template <class Zelle>
pdf::TableRow tabellenZeile(const TabellenZeile<Zelle>& z, int index, double fontSize, const pdf::TextStyle& note)
{
    const pdf::Sides eng{0, 1, 0, 1};
    const auto zelle = [&eng](const QString& t, const pdf::TextStyle& stil, Qt::Alignment align) {
        return pdf::TableCell{
            pdf::gepolstert(pdf::text(t, stil, align & Qt::AlignLeft ? Qt::AlignLeft : Qt::AlignHCenter), eng),
            std::nullopt,
            {},
            align};
    };
    const Qt::Alignment links = Qt::AlignLeft | Qt::AlignVCenter;
    pdf::TableRow r;
    r.fill = index % 2 == 1 ? pdfpalette::oddRow : pdfpalette::white;
    r.cells = {zelle(z.nr, pdf::stil(fontSize), Qt::AlignCenter), zelle(z.name, pdf::stil(fontSize), links),
               zelle(z.vorname, pdf::stil(fontSize), links), zelle(z.note, note, Qt::AlignCenter),
               zelle(z.summe, pdf::stil(fontSize), Qt::AlignCenter)};
    return r;
}

// The pupil grade list of one date (with its header row on the main date)
// in a box `breite` wide.
pdf::ItemPtr pdfSchuelertable(const LNW& lnw, double fontSize, bool nt, double breite = 250);
// The points table of a task-scored assessment for one date.
pdf::ItemPtr pdfPunktetable(const LNW& lnw, double fontSize, bool nt);

// The participants cell of a task-scored assessment: "17 (18)  von 20 ".
QString teilnehmerAufgaben(const Zaehlung& zaehlung);
// The class record now; an empty one when it is missing.
KlasseData klasseJetzt();
// The class's "oberstufe" now.
bool oberstufe();
// A cell's lines by the key tables' flags, in the PDF's widths.
pdf::Borders rand(const SchluesselBorderFlags& flags);
pdf::TableCell zelle(pdf::ItemPtr item, Qt::Alignment align = Qt::AlignCenter,
                     std::optional<QColor> fill = std::nullopt, pdf::Borders borders = {});
// The make-up date; the assessment's date while none is set.
QDate nachDatum(const LNW& lnw);
// The assessment as stored now; the handed copy when it is gone.
LNW aktuell(const LNW& lnw);
// The top of the evaluation column: a gap `oben` high (none for 0), the
// class line, the bold title and a gap of 15.
std::vector<pdf::ItemPtr> titelKopf(const LNW& lnw, double oben);

// The statistics table of page 1 (box 411 wide) with `teilnehmer` in the
// participants cell.
pdf::ItemPtr statistikTabelle(const Zaehlung& zaehlung, const QString& teilnehmer);
// The chart box: `label`, and the chart scaled to `breite` at the bottom
// right of a box 250 wide, in a frame of `rahmen` with round corners.
pdf::ItemPtr diagrammKasten(const LnwDiagramm& diagramm, const NotenVerteilung& daten, const QString& label,
                            const QColor& rahmen, double breite);
// The evaluation column of page 1 of a task-scored assessment: titles,
// statistics, chart and the key tables of both dates.
pdf::ItemPtr auswertungAufgaben(const Seite1& seite);

} // namespace lnwpdf

// The evaluation document of `lnw` by `variante`. The name is fixed now;
// the pages are made when the document is written. Throws
// std::runtime_error when the class record is missing.
PdfAuftrag lnwPdf(const LNW& lnw, const LnwPdfVariante& variante, LnwDiagramm diagramm);

// The evaluation document of a task-scored assessment.
PdfAuftrag printPdf(const LNW& lnw, LnwDiagramm diagramm);
// The evaluation document of an assessment graded by exam parts.
PdfAuftrag printPdfFs(const LNW& lnw, LnwDiagramm diagramm);

} // namespace kobrix
