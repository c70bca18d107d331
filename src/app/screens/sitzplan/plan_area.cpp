/*
 * Shows the seating plan as a scene whose units are the viewport's pixels at zoom 1, and turns
 * mouse input into taps, drops, zoom and panning. A resize makes the viewport the new board,
 * places the sheet, name and hint on it and then emits boardResized. Taps on the background and
 * drops of a pupil's tile leave as signals, the drops as fractions of the board. Press, move and
 * release share m_panning, m_panFrom and m_backgroundPress.
 */
#include "screens/sitzplan/plan_area.h"

#include "screens/sitzplan/seat_draggable.h"
#include "styles/palette.h"
#include "ui/paged_view.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGraphicsRectItem>
#include <QGraphicsSimpleTextItem>
#include <QGraphicsTextItem>
#include <QMimeData>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTextDocument>
#include <QWheelEvent>

#include <algorithm>

namespace kobrix::sitzplan {

namespace {

constexpr double kSheetInset = 7;
constexpr double kHintWidth = 333;

} // namespace

PlanArea::PlanArea(QWidget* parent) : QGraphicsView(parent), m_scene(new QGraphicsScene(this))
{
    setObjectName(QStringLiteral("planArea"));
    setScene(m_scene);
    // Aligned top left, so that scene positions are the board's positions.
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    setBackgroundBrush(palette::grey200);
    setTransformationAnchor(QGraphicsView::AnchorUnderMouse);

    m_sheet = m_scene->addRect(QRectF(), Qt::NoPen, Qt::white);
    // Items left at the default z value 0 lie above the sheet (-10) and the name (-5) and below
    // the hint (100).
    m_sheet->setZValue(-10);
    m_name = m_scene->addSimpleText(QString());
    m_name->setZValue(-5);
    QFont nameFont = m_name->font();
    nameFont.setPointSize(14);
    m_name->setFont(nameFont);
    m_hint = m_scene->addText(QString());
    m_hint->setZValue(100);
    m_hint->setTextWidth(kHintWidth);
    m_hint->setPlainText(QStringLiteral(
        "Klicke oben im Menü auf die Schaltfläche \"Sitzplan\", um den Sitzplan zu erstellen oder zu bearbeiten.\n\n"
        "Dann erhältst du rechts am Bildschirmrand die Möglichkeit, den Sitzplan zu bearbeiten."));
    m_hint->setVisible(false);
    setAcceptDrops(true);
}

void PlanArea::setName(const QString& name, bool grey)
{
    m_name->setText(name);
    m_name->setBrush(grey ? palette::grey : QColor(Qt::black));
    // The name is set from its right end, so a new text needs a new position.
    placeDecorations();
}

QString PlanArea::name() const
{
    return m_name->text();
}

void PlanArea::setHintShown(bool shown)
{
    m_hint->setVisible(shown);
}

bool PlanArea::hintShown() const
{
    return m_hint->isVisible();
}

void PlanArea::placeDecorations()
{
    m_sheet->setRect(QRectF(QPointF(0, 0), m_board).adjusted(kSheetInset, kSheetInset, -kSheetInset, -kSheetInset));
    // Each character moves the name 3 further left on top of its own width: on a board 800 wide, a
    // name of 2 characters that is 20 wide starts at 800 - 3 - 6 - 20 = 771.
    m_name->setPos(m_board.width() - 3 - 3 * m_name->text().size() - m_name->boundingRect().width(), 11);
    // At a fifth of the window's width and height, as seen from the area while
    // its page is the one shown: a pager moves its other pages aside without
    // the area learning of it, so the page's offset in the pager is left out.
    const QWidget* w = window();
    // The window's corner in the area's coordinates. For a page moved 1000 to the right this is
    // 1000 too small, and adding the page's x of 1000 below cancels it.
    QPointF origin = mapFrom(w, QPoint(0, 0));
    for (const QWidget* p = this; p && p != w; p = p->parentWidget()) {
        if (qobject_cast<const PagedView*>(p->parentWidget())) {
            origin += p->pos();
            break;
        }
    }
    m_hint->setPos(mapToScene(QPoint(int(origin.x() + 0.2 * w->width()), int(origin.y() + 0.2 * w->height()))));
    QTextDocument* doc = m_hint->document();
    doc->setDocumentMargin(10);
}

void PlanArea::resizeEvent(QResizeEvent* event)
{
    QGraphicsView::resizeEvent(event);
    // The board is stored before the decorations are placed, as they read it, and before the
    // signal, so that receivers find the same size in boardSize(). Zooming does not change it.
    m_board = QSizeF(viewport()->size());
    m_scene->setSceneRect(QRectF(QPointF(0, 0), m_board));
    placeDecorations();
    emit boardResized(m_board);
}

void PlanArea::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::MiddleButton) {
        // Returns before the base class and before m_backgroundPress is touched, so panning
        // reaches no tile and starts no tap.
        m_panning = true;
        m_panFrom = event->position().toPoint();
        return;
    }
    QGraphicsItem* item = itemAt(event->position().toPoint());
    // Sheet and name count as background, since they cover much of the area a user would tap
    // beside the tiles. The hint is neither: a press on it gives no tap, but it does not claim the
    // drag either.
    const bool background = !item || item == m_sheet || item == m_name;
    m_backgroundPress = event->button() == Qt::LeftButton && background;
    // A press on a tile drags that tile in any direction; the hub's pager
    // turns the page only from presses beside the tiles.
    setProperty(PagedView::kOwnDragsProperty, !background && item != m_hint);
    QGraphicsView::mousePressEvent(event);
}

void PlanArea::mouseMoveEvent(QMouseEvent* event)
{
    if (m_panning) {
        const QPoint delta = event->position().toPoint() - m_panFrom;
        // Moved on with each event, so that the next delta holds only the newest step. At zoom 2 a
        // step of 30 pixels counts as 15 scene units.
        m_panFrom = event->position().toPoint();
        translate(delta.x() / transform().m11(), delta.y() / transform().m22());
        return;
    }
    QGraphicsView::mouseMoveEvent(event);
}

void PlanArea::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::MiddleButton) {
        m_panning = false;
        return;
    }
    QGraphicsView::mouseReleaseEvent(event);
    // The next press tells anew whose drag it is.
    if (event->button() == Qt::LeftButton)
        setProperty(PagedView::kOwnDragsProperty, false);
    // A press that became a page turn ends with a release far outside.
    if (m_backgroundPress && event->button() == Qt::LeftButton) {
        // Cleared whether or not the release lies inside, so one press gives at most one tap.
        m_backgroundPress = false;
        if (viewport()->rect().contains(event->position().toPoint()))
            emit backgroundTapped();
    }
}

void PlanArea::wheelEvent(QWheelEvent* event)
{
    if (!(event->modifiers() & Qt::ControlModifier)) {
        QGraphicsView::wheelEvent(event);
        return;
    }
    const double factor = event->angleDelta().y() > 0 ? 1.1 : 1 / 1.1;
    // Tested before scaling, so a step that would leave 0.5 to 3 is dropped whole. From 1 this
    // allows 11 steps up (about 2.85) and 7 down (about 0.51).
    const double zoom = transform().m11() * factor;
    if (zoom < 0.5 || zoom > 3)
        return;
    scale(factor, factor);
}

void PlanArea::dragEnterEvent(QDragEnterEvent* event)
{
    if (pupilIdOf(event->mimeData()))
        event->acceptProposedAction();
}

void PlanArea::dragMoveEvent(QDragMoveEvent* event)
{
    // Qt asks again at each move, so accepting the enter event alone would not keep the drop
    // allowed.
    if (pupilIdOf(event->mimeData()))
        event->acceptProposedAction();
}

void PlanArea::dropEvent(QDropEvent* event)
{
    const auto id = pupilIdOf(event->mimeData());
    // The check for an empty board also keeps the division below from dividing by zero.
    if (!id || m_board.isEmpty())
        return;
    // The grab point is taken off first, so that the tile's corner counts and not the pointer;
    // mapToScene then removes zoom and scrolling. On a board of 800 x 600 at zoom 1, a drop at
    // (420, 310) grabbed at (20, 10) gives the corner (400, 300) and the fractions 0.5 and 0.5.
    // They are not clamped, so a corner beyond the left or top edge gives negative ones.
    const QPointF corner = mapToScene((event->position() - grabPointOf(event->mimeData())).toPoint());
    event->acceptProposedAction();
    emit dropped(*id, corner.x() / m_board.width(), corner.y() / m_board.height());
}

} // namespace kobrix::sitzplan
