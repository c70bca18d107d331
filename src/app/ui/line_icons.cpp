/*
 * Draws icons as vector shapes and serves them as QIcons whose pictures are made on demand.
 * lineIcon() looks in a cache and otherwise wraps a new LineIconEngine around a LinePictures. When
 * Qt asks the engine for a size and pixel ratio, the pictures are fetched from that store, which
 * calls lineIconPixmap() and so draw() for those it lacks. Copies of an engine share the store, so
 * a picture drawn for one serves the others.
 */
#include "ui/line_icons.h"

#include <QGuiApplication>
#include <QHash>
#include <QIconEngine>
#include <QLineF>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include <initializer_list>
#include <memory>
#include <optional>
#include <utility>

namespace kobrix {

namespace {

// Straight strokes of the pen set, each {x1, y1, x2, y2} on the grid.
void strokes(QPainter& p, std::initializer_list<QLineF> lines)
{
    for (const QLineF& line : lines)
        p.drawLine(line);
}

// Draws on a 24 × 24 grid.
void draw(QPainter& p, LineIcon kind, const QColor& color)
{
    // The state each case starts from. Filled shapes switch the pen off, since the outline would
    // widen them by half its width, 1 unit on each side. Round caps let separate strokes that meet
    // at a point look joined.
    QPen pen(color, 2.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    switch (kind) {
    case LineIcon::TimeLapse:
        p.drawEllipse(QPointF(12, 12), 9, 9);
        p.setPen(Qt::NoPen);
        p.setBrush(color);
        // Qt counts angles in sixteenths of a degree, from three o'clock and counter-clockwise.
        // This wedge starts at twelve o'clock and runs 135° clockwise, to where half past four
        // would be.
        p.drawPie(QRectF(6, 6, 12, 12), 90 * 16, -135 * 16);
        break;
    case LineIcon::AddBox:
        p.drawRoundedRect(QRectF(3.5, 3.5, 17, 17), 2.5, 2.5);
        strokes(p, {{12, 8, 12, 16}, {8, 12, 16, 12}});
        break;
    case LineIcon::Add:
        p.setPen(QPen(color, 2.6, Qt::SolidLine, Qt::RoundCap));
        strokes(p, {{12, 5, 12, 19}, {5, 12, 19, 12}});
        break;
    case LineIcon::Video: {
        p.setPen(Qt::NoPen);
        p.setBrush(color);
        p.drawRoundedRect(QRectF(3, 7, 12, 10), 1.5, 1.5);
        // The funnel starts on the body's right edge at x = 15 and widens from 2 units there to 9
        // at x = 21.
        QPolygonF lens;
        lens << QPointF(15, 11) << QPointF(21, 7.5) << QPointF(21, 16.5) << QPointF(15, 13);
        p.drawPolygon(lens);
        break;
    }
    case LineIcon::Restore: {
        // Runs clockwise from 200° over the top to the bottom at -90°. With centre (13,12) and
        // radius 8 it begins near (5.5, 14.7), just at the tip of the arrow head drawn next.
        p.drawArc(QRectF(5, 4, 16, 16), 200 * 16, -290 * 16);
        QPolygonF head;
        head << QPointF(2.5, 10) << QPointF(8.5, 10) << QPointF(5.5, 14);
        p.setBrush(color);
        p.setPen(Qt::NoPen);
        p.drawPolygon(head);
        // The head switched the pen off; without restoring it the two hands would not be drawn.
        p.setPen(pen);
        strokes(p, {{13, 8.5, 13, 12.5}, {13, 12.5, 16, 14.5}});
        break;
    }
    case LineIcon::Info:
        p.drawEllipse(QPointF(12, 12), 9, 9);
        p.drawLine(QLineF(12, 11, 12, 17));
        p.setPen(Qt::NoPen);
        p.setBrush(color);
        p.drawEllipse(QPointF(12, 7.5), 1.3, 1.3);
        break;
    case LineIcon::EditRoad:
        strokes(p, {{4, 21, 7, 3}, {10, 21, 10.5, 18}, {11, 14, 11.5, 11}, {12, 7, 12.3, 4}});
        p.setPen(QPen(color, 2.4, Qt::SolidLine, Qt::RoundCap));
        strokes(p, {{15, 20, 20.5, 10}, {20.5, 10, 22, 7.5}});
        break;
    case LineIcon::Delete:
        strokes(p, {{4, 6.5, 20, 6.5}, {9.5, 6.5, 10, 3.5}, {10, 3.5, 14, 3.5}, {14, 3.5, 14.5, 6.5}});
        p.drawRoundedRect(QRectF(6, 6.5, 12, 14), 1.5, 1.5);
        strokes(p, {{10, 10, 10, 17}, {14, 10, 14, 17}});
        break;
    case LineIcon::Back:
        strokes(p, {{20, 12, 4.5, 12}, {4.5, 12, 11, 5.5}, {4.5, 12, 11, 18.5}});
        break;
    case LineIcon::Lock:
        p.setPen(QPen(color, 2.4, Qt::SolidLine, Qt::RoundCap));
        // The upper half of an ellipse centred at y = 9, where the two straight strokes take over
        // and run down into the body, whose top is at 10.5.
        p.drawArc(QRectF(7, 3, 10, 12), 0, 180 * 16);
        strokes(p, {{7, 9, 7, 11}, {17, 9, 17, 11}});
        p.setPen(Qt::NoPen);
        p.setBrush(color);
        p.drawRoundedRect(QRectF(4, 10.5, 16, 11.5), 2, 2);
        // Painted over the body rather than cut out of it, so the keyhole is white whatever lies
        // behind the icon.
        p.setBrush(Qt::white);
        p.drawEllipse(QPointF(12, 15.5), 1.6, 1.6);
        p.drawRect(QRectF(11.4, 16, 1.2, 3.5));
        break;
    case LineIcon::Home: {
        QPolygonF house;
        house << QPointF(3, 11.5) << QPointF(12, 3.5) << QPointF(21, 11.5);
        p.drawPolyline(house);
        strokes(p, {{5.5, 9.5, 5.5, 20.5}, {18.5, 9.5, 18.5, 20.5}, {5.5, 20.5, 18.5, 20.5}});
        p.drawRect(QRectF(10, 14, 4, 6.5));
        break;
    }
    case LineIcon::Today:
        p.drawRoundedRect(QRectF(3.5, 5, 17, 15.5), 2, 2);
        strokes(p, {{3.5, 9.5, 20.5, 9.5}, {8, 3, 8, 6.5}, {16, 3, 16, 6.5}});
        p.setPen(Qt::NoPen);
        p.setBrush(color);
        p.drawRect(QRectF(7, 12.5, 4.5, 4.5));
        break;
    case LineIcon::Groups:
        p.drawEllipse(QPointF(12, 8), 3, 3);
        p.drawArc(QRectF(6.5, 13, 11, 10), 0, 180 * 16);
        p.drawEllipse(QPointF(5, 10), 2.2, 2.2);
        // The outer figures leave out the 30° of their arc that face the middle one: this one the
        // right end, the next one the left.
        p.drawArc(QRectF(1, 14.5, 7, 7), 30 * 16, 150 * 16);
        p.drawEllipse(QPointF(19, 10), 2.2, 2.2);
        p.drawArc(QRectF(16, 14.5, 7, 7), 0, 150 * 16);
        break;
    case LineIcon::WrapText: {
        strokes(p, {{4, 6, 20, 6}, {4, 18, 10, 18}});
        QPainterPath wrap;
        wrap.moveTo(4, 12);
        wrap.lineTo(16.5, 12);
        // The arc starts at the top of its rectangle, (16.5, 12), exactly where the line ended, so
        // arcTo() adds no connecting piece. Half a turn clockwise brings it to (16.5, 18).
        wrap.arcTo(QRectF(13, 12, 7, 6), 90, -180);
        wrap.lineTo(13.5, 18);
        p.drawPath(wrap);
        QPolygonF head;
        head << QPointF(12, 18) << QPointF(15, 15.5) << QPointF(15, 20.5);
        p.setPen(Qt::NoPen);
        p.setBrush(color);
        p.drawPolygon(head);
        break;
    }
    case LineIcon::Class:
        p.drawRoundedRect(QRectF(5, 3, 14, 18), 1.5, 1.5);
        p.drawLine(QLineF(8, 3, 8, 21));
        p.setPen(Qt::NoPen);
        p.setBrush(color);
        {
            QPolygonF mark;
            mark << QPointF(11, 3) << QPointF(16, 3) << QPointF(16, 11) << QPointF(13.5, 9) << QPointF(11, 11);
            p.drawPolygon(mark);
        }
        break;
    case LineIcon::Settings: {
        QPainterPath gear;
        // Eight teeth, 45° apart, each turned about the centre. A tooth reaches from 6 to 10 units
        // out and so overlaps the disc of radius 7 by one unit, leaving no gap at its foot.
        for (int i = 0; i < 8; ++i) {
            QTransform t;
            t.translate(12, 12);
            t.rotate(i * 45.0);
            gear.addPolygon(t.map(QPolygonF(QRectF(-1.8, -10, 3.6, 4))));
        }
        gear.addEllipse(QPointF(12, 12), 7, 7);
        // The default odd-even rule would leave holes where teeth and disc overlap; winding fills
        // them.
        gear.setFillRule(Qt::WindingFill);
        QPainterPath hole;
        hole.addEllipse(QPointF(12, 12), 3, 3);
        p.setPen(Qt::NoPen);
        p.setBrush(color);
        p.drawPath(gear.simplified().subtracted(hole));
        // Subtracting the hole, instead of painting it white, lets the background show through.
        break;
    }
    case LineIcon::Tree:
        p.drawRect(QRectF(3, 3.5, 6, 5));
        p.drawRect(QRectF(15, 10, 6, 5));
        p.drawRect(QRectF(15, 17, 6, 4.5));
        strokes(p, {{6, 8.5, 6, 19}, {6, 12.5, 15, 12.5}, {6, 19, 15, 19}});
        break;
    case LineIcon::Edit: {
        QPolygonF pencil;
        pencil << QPointF(4, 20) << QPointF(5, 15.5) << QPointF(16, 4.5) << QPointF(19.5, 8) << QPointF(8.5, 19);
        p.setPen(Qt::NoPen);
        p.setBrush(color);
        p.drawPolygon(pencil);
        // A white band across the filled shape, which would not be seen in the icon's own colour.
        p.setBrush(Qt::white);
        p.drawPolygon(QPolygonF() << QPointF(14.5, 6) << QPointF(15.5, 5) << QPointF(19, 8.5) << QPointF(18, 9.5));
        break;
    }
    case LineIcon::Check:
        p.setPen(QPen(color, 3.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPolyline(QPolygonF() << QPointF(4.5, 12.5) << QPointF(9.5, 17.5) << QPointF(19.5, 6.5));
        break;
    case LineIcon::Lightbulb:
        // Leaves the bottom 120° open. Its ends lie near (6.8, 11.5) and (17.2, 11.5), where the
        // two slanting strokes begin.
        p.drawArc(QRectF(6, 2.5, 12, 12), -30 * 16, 240 * 16);
        strokes(p, {{7.2, 11.5, 9.5, 15.5},
                    {16.8, 11.5, 14.5, 15.5},
                    {9.5, 15.5, 14.5, 15.5},
                    {9.5, 18.5, 14.5, 18.5},
                    {10.5, 21.5, 13.5, 21.5}});
        break;
    case LineIcon::Close:
        p.setPen(QPen(color, 2.4, Qt::SolidLine, Qt::RoundCap));
        strokes(p, {{6, 6, 18, 18}, {18, 6, 6, 18}});
        break;
    case LineIcon::ArrowUp:
    case LineIcon::ArrowDown: {
        // The down arrow is the up arrow mirrored by y → 24 - y, which takes the tip from 4.5 to
        // 19.5. The painter's transform stays changed afterwards, so anything drawn later with the
        // same painter would be upside down.
        if (kind == LineIcon::ArrowDown) {
            p.translate(0, 24);
            p.scale(1, -1);
        }
        strokes(p, {{12, 20, 12, 4.5}, {12, 4.5, 5.5, 11}, {12, 4.5, 18.5, 11}});
        break;
    }
    case LineIcon::PersonAdd:
        p.drawEllipse(QPointF(9, 8), 3.5, 3.5);
        p.drawArc(QRectF(2.5, 14, 13, 12), 0, 180 * 16);
        strokes(p, {{19, 6, 19, 12}, {16, 9, 22, 9}});
        break;
    case LineIcon::GroupAdd:
        p.drawEllipse(QPointF(7, 8.5), 2.8, 2.8);
        p.drawArc(QRectF(2, 14, 10, 10), 0, 180 * 16);
        p.drawEllipse(QPointF(13.5, 8.5), 2.8, 2.8);
        p.drawArc(QRectF(10, 14, 9, 10), 20 * 16, 160 * 16);
        strokes(p, {{20, 4, 20, 9}, {17.5, 6.5, 22.5, 6.5}});
        break;
    case LineIcon::FormEdit:
        p.drawRoundedRect(QRectF(3.5, 3.5, 12, 17), 1.5, 1.5);
        strokes(p, {{6.5, 8, 12.5, 8}, {6.5, 12, 11, 12}, {6.5, 16, 9, 16}});
        p.setPen(QPen(color, 2.6, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QLineF(13, 19.5, 20.5, 10));
        break;
    case LineIcon::SwapVert:
        strokes(
            p,
            {{8, 4, 8, 17}, {8, 4, 4.5, 8}, {8, 4, 11.5, 8}, {16, 20, 16, 7}, {16, 20, 12.5, 16}, {16, 20, 19.5, 16}});
        break;
    case LineIcon::Print:
        p.drawRect(QRectF(7, 3.5, 10, 5));
        p.drawRoundedRect(QRectF(3.5, 8.5, 17, 8.5), 1.5, 1.5);
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRectF(7, 13.5, 10, 7));
        p.setPen(Qt::NoPen);
        p.setBrush(color);
        p.drawEllipse(QPointF(17.5, 11.5), 1, 1);
        break;
    case LineIcon::PageAdd:
        // The outline stops short of the top right corner, at x = 13 and y = 12, to leave room for
        // the plus sign there.
        strokes(p, {{13, 3.5, 4.5, 3.5},
                    {4.5, 3.5, 4.5, 20.5},
                    {4.5, 20.5, 19.5, 20.5},
                    {19.5, 20.5, 19.5, 12},
                    {8, 13, 15, 13},
                    {8, 16.5, 13, 16.5},
                    {18.5, 2.5, 18.5, 9},
                    {15.25, 5.75, 21.75, 5.75}});
        break;
    case LineIcon::CommentAdd: {
        QPainterPath bubble;
        bubble.addRoundedRect(QRectF(3, 3.5, 18, 13.5), 2.5, 2.5);
        p.drawPath(bubble);
        QPolygonF tail;
        tail << QPointF(7, 17) << QPointF(5.5, 21.5) << QPointF(11, 17);
        p.drawPolyline(tail);
        strokes(p, {{12, 6.5, 12, 14}, {8.25, 10.25, 15.75, 10.25}});
        break;
    }
    case LineIcon::Undo: {
        QPainterPath arc;
        arc.moveTo(5, 10);
        arc.lineTo(14, 10);
        // The control points lie at x = 22, but the bend itself reaches only x = 20.
        arc.cubicTo(22, 10, 22, 20, 14, 20);
        arc.lineTo(9, 20);
        p.drawPath(arc);
        strokes(p, {{5, 10, 9, 6}, {5, 10, 9, 14}});
        break;
    }
    case LineIcon::Analytics:
        p.drawRoundedRect(QRectF(3.5, 3.5, 17, 17), 2, 2);
        strokes(p, {{8, 16.5, 8, 12}, {12, 16.5, 12, 7.5}, {16, 16.5, 16, 10.5}});
        break;
    case LineIcon::Checklist:
        strokes(p, {{3.5, 7, 5.5, 9},
                    {5.5, 9, 9, 5},
                    {3.5, 15, 5.5, 17},
                    {5.5, 17, 9, 13},
                    {12, 7.5, 21, 7.5},
                    {12, 15.5, 21, 15.5}});
        break;
    case LineIcon::Copy:
        p.drawRoundedRect(QRectF(8.5, 7.5, 11, 13), 1.5, 1.5);
        strokes(p, {{4.5, 16, 4.5, 4.5}, {4.5, 4.5, 14, 4.5}});
        break;
    case LineIcon::Download:
        strokes(p, {{12, 3.5, 12, 15},
                    {12, 15, 7, 10},
                    {12, 15, 17, 10},
                    {4.5, 15.5, 4.5, 19.5},
                    {4.5, 19.5, 19.5, 19.5},
                    {19.5, 19.5, 19.5, 15.5}});
        break;
    case LineIcon::CheckBox:
        p.setPen(Qt::NoPen);
        p.setBrush(color);
        p.drawRoundedRect(QRectF(3, 3, 18, 18), 2.5, 2.5);
        // White on the filled box, since the tick would vanish in the icon's own colour.
        p.setPen(QPen(Qt::white, 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        strokes(p, {{7, 12.5, 10.5, 16}, {10.5, 16, 17, 8.5}});
        break;
    case LineIcon::CheckBoxBlank:
        // Half of the 2-unit pen falls outside the rectangle, so the outline spans 3 to 21, as
        // CheckBox's filled square does. The two can replace each other without a jump in size.
        p.drawRoundedRect(QRectF(4, 4, 16, 16), 2, 2);
        break;
    case LineIcon::Play:
        // The pen stays on here, so the outline thickens the triangle and rounds its corners.
        p.setBrush(color);
        p.drawPolygon(QPolygonF() << QPointF(7, 4.5) << QPointF(19.5, 12) << QPointF(7, 19.5));
        break;
    }
}

// The pictures of one icon, shared by the copies of its engine. The usual
// requests take a drawn picture; any other goes to an icon holding both
// pictures, the one this engine answers as, made when first needed.
struct LinePictures {
    // lineIcon() fills this struct by position, so the order of the fields matters.
    LineIcon kind;
    QColor color;
    // Edge length in logical pixels; the 2× picture has twice as many device pixels.
    int size;
    QPixmap one;
    QPixmap two;
    // The drawn 1× picture reduced to the sizes asked for, as Qt's icon
    // reduces it (and caches the reduction).
    QHash<quint64, QPixmap> reduced;
    std::optional<QIcon> both;

    const QPixmap& at1x()
    {
        // A null pixmap marks a picture not drawn yet.
        if (one.isNull())
            one = lineIconPixmap(kind, color, size, 1.0);
        return one;
    }
    const QPixmap& at2x()
    {
        if (two.isNull())
            two = lineIconPixmap(kind, color, size, 2.0);
        return two;
    }
    const QIcon& full()
    {
        // Draws both pictures if need be, so callers come here when the quick answers don't apply.
        // The QIcon shares the pixmaps' data with `one` and `two`.
        if (!both) {
            QIcon icon;
            icon.addPixmap(at1x());
            icon.addPixmap(at2x());
            both = icon;
        }
        return *both;
    }
    // The size an icon of a size × size picture takes in `bounds`.
    QSize fitted(const QSize& bounds) const
    {
        // Shrinks but does not enlarge: a size of 24 becomes 16 × 16 in bounds of 16 × 20, and
        // stays 24 × 24 in bounds of 48 × 48.
        QSize actual(size, size);
        if (actual.width() > bounds.width() || actual.height() > bounds.height())
            actual.scale(bounds, Qt::KeepAspectRatio);
        return actual;
    }
};

// Draws an icon's pictures when they are first asked for: a screen at the
// usual pixel ratio never needs the 2× one, a menu never opened neither.
// Every answer is the one an icon given both pictures up front gives.
class LineIconEngine : public QIconEngine {
public:
    explicit LineIconEngine(std::shared_ptr<LinePictures> pictures) : m_pictures(std::move(pictures)) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        // As Qt's pixmap icons paint: the picture for the device's pixel ratio.
        const QPaintDevice* device = painter->device();
        const qreal dpr = device ? device->devicePixelRatio() : qApp->devicePixelRatio();
        // scaledPixmap() takes its size in device pixels: a 24 × 24 rect at ratio 2 asks for 48 ×
        // 48. The picture is then drawn into the logical rect.
        painter->drawPixmap(rect, scaledPixmap(rect.size() * dpr, mode, state, dpr));
    }

    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        // The pictures are square and belong to this mode and state, so the size can be worked out
        // without drawing anything.
        if (mode == QIcon::Normal && state == QIcon::Off)
            return m_pictures->fitted(size);
        return m_pictures->full().actualSize(size, mode, state);
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        // A disabled or selected look is derived by Qt's own icon from the plain pictures.
        if (mode != QIcon::Normal || state != QIcon::Off)
            return m_pictures->full().pixmap(size, 1.0, mode, state);
        // The 1× picture, reduced where it does not fit.
        const QSize actual = m_pictures->fitted(size);
        if (actual == QSize(m_pictures->size, m_pictures->size))
            return m_pictures->at1x();
        // Width in the upper 32 bits and height in the lower. The casts to quint32 keep a negative
        // height from spreading its sign into the width.
        const quint64 key = (quint64(quint32(actual.width())) << 32) | quint32(actual.height());
        auto found = m_pictures->reduced.constFind(key);
        // insert() returns the place of the new entry, so `found` is valid in both cases. Later
        // requests for the same size skip the smooth scaling.
        if (found == m_pictures->reduced.constEnd())
            found = m_pictures->reduced.insert(
                key, m_pictures->at1x().scaled(actual, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
        return *found;
    }

    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override
    {
        // At ratio 1 or below the 1× picture will do.
        if (!(scale > 1.0))
            return pixmap(size, mode, state);
        const int twice = 2 * m_pictures->size;
        // The common request on a 2× screen is met by the drawn picture alone: 48 × 48 for a size
        // of 24. Other sizes, ratios or modes need the full icon.
        if (scale == 2.0 && size == QSize(twice, twice) && mode == QIcon::Normal && state == QIcon::Off)
            return m_pictures->at2x();
        // The icon's own answer, asked in the window's pixels it was asked in.
        QSize logical(qRound(size.width() / scale), qRound(size.height() / scale));
        // QIcon::pixmap() wants a logical size, and multiplying by a fractional scale rounds. So a
        // candidate is taken if it gives back exactly the size asked for, the nearest one first:
        // 36 at 1.5 gives 24, and 24 · 1.5 is 36 again.
        for (int dw : {0, -1, 1})
            for (int dh : {0, -1, 1}) {
                const QSize candidate = logical + QSize(dw, dh);
                if (candidate * scale == size)
                    return m_pictures->full().pixmap(candidate, scale, mode, state);
            }
        // Some sizes have no exact counterpart. For 25 at 1.5 the candidates 16, 17 and 18 give
        // 24, 26 and 27, so the rounded 17 is used.
        return m_pictures->full().pixmap(logical, scale, mode, state);
    }

    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        return m_pictures->full().availableSizes(mode, state);
    }

    // Answers without drawing; otherwise an icon whose pictures are still to come could pass for
    // an empty one.
    bool isNull() override { return false; }
    QString key() const override { return QStringLiteral("kobrix-line-icon"); }
    // The clone points to the same pictures, which live until the last engine holding them is
    // gone.
    QIconEngine* clone() const override { return new LineIconEngine(m_pictures); }

private:
    std::shared_ptr<LinePictures> m_pictures;
};

} // namespace

QPixmap lineIconPixmap(LineIcon kind, const QColor& color, int size, qreal dpr)
{
    // The pixmap is made in device pixels. Once its ratio is set, the painter works in logical
    // ones, so the scale below leaves dpr out. For size 36 at ratio 2 that is 72 × 72 pixels and a
    // scale of 1.5: grid point 12 goes to 18 logical, pixel 36, the middle.
    QPixmap pm(QSize(size, size) * dpr);
    pm.setDevicePixelRatio(dpr);
    // A new pixmap's contents are undefined, so it is cleared before anything is drawn on it.
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(size / 24.0, size / 24.0);
    draw(p, kind, color);
    return pm;
}

QIcon lineIcon(LineIcon kind, const QColor& color, int size)
{
    // Screens ask for the same few icons again and again: each is drawn once,
    // and only at the pixel ratios shown.
    static QHash<QString, QIcon> drawn;
    // rgba() includes the alpha, so the same colour at another opacity gets its own entry. Kind 2
    // in opaque black at 24 gives "2/4278190080/24". The cache has no lock and holds pixmaps, so
    // calls belong on the GUI thread.
    const QString key = QStringLiteral("%1/%2/%3").arg(int(kind)).arg(color.rgba()).arg(size);
    const auto found = drawn.constFind(key);
    if (found != drawn.constEnd())
        return *found;
    // The icon takes ownership of the engine. No picture is drawn at this point.
    const QIcon icon(
        new LineIconEngine(std::make_shared<LinePictures>(LinePictures{kind, color, size, {}, {}, {}, {}})));
    // Entries are not removed, so the cache grows with each new combination of kind, colour and
    // size. The icon returned shares its engine with the cached one, and so the pictures drawn
    // later.
    drawn.insert(key, icon);
    return icon;
}

} // namespace kobrix
