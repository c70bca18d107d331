/*
 * Computes the grade table as plain data, without touching a widget. ausKlasse takes one snapshot
 * of the class from the boxes, berechneAnzahlen derives from it how many columns each group needs,
 * and baueTabelle lays out the columns and fills head and rows. An oral grade's column is its
 * position in the pupil's list of binding grades, so counting and filling must both go through
 * bindendeNoten. Columns are sorted by art: 1 and 2 are written, 3 to 6 oral, and an oral art less
 * one is the category found in the records.
 */
#include "screens/noten/noten_tabelle.h"

#include "models/box_keys.h"
#include "models/german_dates.h"
#include "models/grades/noten_zahlen.h"
#include "models/records/noten_schriftlich_eintrag.h"
#include "models/schueler/pupil_order.h"
#include "styles/light_theme.h"
#include "styles/noten_border.h"
#include "styles/noten_colors.h"
#include "ui/text_metrics.h"
#include "wisp/wisp_impl.h"

#include <QFont>
#include <QFontMetricsF>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <unordered_set>

namespace kobrix::noten {

namespace {

// The default text size of texts that name no size of their own.
constexpr double kStandardSchrift = 14;

// A record whose mark is missing counts as deleted: only an explicit false lets it through.
bool nichtGeloescht(const OptBool& geloescht)
{
    return geloescht.has_value() && !*geloescht;
}

// Without a date a record belongs to neither half-year. What passes this test therefore has a
// date, and callers read datum without asking again.
bool inHalbjahr(const Halbjahre& h, int halbjahr, const OptDateTime& datum)
{
    return datum && h.isNowHj(halbjahr, *datum);
}

std::optional<RecordDateTime> settingDate(const wisp::Box<wisp::Value>& settings, const char* key)
{
    return read(settings, DateTimeKey{key});
}

bool settingBool(const wisp::Box<wisp::Value>& settings, const char* key, bool fallback)
{
    return read(settings, BoolKey{key, fallback});
}

// Indexed by art - 1. The texts are parts of stored keys, so renaming or reordering them would cut
// a class off from its saved counts.
const char* const kAnzahlStamm[kArten] = {"anzahlSa", "anzahlEx", "anzahlUB", "anzahlAb", "anzahlRef", "anzahlPrd"};
// The first index is the half-year less one, the second the art less three, because only the oral
// arts 3 to 6 have these flags.
const char* const kTemp[2][4] = {{"tempUB1", "tempAb1", "tempRef1", "tempPrd1"},
                                 {"tempUB2", "tempAb2", "tempRef2", "tempPrd2"}};
const char* const kTempSpalteNb[2][4] = {
    {"tempSpalteNbUb1", "tempSpalteNbAb1", "tempSpalteNbRef1", "tempSpalteNbPrd1"},
    {"tempSpalteNbUb2", "tempSpalteNbAb2", "tempSpalteNbRef2", "tempSpalteNbPrd2"}};

QColor geradeGrund(int art)
{
    if (art == 1)
        return notencolors::grossGerade;
    if (art == 2)
        return notencolors::kleinGerade;
    return notencolors::muendlGerade;
}

} // namespace

// Written groups keep one tint in both half-years, oral groups change theirs. Art 1 takes the
// theme's main colour at a fifth of full opacity, so it follows a change of theme.
QColor kopfTint(int halbjahr, int art)
{
    if (art == 1) {
        QColor c = LightTheme::theme().primaryColor;
        c.setAlphaF(0.2F);
        return c;
    }
    if (art == 2)
        return notencolors::kopfKlein;
    return halbjahr == 1 ? notencolors::kopfMuendl1 : notencolors::kopfMuendl2;
}

// Picks the records whose own art is 1, which is not the art of a column. The order is that of the
// index, and the place in the result is the column number s.n, so sorting or filtering added here
// would move grades to other columns.
std::vector<std::shared_ptr<const NotenEintrag>> bindendeNoten(const NotenDaten& d, qint64 sid, qint64 kategorie,
                                                               int halbjahr)
{
    std::vector<std::shared_ptr<const NotenEintrag>> out;
    for (const auto& e : d.index.von(sid).muendlich)
        if (e->art == 1 && nichtGeloescht(e->geloescht) && e->kategorie == kategorie &&
            inHalbjahr(d.halbjahre, halbjahr, e->datum))
            out.push_back(e);
    return out;
}

QString tagMonat(const OptDateTime& datum)
{
    return datum ? german_dates::dayMonth(datum->date()) : QString();
}

// Joined without a space: 2 with the tendency "+" becomes "2+", without a tendency it stays "2".
QString notenText(qint64 note, const std::optional<QString>& tendenz)
{
    return QString::number(note) + tendenz.value_or(QString());
}

Lauf lauf(QString text, double groesse, QColor farbe)
{
    Lauf l;
    l.text = std::move(text);
    l.groesse = groesse;
    l.farbe = std::move(farbe);
    return l;
}

QString muendlLabel(int art)
{
    switch (art) {
    case 3:
        return QStringLiteral("UB");
    case 4:
        return QStringLiteral("Abf");
    case 5:
        return QStringLiteral("Ref");
    default:
        return QStringLiteral("Abg");
    }
}

// Half-year 2 and art 1 give "anzahlSa_hj2", followed by the suffix. art must lie between 1 and 6,
// as it indexes the list unchecked.
std::string anzahlKey(int halbjahr, int art, const char* suffix)
{
    return std::string(kAnzahlStamm[art - 1]) + "_hj" + std::to_string(halbjahr) + suffix;
}

// Needs half-year 1 or 2 and an oral art from 3 to 6, both unchecked; 2 and 4 give "tempAb2". The
// text is static, so the pointer stays valid.
const char* tempKey(int halbjahr, int art)
{
    return kTemp[halbjahr - 1][art - 3];
}

// Takes the same ranges as tempKey.
const char* tempSpalteNbKey(int halbjahr, int art)
{
    return kTempSpalteNb[halbjahr - 1][art - 3];
}

// Gives a count that was never stored its first value: 2 for "anzahlUB_hj1", 0 for the others. A
// stored 0 stays, since only null counts as missing.
void schreibeFehlendeAnzahlen(const wisp::Box<wisp::Value>& settings)
{
    for (int h = 1; h <= 2; ++h)
        for (int art = 1; art <= kArten; ++art) {
            const std::string key = anzahlKey(h, art);
            if (settings.get(key).isNull())
                write(settings, IntKey{key.c_str(), 0}, h == 1 && art == 3 ? 2 : 0);
        }
}

// Reads what the table needs in one go, so the counts and the cells of one build rest on the same
// state. It does not follow later changes; a caller that needs the present state takes a new one.
NotenDaten NotenDaten::ausKlasse()
{
    auto& store = wisp::Wisp();
    const auto settings = store.box(boxnames::kSettingsboxKlasse);
    NotenDaten d;
    d.halbjahre = Halbjahre::aus(settings);
    d.klassenID = read(settings, klassekeys::kKlassenID);
    d.klasse = klasseFuer(store.box<KlasseData>(boxnames::kKlassenbox), d.klassenID);
    d.punkte = punkteSkala(settings);
    d.zeigeDeaktivierte = settingBool(settings, "zeigeDeaktivierte", true);
    d.nurFixeNotenZeigen = settingBool(settings, "nurFixeNotenZeigen", false);
    d.mdlDatumZeigen = settingBool(settings, "mdlDatumZeigen", false);
    d.nurNeueNotenZeigen = settingBool(settings, "nurNeueNotenZeigen", false);
    d.lastNotenEintragDatum = settingDate(settings, "LastNotenEintragDatum");
    d.fontSize = read(settings, DoubleKey{"notenFontSize", 35.0, {20, 50}});
    d.kompakt = settingBool(settings, "notenKompakt", false);
    // Eight flags in one row: half-year 1 has places 0 to 3, half-year 2 places 4 to 7.
    // mitOffenenSpalten reads them with the same formula.
    for (int h = 1; h <= 2; ++h)
        for (int art = 3; art <= 6; ++art)
            d.temp[std::size_t((h - 1) * 4 + art - 3)] = settingBool(settings, tempKey(h, art), false);
    // The order of this list is the order of the rows, and the place in it is the pupil's position
    // that a tap hands to the dialogs.
    d.pupils = pupilOrder(store.box<Pupil>(boxnames::kPupilbox), d.klassenID, d.zeigeDeaktivierte);
    const auto schriftlich = store.box<NotenSchriftlichEintrag>(boxnames::kSchriftlichbox);
    d.index = NotenIndex(store.box<NotenEintrag>(boxnames::kNotenbox), schriftlich);
    for (const auto& l : store.box<LNW>(boxnames::kLnwbox).values()) {
        // Lets through only assessments of art 1 or 2 with a date; the array index and the sort
        // below rely on both.
        if (!l || !l->art || (*l->art != 1 && *l->art != 2) || !l->datum)
            continue;
        for (int h = 1; h <= 2; ++h)
            if (d.halbjahre.isNowHj(h, *l->datum))
                d.lnw[std::size_t(h - 1)][std::size_t(*l->art - 1)].push_back(l);
    }
    // Oldest first. Equal dates keep the order in which they were read, so two assessments of one
    // day do not swap columns in the sort.
    for (auto& halb : d.lnw)
        for (auto& liste : halb)
            std::stable_sort(liste.begin(), liste.end(),
                             [](const auto& a, const auto& b) { return a->datum->micros() < b->datum->micros(); });
    // The assessments on whose evaluation sheet a point has been entered:
    // a result not discarded with a cell of 0 or more in its main grid.
    auto mitPunkten = std::make_shared<std::unordered_set<QString>>();
    for (const auto& s : schriftlich.values()) {
        if (!s || !s->lnwID || !nichtGeloescht(s->geloescht) || !s->einzelpunkte)
            continue;
        for (const auto& reihe : *s->einzelpunkte)
            if (std::any_of(reihe.begin(), reihe.end(), [](double v) { return v >= 0; })) {
                mitPunkten->insert(*s->lnwID);
                break;
            }
    }
    // The function shares ownership of the set, which therefore outlives this call and is not
    // duplicated when the snapshot is copied.
    d.hatPunkte = [mitPunkten](const QString& id) { return mitPunkten->count(id) > 0; };
    return d;
}

// Written groups need one column per assessment, oral groups as many as the pupil with the most
// requires. If one pupil has 3 binding grades and another has 2 and a later impression, both need
// 3, so 3 columns do; a later impression of the first pupil as well would make it 4. Without
// pupils the oral groups get none.
Anzahlen berechneAnzahlen(const NotenDaten& d)
{
    Anzahlen a;
    for (int h = 1; h <= 2; ++h) {
        for (int art = 1; art <= 2; ++art)
            a.at(h, art) = int(d.lnwListe(h, art).size());
        const std::optional<RecordDateTime> anfang = h == 1 ? d.halbjahre.hj1 : d.halbjahre.hj2;
        for (int art = 3; art <= 6; ++art) {
            const qint64 kategorie = art - 1;
            int most = 0;
            for (const auto& pupil : d.pupils) {
                const auto b = bindendeNoten(d, pupil->sid, kategorie, h);
                // Without the half-year's start every impression after the
                // last grade counts.
                qint64 latest = anfang ? anfang->micros() : std::numeric_limits<qint64>::min();
                // Moves the limit up from the start of the half-year to the newest binding grade.
                // Only an impression strictly later than that is still open.
                for (const auto& e : b)
                    latest = std::max(latest, e->datum->micros());
                bool offen = false;
                // One open impression is enough, because all of them share a single column that
                // shows their average.
                for (const auto& e : d.index.von(pupil->sid).muendlich)
                    if (e->art == 2 && nichtGeloescht(e->geloescht) && e->kategorie == kategorie &&
                        inHalbjahr(d.halbjahre, h, e->datum) && e->datum->micros() > latest) {
                        offen = true;
                        break;
                    }
                // When only fixed grades are shown, the impression takes up no column.
                most = std::max(most, int(b.size()) + (offen && !d.nurFixeNotenZeigen ? 1 : 0));
            }
            a.at(h, art) = most;
        }
    }
    return a;
}

// Reads the counts as they were saved: a missing one is 0, and one outside the allowed range is
// moved to the nearest end.
Anzahlen gespeicherteAnzahlen(const wisp::Box<wisp::Value>& settings, const char* suffix)
{
    Anzahlen a;
    for (int h = 1; h <= 2; ++h)
        for (int art = 1; art <= kArten; ++art)
            a.at(h, art) =
                int(klassekeys::kNotenSpalten.clamp(settingInt(settings, anzahlKey(h, art, suffix).c_str(), 0)));
    return a;
}

// Adds one column to each oral group whose flag is set, in the running half-year only, so 2 become
// 3. The counts are passed by value, so the caller's own stay as they are.
Anzahlen mitOffenenSpalten(Anzahlen a, const NotenDaten& d)
{
    for (int h = 1; h <= 2; ++h) {
        if (!d.halbjahre.isNowHj(h))
            continue;
        for (int art = 3; art <= 6; ++art)
            if (d.temp[std::size_t((h - 1) * 4 + art - 3)])
                a.at(h, art) += 1;
    }
    return a;
}

// Derives all measures from the text size fs. A window of 1024 by 768 with font size 35 gives d =
// 555 and fs = 555 * 35 / 1600, about 12.1. A normal row with dates is then 12.14 * 1.9 * 1.5,
// about 34.6 high, and a name column about 97 wide.
Masse masse(QSize fenster, double fontSize, bool kompakt, bool datumZeigen)
{
    Masse m;
    // The shorter side counts, held between 455 and 555, so beyond these limits a change of the
    // window no longer changes the text.
    const double d = std::clamp(double(std::min(fenster.width(), fenster.height())), 455.0, 555.0);
    m.fs = d * fontSize / 1600;
    m.zeile = m.fs * (kompakt ? 1.5 : 1.9) * (datumZeigen ? 1.5 : 1.0);
    m.name = 8 * m.fs;
    m.note = 3.8 * m.fs;
    m.schnitt = 4 * m.fs;
    m.schriftlich = 3.5 * m.fs;
    m.muendlich = 3.2 * m.fs;
    m.kopf = 22 * m.fs / 9.5;
    return m;
}

double zeilenHoehe(double zeile, int zeilen)
{
    return zeile * (zeilen - (zeilen - 1) * 0.3);
}

// Counts the lines a name takes at this width, from 1 to 3. An empty name still counts as one, so
// its row keeps the full height of a line.
int namenZeilen(const QString& text, double fs, double breite)
{
    if (text.isEmpty())
        return 1;
    const Schrift& font = schrift(fs);
    // Most names fit on one line; only the others are laid out.
    if (!text.contains(u'\n') && font.metrics.horizontalAdvance(text) <= breite)
        return 1;
    return std::clamp(textLineCount(text, font.font, breite, 3), 1, 3);
}

// Finds or makes the font and its metrics for a size, weight and slant. Entries are held by
// pointer, so a returned reference stays valid while the list grows.
const Schrift& schrift(double groesse, QFont::Weight gewicht, bool kursiv)
{
    // Kept to the end of the process on purpose: fonts must not be destroyed
    // after the application object.
    static auto& cache = *new std::vector<std::unique_ptr<Schrift>>;
    // Whole pixels keep the list short: 11.8 and 12.14 share the font of 12. QFont takes no pixel
    // size of 0 or less, hence the lower limit of 1.
    const int px = std::max(1, int(std::lround(groesse)));
    for (const auto& s : cache)
        if (s->px == px && s->gewicht == int(gewicht) && s->kursiv == kursiv)
            return *s;
    QFont f(QStringLiteral("Roboto"));
    f.setPixelSize(px);
    f.setWeight(gewicht);
    f.setItalic(kursiv);
    cache.push_back(std::make_unique<Schrift>(Schrift{px, int(gewicht), kursiv, f, QFontMetricsF(f)}));
    return *cache.back();
}

// Leaves out the number and both names, which form the left side; the final grade and the averages
// count as part of the right.
double Tabelle::rightSideWidth() const
{
    double w = 0;
    for (const Spalte& s : spalten)
        if (s.typ != Spalte::Nr && s.typ != Spalte::Name && s.typ != Spalte::Vorname)
            w += s.breite;
    return w;
}

// Lists the group columns from left to right: first art 1 for both half-years, then art 2 for
// both, then the oral arts 3 to 6 of the first half-year and those of the second. A group with a
// count of 0 leaves no column.
std::vector<Spalte> gruppenSpalten(const NotenDaten& d, const Anzahlen& anzahlen, const Masse& m)
{
    std::vector<Spalte> out;
    const qint64 zeigen = d.halbjahre.hjZeigen;
    // Only 1 and 2 narrow the view; 0 and other values show both half-years.
    auto gezeigt = [zeigen](int h) { return (zeigen != 1 && zeigen != 2) || zeigen == h; };
    auto gruppe = [&](int h, int art) {
        if (!gezeigt(h))
            return;
        const int n = anzahlen.at(h, art);
        for (int i = 0; i < n; ++i) {
            Spalte s;
            s.typ = Spalte::Gruppe;
            s.halbjahr = h;
            s.art = art;
            s.n = i;
            // Marks where a group ends, which gruppenFlags turns into a stronger line.
            s.letzte = i == n - 1;
            s.breite = istMuendlich(art) ? m.muendlich : m.schriftlich;
            if (!istMuendlich(art)) {
                const auto& liste = d.lnwListe(h, art);
                // A column past the end of the list keeps an empty lnw; its head and cells then
                // stay blank.
                if (std::size_t(i) < liste.size())
                    s.lnw = liste[std::size_t(i)];
            }
            out.push_back(s);
        }
    };
    for (int art = 1; art <= 2; ++art)
        for (int h = 1; h <= 2; ++h)
            gruppe(h, art);
    for (int h = 1; h <= 2; ++h)
        for (int art = 3; art <= 6; ++art)
            gruppe(h, art);
    return out;
}

// The lines tell the half-years apart. In the first each group ends in a double line; in the
// second the written groups end in a boundary line, and the first column of art 3 also opens with
// one on its left.
NotenBorderFlags gruppenFlags(const Spalte& s)
{
    NotenBorderFlags f;
    f.right = true;
    if (s.halbjahr == 1) {
        f.rightdouble = s.letzte;
    } else {
        f.grenzerechts = s.letzte && !istMuendlich(s.art);
        if (s.art == 3 && s.n == 0) {
            f.left = true;
            f.grenzelinks = true;
        }
    }
    return f;
}

namespace {

// Compares the column number with the pupil's count of binding grades. With 2 grades and 4
// columns, columns 0 and 1 show the grades, column 2 the average of the impressions and column 3
// nothing. Only a grade cell gets a notenID, which is how a tap tells an existing grade from a new
// one.
Zelle muendlZelle(const NotenDaten& d, const NotenSchnitte& schnitte, const Spalte& s, const Pupil& pupil,
                  const Masse& m)
{
    Zelle z;
    const qint64 kategorie = s.art - 1;
    const auto b = bindendeNoten(d, pupil.sid, kategorie, s.halbjahr);
    // The setting works in reverse: dates show while mdlDatumZeigen is false. baueTabelle negates
    // it in the same way for the row height, and the two must agree or the second line has no
    // room.
    const bool datum = !d.mdlDatumZeigen;
    if (std::size_t(s.n) < b.size()) {
        const NotenEintrag& e = *b[std::size_t(s.n)];
        z.notenID = e.notenID;
        bool alt = false;
        bool neu = false;
        if (d.nurNeueNotenZeigen && d.lastNotenEintragDatum && e.datum) {
            // With the mark at the start of 10 March, a grade of 9 March is old and greyed, and
            // one of 10 March at 8:00 is new and bold. One exactly at the mark is neither and
            // looks normal.
            alt = e.datum->micros() < d.lastNotenEintragDatum->micros();
            neu = e.datum->micros() > d.lastNotenEintragDatum->micros();
        }
        QString text = notenText(e.note, e.tendenz);
        if (datum && s.halbjahr == 1)
            text += u' ';
        Lauf a = lauf(text, m.fs, alt ? notencolors::alt : QColor(Qt::black));
        a.gewicht = neu ? QFont::Bold : QFont::Normal;
        z.zeile1.push_back(a);
        if (s.halbjahr == 1) {
            // The weight is looked up by position, so s.n has to count in the same order there as
            // in b. An empty text adds nothing to the cell.
            const QString gewicht = schnitte.getGewichtText(pupil.sid, kategorie, s.n);
            if (!gewicht.isEmpty()) {
                Lauf g = lauf(gewicht, m.fs - 2, alt ? notencolors::black54 : QColor(Qt::black));
                g.grund = alt ? notencolors::gewichtAltGrund : notencolors::gewichtGrund;
                z.zeile1.push_back(g);
            }
        }
        if (datum)
            z.zeile2.push_back(lauf(tagMonat(e.datum), m.fs - 2, notencolors::datum));
        return z;
    }
    if (std::size_t(s.n) == b.size() && !d.nurFixeNotenZeigen) {
        const Schnitt eindruck = s.halbjahr == 1 ? schnitte.getEindruckSchnittHJ1(kategorie, pupil.sid)
                                                 : schnitte.getEindruckSchnittHJ2(kategorie, pupil.sid);
        // An average below 0 is treated like a missing one, and the cell stays empty.
        if (eindruck && *eindruck >= 0) {
            Lauf l = s.halbjahr == 1 ? lauf(notenzahlen::anzeige(eindruck), m.fs, notencolors::eindruck1)
                                     : lauf(notenzahlen::anzeige(eindruck), kStandardSchrift, notencolors::eindruck2);
            l.kursiv = true;
            z.zeile1.push_back(l);
        }
    }
    return z;
}

// Takes the pupil's first result for the column's assessment, in the order of the index. A
// discarded result stands in brackets without its tendency, as in "(4)"; one with nachschrift set
// gets a bar in front, as in "| 3".
Zelle schriftlZelle(const NotenDaten& d, const Spalte& s, const Pupil& pupil, const Masse& m)
{
    Zelle z;
    // The ids are optional, and two empty ones compare equal. Without this test a result with no
    // id would match a column with no id.
    if (!s.lnw || !s.lnw->lnwID)
        return z;
    std::shared_ptr<const NotenSchriftlichEintrag> ergebnis;
    for (const auto& e : d.index.von(pupil.sid).schriftlich)
        if (e->lnwID == s.lnw->lnwID) {
            ergebnis = e;
            break;
        }
    if (!ergebnis)
        return z;
    // A missing grade becomes -1, which fails the test for 0 or more below, so a result that is
    // not discarded leaves the cell blank.
    const qint64 note = ergebnis->note.value_or(-1);
    const bool verworfen = ergebnis->geloescht.value_or(false);
    QString text;
    if (verworfen)
        text = u'(' + QString::number(note) + u')';
    else if (note >= 0)
        text = (ergebnis->nachschrift.value_or(false) ? QStringLiteral("| ") : QString()) +
               notenText(note, ergebnis->tendenz);
    if (text.isEmpty())
        return z;
    if (s.halbjahr == 1)
        z.zeile1.push_back(verworfen ? lauf(text, m.fs - 1, notencolors::black54) : lauf(text, m.fs));
    else
        z.zeile1.push_back(lauf(text, m.fs));
    return z;
}

} // namespace

// Chooses the filler by art, then sets lines and ground, which neither filler does. Rows count
// from 0: odd ones are white, even ones, the first row included, take the colour of their group.
Zelle gradeZelle(const NotenDaten& d, const NotenSchnitte& schnitte, const Spalte& s, const Pupil& pupil, int zeile,
                 bool letzteZeile, const Masse& m)
{
    Zelle z = istMuendlich(s.art) ? muendlZelle(d, schnitte, s, pupil, m) : schriftlZelle(d, s, pupil, m);
    z.linien = notenBorder(letzteZeile, gruppenFlags(s));
    z.grund = zeile % 2 == 1 ? QColor(Qt::white) : geradeGrund(s.art);
    return z;
}

namespace {

// Head text is half-bold and one pixel smaller than the rows. The top line is added to a copy of
// the flags, so callers name only the lines at the sides.
Zelle kopfZelle(const QString& text, const NotenBorderFlags& flags, const Masse& m)
{
    Zelle z;
    Lauf l = lauf(text, m.fs - 1);
    l.gewicht = QFont::DemiBold;
    z.zeile1.push_back(l);
    NotenBorderFlags f = flags;
    f.top = true;
    z.linien = notenBorder(true, f);
    return z;
}

} // namespace

// The column list is finished first; head and rows then walk through that same list, so a cell's
// index is also its column's index, and the tap handling relies on this. A new kind of column
// needs a case in both switches.
Tabelle baueTabelle(const NotenDaten& d, const Anzahlen& anzahlen, QSize fenster)
{
    Tabelle t;
    t.anzahlen = anzahlen;
    t.masse = masse(fenster, d.fontSize, d.kompakt, !d.mdlDatumZeigen);
    const Masse& m = t.masse;

    auto fest = [&](Spalte::Typ typ, double breite) {
        Spalte s;
        s.typ = typ;
        s.breite = breite;
        t.spalten.push_back(s);
    };
    // The number and both names must stay in front, because the view fixes its leading columns by
    // count.
    fest(Spalte::Nr, 33);
    fest(Spalte::Name, m.name);
    fest(Spalte::Vorname, m.name);
    fest(Spalte::Note, m.note);
    fest(Spalte::Ges, m.schnitt);
    fest(Spalte::GLN, m.schnitt);
    fest(Spalte::KLN, m.schnitt);
    for (Spalte& s : gruppenSpalten(d, anzahlen, m))
        t.spalten.push_back(std::move(s));

    // The header row.
    for (const Spalte& s : t.spalten) {
        Zelle z;
        switch (s.typ) {
        case Spalte::Nr:
            z = kopfZelle(QStringLiteral("  Nr."), {}, m);
            z.links = true;
            break;
        case Spalte::Name:
            z = kopfZelle(QStringLiteral("  Name"), {}, m);
            z.links = true;
            break;
        case Spalte::Vorname:
            z = kopfZelle(QStringLiteral("  Vorname"), {}, m);
            z.links = true;
            break;
        case Spalte::Note:
            z = kopfZelle(QStringLiteral("Note"), {.grenzerechts = true, .left = true, .right = true}, m);
            break;
        case Spalte::Ges:
            z = kopfZelle(QStringLiteral("Ø ges"), {}, m);
            break;
        case Spalte::GLN:
            z = kopfZelle(QStringLiteral("Ø gLN"), {.left = true}, m);
            break;
        case Spalte::KLN:
            z = kopfZelle(QStringLiteral("Ø kLN"), {.grenzerechts = true, .left = true, .right = true}, m);
            break;
        case Spalte::Gruppe: {
            const NotenBorderFlags f = gruppenFlags(s);
            if (istMuendlich(s.art)) {
                z = kopfZelle(muendlLabel(s.art), f, m);
            } else {
                // A column without an assessment still gets a head, only an empty one, so that the
                // heads stay in line with the columns.
                z = kopfZelle(s.lnw ? s.lnw->kurzbezeichnung.value_or(QString()) : QString(), f, m);
                if (s.lnw)
                    z.zeile2.push_back(lauf(tagMonat(s.lnw->datum), m.fs - 3));
            }
            z.grund = kopfTint(s.halbjahr, s.art);
            break;
        }
        }
        t.kopf.push_back(std::move(z));
    }

    // The rows.
    NotenSchnitte schnitte(d.index, d.halbjahre, NotenSchnitte::Ansicht::Notenuebersicht);
    const int anzahl = int(d.pupils.size());
    t.zeilen.reserve(d.pupils.size());
    for (int i = 0; i < anzahl; ++i) {
        const auto& pupil = d.pupils[std::size_t(i)];
        const bool letzte = i == anzahl - 1;
        Zeile r;
        r.pupil = pupil;
        // The name with more lines sets the row's height. Both are measured at 10 pixels less than
        // the column, so a name that almost fills it already counts as wrapped.
        r.namenZeilen = std::max(namenZeilen(pupil->nachname.value_or(QString()), m.fs, m.name - 10),
                                 namenZeilen(pupil->vorname.value_or(QString()), m.fs, m.name - 10));
        r.hoehe = zeilenHoehe(m.zeile, r.namenZeilen);
        // Worked out once per pupil and kept in the row: the cells for grade and averages take
        // their texts from it, and a tap on the final grade reads from it whether a decision is
        // possible.
        r.zusammenfassung = notenZusammenfassung(schnitte, pupil->sid, d.klasse, d.punkte, pupil->paednote);
        // Odd rows get an unset colour and so no stripe; counting from 0, the first row has one.
        const QColor grund = i % 2 == 1 ? QColor() : notencolors::streifen;
        for (const Spalte& s : t.spalten) {
            Zelle z;
            switch (s.typ) {
            case Spalte::Nr:
                z.zeile1.push_back(lauf(QString::number(i + 1), m.fs));
                z.linien = notenBorder(letzte);
                z.grund = grund;
                break;
            case Spalte::Name:
            case Spalte::Vorname:
                z.zeile1.push_back(
                    lauf((s.typ == Spalte::Name ? pupil->nachname : pupil->vorname).value_or(QString()), m.fs));
                z.links = true;
                // Only the names may wrap, since the row's height was worked out from them alone.
                z.umbrechen = true;
                z.linien = notenBorder(letzte);
                z.grund = grund;
                break;
            case Spalte::Note: {
                Lauf l = lauf(r.zusammenfassung.note, m.fs, r.zusammenfassung.noteFarbe);
                l.gewicht = QFont::Bold;
                z.zeile1.push_back(l);
                z.linien =
                    notenBorder(letzte, {.grenzerechts = true, .left = true, .right = true, .rightdouble = true});
                z.grund = grund;
                break;
            }
            case Spalte::Ges:
                z.zeile1.push_back(lauf(r.zusammenfassung.schnittGes, m.fs));
                z.linien = notenBorder(letzte);
                z.grund = grund;
                break;
            case Spalte::GLN:
                z.zeile1.push_back(lauf(r.zusammenfassung.schnittGLN, m.fs));
                z.linien = notenBorder(letzte, {.left = true});
                z.grund = grund;
                break;
            case Spalte::KLN:
                z.zeile1.push_back(lauf(r.zusammenfassung.schnittKLN, m.fs));
                z.linien = notenBorder(letzte, {.grenzerechts = true, .left = true, .right = true});
                z.grund = grund;
                break;
            case Spalte::Gruppe:
                z = gradeZelle(d, schnitte, s, *pupil, i, letzte, m);
                break;
            }
            // Each column gets its cell, even an empty one; leaving one out would shift the rest
            // of the row against the head.
            r.zellen.push_back(std::move(z));
        }
        t.zeilen.push_back(std::move(r));
    }
    return t;
}

} // namespace kobrix::noten
