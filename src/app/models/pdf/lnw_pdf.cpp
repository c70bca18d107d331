/*
 * Lays out the two-page evaluation of an assessment: page 1 with the pupil lists and the
 * evaluation column, page 2 with the points tables. lnwPdf checks the required data, records the
 * counts of the moment and registers one builder per page; each builder reads the assessment, its
 * entries and the settings from the boxes again. eintraege and erzeugePupilSorted decide who
 * appears, text helpers format the values, and table functions turn them into layout items. The
 * LnwPdfVariante supplies the parts in which printPdf and printPdfFs differ.
 */
#include "models/pdf/lnw_pdf.h"

#include "models/box_keys.h"
#include "models/box_values.h"
#include "models/grades/get_aufgaben_bez.h"
#include "models/grades/noten_zahlen.h"
#include "models/lnw/einzelpunkte_model.h"
#include "models/lnw/note_aus_punkten.h"
#include "models/pdf/lnw_pdf_varianten.h"
#include "models/text_fold.h"
#include "styles/pdf_palette.h"
#include "styles/schluessel_border.h"
#include "wisp/wisp_impl.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace kobrix {

using namespace pdf;

namespace lnwpdf {

namespace {

Termin termin(bool nt)
{
    return nt ? Termin::Nachtermin : Termin::Haupttermin;
}

wisp::Box<wisp::Value> einstellungen()
{
    return wisp::Wisp().box(boxnames::kSettingsboxKlasse);
}

// A grid value: whole without decimals, else with one.
QString zellText(double wert)
{
    // Hundredths make the test for a whole number exact: 2.5 is 250, becomes 25 tenths and prints
    // as 2.5. A value that rounds up keeps its decimal, so 1.98 prints as 2.0. Callers hold
    // negative values back, since the remainder would put a second minus sign after the point.
    const qint64 h = notenzahlen::hundertstel(wert);
    if (h % 100 == 0)
        return QString::number(h / 100);
    const qint64 z = notenzahlen::teileGerundet(h, 10);
    return QStringLiteral("%1.%2").arg(z / 10).arg(z % 10);
}

// The values of a grid in the shape of the task list: one per subtask,
// -1 where the grid has none.
std::vector<double> rasterWerte(const NumberGrid& aufgaben, const OptNumberGrid& raster)
{
    std::vector<double> werte;
    for (qsizetype a = 0; a < aufgaben.size(); ++a)
        for (qsizetype t = 0; t < aufgaben[a].size(); ++t) {
            // Positions follow the task list and not the grid. A short grid row therefore leaves
            // -1 in its own cells instead of shifting later columns, and surplus grid values are
            // dropped.
            double w = -1;
            if (raster && a < raster->size() && t < (*raster)[a].size())
                w = (*raster)[a][t];
            werte.push_back(w);
        }
    return werte;
}

int teilaufgaben(const NumberGrid& aufgaben)
{
    int n = 0;
    for (const NumberList& a : aufgaben)
        n += int(a.size());
    return n;
}

// The result refers into lnw, which must outlive it; a temporary must not be passed. The static
// empty grid gives a missing make-up list something to refer to.
const NumberGrid& aufgabenVon(const LNW& lnw, bool nt)
{
    static const NumberGrid leer;
    if (!nt)
        return lnw.aufgaben;
    return lnw.aufgabenNT ? *lnw.aufgabenNT : leer;
}

Borders pdfRand(const CellBorders& c)
{
    // A side that is none becomes a default Line, so whatever width or colour it still carries is
    // not passed on.
    const auto linie = [](const BorderSide& s) { return s.isNone() ? Line{} : Line{s.width, s.color}; };
    return {linie(c.left), linie(c.top), linie(c.right), linie(c.bottom)};
}

} // namespace

KlasseData klasseJetzt()
{
    // A missing class record becomes a default one, and the headings fall back to empty texts.
    // lnwPdf reads the record itself, because there its absence has to stop the job.
    const auto k = einstellungen().get(klassekeys::kKlasse).recordAs<KlasseData>();
    return k ? *k : KlasseData();
}

bool oberstufe()
{
    return read(einstellungen(), klassekeys::kOberstufe);
}

Borders rand(const SchluesselBorderFlags& flags)
{
    return pdfRand(schluesselBorder(flags, kSchluesselLinienPdf));
}

TableCell zelle(ItemPtr item, Qt::Alignment align, std::optional<QColor> fill, Borders borders)
{
    // The members are set by position, and their order differs from that of the parameters: fill
    // and borders come before the alignment.
    return {std::move(item), fill, borders, align};
}

QDate nachDatum(const LNW& lnw)
{
    // The make-up date falls back to the main date and then to an invalid QDate, which formats as
    // an empty string.
    if (lnw.datumNT)
        return lnw.datumNT->date();
    return lnw.datum ? lnw.datum->date() : QDate();
}

LNW aktuell(const LNW& lnw)
{
    // Replaces the caller's copy by the stored record, so a page shows the assessment as it is in
    // the box when the page is built. If the box has no record under the ID, the passed copy
    // serves.
    if (const auto l = wisp::Wisp().box<LNW>(boxnames::kLnwbox).get(lnw.lnwID.value_or(QString()).toStdString()))
        return *l;
    return lnw;
}

Eintraege eintraege(const QString& lnwID)
{
    Eintraege out;
    // This goes through the whole box, so callers that need an entry for each pupil fetch the list
    // once and search it with eintragVon. Null entries are dropped here, which lets the callers
    // dereference without a test.
    for (const auto& e : wisp::Wisp().box<NotenSchriftlichEintrag>(boxnames::kSchriftlichbox).values())
        if (e && e->lnwID == lnwID)
            out.push_back(e);
    return out;
}

std::vector<std::shared_ptr<Pupil>> erzeugePupilSorted(bool nt, const LNW& lnw, bool nurGezaehlte)
{
    const bool alle = read(einstellungen(), klassekeys::kZeigeDeaktivierte);
    const auto pupils = wisp::Wisp().box<Pupil>(boxnames::kPupilbox);
    std::vector<std::shared_ptr<Pupil>> out;
    for (const auto& e : eintraege(lnw.lnwID.value_or(QString()))) {
        // An entry needs a pupil ID and must belong to the date. nurGezaehlte decides which of the
        // two predicates tests the date.
        if (!e->sid || !(nurGezaehlte ? zaehltAmTermin(*e, termin(nt)) : wirdBewertet(*e, termin(nt))))
            continue;
        const auto p = pupils.get(static_cast<std::int64_t>(*e->sid));
        // An ID without a stored pupil drops out here, so the list can be shorter than the number
        // of entries. Callers may dereference each pointer they get.
        if (p && (alle || p->aktiv == true))
            out.push_back(p);
    }
    std::stable_sort(out.begin(), out.end(), [](const auto& a, const auto& b) {
        const QString an = a->nachname.value_or(QString());
        const QString bn = b->nachname.value_or(QString());
        // Two names are equal when neither sorts before the other after folding; then the first
        // name decides, and at last the ID. Testing both directions keeps the comparison a strict
        // ordering, which the sort requires, and the ID gives namesakes the same order in each
        // table.
        if (foldedLess(an, bn) || foldedLess(bn, an))
            return foldedLess(an, bn);
        const QString av = a->vorname.value_or(QString());
        const QString bv = b->vorname.value_or(QString());
        if (foldedLess(av, bv) || foldedLess(bv, av))
            return foldedLess(av, bv);
        return a->sid < b->sid;
    });
    return out;
}

std::shared_ptr<NotenSchriftlichEintrag> eintragVon(const Eintraege& eintraege, qint64 sid, bool nt)
{
    // Returns the pupil's first entry that wirdBewertet accepts for the date, or null if there is
    // none. The result shares ownership of the entry.
    for (const auto& e : eintraege)
        if (e->sid == sid && wirdBewertet(*e, termin(nt)))
            return e;
    return nullptr;
}

QString Zaehlung::anzahlPunkteOS(int n) const
{
    // The range test protects the array of sixteen counters; a number outside it shows the same
    // dash as a count of zero.
    const int a = n >= 0 && n <= 15 ? statistik.punkte[std::size_t(n)] : 0;
    return a == 0 ? QStringLiteral("-") : QString::number(a);
}

double pruefungsteilGroesse(qsizetype teile)
{
    // Up to three parts keep size 12. Four parts give 15 − 4 = 11, and from nine parts on the
    // lower limit of 6 holds.
    return teile > 3 ? std::max(6.0, 15.0 - double(teile)) : 12.0;
}

Aufruf aufruf(const LNW& lnw, const LnwPdfVariante& variante)
{
    // lnwPdf calls this once when the job is created. Page 1 receives the result next to a fresh
    // count, so the two can differ if entries change in between.
    const Zaehlung z = zaehlung(lnw, variante);
    return {z.hauptGezaehlt, z.hauptAlle, pruefungsteilGroesse(lnw.aufgaben.size())};
}

Zaehlung zaehlung(const LNW& lnw, const LnwPdfVariante& variante)
{
    Zaehlung z;
    z.oberstufe = oberstufe();
    Eintraege gezaehlt;
    for (const auto& e : eintraege(lnw.lnwID.value_or(QString()))) {
        // Counted before any test, so this is the number of entries of the assessment and not the
        // number of pupils in the class.
        ++z.klassenlength;
        // An entry graded at the make-up date leaves the main-date counts here. Each other entry
        // goes into hauptAlle, whether or not it counts: of 25 entries with 2 at the make-up date
        // and 3 that do not count, hauptAlle is 23 and hauptGezaehlt 20.
        if (wirdBewertet(*e, Termin::Nachtermin)) {
            if (!variante.nurGezaehlte || zaehltAmTermin(*e, Termin::Nachtermin))
                ++z.anzNs;
            continue;
        }
        ++z.hauptAlle;
        if (zaehltAmTermin(*e, Termin::Haupttermin)) {
            ++z.hauptGezaehlt;
            gezaehlt.push_back(e);
        }
    }
    // Entries that count at the main date are the sole input, so make-up grades do not enter the
    // mean, the bars or the points row.
    z.statistik = notenStatistik(gezaehlt, z.oberstufe);
    return z;
}

qint64 nummer(const LNW& lnw)
{
    // A missing number counts as 1, in the document name as well as in the headings.
    return lnw.nummer.value_or(1);
}

QString dokumentName(const KlasseData& klasse, const LNW& lnw)
{
    return QStringLiteral("Auswertung ") + klasse.kurzbezeichnung.value_or(QString()) + u' ' +
           QString::number(nummer(lnw)) + u'.' + lnw.kurzbezeichnung.value_or(QString()) + QStringLiteral(" vom ") +
           (lnw.datum ? lnw.datum->date().toString(QStringLiteral("dd.MM")) : QString());
}

QString titel(const LNW& lnw)
{
    return QString::number(nummer(lnw)) + QStringLiteral(". ") + lnw.bezeichnung.value_or(QString()) +
           QStringLiteral(" vom ") + (lnw.datum ? lnw.datum->date().toString(QStringLiteral("dd.MM.yyyy")) : QString());
}

QString zweiStellen(const std::optional<Bruch>& wert)
{
    if (!wert)
        return QStringLiteral("-");
    // The sign is taken off before rounding and put back afterwards, so a negative value rounds as
    // the mirror image of the positive one. A mean of 7 / 3 becomes 700 / 3 and rounds to 233
    // hundredths.
    const qint64 z = 100 * wert->zaehler;
    return notenzahlen::zweiStellen(z >= 0 ? notenzahlen::teileGerundet(z, wert->nenner)
                                           : -notenzahlen::teileGerundet(-z, wert->nenner));
}

QString noteText(const NotenSchriftlichEintrag& e)
{
    const qint64 note = e.note.value_or(-1);
    if (note < 0)
        return QStringLiteral("-");
    // Grade 2 with the tendency "-" reads "2-", and "(2-)" when geloescht is set. A missing or
    // negative grade has returned a dash before this, without brackets.
    const QString t = QString::number(note) + e.tendenz.value_or(QString());
    return e.geloescht == true ? u'(' + t + u')' : t;
}

double listenGroesse(int n)
{
    return n <= 30 ? 12 : 10;
}

double tabellenGroesse(int n)
{
    // The quotient takes over from 23 rows on: 266 / 22 is still above 12, while 266 / 23 gives
    // about 11.6. The first test keeps an empty table from dividing by zero.
    return n <= 0 ? 12 : std::min(12.0, 266.0 / n);
}

double spaltenBreite(int anzahl)
{
    return anzahl < 16 ? 35 : 28;
}

double zeilenBasis(int n)
{
    return n < 30 ? 30 : 20;
}

std::vector<QString> aufgabenTitel(const NumberGrid& aufgaben)
{
    // The raw value is kept beside the style because an unset setting has to be told apart from a
    // stored one: unset gives no separator, while a stored style other than 1 and 3 gives a dot.
    const wisp::Value stil2 = einstellungen().get(klassekeys::kDarstellungAufgabe2.name);
    const qint64 s2 = darstellungsStil(stil2);
    const QString trenner = !stil2.isNull() && s2 != 1 && s2 != 3 ? QStringLiteral(".") : QString();
    std::vector<QString> titel;
    for (qsizetype a = 0; a < aufgaben.size(); ++a) {
        const qint64 n = qint64(a) + 1;
        // A task with a single subtask shows its plain number and no letter. A task without
        // subtasks adds no title, so the list holds exactly one title per subtask, as the column
        // heads of pdfPunktetable require.
        if (aufgaben[a].size() == 1) {
            titel.push_back(QString::number(n));
            continue;
        }
        const QString aufgabe = getAufgabenBez(n).value_or(QString::number(n));
        for (qsizetype t = 0; t < aufgaben[a].size(); ++t) {
            const qint64 k = qint64(t) + 1;
            // Where getBuchstabe has no letter for k, the number itself takes its place.
            titel.push_back(aufgabe + trenner + getBuchstabe(k).value_or(QString::number(k)));
        }
    }
    return titel;
}

std::vector<SchluesselText> schluesselTexte(const NumberList& key, qint64 gesamt, bool os, bool nachtermin)
{
    std::vector<SchluesselText> out;
    // Takes over the rows from the top down. The getoent flag of a row is not used here; the fill
    // is decided separately for the PDF.
    for (const SchluesselZeile& z : schluesselZeilen(key, gesamt, os)) {
        SchluesselText t;
        t.ab = QStringLiteral(">= ") + QString::number(z.abProzent);
        t.stufe = u' ' + QString::number(z.stufe);
        t.von = punkteText(z.von);
        t.bis = punkteText(z.bis);
        // The grade scale fills grades 2, 4 and 6; the upper school's
        // make-up table the even points.
        t.gefuellt = os ? nachtermin && z.stufe % 2 == 0 : z.stufe % 2 == 0;
        out.push_back(t);
    }
    return out;
}

std::vector<PunkteZeile> punkteZeilen(const LNW& lnw, bool nt)
{
    // Fetched once for the whole table, so the loop below searches this list instead of going
    // through the box for each pupil.
    const Eintraege alle = eintraege(lnw.lnwID.value_or(QString()));
    const NumberGrid& aufgaben = aufgabenVon(lnw, nt);
    std::vector<PunkteZeile> out;
    int i = 0;
    for (const auto& pupil : erzeugePupilSorted(nt, lnw)) {
        PunkteZeile z;
        z.nr = QString::number(++i);
        z.name = QStringLiteral("  ") + pupil->nachname.value_or(QString());
        z.vorname = QStringLiteral("  ") + pupil->vorname.value_or(QString());
        const auto e = eintragVon(alle, pupil->sid, nt);
        // Without an entry or without a grid this stays empty; then the sum remains 0 and each
        // cell is blank, but the row still has its full number of cells.
        const OptNumberGrid raster = e ? (nt ? e->einzelpunkteNT : e->einzelpunkte) : std::nullopt;
        if (e) {
            z.note = noteText(*e);
            z.geloescht = e->geloescht == true;
        }
        // Adding in hundredths keeps the sum exact: 2.5 and 1.25 give 375. Negative values stand
        // for cells without a score and are left out.
        qint64 summe = 0;
        if (raster)
            for (const NumberList& r : *raster)
                for (double w : r)
                    if (w > 0)
                        summe += notenzahlen::hundertstel(w);
        z.summe = punkteText(summe);
        // The test is for values below 0, so a score of 0 is printed while a missing one stays
        // blank.
        for (double w : rasterWerte(aufgaben, raster))
            z.zellen.push_back(w < 0 ? QString() : zellText(w));
        out.push_back(std::move(z));
    }
    return out;
}

ItemPtr pdfSchuelertable(const LNW& lnw, double fs, bool nt, double breite)
{
    TableLayout t;
    // The four shares add up to 0.98, so the table ends slightly before the box of width breite
    // does.
    for (double anteil : {0.08, 0.38, 0.38, 0.14})
        t.columns.push_back({anteil * breite, false});
    t.lines = TableLines::all({0.5, pdfpalette::black});
    // The make-up list has no head row; it uses the same column shares as the main list, so its
    // columns line up with those above it.
    if (!nt) {
        TableRow kopf;
        const auto k = [&](const char* label, Qt::Alignment align) {
            BoxStyle b;
            b.height = 21;
            b.align = align;
            return zelle(box(b, text(QString::fromUtf8(label), stil(fs, QFont::Bold), align)), align,
                         pdfpalette::mainDate);
        };
        kopf.cells = {k("Nr.", Qt::AlignCenter), k(" Name", Qt::AlignLeft | Qt::AlignVCenter),
                      k(" Vorname", Qt::AlignLeft | Qt::AlignVCenter), k("Note", Qt::AlignCenter)};
        t.rows.push_back(std::move(kopf));
    }
    const Eintraege alle = eintraege(lnw.lnwID.value_or(QString()));
    int i = 0;
    for (const auto& pupil : erzeugePupilSorted(nt, lnw)) {
        const auto e = eintragVon(alle, pupil->sid, nt);
        const bool geloescht = e && e->geloescht == true;
        // With geloescht set, the grade is one size smaller in addition to the brackets from
        // noteText.
        TextStyle note = stil(geloescht ? fs - 1 : fs);
        note.letterSpacing = 0.7;
        const Qt::Alignment links = Qt::AlignLeft | Qt::AlignVCenter;
        TableRow r;
        r.cells = {zelle(text(QString::number(++i), stil(fs), Qt::AlignHCenter)),
                   zelle(text(u' ' + pupil->nachname.value_or(QString()), stil(fs)), links),
                   zelle(text(u' ' + pupil->vorname.value_or(QString()), stil(fs)), links),
                   zelle(text(e ? noteText(*e) : QStringLiteral("-"), note, Qt::AlignHCenter))};
        t.rows.push_back(std::move(r));
    }
    BoxStyle b;
    b.width = breite;
    return box(b, table(std::move(t)));
}

ItemPtr pdfPunktetable(const LNW& gegeben, double fs, bool nt)
{
    // aufgaben below refers into this local copy, so the copy has to live until the table is
    // complete. Header, maxima and rows are all taken from it and therefore agree.
    const LNW lnw = aktuell(gegeben);
    const NumberGrid& aufgaben = aufgabenVon(lnw, nt);
    // Pupils of both dates are counted, so the main and the make-up table get the same base height
    // for their head row. The column width depends on the subtasks of the table's own date: 35
    // below 16 subtasks, 28 from 16 on.
    const int n = int(erzeugePupilSorted(false, lnw).size() + erzeugePupilSorted(true, lnw).size());
    const double h = zeilenBasis(n);
    const double spalte = spaltenBreite(teilaufgaben(aufgaben));
    const QColor kopfFarbe = nt ? pdfpalette::makeUpDate : pdfpalette::mainDate;
    const double festeBreiten[5] = {24, 100, 100, 40, 50};

    TableLayout t;
    // Five fixed columns come first, then one per subtask. The head row and each body row have to
    // supply their cells in this order.
    for (double w : festeBreiten)
        t.columns.push_back({w, false});
    for (int i = 0; i < teilaufgaben(aufgaben); ++i)
        t.columns.push_back({spalte, false});
    t.lines = TableLines::all({0.5, pdfpalette::lightLine});

    // Header cells are filled boxes of their own height at the top of the
    // row, so a make-up row's taller subtask cells leave a strip below the
    // first five.
    const auto kopf = [&](double breite, double hoehe, ItemPtr inhalt, Qt::Alignment align = Qt::AlignCenter) {
        BoxStyle b;
        b.width = breite;
        b.height = hoehe;
        b.fill = kopfFarbe;
        // This places the content within the filled box; the box itself stays at the top left of
        // the cell.
        b.align = align;
        return zelle(box(b, std::move(inhalt)), Qt::AlignLeft | Qt::AlignTop);
    };
    FlexStyle mitte;
    mitte.cross = Ausrichtung::Mitte;
    TableRow k;
    const TextStyle fett = stil(fs, QFont::Bold);
    k.cells.push_back(kopf(24, h - 3, text(QStringLiteral("Nr."), fett, Qt::AlignHCenter)));
    k.cells.push_back(kopf(100, h - 3, text(QStringLiteral("  Name"), fett), Qt::AlignLeft | Qt::AlignVCenter));
    k.cells.push_back(kopf(100, h - 3, text(QStringLiteral("  Vorname"), fett), Qt::AlignLeft | Qt::AlignVCenter));
    k.cells.push_back(kopf(40, h - 3, text(QStringLiteral("Note"), fett, Qt::AlignHCenter)));
    const QString maximum =
        (nt ? QStringLiteral("max: ") : QStringLiteral("max. ")) + punkteText(gesamtPunkte(aufgaben));
    k.cells.push_back(kopf(50, h - 3,
                           column({text(QStringLiteral(" BE "), stil(fs - 1, QFont::Bold), Qt::AlignHCenter),
                                   text(maximum, stil(fs - 2, QFont::Normal, pdfpalette::secondary), Qt::AlignHCenter)},
                                  mitte)));
    const std::vector<QString> titel = aufgabenTitel(aufgaben);
    // titel is a flat list while the tasks are nested, so one counter runs through both in step.
    // It must be advanced exactly once per subtask, or the later heads get the wrong title.
    std::size_t spalteNr = 0;
    for (const NumberList& aufgabe : aufgaben)
        for (double m : aufgabe) {
            const QString be = punkteText(notenzahlen::hundertstel(m)) + QStringLiteral(" BE");
            k.cells.push_back(
                kopf(spalte, nt ? h : h - 3,
                     column({text(titel[spalteNr++], stil(fs - 1, QFont::Bold), Qt::AlignHCenter),
                             text(be, stil(fs - 1, QFont::Normal, pdfpalette::secondary), Qt::AlignHCenter)},
                            mitte)));
        }
    t.rows.push_back(std::move(k));

    const Sides eng{0, 1, 0, 1};
    int i = 0;
    for (const PunkteZeile& z : punkteZeilen(lnw, nt)) {
        // A geloescht entry has its grade in the light line colour at normal weight, where the
        // others are bold and one size larger.
        const TextStyle note = z.geloescht ? stil(fs, QFont::Normal, pdfpalette::lightLine) : stil(fs + 1, QFont::Bold);
        TableRow r = tabellenZeile(z, i++, fs, note);
        // zellen has one text per subtask of this same task list. A blank text still gets a cell,
        // since a skipped one would move the later scores to the left.
        for (const QString& w : z.zellen)
            r.cells.push_back(
                zelle(w.isEmpty() ? text(QString(), stil(fs)) : gepolstert(text(w, stil(fs), Qt::AlignHCenter), eng)));
        t.rows.push_back(std::move(r));
    }
    return table(std::move(t));
}

// The statistics table of page 1, in a box 411 wide.
ItemPtr statistikTabelle(const Zaehlung& z, const QString& teilnehmer)
{
    constexpr double fs = 12;
    TableLayout t;
    for (double w : {20.0, 10.0, 10.0, 10.0, 10.0, 10.0, 10.0, 20.0})
        t.columns.push_back({w, true});
    // A row frame adds its sides to the cells at the row's edges.
    const auto gerahmt = [](std::vector<SchluesselBorderFlags> zellen, bool links, bool oben, bool rechts, bool unten) {
        for (std::size_t c = 0; c < zellen.size(); ++c) {
            // The flags are combined by OR, so a frame can add a line but not remove one the cell
            // already has. In the first row "Anzahl" gains left and top, and "Durch-" gains top
            // and right.
            zellen[c].top |= oben;
            zellen[c].bottom |= unten;
            if (c == 0)
                zellen[c].left |= links;
            if (c + 1 == zellen.size())
                zellen[c].right |= rechts;
        }
        return zellen;
    };
    const auto zeile = [&](const std::vector<QString>& texte, const std::vector<SchluesselBorderFlags>& flags,
                           Sides padding, std::optional<QColor> fill, std::optional<double> hoehe,
                           Qt::Alignment align) {
        TableRow r;
        // flags is indexed by the position of the text without a check and must be at least as
        // long as texte. Each call passes eight of both: one label, six grades and the mean.
        for (std::size_t c = 0; c < texte.size(); ++c) {
            BoxStyle b;
            b.padding = padding;
            b.height = hoehe;
            b.align = Qt::AlignCenter;
            // A long participants text is set smaller rather than cut, and
            // keeps clear of the cell's lines.
            if (c == 0) {
                b.padding.left += 2;
                b.padding.right += 3;
            }
            ItemPtr t = text(texte[c], stil(fs), Qt::AlignHCenter);
            r.cells.push_back(zelle(box(b, c == 0 ? fitted(t) : t), align, fill, rand(flags[c])));
        }
        return r;
    };
    const SchluesselBorderFlags fett{.rightFett = true};
    const SchluesselBorderFlags keine{};
    const Qt::Alignment oben = Qt::AlignHCenter | Qt::AlignTop;
    const QString note = QStringLiteral("Note");
    t.rows.push_back(zeile({QStringLiteral("Anzahl"), note, note, note, note, note, note, QStringLiteral("Durch-")},
                           gerahmt({fett, fett, fett, fett, fett, fett, fett, keine}, true, true, true, false),
                           {0, 3, 0, 0}, pdfpalette::mainDate, std::nullopt, oben));
    const SchluesselBorderFlags linksFett{.left = true, .rightFett = true};
    t.rows.push_back(zeile({QStringLiteral("Ersttermin"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"),
                            QStringLiteral("4"), QStringLiteral("5"), QStringLiteral("6"), QStringLiteral("schnitt")},
                           gerahmt({linksFett, fett, fett, fett, fett, fett, fett, keine}, true, false, true, true),
                           {0, 0, 0, 3}, pdfpalette::mainDate, std::nullopt, oben));
    std::vector<QString> werte{teilnehmer};
    for (int g : z.statistik.anzahl)
        werte.push_back(QString::number(g));
    // This mean is on the 1 to 6 scale even in the upper school; the points row below shows the
    // mean of the points themselves.
    werte.push_back(zweiStellen(z.statistik.notenSchnitt()));
    t.rows.push_back(zeile(werte,
                           gerahmt({linksFett, fett, fett, fett, fett, fett, fett, keine}, true, false, true, true),
                           {0, 3, 0, 3}, std::nullopt, 25, Qt::AlignCenter));

    TableRow punkte;
    if (z.oberstufe) {
        const Sides eng{0, 1, 0, 1};
        TextStyle weiss = stil(fs, QFont::Normal, pdfpalette::white);
        punkte.cells.push_back(zelle(gepolstert(text(QStringLiteral("d"), weiss, Qt::AlignHCenter), eng),
                                     Qt::AlignCenter, std::nullopt, rand(fett)));
        const auto teil = [&](int p, const SchluesselBorderFlags& flags) {
            return zelle(gepolstert(text(z.anzahlPunkteOS(p), stil(fs), Qt::AlignHCenter), eng), Qt::AlignCenter,
                         std::nullopt, rand(flags));
        };
        // Each group takes three consecutive points, from 15, 14, 13 for g = 0 down to 3, 2, 1 for
        // g = 4. A nested table puts the three cells under one grade column, so the groups line up
        // with the counts above. 0 points forms the sixth column after the loop.
        for (int g = 0; g < 5; ++g) {
            TableLayout drei;
            drei.columns = {{1, true}, {1, true}, {1, true}};
            const int oben3 = 15 - 3 * g;
            drei.rows.push_back({{teil(oben3, {.bottom = true, .rightLight = true}),
                                  teil(oben3 - 1, {.bottom = true, .rightLight = true}),
                                  teil(oben3 - 2, {.bottom = true, .rightFett = true})}});
            punkte.cells.push_back(zelle(table(std::move(drei)), Qt::AlignLeft | Qt::AlignTop));
        }
        punkte.cells.push_back(teil(0, {.bottom = true, .rightFett = true}));
        punkte.cells.push_back(
            zelle(gepolstert(text(zweiStellen(z.statistik.schnitt()), stil(fs), Qt::AlignHCenter), {0, 0.98, 0, 0.98}),
                  Qt::AlignCenter, std::nullopt, rand({.bottom = true, .right = true})));
        t.rows.push_back(std::move(punkte));
    }
    BoxStyle b;
    b.width = 411;
    return box(b, table(std::move(t)));
}

// The chart box: a label and the chart `breite` wide at the bottom right of
// a box 250 wide, in a frame of `rahmen`.
ItemPtr diagrammKasten(const LnwDiagramm& d, const NotenVerteilung& daten, const QString& label, const QColor& rahmen,
                       double breite)
{
    // One factor serves both directions and keeps the proportions: a chart 400 wide is drawn at
    // 0.5 to fit 200, and its height is halved too. A width of 0 uses 1 instead of dividing by it.
    const double f = d.groesse.width() > 0 ? breite / d.groesse.width() : 1;
    const QSizeF groesse = d.groesse * f;
    // The painter captures copies, so it does not depend on d still existing when it draws.
    const auto malen = d.malen;
    const QSizeF eigen = d.groesse;
    ItemPtr bild = painted(groesse, [malen, eigen, f, daten](QPainter& p, const QRectF& r) {
        if (!malen)
            return;
        p.save();
        p.translate(r.topLeft());
        // The translation has to come before the scaling, or the offset of the picture would be
        // scaled as well. After both steps the chart draws in its own unscaled size from the
        // origin, and restore takes the change back for whatever is painted next.
        p.scale(f, f);
        malen(p, QRectF(QPointF(0, 0), eigen), daten);
        p.restore();
    });
    BoxStyle rechts;
    rechts.width = 250;
    rechts.height = groesse.height();
    rechts.align = Qt::AlignRight | Qt::AlignBottom;
    FlexStyle zeile;
    zeile.cross = Ausrichtung::Mitte;
    BoxStyle rahmenStil;
    rahmenStil.width = 415;
    rahmenStil.padding = {10, 0, 0, 0};
    rahmenStil.borders = Borders::all({1, rahmen});
    rahmenStil.radius = 10;
    return box(rahmenStil, row({text(label, stil(13)), box(rechts, bild)}, zeile));
}

namespace {

// One key table in a box 188 wide.
ItemPtr schluesselTabelle(const NumberList& key, qint64 gesamt, bool os, bool nachtermin)
{
    TableLayout t;
    // The shares add up to 0.77, so the columns take up about three quarters of the box.
    for (double anteil : {0.20, 0.20, 0.15, 0.07, 0.15})
        t.columns.push_back({anteil * 188, false});
    t.lines = {{0.5, pdfpalette::black}, {0.5, pdfpalette::black}, {0.3, pdfpalette::lightLine}};
    const double kopfHoehe = os ? 20 : 25;
    const double kopfGroesse = os ? 10 : 11;
    const double groesse = os ? 8 : 11;
    // The upper school's main-date key is the one table whose head row has no lines; the make-up
    // key and both keys of the grade scale have them.
    const bool kopfRand = nachtermin || !os;
    const SchluesselBorderFlags kopfFlags[5] = {{.top = true, .bottomLight = true, .left = true, .right = true},
                                                {.top = true, .bottomLight = true, .right = true},
                                                {.top = true, .bottomLight = true},
                                                {.top = true, .bottomLight = true},
                                                {.top = true, .bottomLight = true, .right = true}};
    const char* kopfTexte[5] = {"ab %", "Punkte", "von ", "BE", os ? "bis " : "bis"};
    TableRow kopf;
    for (int c = 0; c < 5; ++c) {
        BoxStyle b;
        b.height = kopfHoehe;
        b.padding = {0, 0, 0, 4};
        b.align = Qt::AlignCenter;
        kopf.cells.push_back(zelle(box(b, text(QString::fromUtf8(kopfTexte[c]), stil(kopfGroesse), Qt::AlignHCenter)),
                                   Qt::AlignCenter, nachtermin ? pdfpalette::makeUpDate : pdfpalette::mainDate,
                                   kopfRand ? rand(kopfFlags[c]) : Borders{}));
    }
    t.rows.push_back(std::move(kopf));
    const Sides einsatz{0, 2, 0, 2};
    for (const SchluesselText& s : schluesselTexte(key, gesamt, os, nachtermin)) {
        TableRow r;
        if (s.gefuellt)
            r.fill = pdfpalette::keyRow;
        // The order has to match the head texts: threshold, points or grade, lowest score, a dash
        // below "BE", highest score. The second value is the one set in bold.
        for (const auto& [wert, weight] :
             {std::pair{s.ab, QFont::Normal}, std::pair{s.stufe, QFont::Bold}, std::pair{s.von, QFont::Normal},
              std::pair{QStringLiteral("-"), QFont::Normal}, std::pair{s.bis, QFont::Normal}})
            r.cells.push_back(zelle(gepolstert(text(wert, stil(groesse, weight), Qt::AlignHCenter), einsatz)));
        t.rows.push_back(std::move(r));
    }
    BoxStyle b;
    b.width = 188;
    return box(b, table(std::move(t)));
}

} // namespace

QString teilnehmerAufgaben(const Zaehlung& z)
{
    // With 20 of 23 main-date entries counted and 25 entries in all this reads "20 (23)  von 25 ".
    // When all 23 count, it starts with a plain "23".
    return anteilText(z.hauptGezaehlt, z.hauptAlle) + QStringLiteral("  von ") + QString::number(z.klassenlength) +
           u' ';
}

// The evaluation column of a task-scored assessment.
std::vector<ItemPtr> titelKopf(const LNW& lnw, double oben)
{
    const KlasseData klasse = klasseJetzt();
    std::vector<ItemPtr> teile;
    if (oben > 0)
        teile.push_back(gap(0, oben));
    teile.push_back(text(klasse.klassenname.value_or(QString()) + u' ' + klasse.fach.value_or(QString()), stil(13)));
    teile.push_back(text(titel(lnw), stil(14, QFont::Bold)));
    teile.push_back(gap(0, 15));
    return teile;
}

ItemPtr auswertungAufgaben(const Seite1& seite)
{
    const LNW& lnw = seite.lnw;
    const Zaehlung& z = seite.zaehlung;
    const LnwDiagramm& diagramm = seite.diagramm;
    const bool os = z.oberstufe;
    // The upper-school column gets smaller gaps and no gap at the top, since its key table has
    // sixteen rows instead of six and its statistics have an additional row.
    const double abstand = os ? 15 : 35;
    std::vector<ItemPtr> teile = titelKopf(lnw, os ? 0 : 50);
    teile.push_back(statistikTabelle(z, teilnehmerAufgaben(z)));
    teile.push_back(gap(0, abstand));
    teile.push_back(diagrammKasten(diagramm, notenVerteilung(z.statistik), QStringLiteral("Notenstatistik"),
                                   pdfpalette::lightLine, 200));
    teile.push_back(gap(0, abstand));
    QString kopf = QStringLiteral("Bewertungsschlüssel");
    if (z.anzNs > 0)
        kopf += QString(35, u' ') + QStringLiteral("Nachtermin (") +
                nachDatum(lnw).toString(QStringLiteral("dd.MM.yy")) + u')';
    teile.push_back(text(kopf));
    teile.push_back(gap(0, 5));
    std::vector<ItemPtr> tafeln{schluesselTabelle(lnw.schluessel, gesamtPunkte(lnw.aufgaben), os, false)};
    // The same condition adds the make-up part of the heading, so heading and second table appear
    // together. A missing make-up key or task list goes in as an empty one.
    if (z.anzNs > 0) {
        tafeln.push_back(gap(40, 0));
        tafeln.push_back(schluesselTabelle(lnw.schluesselNT.value_or(NumberList{}),
                                           gesamtPunkte(lnw.aufgabenNT.value_or(NumberGrid{})), os, true));
    }
    teile.push_back(row(std::move(tafeln)));
    return column(std::move(teile));
}

} // namespace lnwpdf

namespace {

using namespace lnwpdf;

ItemPtr seite1(const LNW& gegeben, const LnwPdfVariante& v, const Aufruf& beimAufruf, const LnwDiagramm& diagramm)
{
    // The stored record replaces the given one before anything is counted, so the lists, the
    // statistics and the evaluation column describe the same state.
    const LNW lnw = aktuell(gegeben);
    const Zaehlung z = zaehlung(lnw, v);
    const int n = int(erzeugePupilSorted(false, lnw, v.nurGezaehlte).size());
    const int m = int(erzeugePupilSorted(true, lnw, v.nurGezaehlte).size());
    // Both lists share one size, chosen by their combined length: 30 pupils are set in 12, 31 in
    // 10.
    const double s = listenGroesse(n + m);
    std::vector<ItemPtr> schueler{gap(0, 10), text(QStringLiteral("Notenübersicht")), gap(0, 10),
                                  pdfSchuelertable(lnw, s, false), gap(0, 15)};
    if (m > 0) {
        schueler.push_back(text(v.nachterminTitel(lnw)));
        schueler.push_back(gap(0, 5));
        schueler.push_back(pdfSchuelertable(lnw, s, true));
    }
    FlexStyle mitte;
    mitte.cross = Ausrichtung::Mitte;
    // fitted encloses the lists and the evaluation column together, so they are reduced by the
    // same measure when the page is too small for them.
    return fitted(
        row({column(std::move(schueler)), gap(80, 0), v.auswertung({lnw, z, beimAufruf, m, diagramm})}, mitte));
}

ItemPtr seite2(const LNW& gegeben, const LnwPdfVariante& v)
{
    const LNW lnw = aktuell(gegeben);
    const KlasseData klasse = klasseJetzt();
    const int n = int(erzeugePupilSorted(false, lnw, v.nurGezaehlte).size());
    const int m = int(erzeugePupilSorted(true, lnw, v.nurGezaehlte).size());
    // The variant chooses both font sizes from the two pupil counts, so the main table can take
    // account of a make-up table on the same page.
    const auto [haupt, nach] = v.seite2Groessen(n, m);
    const QString kopf = QString::number(nummer(lnw)) + QStringLiteral(". ") + lnw.bezeichnung.value_or(QString()) +
                         u' ' + klasse.fach.value_or(QString()) + u' ' + klasse.klassenname.value_or(QString()) +
                         QStringLiteral(" vom ") +
                         (lnw.datum ? lnw.datum->date().toString(QString::fromLatin1(v.seite2Datum)) : QString()) +
                         QString::fromUtf8(v.seite2Titel);
    std::vector<ItemPtr> teile{gap(0, 10), text(kopf), gap(0, 10), v.punktetabelle(lnw, haupt, false), gap(0, 10)};
    // Without a pupil at the make-up date the page ends after the main table, with neither heading
    // nor empty table.
    if (m > 0) {
        teile.push_back(text(QStringLiteral("Nachschrift")));
        teile.push_back(gap(0, 10));
        teile.push_back(v.punktetabelle(lnw, nach, true));
    }
    return fitted(column(std::move(teile)));
}

} // namespace

PdfAuftrag lnwPdf(const LNW& lnw, const LnwPdfVariante& variante, LnwDiagramm diagramm)
{
    // The class record and the date are checked before a page is registered, so the caller gets an
    // exception instead of a document with gaps in its headings.
    const auto k = einstellungen().get(klassekeys::kKlasse).recordAs<KlasseData>();
    if (!k)
        throw std::runtime_error("Die Auswertung braucht die Daten der Klasse.");
    if (!lnw.datum)
        throw std::runtime_error("Die Auswertung braucht das Datum des Leistungsnachweises.");
    PdfAuftrag auftrag;
    auftrag.name = dokumentName(*k, lnw);
    // The builders keep a pointer and not a copy, so the variant must live as long as the returned
    // document. printPdf and printPdfFs pass objects at namespace scope, which meet this
    // condition.
    const LnwPdfVariante* v = &variante;
    const Aufruf beimAufruf = aufruf(lnw, variante);
    // lnw, the counts and the chart are captured by value because the document leaves this
    // function together with its builders. The page size handed to a builder is not used.
    auftrag.document.addPage(Sides::all(30),
                             [lnw, v, beimAufruf, diagramm](QSizeF) { return seite1(lnw, *v, beimAufruf, diagramm); });
    auftrag.document.addPage(v->seite2Rand, [lnw, v](QSizeF) { return seite2(lnw, *v); });
    return auftrag;
}

PdfAuftrag printPdf(const LNW& lnw, LnwDiagramm diagramm)
{
    return lnwPdf(lnw, lnwpdf::kAufgaben, std::move(diagramm));
}

PdfAuftrag printPdfFs(const LNW& lnw, LnwDiagramm diagramm)
{
    return lnwPdf(lnw, lnwpdf::kPruefungsteile, std::move(diagramm));
}

} // namespace kobrix
