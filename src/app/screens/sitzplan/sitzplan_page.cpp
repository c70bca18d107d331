/*
 * Builds the page of one seating plan and keeps it in step with the stored boxes. Taps on the
 * legend, grade tiles and tools change the page's mode and the stored one, drags and drops go to
 * the plan editor, and the box watch answers writes by calling refresh. Refresh rereads the
 * settings, then updates seats, columns and context panel in that order. Seat tiles and the
 * context panel are reused while their inputs stay the same. Steps that could destroy the widget
 * whose handler is running are mostly put off with a zero timer. Without the settings and pupil
 * boxes the page stays empty.
 */
#include "screens/sitzplan/sitzplan_page.h"

#include "models/box_keys.h"
#include "models/box_values.h"
#include "models/records/klassenbuch_eintrag.h"
#include "models/records/noten_eintrag.h"
#include "models/seating_history.h"
#include "models/sitzplan/pupil_picker.h"
#include "models/sitzplan/seat_taps.h"
#include "models/sitzplan/sitzplan_keys.h"
#include "models/timetable/get_next_day.h"
#include "platform/app_clock.h"
#include "screens/klasse/hub_hooks.h"
#include "screens/sitzplan/kachel_links.h"
#include "screens/sitzplan/plan_area.h"
#include "screens/sitzplan/plan_panels.h"
#include "screens/sitzplan/pult.h"
#include "screens/sitzplan/seat_draggable.h"
#include "screens/sitzplan/sitzplan_page_model.h"
#include "screens/sitzplan/teilungsgruppen.h"
#include "screens/stundenthema/edit_stundenplanung.h"
#include "styles/colors.h"
#include "styles/palette.h"
#include "styles/sitzplan_decorations.h"
#include "ui/bundled_image.h"
#include "ui/frameless_scroll_area.h"
#include "ui/shell/box_watch.h"
#include "ui/timed_tool_tip.h"
#include "wisp/wisp_impl.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace kobrix::sitzplan {

namespace {

// The groups of the left column, from the top.
const std::vector<std::vector<qint64>> kGruppen = {{1, 2, 3}, {4, 5}, {18, 6, 7}, {8, 9}, {10, 11}};

// One button of the tool grid. A null label takes the plan's beobachtenLabel instead, and a null
// tooltip leaves the button without a tip of its own.
struct Werkzeug {
    qint64 mode;
    const char* label;
    const char* bild;
    const char* tooltip;
};
// The order here is the order in the grid, filled two to a row.
const Werkzeug kWerkzeuge[] = {
    {14, nullptr, ":/images/beobachten.png", nullptr},
    {17, "Details", ":/images/info.png", "Detailinformationen zum Schüler aufrufen"},
    {15, "Zufall", ":/images/wuerfel.png", "Zufälligen Schüler auswählen"},
    {44, "Erinnerung", ":/images/glocke.png", "Erinnerung zum Schüler erstellen"},
};

// The colour is stored as one integer in AARRGGBB order under "color" plus the mode, so mode 8
// reads "color8". The cast keeps the low 32 bits: 4294901760 is 0xFFFF0000, opaque red. A missing
// or non-integer value gives grey.
QColor legendColor(const wisp::Box<wisp::Value>& settings, qint64 mode)
{
    const wisp::Value v = settings.get("color" + std::to_string(mode));
    return v.isInt() ? QColor::fromRgba(quint32(v.asInt())) : palette::grey;
}

QString legendText(const wisp::Box<wisp::Value>& settings, qint64 mode)
{
    return textOf(settings.get("text" + std::to_string(mode)));
}

// A cell of the left column: the deko of the cell, the legend tile in it, a
// click chooses the mode.
class LegendCell : public QWidget {
public:
    LegendCell(qint64 mode, Rundung rundung, KachelLinks* tile, std::function<void()> tapped, QWidget* parent)
        : QWidget(parent), m_rundung(rundung), m_tapped(std::move(tapped))
    {
        setObjectName(QStringLiteral("legendCell%1").arg(mode));
        setCursor(Qt::PointingHandCursor);
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        // The cell takes over the tile, which is made without a parent, so the tile is deleted
        // together with the cell.
        tile->setParent(this);
        // Mouse events pass through the tile to the cell; otherwise the tile would be the one to
        // receive the click and m_tapped would not run.
        tile->setAttribute(Qt::WA_TransparentForMouseEvents);
        layout->addWidget(tile);
    }
    void setLook(const QColor& color, qint64 gedrueckt)
    {
        const DekoBoxLinks deko = dekoBoxLinks(color, gedrueckt, m_rundung);
        // Refresh calls this for each cell after every box change, so an unchanged look must not
        // cost a repaint.
        if (deko == m_deko)
            return;
        m_deko = deko;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        paintDekoBoxLinks(p, QRectF(rect()), m_deko);
    }
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        // Releasing the button outside the cell cancels the click.
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && m_tapped)
            m_tapped();
    }

private:
    Rundung m_rundung;
    std::function<void()> m_tapped;
    DekoBoxLinks m_deko;
};

// "Note" and "Einschätzung": highlighted while active, tinted while the
// mode is 13 or lower, grey from 14 on.
class GradeTile : public QAbstractButton {
public:
    GradeTile(const QString& text, const QColor& tint, QWidget* parent) : QAbstractButton(parent), m_tint(tint)
    {
        setText(text);
        setCursor(Qt::PointingHandCursor);
        setMinimumHeight(36);
    }
    void setState(bool aktiv, qint64 mode)
    {
        // The mode is compared as well as the flag, because an inactive tile changes its fill when
        // the mode crosses from 13 to 14.
        if (aktiv == m_aktiv && mode == m_mode)
            return;
        m_aktiv = aktiv;
        m_mode = mode;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        const QRectF r = QRectF(rect()).adjusted(2, 2, -4, -2);
        if (m_aktiv)
            paintBoxDecorationSitzplan(p, r, m_tint);
        else
            p.fillRect(r, m_mode <= 13 ? m_tint : palette::grey300);
        QFont f = font();
        f.setPixelSize(13);
        f.setWeight(m_aktiv ? QFont::DemiBold : QFont::Normal);
        p.setFont(f);
        p.setPen(m_aktiv ? darken(m_tint, 0.5) : QColor(Qt::black));
        p.drawText(r, Qt::AlignCenter, text());
    }

private:
    QColor m_tint;
    bool m_aktiv = false;
    qint64 m_mode = 0;
};

} // namespace

SitzplanPage::SitzplanPage(const PlanSpec& plan, RestartableTimer* timer, QWidget* parent)
    : QWidget(parent), m_plan(plan), m_timer(timer)
{
    setObjectName(QStringLiteral("SitzplanPage"));
    auto& store = wisp::Wisp();
    // Leaves m_settings, m_area and m_right unset when a box is closed. The other methods test
    // these before they work, so such a page can still be shown and resized without harm.
    if (!store.isBoxOpen(boxnames::kSettingsboxKlasse) || !store.isBoxOpen(boxnames::kPupilbox))
        return;
    m_settings = store.box(boxnames::kSettingsboxKlasse);
    m_pupils = store.box<Pupil>(boxnames::kPupilbox);
    m_klasse = klassenPupils(m_pupils, read(m_settings, klassekeys::kKlassenID));
    // The marks are worked out once, here, from the class as it stands when the page is made;
    // refreshColumns only reads them.
    if (m_plan.checklistMarks)
        m_checklist = checklistMarks(m_klasse);
    m_countSince = sitzplan::countSince(m_settings, appNow());
    std::tie(m_faktorWidth, m_faktorHeight) = planFaktoren(m_settings, *m_plan.room);
    // This write and the mode reset below come before the watch exists, so they start no refresh
    // on a page that has no columns yet.
    writeMissingSchwellen(m_settings);
    if (m_plan.modeResetOnWindow)
        write(m_settings, sitzplankeys::kGedrueckt, 0);

    // Without the plan's own box there is no editor. The page still builds, and each use of
    // m_editor checks for null.
    if (store.isBoxOpen(m_plan.room->pieceBox)) {
        m_editor = std::make_unique<PlanEditor>(m_plan, pieceBox(), m_settings, m_pupils, &pieceHistory());
        m_editor->showTip = [this] { QTimer::singleShot(0, this, [this] { sitzplanHilfe(this); }); };
    }
    // Needs m_settings for the legend's colours and texts, and must come before the first refresh,
    // which fills the widgets made here.
    buildColumns();
    m_watch = new BoxWatch(this);
    // The plan's own box too: whatever changes its tiles (the hub's undo, a
    // template, a drop, another page of the plan) shows at once.
    for (const char* name :
         {boxnames::kNotenbox, boxnames::kSettingsboxKlasse, boxnames::kKlassenbuchbox, m_plan.room->pieceBox})
        m_watch->watch(std::string(name));
    // The tile size the page writes for others (the drag image, the
    // templates) follows from what it shows and changes nothing on it.
    m_watch->ignoreKeys(boxnames::kSettingsboxKlasse, {sitzplankeys::kPieceWidth, sitzplankeys::kPieceHeight});
    connect(m_watch, &BoxWatch::changed, this, &SitzplanPage::refresh);
    // Removed before the first refresh, so a selection left from an earlier page does not show up
    // on this one.
    if (m_plan.selectionClearedAtBuild)
        m_settings.deleteKey(sitzplankeys::kSelectedItems);
    refresh();
}

SitzplanPage::~SitzplanPage() = default;

// Fetches the box from the store on each call. The caller checks first that it is open, as the
// constructor and refreshSeats do.
wisp::Box<PieceData> SitzplanPage::pieceBox() const
{
    return wisp::Wisp().box<PieceData>(m_plan.room->pieceBox);
}

// Returns null for a mode without a tile. The lookup uses find because operator[] would add a null
// entry that refreshColumns would later dereference. The two lookups below work the same way.
KachelLinks* SitzplanPage::legendTile(qint64 mode) const
{
    const auto it = m_legend.find(mode);
    return it == m_legend.end() ? nullptr : it->second;
}

QWidget* SitzplanPage::tool(qint64 mode) const
{
    const auto it = m_tools.find(mode);
    return it == m_tools.end() ? nullptr : it->second;
}

QWidget* SitzplanPage::gradeTile(qint64 mode) const
{
    const auto it = m_gradeTiles.find(mode);
    return it == m_gradeTiles.end() ? nullptr : it->second;
}

// Makes the fixed widgets once and records them by mode in the maps that refreshColumns walks.
// Later refreshes change their state only; the context panel is the one widget here that gets
// replaced.
void SitzplanPage::buildColumns()
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);

    auto* left = new QWidget(this);
    left->setObjectName(QStringLiteral("legende"));
    auto* leftLayout = new QVBoxLayout(left);
    leftLayout->setContentsMargins(0, 4, 0, 4);
    leftLayout->setSpacing(0);
    for (const auto& gruppe : kGruppen) {
        for (std::size_t i = 0; i < gruppe.size(); ++i) {
            const qint64 mode = gruppe[i];
            // Rounds the outer corners of a group only. {1, 2, 3} gives Oben, Keine, Unten and {4,
            // 5} gives Oben, Unten. The first cell is tested first, so a group of one would get
            // Oben.
            const Rundung rundung = i == 0 ? Rundung::Oben : (i + 1 == gruppe.size() ? Rundung::Unten : Rundung::Keine);
            auto* tile =
                new KachelLinks(legendColor(m_settings, mode), mode, m_modus, legendText(m_settings, mode), false);
            auto* cell = new LegendCell(
                mode, rundung, tile, [this, mode] { modusGewaehlt(mode); }, left);
            // The equal stretch of 1 shares the column's height evenly among the cells of all
            // groups.
            leftLayout->addWidget(cell, 1);
            m_legend[mode] = tile;
            m_legendCells[mode] = cell;
        }
        leftLayout->addSpacing(6);
    }
    // The three columns keep their shares whatever their content asks for.
    left->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    // The columns divide the width as 6 : 46 : 7, 59 parts in all. A page 1180 pixels wide gives
    // 120, 920 and 140.
    row->addWidget(left, 6);

    m_area = new PlanArea(this);
    // Seat positions are fractions of the board and tile sizes follow from it, so a new board size
    // needs only the seats laid out again.
    connect(m_area, &PlanArea::boardResized, this, [this] { refreshSeats(); });
    connect(m_area, &PlanArea::backgroundTapped, this, &SitzplanPage::backgroundTapped);
    connect(m_area, &PlanArea::dropped, this, [this](qint64 id, double fx, double fy) {
        if (!m_editor)
            return;
        m_editor->drop(id, fx, fy);
        // Waits for the event loop, so tiles are not deleted while the drop that concerns them is
        // still being handled.
        QTimer::singleShot(0, this, [this] { refresh(); });
    });
    m_area->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    row->addWidget(m_area, 46);

    auto* right = new QWidget(this);
    right->setObjectName(QStringLiteral("rechts"));
    m_right = new QVBoxLayout(right);
    m_right->setContentsMargins(2, 4, 2, 4);
    m_right->setSpacing(4);
    const std::pair<qint64, const char*> noten[] = {{12, "Note"}, {13, "Einschätzung"}};
    for (const auto& [mode, text] : noten) {
        auto* tile = new GradeTile(QString::fromUtf8(text), mode == 12 ? palette::lightBlue : palette::green100, right);
        tile->setObjectName(mode == 12 ? QStringLiteral("note") : QStringLiteral("einschaetzung"));
        if (mode == 13)
            tile->setToolTip(QStringLiteral("unverbindliche Einschätzung vornehmen"));
        // The init capture copies the mode out of the structured binding, which a C++17 lambda
        // cannot capture by name.
        connect(tile, &QAbstractButton::clicked, this, [this, mode = mode] { modusGewaehlt(mode); });
        m_right->addWidget(tile);
        m_gradeTiles[mode] = tile;
    }
    m_right->addStretch(1);

    auto* grid = new QWidget(right);
    grid->setObjectName(QStringLiteral("werkzeuge"));
    // The tool grid's tips come after a second.
    constexpr int kToolTipDelay = 1000;
    if (m_plan.toolTips) {
        // Qt passes a tip request up to the parent when a widget has no tip, so this text also
        // appears over tool 14, the one without its own.
        grid->setToolTip(QStringLiteral("Schüler für Beobachtungszeitraum markieren"));
        showToolTipAfter(grid, kToolTipDelay);
    }
    auto* gridLayout = new QGridLayout(grid);
    gridLayout->setContentsMargins(0, 0, 0, 0);
    gridLayout->setSpacing(2);
    int index = 0;
    for (const Werkzeug& w : kWerkzeuge) {
        auto* button = new QToolButton(grid);
        button->setObjectName(QStringLiteral("werkzeug%1").arg(w.mode));
        button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        button->setAutoRaise(true);
        button->setCheckable(true);
        button->setIcon(bundledIcon(QString::fromLatin1(w.bild)));
        button->setIconSize(QSize(28, 28));
        button->setText(w.label ? QString::fromUtf8(w.label) : QString::fromUtf8(m_plan.beobachtenLabel));
        if (m_plan.toolTips && w.tooltip) {
            button->setToolTip(QString::fromUtf8(w.tooltip));
            showToolTipAfter(button, kToolTipDelay);
        }
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        const qint64 mode = w.mode;
        connect(button, &QToolButton::clicked, this, [this, mode] {
            // The draw has its own entry because it sets the mode itself and starts timers; the
            // other tools simply choose a mode.
            if (mode == 15)
                zufall();
            else
                modusGewaehlt(mode);
        });
        // Index 0 to 3 becomes row index / 2 and column index % 2, so the third button (index 2)
        // starts the second row.
        gridLayout->addWidget(button, index / 2, index % 2);
        m_tools[mode] = button;
        ++index;
    }
    m_right->addWidget(grid);
    right->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    row->addWidget(right, 7);
    // An empty placeholder at index 2, below the two grade tiles and above the stretch.
    // refreshContext swaps panels by replacing the current widget, so there must be one from the
    // start and the index must match the number of grade tiles.
    m_right->insertWidget(2, new QWidget(right));
    m_context = m_right->itemAt(2)->widget();
}

// With `store` false only this page changes its mode and kGedrueckt keeps its old value. The
// page's mode and the stored one can therefore differ, and refreshColumns uses both.
void SitzplanPage::setModus(qint64 mode, bool store)
{
    m_modus = mode;
    if (store)
        write(m_settings, sitzplankeys::kGedrueckt, mode);
}

void SitzplanPage::modusGewaehlt(qint64 mode)
{
    if (!m_settings)
        return;
    // The new mode depends on the current one as well as on the tapped one, so m_modus must not be
    // changed before this call.
    setModus(naechsterModus(m_modus, mode), true);
    // Tests the mode just set, so the selection goes when edit mode is left and stays while it
    // lasts.
    if (m_plan.selectionClearedAtBuild && m_modus != kBearbeiten)
        m_settings.deleteKey(sitzplankeys::kSelectedItems);
    refresh();
}

void SitzplanPage::backgroundTapped()
{
    if (!m_settings)
        return;
    // A tap beside the seats drops the current mode but does not end edit mode; there it only
    // clears the selection.
    if (m_modus != kBearbeiten)
        setModus(0, true);
    m_settings.put(sitzplankeys::kSelectedItems, wisp::Value());
    refresh();
}

void SitzplanPage::setZiehung(std::function<std::size_t(std::size_t)> pick, double zeitFaktor)
{
    m_pick = std::move(pick);
    m_zeitFaktor = zeitFaktor;
}

// Draws a pupil several times in a row, at set delays, and then returns the page to mode 0. Each
// draw writes its result to kZufall in the settings box, and the watch on that box brings it onto
// the plan.
void SitzplanPage::zufall()
{
    // Mode 15 means a draw is still running; a second tap would mix a second set of timers into
    // it.
    if (!m_settings || m_modus == 15)
        return;
    const QString klassenID = read(m_settings, klassekeys::kKlassenID);
    // Checked before the mode changes, so a plan with no placed pupil stays in its present mode
    // instead of waiting for the reset.
    if (platzierte(klassenPupils(m_pupils, klassenID), *m_plan.room).empty())
        return;
    setModus(15, true);
    // Reads the candidates anew for each draw, since pupils may lose their places between two
    // ticks. The class is fixed at the start, so a later change of kKlassenID does not move the
    // draw to another class.
    const auto ziehen = [this, klassenID] {
        std::vector<qint64> kandidaten = platzierte(klassenPupils(m_pupils, klassenID), *m_plan.room);
        if (kandidaten.empty())
            return;
        std::shuffle(kandidaten.begin(), kandidaten.end(), m_random);
        // After the shuffle the first entry is already random, so index 0 serves without m_pick. A
        // pick beyond the end is limited to the last entry: 5 among 3 candidates becomes 2. The
        // empty list was sent away above, as size() - 1 would wrap around.
        const std::size_t i = m_pick ? std::min(m_pick(kandidaten.size()), kandidaten.size() - 1) : 0;
        write(m_settings, sitzplankeys::kZufall, kandidaten[i]);
    };
    const ZufallsZiehung& z = m_plan.ziehung;
    for (int i = 0; i < z.ticks; ++i) {
        const int delay = int((i < z.fastTicks ? i * z.fastMs : z.slowMs) * m_zeitFaktor);
        // A delay of 0, as for the first fast tick, draws at once, so a pupil is chosen before
        // this method returns. The timers are bound to the page and die with it.
        if (delay == 0)
            ziehen();
        else
            QTimer::singleShot(delay, this, ziehen);
    }
    QTimer::singleShot(int(z.resetMs * m_zeitFaktor), this, [this] {
        // Changes the page's mode only; the stored mode is left as it is.
        setModus(0, false);
        refresh();
    });
    refresh();
}

// Called on show and on resize, because the page may get its size before it belongs to its final
// window. An unchanged window size ends it early, so a resize of the page alone costs nothing
// here.
void SitzplanPage::takeWindow()
{
    const QSize size = window()->size();
    if (size == m_window)
        return;
    // The first size is not a change of the window, so it must not reset the mode. This has to be
    // read before m_window is overwritten.
    const bool first = m_window.isEmpty();
    m_window = size;
    m_klein = kleinerBildschirm(QSizeF(size));
    // Both modes are tested because edit mode may already be stored while m_modus still lags
    // behind until the next refresh.
    if (m_plan.modeResetOnWindow && !first && m_settings && m_modus != kBearbeiten &&
        read(m_settings, sitzplankeys::kGedrueckt) != kBearbeiten)
        setModus(0, true);
    refreshColumns();
    // The panels take their heights from the window.
    refreshContext();
}

void SitzplanPage::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    takeWindow();
}

void SitzplanPage::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    takeWindow();
}

void SitzplanPage::refresh()
{
    if (!m_settings || !m_settings.isOpen() || !wisp::Wisp().isBoxOpen(boxnames::kKlassenbuchbox))
        return;
    // Edit mode is the only stored mode the page takes over. Other values of kGedrueckt leave
    // m_modus alone, which lets the page's mode differ from the stored one.
    if (read(m_settings, sitzplankeys::kGedrueckt) == kBearbeiten)
        m_modus = kBearbeiten;
    // Without a stored date the current time stands in. Both dates must be set before
    // refreshContext, which compares them and hands them to the info box.
    const auto datum = read(m_settings, klassekeys::kDatum);
    m_datum = datum ? datum->toQDateTime() : appNow();
    m_letzteStunde = m_datum.addDays(-getLastUnterrichtDay(m_datum.date()));
    m_faktorWidth = read(m_settings, DoubleKey{m_plan.room->faktorWidth, 1.0});
    m_faktorHeight = read(m_settings, DoubleKey{m_plan.room->faktorHeight, 1.0});
    refreshSeats();
    refreshColumns();
    refreshContext();
}

// Matches the tiles on the board to the seats in the plan's box: it reuses a tile where the key
// and pupil still fit, makes the missing ones and deletes the rest. It may run at any time, as a
// closed box or a missing board ends it.
void SitzplanPage::refreshSeats()
{
    if (!m_settings || !m_settings.isOpen() || !m_area || !wisp::Wisp().isBoxOpen(m_plan.room->pieceBox))
        return;
    const QSizeF board = m_area->boardSize();
    const PlanSizes sizes = planSizes(board, m_faktorWidth, m_faktorHeight);
    // Before the first layout the board is empty, and sizes taken from it would overwrite the
    // stored ones. The -1 stands for a missing entry and equals no real tile size, so the first
    // layout stores its values; later ones write only on a change.
    if (!board.isEmpty()) {
        if (read(m_settings, DoubleKey{sitzplankeys::kPieceWidth, -1}) != sizes.tile.width())
            write(m_settings, DoubleKey{sitzplankeys::kPieceWidth, 0}, sizes.tile.width());
        if (read(m_settings, DoubleKey{sitzplankeys::kPieceHeight, -1}) != sizes.tile.height())
            write(m_settings, DoubleKey{sitzplankeys::kPieceHeight, 0}, sizes.tile.height());
    }
    const auto box = pieceBox();
    const std::vector<Sitz> plan = sitze(box);
    std::vector<qint64> sids;
    for (const Sitz& s : plan)
        if (s.id >= 0)
            sids.push_back(s.id);
    auto& store = wisp::Wisp();
    const auto register_ = store.box<KlassenbuchEintrag>(boxnames::kKlassenbuchbox);
    const auto noten = store.box<NotenEintrag>(boxnames::kNotenbox);
    // The facts are worked out anew when the seated pupils or the inputs
    // from the settings changed; after writes to the register or the grades
    // they follow them (a register write costs its pupil's facts); a tile
    // size step keeps them.
    const SeatFactsInput input = seatFactsInput(m_settings, m_countSince);
    // Asked before clear() below, which forgets the pending writes.
    const bool geschrieben = m_factsWatch.stale(register_, noten);
    // The lists are compared with their order, so the same pupils in another order also count as a
    // change.
    if (!m_facts || m_factsSids != sids || !(m_factsInput == input)) {
        m_facts = SeatFacts(register_, noten, sids, input);
        m_factsSids = sids;
        m_factsInput = input;
    } else if (geschrieben) {
        m_facts->nachfuehren(register_, noten, m_factsWatch.notenStale());
    }
    // Runs after a full rebuild too, since that has already read the latest records; otherwise the
    // next refresh would apply the same writes once more.
    m_factsWatch.clear();
    const SeatLooks looks(m_settings, m_pupils, *m_facts);
    // A selection is shown in edit mode only.
    const bool bearbeiten = read(m_settings, sitzplankeys::kGedrueckt) == kBearbeiten;

    std::map<qint64, PieceDraggable*> keep;
    std::map<qint64, PultDraggable*> keepDesks;
    bool moved = false;
    // Moves a tile and tells whether it was visible at another place before. A tile hidden by its
    // drag does not count.
    const auto moveTo = [](QGraphicsItem* tile, QPointF pos) {
        const bool shownElsewhere = tile->isVisible() && tile->pos() != pos;
        tile->setPos(pos);
        return shownElsewhere;
    };
    // The class's pupils for the new tiles, read once for all of them.
    std::optional<std::vector<std::shared_ptr<Pupil>>> klasse;
    // Tiles still in use move from m_seats and m_desks to the keep maps. Whatever remains in the
    // old maps after the loop has lost its place in the plan and is deleted.
    for (const Sitz& s : plan) {
        if (s.id == PieceData::kDeskSid) {
            PultDraggable* desk = nullptr;
            if (const auto it = m_desks.find(s.key); it != m_desks.end()) {
                desk = it->second;
                m_desks.erase(it);
            } else {
                const qint64 key = s.key;
                desk = new PultDraggable(sizes.desk, [this, key] {
                    if (m_editor)
                        m_editor->deskDragStarted(key);
                    // Looks the desk up by key instead of holding a pointer, because refreshes may
                    // have replaced or removed it.
                    if (const auto it = m_desks.find(key); it != m_desks.end())
                        it->second->hide();
                    QTimer::singleShot(0, this, [this] { refresh(); });
                });
                m_area->planScene()->addItem(desk);
            }
            // moveTo stands before the ||. The other way round, the first moved tile would make
            // the short circuit skip setPos for the later ones. The same holds for the seats
            // below.
            moved = moveTo(desk, QPointF(s.x * board.width(), s.y * board.height())) || moved;
            // Brings back a tile that was hidden when its drag began but whose place is still in
            // the plan.
            desk->setVisible(true);
            desk->setSize(sizes.desk);
            desk->refreshLook();
            keepDesks[s.key] = desk;
            continue;
        }
        // Each negative id other than the desk's counts as a seat without a pupil, so two such ids
        // do not make the tile look changed.
        const qint64 id = s.id < 0 ? -1 : s.id;
        PieceDraggable* item = nullptr;
        if (const auto it = m_seats.find(s.key); it != m_seats.end()) {
            item = it->second;
            m_seats.erase(it);
            // The pupil is part of the options a tile is built with, so another pupil on the same
            // seat needs a new tile.
            if (item->taps().options().pupilId != id) {
                delete item;
                item = nullptr;
            }
        }
        if (!item) {
            PieceDraggableOptions options;
            options.pieceKey = s.key;
            options.size = sizes.tile;
            options.pupilId = id;
            if (!klasse && store.isBoxOpen(boxnames::kPupilbox))
                klasse = klassenPupils(store.box<Pupil>(boxnames::kPupilbox), read(m_settings, klassekeys::kKlassenID));
            options.klasse = klasse;
            options.onAssignPupil = [this](std::optional<qint64> key, qint64 pupilId) {
                if (key && m_editor)
                    m_editor->update(*key, pupilId);
                refresh();
            };
            const qint64 key = s.key;
            options.onDragStarted = [this, key] {
                if (m_editor)
                    m_editor->seatDragStarted(key);
                // The tile is off the plan while it is dragged: it hides at
                // once, the next refresh takes it away.
                if (const auto it = m_seats.find(key); it != m_seats.end())
                    it->second->hide();
                QTimer::singleShot(0, this, [this] { refresh(); });
            };
            item = new PieceDraggable(options);
            m_area->planScene()->addItem(item);
        }
        moved = moveTo(item, QPointF(s.x * board.width(), s.y * board.height())) || moved;
        item->setVisible(true);
        item->setSize(sizes.tile);
        item->setLook(
            looks.look(PieceInput{bearbeiten && sitzAusgewaehlt(m_plan, m_settings, s.key), id, m_modus, {}}));
        item->setDragLook(looks.dragLook(id));
        keep[s.key] = item;
    }
    // Deleting a graphics item also takes it out of its scene, so no separate removal is needed.
    for (const auto& [key, item] : m_seats)
        delete item;
    m_seats = std::move(keep);
    for (const auto& [key, desk] : m_desks)
        delete desk;
    m_desks = std::move(keepDesks);
    // Tiles moved by the data (a group move, an undo) repaint the whole plan:
    // the view left parts of their old places painted.
    if (moved)
        m_area->viewport()->update();
    m_area->setHintShown(box.isEmpty());
    m_area->setName(getRaumText(m_settings, read(m_settings, sitzplankeys::kRaumSitzplan)), m_plan.nameGrey);
}

void SitzplanPage::refreshColumns()
{
    if (!m_settings || !m_settings.isOpen() || !m_right)
        return;
    const qint64 gedrueckt = read(m_settings, sitzplankeys::kGedrueckt);
    for (const auto& [mode, tile] : m_legend) {
        // Modes 8 to 11 map to entries 0 to 3 of m_checklist. The range test comes first and keeps
        // other modes from indexing outside the array.
        const bool marked = mode >= 8 && mode <= 11 && m_checklist[std::size_t(mode - 8)];
        tile->setState(m_modus, legendText(m_settings, mode), marked);
        // The tile follows the page's mode, while the cell around it follows the stored one. The
        // cast holds because buildColumns puts only LegendCell objects into this map, under the
        // same keys as m_legend.
        static_cast<LegendCell*>(m_legendCells[mode])->setLook(legendColor(m_settings, mode), gedrueckt);
    }
    for (const auto& [mode, tile] : m_gradeTiles) {
        static_cast<GradeTile*>(tile)->setState(m_modus == mode, m_modus);
        tile->setVisible(gedrueckt != kBearbeiten);
    }
    QFont f = font();
    // The window width is 0 until the first show, and Qt accepts only pixel sizes above 0.
    f.setPixelSize(std::max(1, int(labelFontSize(m_window.width()))));
    for (const auto& [mode, tool] : m_tools) {
        auto* button = static_cast<QToolButton*>(tool);
        // A checkable button toggles itself on each click, so its state is set back to what the
        // mode says.
        button->setChecked(m_modus == mode);
        button->setFont(f);
        if (mode == 14)
            button->setText(m_plan.beobachtenHiddenOnSmallScreen && m_klein
                                ? QString()
                                : QString::fromUtf8(m_plan.beobachtenLabel));
        // Hides the whole grid, which is the parent of every tool button.
        tool->parentWidget()->setVisible(gedrueckt != kBearbeiten);
    }
}

void SitzplanPage::refreshContext()
{
    if (!m_right)
        return;
    const qint64 gedrueckt = read(m_settings, sitzplankeys::kGedrueckt);
    // The panel of the mode; edit mode's panel comes with the plan editor.
    const qint64 key = (m_modus >= 8 && m_modus <= 13) ? m_modus : (gedrueckt == kBearbeiten ? 16 : 0);
    // A panel is made anew when what it shows changes; box changes that
    // leave its inputs alone keep it (and a text being typed in it).
    const QString bearbeitung = key == kBearbeiten
                                    ? QString::number(int(m_editState.mehrere)) +
                                          QString::number(int(m_settings.get(sitzplankeys::kSelectedItems).isList())) +
                                          QString::number(int(!selectedItems(m_settings).empty()))
                                    : QString();
    // Joins the inputs into one text to compare. In edit mode it starts with three flags: "101"
    // means several tiles are being chosen, no list is stored and something is selected. Going
    // from one selected tile to two leaves the text the same, so the panel stays.
    const QString eingaben =
        bearbeitung + QLatin1Char('/') + QString::number(key) + QLatin1Char('/') + QString::number(int(m_infoZeigen)) +
        QLatin1Char('/') + m_datum.date().toString(Qt::ISODate) + QLatin1Char('/') +
        m_letzteStunde.date().toString(Qt::ISODate) + QLatin1Char('/') + QString::number(m_window.height());
    if (eingaben == m_contextEingaben)
        return;
    m_contextEingaben = eingaben;
    QWidget* panel = nullptr;
    QWidget* parent = m_context->parentWidget();
    if (key >= 8 && key <= 11) {
        panel = new ChecklistPanel(
            key,
            [this] {
                // The text of inputs contains slashes and so is not empty; clearing the stored one
                // forces a new panel at the next refresh.
                m_contextEingaben.clear();
                refresh();
            },
            parent);
        // At a window height of 800 this gives 288. At 300 it would be 108, so the minimum of 120
        // applies.
        panel->setFixedHeight(std::max(120, int(0.36 * m_window.height())));
    } else if (key == 12 || key == 13) {
        panel = notenHinweis(key, parent);
    } else if (key == kBearbeiten && m_editor) {
        // The panel works on m_editState directly, so choices made in it outlive the panel, which
        // is made anew after each action.
        auto* edit = new SitzplanEditPanel(
            m_plan, *m_editor, m_editState,
            [this] {
                m_contextEingaben.clear();
                QTimer::singleShot(0, this, [this] { refresh(); });
            },
            parent);
        // 70 % of the window high (388 at least while several tiles are
        // being chosen); what does not fit scrolls.
        QScrollArea* scroll = framelessScrollArea(QStringLiteral("editPanelScroll"), parent);
        scroll->setWidget(edit);
        scroll->setFixedHeight(std::max(m_editState.mehrere ? 388 : 0, int(0.7 * m_window.height())));
        panel = scroll;
    } else if (key == kBearbeiten) {
        // Edit mode without an editor, as the plan's box was closed when the page was made, shows
        // an empty panel.
        panel = new QWidget(parent);
    } else {
        InfoBoxOptions options;
        options.plan = &m_plan;
        options.zeigen = m_infoZeigen;
        options.datum = m_datum.date();
        options.letzteStunde = m_letzteStunde.date();
        options.umschalten = [this] {
            // The flag is part of the compared inputs, so this change alone makes refreshContext
            // build a new info box.
            m_infoZeigen = !m_infoZeigen;
            QTimer::singleShot(0, this, [this] { refreshContext(); });
        };
        options.oeffnen = [this] {
            // Opens the screen only after the info box's click handler has returned, since the
            // refresh afterwards may replace that box.
            QTimer::singleShot(0, this, [this] {
                createEditPlanungScreen(this);
                refresh();
            });
        };
        panel = new InfoBox(options, parent);
        panel->setMinimumHeight(std::max(120, int(0.3 * m_window.height())));
    }
    // The layout hands back the item that held the old panel; it is ours.
    delete m_right->replaceWidget(m_context, panel);
    // Not deleted at once, because the call may come from the old panel itself: the checklist
    // panel's callback runs refresh directly.
    m_context->deleteLater();
    m_context = panel;
}

void installSitzplanSeiten()
{
    // The page keeps a reference to the spec, so the spec must outlive it. The main plan is
    // recognised by its address, which works only because planSpec returns the table itself; a
    // copy with equal contents would get no timer.
    hubHooks().sitzplanSeite = [](int raum, RestartableTimer& timer, QWidget* parent) -> QWidget* {
        const PlanSpec& plan = planSpec(raum);
        return new SitzplanPage(plan, &plan == &kHauptplanTabelle ? &timer : nullptr, parent);
    };
}

} // namespace kobrix::sitzplan
