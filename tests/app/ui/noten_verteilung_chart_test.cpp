#include "styles/palette.h"
#include "ui/noten_verteilung_chart.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace kobrix {
namespace {

NotenVerteilung verteilung(std::array<double, 6> balken, std::optional<qint64> linie)
{
    NotenVerteilung v;
    v.balken = balken;
    v.linie = linie;
    return v;
}

QImage gemalt(const NotenVerteilung& v)
{
    QImage bild(480, 300, QImage::Format_ARGB32);
    bild.fill(Qt::white);
    QPainter p(&bild);
    NotenVerteilungChart::malen(p, QRectF(0, 0, 480, 300), v, palette::blue);
    return bild;
}

bool rosa(QRgb c)
{
    return qRed(c) > 200 && qGreen(c) < 120 && qBlue(c) > 60 && qBlue(c) < 160;
}

bool getoent(QRgb c)
{
    return qBlue(c) > qRed(c) + 40;
}

// The bar of grade g (1 to 6) spans this x range of a 480-wide chart.
std::pair<int, int> balkenX(const QRectF& plot, int g)
{
    const double breite = 0.08 * 480, abstand = 0.04 * 480;
    const double start = plot.left() + (plot.width() - (6 * breite + 5 * abstand)) / 2;
    const double x = start + (g - 1) * (breite + abstand);
    return {int(x) + 2, int(x + breite) - 2};
}

TEST(NotenVerteilungChart, BarsStandAtTheirShareAndTheMeanLineAtItsPlace)
{
    const NotenVerteilung v = verteilung({20, 10, 0, 30, 0, 10}, 45);
    const QImage bild = gemalt(v);
    const QRectF plot = NotenVerteilungChart::plotBereich(QRectF(0, 0, 480, 300));
    // The highest bar (30 %) reaches the top of the plot, the one of 10 % a third of it.
    const auto [l4, r4] = balkenX(plot, 4);
    const int mitte4 = (l4 + r4) / 2;
    EXPECT_TRUE(getoent(bild.pixel(mitte4, int(plot.top()) + 3)));
    const auto [l2, r2] = balkenX(plot, 2);
    const int mitte2 = (l2 + r2) / 2;
    const double oben2 = plot.bottom() - plot.height() / 3;
    EXPECT_TRUE(getoent(bild.pixel(mitte2, int(oben2) + 3)));
    EXPECT_FALSE(getoent(bild.pixel(mitte2, int(oben2) - 3)));
    // Grade 3 has no bar.
    const auto [l3, r3] = balkenX(plot, 3);
    EXPECT_FALSE(getoent(bild.pixel((l3 + r3) / 2, int(plot.bottom()) - 5)));
    // One pink line at 0.45 of the plot's width, none elsewhere.
    const int y = int(plot.center().y());
    const int x = int(std::lround(plot.left() + 0.45 * plot.width()));
    EXPECT_TRUE(rosa(bild.pixel(x, y)));
    int rosaSpalten = 0;
    for (int px = 0; px < 480; ++px)
        rosaSpalten += rosa(bild.pixel(px, y)) ? 1 : 0;
    EXPECT_LE(rosaSpalten, 3);
}

TEST(NotenVerteilungChart, LabelsOfALowPlotKeepApart)
{
    struct Fall {
        double hoehe;
        double maximum;
        int schritt;
    };
    const Fall faelle[] = {
        {240, 80, 10}, // 30 px per 10 %
        {112, 80, 10}, // exactly 14
        {100, 80, 20}, // 12.5: every other one
        {40, 80, 30},  // 5
        {60, 30, 10},  // 20 px per 10 % of a lower maximum
        {0, 80, 10},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(NotenVerteilungChart::beschriftungsSchritt(f.hoehe, f.maximum), f.schritt) << f.hoehe;
    // Whatever the step, the labels stand at least their height apart.
    for (double hoehe = 10; hoehe < 300; hoehe += 7) {
        const int schritt = NotenVerteilungChart::beschriftungsSchritt(hoehe, 80);
        EXPECT_GE(hoehe * schritt / 80, 14 - 1e-9) << hoehe;
    }
}

TEST(NotenVerteilungChart, WithoutGradesNoBarsAndNoLine)
{
    const QImage bild = gemalt(verteilung({0, 0, 0, 0, 0, 0}, std::nullopt));
    const QRectF plot = NotenVerteilungChart::plotBereich(QRectF(0, 0, 480, 300));
    for (int x = int(plot.left()) + 2; x < int(plot.right()) - 2; ++x) {
        EXPECT_FALSE(rosa(bild.pixel(x, int(plot.center().y()))));
        EXPECT_FALSE(getoent(bild.pixel(x, int(plot.bottom()) - 5)));
    }
}

} // namespace
} // namespace kobrix
