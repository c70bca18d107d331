/*
 * Fixes the fill, the right-hand corner radii and the border that dekoBoxLinks gives for the
 * listed modes and Rundung values.
 */
#include "styles/colors.h"
#include "styles/sitzplan_decorations.h"

#include <gtest/gtest.h>

using namespace kobrix;

TEST(DekoBoxLinksTest, LegendFadesInTheGradeEditAndPupilModes)
{
    const QColor color = QColor::fromRgba(0xFF80CBC4);
    for (qint64 mode : {0, 1, 5, 8, 11, 18})
        EXPECT_EQ(dekoBoxLinks(color, mode).fill, lighten(color, 0.32)) << mode;
    for (qint64 mode : {12, 13, 14, 15, 16, 17, 44}) {
        const QColor fill = dekoBoxLinks(color, mode).fill;
        EXPECT_EQ(fill.alpha(), 10) << mode;
        // QColor::rgb() leaves the alpha out, so together with the check above it shows that only
        // the opacity drops to 10 and the colour stays.
        EXPECT_EQ(fill.rgb(), color.rgb()) << mode;
    }
    const DekoBoxLinks oben = dekoBoxLinks(color, 0, Rundung::Oben);
    EXPECT_EQ(oben.radiusTopRight, 18);
    EXPECT_EQ(oben.radiusBottomRight, 4);
    const DekoBoxLinks unten = dekoBoxLinks(color, 0, Rundung::Unten);
    EXPECT_EQ(unten.radiusTopRight, 4);
    EXPECT_EQ(unten.radiusBottomRight, 18);
    EXPECT_EQ(oben.border, QColor(0, 0, 0, 138));
}
