/*
 * Builds the printable grade sheet of a class, one row per active pupil. notenPdf gathers the data
 * once to fix the document's name and the page split; the builder of each page then calls tabelle,
 * which gathers a fresh Daten and makes a header row and the pupil rows from it. Column widths,
 * header and pupil rows each walk the fixed columns first and then kGruppen, so they line up only
 * while all three keep that order. How many cells a group has comes from the class settings, not
 * from the grades found.
 */
#include "models/pdf/noten_pdf.h"

#include "models/box_keys.h"
#include "models/grades/noten_schnitte.h"
#include "models/grades/noten_zusammenfassung.h"
#include "models/records/lnw.h"
#include "models/schueler/pupil_order.h"
#include "platform/app_clock.h"
#include "styles/pdf_palette.h"
#include "wisp/wisp_impl.h"

#include <algorithm>
#include <stdexcept>
#include <unordered_map>

namespace kobrix {

using namespace pdf;

namespace {

// Rows on the first page with the dates of the oral grades hidden and shown. Cells with dates are
// 22 or 25 high instead of 14.5, so fewer rows fit.
constexpr int kProSeiteVerborgen = 33;
constexpr int kProSeiteGezeigt = 20;
// Width of one grade cell. tabelle multiplies it by a group's count, so header cells and pupil
// cells must both use it.
constexpr double kZelle = 32;
constexpr double kKopfHoehe = 468.0 / 19.0;
constexpr double kFesterKopf = 24;
constexpr double kSchrift = 9.5;

// A stored true ends up in datumVerborgen and hides the dates; without a stored value they are
// shown.
const BoolKey kMdlDatumZeigen{"mdlDatumZeigen", false};
const BoolKey kNurNeueNotenZeigen{"nurNeueNotenZeigen", false};
// Read with true as fallback: only a stored false shows the first half's
// impression averages.
const BoolKey kNurFixeNotenZeigen{"nurFixeNotenZeigen", true};
const DateTimeKey kLastNotenEintragDatum{"LastNotenEintragDatum"};

// The six grade kinds of the column groups.
struct Art {
    const char* label; // nullptr: the assessment's abbreviation
    qint64 lnwArt;     // 1 large, 2 small; 0 for the oral kinds
    qint64 kategorie;  // the oral category; 0 for the written kinds
    // Settings keys of the column counts, indexed by the half-year index 0 or 1, not by the number
    // 1 or 2.
    const char* anzahl[2];
    QColor kopf;
    QColor gerade;
    QColor ungerade;
};

// kGruppen refers to these entries by position: 0 and 1 are the written kinds, 2 to 5 the oral
// ones.
const Art kArten[6] = {
    {nullptr,
     1,
     0,
     {"anzahlSa_hj1", "anzahlSa_hj2"},
     pdfpalette::largeHeader,
     pdfpalette::largeEven,
     pdfpalette::largeOdd},
    {nullptr,
     2,
     0,
     {"anzahlEx_hj1", "anzahlEx_hj2"},
     pdfpalette::smallHeader,
     pdfpalette::smallEven,
     pdfpalette::smallOdd},
    {"UB", 0, 2, {"anzahlUB_hj1", "anzahlUB_hj2"}, pdfpalette::oralHeader, pdfpalette::oralEven, pdfpalette::oralOdd},
    {"Abf", 0, 3, {"anzahlAb_hj1", "anzahlAb_hj2"}, pdfpalette::oralHeader, pdfpalette::oralEven, pdfpalette::oralOdd},
    {"Ref",
     0,
     4,
     {"anzahlRef_hj1", "anzahlRef_hj2"},
     pdfpalette::oralHeader,
     pdfpalette::oralEven,
     pdfpalette::oralOdd},
    {"Abg",
     0,
     5,
     {"anzahlPrd_hj1", "anzahlPrd_hj2"},
     pdfpalette::oralHeader,
     pdfpalette::oralEven,
     pdfpalette::oralOdd},
};

// What the two half-years' column groups do differently.
struct Halbjahr {
    // The number 1 or 2, as isNowHj and lnwListe take it; the position in kHalbjahre is one less.
    int hj;
    double zellHoehe;    // with the dates of the oral grades shown
    bool kopfGanzesJahr; // the header names the assessments of the whole year
    bool eindruckImmer;  // the impression average also while nurFixeNotenZeigen is not false
    double eindruckGroesse;
    QColor eindruckFarbe;
    Qt::Alignment eindruckAusrichtung;
};

const Halbjahr kHalbjahre[2] = {
    {1, 22, true, false, kSchrift, pdfpalette::impressionHj1, Qt::AlignLeft | Qt::AlignVCenter},
    {2, 25, false, true, 12, pdfpalette::impressionHj2, Qt::AlignCenter},
};

// The column groups left to right: (half-year index, kind index).
const std::pair<int, int> kGruppen[12] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}, {0, 2}, {0, 3},
                                          {0, 4}, {0, 5}, {1, 2}, {1, 3}, {1, 4}, {1, 5}};

struct FesteSpalte {
    const char* kopf;
    double breite;
    bool links;
};
// schuelerZeile adds its first seven cells by hand and must follow this order. The widths add up
// to 329, which is where the first group begins.
const FesteSpalte kFeste[7] = {{"Nr.", 22, false},   {"  Name", 73, true}, {" Vorname", 73, true}, {"Note", 38, false},
                               {"Ø ges", 41, false}, {"Ø gLN", 41, false}, {"Ø kLN", 41, false}};

// Everything one table reads, gathered once per build.
struct Daten {
    // halbjahre reads settings, and schnitte is built from index and halbjahre. C++ initialises
    // members in the order of their declaration, so that order must stay as it is below.
    Daten()
        : settings(wisp::Wisp().box(boxnames::kSettingsboxKlasse)), halbjahre(Halbjahre::aus(settings)),
          index(NotenIndex::ausKlasse()), schnitte(index, halbjahre, NotenSchnitte::Ansicht::Notenblatt)
    {
        const auto k = settings.get(klassekeys::kKlasse).recordAs<KlasseData>();
        if (!k)
            throw std::runtime_error("Die Notenübersicht braucht die Daten der Klasse.");
        klasse = *k;
        datumVerborgen = read(settings, kMdlDatumZeigen);
        punkte = punkteSkala(settings);
        neueHervorheben = read(settings, kNurNeueNotenZeigen);
        letzterEintrag = read(settings, kLastNotenEintragDatum);
        eindruckHj1 = !read(settings, kNurFixeNotenZeigen);
        for (const auto& lnw : wisp::Wisp().box<LNW>(boxnames::kLnwbox).values())
            if (lnw)
                lnws.push_back(lnw);
        // Assessments of one date by id, in the header and in the cells.
        std::sort(lnws.begin(), lnws.end(), [](const auto& a, const auto& b) {
            // A missing date counts as time 0. The id settles ties because std::sort does not keep
            // equal elements in order and each page sorts anew: without it two assessments of one
            // day could swap columns between the pages.
            const qint64 ta = a->datum ? a->datum->micros() : 0;
            const qint64 tb = b->datum ? b->datum->micros() : 0;
            if (ta != tb)
                return ta < tb;
            return a->lnwID.value_or(QString()) < b->lnwID.value_or(QString());
        });
        // Row numbers and page ranges are positions in this list, so leaving out inactive pupils
        // here keeps the numbering free of gaps.
        for (const auto& p :
             pupilOrder(wisp::Wisp().box<Pupil>(boxnames::kPupilbox), read(settings, klassekeys::kKlassenID), false))
            if (p->aktiv == true)
                pupils.push_back(p);
    }

    // Here hj is the index 0 or 1. A count that was never stored is taken as 0 before the clamp.
    int anzahl(int hj, int art) const
    {
        return int(klassekeys::kNotenSpalten.clamp(settingInt(settings, kArten[art].anzahl[hj], 0)));
    }

    // Here hj is the number 1 or 2. An undated assessment is not dropped but judged by isNowHj
    // without a date.
    bool imHalbjahr(int hj, const OptDateTime& datum) const
    {
        return datum ? halbjahre.isNowHj(hj, *datum) : halbjahre.isNowHj(hj);
    }

    // The assessments of a written kind for the header (the whole year in the
    // first half) or the cells of a half-year.
    std::vector<std::shared_ptr<LNW>> lnwListe(int hj, qint64 art, bool ganzesJahr) const
    {
        // Filtering keeps the date order of lnws, and the position in the result becomes the
        // column.
        std::vector<std::shared_ptr<LNW>> out;
        for (const auto& l : lnws)
            if (l->art == art && (ganzesJahr || imHalbjahr(hj, l->datum)))
                out.push_back(l);
        return out;
    }

    wisp::Box<wisp::Value> settings;
    Halbjahre halbjahre;
    NotenIndex index;
    NotenSchnitte schnitte;
    KlasseData klasse;
    bool datumVerborgen = false;
    bool punkte = false;
    bool neueHervorheben = false;
    std::optional<RecordDateTime> letzterEintrag;
    bool eindruckHj1 = false;
    std::vector<std::shared_ptr<LNW>> lnws;
    std::vector<std::shared_ptr<Pupil>> pupils;
};

ItemPtr kopfItem(const QString& label, const QColor& fill, const OptDateTime& datum)
{
    BoxStyle b;
    b.width = kZelle;
    b.height = kKopfHoehe;
    b.fill = fill;
    b.padding = {1, 0, 1, 0};
    b.align = Qt::AlignHCenter | Qt::AlignTop;
    TextStyle l = stil(kSchrift);
    l.maxLines = 2;
    // The gap at the top takes 2 of the height, which leaves about 22.6. With a date, label and
    // date get about 11.3 each; otherwise the label gets it all.
    const double rest = kKopfHoehe - 2;
    const auto teil = [](double h, ItemPtr t) {
        BoxStyle s;
        s.height = h;
        s.align = Qt::AlignHCenter | Qt::AlignTop;
        return box(s, std::move(t));
    };
    std::vector<ItemPtr> inhalt{gap(0, 2)};
    if (datum) {
        inhalt.push_back(teil(rest / 2, text(label, l, Qt::AlignHCenter)));
        inhalt.push_back(teil(rest / 2, text(datum->date().toString(QStringLiteral("dd.MM.")),
                                             stil(7, QFont::Normal, pdfpalette::secondary), Qt::AlignHCenter)));
    } else {
        inhalt.push_back(teil(rest, text(label, l, Qt::AlignHCenter)));
    }
    FlexStyle f;
    f.cross = Ausrichtung::Mitte;
    return box(b, column(std::move(inhalt), f));
}

// The configured count decides, not the list: with 4 columns and 2 assessments the last two
// headers are coloured but blank, and with 5 assessments the fifth is not named. An oral kind
// repeats its label over each column.
ItemPtr kopfStreifen(const Daten& d, int hjIndex, int artIndex)
{
    const Halbjahr& h = kHalbjahre[hjIndex];
    const Art& art = kArten[artIndex];
    const int n = d.anzahl(hjIndex, artIndex);
    std::vector<ItemPtr> items;
    const auto liste = art.label ? std::vector<std::shared_ptr<LNW>>{} : d.lnwListe(h.hj, art.lnwArt, h.kopfGanzesJahr);
    for (int i = 0; i < n; ++i) {
        if (art.label)
            items.push_back(kopfItem(QString::fromUtf8(art.label), art.kopf, std::nullopt));
        else if (i < int(liste.size()))
            items.push_back(kopfItem(liste[i]->kurzbezeichnung.value_or(QString()), art.kopf, liste[i]->datum));
        else
            items.push_back(kopfItem(QString(), art.kopf, std::nullopt));
    }
    return row(std::move(items));
}

ItemPtr zelle(const QColor& fill, double hoehe, ItemPtr inhalt, Qt::Alignment align = Qt::AlignCenter)
{
    BoxStyle b;
    b.width = kZelle;
    b.height = hoehe;
    b.fill = fill;
    b.align = align;
    return box(b, std::move(inhalt));
}

// Makes the cells of one group for the pupil at this position. A written grade goes into the
// column of its assessment, matched by id; oral grades fill up from the left, and the impression
// average may follow them. A column without content still gets its cell, so the ones after it stay
// in place.
ItemPtr zellStreifen(Daten& d, int position, int hjIndex, int artIndex)
{
    const Halbjahr& h = kHalbjahre[hjIndex];
    const Art& art = kArten[artIndex];
    const int n = d.anzahl(hjIndex, artIndex);
    const qint64 sid = d.pupils[std::size_t(position)]->sid;
    const QColor fill = position % 2 == 0 ? art.gerade : art.ungerade;
    // Written cells follow the date setting too, although they print no date, and so match the
    // oral cells of their half-year in height.
    const double hoehe = d.datumVerborgen ? 14.5 : h.zellHoehe;
    std::vector<ItemPtr> zellen;
    const NotenIndex::Eintraege& eintraege = d.index.von(sid);

    if (!art.label) {
        const auto liste = d.lnwListe(h.hj, art.lnwArt, false);
        for (int e = 0; e < n; ++e) {
            ItemPtr inhalt;
            if (e < int(liste.size())) {
                const QString id = liste[std::size_t(e)]->lnwID.value_or(QString());
                // The first entry for this assessment that is not deleted decides. If its grade is
                // missing or negative, the search still ends and the text stays empty.
                for (const auto& w : eintraege.schriftlich) {
                    if (w->geloescht != false || w->lnwID != id)
                        continue;
                    QString t;
                    // A nachschrift is marked by a bar in front: note 2 with the tendenz "+"
                    // prints as "| 2+".
                    if (w->note && *w->note >= 0)
                        t = (w->nachschrift == true ? QStringLiteral("| ") : QString()) + QString::number(*w->note) +
                            w->tendenz.value_or(QString());
                    inhalt = text(t, stil(kSchrift));
                    break;
                }
            }
            zellen.push_back(zelle(fill, hoehe, inhalt));
        }
        return row(std::move(zellen));
    }

    std::vector<std::shared_ptr<const NotenEintrag>> noten;
    // Entries without a date must be dropped here, because the date is dereferenced below without
    // another check.
    for (const auto& m : eintraege.muendlich)
        if (m->art == 1 && m->geloescht == false && m->kategorie == art.kategorie && m->datum &&
            d.halbjahre.isNowHj(h.hj, *m->datum))
            noten.push_back(m);
    const int anzahlNoten = int(noten.size());
    for (int e = 0; e < n; ++e) {
        ItemPtr inhalt;
        Qt::Alignment align = Qt::AlignCenter;
        if (e < anzahlNoten) {
            const NotenEintrag& g = *noten[std::size_t(e)];
            TextStyle s = stil(kSchrift);
            // Only a strictly later date counts: a grade entered at exactly the stored time stays
            // normal, and without a stored time nothing is bold.
            if (d.neueHervorheben && d.letzterEintrag && g.datum->micros() > d.letzterEintrag->micros())
                s.weight = QFont::Bold;
            ItemPtr note = text(QString::number(g.note) + g.tendenz.value_or(QString()), s, Qt::AlignHCenter);
            if (d.datumVerborgen) {
                inhalt = note;
            } else {
                FlexStyle f;
                f.cross = Ausrichtung::Mitte;
                inhalt = column({note, text(g.datum->date().toString(QStringLiteral("dd.MM.")),
                                            stil(7.5, QFont::Normal, pdfpalette::lightLine), Qt::AlignHCenter)},
                                f);
            }
        } else if (e == anzahlNoten && (h.eindruckImmer || d.eindruckHj1)) {
            // The average needs a free column right after the grades: with 3 columns and 2 grades
            // it stands in the third, with 3 grades it is left out.
            const auto schnitt = h.hj == 1 ? d.schnitte.getEindruckSchnittHJ1(art.kategorie, sid)
                                           : d.schnitte.getEindruckSchnittHJ2(art.kategorie, sid);
            if (schnitt && *schnitt >= 0) {
                TextStyle s = stil(h.eindruckGroesse, QFont::Normal, h.eindruckFarbe);
                s.italic = true;
                inhalt = text(notenzahlen::anzeige(schnitt), s);
                align = h.eindruckAusrichtung;
            }
        }
        zellen.push_back(zelle(fill, hoehe, inhalt, align));
    }
    return row(std::move(zellen));
}

TableCell mitte(ItemPtr item)
{
    return {std::move(item), std::nullopt, {}, Qt::AlignCenter};
}

// Each group is a single table cell that holds its whole strip, so the row has 7 + 12 = 19 cells,
// as many as tabelle declares columns.
TableRow kopfZeile(const Daten& d)
{
    TableRow r;
    for (const FesteSpalte& f : kFeste) {
        BoxStyle b;
        b.width = f.breite;
        b.height = kFesterKopf;
        b.fill = pdfpalette::headerCell;
        b.align = f.links ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignCenter;
        r.cells.push_back(mitte(box(b, text(QString::fromUtf8(f.kopf), stil(kSchrift)))));
    }
    for (const auto& [hj, art] : kGruppen)
        r.cells.push_back({kopfStreifen(d, hj, art), std::nullopt, {}, Qt::AlignLeft | Qt::AlignVCenter});
    return r;
}

// p counts through the whole class and not per page, so numbers and stripes carry on across the
// page break: p = 33 prints as 34 in the odd-row colour.
TableRow schuelerZeile(Daten& d, int p)
{
    const Pupil& pupil = *d.pupils[std::size_t(p)];
    TableRow r;
    r.fill = p % 2 == 1 ? pdfpalette::oddRow : pdfpalette::white;
    const Sides eng{0, 1, 0, 1};
    r.cells.push_back(mitte(gepolstert(text(QString::number(p + 1), stil(kSchrift)), eng)));
    TextStyle name = stil(kSchrift);
    // A wrapped name could make its row taller, and the fixed row count of the first page would no
    // longer suit.
    name.maxLines = 1;
    for (const OptText& t : {pupil.nachname, pupil.vorname})
        r.cells.push_back({gepolstert(text(t.value_or(QString()), name), Sides{3, 1, 0, 1}),
                           std::nullopt,
                           {},
                           Qt::AlignLeft | Qt::AlignVCenter});

    const Schnitt gln = d.schnitte.getSchnittGLN(pupil.sid);
    const Schnitt kln = d.schnitte.getSchnittKLN(pupil.sid);
    // This call is given the class but no pupil. It can refer to this pupil only through what the
    // two calls above leave behind in schnitte, so it must stay after them.
    const Schnitt ges = d.schnitte.getSchnittGes(d.klasse);
    TextStyle note = stil(kSchrift);
    note.weight = QFont::Bold;
    note.letterSpacing = 0.7;
    // The grade the overview suggests, with the teacher's pedagogical choice.
    r.cells.push_back(mitte(gepolstert(text(notenzahlen::vorschlagText(ges, d.punkte, pupil.paednote), note), eng)));
    // Printed in the order of kFeste, which differs from the order of calculation above.
    for (const Schnitt& s : {ges, gln, kln})
        r.cells.push_back(
            mitte(gepolstert(text(notenzahlen::anzeige(s), stil(8.5, QFont::Normal, pdfpalette::averageText)), eng)));
    for (const auto& [hj, art] : kGruppen)
        r.cells.push_back({zellStreifen(d, p, hj, art), std::nullopt, {}, Qt::AlignLeft | Qt::AlignVCenter});
    return r;
}

} // namespace

namespace notenpdf {

// For class 7b, subject Englisch and 5 March 2024 this gives "Noten_7b_Englisch_05_03_24". A
// missing class name or subject becomes empty, but its underscore stays.
QString basisname(const KlasseData& klasse, const QDate& tag)
{
    return QStringLiteral("Noten_") + klasse.klassenname.value_or(QString()) + QLatin1Char('_') +
           klasse.fach.value_or(QString()) + QLatin1Char('_') + tag.toString(QStringLiteral("dd_MM_yy"));
}

QString titel(const KlasseData& klasse, const QDate& tag)
{
    return klasse.klassenname.value_or(QString()) + QLatin1Char(' ') + klasse.fach.value_or(QString()) +
           QStringLiteral(" - Notenübersicht (Stand: ") + tag.toString(QStringLiteral("dd.MM.yyyy")) + QLatin1Char(')');
}

// Splits n pupils into at most two half-open ranges: 45 pupils with hidden dates give {0, 33} and
// {33, 45}. The second takes the whole rest, however long, and an empty class still gets one page,
// {0, 0}.
std::vector<std::pair<int, int>> seiten(int n, bool datumVerborgen)
{
    const int erste = datumVerborgen ? kProSeiteVerborgen : kProSeiteGezeigt;
    if (n <= erste)
        return {{0, n}};
    return {{0, erste}, {erste, n}};
}

ItemPtr tabelle(int from, int to)
{
    Daten d;
    // The last page passes the largest int, and the class may have shrunk since the split; without
    // this limit the loop would read past the end of pupils. If from lies beyond the end, only the
    // header row remains.
    to = std::min(to, int(d.pupils.size()));
    TableLayout layout;
    for (const FesteSpalte& f : kFeste)
        layout.columns.push_back({f.breite, false});
    // A group with 3 columns is 96 wide. One with a count of 0 keeps its place with width 0, so
    // the groups after it still match their cells.
    for (const auto& [hj, art] : kGruppen)
        layout.columns.push_back({kZelle * d.anzahl(hj, art), false});
    layout.lines = TableLines::all({0.5, pdfpalette::lightLine});
    layout.rows.push_back(kopfZeile(d));
    for (int p = from; p < to; ++p)
        layout.rows.push_back(schuelerZeile(d, p));
    return table(std::move(layout));
}

} // namespace notenpdf

PdfAuftrag notenPdf()
{
    // Serves only the name and the page split, as the pages gather their own data. Without a class
    // record it throws here, before a page is added.
    const Daten d;
    PdfAuftrag auftrag;
    auftrag.name = notenpdf::basisname(d.klasse, appNow().date());
    const auto seiten = notenpdf::seiten(int(d.pupils.size()), d.datumVerborgen);
    for (std::size_t i = 0; i < seiten.size(); ++i) {
        const bool letzte = i + 1 == seiten.size();
        const int from = seiten[i].first;
        // The last page takes whoever is there when it is built.
        const int to = letzte ? std::numeric_limits<int>::max() : seiten[i].second;
        const Sides rand = i == 0 ? Sides{30, 10, 30, 10} : Sides::all(30);
        // from and to are locals of the loop, so the builder holds copies. It takes nothing from d
        // and reads the class record again, which is why it needs its own check.
        auftrag.document.addPage(rand, [from, to](QSizeF) {
            const auto k =
                wisp::Wisp().box(boxnames::kSettingsboxKlasse).get(klassekeys::kKlasse).recordAs<KlasseData>();
            if (!k)
                throw std::runtime_error("Die Notenübersicht braucht die Daten der Klasse.");
            TextStyle t;
            t.weight = QFont::Bold;
            return column({gap(0, 10), text(notenpdf::titel(*k, appNow().date()), t), gap(0, 10),
                           fitted(notenpdf::tabelle(from, to))});
        });
    }
    return auftrag;
}

} // namespace kobrix
