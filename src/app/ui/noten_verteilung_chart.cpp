/*
 * Draws six percentage bars over a labelled grid, with an optional vertical line for the mean, and
 * animates from one set of values to the next. setDaten stores the old and new values and starts
 * the animation, whose ticks merely request a repaint. paintEvent blends the two sets by the
 * animation's progress and hands the result to malen, which does all the drawing and works on
 * whatever painter and rectangle it is given.
 */
#include "ui/noten_verteilung_chart.h"

#include "styles/light_theme.h"
#include "styles/palette.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace kobrix {

namespace {

constexpr double kOben = 16;
// Room for the labels left of and below the plot: 30 wide or high, 8 away.
constexpr double kLinks = 38;
constexpr double kUnten = 38;
// A label's height: closer labels would run into each other.
constexpr double kLabelHoehe = 14;

QFont schrift(double pixelSize, QFont::Weight weight)
{
    QFont f;
    f.setPixelSize(int(std::lround(pixelSize)));
    f.setWeight(weight);
    return f;
}

} // namespace

NotenVerteilungChart::NotenVerteilungChart(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("notenVerteilungChart"));
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    m_animation.setDuration(150);
    m_animation.setEasingCurve(QEasingCurve::Linear);
    m_animation.setStartValue(0.0);
    m_animation.setEndValue(1.0);
    connect(&m_animation, &QVariantAnimation::valueChanged, this, [this] { update(); });
}

void NotenVerteilungChart::setDaten(const NotenVerteilung& daten)
{
    m_animation.stop();
    // The first data has nothing to grow from, so start and target are the same and no animation
    // runs. Later calls start from the previous target.
    m_von = m_gesetzt ? m_ziel : daten;
    m_ziel = daten;
    m_gesetzt = true;
    // Only the bars are compared: a change of the mean line alone is repainted at once, without
    // animation.
    if (m_von.balken != m_ziel.balken && isVisible())
        m_animation.start();
    update();
}

int NotenVerteilungChart::heightForWidth(int width) const
{
    // A width of 320 gives 200 + 16 = 216.
    return int(std::lround(width / 1.6 + kOben));
}

QSize NotenVerteilungChart::sizeHint() const
{
    return {320, heightForWidth(320)};
}

QRectF NotenVerteilungChart::plotBereich(const QRectF& rect)
{
    // The margins are taken off and the result never goes below zero; a rectangle of 320 × 216
    // leaves a plot of 282 × 162.
    return QRectF(rect.left() + kLinks, rect.top() + kOben, std::max(0.0, rect.width() - kLinks),
                  std::max(0.0, rect.height() - kOben - kUnten));
}

int NotenVerteilungChart::beschriftungsSchritt(double hoehe, double maximum)
{
    if (hoehe <= 0 || maximum <= 0)
        return 10;
    // The pixels that ten percent take up. With a maximum of 100, a height of 162 gives 16.2,
    // enough for a label every 10 %; a height of 70 gives 7, so labels come every 20 %. The small
    // subtraction keeps rounding noise from pushing an exact ratio up to the next step.
    const double proZehn = hoehe * 10 / maximum;
    return 10 * std::max(1, int(std::ceil(kLabelHoehe / proZehn - 1e-9)));
}

void NotenVerteilungChart::malen(QPainter& p, const QRectF& rect, const NotenVerteilung& daten, const QColor& primaer)
{
    const QRectF plot = plotBereich(rect);
    if (plot.width() <= 0 || plot.height() <= 0)
        return;
    const double maximum = daten.achsenMaximum();
    const auto yVon = [&](double prozent) { return plot.bottom() - prozent / maximum * plot.height(); };
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);

    // Grid every 5 %, black at the tens; labels at 10 % to 80 %, fewer on a low plot.
    p.setFont(schrift(10, QFont::Normal));
    const int schritt = beschriftungsSchritt(plot.height(), maximum);
    // The tolerance keeps the line at the maximum itself from being lost to rounding.
    for (int wert = 5; wert <= maximum + 1e-9; wert += 5) {
        const double y = yVon(wert);
        p.setPen(QPen(wert % 10 == 0 ? QColor(Qt::black) : palette::grey, 0.4));
        p.drawLine(QPointF(plot.left(), y), QPointF(plot.right(), y));
        if (wert % schritt == 0 && wert <= 80) {
            p.setPen(Qt::black);
            p.drawText(QRectF(rect.left(), y - 8, 30, 16), Qt::AlignRight | Qt::AlignVCenter,
                       QString::number(wert) + u'%');
        }
    }

    // Six bars of 8 % of the width, 4 % apart, centred as a block.
    const double breite = 0.08 * rect.width();
    const double abstand = 0.04 * rect.width();
    const double block = 6 * breite + 5 * abstand;
    // Bar and gap widths come from the whole rectangle, not the plot. At 320 wide they are 25.6
    // and 12.8, the block is 217.6, and it starts at 38 + 32.2 = 70.2.
    const double start = plot.left() + (plot.width() - block) / 2;
    const QColor fuellung = palette::withAlpha(primaer, 128);
    p.setFont(schrift(13, QFont::DemiBold));
    for (int g = 0; g < 6; ++g) {
        const double x = start + g * (breite + abstand);
        // A value above the axis maximum ends at the plot's top edge instead of running out of it.
        const double hoehe = std::clamp(daten.balken[std::size_t(g)], 0.0, maximum);
        if (hoehe > 0)
            p.fillRect(QRectF(x, yVon(hoehe), breite, plot.bottom() - yVon(hoehe)), fuellung);
        p.setPen(Qt::black);
        p.drawText(QRectF(x - abstand / 2, plot.bottom() + 8, breite + abstand, 30 - 8),
                   Qt::AlignHCenter | Qt::AlignTop, QString::number(g + 1));
    }

    // The mean line, at its place in hundredths of the plot's width.
    if (daten.linie && *daten.linie >= 0 && *daten.linie <= 100) {
        const double x = plot.left() + double(*daten.linie) / 100.0 * plot.width();
        p.setPen(QPen(palette::pink, 2));
        p.drawLine(QPointF(x, plot.top()), QPointF(x, plot.bottom()));
    }

    // The frame is drawn last so that it lies over the bars and lines that touch the edge.
    p.setPen(QPen(Qt::black, 0.4));
    p.setBrush(Qt::NoBrush);
    p.drawRect(plot);
    p.restore();
}

void NotenVerteilungChart::paintEvent(QPaintEvent*)
{
    // Starts as a copy of the target, so only the bars are blended; halfway from 20 to 30 a bar
    // shows 25, while the mean line is already at its new place.
    NotenVerteilung gezeigt = m_ziel;
    if (m_animation.state() == QAbstractAnimation::Running) {
        const double t = m_animation.currentValue().toDouble();
        for (std::size_t g = 0; g < 6; ++g)
            gezeigt.balken[g] = m_von.balken[g] + (m_ziel.balken[g] - m_von.balken[g]) * t;
    }
    QPainter p(this);
    malen(p, QRectF(rect()), gezeigt, LightTheme::theme().primaryColor);
}

} // namespace kobrix
