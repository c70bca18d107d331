#pragma once

// What one cell of a FixedColumnTable shows, as its model describes it, and
// the one routine that paints such a description.

#include "styles/cell_borders.h"

#include <QColor>
#include <QFont>
#include <QIcon>
#include <QMargins>
#include <QString>

#include <functional>
#include <vector>

class QPainter;

namespace kobrix {

// A piece of plain text in its own weight, slant, size and colour.
struct TextRun {
    QString text;
    QFont::Weight weight = QFont::Normal;
    bool italic = false;
    double pixelSize = 0; // 0: the cell's size
    QColor color;         // invalid: the cell's colour
    bool strikeOut = false;
    bool underline = false;
};

struct TableCell {
    // The first line (it wraps up to maxLines) and an optional second line
    // under it; both plain text.
    std::vector<TextRun> runs;
    std::vector<TextRun> secondLine;
    QIcon icon;
    double iconSize = 0; // 0: the cell's text size
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
    double pixelSize = 13;
    QColor color = Qt::black;
    // Above 0 and below the sizes given: the text may shrink to this size
    // (in steps of a pixel, the runs keeping their proportions) to fit.
    double minPixelSize = 0;
    int maxLines = 1;
    // Text that does not fit fades out at its end instead of being cut.
    bool fade = false;
    QMargins padding{4, 0, 4, 0};
    QColor background; // invalid: none
    CellBorders borders;
    // Set by cells that draw themselves: called with the rectangle inside the
    // borders after background and borders are painted; the fields above
    // that describe content are then not used.
    std::function<void(QPainter&, const QRectF&)> paint;

    // Back to an empty cell, keeping the runs' storage.
    void reset();
    // Appends a run and returns it, for chaining the fields.
    TextRun& add(const QString& text);
    // All runs' texts, the second line after a line break.
    QString plainText() const;
};

// Fonts of one base family by pixel size, weight and slant, made once.
class CellFonts {
public:
    explicit CellFonts(const QFont& base = QFont()) : m_base(base) {}
    void setBase(const QFont& base);
    const QFont& font(double pixelSize, QFont::Weight weight, bool italic) const;

private:
    struct Entry {
        int pixelSize;
        int weight;
        bool italic;
        QFont font;
    };
    QFont m_base;
    mutable std::vector<Entry> m_entries;
};

// Paints `cell` into `rect`: background, borders, then its own paint
// function or its icon and text. `fadeTo` is the colour overflowing text
// fades into where the cell has no background of its own.
void paintTableCell(QPainter& painter, const QRect& rect, const TableCell& cell, const CellFonts& fonts,
                    const QColor& fadeTo = Qt::white);

// The width `cell` needs to show its text unwrapped and unshrunk at its own
// sizes: the widest line with its icon, padding and side lines.
double naturalWidth(const TableCell& cell, const CellFonts& fonts);

} // namespace kobrix
