#include "styles/palette.h"
#include "styles/schluessel_border.h"

#include <gtest/gtest.h>

namespace kobrix {
namespace {

TEST(SchluesselBorder, EachSideFromItsFlagsWithOnePrecedence)
{
    const BorderSide keine{};
    const BorderSide schwarz{1.0, Qt::black};
    const BorderSide fett{1.4, Qt::black};
    const BorderSide grau{0.9, palette::grey};
    struct Fall {
        SchluesselBorderFlags f;
        BorderSide top, left, right, bottom;
    };
    const Fall faelle[] = {
        {{}, keine, keine, keine, keine},
        {{.rightFett = true}, keine, keine, fett, keine},
        {{.right = true, .rightFett = true}, keine, keine, schwarz, keine},
        {{.rightFett = true, .rightLight = true}, keine, keine, grau, keine},
        {{.right = true, .rightLight = true}, keine, keine, grau, keine},
        {{.bottom = true, .bottomLight = true}, keine, keine, keine, grau},
        {{.top = true, .bottom = true, .left = true}, schwarz, schwarz, keine, schwarz},
    };
    const auto gleich = [](const BorderSide& a, const BorderSide& b) {
        return (a.isNone() && b.isNone()) || (a.width == b.width && a.color == b.color);
    };
    for (std::size_t i = 0; i < std::size(faelle); ++i) {
        const CellBorders b = schluesselBorder(faelle[i].f);
        EXPECT_TRUE(gleich(b.top, faelle[i].top)) << i;
        EXPECT_TRUE(gleich(b.left, faelle[i].left)) << i;
        EXPECT_TRUE(gleich(b.right, faelle[i].right)) << i;
        EXPECT_TRUE(gleich(b.bottom, faelle[i].bottom)) << i;
    }
}

} // namespace
} // namespace kobrix
