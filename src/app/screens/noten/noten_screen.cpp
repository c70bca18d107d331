/*
 * Shows the grade table of the open class and turns taps on it into dialogs. Opening fills in
 * missing settings, then makes the option bar and the table view, then computes the first table.
 * From there data runs one way: build reads the boxes into a fresh table and hands it to the
 * model, and a change in a box the option bar follows leads to the next build. Taps are looked up
 * in the table last built, so what they need is copied out before a dialog opens. The last
 * function registers this page and its dialogs as hooks for other screens.
 */
#include "screens/noten/noten_screen.h"

#include "models/box_keys.h"
#include "models/box_values.h"
#include "models/german_dates.h"
#include "models/records/record_date_time.h"
#include "screens/klasse/hub_hooks.h"
#include "screens/lnw/note_eintragen.h"
#include "screens/noten/auswahl_serie_mdl.h"
#include "screens/noten/mdl_einzelnote.h"
#include "screens/noten/notenblatt_pupil.h"
#include "screens/noten/padnote_alert.h"
#include "screens/schuelerinfo/create_schuelerinfo.h"
#include "styles/noten_colors.h"
#include "styles/palette.h"
#include "ui/date_picker.h"
#include "ui/fixed_column_table.h"
#include "ui/line_chart.h"
#include "ui/option_menu.h"
#include "ui/shell/my_globals.h"
#include "ui/shell/snack_bar.h"
#include "wisp/wisp_impl.h"

#include <QPointer>
#include <QPushButton>
#include <QResizeEvent>
#include <QTimer>
#include <QVBoxLayout>

namespace kobrix {

namespace {

using noten::Spalte;

// The names are keys in the class settings box. noten_tabelle.cpp reads several of them by the
// same text and with the same default, so a change here has to be made there too.
const BoolKey kNotenMenu{"notenMenu", true};
const DoubleKey kNotenFontSize{"notenFontSize", 35.0, {20, 50}};
const BoolKey kZeigeDeaktivierte{"zeigeDeaktivierte", true};
const BoolKey kNotenKompakt{"notenKompakt", false};
const BoolKey kNurFixeNotenZeigen{"nurFixeNotenZeigen", false};
const BoolKey kMdlDatumZeigen{"mdlDatumZeigen", false};
const BoolKey kNurNeueNotenZeigen{"nurNeueNotenZeigen", false};
const DateTimeKey kLastNotenEintragDatum{"LastNotenEintragDatum"};

// Stores the value only under a key that holds nothing yet, so a choice made on an earlier visit
// survives the next opening.
template <class Key, class V> void writeMissing(const wisp::Box<wisp::Value>& settings, const Key& key, V value)
{
    if (!holds(settings, key))
        write(settings, key, value);
}

// Finds where a message is shown: on the hub's screen when its key currently has a widget,
// otherwise on the window this page lies in.
QWidget* messageScreen(QWidget* page)
{
    if (QWidget* hub = myGlobals().startUnterrichtScreenKey.currentWidget())
        return hub;
    return page->window();
}

} // namespace

NotenScreen::NotenScreen(RestartableTimer& timer, QWidget* parent) : QWidget(parent), m_timer(timer), m_model(this)
{
    setObjectName(QStringLiteral("NotenScreen"));
    m_settings = wisp::Wisp().box(boxnames::kSettingsboxKlasse);
    // Has to run before the option bar exists: the bar then finds its settings filled in, and
    // these writes trigger no build on a half-made page.
    start();

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // Taken once, at opening: the gap before the font slider stays 44 or 9 even if the window
    // changes its width later.
    const bool breit = fenster().width() >= 900;
    m_menu = new OptionMenu(
        m_settings, {kNotenMenu, kNotenFontSize},
        {{OptionMenuEntry::Switch, QStringLiteral("Ø Einschätzungen"), kNurFixeNotenZeigen,
          QStringLiteral("eindruckSwitch"), true},
         {OptionMenuEntry::Switch, QStringLiteral("Datum"), kMdlDatumZeigen, QStringLiteral("datumSwitch"), true},
         {OptionMenuEntry::Switch, QStringLiteral("    mündl. Noten hervorheben"), kNurNeueNotenZeigen,
          QStringLiteral("hervorhebenSwitch")},
         {OptionMenuEntry::Widget,
          QStringLiteral("ab   "),
          {},
          QStringLiteral("markingDate"),
          false,
          0,
          [this](QWidget* parent, const QFont& font) { return datumsFeld(parent, font); }},
         {OptionMenuEntry::Gap, {}, {}, {}, false, breit ? 44.0 : 9.0},
         {OptionMenuEntry::Slider, QStringLiteral("Schriftgröße"), {}, QStringLiteral("fontSizeSlider")},
         {OptionMenuEntry::CheckBox, QStringLiteral("kompakt"), kNotenKompakt, QStringLiteral("kompaktBox")}},
        this);
    m_menu->setGround(palette::withAlpha(palette::grey, 48));
    column->addWidget(m_menu);
    connect(m_menu, &OptionMenu::changed, this, &NotenScreen::build);

    auto* body = new QVBoxLayout;
    body->setContentsMargins(25, 5, 20, 5);
    body->setSpacing(0);
    m_table = new FixedColumnTable(this);
    m_table->setObjectName(QStringLiteral("notenTable"));
    m_table->setFixedColumnCount(NotenTableModel::kFesteSpalten);
    m_table->setRowSeparator(palette::black12, 1);
    m_table->setModel(&m_model);
    body->addWidget(m_table, 1);
    column->addLayout(body, 1);

    connect(m_table, &FixedColumnTable::cellTapped, this, &NotenScreen::cellTapped);
    connect(m_table, &FixedColumnTable::headerTapped, this, &NotenScreen::headerTapped);
    connect(m_table, &FixedColumnTable::cellEntered, this, &NotenScreen::cellEntered);
    connect(m_table, &FixedColumnTable::cellLeft, this, &NotenScreen::cellLeft);

    // Every change of the settings, the assessments, the written results or
    // the pupils recomputes the whole table.
    auto& store = wisp::Wisp();
    m_menu->follow({store.box<LNW>(boxnames::kLnwbox).impl(),
                    store.box<NotenSchriftlichEintrag>(boxnames::kSchriftlichbox).impl(),
                    store.box<Pupil>(boxnames::kPupilbox).impl()});
    // The signals report later changes only, so the first table has to be asked for.
    build();
}

// The model is a member and dies before QWidget deletes its children. The table is such a child
// and would otherwise still point to the destroyed model.
NotenScreen::~NotenScreen()
{
    m_table->setModel(nullptr);
}

// Prepares the class settings at each opening: missing ones get a default, stored ones stay, and
// the flags for extra oral columns are set back. The marking date is read here as well, so the
// date field has it when the option bar is made.
void NotenScreen::start()
{
    const auto& s = m_settings;
    writeMissing(s, kMdlDatumZeigen, false);
    // First values for the column counts; build then corrects them to what the grades need.
    noten::schreibeFehlendeAnzahlen(s);
    // The copy is made once. When hj2 changes later, the stored start of the second half-year is
    // not updated here.
    if (!holds(s, klassekeys::kStartHj2))
        if (const auto hj2 = read(s, klassekeys::kHj2))
            write(s, klassekeys::kStartHj2, *hj2);
    // 0 shows both half-years, 1 or 2 only that one.
    if (!holds(s, klassekeys::kHjZeigen))
        write(s, klassekeys::kHjZeigen, qint64(0));
    // Each flag adds one column to an oral group of the running half-year. Clearing them at each
    // opening removes a column that was opened on an earlier visit and not filled.
    for (int h = 1; h <= 2; ++h)
        for (int art = 3; art <= 6; ++art)
            write(s, BoolKey{noten::tempKey(h, art), false}, false);
    // The mark starts at the beginning of the first half-year. If that is missing too,
    // m_markingDate stays invalid and the date field is blank.
    if (!holds(s, kLastNotenEintragDatum))
        if (const auto hj1 = read(s, klassekeys::kHj1))
            write(s, kLastNotenEintragDatum, *hj1);
    if (const auto marke = read(s, kLastNotenEintragDatum))
        m_markingDate = marke->date();
    writeMissing(s, kNotenMenu, true);
    writeMissing(s, kNotenFontSize, 35.0);
    writeMissing(s, kZeigeDeaktivierte, true);
    writeMissing(s, kNotenKompakt, false);
    writeMissing(s, kNurFixeNotenZeigen, false);
}

// The size of the whole window, not of this page: the text size is derived from it, so a shift of
// the layout inside the window leaves the scale alone.
QSize NotenScreen::fenster() const
{
    return window()->size();
}

// Makes the date field for the option bar. Its text is fixed here, so a new date shows only in a
// newly made field; this is why selectDate rebuilds the bar.
QWidget* NotenScreen::datumsFeld(QWidget* parent, const QFont& font)
{
    auto* button = new QPushButton(parent);
    button->setObjectName(QStringLiteral("markingDateBox"));
    QFont f = font;
    // Needs a font sized in pixels: for one sized in points pixelSize returns -1, and the sum
    // would be 0.
    f.setPixelSize(f.pixelSize() + 1);
    button->setFont(f);
    button->setText(m_markingDate.isValid() ? german_dates::dayMonth(m_markingDate) : QString());
    button->setStyleSheet(QStringLiteral("QPushButton { background: white; border: 1px solid rgba(0, 0, 0, 60);"
                                         " padding: 0 6px; }"));
    connect(button, &QPushButton::clicked, this, [this, button] {
        // The picker waits until the click has been dealt with, because a chosen date rebuilds the
        // bar this button belongs to. If the button is gone by then, the QPointer is null and the
        // picker gets no anchor.
        QTimer::singleShot(0, this, [this, anchor = QPointer<QWidget>(button)] { selectDate(anchor); });
    });
    return button;
}

// Counts, cells and columns all come from one snapshot. If 2 columns are stored for a group and
// one pupil now has 3 grades in it, 3 is written back and 3 columns are drawn.
void NotenScreen::build()
{
    ++m_builds;
    noten::NotenDaten daten = noten::NotenDaten::ausKlasse();
    const noten::Anzahlen gebraucht = noten::berechneAnzahlen(daten);
    const noten::Anzahlen gespeichert = noten::gespeicherteAnzahlen(m_settings);
    // Counts are written only where they changed, so the rebuild that the
    // writes cause writes nothing.
    for (int h = 1; h <= 2; ++h)
        for (int art = 1; art <= noten::kArten; ++art)
            if (gebraucht.at(h, art) != gespeichert.at(h, art) || m_settings.get(noten::anzahlKey(h, art)).isNull()) {
                // Held in a named string because the key is passed on as a bare pointer, which
                // must stay valid during the write.
                const std::string key = noten::anzahlKey(h, art);
                write(m_settings, IntKey{key.c_str(), 0}, qint64(gebraucht.at(h, art)));
            }
    m_builtFor = fenster();
    // Extra columns are added after the counts were stored, so they are drawn but not saved as
    // needed.
    m_model.setTabelle(noten::baueTabelle(daten, noten::mitOffenenSpalten(gebraucht, daten), m_builtFor));
}

// A new size of the page alone changes nothing in the table; only a new window size does. The
// settings are left unread once their box is closed.
void NotenScreen::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (fenster() != m_builtFor && m_settings.isOpen())
        build();
}

void NotenScreen::cellEntered(int row, int column)
{
    m_model.hover(row, column, true);
}

void NotenScreen::cellLeft(int row, int column)
{
    m_model.hover(row, column, false);
}

// The kind of column decides: the number opens the pupil sheet, names and averages mark the row,
// the final grade and the single grades open their dialogs. Positions outside the present table
// are ignored.
void NotenScreen::cellTapped(int row, int column)
{
    if (row < 0 || row >= m_model.rowCount() || column < 0 || column >= m_model.columnCount())
        return;
    const noten::Tabelle& t = m_model.tabelle();
    // Column and pupil id are copied, not referenced: a dialog can change the boxes, and build
    // then replaces the table that t and zeile point into.
    const Spalte s = t.spalten[std::size_t(column)];
    const noten::Zeile& zeile = t.zeilen[std::size_t(row)];
    const qint64 sid = zeile.pupil->sid;
    switch (s.typ) {
    case Spalte::Nr:
        // The pointer is on the number, which shows as the info button while
        // hovered: the first click opens the sheet.
        m_model.hover(row, column, true);
        createSchuelerInfo(this, sid);
        return;
    case Spalte::Name:
    case Spalte::Vorname:
    case Spalte::Ges:
    case Spalte::GLN:
    case Spalte::KLN:
        m_model.toggleRow(row);
        return;
    case Spalte::Note: {
        const NotenZusammenfassung z = zeile.zusammenfassung;
        // With no decision to make, the cell acts like a name cell.
        if (!z.entscheidungMoeglich) {
            m_model.toggleRow(row);
            return;
        }
        // The highlight shows at the next redraw, after the dialog.
        m_model.toggleRow(row, false);
        padnoteAlert(this, sid, z.ges);
        return;
    }
    case Spalte::Gruppe:
        break;
    }
    if (noten::istMuendlich(s.art)) {
        // Only a row not yet marked is toggled, so a tap on a grade in the marked row leaves the
        // mark where it is.
        if (row != m_model.selectedRow())
            m_model.toggleRow(row, false);
        // Set over a binding grade only; over an impression average or an empty cell the dialog
        // gets none. The category is the column's art less one, so art 3 goes out as 2.
        const std::optional<QString> notenID = zeile.zellen[std::size_t(column)].notenID;
        if (const auto& hook = hubHooks().mdlEinzelnoteWidget)
            hook(this, s.halbjahr, s.art - 1, notenID, row, sid, s.n);
        return;
    }
    // The column names the assessment shown above it; read afresh.
    const noten::NotenDaten daten = noten::NotenDaten::ausKlasse();
    const auto& liste = daten.lnwListe(s.halbjahr, s.art);
    // s.n was counted at the last build and may lie beyond the list read now; then nothing
    // happens.
    if (std::size_t(s.n) >= liste.size() || !liste[std::size_t(s.n)]->lnwID)
        return;
    const QString id = *liste[std::size_t(s.n)]->lnwID;
    // Once a point stands on the evaluation sheet, direct entry is refused and the user is sent
    // there.
    if (daten.hatPunkte(id)) {
        showSnackBar(messageScreen(this),
                     QStringLiteral("Es wurde bereits ein Auswertungsblatt angelegt. \nNoten können nur noch dort "
                                    "bearbeitet werden > Klick auf Kopf der Spalte"),
                     std::nullopt, 4000);
        return;
    }
    noteEintragen(this, id, row, s.art == 2 ? std::optional<QColor>(notencolors::kleinKopf) : std::nullopt);
}

// Only the heads of grade groups react: a written one opens the menu of its assessment, an oral
// one the dialog for a new grade. A written column with no assessment behind it does nothing.
void NotenScreen::headerTapped(int column)
{
    if (column < 0 || column >= m_model.columnCount())
        return;
    const Spalte& s = m_model.tabelle().spalten[std::size_t(column)];
    if (s.typ != Spalte::Gruppe)
        return;
    if (!noten::istMuendlich(s.art)) {
        if (s.lnw && s.lnw->lnwID)
            if (const auto& hook = hubHooks().auswahlLnwMenue)
                hook(this, *s.lnw->lnwID, m_timer);
        return;
    }
    // A new grade of the column's category for the first listed pupil; with
    // nobody listed there is nobody to grade.
    const auto& zeilen = m_model.tabelle().zeilen;
    if (zeilen.empty())
        return;
    // The half-year passed on is the running one, not the column's: a head of the first half-year
    // tapped during the second starts a grade in the second. The -1 stands for no particular
    // column.
    const Halbjahre h = Halbjahre::aus(m_settings);
    if (const auto& hook = hubHooks().mdlEinzelnoteWidget)
        hook(this, h.isNowHj(1) ? 1 : 2, s.art - 1, std::nullopt, 0, zeilen.front().pupil->sid, -1);
}

// Without a mark the picker starts at today. Dismissing it or choosing the same day writes
// nothing.
void NotenScreen::selectDate(const QWidget* anchor)
{
    const QDate initial = m_markingDate.isValid() ? m_markingDate : QDate::currentDate();
    const std::optional<QDate> day = showDatePicker(this, initial, QDate(2020, 1, 1), QDate(2040, 1, 1), anchor);
    if (!day || *day == m_markingDate)
        return;
    m_markingDate = *day;
    // Stored as the start of the day, so grades with a later time on that day already count as
    // new.
    write(m_settings, kLastNotenEintragDatum, RecordDateTime::startOfDay(*day));
    // m_markingDate must be set by now, since the field takes its text from it.
    m_menu->rebuild();
    build();
}

// Has to run before these screens are wanted: cellTapped and headerTapped skip an unset hook, so
// without it a tap on an oral grade opens nothing. The lambdas capture nothing and stay valid for
// the whole run.
void installNotenHooks()
{
    hubHooks().notenSeite = [](RestartableTimer& timer, QWidget* parent) -> QWidget* {
        return new NotenScreen(timer, parent);
    };
    hubHooks().auswahlSerieMdl = [](QWidget* context) { return auswahlSerieMdl(context); };
    hubHooks().mdlEinzelnoteWidget = [](QWidget* context, int halbjahr, qint64 kategorie,
                                        const std::optional<QString>& notenID, int schuelerIndex, qint64 sid,
                                        int spalte) {
        mdlEinzelnoteWidget(context, MdlAufruf{halbjahr, kategorie, notenID, schuelerIndex, sid, spalte, {}, {}});
    };
    hubHooks().notenblattPupil = [](qint64 sid, double skala, QSize fenster, QWidget* parent) -> QWidget* {
        NotenblattParameter p;
        p.sid = sid;
        p.faktor = skala;
        p.fenster = fenster;
        return new NotenblattPupilWidget(std::move(p), parent);
    };
    hubHooks().notenChart = [](qint64 sid, QWidget* parent) -> QWidget* {
        auto* chart = new LineChart(parent);
        chart->setFixedSize(200, 144);
        chart->setDaten(sampleData1(sid));
        return chart;
    };
}

} // namespace kobrix
