/*
 * Runs one table of flag combinations through schluesselBorder with the screen widths and again
 * with the PDF widths, so that both outputs keep the same precedence. Where several flags of one
 * side are set, light wins over black and black over bold.
 */
#include "styles/palette.h"
#include "styles/schluessel_border.h"

#include <gtest/gtest.h>

namespace kobrix {
namespace {

TEST(SchluesselBorder, EachSideFromItsFlagsWithOnePrecedenceOnScreenAndInThePdf)
{
    for (const SchluesselLinien& l : {kSchluesselLinienBildschirm, kSchluesselLinienPdf}) {
        const BorderSide keine{};
        // The expected widths come from the same set that is passed in, so the table proves which
        // line is chosen but not how thick it is; the two checks after the loop fix PDF widths as
        // numbers.
        const BorderSide schwarz{l.schwarz, Qt::black};
        const BorderSide fett{l.fett, Qt::black};
        const BorderSide grau{l.hell, palette::grey};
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
            {{.top = true, .bottomLight = true, .left = true, .right = true}, schwarz, schwarz, schwarz, grau},
        };
        const auto gleich = [](const BorderSide& a, const BorderSide& b) {
            return (a.isNone() && b.isNone()) || (a.width == b.width && a.color == b.color);
        };
        for (std::size_t i = 0; i < std::size(faelle); ++i) {
            const CellBorders b = schluesselBorder(faelle[i].f, l);
            // The row index and the set's bold width go into the message, as the same row runs
            // once for each set.
            EXPECT_TRUE(gleich(b.top, faelle[i].top)) << i << " " << l.fett;
            EXPECT_TRUE(gleich(b.left, faelle[i].left)) << i << " " << l.fett;
            EXPECT_TRUE(gleich(b.right, faelle[i].right)) << i << " " << l.fett;
            EXPECT_TRUE(gleich(b.bottom, faelle[i].bottom)) << i << " " << l.fett;
        }
    }
    // The PDF's widths: black 1, bold 2, light 0.5.
    EXPECT_EQ(schluesselBorder({.rightFett = true}, kSchluesselLinienPdf).right.width, 2.0);
    EXPECT_EQ(schluesselBorder({.bottomLight = true}, kSchluesselLinienPdf).bottom.width, 0.5);
}

} // namespace
} // namespace kobrix
