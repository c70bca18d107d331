/*
 * Draws a ring whose coloured arc shrinks as time passes, worked out afresh from a running clock
 * at each repaint. start() fixes the length and the time already gone and starts both the clock
 * and a one-second timer; the timer only asks for repaints, so a late or missed tick doesn't shift
 * the countdown. The setters store a value and request a repaint.
 */
#include "ui/countdown_ring.h"

#include "styles/adaptive_sizes.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace kobrix {

CountdownRing::CountdownRing(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("countdownRing"));
    m_tick.setInterval(1000);
    connect(&m_tick, &QTimer::timeout, this, qOverload<>(&QWidget::update));
}

void CountdownRing::start(double lengthSeconds, double elapsedSeconds)
{
    m_length = std::max(0.0, lengthSeconds);
    // The length is made non-negative first because std::clamp needs its lower bound not to exceed
    // the upper.
    m_elapsedAtStart = std::clamp(elapsedSeconds, 0.0, m_length);
    m_clock.start();
    m_tick.start();
    update();
}

void CountdownRing::setMirrored(bool mirrored)
{
    m_mirrored = mirrored;
    update();
}

void CountdownRing::setColors(const QColor& fill, const QColor& track, const QColor& inside)
{
    m_fill = fill;
    m_track = track;
    m_inside = inside;
    update();
}

void CountdownRing::setStrokeWidth(double width)
{
    m_stroke = width;
    update();
}

void CountdownRing::setText(const QString& text, const QColor& color, double pixelSize)
{
    m_text = text;
    m_textColor = color;
    m_textSize = pixelSize;
    update();
}

double CountdownRing::remainingFraction() const
{
    // Also the state before start(), and what keeps the division below from dividing by zero.
    if (m_length <= 0)
        return 0;
    // With a length of 60 and 15 gone at the start, 15 seconds on the clock make 30, which leaves
    // 0.5.
    const double elapsed = m_elapsedAtStart + (m_clock.isValid() ? m_clock.elapsed() / 1000.0 : 0.0);
    return std::clamp(1.0 - elapsed / m_length, 0.0, 1.0);
}

void CountdownRing::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The pen reaches half its width beyond the ellipse, so the ring is smaller by one full
    // stroke: 100 pixels and a stroke of 7 give 93, starting at 3.5.
    const double side = std::min(width(), height()) - m_stroke;
    if (side <= 0)
        return;
    const QRectF ring((width() - side) / 2, (height() - side) / 2, side, side);
    painter.setPen(Qt::NoPen);
    painter.setBrush(m_inside);
    painter.drawEllipse(ring);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(m_track, m_stroke));
    painter.drawEllipse(ring);

    const double left = remainingFraction();
    if (left > 0) {
        QPen pen(m_fill, m_stroke);
        pen.setCapStyle(Qt::RoundCap);
        painter.setPen(pen);
        // Angles in sixteenths of a degree, counter-clockwise from three
        // o'clock; the drained part is taken from the start of the sweep.
        const int span = int(std::lround(left * 360 * 16));
        // The arc starts at twelve o'clock; a negative span runs clockwise. Half the time left
        // gives 2880 sixteenths, or 180 degrees.
        painter.drawArc(ring, 90 * 16, m_mirrored ? span : -span);
    }
    if (!m_text.isEmpty()) {
        QFont f = font();
        f.setPixelSize(toPixels(m_textSize));
        f.setWeight(QFont::Bold);
        painter.setFont(f);
        painter.setPen(m_textColor);
        painter.drawText(rect(), Qt::AlignCenter | Qt::TextSingleLine, m_text);
    }
}

} // namespace kobrix
