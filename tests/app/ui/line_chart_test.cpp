#include "ui/line_chart.h"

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

} // namespace
} // namespace kobrix
