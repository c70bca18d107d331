/*
 * Turns a cell description into pixels and measures the width it needs. Painting goes from the
 * outside in: background, borders, then either the cell's own paint function or the padded
 * content, where one plain run is drawn directly and the rest goes through paintContent().
 * layOut() is the shared step: paintContent() repeats it at falling sizes until the text fits,
 * naturalWidth() runs it with practically unlimited room. Fonts come from the CellFonts cache,
 * whose references hold only until the cache next grows or is cleared.
 */
#include "ui/table_cell.h"

#include "styles/adaptive_sizes.h"

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QTextLayout>

#include <algorithm>
#include <cmath>
#include <optional>

namespace kobrix {

// The values repeat the defaults of the struct. A field added there needs a line here too, or a
// reused cell keeps what the cell before it had set.
void TableCell::reset()
{
    runs.clear();
    secondLine.clear();
    icon = QIcon();
    iconSize = 0;
    alignment = Qt::AlignLeft | Qt::AlignVCenter;
    pixelSize = 13;
    color = Qt::black;
    minPixelSize = 0;
    maxLines = 1;
    fade = false;
    padding = QMargins(4, 0, 4, 0);
    background = QColor();
    borders = CellBorders();
    paint = nullptr;
}

// The reference points into the vector, so it must not be used after the next add(), which may
// move the runs.
TextRun& TableCell::add(const QString& text)
{
    TextRun run;
    run.text = text;
    runs.push_back(run);
    return runs.back();
}

QString TableCell::plainText() const
{
    QString text;
    for (const TextRun& run : runs)
        text += run.text;
    if (!secondLine.empty()) {
        text += u'\n';
        for (const TextRun& run : secondLine)
            text += run.text;
    }
    return text;
}

// The cached fonts are copies of the old base and must go with it; references handed out by font()
// end here.
void CellFonts::setBase(const QFont& base)
{
    m_base = base;
    m_entries.clear();
}

// A linear search keyed by the whole pixel size, so sizes that toPixels() maps to the same number
// share one entry. Adding an entry may move the others: copy the font rather than keep the
// reference across calls.
const QFont& CellFonts::font(double pixelSize, QFont::Weight weight, bool italic) const
{
    const int px = toPixels(pixelSize);
    for (const Entry& e : m_entries)
        if (e.pixelSize == px && e.weight == int(weight) && e.italic == italic)
            return e.font;
    QFont f = m_base;
    f.setPixelSize(px);
    f.setWeight(weight);
    f.setItalic(italic);
    m_entries.push_back({px, int(weight), italic, f});
    return m_entries.back().font;
}

namespace {

constexpr double kIconGap = 4;
constexpr double kFadeWidth = 16;

// The distance from the left edge: with room 100 and width 60 it is 40 at the right and 20
// centred. It turns negative when the text is wider than the room, which is why callers clamp it
// to 0.
double alignedOffset(Qt::Alignment alignment, double room, double width)
{
    if (alignment & Qt::AlignRight)
        return room - width;
    if (alignment & Qt::AlignHCenter)
        return (room - width) / 2;
    return 0;
}

// One line of runs, or a paragraph of them wrapped up to maxLines.
struct LaidOutText {
    QTextLayout layout;
    double height = 0;
    double width = 0;     // the widest line
    bool cutOff = false;  // text left over beyond the last line
    bool tooWide = false; // a line wider than the room
};

// Joins the runs into one string and gives each its own format range, so that wrapping works
// across run borders: "Ab" and "cde" become "Abcde" with ranges 0 to 2 and 2 to 5. `out` must be
// fresh, since height and width build up from 0. A maxLines of 0 sets no limit.
void layOut(LaidOutText& out, const std::vector<TextRun>& runs, const TableCell& cell, double scale, double width,
            int maxLines, const CellFonts& fonts)
{
    QString text;
    QList<QTextLayout::FormatRange> formats;
    formats.reserve(qsizetype(runs.size()));
    for (const TextRun& run : runs) {
        QTextLayout::FormatRange range;
        range.start = int(text.size());
        range.length = int(run.text.size());
        const double size = (run.pixelSize > 0 ? run.pixelSize : cell.pixelSize) * scale;
        range.format.setFont(fonts.font(size, run.weight, run.italic));
        range.format.setForeground(run.color.isValid() ? run.color : cell.color);
        range.format.setFontStrikeOut(run.strikeOut);
        range.format.setFontUnderline(run.underline);
        formats.append(range);
        text += run.text;
    }
    // QTextLayout breaks lines at the separator character, not at a newline. One character
    // replaces one, so the ranges built above still match.
    text.replace(u'\n', QChar::LineSeparator);
    out.layout.setText(text);
    if (!runs.empty()) {
        const TextRun& first = runs.front();
        out.layout.setFont(
            fonts.font((first.pixelSize > 0 ? first.pixelSize : cell.pixelSize) * scale, first.weight, first.italic));
    }
    out.layout.setFormats(formats);
    QTextOption option;
    option.setWrapMode(maxLines == 1 ? QTextOption::NoWrap : QTextOption::WrapAtWordBoundaryOrAnywhere);
    out.layout.setTextOption(option);
    out.layout.beginLayout();
    int lines = 0;
    for (QTextLine line = out.layout.createLine(); line.isValid(); line = out.layout.createLine()) {
        line.setLineWidth(width);
        line.setPosition(QPointF(0, out.height));
        out.height += line.height();
        out.width = std::max(out.width, line.naturalTextWidth());
        ++lines;
        // The limit is checked after the line is placed, so the last allowed line counts in full
        // and any text behind it sets cutOff.
        if (maxLines > 0 && lines >= maxLines) {
            out.cutOff = line.textStart() + line.textLength() < text.size();
            break;
        }
    }
    out.layout.endLayout();
    // The small margin keeps rounding in the measured width from counting as overflow.
    out.tooWide = out.width > width + 0.01;
}

// Whatever needs measuring, wrapping, mixed formats or an icon rules the short way out. The size
// test comes first, so that front() is reached only with a run present.
bool isFastCase(const TableCell& cell)
{
    return cell.runs.size() == 1 && cell.secondLine.empty() && cell.maxLines == 1 && !cell.fade &&
           cell.minPixelSize <= 0 && cell.icon.isNull() && !cell.runs.front().text.contains(u'\n');
}

// The colour the cell's text stands on: its background over the ground.
QColor groundOf(const TableCell& cell, const QColor& ground)
{
    if (!cell.background.isValid() || cell.background.alpha() == 0)
        return ground;
    const double a = cell.background.alphaF();
    // Mixes each channel by the background's alpha: black at alpha 0.5 over a white ground gives a
    // middle grey of 0.5.
    auto over = [a](double top, double below) { return float(top * a + below * (1 - a)); };
    return QColor::fromRgbF(over(cell.background.redF(), ground.redF()),
                            over(cell.background.greenF(), ground.greenF()),
                            over(cell.background.blueF(), ground.blueF()));
}

// Paints a strip over the right end of text already drawn. At the full 16 pixels the colour rises
// over the first 12.8 and is solid for the last 3.2, so nothing shows at the edge; narrower
// content is covered in its whole width.
void fadeOut(QPainter& painter, const QRectF& content, const QColor& into)
{
    const double w = std::min(kFadeWidth, content.width());
    QColor clear = into;
    clear.setAlpha(0);
    QLinearGradient gradient(content.right() - w, 0, content.right(), 0);
    gradient.setColorAt(0, clear);
    gradient.setColorAt(0.8, into);
    gradient.setColorAt(1, into);
    painter.fillRect(QRectF(content.right() - w, content.top(), w, content.height()), gradient);
}

// Works in three steps: find the size at which the text fits, place icon and text as one block,
// then draw. Both text parts always share one scale.
void paintContent(QPainter& painter, const QRectF& content, const TableCell& cell, const CellFonts& fonts,
                  const QColor& fadeTo)
{
    const bool hasIcon = !cell.icon.isNull();
    const bool hasText = !cell.runs.empty() || !cell.secondLine.empty();
    const double iconSize = cell.iconSize > 0 ? cell.iconSize : cell.pixelSize;
    const double textRoom = hasIcon ? std::max(0.0, content.width() - iconSize - kIconGap) : content.width();

    // The largest size, from the cell's own down to its minimum, at which
    // the text fits; the smallest one when none does.
    std::optional<LaidOutText> firstText;
    std::optional<LaidOutText> secondText;
    const double base = cell.pixelSize;
    const bool shrinks = cell.minPixelSize > 0 && cell.minPixelSize < base;
    double scale = 1;
    if (hasText) {
        // With a size of 12.5 and a minimum of 10 it tries 12.5, 11.5, 10.5 and 10; the clamp
        // makes sure that the minimum itself is tried.
        for (double px = base;; px -= 1) {
            if (shrinks)
                px = std::max(px, cell.minPixelSize);
            // Runs with a size of their own shrink by the same factor: at 10 out of 13, a run of
            // 20 becomes about 15.4 before rounding to pixels.
            scale = px / base;
            // Each try needs new objects, because layOut() adds to the old sums and a QTextLayout
            // cannot be copied or assigned.
            firstText.emplace();
            secondText.emplace();
            layOut(*firstText, cell.runs, cell, scale, textRoom, cell.maxLines, fonts);
            if (!cell.secondLine.empty())
                layOut(*secondText, cell.secondLine, cell, scale, textRoom, 1, fonts);
            const bool fits = !firstText->cutOff && !firstText->tooWide && !secondText->tooWide &&
                              firstText->height + secondText->height <= content.height() + 0.5;
            // A cell that does not shrink leaves after the first pass, whether its text fits or
            // not.
            if (fits || !shrinks || px <= cell.minPixelSize)
                break;
        }
    }

    // With an icon alone, empty layouts of size 0 let the placement below run unchanged.
    if (!firstText)
        firstText.emplace();
    if (!secondText)
        secondText.emplace();
    LaidOutText& first = *firstText;
    LaidOutText& second = *secondText;
    const double textWidth = std::max(first.width, second.width);
    const double blockHeight = std::max(first.height + second.height, hasIcon ? iconSize : 0.0);
    double top = content.top();
    if (cell.alignment & Qt::AlignBottom)
        top = content.bottom() - blockHeight;
    else if (!(cell.alignment & Qt::AlignTop))
        top = content.top() + (content.height() - blockHeight) / 2;

    // With an icon, icon and text form one group placed by the alignment;
    // without, each line is placed by it.
    double textLeft = content.left();
    double textBox = textRoom;
    if (hasIcon) {
        // In a width of 100, an icon of 16 and text of 40 make a group of 60; aligned right, the
        // icon starts at 40 and the text at 60. A group that is too wide starts at the left edge.
        const double group = iconSize + (hasText ? kIconGap + std::min(textWidth, textRoom) : 0);
        const double left = content.left() + std::max(0.0, alignedOffset(cell.alignment, content.width(), group));
        const QRectF iconRect(left, top + (blockHeight - iconSize) / 2, iconSize, iconSize);
        cell.icon.paint(&painter, iconRect.toAlignedRect(), Qt::AlignCenter);
        textLeft = left + iconSize + kIconGap;
        // Shorter lines now align within the widest line, not within the whole cell, and so stay
        // beside the icon.
        textBox = std::min(textWidth, textRoom);
    }
    if (!hasText)
        return;

    const double textTop = top + (blockHeight - first.height - second.height) / 2;
    // Adds to the line positions that layOut() left relative to 0, so it may run only once per
    // layout.
    auto place = [&](LaidOutText& text, double y) {
        for (int i = 0; i < text.layout.lineCount(); ++i) {
            QTextLine line = text.layout.lineAt(i);
            const double x = textLeft + std::max(0.0, alignedOffset(cell.alignment, textBox, line.naturalTextWidth()));
            line.setPosition(QPointF(x, y + line.y()));
        }
    };
    place(first, textTop);
    place(second, textTop + first.height);

    const bool overflows =
        first.tooWide || second.tooWide || first.height + second.height > content.height() + 0.5 || first.cutOff;
    if (overflows) {
        painter.save();
        painter.setClipRect(content, Qt::IntersectClip);
    }
    first.layout.draw(&painter, QPointF());
    if (!cell.secondLine.empty())
        second.layout.draw(&painter, QPointF());
    if (overflows) {
        // Only text too wide for the cell fades; too much height or left-over lines are just
        // clipped. The fade comes before restore() so that the clip holds for it too.
        if (cell.fade && (first.tooWide || second.tooWide))
            fadeOut(painter, content, groundOf(cell, fadeTo));
        painter.restore();
    }
}

} // namespace

void paintTableCell(QPainter& painter, const QRect& rect, const TableCell& cell, const CellFonts& fonts,
                    const QColor& fadeTo)
{
    if (cell.background.isValid() && cell.background.alpha() > 0)
        painter.fillRect(rect, cell.background);
    const QRectF outer(rect);
    if (!cell.borders.isNone())
        paintCellBorders(painter, outer, cell.borders);
    const QRectF inside = cell.borders.inside(outer);
    if (cell.paint) {
        // The cell's function may change pen, font or clip freely; restore() undoes it for the
        // next cell. Intersecting keeps a clip the caller has set.
        painter.save();
        painter.setClipRect(inside, Qt::IntersectClip);
        cell.paint(painter, inside);
        painter.restore();
        return;
    }
    const QRectF content = inside.marginsRemoved(QMarginsF(cell.padding));
    if (content.width() <= 0 || content.height() <= 0)
        return;

    if (isFastCase(cell)) {
        // One plain run on one line: most cells of every table.
        const TextRun& run = cell.runs.front();
        if (run.text.isEmpty())
            return;
        // A copy, because strike-out and underline are not part of the cache key and must not
        // reach the shared entry.
        QFont font = fonts.font(run.pixelSize > 0 ? run.pixelSize : cell.pixelSize, run.weight, run.italic);
        font.setStrikeOut(run.strikeOut);
        font.setUnderline(run.underline);
        painter.setFont(font);
        painter.setPen(run.color.isValid() ? run.color : cell.color);
        const int flags = int(cell.alignment) | Qt::TextSingleLine;
        // A clip set by the caller has to survive, which takes a save and restore. Without one,
        // switching clipping off again is enough. In both cases the painter keeps the font and pen
        // set above.
        if (painter.hasClipping()) {
            painter.save();
            painter.setClipRect(content, Qt::IntersectClip);
            painter.drawText(content, flags, run.text);
            painter.restore();
        } else {
            painter.setClipRect(content);
            painter.drawText(content, flags, run.text);
            painter.setClipping(false);
        }
        return;
    }
    paintContent(painter, content, cell, fonts, fadeTo);
}

double naturalWidth(const TableCell& cell, const CellFonts& fonts)
{
    // Laid out in a room no text reaches, so that only line breaks end a line.
    constexpr double kOhneGrenze = 1e6;
    double text = 0;
    for (const std::vector<TextRun>* runs : {&cell.runs, &cell.secondLine}) {
        if (runs->empty())
            continue;
        LaidOutText out;
        // Scale 1 and no line limit: neither minPixelSize nor maxLines affects the result.
        layOut(out, *runs, cell, 1, kOhneGrenze, 0, fonts);
        text = std::max(text, out.width);
    }
    double breite = text;
    if (!cell.icon.isNull())
        breite += (cell.iconSize > 0 ? cell.iconSize : cell.pixelSize) + (text > 0 ? kIconGap : 0);
    // The side lines are measured by what inside() takes off a probe rectangle. Text of 50, an
    // icon of 16, the gap of 4 and the default padding of 8 give 78 plus these lines.
    const QRectF probe(0, 0, kOhneGrenze, 1);
    const double linien = probe.width() - cell.borders.inside(probe).width();
    return breite + cell.padding.left() + cell.padding.right() + linien;
}

} // namespace kobrix
