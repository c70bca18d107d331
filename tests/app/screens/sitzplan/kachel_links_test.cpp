/*
 * Runs kachelLinksLook for the legend tile of mode 8 in three states: current, marked while
 * another mode is current, and neither.
 */
#include "screens/sitzplan/kachel_links.h"
#include "styles/colors.h"

#include <gtest/gtest.h>

using namespace kobrix;
using namespace kobrix::sitzplan;

TEST(KachelLinksTest, ActiveAndMarkedTilesStandOut)
{
    const QColor c = QColor::fromRgba(0xFF80CBC4);
    struct Row {
        qint64 current;
        bool marked;
        bool aktiv;
        const char* text;
        QFont::Weight weight;
        QColor color;
    };
    // The resting look is see-through, alpha 128 of 255, so the check below compares rgba(), which
    // includes the alpha.
    QColor blass = darken(c, 0.8);
    blass.setAlpha(128);
    const Row rows[] = {
        {8, false, true, "Abgabe SA", QFont::DemiBold, darken(c, 0.5)},
        {1, true, false, "Abgabe SA !", QFont::DemiBold, darken(c, 0.5)},
        {1, false, false, "Abgabe SA", QFont::Normal, blass},
    };
    for (const Row& row : rows) {
        const KachelLinksLook look = kachelLinksLook(c, 8, row.current, QStringLiteral("Abgabe SA"), row.marked);
        EXPECT_EQ(look.aktiv, row.aktiv) << row.text;
        EXPECT_EQ(look.text, QString::fromUtf8(row.text));
        EXPECT_EQ(look.weight, row.weight) << row.text;
        EXPECT_EQ(look.color.rgba(), row.color.rgba()) << row.text;
    }
}
