#pragma once

// The seat tile drawn from its look: one paint function for the tiles on the
// plan, the drag image and the side column's source of new seats.

#include "models/sitzplan/tile_look.h"

#include <QFont>
#include <QPixmap>
#include <QSizeF>
#include <QWidget>

class QPainter;

namespace kobrix::sitzplan {

// Paints a tile of `size` with its top left corner at the painter's origin:
// a rounded frame (radius 5) with the look's fill and border; for a pupil a
// 2-pixel gap, the first name (bold, 17 down to 11), the surname (17 down to
// 8), the counter line and a 2-pixel gap; for an empty seat its label.
// `window` is the size of the window, which sizes the seat-tile texts.
void paintPiece(QPainter& painter, const QSizeF& size, const PieceLook& look, const QSizeF& window);

// The tile as a picture (the drag image), at the device pixel ratio given.
QPixmap piecePixmap(const QSizeF& size, const PieceLook& look, const QSizeF& window, qreal devicePixelRatio);

// The largest pixel size from maxSize down to minSize in steps of 0.5 at
// which `text` fits one line of `box` (width and height); minSize when none
// does. Remembered per text, weight, sizes and box.
double fittedTextSize(const QString& text, QFont::Weight weight, double maxSize, double minSize, const QSizeF& box);

// The heights of the first name, surname and counter rows of a tile of
// `height`: the space less the two gaps, shared 6 : 4 : 5 or 4 : 4 : 4.
struct PieceRows {
    double vorname;
    double nachname;
    double zaehler;
};
PieceRows pieceRows(double height, bool hoheNamenszeile);

// A widget that shows one tile filling its rectangle.
class PieceView : public QWidget {
    Q_OBJECT
public:
    explicit PieceView(QWidget* parent = nullptr);

    void setLook(const PieceLook& look);
    const PieceLook& look() const { return m_look; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    PieceLook m_look;
};

} // namespace kobrix::sitzplan
