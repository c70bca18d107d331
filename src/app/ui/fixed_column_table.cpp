/*
 * Shows one model in two table views side by side, so that the leading columns stay put while the
 * rest scroll sideways. Both views hold all columns and hide those of the other part; they share
 * one delegate, one selection model and their vertical scroll position. The model supplies the
 * sizes, which are copied into both views whenever it reports a change. Mouse events on the cells
 * and headers are caught by an event filter, turned into a target cell and fed to a gesture
 * recogniser, whose callbacks emit the table's signals or scroll it.
 */
#include "ui/fixed_column_table.h"

#include "styles/palette.h"
#include "ui/press_gesture.h"

#include <QAbstractItemDelegate>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLinearGradient>
#include <QMetaMethod>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTableView>

#include <cmath>

namespace kobrix {

namespace {

constexpr int kShadowWidth = 6;
const QColor kShadow = palette::black15;

// `along` is the direction the shadow's edge runs in, so the fade goes across it: left to right
// for Vertical, top to bottom for Horizontal. QRect::right() is the last pixel inside, hence the +
// 1: a strip of 6 from 0 ends at 5 and the gradient at 6.
void paintShadow(QPainter& painter, const QRect& strip, Qt::Orientation along)
{
    // Keeps the colour and drops only the alpha, so the fade doesn't pass through another shade.
    QColor clear = kShadow;
    clear.setAlpha(0);
    QLinearGradient gradient = along == Qt::Vertical ? QLinearGradient(strip.left(), 0, strip.right() + 1, 0)
                                                     : QLinearGradient(0, strip.top(), 0, strip.bottom() + 1);
    gradient.setColorAt(0, kShadow);
    gradient.setColorAt(1, clear);
    painter.fillRect(strip, gradient);
}

} // namespace

// Paints every cell and header cell from the model's descriptions.
class CellDelegate final : public QAbstractItemDelegate {
public:
    explicit CellDelegate(QObject* parent) : QAbstractItemDelegate(parent) {}

    void setModel(const CellTableModel* model) { m_model = model; }
    void setBaseFont(const QFont& font) { m_fonts.setBase(font); }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        // The cast isn't checked: the views must be given a CellTableModel directly, not a proxy
        // over one.
        const auto* model = static_cast<const CellTableModel*>(index.model());
        // The cell object is reused from call to call; without the reset, what the previous cell
        // had set could show up in this one.
        m_cell.reset();
        model->cell(index.row(), index.column(), m_cell);
        paintTableCell(*painter, option.rect, m_cell, m_fonts);
        // The line lies inside the cell at its bottom: with bottom() at 23 and a width of 2 it
        // covers rows 22 and 23.
        if (separatorWidth > 0 && separator.alpha() > 0)
            painter->fillRect(QRect(option.rect.left(), option.rect.bottom() - separatorWidth + 1, option.rect.width(),
                                    separatorWidth),
                              separator);
        // Painted last, over the content, so an opaque selection colour would cover the text. An
        // invalid colour, the default, shows no selection.
        if ((option.state & QStyle::State_Selected) && selection.isValid())
            painter->fillRect(option.rect, selection);
    }

    const CellTableModel* model() const { return m_model; }

    // Paints the band cell that starts at `column` into the band, `rect`
    // being that column's rectangle there; returns the columns it spans.
    int paintBand(QPainter& painter, const QRect& rect, int column, const QHeaderView& header) const
    {
        if (!m_model)
            return 0;
        m_cell.reset();
        const int span = m_model->headerBandCell(column, m_cell);
        if (span <= 0)
            return 0;
        int width = 0;
        // Hidden columns add nothing, so a span that runs past the fixed columns gets only the
        // width shown in this part: columns of 40 and 60 with a hidden third make 100.
        for (int c = column; c < column + span && c < header.count(); ++c)
            if (!header.isSectionHidden(c))
                width += header.sectionSize(c);
        paintTableCell(painter, QRect(rect.left(), rect.top(), width, rect.height()), m_cell, m_fonts);
        return span;
    }

    void paintHeader(QPainter& painter, const QRect& rect, int column) const
    {
        if (!m_model)
            return;
        m_cell.reset();
        m_model->headerCell(column, m_cell);
        paintTableCell(painter, rect, m_cell, m_fonts);
    }

    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex& index) const override
    {
        const auto* model = static_cast<const CellTableModel*>(index.model());
        return {model->columnWidth(index.column()), model->rowHeight(index.row())};
    }

    QColor separator;
    int separatorWidth = 0;
    QColor selection;

private:
    // Used for the headers, which have no index to take the model from; the cells use their
    // index's model.
    const CellTableModel* m_model = nullptr;
    CellFonts m_fonts;
    // Scratch space for the const paint methods. It is overwritten by each of them, so nothing may
    // hold on to it.
    mutable TableCell m_cell;
};

// The header row of one part, painted by the delegate; nothing is drawn
// past the last column.
class CellHeader final : public QHeaderView {
public:
    CellHeader(CellDelegate* delegate, QWidget* parent) : QHeaderView(Qt::Horizontal, parent), m_delegate(delegate)
    {
        // Sizes come from the model alone; the user can't drag them.
        setSectionResizeMode(QHeaderView::Fixed);
        // Without this the style's minimum would widen narrow or zero-width columns.
        setMinimumSectionSize(0);
        setSectionsClickable(false);
        setHighlightSections(false);
        setStretchLastSection(false);
    }

    void setHeight(int height)
    {
        if (height == m_height)
            return;
        // A height of 0 hides the header altogether. updateGeometry announces the changed size
        // hint, and an unchanged height returns early and lays out nothing.
        m_height = height;
        setVisible(height > 0);
        updateGeometry();
    }
    QSize sizeHint() const override { return {length(), m_height}; }
    // The band's share of the height.
    int bandHeight() const
    {
        // The band can't take more than the whole header; with no model there is none.
        const CellTableModel* model = m_delegate->model();
        return model ? std::clamp(model->headerBandHeight(), 0, m_height) : 0;
    }

    bool shadowLeft = false;

protected:
    void paintEvent(QPaintEvent* event) override
    {
        QPainter painter(viewport());
        painter.fillRect(event->rect(), palette().base());
        const int n = count();
        const int band = bandHeight();
        // The band goes first, over all columns shown. Unlike the loop below, this one doesn't
        // skip sections outside the area to repaint, because a band cell that starts left of it
        // may reach into it.
        for (int visual = 0; visual < n && band > 0; ++visual) {
            const int logical = logicalIndex(visual);
            if (isSectionHidden(logical))
                continue;
            painter.save();
            m_delegate->paintBand(painter, QRect(sectionViewportPosition(logical), 0, sectionSize(logical), band),
                                  logical, *this);
            painter.restore();
        }
        for (int visual = 0; visual < n; ++visual) {
            const int logical = logicalIndex(visual);
            if (isSectionHidden(logical))
                continue;
            // The column headers sit under the band: a band of 20 in a height of 46 leaves them
            // 26, from y 20 on.
            const QRect rect(sectionViewportPosition(logical), band, sectionSize(logical), viewport()->height() - band);
            if (rect.right() < event->rect().left() || rect.left() > event->rect().right() || rect.width() <= 0)
                continue;
            painter.save();
            m_delegate->paintHeader(painter, rect, logical);
            painter.restore();
        }
        // Comes after the cells so that it lies over them, and only once the columns have moved
        // sideways.
        if (shadowLeft && offset() > 0)
            paintShadow(painter, QRect(0, 0, kShadowWidth, viewport()->height()), Qt::Vertical);
    }
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override
    {
        m_delegate->paintHeader(*painter, rect, logicalIndex);
    }

private:
    CellDelegate* m_delegate;
    int m_height = 26;
};

// One of the two parts. Its own mouse handling is off: the table reads the
// mouse of both parts in one place.
class TablePart final : public QTableView {
public:
    TablePart(CellDelegate* delegate, bool isBody, QWidget* parent) : QTableView(parent), m_isBody(isBody)
    {
        m_header = new CellHeader(delegate, this);
        m_header->shadowLeft = isBody;
        setHorizontalHeader(m_header);
        verticalHeader()->hide();
        verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
        // Lets the model ask for rows lower than the style's minimum.
        verticalHeader()->setMinimumSectionSize(0);
        verticalHeader()->setDefaultSectionSize(24);
        setItemDelegate(delegate);
        setShowGrid(false);
        setFrameShape(QFrame::NoFrame);
        setFocusPolicy(Qt::NoFocus);
        setEditTriggers(QAbstractItemView::NoEditTriggers);
        // The view makes no selection of its own; what is selected comes through the shared
        // selection model, and the delegate paints it.
        setSelectionMode(QAbstractItemView::NoSelection);
        // Makes scroll values pixels, which dragBy relies on when it subtracts mouse distances
        // from them, as do the callers of scrollPosition.
        setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
        setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
        setWordWrap(false);
        setCornerButtonEnabled(false);
        setAutoScroll(false);
    }

    CellHeader* header() const { return m_header; }
    bool hasFixedNeighbour = false;

protected:
    void paintEvent(QPaintEvent* event) override
    {
        // The base class paints the cells first; the shadows then go on top with a painter of
        // their own.
        QTableView::paintEvent(event);
        QPainter painter(viewport());
        // The left shadow marks columns hidden behind the fixed part, so it needs both a fixed
        // part and a sideways offset.
        if (m_isBody && hasFixedNeighbour && horizontalScrollBar()->value() > 0)
            paintShadow(painter, QRect(0, 0, kShadowWidth, viewport()->height()), Qt::Vertical);
        if (verticalScrollBar()->value() > 0 && m_header->isVisible())
            paintShadow(painter, QRect(0, 0, viewport()->width(), kShadowWidth), Qt::Horizontal);
    }
    void scrollContentsBy(int dx, int dy) override
    {
        QTableView::scrollContentsBy(dx, dy);
        // The shadows stay where they are while the content moves under them.
        viewport()->update(QRect(0, 0, kShadowWidth, viewport()->height()));
        viewport()->update(QRect(0, 0, viewport()->width(), kShadowWidth));
        // The header has the same left shadow and scrolls along, so it is repainted whole after a
        // sideways move.
        if (dx != 0)
            m_header->viewport()->update();
    }

private:
    CellHeader* m_header;
    bool m_isBody;
};

FixedColumnTable::FixedColumnTable(QWidget* parent)
    : QWidget(parent), m_delegate(new CellDelegate(this)), m_fixed(new TablePart(m_delegate, false, this)),
      m_body(new TablePart(m_delegate, true, this)), m_gesture(new PressGesture(this))
{
    m_delegate->setBaseFont(font());
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_fixed);
    layout->addWidget(m_body, 1);
    // Only the bar is hidden; its value still moves the rows and follows the body.
    m_fixed->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_fixed->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);

    // Both parts scroll vertically together.
    connect(m_fixed->verticalScrollBar(), &QScrollBar::valueChanged, m_body->verticalScrollBar(),
            &QScrollBar::setValue);
    // The two connections don't run in circles, because setValue emits valueChanged only when the
    // value really changes.
    connect(m_body->verticalScrollBar(), &QScrollBar::valueChanged, m_fixed->verticalScrollBar(),
            &QScrollBar::setValue);

    // A scroll area gets its mouse events on its viewport, so the filter has to sit there rather
    // than on the views.
    for (QWidget* w :
         {m_fixed->viewport(), m_body->viewport(), m_fixed->header()->viewport(), m_body->header()->viewport()})
        w->installEventFilter(this);
    // Moves without a button pressed come only with tracking.
    m_fixed->viewport()->setMouseTracking(true);
    m_body->viewport()->setMouseTracking(true);

    m_gesture->onTap = [this] {
        // A tap can be reported some time after the release, so the model is asked again whether
        // this cell still takes taps. Row -1 stands for the header.
        const Target t = m_tapTarget;
        if (!m_model || !t.valid() || !(m_model->gestures(t.row, t.column) & CellTableModel::Tap))
            return;
        if (t.row < 0) {
            emit headerTapped(t.column);
        } else {
            emit cellTapped(t.row, t.column);
            emit cellTappedAt(t.row, t.column, m_tapInCell);
        }
    };
    m_gesture->onDoubleTap = [this] {
        // The second press has already set m_pressTarget when this runs, while m_tapTarget belongs
        // to the first.
        const Target t = m_pressTarget;
        if (!t.valid())
            return;
        if (t.row < 0)
            emit headerDoubleTapped(t.column);
        else
            emit cellDoubleTapped(t.row, t.column);
    };
    // The waiting tap is the one that was pressed and released on a body cell.
    m_gesture->onTapWaiting = [this] {
        if (m_tapTarget.valid() && m_tapTarget.row >= 0)
            emit cellTapWaiting(m_tapTarget.row, m_tapTarget.column);
    };
    m_gesture->onTapDropped = [this] { emit cellTapDropped(); };
    m_gesture->onLongPress = [this](QPointF) {
        // The button is still down at this point, so the pressed cell counts; the tap target is
        // set only on release.
        if (m_pressTarget.valid() && m_pressTarget.row >= 0)
            emit cellLongPressed(m_pressTarget.row, m_pressTarget.column);
    };
    m_gesture->onDrag = [this](QPointF delta) { dragBy(delta); };
    applyScrollBars();
}

FixedColumnTable::~FixedColumnTable() = default;

void FixedColumnTable::setModel(CellTableModel* model)
{
    // Cuts the earlier model's signals to this table, so its changes no longer resize the columns
    // of the new one.
    if (m_model)
        disconnect(m_model, nullptr, this, nullptr);
    m_model = model;
    m_delegate->setModel(model);
    QItemSelectionModel* old = m_body->selectionModel();
    m_body->setModel(model);
    m_fixed->setModel(model);
    // One selection for both parts.
    if (m_body->selectionModel() != m_fixed->selectionModel()) {
        // Each view makes a selection model of its own in setModel. The fixed part takes over the
        // body's, and its own is then of no use.
        QItemSelectionModel* spare = m_fixed->selectionModel();
        m_fixed->setSelectionModel(m_body->selectionModel());
        delete spare;
    }
    delete old;
    if (model) {
        // Sections that are new after such a change have default sizes and are visible in both
        // parts until applySizes sets them.
        connect(model, &QAbstractItemModel::modelReset, this, &FixedColumnTable::applySizes);
        connect(model, &QAbstractItemModel::layoutChanged, this, &FixedColumnTable::applySizes);
        connect(model, &QAbstractItemModel::rowsInserted, this, &FixedColumnTable::applySizes);
        connect(model, &QAbstractItemModel::rowsRemoved, this, &FixedColumnTable::applySizes);
        connect(model, &QAbstractItemModel::columnsInserted, this, &FixedColumnTable::applySizes);
        connect(model, &QAbstractItemModel::columnsRemoved, this, &FixedColumnTable::applySizes);
        connect(model, &CellTableModel::sizesChanged, this, &FixedColumnTable::applySizes);
    }
    applySizes();
}

void FixedColumnTable::setFixedColumnCount(int count)
{
    // A count beyond the model's columns is kept as given and limited where it is used, so it
    // takes effect if columns are added later.
    m_fixedColumns = std::max(0, count);
    applySizes();
}

void FixedColumnTable::setScrollBarThickness(int pixels, int cornerRadius)
{
    m_barThickness = std::max(0, pixels);
    // A negative radius stands for half the thickness, worked out in applyScrollBars: a bar of 8
    // gets 4.
    m_barRadius = cornerRadius;
    applyScrollBars();
}

int FixedColumnTable::fullWidth() const
{
    // Starts with the room for the vertical bar. Each width is read from the part that shows the
    // column, since a hidden section reports 0; columns of 50, 70 and 80 with a bar of 8 make 208.
    int width = m_barThickness;
    if (m_model)
        for (int c = 0; c < m_model->columnCount(); ++c)
            width += partFor(c)->horizontalHeader()->sectionSize(c);
    return width;
}

void FixedColumnTable::setRowSeparator(const QColor& color, int width)
{
    // One delegate serves both parts, so both have to be repainted.
    m_delegate->separator = color;
    m_delegate->separatorWidth = width;
    m_fixed->viewport()->update();
    m_body->viewport()->update();
}

void FixedColumnTable::setSelectionColor(const QColor& color)
{
    m_delegate->selection = color;
    m_fixed->viewport()->update();
    m_body->viewport()->update();
}

void FixedColumnTable::applyScrollBars()
{
    const int t = m_barThickness;
    // Without bars the table can still be scrolled by dragging or from code, as the hidden scroll
    // bars keep their values and ranges.
    if (t == 0) {
        m_body->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        m_body->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        m_fixed->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        return;
    }
    // The sideways bar is always there, and the fixed part has an empty,
    // invisible one of the same height, so the two parts' viewports are
    // always equally high and scroll over the same range. (A bottom viewport
    // margin would not hold: the table view resets its margins for its
    // headers whenever its geometry changes.)
    m_body->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_body->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_fixed->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_fixed->horizontalScrollBar()->setStyleSheet(
        QStringLiteral("QScrollBar:horizontal { height: %1px; background: transparent; margin: 0; }"
                       "QScrollBar::handle, QScrollBar::add-page, QScrollBar::sub-page { background: transparent; }"
                       "QScrollBar::add-line, QScrollBar::sub-line { width: 0; height: 0; }")
            .arg(t));
    const QString sheet = QStringLiteral("QScrollBar:horizontal { height: %1px; background: transparent; margin: 0; }"
                                         "QScrollBar:vertical { width: %1px; background: transparent; margin: 0; }"
                                         "QScrollBar::handle { background: rgba(0, 0, 0, 90); border-radius: %2px;"
                                         " min-width: 24px; min-height: 24px; }"
                                         "QScrollBar::add-line, QScrollBar::sub-line { width: 0; height: 0; }"
                                         "QScrollBar::add-page, QScrollBar::sub-page { background: transparent; }")
                              .arg(t)
                              .arg(m_barRadius < 0 ? t / 2 : m_barRadius);
    m_body->horizontalScrollBar()->setStyleSheet(sheet);
    m_body->verticalScrollBar()->setStyleSheet(sheet);
}

void FixedColumnTable::applySizes()
{
    if (!m_model)
        return;
    const int columns = m_model->columnCount();
    const int rows = m_model->rowCount();
    // The same limit as in partFor; the two must agree, or cells would be looked up in the part
    // that hides them.
    const int fixed = std::min(m_fixedColumns, columns);
    int fixedWidth = 0;
    for (TablePart* part : {m_fixed, m_body}) {
        // Both parts get the same header height, so that their rows start level. A negative band
        // height counts as none.
        part->header()->setHeight(m_model->headerHeight() + std::max(0, m_model->headerBandHeight()));
        QHeaderView* across = part->horizontalHeader();
        QHeaderView* down = part->verticalHeader();
        for (int c = 0; c < columns; ++c) {
            const int w = std::max(0, m_model->columnWidth(c));
            // Skips sections that already have their size. A hidden one reports 0, and resizing it
            // only stores the width for when it is shown.
            if (across->sectionSize(c) != w)
                across->resizeSection(c, w);
            // Hidden where part and column don't match. With 2 fixed columns, column 1 shows in
            // the fixed part (true != true is false) and is hidden in the body; column 3 is the
            // other way round.
            part->setColumnHidden(c, (part == m_fixed) != (c < fixed));
        }
        for (int r = 0; r < rows; ++r) {
            const int h = std::max(0, m_model->rowHeight(r));
            if (down->sectionSize(r) != h)
                down->resizeSection(r, h);
        }
    }
    for (int c = 0; c < fixed; ++c)
        fixedWidth += m_fixed->horizontalHeader()->sectionSize(c);
    // Exactly as wide as its columns, so the fixed part has nothing to scroll sideways.
    m_fixed->setFixedWidth(fixedWidth);
    m_fixed->setVisible(fixed > 0);
    m_body->hasFixedNeighbour = fixed > 0;
}

QPoint FixedColumnTable::scrollPosition() const
{
    return {m_body->horizontalScrollBar()->value(), m_body->verticalScrollBar()->value()};
}

void FixedColumnTable::setScrollPosition(QPoint position)
{
    // Setting the body is enough: the fixed part follows through the connected vertical bars. The
    // bars limit values outside their range.
    m_body->horizontalScrollBar()->setValue(position.x());
    m_body->verticalScrollBar()->setValue(position.y());
}

void FixedColumnTable::scrollTo(int row, int column)
{
    if (!m_model)
        return;
    // In a fixed column only the vertical position has to change, and the body takes it over.
    partFor(column)->scrollTo(m_model->index(row, column), QAbstractItemView::EnsureVisible);
}

QItemSelectionModel* FixedColumnTable::selectionModel() const
{
    // setModel replaces the selection model, so fetch it again after a change of model.
    return m_body->selectionModel();
}

QTableView* FixedColumnTable::fixedPart() const
{
    return m_fixed;
}

QTableView* FixedColumnTable::body() const
{
    return m_body;
}

QTableView* FixedColumnTable::partFor(int column) const
{
    // With no model the limit is 0 and the body is returned for column 0 and up.
    return column < std::min(m_fixedColumns, m_model ? m_model->columnCount() : 0) ? m_fixed : m_body;
}

QRect FixedColumnTable::cellRect(int row, int column) const
{
    if (!m_model)
        return {};
    // In the coordinates of the viewport of the part that shows the column, not of this widget.
    return partFor(column)->visualRect(m_model->index(row, column));
}

QWidget* FixedColumnTable::headerViewportFor(int column) const
{
    return static_cast<TablePart*>(partFor(column))->header()->viewport();
}

QRect FixedColumnTable::headerRect(int column) const
{
    auto* header = static_cast<TablePart*>(partFor(column))->header();
    const int band = header->bandHeight();
    // In the coordinates of headerViewportFor(column), without the band above the column's own
    // header.
    return {header->sectionViewportPosition(column), band, header->sectionSize(column), header->height() - band};
}

// `pos` is relative to `watched`, one of the four filtered viewports. Row -1 means the header of
// the column; empty space beyond the cells gives an invalid target.
FixedColumnTable::Target FixedColumnTable::targetAt(QObject* watched, QPoint pos) const
{
    if (!m_model)
        return {};
    for (TablePart* part : {m_fixed, m_body}) {
        if (watched == part->viewport()) {
            const QModelIndex index = part->indexAt(pos);
            return index.isValid() ? Target{index.row(), index.column()} : Target{};
        }
        if (watched == part->header()->viewport()) {
            // The band belongs to no single column, so a press on it hits nothing.
            if (pos.y() < part->header()->bandHeight())
                return {};
            const int column = part->header()->logicalIndexAt(pos.x());
            return column >= 0 ? Target{-1, column} : Target{};
        }
    }
    return {};
}

bool FixedColumnTable::isConnected(const QMetaMethod& signal) const
{
    return QObject::isSignalConnected(signal);
}

void FixedColumnTable::dragBy(QPointF delta)
{
    QScrollBar* across = m_body->horizontalScrollBar();
    // The content follows the pointer, so the value falls as the mouse goes right: a drag of 30
    // takes it from 100 to 70.
    across->setValue(across->value() - int(std::lround(delta.x())));
    if (m_dragVertical) {
        QScrollBar* down = m_body->verticalScrollBar();
        down->setValue(down->value() - int(std::lround(delta.y())));
    }
}

void FixedColumnTable::hoverTo(const Target& target)
{
    if (target == m_hoverTarget)
        return;
    const Target old = m_hoverTarget;
    // Stored before the signals go out, so a slot that leads back here meets the new state. The
    // old cell is left before the new one is entered, and header cells report neither.
    m_hoverTarget = target;
    if (old.valid() && old.row >= 0)
        emit cellLeft(old.row, old.column);
    if (target.valid() && target.row >= 0)
        emit cellEntered(target.row, target.column);
}

bool FixedColumnTable::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        // Returning true keeps the event from the view; other buttons do nothing at all.
        if (mouse->button() != Qt::LeftButton)
            return true;
        const Target target = targetAt(watched, mouse->position().toPoint());
        // A tap still waiting for a second one belongs to another cell, so this press can't
        // complete it. It is settled now, while m_tapTarget still names its cell.
        if (m_gesture->tapPending() && !(target == m_tapTarget))
            m_gesture->flushPendingTap();
        m_pressTarget = target;
        m_pressInCell = {};
        // The position within the cell, which cellTappedAt passes on: a press at (130, 60) in a
        // cell whose corner is at (120, 48) gives (10, 12).
        if (target.valid() && target.row >= 0)
            m_pressInCell = mouse->position().toPoint() - cellRect(target.row, target.column).topLeft();
        if (event->type() == QEvent::MouseButtonDblClick) {
            m_gesture->doubleClick(mouse->globalPosition());
            return true;
        }
        // A double tap or long press is announced to the gesture only if the model allows it for
        // this cell and a slot is connected to its signal. Connecting a slot therefore changes how
        // presses are handled, from the next press on.
        PressGesture::Handles handles;
        if (m_model && target.valid()) {
            const CellTableModel::Gestures g = m_model->gestures(target.row, target.column);
            const bool header = target.row < 0;
            handles.doubleTap = (g & CellTableModel::DoubleTap) &&
                                isConnected(header ? QMetaMethod::fromSignal(&FixedColumnTable::headerDoubleTapped)
                                                   : QMetaMethod::fromSignal(&FixedColumnTable::cellDoubleTapped));
            handles.longPress = !header && (g & CellTableModel::LongPress) &&
                                isConnected(QMetaMethod::fromSignal(&FixedColumnTable::cellLongPressed));
        }
        // The header row scrolls only sideways.
        m_dragVertical = !(watched == m_fixed->header()->viewport() || watched == m_body->header()->viewport());
        // Global positions, so that the distances stay right whichever of the viewports the events
        // come from.
        m_gesture->press(mouse->globalPosition(), handles);
        return true;
    }
    case QEvent::MouseMove: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        // While the button is down the moves belong to the gesture, and no new cell is entered.
        if (m_gesture->pressed())
            m_gesture->move(mouse->globalPosition());
        else if (watched == m_fixed->viewport() || watched == m_body->viewport())
            hoverTo(targetAt(watched, mouse->position().toPoint()));
        return true;
    }
    case QEvent::Leave:
        // Unlike the mouse events, Leave goes on to the view after the hovered cell has been left.
        if (watched == m_fixed->viewport() || watched == m_body->viewport())
            hoverTo({});
        break;
    case QEvent::MouseButtonRelease: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() != Qt::LeftButton)
            return true;
        // Has to come before release(), since the tap callbacks read m_tapTarget. After a drag or
        // a long press the earlier tap target stays as it was.
        if (m_gesture->pressed() && !m_gesture->dragging() && !m_gesture->longPressed()) {
            m_tapTarget = m_pressTarget;
            m_tapInCell = m_pressInCell;
        }
        m_gesture->release(mouse->globalPosition());
        return true;
    }
    default:
        break;
    }
    // What isn't handled above, such as the wheel, reaches the views as usual and scrolls them.
    return QWidget::eventFilter(watched, event);
}

} // namespace kobrix
