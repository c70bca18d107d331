/*
 * Turns mouse input on seat tiles into taps, long presses and drags, and carries a drag through to
 * its drop without QDrag. PieceDraggable in the scene and InventoryPiece as a widget keep the same
 * press state: a one-shot timer and two flags decide which of the three a press becomes. Taps and
 * long presses go to SeatTaps, which reads the class settings afresh at each call; drags go to
 * runTileDrag. That starts a TileDrag, which filters the application's events until the release,
 * Escape or a lost button, then deletes itself. The receiving widget reads the drop with pupilIdOf
 * and grabPointOf.
 */
#include "screens/sitzplan/seat_draggable.h"

#include "models/box_keys.h"
#include "models/box_values.h"
#include "models/sitzplan/pupil_picker.h"
#include "models/sitzplan/seat_taps.h"
#include "models/sitzplan/sitzplan_keys.h"
#include "screens/sitzplan/sitzplan_schueler_auswahl.h"
#include "styles/adaptive_sizes.h"
#include "ui/paged_view.h"
#include "wisp/wisp_impl.h"

#include <QApplication>
#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsView>
#include <QKeyEvent>
#include <QLabel>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>

namespace kobrix::sitzplan {

namespace {

constexpr int kLongPressMs = 500;

wisp::Box<wisp::Value> klassenSettings()
{
    return wisp::Wisp().box(boxnames::kSettingsboxKlasse);
}

} // namespace

namespace {

// A tile's drag inside one window. The pressed widget keeps the mouse, so
// every move and the release of the press pass the application's event
// filters: this one comes first (it is installed last), moves the image and
// hands the drag events to the widget under the pointer. Moves are its own;
// the release goes on to the pressed widget, which so ends its press.
class TileDrag : public QObject {
public:
    // The parent is qApp, not the source or its window, so deleting either leaves the running drag
    // alive; it ends itself in finish().
    TileDrag(QWidget* window, std::unique_ptr<QMimeData> mime, const QPixmap& image, QPoint hotSpot)
        : QObject(qApp), m_window(window), m_mime(std::move(mime)), m_hotSpot(hotSpot)
    {
        m_image = new QLabel(window);
        m_image->setObjectName(QStringLiteral("tileDragImage"));
        // The image lies right under the pointer; with this attribute childAt() in moveTo() passes
        // over it and finds the widget below.
        m_image->setAttribute(Qt::WA_TransparentForMouseEvents);
        m_image->setPixmap(image);
        // The label takes the logical size: a pixmap of 160 x 96 device pixels at ratio 2 gives a
        // label of 80 x 48.
        m_image->resize(image.deviceIndependentSize().toSize());
        // Stays hidden until the first moveTo() has placed it, else it would flash at the window's
        // corner.
        m_image->hide();
        qApp->installEventFilter(this);
    }
    ~TileDrag() override
    {
        qApp->removeEventFilter(this);
        // The label is a child of the window and may have died with it; the QPointer is then null
        // and the delete does nothing.
        delete m_image.data();
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::MouseMove: {
            auto* e = static_cast<QMouseEvent*>(event);
            if (!(e->buttons() & Qt::LeftButton)) {
                // The release went elsewhere (another window took the mouse).
                finish(false, e->globalPosition());
                return false;
            }
            moveTo(e->globalPosition());
            // Eaten here, so the pressed widget does not handle the same moves as well.
            return true;
        }
        case QEvent::MouseButtonRelease: {
            auto* e = static_cast<QMouseEvent*>(event);
            if (e->button() == Qt::LeftButton)
                finish(true, e->globalPosition());
            return false;
        }
        // Swallowed so that another button or the wheel cannot start a second press or scroll the
        // plan under a running drag.
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
            return true;
        case QEvent::KeyPress:
            if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
                // The empty point is never read: finish() uses the position only for a drop.
                finish(false, QPointF());
                return true;
            }
            return false;
        default:
            return false;
        }
    }

private:
    QPoint local(const QWidget* w, QPointF global) const { return w->mapFromGlobal(global.toPoint()); }

    // Places the image, then settles who gets the drag. While the pointer stays on the target or a
    // child of it, the target just gets another move; otherwise it is left and a new one is sought
    // from the innermost widget outwards. The first widget to accept the enter event wins.
    void moveTo(QPointF global)
    {
        if (!m_window || !m_image)
            return;
        m_image->move(local(m_window, global) - m_hotSpot);
        m_image->show();
        m_image->raise();
        QWidget* under = m_window->childAt(local(m_window, global));
        if (m_target && under && (under == m_target || m_target->isAncestorOf(under))) {
            QDragMoveEvent move(local(m_target, global), Qt::MoveAction, m_mime.get(), Qt::LeftButton, {});
            QApplication::sendEvent(m_target, &move);
            // Follows the latest move, so a target that took the enter event can still refuse a
            // single spot, and a release there drops nothing.
            m_accepted = move.isAccepted();
            return;
        }
        leave();
        // Stops at the window, because a dialog's parentWidget() would lead on into another
        // window. With no child under the pointer the loop does not run and there is no target.
        for (QWidget* w = under; w; w = w == m_window ? nullptr : w->parentWidget()) {
            QDragEnterEvent enter(local(w, global), Qt::MoveAction, m_mime.get(), Qt::LeftButton, {});
            QApplication::sendEvent(w, &enter);
            if (!enter.isAccepted())
                continue;
            m_target = w;
            // A move follows the enter at once, so that m_accepted already holds for this position
            // if the release comes next.
            QDragMoveEvent move(local(w, global), Qt::MoveAction, m_mime.get(), Qt::LeftButton, {});
            QApplication::sendEvent(w, &move);
            m_accepted = move.isAccepted();
            return;
        }
    }

    void leave()
    {
        if (m_target) {
            QDragLeaveEvent leave;
            QApplication::sendEvent(m_target, &leave);
        }
        m_target = nullptr;
        m_accepted = false;
    }

    // Ends the drag once and for all. The filter goes first, so events from a dialog or event loop
    // that the drop handler opens no longer pass through here. Deletion is deferred because this
    // runs inside the object's own eventFilter().
    void finish(bool dropHere, QPointF global)
    {
        qApp->removeEventFilter(this);
        // The release may come where no move has been (a pointer that jumps).
        if (dropHere)
            moveTo(global);
        if (m_image)
            m_image->hide();
        if (dropHere && m_target && m_accepted) {
            // The member is cleared before the drop is sent, so the target gets either a drop or a
            // leave, not both.
            QPointer<QWidget> target = m_target;
            m_target = nullptr;
            QDropEvent drop(QPointF(local(target, global)), Qt::MoveAction, m_mime.get(), Qt::NoButton, {});
            QApplication::sendEvent(target, &drop);
        } else {
            leave();
        }
        deleteLater();
    }

    QPointer<QWidget> m_window;
    // The drag events only borrow this pointer, so a receiver must copy what it wants to keep
    // beyond the event.
    std::unique_ptr<QMimeData> m_mime;
    QPoint m_hotSpot;
    QPointer<QLabel> m_image;
    QPointer<QWidget> m_target;
    bool m_accepted = false;
};

} // namespace

// Returns at once; the drag then lives on the application's event filter. The source is used only
// before onStarted runs.
void runTileDrag(QWidget* source, qint64 pupilId, const QPixmap& image, QPointF grab,
                 const std::function<void()>& onStarted)
{
    std::unique_ptr<QMimeData> mime(pupilIdMime(pupilId));
    const QSizeF size = image.deviceIndependentSize();
    // The image can be smaller than the tile that was pressed. A press at x = 100 on a wide tile
    // with an image 80 wide is held at 80, its right edge, so the pointer never leaves the image.
    const QPoint hotSpot(int(qBound(0.0, grab.x(), size.width())), int(qBound(0.0, grab.y(), size.height())));
    // Written as "x,y" in whole pixels, for example "12,7", which grabPointOf() splits at the
    // comma.
    mime->setData(QStringLiteral("application/x-kobrix-grab-point"),
                  QByteArray::number(hotSpot.x()) + ',' + QByteArray::number(hotSpot.y()));
    new TileDrag(source->window(), std::move(mime), image, hotSpot);
    if (onStarted)
        onStarted();
}

// The caller owns the result. The id travels as decimal text, so -1 is sent as "-1".
QMimeData* pupilIdMime(qint64 pupilId)
{
    auto* mime = new QMimeData;
    mime->setData(QString::fromLatin1(kPupilIdMime), QByteArray::number(pupilId));
    return mime;
}

// Empty for null data, a foreign format or text that is no number. Negative ids are valid results,
// so test the optional and not the sign.
std::optional<qint64> pupilIdOf(const QMimeData* mime)
{
    if (!mime || !mime->hasFormat(QString::fromLatin1(kPupilIdMime)))
        return std::nullopt;
    bool ok = false;
    const qint64 id = mime->data(QString::fromLatin1(kPupilIdMime)).toLongLong(&ok);
    return ok ? std::optional<qint64>(id) : std::nullopt;
}

// Falls back to (0, 0) when the point is absent or malformed, which puts the tile's top left
// corner under the pointer.
QPointF grabPointOf(const QMimeData* mime)
{
    if (!mime)
        return {};
    const QList<QByteArray> parts = mime->data(QStringLiteral("application/x-kobrix-grab-point")).split(',');
    if (parts.size() != 2)
        return {};
    return QPointF(parts[0].toDouble(), parts[1].toDouble());
}

// With either box closed the pupil list stays empty, and tap() then reports to tapAktion() that
// there is no class.
SeatTaps::SeatTaps(PieceDraggableOptions options) : m_options(std::move(options))
{
    auto& store = wisp::Wisp();
    if (!store.isBoxOpen(boxnames::kSettingsboxKlasse) || !store.isBoxOpen(boxnames::kPupilbox))
        return;
    const auto settings = klassenSettings();
    writeMissingSchwellen(settings);
    if (m_options.klasse) {
        // Moved out and reset, so the list is held in m_klasse alone and not a second time in the
        // options.
        m_klasse = std::move(*m_options.klasse);
        m_options.klasse.reset();
    } else {
        m_klasse = klassenPupils(store.box<Pupil>(boxnames::kPupilbox), read(settings, klassekeys::kKlassenID));
    }
}

void SeatTaps::tap(QWidget* context) const
{
    if (!wisp::Wisp().isBoxOpen(boxnames::kSettingsboxKlasse))
        return;
    const auto settings = klassenSettings();
    const qint64 gedrueckt = read(settings, sitzplankeys::kGedrueckt);
    // The mode and selection are read per tap, so a changed mode works on tiles that already
    // exist; only the pupil list dates from construction.
    switch (tapAktion(m_options.isInventory, !m_klasse.empty(), gedrueckt, read(settings, sitzplankeys::kSelectMode))) {
    case TapAktion::Nichts:
        return;
    case TapAktion::Auswahl:
        toggleSelection(settings, m_options.pieceKey);
        return;
    case TapAktion::Zuweisen:
        // An empty result leaves the seat as it is, while -1 is a real id here and is passed on.
        if (const auto id = sitzZuweisen(context, m_options.pupilId, m_klasse); id && m_options.onAssignPupil)
            m_options.onAssignPupil(m_options.pieceKey, *id);
        return;
    case TapAktion::Eintrag:
        registerAktion(context, settings, m_options.pupilId);
        return;
    }
}

// Toggles the selection in every mode, without asking tapAktion().
void SeatTaps::longPress() const
{
    if (wisp::Wisp().isBoxOpen(boxnames::kSettingsboxKlasse))
        toggleSelection(klassenSettings(), m_options.pieceKey);
}

// Width and height fall back separately: a stored width of 80 with no stored height turns an own
// size of 100 x 60 into 80 x 60.
QSizeF SeatTaps::dragSize(const QSizeF& own)
{
    if (!wisp::Wisp().isBoxOpen(boxnames::kSettingsboxKlasse))
        return own;
    const auto settings = klassenSettings();
    return QSizeF(read(settings, DoubleKey{sitzplankeys::kPieceWidth, own.width()}),
                  read(settings, DoubleKey{sitzplankeys::kPieceHeight, own.height()}));
}

// The size comes from m_taps because `options` has already been moved away; this relies on m_taps
// being declared before m_size.
PieceDraggable::PieceDraggable(PieceDraggableOptions options, QGraphicsItem* parent)
    : QGraphicsObject(parent), m_taps(std::move(options)), m_size(m_taps.options().size)
{
    setAcceptedMouseButtons(Qt::LeftButton);
    m_longPress.setSingleShot(true);
    m_longPress.setInterval(kLongPressMs);
    connect(&m_longPress, &QTimer::timeout, this, [this] {
        // Set before the action, so the release that follows is not counted as a tap.
        m_longPressed = true;
        m_taps.longPress();
    });
}

void PieceDraggable::setLook(const PieceLook& look)
{
    if (look == m_look)
        return;
    m_look = look;
    update();
}

void PieceDraggable::setSize(const QSizeF& size)
{
    if (size == m_size)
        return;
    // Must come before the new size is stored: the scene still needs the old boundingRect() to
    // update its index and repaint the old area.
    prepareGeometryChange();
    m_size = size;
}

QRectF PieceDraggable::boundingRect() const
{
    return QRectF(QPointF(0, 0), m_size);
}

void PieceDraggable::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget* widget)
{
    // There is no widget when the scene is rendered without a view; the tile's own size then
    // stands in for the window's.
    paintPiece(*painter, m_size, m_look, widget ? QSizeF(widget->window()->size()) : m_size);
}

QWidget* PieceDraggable::context() const
{
    if (!scene() || scene()->views().isEmpty())
        return nullptr;
    return scene()->views().constFirst();
}

void PieceDraggable::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    m_pressed = true;
    m_longPressed = false;
    m_pressPos = event->pos();
    m_longPress.start();
    // Accepting makes this item the mouse grabber, without which the moves and the release would
    // not arrive here.
    event->accept();
}

void PieceDraggable::mouseMoveEvent(QGraphicsSceneMouseEvent* event)
{
    if (!m_pressed || m_longPressed)
        return;
    // Measured on the screen, so the zoom of the view does not alter the threshold. With a drag
    // distance of 10, a move of 6 across and 4 down starts the drag.
    if ((event->screenPos() - event->buttonDownScreenPos(Qt::LeftButton)).manhattanLength() <
        QApplication::startDragDistance())
        return;
    // Both are needed before the drag starts: the timer would otherwise fire during it, and the
    // release that TileDrag lets through would count as a tap.
    m_longPress.stop();
    m_pressed = false;
    startDrag(event->widget());
}

void PieceDraggable::mouseReleaseEvent(QGraphicsSceneMouseEvent* event)
{
    m_longPress.stop();
    const bool tapped = m_pressed && !m_longPressed && event->button() == Qt::LeftButton;
    m_pressed = false;
    if (tapped)
        m_taps.tap(context());
}

void PieceDraggable::startDrag(QWidget* source)
{
    if (!source)
        return;
    // The image uses the size from the settings while m_pressPos is in the tile's own coordinates;
    // runTileDrag() limits the point to the image.
    const QPixmap image = piecePixmap(SeatTaps::dragSize(m_size), m_dragLook, QSizeF(source->window()->size()),
                                      source->devicePixelRatioF());
    runTileDrag(source, m_taps.options().pupilId, image, m_pressPos, m_taps.options().onDragStarted);
}

InventoryPiece::InventoryPiece(QWidget* parent)
    : PieceView(parent), m_taps(PieceDraggableOptions{std::nullopt, true, {}, -1, {}, {}})
{
    setObjectName(QStringLiteral("inventoryPiece"));
    // Dragged into the plan, leftwards mostly: never a page turn of the hub.
    setProperty(PagedView::kOwnDragsProperty, true);
    PieceLook look;
    // Only the border is taken from the look of an empty seat; the other fields keep the defaults
    // of PieceLook.
    look.border = pieceLook(PieceInput{}, nullptr, SeatFact{}, TileSettings{}).border;
    setLook(look);
    m_longPress.setSingleShot(true);
    m_longPress.setInterval(kLongPressMs);
    connect(&m_longPress, &QTimer::timeout, this, [this] {
        m_longPressed = true;
        m_taps.longPress();
    });
}

bool InventoryPiece::event(QEvent* event)
{
    // The size depends on the window, which changes when the widget gets a parent and is settled
    // by the time it is shown.
    if (event->type() == QEvent::Show || event->type() == QEvent::ParentChange)
        takeWindowSize();
    return PieceView::event(event);
}

void InventoryPiece::takeWindowSize()
{
    const QSize w = window()->size();
    // In a window of 1280 x 800 this is 83.2 x 48 before toPixels().
    setFixedSize(toPixels(w.width() * 0.065), toPixels(w.height() * 0.06));
}

void InventoryPiece::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    m_pressed = true;
    m_longPressed = false;
    m_pressPos = event->position().toPoint();
    m_longPress.start();
}

void InventoryPiece::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_pressed || m_longPressed ||
        (event->position().toPoint() - m_pressPos).manhattanLength() < QApplication::startDragDistance())
        return;
    m_longPress.stop();
    m_pressed = false;
    // Unlike a tile on the plan, this one is dragged at its present size on screen, and nobody is
    // told of the start.
    runTileDrag(this, -1, piecePixmap(QSizeF(size()), look(), QSizeF(window()->size()), devicePixelRatioF()),
                QPointF(m_pressPos), {});
}

void InventoryPiece::mouseReleaseEvent(QMouseEvent* event)
{
    m_longPress.stop();
    const bool tapped = m_pressed && !m_longPressed && event->button() == Qt::LeftButton;
    m_pressed = false;
    if (tapped)
        m_taps.tap(this);
}

} // namespace kobrix::sitzplan
