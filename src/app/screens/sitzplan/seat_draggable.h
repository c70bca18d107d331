#pragma once

// A seat tile on the plan: painted from its look, tapped, long-pressed and
// dragged; and the side column's source of new seats.

#include "models/records/pupil.h"
#include "models/sitzplan/tile_look.h"
#include "screens/sitzplan/seat_tile.h"

#include <QGraphicsObject>
#include <QPointF>
#include <QTimer>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QMimeData;

namespace kobrix::sitzplan {

// The drag data of a tile: the pupil id (-1 an empty or new seat, -777 the
// desk) under this private MIME type.
inline constexpr const char* kPupilIdMime = "application/x-kobrix-pupil-id";
QMimeData* pupilIdMime(qint64 pupilId);
std::optional<qint64> pupilIdOf(const QMimeData* mime);
// The point of the drag image under the pointer, carried beside the id, so
// that a drop knows where the tile's top left corner lies.
QPointF grabPointOf(const QMimeData* mime);

// Drags `pupilId` from `source` with `image`, grabbed at `grab` (image
// coordinates), while the press that `source` holds lasts; calls onStarted
// first. The drag stays inside the source's window: the image follows the
// pointer over the window's widgets, the widget under it gets the drag
// enter, move, leave and drop events with the id, and the release ends it
// (Escape drops nothing). It follows the mouse events of that press as they
// come, so the source and the tile may be rebuilt while it runs.
void runTileDrag(QWidget* source, qint64 pupilId, const QPixmap& image, QPointF grab,
                 const std::function<void()>& onStarted);

struct PieceDraggableOptions {
    // The seat's key in the plan's piece box; none for the side column's source.
    std::optional<qint64> pieceKey;
    bool isInventory = false;
    QSizeF size;
    qint64 pupilId = -1;
    std::function<void()> onDragStarted = {};
    // Stores another pupil (or -1) on the seat.
    std::function<void(std::optional<qint64> pieceKey, qint64 pupilId)> onAssignPupil = {};
    // The class's pupils as the maker has just read them (the tiles of one
    // rebuild share one read); else the tile reads them itself.
    std::optional<std::vector<std::shared_ptr<Pupil>>> klasse = {};
};

// The tap rules of a seat (shared by the plan's item and the side column's
// widget): the class's pupils as they were when the tile was made, and what
// a tap and a long press do.
class SeatTaps {
public:
    explicit SeatTaps(PieceDraggableOptions options);

    const PieceDraggableOptions& options() const { return m_options; }
    const std::vector<std::shared_ptr<Pupil>>& klassenPupilBox() const { return m_klasse; }

    // The action of the tap mode, the selection or the pupil picker;
    // `context` is the widget that dialogs open over.
    void tap(QWidget* context) const;
    void longPress() const;
    // The size of the drag image: pieceWidth and pieceHeight where they
    // are stored, else `own`.
    static QSizeF dragSize(const QSizeF& own);

private:
    PieceDraggableOptions m_options;
    std::vector<std::shared_ptr<Pupil>> m_klasse;
};

// The seat as an item of the plan's scene. A left click is a tap on
// release; holding the button for 500 ms is a long press and no tap
// follows; moving the pointer by the drag distance starts a drag of the
// pupil id with the drag image, grabbed where it was pressed.
class PieceDraggable : public QGraphicsObject {
    Q_OBJECT
public:
    explicit PieceDraggable(PieceDraggableOptions options, QGraphicsItem* parent = nullptr);

    const SeatTaps& taps() const { return m_taps; }
    void setLook(const PieceLook& look);
    const PieceLook& look() const { return m_look; }
    // The look of the drag image; it is drawn at the size of a new tile
    // (pieceWidth and pieceHeight of the class settings, else the tile's).
    void setDragLook(const PieceLook& look) { m_dragLook = look; }
    void setSize(const QSizeF& size);

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;

private:
    QWidget* context() const;
    void startDrag(QWidget* source);

    SeatTaps m_taps;
    QSizeF m_size;
    PieceLook m_look;
    PieceLook m_dragLook;
    QTimer m_longPress;
    QPointF m_pressPos;
    bool m_pressed = false;
    bool m_longPressed = false;
};

// The source of new seats in the side column: an empty seat frame, 0.065
// of the window wide and 0.06 of it high, dragged as -1.
class InventoryPiece : public PieceView {
    Q_OBJECT
public:
    explicit InventoryPiece(QWidget* parent = nullptr);

    const SeatTaps& taps() const { return m_taps; }

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    bool event(QEvent* event) override;

private:
    void takeWindowSize();

    SeatTaps m_taps;
    QTimer m_longPress;
    QPoint m_pressPos;
    bool m_pressed = false;
    bool m_longPressed = false;
};

} // namespace kobrix::sitzplan
