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

// One pupil row of a points table as printed.
struct PunkteZeile {
    QString nr;
    QString name;
    QString vorname;
    QString note;
    bool geloescht = false;
    QString gesamt;
    std::vector<QString> zellen;
};
// The pupil rows of the points table of one date.
std::vector<PunkteZeile> punkteZeilen(const LNW& lnw, bool nt);

// The pupil grade list of one date (with its header row on the main date)
// in a box `breite` wide.
pdf::ItemPtr pdfSchuelertable(const LNW& lnw, double fontSize, bool nt, double breite = 250);
// The points table of a task-scored assessment for one date.
pdf::ItemPtr pdfPunktetable(const LNW& lnw, double fontSize, bool nt);

// The participants cell of a task-scored assessment: "17 (18)  von 20 ".
QString teilnehmerAufgaben(const Zaehlung& zaehlung);
// The statistics table of page 1 (box 411 wide) with `teilnehmer` in the
// participants cell.
pdf::ItemPtr statistikTabelle(const Zaehlung& zaehlung, const QString& teilnehmer);
// The chart box: `label`, and the chart scaled to `breite` at the bottom
// right of a box 250 wide, in a frame of `rahmen` with round corners.
pdf::ItemPtr diagrammKasten(const LnwDiagramm& diagramm, const NotenVerteilung& daten, const QString& label,
                            const QColor& rahmen, double breite);
// The evaluation column of page 1 of a task-scored assessment: titles,
// statistics, chart and the key tables of both dates.
pdf::ItemPtr auswertungAufgaben(const LNW& lnw, const Zaehlung& zaehlung, int m, const LnwDiagramm& diagramm);

} // namespace lnwpdf

// The evaluation document of `lnw` by `variante`. The name is fixed now;
// the pages are made when the document is written. Throws
// std::runtime_error when the class record is missing.
PdfAuftrag lnwPdf(const LNW& lnw, const LnwPdfVariante& variante, LnwDiagramm diagramm);

// The evaluation document of a task-scored assessment.
PdfAuftrag printPdf(const LNW& lnw, LnwDiagramm diagramm);

} // namespace kobrix
