#include "ui/line_chart.h"

#include <QPainterPath>

#include <gtest/gtest.h>

namespace kobrix {
namespace {

TEST(LineChart, ControlPointsOfTheSmoothedCurve)
{
    const std::vector<QPointF> p{{9, 2}, {10, 6}, {11, 1}, {12, 1.5}};
    const auto frei = LineChart::kontrollpunkte(p, false);
    ASSERT_EQ(frei.size(), 6u);
    // The tangent at a point runs along its neighbours, 0.35 of the way.
    EXPECT_DOUBLE_EQ(frei[1].x(), 10 - 0.35 * 2 / 2);
    EXPECT_DOUBLE_EQ(frei[1].y(), 6 - 0.35 * (1 - 2) / 2);
    EXPECT_GT(frei[1].y(), 6); // overshoots above the peak
    const auto geklemmt = LineChart::kontrollpunkte(p, true);
    for (std::size_t i = 0; i + 1 < p.size(); ++i)
        for (const QPointF& c : {geklemmt[2 * i], geklemmt[2 * i + 1]}) {
            EXPECT_GE(c.y(), std::min(p[i].y(), p[i + 1].y()));
            EXPECT_LE(c.y(), std::max(p[i].y(), p[i + 1].y()));
        }
    EXPECT_TRUE(LineChart::kontrollpunkte({{1, 1}}, true).empty());
}

TEST(LineChart, SeveralGradesInOneMonthNeverRunBackInTime)
{
    // Three grades in October between September and November.
    const std::vector<QPointF> p{{9, 2}, {10, 3}, {10, 1}, {10, 5}, {11, 2}, {12, 4}};
    for (const bool klemmen : {false, true}) {
        SCOPED_TRACE(klemmen);
        const QPainterPath path = LineChart::kurve(p, klemmen);
        // Through every point, in order.
        ASSERT_EQ(path.elementCount(), 1 + 3 * int(p.size() - 1));
        for (std::size_t i = 0; i < p.size(); ++i)
            EXPECT_EQ(QPointF(path.elementAt(int(3 * i))), p[i]) << i;
        double x = p.front().x();
        for (int k = 1; k <= 4000; ++k) {
            const QPointF at = path.pointAtPercent(k / 4000.0);
            ASSERT_GE(at.x(), x - 1e-9) << "at " << k;
            x = at.x();
        }
        // The grades of one month are joined straight.
        const auto c = LineChart::kontrollpunkte(p, klemmen);
        EXPECT_EQ(c[2], p[1]);
        EXPECT_EQ(c[3], p[2]);
        EXPECT_EQ(c[4], p[2]);
        EXPECT_EQ(c[5], p[3]);
        // Elsewhere the curve stays smooth.
        EXPECT_NE(c[6], p[3]);
    }
}

} // namespace
} // namespace kobrix
