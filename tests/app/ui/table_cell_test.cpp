/*
 * Paints table cells into small white images and judges them by their pixels. painted() renders
 * one cell and inked() returns the box around what is not white, so the tests can compare widths,
 * heights and edges without knowing the font's exact measures. They cover shrinking, cutting, line
 * limits, a second line, fading and cells with their own painter.
 */
#include "ui/table_cell.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

using namespace kobrix;

namespace {

// The cell painted alone on white.
QImage painted(const TableCell& cell, QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    CellFonts fonts;
    paintTableCell(painter, image.rect(), cell, fonts);
    return image;
}

// The box of the pixels that are not white, empty when there are none.
QRect inked(const QImage& image)
{
    // Starts as a null rectangle; united() with one of those returns the other, so the first inked
    // pixel sets the box.
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) != QColor(Qt::white))
                box = box.united(QRect(x, y, 1, 1));
    return box;
}

TEST(TableCell, TextShrinksToItsMinimumToFitAndIsCutWithoutIt)
{
    TableCell cell;
    cell.add(QStringLiteral("Schulaufgabe"));
    cell.pixelSize = 16;
    // Without padding the ink can reach the very edge, which the cut below relies on.
    cell.padding = {};
    const int natural = inked(painted(cell, {400, 30})).width();
    ASSERT_GT(natural, 60);
    // Three quarters of the natural width: 100 pixels of text get 75. The font can fit by
    // shrinking from 16 to about 12, well above the minimum of 8.
    const QSize narrow(natural * 3 / 4, 30);

    // Cut at the cell's edge without shrinking.
    EXPECT_EQ(inked(painted(cell, narrow)).right(), narrow.width() - 1);

    cell.minPixelSize = 8;
    const QRect shrunk = inked(painted(cell, narrow));
    EXPECT_LT(shrunk.right(), narrow.width() - 1);
    // Half the natural width would mean the minimum size. More than that shows that shrinking
    // stopped once the text fitted.
    EXPECT_GT(shrunk.width(), natural / 2);
}

TEST(TableCell, LineLimitAndSecondLine)
{
    TableCell cell;
    cell.add(QStringLiteral("Deutsch Englisch Mathematik Physik"));
    cell.pixelSize = 12;
    // Aligned to the top, the text starts at the same height however many lines follow.
    cell.alignment = Qt::AlignLeft | Qt::AlignTop;
    const QSize size(90, 80);
    const int oneLine = inked(painted(cell, size)).height();
    cell.maxLines = 3;
    const int threeLines = inked(painted(cell, size)).height();
    EXPECT_GT(threeLines, 2 * oneLine);

    TableCell one;
    one.add(QStringLiteral("7b"));
    one.alignment = Qt::AlignLeft | Qt::AlignTop;
    TableCell two = one;
    // The copy differs from the first cell only by this line, so any extra ink below comes from
    // it.
    two.secondLine.push_back({QStringLiteral("R 204"), QFont::Normal, false, 10, {}});
    const QRect first = inked(painted(one, size));
    const QRect both = inked(painted(two, size));
    EXPECT_EQ(both.top(), first.top());
    EXPECT_GT(both.bottom(), first.bottom() + 5);
}

TEST(TableCell, OverflowFadesIntoTheGroundAndOwnPaintersPaintInsideTheBorders)
{
    TableCell cell;
    cell.add(QStringLiteral("Mittagspause mit Aufsicht"));
    cell.padding = {};
    cell.fade = true;
    const QImage faded = painted(cell, {60, 20});
    // The last pixels of the cell are the ground again.
    for (int y = 0; y < 20; ++y)
        EXPECT_EQ(faded.pixelColor(59, y), QColor(Qt::white)) << y;

    TableCell own;
    own.borders = CellBorders::all(2, Qt::blue);
    QRectF given;
    own.paint = [&given](QPainter& p, const QRectF& r) {
        given = r;
        p.fillRect(QRectF(0, 0, 1000, 1000), Qt::red); // clipped to the rectangle inside the lines
    };
    const QImage image = painted(own, {30, 20});
    // Lines of 2 pixels on each side of a 30 by 20 cell leave 26 by 16, starting at 2, 2.
    EXPECT_EQ(given, QRectF(2, 2, 26, 16));
    EXPECT_EQ(image.pixelColor(1, 10), QColor(Qt::blue));
    EXPECT_EQ(image.pixelColor(2, 10), QColor(Qt::red));
    // The inside ends at column 27 and row 17, so 28, 18 is already on the lines; red here would
    // mean the painter was not clipped.
    EXPECT_EQ(image.pixelColor(28, 18), QColor(Qt::blue));
}

} // namespace
