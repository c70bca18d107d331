/*
 * Draws an analog clock that a one-second timer keeps going. Each tick stores the current time and
 * asks for a repaint, and painting works from that stored time alone. Everything on the face is
 * placed by a fraction of a full turn and a distance from the centre.
 */
#include "ui/analog_clock.h"

#include "platform/app_clock.h"
#include "styles/palette.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace kobrix {

namespace {

// Point at `fraction` of a full turn (0 = twelve o'clock), `length` from the centre.
QPointF onDial(double fraction, double length)
{
    // The y axis points down, so the minus before the cosine puts fraction 0 at the top; 0.25
    // gives (length, 0), three o'clock.
    const double angle = fraction * 2 * std::numbers::pi;
    return {length * std::sin(angle), -length * std::cos(angle)};
}

void hand(QPainter& p, double fraction, double length, double width, const QColor& color)
{
    QPen pen(color, width);
    pen.setCapStyle(Qt::RoundCap);
    p.setPen(pen);
    p.drawLine(QPointF(0, 0), onDial(fraction, length));
}

} // namespace

AnalogClock::AnalogClock(QWidget* parent) : QWidget(parent), m_time(appNow().time())
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_timer.setInterval(1000);
    connect(&m_timer, &QTimer::timeout, this, &AnalogClock::tick);
    m_timer.start();
}

void AnalogClock::setColor(const QColor& color)
{
    m_color = color;
    update();
}

void AnalogClock::tick()
{
    // The time is read anew rather than advanced by a second, so late ticks do not add up to an
    // error.
    m_time = appNow().time();
    update();
}

void AnalogClock::paintEvent(QPaintEvent*)
{
    const double side = std::min(width(), height());
    if (side < 8)
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // onDial and hand work around the origin, so it has to lie at the widget's centre from here
    // on.
    p.translate(width() / 2.0, height() / 2.0);
    const double r = side / 2.0 - 1;

    QColor rim = m_color;
    rim.setAlphaF(0.35);
    p.setPen(QPen(rim, std::max(1.0, r / 40)));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(0, 0), r, r);

    // Minute ticks, the five-minute ones longer.
    for (int i = 0; i < 60; ++i) {
        const bool major = i % 5 == 0;
        QColor c = m_color;
        c.setAlphaF(major ? 0.8 : 0.35);
        p.setPen(QPen(c, major ? std::max(1.0, r / 45) : std::max(0.5, r / 90)));
        p.drawLine(onDial(i / 60.0, r * (major ? 0.88 : 0.92)), onDial(i / 60.0, r * 0.97));
    }

    QFont f = font();
    // A pixel size must be above 0; at r = 3 the share alone would truncate to 0.
    f.setPixelSize(std::max(4, int(r * 0.22)));
    p.setFont(f);
    p.setPen(m_color);
    for (int h = 1; h <= 12; ++h) {
        const QPointF c = onDial(h / 12.0, r * 0.70);
        const QRectF box(c.x() - r * 0.2, c.y() - r * 0.2, r * 0.4, r * 0.4);
        p.drawText(box, Qt::AlignCenter, QString::number(h));
    }

    // Each hand takes in the smaller units and so creeps between marks: at 15:30:00 m is 30 and h
    // is 3.5, which puts the hour hand halfway between 3 and 4.
    const double s = m_time.second();
    const double m = m_time.minute() + s / 60.0;
    const double h = (m_time.hour() % 12) + m / 60.0;
    hand(p, h / 12.0, r * 0.5, std::max(1.5, r / 18), m_color);
    hand(p, m / 60.0, r * 0.75, std::max(1.0, r / 28), m_color);
    hand(p, s / 60.0, r * 0.82, std::max(0.5, r / 70), palette::errorRed);
    // The hub comes last so that it covers the inner ends of the hands.
    p.setPen(Qt::NoPen);
    p.setBrush(m_color);
    p.drawEllipse(QPointF(0, 0), r / 25 + 1, r / 25 + 1);
}

} // namespace kobrix
