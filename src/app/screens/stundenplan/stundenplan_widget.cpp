/*
 * Joins the weekly grid to the table view, the boxes and the user's gestures. refresh reads the
 * window size, options and time, has StundenplanTableModel load a new plan and then caps the
 * table's height at what that plan asks for. The table model translates the plan's cells into text
 * runs, borders and pixel sizes whenever the view wants them. A tap opens the slot's class; a
 * double tap or long press opens the slot dialog, followed by another refresh. What the grid shows
 * is therefore the state of the last refresh.
 */
#include "screens/stundenplan/stundenplan_widget.h"

#include "models/box_keys.h"
#include "models/folders/change_to_class.h"
#include "platform/app_clock.h"
#include "screens/stundenplan/edit_stundenplan.h"
#include "styles/light_theme.h"
#include "styles/palette.h"
#include "styles/theme_colors.h"
#include "ui/fixed_column_table.h"
#include "ui/paged_view.h"
#include "ui/window_size.h"

#include <QResizeEvent>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>

namespace kobrix {

namespace {

TextRun run(const GridText& text)
{
    TextRun r;
    r.text = text.text;
    r.weight = text.bold ? QFont::Bold : QFont::Normal;
    r.italic = text.italic;
    r.pixelSize = text.pixelSize;
    r.color = text.color;
    return r;
}

// Rounds to the nearest whole pixel, 26.4 to 26; the floor of 1 keeps a row or column from
// vanishing.
int pixels(double value)
{
    return std::max(1, static_cast<int>(std::lround(value)));
}

} // namespace

// The new plan is loaded aside, so its row count is known before refresh is called and the old
// plan stays whole until the swap. The sizes are taken from m_plan after the move, as next no
// longer holds the rows then.
void StundenplanTableModel::update(const std::function<void(StundenplanModel&)>& load, double width)
{
    StundenplanModel next;
    load(next);
    const int rows = next.rowCount();
    refresh(rows, 6, [&] {
        m_plan = std::move(next);
        m_sizes = m_plan.sizes(width);
    });
}

int StundenplanTableModel::rowCount(const QModelIndex& parent) const
{
    // A valid parent is a cell, and cells of a flat table have no children.
    return parent.isValid() ? 0 : m_plan.rowCount();
}

int StundenplanTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : 6;
}

void StundenplanTableModel::cell(int row, int column, TableCell& cell) const
{
    cell.padding = QMargins(4, 0, 2, 0);
    if (column == 0) {
        const GridFirstColumnCell c = m_plan.firstColumnCell(row);
        cell.background = c.background;
        cell.borders = c.lines;
        cell.alignment = Qt::AlignCenter;
        cell.padding = QMargins(2, 0, 2, 0);
        // A break shrunk to a line keeps only its background and borders.
        if (c.text.text.isEmpty())
            return;
        cell.pixelSize = c.text.pixelSize;
        cell.runs.push_back(run(c.text));
        if (c.shrink)
            cell.minPixelSize = 12;
        if (!c.begin.text.isEmpty()) {
            // The begin stands at the bottom, the number fills the space above it.
            cell.secondLine.push_back(run(c.begin));
            // Replaces the 12 set just above, so it has to come second: number and time share one
            // cell and may shrink further.
            cell.minPixelSize = 6;
        }
        return;
    }
    const GridDayCell c = m_plan.dayCell(row, column);
    cell.background = c.background;
    cell.borders = c.lines;
    cell.fade = true;
    if (c.first.text.isEmpty() && c.second.text.isEmpty())
        return;
    cell.pixelSize = c.second.pixelSize;
    if (!c.first.text.isEmpty())
        cell.runs.push_back(run(c.first));
    if (!c.second.text.isEmpty()) {
        // The blank goes into this copy, giving "9c" and " Physik"; the plan's text stays without
        // it.
        TextRun second = run(c.second);
        if (!c.first.text.isEmpty())
            second.text.prepend(u' ');
        cell.runs.push_back(second);
    }
    // With rooms switched on, a slot without a room still gets its second line, only empty.
    if (!c.room.text.isEmpty() || m_plan.options().raumeZeigen) {
        cell.secondLine.push_back(run(c.room));
        // Label and room shrink together to fit the cell.
        cell.minPixelSize = 5;
    }
}

void StundenplanTableModel::headerCell(int column, TableCell& cell) const
{
    const GridHeaderCell c = m_plan.headerCell(column);
    cell.background = LightTheme::theme().primaryColor;
    cell.borders = c.lines;
    cell.pixelSize = c.text.pixelSize;
    cell.alignment = column == 0 ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignVCenter;
    cell.runs.push_back(run(c.text));
    cell.fade = true;
}

int StundenplanTableModel::columnWidth(int column) const
{
    return pixels(column == 0 ? m_sizes.firstColumn : m_sizes.dayColumn);
}

int StundenplanTableModel::rowHeight(int row) const
{
    return pixels(m_plan.rowHeight(row));
}

int StundenplanTableModel::headerHeight() const
{
    return pixels(m_sizes.header);
}

// Day cells take all three gestures even when empty, since a double tap or long press is how an
// empty slot gets filled.
CellTableModel::Gestures StundenplanTableModel::gestures(int row, int column) const
{
    if (row < 0 || column == 0)
        return {};
    return Tap | DoubleTap | LongPress;
}

StundenplanWidget::StundenplanWidget(RestartableTimer& timer, QWidget* parent, wisp::WispImpl& store)
    : QWidget(parent), m_timer(timer), m_store(store),
      m_tafel(store.box<StundentafelEintrag>(boxnames::kStundentafelbox)),
      m_stundenplan(store.box<StundenplanData>(boxnames::kStundenplanbox)),
      m_klassen(store.box<KlasseData>(boxnames::kKlassenbox)),
      m_settings(store.box<wisp::Value>(boxnames::kSettingsbox)), m_model(new StundenplanTableModel(this)),
      m_table(new FixedColumnTable(this))
{
    setObjectName(QStringLiteral("StundenplanWidget"));
    // Must run before the first refresh: a missing option reads as on, so a new settings box would
    // otherwise show rooms and times at once.
    writeStundenplanDefaults(m_settings);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // The table grows to the height it asks for; the rest stays free below it.
    layout->addWidget(m_table, 1);
    layout->addStretch(0);
    m_table->setObjectName(QStringLiteral("stundenplanTable"));
    // A drag over the table scrolls it; it never turns the home screen's page.
    m_table->setProperty(PagedView::kOwnDragsProperty, true);
    m_table->setFixedColumnCount(1);
    m_table->setScrollBarThickness(4);
    m_table->setRowSeparator(palette::black12, 1);
    // Fills the model before the table gets it, so the table starts with rows and sizes in place.
    refresh();
    m_table->setModel(m_model);
    connect(m_table, &FixedColumnTable::cellTapped, this, [this](int row, int column) {
        if (column > 0)
            tapCell(row, column);
    });
    auto edit = [this](int row, int column) {
        if (column > 0)
            editCell(row, column);
    };
    connect(m_table, &FixedColumnTable::cellDoubleTapped, this, edit);
    // While a tap waits to tell itself from a double tap, its class is made
    // ready without writing anything; a double tap drops it.
    connect(m_table, &FixedColumnTable::cellTapWaiting, this, [this](int row, int column) {
        if (column > 0)
            if (const auto klasse = plan().klasseToOpen(row, column))
                prepareClass(klasse, m_timer);
    });
    connect(m_table, &FixedColumnTable::cellTapDropped, this, [] { dropPreparedClass(); });
    connect(m_table, &FixedColumnTable::cellLongPressed, this, edit);
}

StundenplanWidget::~StundenplanWidget()
{
    // Model and table are both children and are deleted after this body. Detaching first means the
    // table no longer refers to the model while they go.
    m_table->setModel(nullptr);
}

void StundenplanWidget::refresh()
{
    const QSizeF window = windowSizeOf(this);
    const QString theme = read(m_settings, settingskeys::kTheme);
    m_model->update(
        [&](StundenplanModel& m) {
            m.load(m_tafel, m_stundenplan, m_klassen, readStundenplanOptionen(m_settings), appNow(), window, theme);
        },
        width());
    // Follows the update because the height is computed from the plan just loaded.
    m_table->setMaximumHeight(tableHeight());
}

int StundenplanWidget::tableHeight() const
{
    // The width changes only the day columns in these sizes; the height comes from the window, the
    // options and the rows.
    return pixels(plan().sizes(width()).tableHeight);
}

void StundenplanWidget::tapCell(int row, int weekday)
{
    // Duties, free entries and links to deleted classes give null, so a tap on them does nothing.
    const auto klasse = plan().klasseToOpen(row, weekday);
    if (!klasse)
        return;
    changeToClass(this, klasse, m_timer);
}

void StundenplanWidget::editCell(int row, int weekday)
{
    // Row goes before weekday; both are int, so swapped arguments would still compile. The call
    // returns once the dialog has closed, so the refresh below already sees a saved slot.
    EditStudenplan(this, row, weekday, wochentagName(weekday), m_store);
    refresh();
}

void StundenplanWidget::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The day columns divide the width among them, so a new width needs new sizes; a change of
    // height alone does not reload.
    if (event->size().width() != event->oldSize().width())
        refresh();
}

} // namespace kobrix
