/*
 * Measures, hit-tests and paints a button made of one box and one centred row. contentWidth serves
 * both sizeHint and the centring in paintEvent, so a part added to the row has to be counted there
 * too. boxRect serves both painting and hitButton, so a click in the free space beside the box
 * does not press the button.
 */
#include "ui/rounded_box_button.h"

#include "styles/adaptive_sizes.h"
#include "styles/light_theme.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace kobrix {

namespace {

constexpr double kIconSize = 20;

void drawGlyph(QPainter& p, RoundedBoxButton::Glyph glyph, const QRectF& r)
{
    QPen pen(Qt::white, 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    // Maps fractions of the square to points, so the glyphs scale with it: in a square of 20, x
    // 0.18 lies 3.6 from the left. The pen width stays fixed.
    auto at = [&r](double x, double y) { return QPointF(r.left() + x * r.width(), r.top() + y * r.height()); };
    if (glyph == RoundedBoxButton::Glyph::Check) {
        QPainterPath path(at(0.18, 0.53));
        path.lineTo(at(0.40, 0.74));
        path.lineTo(at(0.83, 0.29));
        p.drawPath(path);
    } else if (glyph == RoundedBoxButton::Glyph::Clear) {
        p.drawLine(at(0.27, 0.27), at(0.73, 0.73));
        p.drawLine(at(0.73, 0.27), at(0.27, 0.73));
    }
}

// Draws the icon in white whatever its own colours are.
void drawWhiteIcon(QPainter& p, const QIcon& icon, const QRectF& r, qreal dpr)
{
    // Asks for device pixels, rounded up, so the icon stays sharp on scaled screens: 20 at a ratio
    // of 1.5 gives 30.
    const QSize px(int(std::ceil(r.width() * dpr)), int(std::ceil(r.height() * dpr)));
    QImage img = icon.pixmap(px).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (img.isNull())
        return;
    {
        // SourceIn keeps the image's alpha and replaces its colour, so the shape stays and turns
        // white. The scope ends this painter before the image is drawn.
        QPainter tint(&img);
        tint.setCompositionMode(QPainter::CompositionMode_SourceIn);
        tint.fillRect(img.rect(), Qt::white);
    }
    img.setDevicePixelRatio(dpr);
    p.drawImage(r, img);
}

} // namespace

RoundedBoxButton::RoundedBoxButton(std::function<void()> onPressed, const Look& look, QWidget* parent)
    : QAbstractButton(parent), m_look(look), m_onPressed(std::move(onPressed))
{
    // Gives the base class the label as well, although painting reads it from m_look.
    setText(look.label);
    // Only the keyboard focuses it, so a click leaves no focus mark behind.
    setFocusPolicy(Qt::TabFocus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    connect(this, &QAbstractButton::clicked, this, [this] {
        if (m_onPressed)
            m_onPressed();
    });
}

void RoundedBoxButton::setLabel(const QString& label)
{
    if (label == m_look.label)
        return;
    m_look.label = label;
    setText(label);
    updateGeometry();
    update();
}

QColor RoundedBoxButton::currentFill() const
{
    return isEnabled() ? m_look.fill : m_look.disabledFill;
}

QFont RoundedBoxButton::labelFont() const
{
    QFont f = font();
    // Both measuring and painting take this font, so the text fits the width computed for it.
    f.setPixelSize(toPixels(m_look.fontSize));
    return f;
}

double RoundedBoxButton::contentWidth() const
{
    double w = QFontMetricsF(labelFont()).horizontalAdvance(m_look.label);
    if (m_look.leadingGlyph != Glyph::None)
        w += kIconSize;
    if (!m_look.trailingIcon.isNull())
        w += kIconSize;
    return w;
}

QSize RoundedBoxButton::sizeHint() const
{
    // A set width replaces the measured one. Otherwise a label of 50 with a glyph of 20 and an
    // inset of 8 gives 70 + 16 + 2 = 88, where the 2 leaves room for the border; the side margins
    // come on top.
    const double boxWidth = m_look.width ? *m_look.width : contentWidth() + 2 * m_look.inset + 2;
    return QSize(int(std::ceil(boxWidth)) + 2 * m_look.sideMargin, int(std::lround(m_look.height)));
}

QSize RoundedBoxButton::minimumSizeHint() const
{
    return sizeHint();
}

QRectF RoundedBoxButton::boxRect() const
{
    QRectF r = QRectF(rect()).adjusted(m_look.sideMargin, 0, -m_look.sideMargin, 0);
    // A widget stretched beyond the set width keeps its box at that width, centred: 80 in a widget
    // of 120 without margins starts at 20.
    if (m_look.width && r.width() > *m_look.width)
        r = QRectF(r.center().x() - *m_look.width / 2, r.top(), *m_look.width, r.height());
    return r;
}

bool RoundedBoxButton::hitButton(const QPoint& pos) const
{
    return boxRect().contains(pos);
}

void RoundedBoxButton::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Half a pixel inwards, the border of width 1 covers whole pixels and stays inside the widget.
    const QRectF box = boxRect().adjusted(0.5, 0.5, -0.5, -0.5);
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(currentFill());
    p.drawRoundedRect(box, 5, 5);
    // Comes after the fill and before the row, so the focus colour lies over the box but under the
    // label.
    if (hasFocus()) {
        p.setPen(Qt::NoPen);
        p.setBrush(LightTheme::theme().focusColor);
        p.drawRoundedRect(box, 5, 5);
    }

    // One centred row: glyph, label, icon.
    const QRectF inner = box.adjusted(m_look.inset, 0, -m_look.inset, 0);
    // A row wider than the space hangs over evenly on both sides, since nothing here shortens the
    // label.
    double x = inner.center().x() - contentWidth() / 2;
    const double iconTop = box.center().y() - kIconSize / 2;
    if (m_look.leadingGlyph != Glyph::None) {
        drawGlyph(p, m_look.leadingGlyph, QRectF(x, iconTop, kIconSize, kIconSize));
        x += kIconSize;
    }
    const QFont f = labelFont();
    const double textWidth = QFontMetricsF(f).horizontalAdvance(m_look.label);
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(QRectF(x, box.top(), textWidth, box.height()), Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine,
               m_look.label);
    x += textWidth;
    if (!m_look.trailingIcon.isNull())
        drawWhiteIcon(p, m_look.trailingIcon, QRectF(x, iconTop, kIconSize, kIconSize), devicePixelRatioF());
}

} // namespace kobrix
