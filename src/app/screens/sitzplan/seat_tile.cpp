/*
 * Draws a seat tile from its PieceLook; the widget and the drag image both go through
 * paintPiece(), so they cannot drift apart. Names and the shrinking counter are measured by
 * fittedTextSize() and drawn by drawLine(), which must use the same doubled font or the measured
 * size would not fit. The other texts get their size from the window in drawSitzkachelText(). The
 * size cache is static and has no lock, so painting belongs on one thread.
 */
#include "screens/sitzplan/seat_tile.h"

#include "styles/adaptive_sizes.h"
#include "ui/line_icons.h"

#include <QFontMetricsF>
#include <QHash>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace kobrix::sitzplan {

namespace {

constexpr double kGap = 2;
constexpr double kRadius = 5;

// A font at a pixel size in steps of 0.5: set at twice the size and drawn
// with the painter scaled by one half.
QFont doubledFont(double pixelSize, QFont::Weight weight)
{
    QFont font;
    // 11.5 becomes 23, which setPixelSize() can take as an integer. At least 1, because Qt refuses
    // a pixel size of zero or less.
    font.setPixelSize(std::max(1, int(std::lround(pixelSize * 2))));
    font.setWeight(weight);
    return font;
}

void drawLine(QPainter& painter, const QRectF& row, const QString& text, double pixelSize, QFont::Weight weight,
              const QColor& color, bool clip)
{
    if (text.isEmpty() || row.height() <= 0)
        return;
    painter.save();
    // Set before the scaling, as `row` is still in unscaled coordinates here.
    if (clip)
        painter.setClipRect(row, Qt::IntersectClip);
    painter.scale(0.5, 0.5);
    painter.setFont(doubledFont(pixelSize, weight));
    painter.setPen(color);
    // The painter is now at half scale, so the rectangle doubles to cover the same place: x 2 and
    // width 60 become 4 and 120.
    const QRectF doubled(row.x() * 2, row.y() * 2, row.width() * 2, row.height() * 2);
    painter.drawText(doubled, Qt::AlignHCenter | Qt::AlignVCenter | Qt::TextDontClip, text);
    painter.restore();
}

// A text as the seat-tile text view shows it: its size from the window,
// 5 pixels of inset left and right, one or two lines.
void drawSitzkachelText(QPainter& painter, const QRectF& box, const QString& text, double factor, Qt::Alignment align,
                        const QColor& color, bool ellipsis, const QSizeF& window)
{
    if (text.isEmpty())
        return;
    QFont font;
    font.setPixelSize(toPixels(adaptiveSitzkachelBaseSize(window) * factor));
    const int lines = adaptiveSitzkachelLines(window);
    const QRectF r = box.adjusted(5, 0, -5, 0);
    if (r.width() <= 0)
        return;
    painter.save();
    // Clips to the whole box, not the inset one, so an overhanging glyph may use the 5 pixels at
    // the side.
    painter.setClipRect(box, Qt::IntersectClip);
    painter.setFont(font);
    painter.setPen(color);
    const QFontMetricsF metrics(font);
    // The ellipsis applies to a single line only; wrapped text that is too long is cut off by the
    // clip.
    if (lines <= 1) {
        const QString shown = ellipsis ? metrics.elidedText(text, Qt::ElideRight, r.width()) : text;
        painter.drawText(r, int(align | Qt::AlignVCenter) | Qt::TextSingleLine, shown);
    } else {
        painter.drawText(r, int(align | Qt::AlignVCenter) | Qt::TextWordWrap, text);
    }
    painter.restore();
}

} // namespace

PieceRows pieceRows(double height, bool hoheNamenszeile)
{
    // A height of 64 leaves 60, shared as 24, 16 and 20 with the tall name row, else 20 each.
    // Heights below 4 give empty rows, which drawLine() skips.
    const double space = std::max(0.0, height - 2 * kGap);
    if (hoheNamenszeile)
        return {space * 6 / 15, space * 4 / 15, space * 5 / 15};
    return {space / 3, space / 3, space / 3};
}

double fittedTextSize(const QString& text, QFont::Weight weight, double maxSize, double minSize, const QSizeF& box)
{
    static QHash<QString, double> cache;
    // The separator keeps the end of the text from running into the weight's digits, so two
    // different requests do not share a key.
    const QString key = text + QLatin1Char('\x1f') + QString::number(int(weight)) + QLatin1Char('/') +
                        QString::number(maxSize) + QLatin1Char('/') + QString::number(minSize) + QLatin1Char('/') +
                        QString::number(box.width()) + QLatin1Char('x') + QString::number(box.height());
    if (const auto it = cache.constFind(key); it != cache.constEnd())
        return *it;
    // Used as it stands when no size fits; the text is then wider or higher than its box and the
    // caller's clipping decides.
    double size = minSize;
    for (double s = maxSize; s >= minSize; s -= 0.5) {
        const QFontMetricsF metrics(doubledFont(s, weight));
        // Halved because the font is measured at twice its size: an advance of 130 needs 65 and
        // fits a box 66 wide.
        if (metrics.horizontalAdvance(text) / 2 <= box.width() && metrics.height() / 2 <= box.height()) {
            size = s;
            break;
        }
    }
    // Every new text or tile size adds an entry, so the cache is emptied once it has passed this
    // count and fills again as tiles are painted.
    if (cache.size() > 20000)
        cache.clear();
    cache.insert(key, size);
    return size;
}

void paintPiece(QPainter& painter, const QSizeF& size, const PieceLook& look, const QSizeF& window)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const double w = look.borderWidth;
    // The pen is centred on the outline, so the frame moves in by half its width. A border of 3 on
    // a tile of 80 x 50 gives a frame of 77 x 47 at 1.5, and its outer edge meets the tile's.
    const QRectF frame(w / 2, w / 2, size.width() - w, size.height() - w);
    painter.setPen(QPen(look.border, w));
    painter.setBrush(look.fill);
    painter.drawRoundedRect(frame, kRadius, kRadius);

    if (!look.hatSchueler) {
        drawSitzkachelText(painter, QRectF(QPointF(0, 0), size), look.label, 1.0, Qt::AlignLeft, Qt::black, false,
                           window);
        painter.restore();
        return;
    }

    const PieceRows rows = pieceRows(size.height(), look.hoheNamenszeile);
    const double textWidth = std::max(0.0, size.width() - 2 * kGap);
    const QRectF vorname(kGap, kGap, textWidth, rows.vorname);
    const QRectF nachname(kGap, vorname.bottom(), textWidth, rows.nachname);
    const QRectF zaehler(kGap, nachname.bottom(), textWidth, rows.zaehler);
    drawLine(painter, vorname, look.vorname, fittedTextSize(look.vorname, QFont::Bold, 17, 11, vorname.size()),
             QFont::Bold, Qt::black, true);
    drawLine(painter, nachname, look.nachname, fittedTextSize(look.nachname, QFont::Normal, 17, 8, nachname.size()),
             QFont::Normal, Qt::black, true);
    switch (look.counterForm) {
    case CounterForm::Shrink:
        // Not clipped, unlike the names: a counter too long even at size 4 runs over its row
        // instead of losing its ends.
        drawLine(painter, zaehler, look.counter, fittedTextSize(look.counter, QFont::Normal, 12, 4, zaehler.size()),
                 QFont::Normal, look.counterColor, false);
        break;
    case CounterForm::Adaptive:
        drawSitzkachelText(painter, zaehler, look.counter, 0.8, Qt::AlignHCenter, look.counterColor, true, window);
        break;
    case CounterForm::Check: {
        // Centred by half of 13; toAlignedRect() then widens to whole pixels, so the icon's
        // rectangle can become 14 wide or high.
        const QRectF icon(zaehler.center().x() - 6.5, zaehler.center().y() - 6.5, 13, 13);
        lineIcon(LineIcon::Check, look.counterColor, 13).paint(&painter, icon.toAlignedRect());
        break;
    }
    case CounterForm::None:
        break;
    }
    painter.restore();
}

QPixmap piecePixmap(const QSizeF& size, const PieceLook& look, const QSizeF& window, qreal devicePixelRatio)
{
    // Sized in device pixels: 80 x 48 at ratio 1.5 gives 120 x 72. At least 1 x 1, since a painter
    // cannot open on a null pixmap.
    QPixmap pixmap((size * devicePixelRatio).toSize().expandedTo(QSize(1, 1)));
    pixmap.setDevicePixelRatio(devicePixelRatio);
    // A new pixmap has undefined content, and the corners outside the rounded frame are never
    // painted.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    paintPiece(painter, size, look, window);
    return pixmap;
}

PieceView::PieceView(QWidget* parent) : QWidget(parent)
{
    // Lets whatever lies behind show through outside the rounded corners.
    setAttribute(Qt::WA_TranslucentBackground);
}

void PieceView::setLook(const PieceLook& look)
{
    if (look == m_look)
        return;
    m_look = look;
    update();
}

void PieceView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    paintPiece(painter, QSizeF(size()), m_look, QSizeF(window()->size()));
}

} // namespace kobrix::sitzplan
