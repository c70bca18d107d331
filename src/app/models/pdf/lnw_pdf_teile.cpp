/*
 * Builds the exam-part pieces of the evaluation document: the points table of a date, the part
 * averages, the key for BE, and the evaluation column of page 1 that joins the last two with the
 * statistics and the chart. Data goes through two stages: one set of functions turns the stored
 * assessment and a freshly read EinzelpunkteModel into plain texts, and the table builders then
 * only lay those texts out. A part with a maximum of 0 or more is scored in BE, and one with a
 * negative or absent maximum by content and language. That choice is made separately for the heads
 * and for the pupil cells, so both must keep the same test.
 */
#include "models/pdf/lnw_pdf_teile.h"

#include "models/box_keys.h"
#include "models/box_values.h"
#include "models/grades/noten_zahlen.h"
#include "models/lnw/einzelpunkte_model.h"
#include "models/lnw/note_aus_punkten.h"
#include "models/lnw/pruefungsteile_werte.h"
#include "styles/pdf_palette.h"
#include "wisp/wisp_impl.h"

#include <algorithm>
#include <cmath>

namespace kobrix::lnwpdf {

using namespace pdf;
using notenzahlen::rundeGanz;

namespace {

// The heads of the three header cells by date, kind and part type (BE or
// content and language): the kind's name in spaced letters over a line.
struct Kopf {
    // Ends in a line break in each variant, because teilKopf appends the maximum in BE or the
    // content percentage as the next line.
    const char* erste;
    // Ends in a line break as well; the part's weight follows, then the label of the middle
    // column.
    const char* zweite;
    // Complete as it stands: nothing is appended. Read across the three cells, the spaced letters
    // give one word, so the split points belong together.
    const char* dritte;
};
// [make-up][kind 1, 2, 3, other][content and language]
const Kopf kKoepfe[2][4][2] = {{{{" S c h r e i b\n------\n\nmax.\n", "a u f\n", "g a b e \n------\n\nTeil-\nnote"},
                                 {" S c h r e i b\n------\n\nInh.\n", "a u f\n", "g a b e \n------\nTeil-\nnote"}},
                                {{" H ö r \n------\n\nmax.\n", "v e r s t\n", "e h e n \n------\n\nTeil-\nnote"},
                                 {" H ö r \n------\n\nInh.\n", "v e r s\n", "t e h e n \n------\n\nTeil-\nnote"}},
                                {{" T e x t\n------\n\nmax.\n", "p r o d u\n", "k t i o n \n-----\n\nTeil-\nnote"},
                                 {" T e x t\n------\n\nInh.\n", "p r o d u\n", "k t i o n \n------\n\nTeil-\nnote"}},
                                {{" S p r a\n------\n\nmax.\n", "c h m i\n", "t t l u n g \n------\n\nTeil-\nnote"},
                                 {" S p r a\n------\n\nInh.\n", "c h m i\n", "t t l u n g \n------\n\nTeil-\nnote"}}},
                               {{{"S c h r e i b\n-----\n\nmax.\n", "a u f\n", "g a b e \n-----\n\nTeil-\nnote"},
                                 {"S c h r e i b\n-----\n\nInh.\n", "a u f\n", "g a b e \n-----\nTeil-\nnote"}},
                                {{" H ö r \n-----\n\nmax.\n", "v e r s \n", "t e h e n \n-----\n\nTeil-\nnote"},
                                 {" H ö r \n-----\n\nInh.\n", "v e r s \n", "t e h e n \n-----\n\nTeil-\nnote"}},
                                {{"T e x t\n-----\n\nmax.\n", "p r o d u\n", "k t i o n \n-----\n\nTeil-\nnote"},
                                 {" T e x t\n-----\n\nInh.\n", "p r o d u\n", "k t i o n \n-----\n\nTeil-\nnote"}},
                                {{"S p r a\n-----\n\nmax.\n", "c h m i\n", "t t l u n g \n-----\n\nTeil-\nnote"},
                                 {" S p r a\n-----\n\nInh.\n", "c h m i\n", "t t l u n g \n-----\n\nTeil-\nnote"}}}};

// Lets short lists pass: a missing position yields `sonst` instead of an access past the end. In a
// part's list, position 0 is the weight as a fraction, 1 the maximum in BE and 2 the kind; in a
// pupil's row the positions hold the entered values.
double element(const NumberList& teil, qsizetype i, double sonst)
{
    return i < teil.size() ? teil[i] : sonst;
}

// Maps the stored kind to the second index of kKoepfe: kind 2 gives 1, while a missing kind
// becomes 4 and, like any value outside 1 to 3, gives the last row, 3.
int artIndex(const NumberList& teil)
{
    const qint64 art = rundeGanz(element(teil, 2, 4));
    return art >= 1 && art <= 3 ? int(art - 1) : 3;
}

// The pointer leads into `lnw` itself, so it is valid only as long as that object lives and is not
// reassigned. Null means that there is no part list for the make-up date; the main date never
// gives null.
const NumberGrid* teileVon(const LNW& lnw, bool nt)
{
    if (!nt)
        return &lnw.aufgaben;
    return lnw.aufgabenNT ? &*lnw.aufgabenNT : nullptr;
}

double inhaltVon(const LNW& lnw)
{
    return lnw.inhaltprozent.value_or(TeilnotenBerechnen::kStandardInhaltprozent);
}

// The exam-part points and grades of one date, read now; nothing is written.
EinzelpunkteModel modell(const LNW& lnw, bool nt)
{
    EinzelpunkteModel m(nt ? einzelpunkte::kPruefungsteileNT : einzelpunkte::kPruefungsteile,
                        lnw.lnwID.value_or(QString()));
    // Has to run before the model is handed out, since the callers take the parts, entries and
    // grades from it straight away.
    m.lesen();
    return m;
}

TeilZelle wertZelle(const QString& text, bool fett = false, bool grau = false)
{
    TeilZelle z;
    z.text = text;
    z.fett = fett;
    z.grau = grau;
    return z;
}

// A mean in hundredths with two decimals.
QString zweiStellenVon(qint64 hundertstel)
{
    return notenzahlen::zweiStellen(hundertstel);
}

} // namespace

// Keeps the "no grade" value, a negative number, away from getMitNull and leaves the cell visually
// blank.
QString mitNull(qint64 n, bool os)
{
    return n < 0 ? QStringLiteral(" ") : getMitNull(n, os);
}

// Example for content and language: weight 0.25 and content share 0.6 put 60% in the first cell,
// and 25% with 40% for language in the second. The heads are decoded from UTF-8 because some
// contain umlauts.
std::array<QString, 3> teilKopf(const NumberList& teil, double inhaltprozent, bool nt)
{
    // The fallback -1 makes a part without a stored maximum a content and language part, the same
    // test that teilZeilen uses for its cells.
    const double maximum = element(teil, 1, -1);
    const bool inhalt = maximum < 0;
    const Kopf& k = kKoepfe[nt ? 1 : 0][artIndex(teil)][inhalt ? 1 : 0];
    const QString w = QString::number(rundeGanz(element(teil, 0, 0) * 100));
    if (!inhalt)
        return {QString::fromUtf8(k.erste) + punkteText(notenzahlen::hundertstel(maximum)) + QStringLiteral(" BE\n"),
                QString::fromUtf8(k.zweite) + w + QStringLiteral("%\n\nLsg-\ngrad"), QString::fromUtf8(k.dritte)};
    return {QString::fromUtf8(k.erste) + QString::number(rundeGanz(inhaltprozent * 100)) + u'%',
            QString::fromUtf8(k.zweite) + w + QStringLiteral("%\n\nSpr.\n") +
                QString::number(rundeGanz((1 - inhaltprozent) * 100)) + u'%',
            QString::fromUtf8(k.dritte)};
}

// Adds exactly three cells per part, whatever is missing, because pdfPunktetableFs finds the start
// of a part by counting in threes. Pupils whose entry does not count are included; their grade is
// put in brackets.
std::vector<TeilZeile> teilZeilen(const LNW& lnw, bool nt)
{
    const EinzelpunkteModel m = modell(lnw, nt);
    const bool os = m.oberstufe();
    const NumberGrid& teile = m.liste();
    std::vector<TeilZeile> out;
    int i = 0;
    for (const auto& pupil : erzeugePupilSorted(nt, lnw)) {
        TeilZeile z;
        z.nr = QString::number(++i);
        z.name = u' ' + pupil->nachname.value_or(QString());
        z.vorname = u' ' + pupil->vorname.value_or(QString());
        const qint64 sid = pupil->sid;
        const auto e = m.eintrag(sid);
        // The -1 covers a missing grade, so reading *e->note below is valid. Without a grade the
        // cell stays empty and gets no brackets.
        if (e && e->note.value_or(-1) >= 0) {
            z.note = getMitNull(*e->note, os) + e->tendenz.value_or(QString());
            if (e->geloescht == true)
                z.note = u'(' + z.note + u')';
        }
        // Set apart from the grade text, since the table also uses it to choose the weight of the
        // grade.
        z.geloescht = e && e->geloescht == true;
        // Printed under the head "Schnitt"; without a result the cell stays empty.
        if (const auto g = m.gesamtNoteBerechnen(sid))
            z.summe = g->summe;
        const OptNumberGrid raster = m.raster(sid);
        for (int j = 0; j < teile.size(); ++j) {
            // A pupil without a grid, or with fewer rows than there are parts, gets an empty row
            // here. Every lookup in it then gives -1 and ends in a placeholder or a blank.
            const NumberList zeile = raster && j < raster->size() ? (*raster)[j] : NumberList{};
            const auto wert = [&zeile](qsizetype k) { return element(zeile, k, -1); };
            TeilZelle platzhalter = wertZelle(QStringLiteral("-"));
            platzhalter.platzhalter = j % 2 == 0 ? pdfpalette::white : pdfpalette::oddRow;
            if (element(teile[j], 1, -1) >= 0) {
                z.zellen.push_back(wert(0) >= 0 ? wertZelle(punkteText(notenzahlen::hundertstel(wert(0))))
                                                : platzhalter);
                // The degree of solution and the part grade are computed by the model from the
                // points; only the points themselves come from the grid.
                const auto grad = m.loesungsGradBerechnen(j, sid);
                z.zellen.push_back(wertZelle(grad ? zweiStellenVon(*grad) : QString(), false, true));
                const qint64 note = m.teilnoteBerechnenBe(j, sid);
                z.zellen.push_back(wertZelle(note >= 0 ? mitNull(note, os) : QString(), true));
                continue;
            }
            // Positions 0 and 1 are the content and language grades, each replaced by its own
            // placeholder when missing.
            for (qsizetype k : {0, 1})
                z.zellen.push_back(wert(k) >= 0 ? wertZelle(mitNull(rundeGanz(wert(k)), os)) : platzhalter);
            // A grade stored at position 2 takes precedence and is printed in normal weight.
            // Otherwise the model computes it from content and language, and the result is bold; a
            // negative result prints as a blank.
            if (wert(2) >= 0)
                z.zellen.push_back(wertZelle(mitNull(rundeGanz(wert(2)), os)));
            else
                z.zellen.push_back(wertZelle(mitNull(m.teilnoteBerechnenInhSpr(j, sid), os), true));
        }
        out.push_back(std::move(z));
    }
    return out;
}

// Starts from the stored assessment, not the handed copy. Columns and heads are counted from its
// part list, while the pupil cells follow the model's list, so both must hold the same number of
// parts.
ItemPtr pdfPunktetableFs(const LNW& gegeben, double fs, bool nt)
{
    const LNW lnw = aktuell(gegeben);
    const NumberGrid* teile = teileVon(lnw, nt);
    const qsizetype anzahl = teile ? teile->size() : 0;
    // Example: four parts need 314 for the fixed columns plus 12 times 45, together 854; six parts
    // need 314 plus 18 times 28, together 818.
    const double spalte = anzahl <= 5 ? 45 : 28;
    const QColor kopfFarbe = nt ? pdfpalette::makeUpDate : pdfpalette::mainDate;
    const double festeBreiten[5] = {24, 100, 100, 40, 50};
    TableLayout t;
    for (double w : festeBreiten)
        t.columns.push_back({w, false});
    for (qsizetype i = 0; i < 3 * anzahl; ++i)
        t.columns.push_back({spalte, false});
    t.lines = TableLines::all({0.5, pdfpalette::lightLine});
    // The first column of every part has a bold black line on its left.
    Borders trenner;
    trenner.left = {2, pdfpalette::black};

    // Tied to the text size, so that the multi-line part heads keep their room when the table
    // shrinks: 58 at size 10.
    const double hoehe = 5.8 * fs;
    const auto kopf = [&](const QString& label, Qt::Alignment align, double size, Borders rand = {}) {
        BoxStyle b;
        b.height = hoehe;
        b.align = align;
        // The spelled-out part names are taller and wider than their cells
        // at small sizes: set smaller to fit, never wrapped or cut.
        return zelle(
            box(b, fitted(text(label, stil(size), align & Qt::AlignHCenter ? Qt::AlignHCenter : Qt::AlignLeft))),
            Qt::AlignCenter, kopfFarbe, rand);
    };
    const Qt::Alignment links = Qt::AlignLeft | Qt::AlignVCenter;
    TableRow k;
    k.cells = {kopf(QStringLiteral("Nr."), Qt::AlignCenter, fs), kopf(QStringLiteral(" Name"), links, fs),
               kopf(QStringLiteral(" Vorname"), links, fs), kopf(QStringLiteral("Note"), Qt::AlignCenter, fs),
               kopf(QStringLiteral("Schnitt"), Qt::AlignCenter, fs)};
    for (qsizetype i = 0; i < anzahl; ++i) {
        const auto texte = teilKopf((*teile)[i], inhaltVon(lnw), nt);
        for (int c = 0; c < 3; ++c)
            k.cells.push_back(kopf(texte[std::size_t(c)], Qt::AlignCenter, fs - 1, c == 0 ? trenner : Borders{}));
    }
    t.rows.push_back(std::move(k));

    const Sides eng{0, 1, 0, 1};
    int i = 0;
    for (const TeilZeile& z : teilZeilen(lnw, nt)) {
        TextStyle note = stil(fs, z.geloescht ? QFont::Normal : QFont::Bold);
        note.letterSpacing = 0.7;
        TableRow r = tabellenZeile(z, i++, fs, note);
        // Every third cell starts a part and repeats the bold left line of its head. A
        // placeholder's own colour goes before the grey of the degree of solution.
        for (std::size_t c = 0; c < z.zellen.size(); ++c) {
            const TeilZelle& w = z.zellen[c];
            const QColor farbe = w.platzhalter ? *w.platzhalter : w.grau ? pdfpalette::lightLine : pdfpalette::black;
            r.cells.push_back(zelle(
                gepolstert(text(w.text, stil(fs, w.fett ? QFont::Bold : QFont::Normal, farbe), Qt::AlignHCenter), eng),
                Qt::AlignCenter, std::nullopt, c % 3 == 0 ? trenner : Borders{}));
        }
        t.rows.push_back(std::move(r));
    }
    return table(std::move(t));
}

// Both dates share the height of 266, so with make-up pupils the size depends on the sum: 20 and 5
// give 266 / 25 = 10.64 and the pair 9.64, 10.64. Without them 20 pupils give 12 + 1 = 13, and 30
// give about 9.87. The test for n > 0 avoids a division by zero.
std::pair<double, double> teilGroessen(int n, int m)
{
    if (m > 0) {
        const double s = std::min(11.0, 266.0 / (n + m));
        return {s - 1, s};
    }
    const double s = n > 0 ? std::min(12.0, 266.0 / n) + 1 : 13;
    return {s, s};
}

// Counts the pupils of the open class from the pupil box, independent of any assessment.
// Deactivated ones count only while the setting shows them, and null records are skipped.
int getKlassenstaerke()
{
    const auto settings = wisp::Wisp().box(boxnames::kSettingsboxKlasse);
    const QString klassenID = read(settings, klassekeys::kKlassenID);
    const bool alle = read(settings, klassekeys::kZeigeDeaktivierte);
    int n = 0;
    for (const auto& p : wisp::Wisp().box<Pupil>(boxnames::kPupilbox).values())
        if (p && p->klasse == klassenID && (alle || p->aktiv == true))
            ++n;
    return n;
}

// Mixes two moments: the participant counts were fixed when the document was made, the class size
// is read when the page is built.
QString teilnehmerTeile(const Aufruf& aufruf)
{
    return anteilText(aufruf.hauptGezaehlt, aufruf.hauptAlle) + QStringLiteral(" von ") +
           QString::number(getKlassenstaerke());
}

std::vector<TeilSchnitt> teilSchnitte(const LNW& lnw, bool nt)
{
    std::vector<TeilSchnitt> out;
    // A make-up date needs both its own parts and its own key; without either the result is empty
    // and the table shows only its header.
    if (nt && (!lnw.aufgabenNT || !lnw.schluesselNT))
        return out;
    const EinzelpunkteModel m = modell(lnw, nt);
    const NumberGrid& teile = m.liste();
    const std::vector<PruefungsteilZeile> zeilen = pruefungsteilZeilen(m);
    // Pairs row i with part i, which relies on pruefungsteilZeilen giving one row per part in the
    // model's order.
    for (std::size_t i = 0; i < zeilen.size(); ++i) {
        const PruefungsteilZeile& z = zeilen[i];
        TeilSchnitt s;
        s.art = pruefungsteilArt(element(teile[qsizetype(i)], 2, 4));
        s.gewicht = QString::number(z.gewichtProzent) + u'%';
        // The mean is in hundredths, so ten times the denominator gives tenths: 3700 over 3
        // becomes 3700 / 30, rounded 123, printed "12.3". A result of 120 drops the decimal and
        // prints "12".
        if (z.be && z.beSchnitt) {
            // Tenths of a BE from the exact mean, rounded once.
            const qint64 zehntel = notenzahlen::teileGerundet(z.beSchnitt->zaehler, z.beSchnitt->nenner * 10);
            s.schnitt = (zehntel % 10 == 0 ? QString::number(zehntel / 10)
                                           : QStringLiteral("%1.%2").arg(zehntel / 10).arg(zehntel % 10)) +
                        QStringLiteral(" / ") + punkteText(z.maximum) + QStringLiteral(" BE");
        } else if (!z.be && z.teilnotenSchnitt) {
            s.schnitt = QStringLiteral("Ø ") + notenzahlen::zweiStellen(z.teilnotenSchnitt);
        } else {
            s.schnitt = QStringLiteral("-");
        }
        out.push_back(std::move(s));
    }
    return out;
}

std::vector<BeSchluesselText> beSchluesselTexte(const NumberList& key, bool os)
{
    std::vector<BeSchluesselText> out;
    // A threshold missing from the key prints as 0%.
    const auto ab = [&key](int index) -> QString {
        return QStringLiteral(">= ") + QString::number(schwelleHundertstel(key, index).value_or(0)) + u'%';
    };
    if (os) {
        for (int n = 15; n >= 0; --n)
            out.push_back({u' ' + getMitNull(n, true), ab(n), false});
        return out;
    }
    // The key is indexed by points from 0 to 15 in both cases. For grades, the lowest points of
    // each one are looked up: grade 2 covers 10 to 12 points, so its row shows the threshold at
    // index 10.
    const int index[6] = {13, 10, 7, 4, 1, 0};
    for (int g = 1; g <= 6; ++g)
        out.push_back({u' ' + QString::number(g), ab(index[g - 1]), g % 2 == 0});
    return out;
}

namespace {

// The exam-part table of a date in a box 280 wide.
ItemPtr teilTabelle(const LNW& lnw, bool nt, double groesse)
{
    TableLayout t;
    t.columns = {{40, true}, {30, true}, {30, true}};
    t.lines = {{0.5, pdfpalette::black}, {0.5, pdfpalette::black}, {0.3, pdfpalette::lightLine}};
    const SchluesselBorderFlags flags[3] = {{.top = true, .bottomLight = true, .left = true, .right = true},
                                            {.top = true, .bottomLight = true, .right = true},
                                            {.top = true, .bottomLight = true}};
    const char* texte[3] = {"Prüfungsteil", "Gewichtung", "Schnitt"};
    TableRow kopf;
    for (int c = 0; c < 3; ++c) {
        BoxStyle b;
        b.height = 25;
        b.padding = {0, 0, 0, 4};
        b.align = Qt::AlignCenter;
        kopf.cells.push_back(zelle(box(b, text(QString::fromUtf8(texte[c]), stil(groesse), Qt::AlignHCenter)),
                                   Qt::AlignCenter, nt ? pdfpalette::makeUpDate : pdfpalette::mainDate,
                                   rand(flags[c])));
    }
    t.rows.push_back(std::move(kopf));
    // Body text is one size below the header, so five parts, with a `groesse` of 10, are printed
    // at 9.
    for (const TeilSchnitt& s : teilSchnitte(lnw, nt)) {
        TableRow r;
        for (const QString& wert : {s.art, s.gewicht, s.schnitt})
            r.cells.push_back(zelle(gepolstert(text(wert, stil(groesse - 1), Qt::AlignHCenter), {0, 2, 0, 2})));
        t.rows.push_back(std::move(r));
    }
    BoxStyle b;
    b.width = 280;
    return box(b, table(std::move(t)));
}

// The BE key of the main date in a box 120 wide.
ItemPtr beSchluesselTabelle(const NumberList& key, bool os)
{
    TableLayout t;
    t.columns = {{os ? 45.0 : 35.0, true}, {os ? 55.0 : 65.0, true}};
    t.lines = {{0.5, pdfpalette::black}, {0.5, pdfpalette::black}, {0.3, pdfpalette::lightLine}};
    const SchluesselBorderFlags flags[2] = {{.top = true, .bottomLight = true, .left = true, .right = true},
                                            {.top = true, .bottomLight = true, .right = true}};
    const QString texte[2] = {os ? QStringLiteral("Punkte") : QStringLiteral("Note"),
                              os ? QStringLiteral("ab ") : QStringLiteral("Lösungsgrad")};
    TableRow kopf;
    for (int c = 0; c < 2; ++c) {
        BoxStyle b;
        b.height = os ? 16 : 25;
        b.padding = {0, 0, 0, 4};
        b.align = Qt::AlignCenter;
        kopf.cells.push_back(zelle(box(b, text(texte[c], stil(os ? 10 : 12), Qt::AlignHCenter)), Qt::AlignCenter,
                                   pdfpalette::keyHeader, rand(flags[c])));
    }
    t.rows.push_back(std::move(kopf));
    // The upper school key has 16 rows instead of 6, hence the smaller text here and the lower
    // header above.
    const double groesse = os ? 7.5 : 11;
    for (const BeSchluesselText& s : beSchluesselTexte(key, os)) {
        TableRow r;
        if (s.gefuellt)
            r.fill = pdfpalette::keyRow;
        r.cells = {zelle(gepolstert(text(s.stufe, stil(groesse, QFont::Bold), Qt::AlignHCenter), {0, 1, 0, 1})),
                   zelle(gepolstert(text(s.ab, stil(groesse), Qt::AlignHCenter), {0, 1, 0, 1}))};
        t.rows.push_back(std::move(r));
    }
    BoxStyle b;
    b.width = 120;
    return box(b, table(std::move(t)));
}

} // namespace

// The chart keeps its proportions, so a smaller width also saves height, which the second part
// table or the longer upper school key takes up.
double teilDiagrammBreite(bool oberstufe, int m)
{
    return m > 0 || oberstufe ? 200 : 250;
}

ItemPtr auswertungTeile(const Seite1& seite)
{
    const LNW& lnw = seite.lnw;
    const Zaehlung& z = seite.zaehlung;
    const bool os = z.oberstufe;
    const double abstand = os ? 15 : 6;
    std::vector<ItemPtr> teile = titelKopf(lnw, os ? 0 : 5);
    // The heading depends on the number of make-up entries, the second table further down on the
    // make-up pupils shown. The two can differ, for example when a make-up entry belongs to a
    // hidden deactivated pupil.
    teile.push_back(text(z.anzNs > 0 ? QStringLiteral("Auswertung (Haupttermin)") : QStringLiteral("Auswertung")));
    teile.push_back(gap(0, 8));
    teile.push_back(statistikTabelle(z, teilnehmerTeile(seite.aufruf)));
    teile.push_back(gap(0, abstand));
    teile.push_back(diagrammKasten(seite.diagramm, notenVerteilung(z.statistik), QStringLiteral("Notenstatistik:"),
                                   pdfpalette::white, teilDiagrammBreite(os, seite.m)));
    teile.push_back(gap(0, abstand));
    TextStyle kursiv;
    kursiv.italic = true;
    kursiv.maxLines = 1;
    // One text serves as heading for both tables below: the run of spaces moves the second half
    // towards the key, and the limit of one line keeps it from wrapping.
    teile.push_back(
        text(QStringLiteral("Details zur Prüfung") + QString(60, u' ') + QStringLiteral("Schlüssel für BE"), kursiv));
    teile.push_back(gap(0, 8));
    const double g = seite.aufruf.teilGroesse;
    std::vector<ItemPtr> spalte{teilTabelle(lnw, false, g)};
    if (seite.m > 0) {
        BoxStyle b;
        b.height = 40;
        b.align = Qt::AlignLeft | Qt::AlignVCenter;
        TextStyle nachschrift;
        nachschrift.italic = true;
        spalte.push_back(box(b, text(QStringLiteral("\nNachschrift"), nachschrift)));
        spalte.push_back(teilTabelle(lnw, true, g));
    }
    // Only the main date's key is printed, even when the make-up table stands in the left column.
    teile.push_back(row({column(std::move(spalte)), gap(20, 0), beSchluesselTabelle(lnw.schluessel, os)}));
    return column(std::move(teile));
}

} // namespace kobrix::lnwpdf
