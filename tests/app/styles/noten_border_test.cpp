/*
 * Checks how flags turn into the four border lines of a cell, one table row per combination, and
 * that emph replaces them all. The rows with several right-hand flags fix which of them wins.
 */
#include "styles/noten_border.h"
#include "styles/palette.h"

#include <gtest/gtest.h>

namespace kobrix {
namespace {

TEST(NotenBorder, LinesByFlags)
{
    const QColor black54 = QColor::fromRgba(0x8A000000);
    const BorderSide none;
    const BorderSide light{1, palette::black12};
    struct Fall {
        bool bottom;
        NotenBorderFlags flags;
        BorderSide left, top, right, bottomSide;
    };
    // With right set, the plain light line gives way to 0.7 for rightdouble, that to 1.5 once
    // grenzerechts is added, and blackright beside grenzerechts brings the width to 1. whiteBottom
    // with its width h counts only while bottom is false.
    const Fall faelle[] = {
        {false, {}, none, none, none, none},
        {true, {}, none, none, none, light},
        {false, {.left = true}, light, none, none, none},
        {false, {.grenzelinks = true, .left = true}, {0.6, palette::black38}, none, none, none},
        // grenzelinks alone draws nothing: the left line needs `left`.
        {false, {.grenzelinks = true}, none, none, none, none},
        {false, {.right = true}, none, none, light, none},
        {false, {.right = true, .rightdouble = true}, none, none, {0.7, black54}, none},
        {false, {.grenzerechts = true, .right = true, .rightdouble = true}, none, none, {1.5, Qt::black}, none},
        {false, {.blackright = true, .grenzerechts = true, .right = true}, none, none, {1, Qt::black}, none},
        {false, {.whiteBottom = true, .h = 3}, none, none, none, {3, Qt::white}},
        {true, {.whiteBottom = true, .h = 3}, none, none, none, light},
        {false, {.top = true}, none, light, none, none},
    };
    // A side without a line equals any other such side, whatever width or colour it carries; only
    // drawn lines are compared by value.
    auto same = [](const BorderSide& a, const BorderSide& b) {
        return (a.isNone() && b.isNone()) || (a.width == b.width && a.color == b.color);
    };
    int i = 0;
    for (const Fall& f : faelle) {
        const CellBorders b = notenBorder(f.bottom, f.flags);
        EXPECT_TRUE(same(b.left, f.left)) << i;
        EXPECT_TRUE(same(b.top, f.top)) << i;
        EXPECT_TRUE(same(b.right, f.right)) << i;
        EXPECT_TRUE(same(b.bottom, f.bottomSide)) << i;
        ++i;
    }
    // emph frames the cell and overrides every other flag.
    const CellBorders e = notenBorder(true, {.emph = true, .left = true, .top = true});
    for (const BorderSide& side : {e.left, e.top, e.right, e.bottom}) {
        EXPECT_EQ(side.width, 2);
        EXPECT_EQ(side.color, QColor::fromRgba(0xFFFF5722));
    }
}

} // namespace
} // namespace kobrix
