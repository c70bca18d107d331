/*
 * Edits the bell schedule directly in stundentafelbox: each change is written at once and
 * refresh() then brings the visible rows into line with the box. A StundentafelZeile knows just
 * its position and reports clicks through its Actions; the editor copies the stored row, changes
 * the copy and writes it back at that position. Because the box is already up to date, the save
 * button merely closes. The back button instead restores the copy of all rows taken by the
 * constructor.
 */
#include "screens/start/edit_stundenschema_cpy.h"

#include "models/box_keys.h"
#include "models/timetable/stundenschema_zeiten.h"
#include "styles/light_theme.h"
#include "styles/palette.h"
#include "ui/frameless_scroll_area.h"
#include "ui/save_button.h"
#include "ui/time_picker.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>

namespace kobrix {

namespace {

// A selector that says when its list opens, so the row can be highlighted first.
class RowSelector : public QComboBox {
public:
    using QComboBox::QComboBox;
    std::function<void()> onOpen;

    // onOpen runs before the list appears, because highlighting ends in refresh(), which sets the
    // index, font and size of this very selector.
    void showPopup() override
    {
        if (onOpen)
            onOpen();
        QComboBox::showPopup();
    }
};

// The free space at the end of a row; a click on it clears the highlight.
class EmptyArea : public QWidget {
public:
    using QWidget::QWidget;
    std::function<void()> onClick;

protected:
    void mousePressEvent(QMouseEvent* event) override
    {
        // Accepting the press ends it here; otherwise it would travel on to the parent widgets.
        event->accept();
        if (onClick)
            onClick();
    }
};

// The small round "+" button below the rows.
class PlusButton : public QAbstractButton {
public:
    explicit PlusButton(QWidget* parent) : QAbstractButton(parent)
    {
        // QAbstractButton brings no size of its own, so without a fixed one the layout would have
        // nothing to go by.
        setFixedSize(40, 40);
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::StrongFocus);
    }

protected:
    // Draws from back to front: shadow, disc, cross. Pressed wins over hovered or focused, so a
    // click is visible as darkening even while the pointer is on the button.
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QColor fill = LightTheme::theme().primaryColor;
        if (isDown())
            fill = fill.darker(115);
        else if (underMouse() || hasFocus())
            fill = fill.lighter(110);
        p.setPen(Qt::NoPen);
        p.setBrush(palette::black(40));
        // Shadow and disc are both 36 x 36; the different top and bottom margins put the shadow 2
        // lower, which leaves a thin rim below the disc.
        p.drawEllipse(QRectF(rect()).adjusted(2, 3, -2, -1));
        p.setBrush(fill);
        const QRectF circle = QRectF(rect()).adjusted(2, 1, -2, -3);
        p.drawEllipse(circle);
        p.setPen(QPen(Qt::white, 2.5, Qt::SolidLine, Qt::RoundCap));
        // Taken from the disc and not from the widget: the disc's centre is (20, 19), and the
        // cross reaches 8 from it each way.
        const QPointF c = circle.center();
        p.drawLine(c - QPointF(8, 0), c + QPointF(8, 0));
        p.drawLine(c - QPointF(0, 8), c + QPointF(0, 8));
    }
};

// A small red waste bin.
QIcon deleteIcon()
{
    QPixmap pixmap(QSize(32, 32));
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor red = palette::red600;
    p.setPen(Qt::NoPen);
    p.setBrush(red);
    p.drawRoundedRect(QRectF(12, 3, 8, 4), 1.5, 1.5); // handle
    p.drawRoundedRect(QRectF(6, 6, 20, 4), 1.5, 1.5); // lid
    QPainterPath can;
    can.moveTo(8, 12);
    can.lineTo(24, 12);
    can.lineTo(22.5, 29);
    can.lineTo(9.5, 29);
    can.closeSubpath();
    p.drawPath(can);
    p.setPen(QPen(Qt::white, 1.6));
    for (double x : {13.0, 16.0, 19.0})
        p.drawLine(QPointF(x, 15), QPointF(x, 26));
    return QIcon(pixmap);
}

// An arrow to the left on a 32 x 32 canvas: the shaft at height 16 and two strokes from its left
// end that form the head.
QIcon backIcon()
{
    QPixmap pixmap(QSize(32, 32));
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(palette::black(200), 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawLine(QPointF(7, 16), QPointF(25, 16));
    p.drawLine(QPointF(7, 16), QPointF(15, 8));
    p.drawLine(QPointF(7, 16), QPointF(15, 24));
    return QIcon(pixmap);
}

// Index 0 is the blank and number n stands at index n + 1, so 17 is at 18. nummerIndex() and the
// row's activated handler rely on this shift in opposite directions.
const QStringList& nummerItems()
{
    static const QStringList items = [] {
        QStringList list{QStringLiteral(" ")};
        for (int n = 0; n <= 17; ++n)
            list << QString::number(n);
        return list;
    }();
    return items;
}

// The order is part of the data mapping: index + 1 goes to artOfInt() and artToInt() - 1 selects
// the entry. Moving an entry would attach another kind to the stored rows.
const QStringList& artItems()
{
    static const QStringList items{QStringLiteral("Stunde"), QStringLiteral("Pause"), QStringLiteral("Mittagspause")};
    return items;
}

// Position in the number selector: the blank for -1, then 0 to 17; none
// for a number the selector does not offer.
int nummerIndex(const OptInt& nummer)
{
    // An unset number counts as -1 and so selects the blank. 3 gives index 4, while 20 gives -1,
    // which leaves the selector without a selection and the stored number untouched.
    const qint64 n = nummer.value_or(-1);
    return n >= -1 && n <= 17 ? static_cast<int>(n) + 1 : -1;
}

} // namespace

// One row of the editor. It shows a stored row and reports what is done
// with it; the editor writes the box.
class StundentafelZeile : public QWidget {
public:
    // The first int is the row's position in the box and a second one the new value; highlight
    // clearing needs neither.
    struct Actions {
        std::function<void(int)> highlight;
        std::function<void(int)> pickBegin;
        std::function<void(int)> pickEnd;
        std::function<void(int, int)> setArt;
        std::function<void(int, int)> setNummer;
        std::function<void(int)> remove;
        std::function<void()> clearHighlight;
    };

    // The handlers hold their own copies of the actions, so the caller's object may go out of
    // scope. They read m_position at the time of the click and not now, because refresh() reuses
    // rows and may give this one another position later.
    StundentafelZeile(const Actions& actions, QWidget* parent) : QWidget(parent)
    {
        auto* layout = new QHBoxLayout(this);
        layout->setContentsMargins(4, 1, 0, 1);
        layout->setSpacing(4);

        m_nummer = new RowSelector(this);
        m_nummer->setObjectName(QStringLiteral("nummer"));
        m_nummer->addItems(nummerItems());
        m_nummer->onOpen = [this, actions] { actions.highlight(m_position); };
        // activated comes from a choice by the user and not from setCurrentIndex(), so display()
        // can set the selectors without writing to the box again.
        connect(m_nummer, &QComboBox::activated, this, [this, actions](int index) {
            actions.setNummer(m_position, index - 1); // the blank is -1
        });

        m_art = new RowSelector(this);
        m_art->setObjectName(QStringLiteral("art"));
        m_art->addItems(artItems());
        m_art->onOpen = [this, actions] { actions.highlight(m_position); };
        connect(m_art, &QComboBox::activated, this,
                [this, actions](int index) { actions.setArt(m_position, index + 1); });

        m_begin = timeButton(QStringLiteral("begin"));
        connect(m_begin, &QToolButton::clicked, this, [this, actions] { actions.pickBegin(m_position); });
        m_end = timeButton(QStringLiteral("end"));
        connect(m_end, &QToolButton::clicked, this, [this, actions] { actions.pickEnd(m_position); });

        m_bis = new QLabel(QStringLiteral(" bis "), this);
        m_uhr = new QLabel(QStringLiteral(" Uhr"), this);

        m_delete = new QToolButton(this);
        m_delete->setObjectName(QStringLiteral("delete"));
        m_delete->setAutoRaise(true);
        m_delete->setIcon(deleteIcon());
        m_delete->setCursor(Qt::PointingHandCursor);
        connect(m_delete, &QToolButton::clicked, this, [this, actions] { actions.remove(m_position); });

        m_rest = new EmptyArea(this);
        m_rest->setObjectName(QStringLiteral("emptyArea"));
        m_rest->onClick = actions.clearHighlight;
        m_rest->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);

        layout->addWidget(m_nummer);
        layout->addWidget(m_art);
        layout->addWidget(m_begin);
        layout->addWidget(m_bis);
        layout->addWidget(m_end);
        layout->addWidget(m_uhr);
        layout->addWidget(m_delete);
        layout->addWidget(m_rest, 1);
    }

    int position() const { return m_position; }

    // Binds the view to a box position and shows its values. It must run again whenever positions
    // shift, as the actions report the position set here.
    void display(int position, const StundentafelEintrag& row, const QColor& tint)
    {
        m_position = position;
        setObjectName(QStringLiteral("row%1").arg(position));
        m_nummer->setCurrentIndex(nummerIndex(row.nummer));
        m_art->setCurrentIndex(artToInt(row.art) - 1);
        m_begin->setText(zeitAnzeige(row.begin));
        m_end->setText(zeitAnzeige(row.end));
        // The tint is painted by this widget itself and needs an explicit repaint; the child
        // widgets repaint on their own when their values change.
        if (m_tint != tint) {
            m_tint = tint;
            update();
        }
    }

    void setRowHeight(int height)
    {
        setFixedHeight(height);
        // Height 30 gives inner 28 and text size 28 * 11 / 20 = 15; the lowest row height, 21,
        // gives inner 19 and 10, raised to 11. All widths below derive from that text size, so the
        // columns line up across rows of equal height.
        const int inner = std::max(height - 2, 16);
        QFont f = font();
        f.setPixelSize(std::clamp(inner * 11 / 20, 11, 16));
        for (QWidget* w : std::initializer_list<QWidget*>{m_nummer, m_art, m_begin, m_end, m_bis, m_uhr}) {
            w->setFont(f);
            w->setFixedHeight(inner);
        }
        m_nummer->setFixedWidth(f.pixelSize() * 4);
        // Equal widths keep the times of all rows in one column ("9:30" and "10:30").
        m_begin->setFixedWidth(f.pixelSize() * 3 + 8);
        m_end->setFixedWidth(f.pixelSize() * 3 + 8);
        m_art->setFixedWidth(f.pixelSize() * 9);
        m_delete->setFixedSize(inner, inner);
        m_delete->setIconSize(QSize(inner * 3 / 4, inner * 3 / 4));
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        if (m_tint.alpha() == 0)
            return;
        QPainter p(this);
        p.fillRect(rect(), m_tint);
    }

private:
    QToolButton* timeButton(const QString& name)
    {
        auto* button = new QToolButton(this);
        button->setObjectName(name);
        button->setAutoRaise(true);
        button->setCursor(Qt::PointingHandCursor);
        return button;
    }

    // No position until the first display(), which refresh() calls in the same pass that creates
    // the row.
    int m_position = -1;
    QColor m_tint = Qt::transparent;
    RowSelector* m_nummer;
    RowSelector* m_art;
    QToolButton* m_begin;
    QToolButton* m_end;
    QLabel* m_bis;
    QLabel* m_uhr;
    QToolButton* m_delete;
    EmptyArea* m_rest;
};

// The box must be open already, as it is looked up and not opened here. The empty hint and the
// list are created without a parent because `content` does not exist yet; they are handed to it
// further down.
EditStundenschemaCpy::EditStundenschemaCpy(QWidget* parent, wisp::WispImpl& store)
    : QWidget(parent), m_box(store.box<StundentafelEintrag>(boxnames::kStundentafelbox)), m_emptyHint(new QLabel),
      m_list(framelessScrollArea(QStringLiteral("rows"), nullptr)), m_rowsLayout(nullptr)
{
    setObjectName(QStringLiteral("EditStundenschemaCpy"));
    // The copy holds objects of its own, so no later edit reaches it.
    for (const auto& row : m_box.values())
        m_copy.append(row ? *row : StundentafelEintrag());

    // The content keeps a width of 350 to 550 and scrolls sideways in a
    // narrower dialog.
    auto* outerLayout = new QVBoxLayout(this);
    outerLayout->setContentsMargins(0, 0, 0, 0);
    QScrollArea* sideways =
        framelessScrollArea(QStringLiteral("sidewaysScroll"), this, Qt::ScrollBarAsNeeded, Qt::ScrollBarAlwaysOff);
    outerLayout->addWidget(sideways);

    auto* content = new QWidget;
    content->setMinimumWidth(350);
    content->setMaximumWidth(550);
    sideways->setWidget(content);
    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->setSpacing(6);

    auto* hint = new QLabel(QStringLiteral("  Trage die Unterrichtszeiten deiner Schule ein."), content);
    hint->setObjectName(QStringLiteral("hint"));
    layout->addWidget(hint);

    m_emptyHint->setParent(content);
    m_emptyHint->setObjectName(QStringLiteral("emptyHint"));
    m_emptyHint->setText(QStringLiteral("Klicke auf den +-Button unten, um eine neue Stunde mit ihren "
                                        "Unterrichtszeiten hinzuzufügen!"));
    m_emptyHint->setWordWrap(true);
    QFont italic = m_emptyHint->font();
    italic.setItalic(true);
    m_emptyHint->setFont(italic);
    m_emptyHint->setContentsMargins(8, 8, 8, 8);
    layout->addWidget(m_emptyHint);

    m_list->setParent(content);
    auto* rowsHost = new QWidget;
    m_rowsLayout = new QVBoxLayout(rowsHost);
    m_rowsLayout->setContentsMargins(0, 0, 0, 0);
    m_rowsLayout->setSpacing(0);
    // This stretch stays last and keeps a few rows at the top. refresh() therefore inserts new
    // rows at index m_rows.size(), just ahead of it.
    m_rowsLayout->addStretch(1);
    m_list->setWidget(rowsHost);
    layout->addWidget(m_list, 1);
    // Takes the free height while there are no rows to show.
    layout->addStretch(0);

    auto* plusRow = new QHBoxLayout;
    plusRow->addStretch(1);
    auto* plus = new PlusButton(content);
    plus->setObjectName(QStringLiteral("addButton"));
    plus->setToolTip(QStringLiteral("Neuen Eintrag hinzufügen"));
    connect(plus, &QAbstractButton::clicked, this, [this] { addRow(); });
    plusRow->addWidget(plus);
    layout->addLayout(plusRow);

    auto* bar = new QHBoxLayout;
    auto* back = new QToolButton(content);
    back->setObjectName(QStringLiteral("backButton"));
    back->setAutoRaise(true);
    back->setIcon(backIcon());
    back->setIconSize(QSize(24, 24));
    back->setCursor(Qt::PointingHandCursor);
    connect(back, &QToolButton::clicked, this, [this] { restoreAndClose(); });
    bar->addWidget(back);
    bar->addStretch(1);
    SaveButtonOptions saveOptions;
    saveOptions.text = QStringLiteral("Speichern");
    // Nothing is left to write at this point, so closing is enough; the copy for the way back is
    // simply dropped with the editor.
    auto* save = new SaveButton([this] { emit closeRequested(); }, saveOptions, content);
    save->setObjectName(QStringLiteral("saveButton"));
    bar->addWidget(save);
    layout->addLayout(bar);

    // Comes last because it uses the hint, the list and the rows' layout built above.
    refresh();
}

EditStundenschemaCpy::~EditStundenschemaCpy() = default;

// From here on the given height decides the row height, and resizeEvent() no longer refreshes.
void EditStundenschemaCpy::setWindowHeight(int height)
{
    m_windowHeight = height;
    refresh();
}

int EditStundenschemaCpy::rowHeight() const
{
    const int windowHeight = m_windowHeight ? *m_windowHeight : window()->height();
    // A window 800 high gives rows of 30; one 500 high would give 19 and is raised to 21.
    return std::max(windowHeight / 26, 21);
}

void EditStundenschemaCpy::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (!m_windowHeight)
        refresh();
}

// Can be called at any time and as often as needed. It first makes the number of row views equal
// to the length of the box, reusing the existing ones, and then fills each from its entry. The two
// loops must finish before the filling, which indexes m_rows by box position.
void EditStundenschemaCpy::refresh()
{
    const auto length = static_cast<int>(m_box.length());
    m_emptyHint->setVisible(length == 0);
    m_list->setVisible(length != 0);

    StundentafelZeile::Actions actions;
    actions.highlight = [this](int p) { setHighlight(p); };
    actions.pickBegin = [this](int p) { pickBegin(p); };
    actions.pickEnd = [this](int p) { pickEnd(p); };
    actions.setArt = [this](int p, int v) { setArt(p, v); };
    actions.setNummer = [this](int p, int v) { setNummer(p, v); };
    actions.remove = [this](int p) { deleteRow(p); };
    actions.clearHighlight = [this] { setHighlight(-1); };
    while (static_cast<int>(m_rows.size()) < length) {
        auto* row = new StundentafelZeile(actions, m_list->widget());
        m_rowsLayout->insertWidget(static_cast<int>(m_rows.size()), row);
        m_rows.push_back(row);
    }
    // A surplus row may be the one whose delete icon was just clicked: it
    // goes after its click has been handled.
    while (static_cast<int>(m_rows.size()) > length) {
        StundentafelZeile* row = m_rows.back();
        m_rows.pop_back();
        row->hide();
        // The row lives on until its deferred deletion; without its name, a search for "row3"
        // finds the current row and not this one.
        row->setObjectName(QString());
        m_rowsLayout->removeWidget(row);
        row->deleteLater();
    }

    QColor highlightTint = LightTheme::theme().primaryColor;
    highlightTint.setAlphaF(0.1f);
    const QColor pauseTint = palette::withAlpha(palette::green, 0x08); // 3 %
    const int height = rowHeight();
    int position = 0;
    for (const auto& stored : m_box.values()) {
        // A null entry is shown as a default row, so it still takes up its position and the views
        // stay in step with the box.
        const StundentafelEintrag row = stored ? *stored : StundentafelEintrag();
        QColor tint = Qt::transparent;
        // The highlight wins over the tint for a break, so a selected break looks like any other
        // selected row.
        if (m_highlight && *m_highlight == position)
            tint = highlightTint;
        else if (row.art == u"Pause")
            tint = pauseTint;
        StundentafelZeile* view = m_rows[static_cast<std::size_t>(position)];
        view->setRowHeight(height);
        view->display(position, row, tint);
        ++position;
    }
}

void EditStundenschemaCpy::setHighlight(int position)
{
    // -1, sent by the free area of a row, matches no position and so removes the highlight.
    m_highlight = position;
    refresh();
}

std::shared_ptr<StundentafelEintrag> EditStundenschemaCpy::editableRow(int position) const
{
    // Edits go to a new object: the stored one may be shared.
    const auto stored = m_box.getAt(position);
    return std::make_shared<StundentafelEintrag>(stored ? *stored : StundentafelEintrag());
}

// The second half of each edit: take a row from editableRow(), change it, pass it here. Until the
// putAt the box still holds the old values.
void EditStundenschemaCpy::writeRow(int position, const std::shared_ptr<StundentafelEintrag>& row)
{
    m_box.putAt(position, row);
    refresh();
}

void EditStundenschemaCpy::addRow()
{
    QList<StundentafelEintrag> rows;
    for (const auto& stored : m_box.values())
        rows.append(stored ? *stored : StundentafelEintrag());
    // May yield nothing; then the schedule stays as it is, highlight and scroll position included.
    const auto next = nextStundentafelEintrag(rows);
    if (!next)
        return;
    m_box.add(std::make_shared<StundentafelEintrag>(*next));
    // Computed after the add, so it is the index of the new last row: with three rows before, the
    // length is now 4 and the highlight goes to 3.
    m_highlight = static_cast<int>(m_box.length()) - 1;
    refresh();
    // The new row is placed once the layouts have run: run them now and
    // scroll to it, and once more after the next turn, when sizes that
    // depend on it have settled.
    const auto showLast = [this] {
        // The second, delayed call may come when the rows have been removed in the meantime.
        if (m_rows.empty())
            return;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        m_list->ensureWidgetVisible(m_rows.back(), 0, 0);
    };
    showLast();
    // With `this` as the context object the call is dropped if the editor is destroyed before the
    // next turn.
    QTimer::singleShot(0, this, showLast);
}

void EditStundenschemaCpy::pickBegin(int position)
{
    // Comes before the picker opens, so the row being edited is marked while the user chooses, and
    // stays marked if they cancel.
    setHighlight(position);
    const auto row = editableRow(position);
    const auto chosen = showTimePicker(this, pickerTimeOf(row->begin));
    if (!chosen)
        return;
    row->begin = pickerTimeText(*chosen);
    // A new start time also replaces the end, worked out by nextEndTime() with the flag for a
    // break; an end picked by hand is lost. Just the kind "Pause" sets the flag, "Mittagspause"
    // does not.
    row->end = nextEndTime(*chosen, row->art == u"Pause");
    writeRow(position, row);
}

// Leaves the start time alone, so an end that differs from the computed one has to be picked after
// the start.
void EditStundenschemaCpy::pickEnd(int position)
{
    setHighlight(position);
    const auto row = editableRow(position);
    const auto chosen = showTimePicker(this, pickerTimeOf(row->end));
    if (!chosen)
        return;
    row->end = pickerTimeText(*chosen);
    writeRow(position, row);
}

// The value counts from 1, in the order of artItems(). The times stay as they are, even when the
// row turns into a break.
void EditStundenschemaCpy::setArt(int position, int value)
{
    const auto row = editableRow(position);
    row->art = artOfInt(value);
    writeRow(position, row);
}

void EditStundenschemaCpy::setNummer(int position, int value)
{
    const auto row = editableRow(position);
    // Choosing the blank stores -1 and not an unset number; nummerIndex() shows both as the blank.
    row->nummer = value;
    writeRow(position, row);
}

// The rows behind the deleted one move up. refresh() gives the views their new positions and drops
// the surplus view at the end.
void EditStundenschemaCpy::deleteRow(int position)
{
    m_box.deleteAt(position);
    refresh();
}

// Undoes all edits since the editor was built, added and deleted rows included, by emptying the
// box and filling it from m_copy in the old order. Each entry is a new object, so the copy itself
// is not shared with the box.
void EditStundenschemaCpy::restoreAndClose()
{
    m_box.clear();
    for (const StundentafelEintrag& row : m_copy)
        m_box.add(std::make_shared<StundentafelEintrag>(row));
    refresh();
    emit closeRequested();
}

} // namespace kobrix
