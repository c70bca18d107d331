// Draws the pictures under assets/images/. Run once by hand when a picture
// changes; the results are committed, the build does not run this.
//
//   g++ -std=c++20 -fPIC scripts/draw_images.cpp -o /tmp/draw_images \
//       $(pkg-config --cflags --libs Qt6Gui)
//   QT_QPA_PLATFORM=offscreen /tmp/draw_images assets/images

#include <QDir>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QRandomGenerator>

#include <cmath>
#include <cstdio>

namespace {

const QColor kPrimary(0x0B, 0x85, 0xB1);
const QColor kPrimaryDark(0x08, 0x66, 0x89);
const QColor kAccent(0xF2, 0x9E, 0x38);

// A new QImage has undefined pixels, so it is filled before anyone paints on it. Opaque pictures
// start out white.
QImage canvas(int w, int h, bool transparent)
{
    QImage img(w, h, transparent ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
    img.fill(transparent ? Qt::transparent : Qt::white);
    return img;
}

// The format follows from the file's suffix, and a quality of -1 takes Qt's default. A failed
// write is reported and the run goes on with the next picture.
void save(const QImage& img, const QString& path, int quality = -1)
{
    if (!img.save(path, nullptr, quality))
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
}

// Rounded blue tile with a white "k" and an orange full stop, as in "kobrix.".
QImage logo(const QString& family)
{
    QImage img = canvas(256, 256, true);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 8, 0, 248);
    g.setColorAt(0, kPrimary.lighter(112));
    g.setColorAt(1, kPrimaryDark);
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawRoundedRect(QRectF(8, 8, 240, 240), 56, 56);

    QFont f(family);
    f.setWeight(QFont::Bold);
    f.setPixelSize(190);
    // As a path the letter has the bounds of its outline, which centre it more exactly than the
    // font's line metrics would.
    QPainterPath k;
    k.addText(0, 0, f, QStringLiteral("k"));
    const QRectF kb = k.boundingRect();
    // Puts the letter's centre at (114, 134): 14 to the left of the middle, to make room for the
    // full stop, and 6 below it.
    k.translate(128 - 14 - kb.center().x(), 128 + 6 - kb.center().y());
    p.setBrush(Qt::white);
    p.drawPath(k);
    p.setBrush(kAccent);
    // Placed from the letter's moved bounds, so it follows the glyph of whichever font is used. A
    // radius of 15 at a distance of 20 leaves a gap of 5.
    p.drawEllipse(QPointF(k.boundingRect().right() + 20, k.boundingRect().bottom() - 14), 15, 15);
    return img;
}

// A calendar sheet with rings, a blue header and one day marked.
QImage welcome()
{
    QImage img = canvas(256, 256, true);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF sheet(28, 40, 200, 190);
    p.setPen(Qt::NoPen);
    // The shadow is drawn first and 6 lower, so the sheet covers all but its bottom rim.
    p.setBrush(QColor(0, 0, 0, 40));
    p.drawRoundedRect(sheet.translated(0, 6), 22, 22);
    p.setBrush(Qt::white);
    p.setPen(QPen(QColor(0xD5, 0xDD, 0xE2), 3));
    p.drawRoundedRect(sheet, 22, 22);

    // The band is cut with the sheet's rounded shape: the header's upper corners stay round and
    // its lower edge straight.
    QPainterPath header;
    header.addRoundedRect(sheet, 22, 22);
    QPainterPath band;
    band.addRect(QRectF(sheet.left(), sheet.top(), sheet.width(), 52));
    p.setPen(Qt::NoPen);
    p.setBrush(kPrimary);
    p.drawPath(header.intersected(band));

    // The rings sit 50 to either side of the sheet's middle at 128 and reach from 24 to 60, across
    // its top edge at 40.
    for (qreal x : {78.0, 178.0}) {
        p.setBrush(kPrimaryDark);
        p.drawRoundedRect(QRectF(x - 7, 24, 14, 36), 7, 7);
        p.setBrush(QColor(0xE8, 0xEE, 0xF1));
        p.drawEllipse(QPointF(x, 30), 4, 4);
    }

    // Four boxes of 30 with gaps of 8 take 144 in width, from 48 to 192. Three rows reach from
    // 112, below the header's end at 92, down to 218, still inside the sheet's end at 230.
    const qreal cell = 30, gap = 8, left = 48, top = 112;
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 4; ++c) {
            const QRectF box(left + c * (cell + gap), top + r * (cell + gap), cell, cell);
            const bool marked = (r == 1 && c == 2);
            p.setBrush(marked ? kAccent : QColor(0xE3, 0xEC, 0xF0));
            p.drawRoundedRect(box, 7, 7);
            if (marked) {
                QPen tick(Qt::white, 5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
                p.setPen(tick);
                p.setBrush(Qt::NoBrush);
                QPainterPath t;
                t.moveTo(box.left() + 8, box.center().y());
                t.lineTo(box.center().x() - 1, box.bottom() - 8);
                t.lineTo(box.right() - 7, box.top() + 8);
                p.drawPath(t);
                // Without this the boxes after the marked one would get the tick's white outline.
                p.setPen(Qt::NoPen);
            }
        }
    }
    return img;
}

// Draws soft strokes on a small image and scales it up, which blurs them
// without a filter and keeps the JPEG small.
QImage chalkboard()
{
    QImage small = canvas(320, 200, false);
    QPainter p(&small);
    p.setRenderHint(QPainter::Antialiasing);
    QRadialGradient g(QPointF(150, 90), 230);
    g.setColorAt(0, QColor(0x3E, 0x62, 0x52));
    g.setColorAt(1, QColor(0x24, 0x3C, 0x31));
    p.fillRect(small.rect(), g);
    // The fixed seed gives the same sequence of numbers on each run. An added or removed call
    // changes the strokes that come after it.
    QRandomGenerator rng(17);
    for (int i = 0; i < 10; ++i) {
        // Starts between -40 and 280, so that some strokes come in from beyond the left edge.
        const qreal x = rng.bounded(320.0) - 40, y = rng.bounded(200.0);
        const qreal w = 80 + rng.bounded(120.0);
        // An alpha of 5 to 10 out of 255 leaves each stroke barely visible; where strokes cross
        // they add up.
        QPen pen(QColor(255, 255, 255, 5 + rng.bounded(6)), 5 + rng.bounded(8.0), Qt::SolidLine, Qt::RoundCap);
        p.setPen(pen);
        QPainterPath arc;
        arc.moveTo(x, y);
        arc.cubicTo(x + w * 0.3, y - 10 - rng.bounded(10.0), x + w * 0.7, y + 8, x + w, y - 4);
        p.drawPath(arc);
    }
    p.end();
    // Both sides grow by the factor 4, so ignoring the aspect ratio distorts nothing.
    return small.scaled(1280, 800, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

// Light planks with a gentle wavy grain.
QImage wood()
{
    QImage small = canvas(480, 300, false);
    QPainter p(&small);
    p.setRenderHint(QPainter::Antialiasing);
    const int plank = 60;
    QRandomGenerator rng(5);
    for (int y0 = 0; y0 < 300; y0 += plank) {
        // One shade from -10 to 9 goes onto all three channels, so the planks differ in lightness
        // and hardly in hue.
        const int shade = rng.bounded(-10, 10);
        p.fillRect(QRect(0, y0, 480, plank), QColor(0xDC + shade, 0xBC + shade, 0x94 + shade));
        for (int i = 0; i < 7; ++i) {
            // The seven lines start 8 apart. With the largest shift and wave they stay between 1.5
            // and 59.5 below the plank's top, so no line's centre leaves its plank of 60.
            const qreal base = y0 + 5 + i * 8 + rng.bounded(3.0);
            const qreal amp = 1 + rng.bounded(2.5), phase = rng.bounded(6.28), len = 90 + rng.bounded(120.0);
            QPainterPath grain;
            // The end is included, so the line reaches the right edge. One wave is `len` pixels
            // long, between 90 and 210.
            for (int x = 0; x <= 480; x += 6) {
                const qreal y = base + amp * std::sin(x / len * 6.28 + phase);
                if (x == 0)
                    grain.moveTo(x, y);
                else
                    grain.lineTo(x, y);
            }
            p.setPen(QPen(QColor(0x9A, 0x6E, 0x42, 28 + rng.bounded(24)), 1.2));
            p.drawPath(grain);
        }
        // The seam takes the plank's last pixel row and is drawn after the grain, so it runs
        // unbroken across it.
        p.fillRect(QRect(0, y0 + plank - 1, 480, 1), QColor(0x8A, 0x60, 0x38, 110));
    }
    p.end();
    // 480 to 1280 and 300 to 800 are the same factor, about 2.67, so the planks keep their
    // proportions.
    return small.scaled(1280, 800, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

// A white arrow pointing down: a quarter turn clockwise makes it point left
// (back), counter-clockwise right (forward).
QImage arrow()
{
    QImage img = canvas(128, 128, true);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QPen pen(Qt::white, 14, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(pen);
    // The shaft ends 2 short of the head's tip at 106, where the head's stroke covers its end.
    // Half the pen's width of 14 is added around both, which still leaves a margin to the image's
    // edge.
    p.drawLine(QPointF(64, 18), QPointF(64, 104));
    QPainterPath head;
    head.moveTo(28, 68);
    head.lineTo(64, 106);
    head.lineTo(100, 68);
    p.drawPath(head);
    return img;
}

// A whistle on a lanyard, the sign of break duty.
QImage aufsicht()
{
    QImage img = canvas(288, 332, true);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(kPrimary, 12, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    QPainterPath cord;
    cord.moveTo(70, 20);
    cord.cubicTo(40, 120, 70, 170, 96, 196);
    // The second moveTo starts another strand in the same path. Both strands end close to the ring
    // at (104, 200), which is drawn over their ends.
    cord.moveTo(218, 20);
    cord.cubicTo(240, 110, 170, 160, 112, 192);
    p.drawPath(cord);
    p.setPen(QPen(kPrimaryDark, 9));
    p.drawEllipse(QPointF(104, 200), 14, 14);

    const QPointF c(110, 262);
    const qreal r = 56;
    QPainterPath body;
    body.addEllipse(c, r, r);
    QPainterPath tube;
    tube.addRoundedRect(QRectF(c.x(), c.y() - r, 136, 52), 10, 10);
    // Uniting the shapes gives one outline. Merely added to one path they would overlap, and the
    // default odd-even fill would leave a hole there; drawn one by one, the translucent shadow
    // would be darker there.
    body = body.united(tube);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 35));
    p.drawPath(body.translated(0, 6));
    p.setBrush(kAccent);
    p.drawPath(body);
    p.setBrush(kAccent.darker(125));
    p.drawRoundedRect(QRectF(c.x() + 30, c.y() - r, 26, 18), 5, 5);
    p.setBrush(QColor(255, 255, 255, 120));
    p.drawEllipse(QPointF(c.x() - 18, c.y() + 4), 18, 18);
    return img;
}

// A cup of coffee with steam on a warm, soft background.
QImage pauseCup()
{
    QImage img = canvas(396, 220, false);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, 396, 220);
    g.setColorAt(0, QColor(0xFD, 0xEE, 0xDC));
    g.setColorAt(1, QColor(0xF6, 0xD6, 0xB0));
    p.fillRect(img.rect(), g);

    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xE9, 0xC2, 0x96));
    p.drawEllipse(QPointF(198, 186), 96, 14);

    QPainterPath cup;
    cup.moveTo(140, 92);
    cup.lineTo(256, 92);
    cup.cubicTo(256, 150, 236, 180, 198, 180);
    cup.cubicTo(160, 180, 140, 150, 140, 92);
    p.setPen(QPen(kPrimary, 13, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    // Drawn before the cup, which then covers the handle's inner part.
    p.drawEllipse(QPointF(262, 122), 22, 20);
    p.setPen(Qt::NoPen);
    p.setBrush(kPrimary);
    p.drawPath(cup);
    p.setBrush(QColor(0x6B, 0x42, 0x26));
    // The surface has a radius of 56 against the cup's half width of 58, so a thin rim stays
    // visible on both sides.
    p.drawEllipse(QPointF(198, 94), 56, 7);

    p.setPen(QPen(QColor(255, 255, 255, 210), 7, Qt::SolidLine, Qt::RoundCap));
    for (qreal x : {176.0, 198.0, 220.0}) {
        QPainterPath steam;
        steam.moveTo(x, 78);
        // The control points swing 12 to the left and then 12 to the right, which gives an S that
        // ends straight above its start.
        steam.cubicTo(x - 12, 64, x + 12, 52, x, 34);
        p.drawPath(steam);
    }
    return img;
}

// A broad arrow pointing down; the class hub turns it to point back.
QImage links()
{
    QImage img = canvas(128, 128, true);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath arrow;
    arrow.moveTo(50, 14);
    arrow.lineTo(78, 14);
    arrow.lineTo(78, 66);
    arrow.lineTo(104, 66);
    arrow.lineTo(64, 114);
    arrow.lineTo(24, 66);
    arrow.lineTo(50, 66);
    // Closes the left side of the shaft, which the outline would otherwise lack.
    arrow.closeSubpath();
    // The outline has the fill's colour: it makes the arrow 3 wider all round and rounds its
    // corners.
    p.setPen(QPen(Qt::white, 6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::white);
    p.drawPath(arrow);
    return img;
}

// A pupil's card with a round "i": the picture of the info panel without grades.
QImage info3()
{
    QImage img = canvas(200, 160, true);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 30));
    p.drawRoundedRect(QRectF(14, 22, 150, 118), 14, 14);
    p.setBrush(QColor(0xF4, 0xF8, 0xFB));
    p.setPen(QPen(kPrimary, 5));
    p.drawRoundedRect(QRectF(8, 14, 150, 118), 14, 14);
    p.setPen(Qt::NoPen);
    p.setBrush(kPrimary);
    p.drawEllipse(QPointF(50, 58), 18, 18);
    QPainterPath body;
    body.moveTo(22, 112);
    // Both control points lie at 84, so the shoulders rise to 91, below the head's lower edge at
    // 76, and the closed path is flat at 112.
    body.cubicTo(22, 84, 78, 84, 78, 112);
    body.closeSubpath();
    p.drawPath(body);
    p.setBrush(kPrimary.lighter(150));
    // Lines of text, each 10 shorter than the one above: 50, 40 and 30.
    for (int i = 0; i < 3; ++i)
        p.drawRoundedRect(QRectF(92, 46 + i * 22, 50 - i * 10, 9), 4, 4);
    p.setBrush(kAccent);
    // Comes after the card, because the badge covers its lower right corner. The bar of the "i"
    // starts at 153.5 with a width of 9, which centres it on the badge at 158.
    p.drawEllipse(QPointF(158, 118), 30, 30);
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(158, 102), 5, 5);
    p.drawRoundedRect(QRectF(153.5, 111, 9, 24), 4, 4);
    return img;
}

// The teacher's desk seen from above: a wooden top with a monitor, a
// keyboard and a stack of books.
QImage pult()
{
    QImage img = canvas(240, 120, true);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient wood(0, 0, 240, 120);
    wood.setColorAt(0, QColor(0xC8, 0x9B, 0x6D));
    wood.setColorAt(1, QColor(0x9C, 0x6B, 0x3F));
    p.setPen(QPen(QColor(0x6D, 0x4C, 0x2F), 3));
    p.setBrush(wood);
    p.drawRoundedRect(QRectF(4, 8, 232, 104), 8, 8);
    p.setPen(QPen(QColor(0x8A, 0x5E, 0x37, 90), 2));
    // Six lines from 24 to 104, each falling by 4 to the right; the last ends at 108, inside the
    // desk's lower edge at 112.
    for (int y = 24; y < 110; y += 16)
        p.drawLine(QPointF(10, y), QPointF(230, y + 4));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x37, 0x47, 0x4F));
    p.drawRoundedRect(QRectF(140, 22, 70, 44), 4, 4);
    p.setBrush(QColor(0x90, 0xCA, 0xF9));
    // Leaves a frame of 5 on every side of the screen.
    p.drawRect(QRectF(145, 27, 60, 34));
    p.setBrush(QColor(0x37, 0x47, 0x4F));
    p.drawRect(QRectF(170, 66, 10, 8));
    p.setBrush(QColor(0xEC, 0xEF, 0xF1));
    p.drawRoundedRect(QRectF(140, 80, 70, 20), 3, 3);
    const QColor books[] = {QColor(0xE5, 0x73, 0x73), QColor(0x4D, 0xB6, 0xAC), QColor(0xFF, 0xD5, 0x4F)};
    for (int i = 0; i < 3; ++i) {
        p.setBrush(books[i]);
        // Each book lies 18 lower and 3 further left; at a height of 16 that leaves 2 between
        // them.
        p.drawRoundedRect(QRectF(104 - i * 3, 30 + i * 18, 26, 16), 2, 2);
    }
    return img;
}

// A stopwatch.
QImage stoppuhr()
{
    QImage img = canvas(96, 96, true);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(kPrimaryDark);
    p.drawRoundedRect(QRectF(40, 4, 16, 10), 3, 3);
    p.setPen(QPen(kPrimaryDark, 7));
    p.setBrush(Qt::white);
    // With half the pen's width the ring's outer edge is at 14.5, so the button above, which ends
    // at 14, seems to touch it.
    p.drawEllipse(QPointF(48, 54), 36, 36);
    p.setPen(QPen(kAccent, 6, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(48, 54), QPointF(48, 30));
    p.drawLine(QPointF(48, 54), QPointF(64, 62));
    return img;
}

// An eye: watching a pupil for a while.
QImage auge()
{
    QImage img = canvas(96, 96, true);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath lid;
    lid.moveTo(6, 48);
    // A quadratic curve goes only halfway to its control point: with 6 and 90 the lid spans 27 to
    // 69. The iris, from 30 to 66, just fits.
    lid.quadTo(48, 6, 90, 48);
    lid.quadTo(48, 90, 6, 48);
    p.setPen(QPen(kPrimaryDark, 5));
    p.setBrush(Qt::white);
    p.drawPath(lid);
    p.setPen(Qt::NoPen);
    p.setBrush(kPrimary);
    p.drawEllipse(QPointF(48, 48), 18, 18);
    p.setBrush(QColor(0x10, 0x10, 0x10));
    p.drawEllipse(QPointF(48, 48), 8, 8);
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(54, 42), 4, 4);
    return img;
}

// A round "i".
QImage infoKreis()
{
    QImage img = canvas(96, 96, true);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(kPrimary);
    p.drawEllipse(QPointF(48, 48), 42, 42);
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(48, 27), 7, 7);
    // 42 plus half the width of 12 is 48, so the bar stands exactly under the dot.
    p.drawRoundedRect(QRectF(42, 40, 12, 36), 5, 5);
    return img;
}

// A die showing five.
QImage wuerfel()
{
    QImage img = canvas(96, 96, true);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(kPrimaryDark, 4));
    p.setBrush(Qt::white);
    p.drawRoundedRect(QRectF(10, 10, 76, 76), 14, 14);
    p.setPen(Qt::NoPen);
    p.setBrush(kAccent);
    // The corner pips lie 18 from the middle at 48 in both directions.
    for (const QPointF& c : {QPointF(30, 30), QPointF(66, 30), QPointF(48, 48), QPointF(30, 66), QPointF(66, 66)})
        p.drawEllipse(c, 7, 7);
    return img;
}

// A bell.
QImage glocke()
{
    QImage img = canvas(96, 96, true);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath bell;
    // Runs from the left foot over the top to the right foot, mirrored about x = 48. Closing the
    // path draws the flat base at 72.
    bell.moveTo(16, 72);
    bell.cubicTo(26, 64, 24, 46, 28, 36);
    bell.cubicTo(32, 18, 64, 18, 68, 36);
    bell.cubicTo(72, 46, 70, 64, 80, 72);
    bell.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(kAccent);
    p.drawPath(bell);
    p.drawEllipse(QPointF(48, 16), 6, 6);
    p.setBrush(kPrimaryDark);
    // The clapper reaches from 71 to 89, so almost all of it hangs below the base.
    p.drawEllipse(QPointF(48, 80), 9, 9);
    return img;
}

// A cup with steam (the break), saved as a GIF by ImageMagick.
QImage tasse()
{
    // Opaque, since a GIF has no partly transparent pixels: the smoothed edges are blended with
    // white here already.
    QImage img = canvas(320, 240, false);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0xBD, 0xBD, 0xBD), 6, Qt::SolidLine, Qt::RoundCap));
    for (int i = 0; i < 3; ++i) {
        QPainterPath steam;
        const double x = 120 + i * 40;
        steam.moveTo(x, 90);
        steam.cubicTo(x - 14, 70, x + 14, 50, x, 30);
        p.drawPath(steam);
    }
    p.setPen(Qt::NoPen);
    p.setBrush(kPrimary);
    p.drawRoundedRect(QRectF(90, 100, 130, 100), 18, 18);
    p.setPen(QPen(kPrimary, 14));
    // Without a brush the handle stays an open ring. It has the cup's colour, so their overlap
    // does not show.
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(228, 148), 22, 26);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x8D, 0x6E, 0x63));
    p.drawEllipse(QRectF(98, 100, 114, 16));
    p.setBrush(QColor(0xE0, 0xE0, 0xE0));
    p.drawEllipse(QRectF(60, 196, 200, 20));
    return img;
}

} // namespace

// Tally marks for the counts 1 to 10 of the class register table: black on
// transparent, so that the table can tint them; groups of five (four strokes
// and one across).
QImage strich(int count)
{
    QImage img = canvas(120, 60, true);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QPen pen(Qt::black, 6);
    pen.setCapStyle(Qt::RoundCap);
    p.setPen(pen);
    const double step = 10;
    // The distance from a group's last stroke to the next group's first, in place of the usual
    // step.
    const double groupGap = 14;
    double x = 8;
    // Takes up to five from the count per round. For 7 the first group has strokes at 8, 18, 28
    // and 38 and the second at 52 and 62. Ten end at 87, well inside the width of 120; a count of
    // 0 leaves the image empty.
    for (int group = 0; count > 0; ++group) {
        const int inGroup = std::min(count, 5);
        const double start = x;
        for (int i = 0; i < std::min(inGroup, 4); ++i) {
            p.drawLine(QPointF(x, 10), QPointF(x, 50));
            x += step;
        }
        // The fifth mark is the line across, from 5 before the group's first stroke to 5 behind
        // its last: 3 to 43 in the first group. `x` has already gone one step too far, hence the
        // subtraction.
        if (inGroup == 5)
            p.drawLine(QPointF(start - 5, 44), QPointF(x - step + 5, 16));
        x += groupGap - step;
        count -= inGroup;
    }
    return img;
}

int main(int argc, char** argv)
{
    // Qt needs the application object before fonts can be loaded and text turned into a path, as
    // logo() does.
    QGuiApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: draw_images OUTPUT_FOLDER\n");
        return 2;
    }
    // The folder must exist, because saving an image creates none.
    const QDir out(QString::fromLocal8Bit(argv[1]));
    const int id = QFontDatabase::addApplicationFont(
        QStringLiteral("/usr/share/fonts/truetype/roboto/unhinted/RobotoTTF/Roboto-Bold.ttf"));
    // A font that cannot be loaded gives the id -1, and the logo is then drawn with the system's
    // Sans.
    const QString family = id >= 0 ? QFontDatabase::applicationFontFamilies(id).value(0) : QStringLiteral("Sans");

    save(logo(family), out.filePath(QStringLiteral("testlogo.png")));
    save(welcome(), out.filePath(QStringLiteral("test.png")));
    save(chalkboard(), out.filePath(QStringLiteral("back2.jpg")), 80);
    save(wood(), out.filePath(QStringLiteral("back.jpeg")), 70);
    save(arrow(), out.filePath(QStringLiteral("rechts.png")));
    save(aufsicht(), out.filePath(QStringLiteral("aufsicht.png")));
    save(pauseCup(), out.filePath(QStringLiteral("pause.png")));
    save(links(), out.filePath(QStringLiteral("links.png")));
    save(info3(), out.filePath(QStringLiteral("info3.png")));
    for (int count = 1; count <= 10; ++count)
        save(strich(count), out.filePath(QStringLiteral("strich%1.png").arg(count)));
    save(pult(), out.filePath(QStringLiteral("Pult.png")));
    save(stoppuhr(), out.filePath(QStringLiteral("timer.png")));
    save(auge(), out.filePath(QStringLiteral("beobachten.png")));
    save(infoKreis(), out.filePath(QStringLiteral("info.png")));
    save(wuerfel(), out.filePath(QStringLiteral("wuerfel.png")));
    save(glocke(), out.filePath(QStringLiteral("glocke.png")));
    // Qt writes no GIF: ImageMagick turns this one into images/tasse.gif
    // (convert tasse.png tasse.gif) and the PNG is removed.
    save(tasse(), out.filePath(QStringLiteral("tasse.png")));
    return 0;
}
