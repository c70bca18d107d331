/*
 * Builds a one-row table of a single pupil's grades and keeps it in step with the stored data. The
 * constructor prepares the settings keys, loads the pupil and starts the watch, then calls
 * build(), which each reported change calls again. build() settles the column counts first, then
 * the columns, then a header cell and a value cell for each column, and hands the finished table
 * to the model. cellTapped() reads that same table to choose between the grade decision, the row
 * highlight and the dialog of an oral grade.
 */
#include "screens/noten/notenblatt_pupil.h"

#include "models/box_keys.h"
#include "models/box_values.h"
#include "models/grades/noten_zahlen.h"
#include "models/schueler/create_schuelerinfo.h"
#include "screens/noten/padnote_alert.h"
#include "styles/noten_colors.h"
#include "styles/palette.h"
#include "ui/fixed_column_table.h"
#include "ui/shell/box_watch.h"
#include "wisp/wisp_impl.h"

#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace kobrix {

namespace {

using noten::Lauf;
using noten::Spalte;
using noten::Zelle;

// The sheet's sizes: f from the window's smaller side held within 455 and
// 555, times the caller's factor.
noten::Masse blattMasse(QSize fenster, double faktor)
{
    // A 1280 x 800 window has the smaller side 800, which is held to 555; with factor 1 that gives
    // f = 555 * 28 / 1600 = 9.71, a row of about 46.1 and a header of about 22.5.
    const double basis = std::clamp(double(std::min(fenster.width(), fenster.height())), 455.0, 555.0);
    const double f = basis * 28 / 1600 * faktor;
    noten::Masse m;
    m.fs = f;
    m.zeile = f * 1.9 * 2.5;
    m.kopf = 22 * f / 9.5;
    m.name = 0;
    m.note = 7.8 * f;
    m.schnitt = 4 * f;
    m.schriftlich = 3.5 * f;
    m.muendlich = 3.2 * f;
    return m;
}

// The header cell of one column: semi-bold text with a top line, whatever the caller's flags say
// about the top. build() may still add a second line and sets the tint of the group columns
// afterwards.
Zelle kopf(const QString& text, NotenBorderFlags flags, double f)
{
    Zelle z;
    Lauf l = noten::lauf(text, f);
    l.gewicht = QFont::DemiBold;
    z.zeile1.push_back(l);
    flags.top = true;
    z.linien = notenBorder(true, flags);
    return z;
}

// The later of two dates, where a missing one loses to the other. On equal dates a stays, and the
// result is empty only when both are.
std::optional<RecordDateTime> spaeteres(std::optional<RecordDateTime> a, const OptDateTime& b)
{
    if (b && (!a || b->micros() > a->micros()))
        return *b;
    return a;
}

} // namespace

NotenblattPupilWidget::NotenblattPupilWidget(NotenblattParameter parameter, QWidget* parent)
    : QWidget(parent), m_p(std::move(parameter)), m_model(this), m_table(new FixedColumnTable(this)),
      m_watch(new BoxWatch(this))
{
    setObjectName(QStringLiteral("NotenblattPupilWidget"));
    auto& store = wisp::Wisp();
    m_settings = store.box(boxnames::kSettingsboxKlasse);
    // These settings are written before the watch and the first build() below, so that build()
    // finds the keys in place.
    noten::schreibeFehlendeAnzahlen(m_settings);
    // This sheet's extra columns: the one of the grade being entered.
    for (int h = 1; h <= 2; ++h)
        for (int art = 3; art <= 6; ++art)
            write(m_settings, IntKey{noten::tempSpalteNbKey(h, art), 0},
                  qint64(art - 1 == m_p.kategorieNeueNote && h == m_p.hjNeueNote ? 1 : 0));
    // A sheet opened without an undo list gets its own, so the calls emitted from its cells share
    // one list.
    if (!m_p.undo)
        m_p.undo = std::make_shared<MdlUndoListe>();
    const auto pupils = store.box<Pupil>(boxnames::kPupilbox);
    // An unknown sid leaves m_pupil null; build() then shows the header alone.
    if (pupils.containsKey(wisp::Key{std::int64_t(m_p.sid)}))
        m_pupil = pupils.get(wisp::Key{std::int64_t(m_p.sid)});
    schuelerinfo::schreibeVorgaben(m_settings);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_table->setObjectName(QStringLiteral("notenblattTable"));
    // The fixed column is the first one build() adds, the suggested grade; the others scroll.
    m_table->setFixedColumnCount(1);
    m_table->setModel(&m_model);
    layout->addWidget(m_table);
    // The row is dropped because the table never has more than one.
    connect(m_table, &FixedColumnTable::cellTapped, this, [this](int, int column) { cellTapped(column); });

    m_watch->watch(m_settings);
    m_watch->watch(pupils);
    m_watch->watch(std::string(boxnames::kTempbox));
    connect(m_watch, &BoxWatch::changed, this, &NotenblattPupilWidget::build);
    build();
}

NotenblattPupilWidget::~NotenblattPupilWidget()
{
    // The model is a member and is destroyed before the QWidget base deletes its child widgets, so
    // the table has to let go of it here.
    m_table->setModel(nullptr);
    // The class table's pending oral columns end with the sheet.
    if (!m_settings || !m_settings.isOpen())
        return;
    // A store error must not leave the destructor, since an exception escaping from there ends the
    // program.
    try {
        for (int art = 3; art <= 6; ++art)
            for (int h = 1; h <= 2; ++h)
                write(m_settings, BoolKey{noten::tempKey(h, art), false}, false);
    } catch (const wisp::WispError&) {
        // The class's store went away with the sheet; nothing is pending then.
    }
}

void NotenblattPupilWidget::build()
{
    // With the box closed the last table simply stays on show.
    if (!m_settings.isOpen())
        return;
    const noten::NotenDaten d = noten::NotenDaten::ausKlasse();
    const Halbjahre& hj = d.halbjahre;
    const qint64 sid = m_p.sid;

    // The counts from this pupil's grades: one more column in the category
    // of the grade being entered, in each half-year its latest date lies in.
    noten::Anzahlen a;
    for (int h = 1; h <= 2; ++h) {
        for (int art = 1; art <= 2; ++art)
            a.at(h, art) = int(d.lnwListe(h, art).size());
        // Oral columns use art 3 to 6 for the categories 2 to 5, hence the step of one between the
        // two numbers.
        for (int art = 3; art <= 6; ++art) {
            const qint64 kategorie = art - 1;
            const auto grades = noten::bindendeNoten(d, sid, kategorie, h);
            std::optional<RecordDateTime> datum = h == 1 ? hj.hj1 : hj.hj2;
            for (const auto& e : grades)
                datum = spaeteres(datum, e->datum);
            // datum starts at the half-year's own date and only moves forward with the grades, so
            // a category without grades can gain the column too. Three grades in the category
            // being entered count as 4 if datum lies in half-year h, else as 3.
            const bool mehr = kategorie == m_p.kategorieNeueNote && datum && hj.isNowHj(1, *datum) == (h == 1);
            a.at(h, art) = int(grades.size()) + (mehr ? 1 : 0);
        }
    }
    // Written only when this sheet's counts changed: two sheets open at
    // once (the info panel's and the oral dialog's) count differently and
    // would otherwise overwrite each other's counts on every rebuild.
    if (!m_geschrieben || *m_geschrieben != a) {
        const noten::Anzahlen gespeichert = noten::gespeicherteAnzahlen(m_settings, "_nb");
        // The settings box is watched, so only keys that differ are written; a rebuild set off by
        // these writes finds nothing left to change.
        for (int h = 1; h <= 2; ++h)
            for (int art = 1; art <= noten::kArten; ++art)
                if (gespeichert.at(h, art) != a.at(h, art)) {
                    // The string must live until write() returns, because the key is passed as a
                    // pointer into it.
                    const std::string key = noten::anzahlKey(h, art, "_nb");
                    write(m_settings, IntKey{key.c_str(), 0}, qint64(a.at(h, art)));
                }
        // Remembers the counts as stored, before the additions below; those go only into the table
        // shown.
        m_geschrieben = a;
    }
    // A pending column of the class table, then the sheet's own extra column.
    const noten::Anzahlen klasse = noten::gespeicherteAnzahlen(m_settings);
    for (int h = 1; h <= 2; ++h)
        for (int art = 3; art <= 6; ++art) {
            // The flags lie in one row of eight, four for each half-year: h = 2 and art = 5 give
            // index 6. A pending column replaces the pupil's count with the class table's plus
            // one.
            if (d.temp[std::size_t((h - 1) * 4 + art - 3)] && hj.isNowHj(h))
                a.at(h, art) = klasse.at(h, art) + 1;
            // This comes on top of whichever count stands by now: a class count of 4 with a
            // pending column gives 5, and the sheet's own column makes it 6.
            if (settingInt(m_settings, noten::tempSpalteNbKey(h, art), 0) > 0)
                a.at(h, art) += 1;
        }

    noten::Tabelle t;
    t.anzahlen = a;
    t.masse = blattMasse(m_p.fenster, m_p.faktor);
    const noten::Masse& m = t.masse;
    const double f = m.fs;
    // The order matters: the first entry becomes the fixed column, and the position in t.spalten
    // is the column number a tap reports.
    for (auto [typ, breite] : {std::pair{Spalte::Note, m.note}, std::pair{Spalte::Ges, m.schnitt},
                               std::pair{Spalte::GLN, m.schnitt}, std::pair{Spalte::KLN, m.schnitt}}) {
        Spalte s;
        s.typ = typ;
        s.breite = breite;
        t.spalten.push_back(s);
    }
    // The group columns are made from the raised counts, which is what gives the sheet its empty
    // cells for a new grade.
    for (Spalte& s : noten::gruppenSpalten(d, a, m))
        t.spalten.push_back(std::move(s));
    // The grade column is the fixed part here, so its width is taken off; the maximum width at the
    // end adds it again.
    m_rightSideWidth = t.rightSideWidth() - m.note;

    const auto position =
        std::find_if(d.pupils.begin(), d.pupils.end(), [sid](const auto& p) { return p->sid == sid; });
    // A pupil who is not in the list gets position 0, the same as the first one.
    m_position = position == d.pupils.end() ? 0 : int(position - d.pupils.begin());

    NotenSchnitte schnitte(d.index, hj, NotenSchnitte::Ansicht::Notenblatt);
    noten::Zeile r;
    r.pupil = m_pupil;
    r.hoehe = m.zeile;
    // Without a pupil the summary keeps its defaults. The cells are still made below, but their
    // row is never added.
    if (m_pupil)
        r.zusammenfassung = notenZusammenfassung(schnitte, sid, d.klasse, d.punkte, m_pupil->paednote);
    const auto& schriftlich = d.index.von(sid).schriftlich;
    // Each pass adds exactly one header cell and one value cell, also for a type without a case of
    // its own, so header, row and t.spalten keep the same index.
    for (const Spalte& s : t.spalten) {
        Zelle k;
        Zelle z;
        switch (s.typ) {
        case Spalte::Note: {
            k = kopf(QStringLiteral("Gesamtnote"), {.grenzerechts = true, .left = true, .right = true}, f);
            Lauf l = noten::lauf(r.zusammenfassung.note, 1.8 * f, r.zusammenfassung.noteFarbe);
            l.gewicht = QFont::Bold;
            z.zeile1.push_back(l);
            z.linien = notenBorder(true, {.grenzerechts = true, .left = true, .right = true, .rightdouble = true});
            z.grund = notencolors::streifen;
            break;
        }
        case Spalte::Ges:
            k = kopf(QStringLiteral("Ø ges"), {}, f);
            z.zeile1.push_back(noten::lauf(r.zusammenfassung.schnittGes, f));
            z.linien = notenBorder(true);
            z.grund = notencolors::streifen;
            break;
        case Spalte::GLN:
            k = kopf(QStringLiteral("Ø gLN"), {.left = true}, f);
            z.zeile1.push_back(noten::lauf(r.zusammenfassung.schnittGLN, f));
            z.linien = notenBorder(true, {.left = true});
            z.grund = notencolors::streifen;
            break;
        case Spalte::KLN:
            k = kopf(QStringLiteral("Ø kLN"), {.grenzerechts = true, .left = true, .right = true}, f);
            z.zeile1.push_back(noten::lauf(r.zusammenfassung.schnittKLN, f));
            z.linien = notenBorder(true, {.grenzerechts = true, .left = true, .right = true});
            z.grund = notencolors::streifen;
            break;
        case Spalte::Gruppe: {
            NotenBorderFlags flags = noten::gruppenFlags(s);
            if (noten::istMuendlich(s.art)) {
                k = kopf(noten::muendlLabel(s.art), flags, f);
                const qint64 kategorie = s.art - 1;
                const bool neueNote = kategorie == m_p.kategorieNeueNote;
                const bool hier = neueNote && m_p.hjNeueNote == s.halbjahr;
                // A column beyond the group is its last. Only the new grade's
                // half-year lowers it, so the other half's group does not
                // move the mark on the next build.
                const int gezeigt = a.at(s.halbjahr, s.art);
                // With 4 columns shown, a mark on column 5 moves to 3, the last index. The lowered
                // value stays in m_p for later builds and for spalte().
                if (hier && m_p.spalte >= gezeigt)
                    m_p.spalte = gezeigt - 1;
                auto grades = noten::bindendeNoten(d, sid, kategorie, s.halbjahr);
                // Column n shows the n-th grade by date; the stable sort keeps grades of the same
                // moment in their given order, so they don't swap places between builds.
                std::stable_sort(grades.begin(), grades.end(),
                                 [](const auto& x, const auto& y) { return x->datum->micros() < y->datum->micros(); });
                const std::size_t i = std::size_t(s.n);
                // When editing, the mark follows the key of the grade. For a new grade it falls on
                // the first free cell: with three grades that is n = 3.
                const bool markiert =
                    hier && ((i < grades.size() && m_p.notenID && grades[i]->notenID == m_p.notenID) ||
                             (i == grades.size() && !m_p.notenID));
                // The cells of a group fall into three kinds: a grade for each index below the
                // number of grades, the impression average in the first free cell, and blanks
                // after that.
                if (i < grades.size()) {
                    const NotenEintrag& e = *grades[i];
                    z.notenID = e.notenID;
                    Lauf l = noten::lauf(noten::notenText(e.note, e.tendenz), f + 3,
                                         markiert ? palette::deepOrange : QColor(Qt::black));
                    l.gewicht = markiert ? QFont::Bold : QFont::Normal;
                    z.zeile1.push_back(l);
                    z.zeile2.push_back(noten::lauf(noten::tagMonat(e.datum), f - 2, notencolors::datum));
                } else if (i == grades.size()) {
                    const Schnitt eindruck = s.halbjahr == 1 ? schnitte.getEindruckSchnittHJ1(kategorie, sid)
                                                             : schnitte.getEindruckSchnittHJ2(kategorie, sid);
                    // A missing or negative average leaves the cell blank.
                    if (eindruck && *eindruck >= 0) {
                        Lauf l = noten::lauf(notenzahlen::anzeige(eindruck), f + 3, notencolors::eindruck2);
                        l.kursiv = true;
                        z.zeile1.push_back(l);
                    }
                }
                flags.emph = markiert;
                z.linien = notenBorder(true, flags);
                // The light background follows the column number and the bold mark follows the
                // grade, so the two can fall on different cells.
                z.grund = hier && s.n == m_p.spalte ? palette::withAlpha(Qt::white, 252) : notencolors::muendlGerade;
            } else {
                // A group column without an assessment gets an empty header instead of failing.
                k = kopf(s.lnw ? s.lnw->kurzbezeichnung.value_or(QString()) : QString(), flags, f);
                if (s.lnw)
                    k.zeile2.push_back(noten::lauf(noten::tagMonat(s.lnw->datum), f - 3));
                z.zeile1.push_back(noten::lauf(schriftlichText(s, schriftlich), f + 3));
                z.linien = notenBorder(true, flags);
                z.grund = s.art == 1 ? notencolors::grossGerade : notencolors::kleinGerade;
            }
            k.grund = noten::kopfTint(s.halbjahr, s.art);
            break;
        }
        default:
            break;
        }
        t.kopf.push_back(std::move(k));
        r.zellen.push_back(std::move(z));
    }
    // A sid without a pupil: the header, no row.
    if (m_pupil)
        t.zeilen.push_back(std::move(r));
    m_model.setTabelle(std::move(t));
    // With f = 9.71 header and row make 68.6, rounded to 69; the scroll bar and 2 pixels are added
    // so that it doesn't cover the row.
    const int hoehe = int(std::lround(m.kopf + (m_pupil ? m.zeile : 0))) + m_table->scrollBarThickness() + 2;
    m_table->setFixedHeight(hoehe);
    // The width is rounded up so the last column isn't cut off, and the caller's limit still wins
    // when it is smaller.
    setMaximumWidth(std::min(m_p.breite, int(std::ceil(m.note + m_rightSideWidth)) + 2));
}

// Finds the pupil's result for the column's assessment in one pass. The first result that isn't
// deleted gives the grade, and a resit flag on any such result puts "| " in front. If every match
// is deleted, the first one is shown in brackets: a deleted 4 gives "(4)". No match, or a negative
// grade, gives an empty text.
QString
NotenblattPupilWidget::schriftlichText(const Spalte& s,
                                       const std::vector<std::shared_ptr<const NotenSchriftlichEintrag>>& ergebnisse)
{
    if (!s.lnw || !s.lnw->lnwID)
        return {};
    std::shared_ptr<const NotenSchriftlichEintrag> erstes;
    std::shared_ptr<const NotenSchriftlichEintrag> gueltig;
    bool nachschrift = false;
    for (const auto& e : ergebnisse) {
        if (e->lnwID != s.lnw->lnwID)
            continue;
        if (!erstes)
            erstes = e;
        // Deleted results are skipped only after erstes is set, since the bracketed text needs
        // them, and before the resit flag, which they must not set.
        if (e->geloescht.value_or(false))
            continue;
        if (!gueltig)
            gueltig = e;
        nachschrift |= e->nachschrift.value_or(false);
    }
    if (!erstes)
        return {};
    if (!gueltig)
        return u'(' + QString::number(erstes->note.value_or(-1)) + u')';
    const qint64 note = gueltig->note.value_or(-1);
    if (note < 0)
        return {};
    return (nachschrift ? QStringLiteral("| ") : QString()) + noten::notenText(note, gueltig->tendenz);
}

void NotenblattPupilWidget::cellTapped(int column)
{
    const noten::Tabelle& t = m_model.tabelle();
    // A table without a row has nothing to tap, and front() below needs one.
    if (t.zeilen.empty() || column < 0 || column >= int(t.spalten.size()))
        return;
    const Spalte s = t.spalten[std::size_t(column)];
    const noten::Zeile& zeile = t.zeilen.front();
    switch (s.typ) {
    case Spalte::Note:
        if (zeile.zusammenfassung.entscheidungMoeglich)
            padnoteAlert(this, m_p.sid, zeile.zusammenfassung.ges);
        // build() replaces the table that t and zeile refer to, so neither may be read after it;
        // hence the return right away.
        build();
        return;
    case Spalte::Ges:
    case Spalte::GLN:
    case Spalte::KLN:
        // The averages open nothing: a tap switches the highlight of the one row on or off.
        m_model.toggleRow(0);
        return;
    case Spalte::Gruppe:
        break;
    default:
        return;
    }
    // Written results can't be edited from here, so their cells ignore the tap.
    if (!noten::istMuendlich(s.art))
        return;
    // Empty cells have no key, which the call passes on as a new grade in column s.n.
    const std::optional<QString> notenID = zeile.zellen[std::size_t(column)].notenID;
    MdlAufruf aufruf{s.halbjahr, s.art - 1, notenID, m_position, m_p.sid, s.n, std::nullopt, m_p.undo};
    if (!m_p.infoAnsicht) {
        emit notenDialog(aufruf);
        return;
    }
    // The info panel only opens existing grades; its empty cells do nothing.
    if (!notenID)
        return;
    // From the info panel every dialog starts a list of its own, so its
    // cross undoes only its own changes.
    aufruf.undo = nullptr;
    // The dialog opens once the tap has been handled. The call is captured by value because this
    // function has returned by then, and with the widget as context the timer does nothing if the
    // sheet is gone.
    QTimer::singleShot(0, this, [this, aufruf] { mdlEinzelnoteWidget(this, aufruf); });
}

} // namespace kobrix
