/*
 * Paints a chart that glides from one description to the next. setDaten() keeps what is on screen
 * as the start and the new data as the target; the animation then asks for repaints, and each
 * paint blends the two through gezeigt(). Points stay in data coordinates until paintEvent() maps
 * them into the plot area.
 */
#include "ui/line_chart.h"

#include "styles/palette.h"

#include <QPainter>
#include <QPainterPath>
#include <QTransform>

#include <algorithm>
#include <cmath>

namespace kobrix {

namespace {

constexpr double kGlaette = 0.35;
// Margins around the plot area in pixels: kLinks holds the y labels, kUnten the x labels, and
// kRand is left free at the top and right.
constexpr double kLinks = 22;
constexpr double kUnten = 18;
constexpr double kRand = 6;

} // namespace

LineChart::LineChart(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("lineChart"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    m_animation.setDuration(250);
    // gezeigt() takes the animated value directly as the blend factor, so easing set here would
    // bend the movement.
    m_animation.setEasingCurve(QEasingCurve::Linear);
    m_animation.setStartValue(0.0);
    m_animation.setEndValue(1.0);
    connect(&m_animation, &QVariantAnimation::valueChanged, this, [this] { update(); });
}

void LineChart::setDaten(const LineChartDaten& daten)
{
    // Has to be read before m_ziel changes and the animation stops, as gezeigt() depends on both.
    // New data arriving in mid-movement thus starts from where the lines are now.
    m_von = gezeigt();
    m_ziel = daten;
    // start() does nothing on a running animation, so it is stopped first to begin again at 0.
    m_animation.stop();
    // With no lines to move from, the new ones start at their own target and appear in place.
    if (m_von.linien.empty())
        m_von = daten;
    m_animation.start();
}

LineChartDaten LineChart::gezeigt() const
{
    const double t = m_animation.state() == QAbstractAnimation::Running ? m_animation.currentValue().toDouble() : 1.0;
    if (t >= 1.0)
        return m_ziel;
    // Starts as the target, so colours, labels and the y range switch at once; the x range and the
    // points are blended. At t = 0.5 a minX going from 1 to 3 is 2.
    LineChartDaten d = m_ziel;
    auto mix = [t](double a, double b) { return a + (b - a) * t; };
    d.minX = mix(m_von.minX, m_ziel.minX);
    d.maxX = mix(m_von.maxX, m_ziel.maxX);
    // Lines are paired by index. One without a counterpart, or with a different number of points,
    // stands at its target from the start.
    for (std::size_t i = 0; i < d.linien.size() && i < m_von.linien.size(); ++i) {
        auto& ziel = d.linien[i].punkte;
        const auto& von = m_von.linien[i].punkte;
        if (von.size() != ziel.size())
            continue;
        for (std::size_t k = 0; k < ziel.size(); ++k)
            ziel[k] = QPointF(mix(von[k].x(), ziel[k].x()), mix(von[k].y(), ziel[k].y()));
    }
    return d;
}

std::vector<QPointF> LineChart::kontrollpunkte(const std::vector<QPointF>& p, bool klemmen)
{
    std::vector<QPointF> out;
    for (std::size_t i = 0; i + 1 < p.size(); ++i) {
        // At either end the missing neighbour is replaced by the end point itself.
        const QPointF vor = i > 0 ? p[i - 1] : p[i];
        const QPointF nach = i + 2 < p.size() ? p[i + 2] : p[i + 1];
        // This also keeps the lower bound of the x clamps below the upper one, as std::clamp
        // requires.
        if (p[i + 1].x() <= p[i].x()) {
            // Grades of one month: the line goes straight from one to the next.
            out.push_back(p[i]);
            out.push_back(p[i + 1]);
            continue;
        }
        // Each tangent follows the line between a point's two neighbours. For (0,2), (1,2), (2,4),
        // (3,4) the middle segment gets c1 = (1,2) + (2,2) · 0.175 = (1.35, 2.35) and c2 = (1.65,
        // 3.65).
        QPointF c1 = p[i] + (p[i + 1] - vor) * kGlaette / 2;
        QPointF c2 = p[i + 1] - (nach - p[i]) * kGlaette / 2;
        // Control points within the segment's x range give a curve whose x
        // never decreases: a neighbour in the same month would otherwise
        // pull the tangent back past the point.
        c1.setX(std::clamp(c1.x(), p[i].x(), p[i + 1].x()));
        c2.setX(std::clamp(c2.x(), p[i].x(), p[i + 1].x()));
        // A Bézier curve stays within the hull of its four points, so bounding the control points'
        // y is enough to stop overshooting.
        if (klemmen) {
            const double lo = std::min(p[i].y(), p[i + 1].y());
            const double hi = std::max(p[i].y(), p[i + 1].y());
            c1.setY(std::clamp(c1.y(), lo, hi));
            c2.setY(std::clamp(c2.y(), lo, hi));
        }
        out.push_back(c1);
        out.push_back(c2);
    }
    return out;
}

// A single point gives a path with nothing but a start, which draws no line; paintEvent() still
// paints its dot.
QPainterPath LineChart::kurve(const std::vector<QPointF>& punkte, bool klemmen)
{
    if (punkte.empty())
        return {};
    const std::vector<QPointF> c = kontrollpunkte(punkte, klemmen);
    QPainterPath path(punkte.front());
    for (std::size_t i = 0; i + 1 < punkte.size(); ++i)
        path.cubicTo(c[2 * i], c[2 * i + 1], punkte[i + 1]);
    return path;
}

void LineChart::paintEvent(QPaintEvent*)
{
    const LineChartDaten d = gezeigt();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF flaeche(kLinks, kRand, width() - kLinks - kRand, height() - kRand - kUnten);
    // An empty range would divide by zero below; in that case not even the frame is painted.
    if (flaeche.width() <= 0 || flaeche.height() <= 0 || d.maxX <= d.minX || d.maxY <= d.minY)
        return;
    // From the data's coordinates into the area: x to the right, y upwards.
    const double sx = flaeche.width() / (d.maxX - d.minX);
    const double sy = flaeche.height() / (d.maxY - d.minY);
    // Maps minX to the left edge and minY to the bottom; the negative y factor turns the axis
    // upwards. With left 22, minX 0 and sx 10, x = 5 lands at 72.
    const QTransform abbildung(sx, 0, 0, -sy, flaeche.left() - d.minX * sx, flaeche.bottom() + d.minY * sy);
    auto punkt = [&abbildung](QPointF w) { return abbildung.map(w); };
    QFont klein = font();
    klein.setPixelSize(11);
    p.setFont(klein);
    // Grid and left labels at every whole y.
    for (int y = int(std::ceil(d.minY)); y <= int(std::floor(d.maxY)); ++y) {
        const double py = punkt(QPointF(d.minX, y)).y();
        p.setPen(QPen(palette::withAlpha(palette::blueGrey, 90), 0.5));
        p.drawLine(QPointF(flaeche.left(), py), QPointF(flaeche.right(), py));
        p.setPen(Qt::black);
        p.drawText(QRectF(0, py - 7, kLinks - 3, 14), Qt::AlignCenter, leftTitle(y, d.oberstufe));
    }
    // Grid and bottom labels at every whole x; the second half-year's month dashed.
    for (int x = int(std::ceil(d.minX)); x <= int(std::floor(d.maxX)); ++x) {
        const double px = punkt(QPointF(x, d.minY)).x();
        if (istHj2Linie(x, d.hj2Monat))
            p.setPen(QPen(Qt::black, 1.2, Qt::DashLine));
        else
            p.setPen(QPen(palette::withAlpha(palette::blueGrey, 50), 0.5));
        p.drawLine(QPointF(px, flaeche.top()), QPointF(px, flaeche.bottom()));
        const BottomTitle t = bottomTitle(x, d.hj2Monat);
        // A fresh copy per label, so the bold font doesn't carry over to the next.
        QFont f = klein;
        if (t.fett) {
            f.setPixelSize(13);
            f.setBold(true);
        }
        p.setFont(f);
        p.setPen(Qt::black);
        p.drawText(QRectF(px - 10, flaeche.bottom() + 2, 20, kUnten - 2), Qt::AlignCenter, t.text);
    }
    p.setFont(klein);
    p.setPen(QPen(palette::withAlpha(palette::blueGrey, 160), 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(flaeche);
    // Set after the labels, which lie outside it. The 4 px allowance leaves dots of radius 2.5 on
    // the frame whole, while curves running further out are cut.
    p.setClipRect(flaeche.adjusted(-4, -4, 4, 4));
    for (const LineChartLinie& l : d.linien) {
        if (l.punkte.empty())
            continue;
        p.setPen(QPen(l.farbe, 2));
        p.setBrush(Qt::NoBrush);
        // The path is mapped rather than the painter, so the pen stays 2 px wide at any scale.
        p.drawPath(abbildung.map(kurve(l.punkte, l.ohneUeberschwingen)));
        p.setPen(Qt::NoPen);
        p.setBrush(l.farbe);
        for (const QPointF& w : l.punkte)
            p.drawEllipse(punkt(w), 2.5, 2.5);
    }
}

} // namespace kobrix
