/*
 * Builds the points screen and turns keys, keypad tiles and arrows into changes of the selected
 * cell. The table model holds the selection and the data read from the store. An edit goes through
 * schreiben(), which puts a changed copy of the entry; neuBauen() then reads everything again, and
 * only after that is the new selection set. Each change of selection refits the side panel,
 * because the keypad depends on the selected cell's maximum. The undo list keeps whole earlier
 * entries, and the variant's EinzelpunkteAnsicht decides which edits land in it and how the arrows
 * and tiles move.
 */
#include "screens/lnw/einzelpunkte_screen.h"

#include "models/box_keys.h"
#include "models/box_values.h"
#include "models/lnw/punkte_raster.h"
#include "models/records/lnw.h"
#include "models/records/record_keys.h"
#include "models/restartable_timer.h"
#include "screens/lnw/einzelpunkte_ansicht.h"
#include "screens/lnw/einzelpunkte_table.h"
#include "screens/lnw/lnw_hooks.h"
#include "screens/lnw/punkte_tastatur.h"
#include "styles/adaptive_sizes.h"
#include "styles/palette.h"
#include "ui/fixed_column_table.h"
#include "ui/line_icons.h"
#include "ui/option_menu.h"
#include "ui/plain_label.h"
#include "ui/shrink_to_fit_text.h"
#include "wisp/wisp_impl.h"

#include <QApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QScrollBar>
#include <QSpacerItem>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <exception>

namespace kobrix {

namespace {

const QString kFehler = QStringLiteral("Die Eingabe konnte nicht gespeichert werden.");
const BoolKey kNotenMenu{"notenMenu", true};

QToolButton* knopf(const QString& text, const QString& name, QWidget* parent)
{
    auto* b = new QToolButton(parent);
    b->setText(text);
    b->setObjectName(name);
    // Without a focus of their own these buttons leave the keyboard with the screen, so typing
    // goes on after a click.
    b->setFocusPolicy(Qt::NoFocus);
    b->setAutoRaise(true);
    return b;
}

} // namespace

// The variant and the timer are kept as references and must outlive the screen. The widgets and
// connections come first and the model is opened last, since a change of selection already calls
// panelAnpassen(), which uses the title, arrows and keypad.
EinzelpunkteScreen::EinzelpunkteScreen(const EinzelpunkteVariante& variante, const QString& lnwID,
                                       RestartableTimer& timer, QWidget* parent)
    : QWidget(parent), m_variante(variante), m_timer(timer)
{
    setObjectName(QStringLiteral("EinzelpunkteScreen"));
    setFocusPolicy(Qt::StrongFocus);
    auto settings = wisp::Wisp().box(boxnames::kSettingsboxKlasse);

    auto* zeile = new QHBoxLayout(this);
    zeile->setContentsMargins(0, 0, 0, 0);
    zeile->setSpacing(8);

    auto* links = new QVBoxLayout;
    links->setContentsMargins(0, 0, 0, 0);
    links->setSpacing(0);
    auto* kopf = new QHBoxLayout;
    m_undoGruppe = new QWidget(this);
    auto* undo = new QHBoxLayout(m_undoGruppe);
    undo->setContentsMargins(10, 0, 0, 0);
    // The text beside the icon belongs to the button: a click on either undoes.
    m_undo = knopf(QStringLiteral("Rückgängig"), QStringLiteral("rueckgaengig"), m_undoGruppe);
    m_undo->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    undo->addWidget(m_undo);
    // The group is only hidden where undo is off. Its button still exists, so neuBauen() can set
    // icon and font for every variant.
    m_undoGruppe->setVisible(einzelpunkte::ansicht(variante).undo);
    kopf->addWidget(m_undoGruppe);
    kopf->addStretch(1);
    m_menu =
        new OptionMenu(settings, {kNotenMenu, klassekeys::kEinzelpunkteFontSize},
                       {{OptionMenuEntry::Switch, QStringLiteral("    aufgabenweise korrigieren"),
                         klassekeys::kPunkteGeheNachUnten, QStringLiteral("richtungSwitch")},
                        {OptionMenuEntry::Gap, {}, {}, {}, false, 30},
                        {OptionMenuEntry::Slider, QStringLiteral("Schriftgröße"), {}, QStringLiteral("fontSizeSlider")},
                        {OptionMenuEntry::CheckBox, QStringLiteral("kompakt"), klassekeys::kEinzelpunkteKompakt,
                         QStringLiteral("kompaktBox")}},
                       this);
    m_menu->setGround(palette::withAlpha(palette::grey, 48));
    kopf->addWidget(m_menu);
    links->addLayout(kopf);

    // The table on white, centred at the top, as wide as its columns.
    m_flaeche = new QWidget(this);
    m_flaeche->setObjectName(QStringLiteral("tabellenFlaeche"));
    m_flaeche->setAutoFillBackground(true);
    QPalette weiss = m_flaeche->palette();
    weiss.setColor(QPalette::Window, Qt::white);
    m_flaeche->setPalette(weiss);
    auto* flaeche = new QHBoxLayout(m_flaeche);
    flaeche->setContentsMargins(25, 5, 20, 5);
    flaeche->setSpacing(0);
    // Starts without width; tabelleAnpassen() sets it to 40 or back to 0.
    m_einzug = new QSpacerItem(0, 0, QSizePolicy::Fixed, QSizePolicy::Minimum);
    m_table = new EinzelpunkteTable(variante, lnwID, m_flaeche);
    m_table->table().setFocusPolicy(Qt::NoFocus);
    const EinzelpunkteAnsicht& b = einzelpunkte::ansicht(variante);
    m_table->table().setScrollBarThickness(b.balken, b.balkenRadius);
    flaeche->addStretch(1);
    flaeche->addSpacerItem(m_einzug);
    flaeche->addWidget(m_table);
    flaeche->addStretch(1);
    links->addWidget(m_flaeche, 1);
    // The area gets its final width from the layout, possibly without a resize of the screen
    // itself, so its own resize events are watched to fit the table again.
    m_flaeche->installEventFilter(this);
    // Shares of 5 and 1 give the table side about five sixths of the width. scrollen() reckons
    // with the same share, so the two must change together.
    zeile->addLayout(links, 5);

    // The side panel, vertically centred in its share.
    auto* rechts = new QVBoxLayout;
    rechts->addStretch(1);
    m_panel = new QFrame(this);
    m_panel->setObjectName(QStringLiteral("punktePanel"));
    m_panel->setStyleSheet(
        QStringLiteral("#punktePanel { border: 1px solid %1; border-radius: 6px; }").arg(palette::grey.name()));
    auto* panel = new QVBoxLayout(m_panel);
    panel->setContentsMargins(6, 6, 6, 6);
    ShrinkToFitOptions titel;
    titel.maxSize = 12;
    titel.minSize = 12;
    titel.weight = QFont::DemiBold;
    titel.color = palette::green;
    titel.align = Qt::AlignCenter;
    m_titel = new ShrinkToFitText(QStringLiteral("    Punkte vergeben "), titel, m_panel);
    panel->addWidget(m_titel);
    auto* richtung = new QHBoxLayout;
    m_zurueck = knopf(QString(), QStringLiteral("pfeilZurueck"), m_panel);
    m_vor = knopf(QString(), QStringLiteral("pfeilVor"), m_panel);
    m_richtung = plainLabel(QString(), m_panel);
    m_richtung->setObjectName(QStringLiteral("richtung"));
    richtung->addWidget(m_zurueck);
    richtung->addStretch(1);
    richtung->addWidget(m_richtung);
    richtung->addStretch(1);
    richtung->addWidget(m_vor);
    panel->addLayout(richtung);
    m_tastatur = new PunkteTastatur(m_panel);
    panel->addWidget(m_tastatur, 1);
    rechts->addWidget(m_panel);
    rechts->addStretch(1);
    zeile->addLayout(rechts, 1);

    connect(m_undo, &QAbstractButton::clicked, this, &EinzelpunkteScreen::rueckgaengig);
    connect(m_zurueck, &QAbstractButton::clicked, this, &EinzelpunkteScreen::pfeilZurueck);
    connect(m_vor, &QAbstractButton::clicked, this, &EinzelpunkteScreen::pfeilVor);
    connect(m_tastatur, &PunkteTastatur::kachelGetippt, this, &EinzelpunkteScreen::kachelTippen);
    // The panel follows the newly selected cell. The focus is taken only while the screen is
    // visible, so a hidden page does not draw the keys to itself.
    connect(&m_table->model(), &EinzelpunkteTableModel::auswahlChanged, this, [this] {
        panelAnpassen();
        if (isVisible())
            setFocus();
    });
    // A change of the class settings (this menu, or the grade overview's
    // "notenMenu") redraws the screen.
    m_menu->follow({});
    connect(m_menu, &OptionMenu::changed, this, &EinzelpunkteScreen::neuBauen);

    // Opening comes before the first build, which needs the data for the cell sizes, the selection
    // and the keypad.
    m_table->model().oeffnen();
    m_menu->sync();
    neuBauen();
}

EinzelpunkteTableModel& EinzelpunkteScreen::model()
{
    return m_table->model();
}

bool EinzelpunkteScreen::nachUnten() const
{
    return read(wisp::Wisp().box(boxnames::kSettingsboxKlasse), klassekeys::kPunkteGeheNachUnten);
}

// Made anew at each call from the model's current list and row count. A raster kept across
// neuBauen() could describe a list that has changed, so callers fetch a new one after it.
EinzelpunkteRaster EinzelpunkteScreen::raster() const
{
    const auto& daten = m_table->model().daten();
    return EinzelpunkteRaster(daten.liste(), m_variante.pruefungsteile, int(daten.zeilen().size()));
}

// The most points the cell can get, or 0 outside the list. For exam parts the subtask is ignored:
// the part's second number is the maximum, and -1 says that there is none. panelAnpassen() takes
// that negative value as the sign for a part grade, so it must not be turned into 0.
double EinzelpunkteScreen::maximum(int task, int subtask) const
{
    const NumberGrid& liste = m_table->model().daten().liste();
    if (task < 0 || task >= liste.size())
        return 0;
    const NumberList& teil = liste[task];
    if (m_variante.pruefungsteile)
        return teil.size() > 1 ? teil[1] : -1;
    return subtask >= 0 && subtask < teil.size() ? teil[subtask] : 0;
}

// The order matters: the data is refreshed before the selection is checked against it, and the
// sizes are read from the model after that. Table and panel are fitted last, with the selection
// already valid.
void EinzelpunkteScreen::neuBauen()
{
    m_timer.restart();
    const QSize fenster = window()->size();
    m_table->model().setFenster(fenster);
    m_table->model().refresh();
    // The selection stays inside the list.
    EinzelpunkteAuswahl a = m_table->model().auswahl();
    const EinzelpunkteRaster r = raster();
    // The task is corrected before the subtask, whose limit depends on it. With three tasks left,
    // task index 3 becomes 0, and subtask 2 becomes 0 too if the first task has only two cells.
    // The row is not checked here; the edit methods test it themselves.
    if (a.task >= r.teile())
        a.task = 0;
    if (a.subtask >= r.zellen(a.task))
        a.subtask = 0;
    m_table->model().setAuswahl(a);
    // Grows with the size f up to 26 pixels: f = 10 gives 25, while f = 12 would give 30 and is
    // cut to 26.
    m_menu->setFixedHeight(std::min(26, int(std::lround(2.5 * m_table->model().masse().f))));
    m_menu->setLabelSize(m_table->model().masse().f);
    // A grey icon shows that there is nothing to undo; the button stays enabled and rueckgaengig()
    // returns at once on an empty list.
    m_undo->setIcon(lineIcon(LineIcon::Undo, m_redo.empty() ? palette::grey : QColor(Qt::black), 64));
    QFont schrift = m_undo->font();
    schrift.setPixelSize(toPixels(m_table->model().masse().f));
    m_undo->setFont(schrift);
    tabelleAnpassen();
    panelAnpassen();
    // The keys type into the selected cell whenever the grid is shown; a
    // grid on a page out of sight leaves the focus where it is.
    if (isVisible())
        setFocus();
}

void EinzelpunkteScreen::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The host shows a page anew after each page choice: the marks, grades
    // and points may have changed meanwhile.
    neuBauen();
}

void EinzelpunkteScreen::tabelleAnpassen()
{
    const QSize fenster = window()->size();
    const EinzelpunkteAnsicht& b = einzelpunkte::ansicht(m_variante);
    FixedColumnTable& t = m_table->table();
    // A share of 0 lifts the height limit, so the table can fill the area. With 0.7 and a window
    // 800 high the value passed to toPixels() is 560.
    t.setMaximumHeight(b.tabellenHoehe > 0 ? toPixels(b.tabellenHoehe * fenster.height()) : QWIDGETSIZE_MAX);
    // Indented while the table takes no more than 0.7 of the screen's
    // width; never wider than the area.
    const int breite = t.fullWidth();
    // In a window 1200 wide the limit is 840: a table of 800 gets the indent of 40, one of 900
    // gets none.
    const int einzug = 0.7 * fenster.width() >= breite ? 40 : 0;
    const QMargins rand = m_flaeche->layout()->contentsMargins();
    const int platz = m_flaeche->width() - rand.left() - rand.right();
    m_einzug->changeSize(einzug, 0, QSizePolicy::Fixed, QSizePolicy::Minimum);
    // The indent is taken off the free width, so both fit into the area together. An area 1000
    // wide leaves 955 inside its margins and 915 beside the indent, and a table of 800 keeps its
    // full width. The lower bound of 0 covers an area narrower than its margins, as can happen
    // before the first layout.
    m_table->setFixedWidth(std::max(0, std::min(breite, platz - einzug)));
    // A spacer does not report its new size, so the layout has to be told to compute again.
    m_flaeche->layout()->invalidate();
}

// The panel is tall for a low window or for a cell worth more than 6 points: a maximum of 6 gives
// 13, which is not above 13, while 6.5 gives 14. In a window 800 high that means 560 instead of
// 424 pixels.
int EinzelpunkteScreen::panelHoehe() const
{
    const int h = window()->height();
    const auto& a = m_table->model().auswahl();
    const bool hoch =
        einzelpunkte::ansicht(m_variante).panelImmerHoch || h < 400 || 1 + 2 * maximum(a.task, a.subtask) > 13;
    return int(std::lround(h * (hoch ? 0.7 : 0.53)));
}

int EinzelpunkteScreen::menuHoehe() const
{
    return m_menu->height();
}

void EinzelpunkteScreen::panelAnpassen()
{
    const double f = m_table->model().masse().f;
    ShrinkToFitOptions titel;
    titel.maxSize = f;
    // Keeps the smallest size from exceeding the largest: f = 10 gives 10 for both, f = 16 lets
    // the title shrink down to 12.
    titel.minSize = std::min(12.0, f);
    titel.weight = QFont::DemiBold;
    titel.color = palette::green;
    titel.align = Qt::AlignCenter;
    m_titel->setOptions(titel);
    const bool unten = nachUnten();
    m_richtung->setText(unten ? QStringLiteral("Zelle rauf / runter") : QStringLiteral("vor / zurück"));
    m_richtung->setStyleSheet(QStringLiteral("color: %1; font-size: %2px;").arg(palette::grey.name()).arg(int(f)));
    m_zurueck->setText(unten ? QStringLiteral("▲") : QStringLiteral("◀"));
    m_vor->setText(unten ? QStringLiteral("▼") : QStringLiteral("▶"));
    m_panel->setFixedHeight(panelHoehe());
    const auto& a = m_table->model().auswahl();
    const double max = maximum(a.task, a.subtask);
    const bool teilnote = m_variante.pruefungsteile && max < 0;
    // The keypad is replaced to suit the selected cell, so a tile's index is valid only for the
    // keypad set last. kachelTippen() checks it against that one.
    m_tastatur->setTastatur(
        punkteTastatur(max, teilnote, m_table->model().daten().oberstufe(), m_variante.pruefungsteile));
}

// Only sizes are fitted here. The data is not read again and the inactivity timer is not
// restarted, since a resize is no input.
void EinzelpunkteScreen::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    m_table->model().setFenster(window()->size());
    tabelleAnpassen();
    panelAnpassen();
}

bool EinzelpunkteScreen::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_flaeche && event->type() == QEvent::Resize)
        tabelleAnpassen();
    // The event is only observed, so the area still handles its resize itself.
    return QWidget::eventFilter(watched, event);
}

bool EinzelpunkteScreen::focusNextPrevChild(bool)
{
    // Tab moves the selection, not the focus.
    return false;
}

bool EinzelpunkteScreen::event(QEvent* event)
{
    // Tab and Backtab are passed on ahead of QWidget::event(), which would first try to move the
    // focus with them.
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) {
            keyPressEvent(key);
            return true;
        }
    }
    return QWidget::event(event);
}

void EinzelpunkteScreen::keyPressEvent(QKeyEvent* event)
{
    // Accepted before it is looked at, so even a key without a use here does not travel on to the
    // parent widgets.
    event->accept();
    // A key held down counts once: holding 5 enters one digit, not a row of them.
    if (event->isAutoRepeat())
        return;
    const EinzelpunkteRaster r = raster();
    const EinzelpunkteAuswahl a = m_table->model().auswahl();
    const bool keypad = event->modifiers() & Qt::KeypadModifier;
    const int k = event->key();
    // Right, down, Return and Tab scroll the table after the selection; left and up only move it.
    // Comma, space and the period of the number pad all enter a decimal point.
    if (k == Qt::Key_Right)
        bewegen(zellen::vor(r, a), true);
    else if (k == Qt::Key_Left)
        bewegen(zellen::zurueck(r, a), false);
    else if (k == Qt::Key_Down)
        bewegen(zellen::runter(r, a), true);
    else if (k == Qt::Key_Up)
        bewegen(zellen::auf(r, a), false);
    else if (k == Qt::Key_Return || k == Qt::Key_Tab)
        bewegen(zellen::zelleVor(r, a, nachUnten()), true);
    else if (k >= Qt::Key_0 && k <= Qt::Key_9)
        tippen(QChar(u'0' + (k - Qt::Key_0)));
    else if (k == Qt::Key_Comma || k == Qt::Key_Space || (keypad && k == Qt::Key_Period))
        tippen(u'.');
    else if (k == Qt::Key_Backspace || k == Qt::Key_Delete)
        entfernen();
}

void EinzelpunkteScreen::bewegen(const std::optional<EinzelpunkteAuswahl>& neu, bool scrollenNach)
{
    // No value means there is no cell to go to, and the selection stays.
    if (!neu)
        return;
    m_table->model().setAuswahl(*neu);
    if (scrollenNach)
        scrollen(*neu);
}

// Scrolls along the entry direction only: vertically when entry runs down the rows, otherwise
// horizontally. The estimated room left beyond the selected cell is handed to scrollSchritt(), and
// without a result from it the position remains as it was.
void EinzelpunkteScreen::scrollen(const EinzelpunkteAuswahl& a)
{
    const auto& m = m_table->model().masse();
    FixedColumnTable& t = m_table->table();
    QPoint pos = t.scrollPosition();
    const QSize fenster = window()->size();
    if (nachUnten()) {
        // The room shrinks by r with each row and turns negative once the row lies past 0.65 of
        // the window height. With a height of 800 and r = 30, row 10 leaves 520 - 420 = 100 and
        // row 14 leaves 520 - 540 = -20.
        const double platz = 0.65 * fenster.height() - (4 * m.r + m.r * a.row);
        if (const auto y = scrollSchritt(platz, a.row <= 1, pos.y(), t.body()->verticalScrollBar()->maximum(), 6 * m.r,
                                         m_vertCountdown))
            pos.setY(*y);
    } else {
        const EinzelpunkteRaster r = raster();
        double spalten = 0;
        // Counts the cell columns up to and including the selected task. Tasks with 2, 3 and 1
        // cells give 5 for the second task; each exam part counts as 3 whatever its cells.
        for (int i = 0; i <= a.task && i < r.teile(); ++i)
            spalten += m_variante.pruefungsteile ? 3 : r.zellen(i);
        const double platz = fenster.width() / 6.0 * 5 - (66 + 2 * m.name + m.note + m.gesamt + m.zelle * spalten);
        const bool anfang = m_variante.pruefungsteile ? a.task == 0 : a.task <= 1;
        if (const auto x = scrollSchritt(platz, anfang, pos.x(), t.body()->horizontalScrollBar()->maximum(),
                                         6 * m.zelle, m_horCountdown))
            pos.setX(*x);
    }
    t.setScrollPosition(pos);
}

// The single way by which typing, deleting and the keypad change a cell. It returns false, with
// nothing stored, if the row, the entry or the cell does not exist or if the store refuses the
// write. Callers then leave the selection and its entry mode as they were. A negative value stands
// for an empty cell.
bool EinzelpunkteScreen::schreiben(int row, int task, int subtask, double wert, bool undo, bool nachschriftAus)
{
    auto& daten = m_table->model().daten();
    if (row < 0 || row >= int(daten.zeilen().size()))
        return false;
    const qint64 sid = daten.zeilen()[std::size_t(row)]->sid;
    auto box = wisp::Wisp().box<NotenSchriftlichEintrag>(boxnames::kSchriftlichbox);
    const QString key = schriftlichKey(daten.lnwID(), sid);
    const auto e = box.get(key.toStdString());
    if (!e)
        return false;
    auto kopie = std::make_shared<NotenSchriftlichEintrag>(*e);
    // A reference into the copy, to the grid of this variant's date. The assignments below
    // therefore change the copy, while the entry as read stays intact for the undo list.
    OptNumberGrid& raster = terminRaster(*kopie, m_variante.termin);
    // An absent or short grid takes the shape of the list first.
    raster = umgeformt(raster.value_or(NumberGrid()), daten.liste());
    if (task >= raster->size() || subtask >= (*raster)[task].size())
        return false;
    // Only an edit that removes a value can leave the grid without one: an
    // empty cell cleared again keeps the grade, e.g. one given without points.
    const bool entfernt = (*raster)[task][subtask] >= 0 && wert < 0;
    (*raster)[task][subtask] = wert;
    if (nachschriftAus)
        kopie->nachschrift = false;
    try {
        box.put(key.toStdString(), kopie);
    } catch (const std::exception&) {
        m_table->zeigeFehler(kFehler);
        return false;
    }
    m_table->zeigeFehler(QString());
    // The earlier entry is pushed only after the put succeeded, so a refused write leaves no undo
    // step behind.
    if (undo)
        m_redo.push({key, std::make_shared<NotenSchriftlichEintrag>(*e), task, subtask, row});
    // Comes after the put, when the stored grid already lacks the value. Replacing 3 by 4 does not
    // lead here, nor does clearing an empty cell; clearing a 3 does.
    if (entfernt)
        clearGradeWhenEmpty(daten.lnwID(), m_variante, sid);
    return true;
}

void EinzelpunkteScreen::tippen(QChar z)
{
    EinzelpunkteAuswahl a = m_table->model().auswahl();
    auto& daten = m_table->model().daten();
    if (a.row < 0 || a.row >= int(daten.zeilen().size()))
        return;
    const EinzelpunkteRaster r = raster();
    const double zelle = rasterZelle(daten.raster(daten.zeilen()[std::size_t(a.row)]->sid), a.task, a.subtask);
    std::optional<int> skala;
    // Part grades are typed on a scale, 15 if oberstufe() holds and 6 otherwise. For cells with
    // points the scale stays unset.
    if (r.teilnote(a.task))
        skala = daten.oberstufe() ? 15 : 6;
    // schreibeZahl() works on a local mode, which enters the selection only after a successful
    // write. A refused key thus leaves the state for the next one unchanged.
    int mode = a.entryMode;
    const auto wert = schreibeZahl(zelle, z, mode, skala);
    if (!wert || !schreiben(a.row, a.task, a.subtask, *wert, einzelpunkte::ansicht(m_variante).tastenUndo, false))
        return;
    a.entryMode = mode;
    // Rebuilding may set the selection itself, so the one with the new entry mode is put in
    // afterwards.
    neuBauen();
    m_table->model().setAuswahl(a);
}

void EinzelpunkteScreen::entfernen()
{
    EinzelpunkteAuswahl a = m_table->model().auswahl();
    auto& daten = m_table->model().daten();
    if (a.row < 0 || a.row >= int(daten.zeilen().size()))
        return;
    const double zelle = rasterZelle(daten.raster(daten.zeilen()[std::size_t(a.row)]->sid), a.task, a.subtask);
    int mode = a.entryMode;
    // Takes back one step of the input, not necessarily the whole value. The result is stored
    // without an undo step, whatever the variant.
    const double wert = entferneStelle(zelle, mode);
    if (!schreiben(a.row, a.task, a.subtask, wert, false, false))
        return;
    a.entryMode = mode;
    neuBauen();
    m_table->model().setAuswahl(a);
}

// Writes the tile's value into the selected cell and moves on. The value is read from the keypad
// before neuBauen() replaces it, and the next cell is sought from the selection held before the
// rebuild, in the raster as it is after it.
void EinzelpunkteScreen::kachelTippen(int index)
{
    const Tastatur& t = m_tastatur->tastatur();
    EinzelpunkteAuswahl a = m_table->model().auswahl();
    auto& daten = m_table->model().daten();
    if (index < 0 || index >= int(t.kacheln.size()) || a.row < 0 || a.row >= int(daten.zeilen().size()))
        return;
    const EinzelpunkteAnsicht& b = einzelpunkte::ansicht(m_variante);
    // The mark as it is stored now: the host may have changed it since the last build.
    const auto e = wisp::Wisp()
                       .box<NotenSchriftlichEintrag>(boxnames::kSchriftlichbox)
                       .get(schriftlichKey(daten.lnwID(), daten.zeilen()[std::size_t(a.row)]->sid).toStdString());
    if (b.kachelNurMarkierte && !(e && e->nachschrift.value_or(false)))
        return;
    if (!schreiben(a.row, a.task, a.subtask, t.kacheln[std::size_t(index)].wert, b.undo, b.kachelNachschriftAus))
        return;
    neuBauen();
    const EinzelpunkteRaster r = raster();
    const auto neu =
        b.kachelWieEnter ? zellen::zelleVor(r, a, nachUnten()) : zellen::naechsteOhneUmbruch(r, a, nachUnten());
    // The next cell was worked out above, so this reset matters only where there is none and the
    // selection stays: a typed digit then does not continue with the old mode.
    a.entryMode = 0;
    m_table->model().setAuswahl(neu.value_or(a));
    scrollen(neu.value_or(a));
}

void EinzelpunkteScreen::rueckgaengig()
{
    if (m_redo.empty())
        return;
    // This reference points into the undo list and is used only up to the pop. Afterwards the
    // newest step is fetched again.
    const Redo& r = m_redo.neuester();
    auto box = wisp::Wisp().box<NotenSchriftlichEintrag>(boxnames::kSchriftlichbox);
    // The whole earlier entry returns, not just the one cell, so a make-up mark that a tile
    // switched off is restored with it.
    auto kopie = std::make_shared<NotenSchriftlichEintrag>(*r.eintrag);
    // The other date's grid comes from the entry as it is now.
    const Termin anderer = m_variante.termin == Termin::Haupttermin ? Termin::Nachtermin : Termin::Haupttermin;
    if (const auto jetzt = box.get(r.eintragKey.toStdString()))
        terminRaster(*kopie, anderer) = terminRaster(*jetzt, anderer);
    try {
        // One write replaces the entry: a refused one leaves it as it is.
        box.put(r.eintragKey.toStdString(), kopie);
    } catch (const std::exception&) {
        m_table->zeigeFehler(kFehler);
        return;
    }
    // Removed only once the store has taken the entry, so a failed undo can be repeated.
    m_redo.pop();
    neuBauen();
    // The selection moves to the cell of the step that would be undone next, not to the one just
    // undone. After the last step it stays where it is.
    if (!m_redo.empty()) {
        EinzelpunkteAuswahl a = m_table->model().auswahl();
        a.task = m_redo.neuester().aufgabe;
        a.subtask = m_redo.neuester().teilaufgabe;
        a.row = m_redo.neuester().zeile;
        m_table->model().setAuswahl(a);
    }
}

void EinzelpunkteScreen::pfeilVor()
{
    const EinzelpunkteRaster r = raster();
    const EinzelpunkteAuswahl a = m_table->model().auswahl();
    // A step without wrapping does not scroll the table, while the step that acts as Enter does.
    if (einzelpunkte::ansicht(m_variante).pfeilOhneUmbruch)
        bewegen(zellen::naechsteOhneUmbruch(r, a, nachUnten()), false);
    else
        bewegen(zellen::zelleVor(r, a, nachUnten()), true);
}

void EinzelpunkteScreen::pfeilZurueck()
{
    bewegen(zellen::zelleZurueck(raster(), m_table->model().auswahl(), nachUnten()), false);
}

void installEinzelpunkteScreens()
{
    // The variants are kept by reference and live as long as the program.
    const auto seite = [](const EinzelpunkteVariante& variante) -> LnwHooks::Seite {
        // Capturing the reference binds to the variant itself, not to the parameter of the outer
        // function, so the page can still be created long after that function has returned.
        return [&variante](const LNW& lnw, RestartableTimer& timer, QWidget* parent) -> QWidget* {
            return new EinzelpunkteScreen(variante, lnw.lnwID.value_or(QString()), timer, parent);
        };
    };
    auto& seiten = lnwHooks().seiten;
    // The first index separates tasks with points (0) from exam parts (1), the second is the
    // host's page.
    seiten[0][0] = seite(einzelpunkte::kAufgaben);
    seiten[0][2] = seite(einzelpunkte::kAufgabenNT);
    seiten[1][0] = seite(einzelpunkte::kPruefungsteile);
    seiten[1][2] = seite(einzelpunkte::kPruefungsteileNT);
}

} // namespace kobrix
