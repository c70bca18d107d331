#pragma once

// The layout items of the PDF documents. All lengths are points (1/72 inch);
// a document lays its items out once per page, measured and painted on the
// device that receives the page (the PDF writer or a printer), so the same
// items give the same pages on both.
//
// An item is asked for its size within a largest size (infinity for no
// limit) and then painted into a rectangle at least that large, its content
// placed by its own alignment.

#include <QColor>
#include <QFont>
#include <QRectF>
#include <QString>

#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

class QPainter;
class QPaintDevice;

namespace kobrix::pdf {

inline constexpr double kUnbegrenzt = std::numeric_limits<double>::infinity();

struct Sides {
    double left = 0;
    double top = 0;
    double right = 0;
    double bottom = 0;

    static Sides all(double v) { return {v, v, v, v}; }
    static Sides symmetric(double horizontal, double vertical) { return {horizontal, vertical, horizontal, vertical}; }
};

// A line of a border; none while its width is 0.
struct Line {
    double width = 0;
    QColor colour = Qt::black;
};

struct Borders {
    Line left;
    Line top;
    Line right;
    Line bottom;

    static Borders all(Line line) { return {line, line, line, line}; }
};

struct TextStyle {
    double size = 12;
    QFont::Weight weight = QFont::Normal;
    bool italic = false;
    QColor colour = Qt::black;
    double letterSpacing = 0;
    // At most this many lines (0: no limit); what does not fit is left out,
    // without an ellipsis.
    int maxLines = 0;
};

// A style of `size` points in `weight` and `colour`.
TextStyle stil(double size, QFont::Weight weight = QFont::Normal, const QColor& colour = Qt::black);

// The device an item is measured for and painted on.
class Context {
public:
    explicit Context(const QPaintDevice& device);

    // Roboto in the style's size, weight and slant, sized so that its
    // metrics on the device are in points.
    QFont font(const TextStyle& style) const;
    const QPaintDevice& device() const { return m_device; }

private:
    const QPaintDevice& m_device;
    double m_devicePerPoint;
};

class Item {
public:
    virtual ~Item() = default;
    // The size the item takes when it may take at most `max`.
    virtual QSizeF measure(const Context& context, QSizeF max) const = 0;
    // Paints the item into `rect`.
    virtual void paint(QPainter& painter, const Context& context, const QRectF& rect) const = 0;
};

using ItemPtr = std::shared_ptr<const Item>;

// Text with "\n" as line breaks, wrapped at word boundaries (inside a word
// when one does not fit) to the width it is given; `align` places the lines
// horizontally.
ItemPtr text(const QString& text, const TextStyle& style = {}, Qt::Alignment align = Qt::AlignLeft);

struct BoxStyle {
    std::optional<double> width;  // else the child's width with padding
    std::optional<double> height; // else the child's height with padding
    std::optional<QColor> fill;
    Borders borders; // inside the box, around the padding
    double radius = 0;
    Sides padding;
    Qt::Alignment align = Qt::AlignLeft | Qt::AlignTop; // of the child
};

// A box around an optional child.
ItemPtr box(const BoxStyle& style, ItemPtr child = nullptr);
// `child` with `padding` around it.
ItemPtr gepolstert(ItemPtr child, Sides padding);
// An empty box of a fixed size.
ItemPtr gap(double width, double height);

enum class Ausrichtung { Start, Mitte, Ende, Strecken };

struct FlexStyle {
    double gap = 0;                         // between children
    Ausrichtung main = Ausrichtung::Start;  // along the run (Strecken: as Start)
    Ausrichtung cross = Ausrichtung::Start; // across it
};

// Children one below the other, or side by side.
ItemPtr column(std::vector<ItemPtr> children, const FlexStyle& style = {});
ItemPtr row(std::vector<ItemPtr> children, const FlexStyle& style = {});

// An item placed at `at` in a stack, given `size` when set (else its own).
struct Placed {
    QPointF at;
    ItemPtr item;
    std::optional<QSizeF> size = std::nullopt;
};
// Items at their places, later ones over earlier ones, cut at the stack's
// edges. The stack takes all the space it is given.
ItemPtr stack(std::vector<Placed> children);

// Columns of fixed points or fractions of what the fixed ones leave.
struct TableColumn {
    double width = 0;
    bool fraction = false;
};
struct TableCell {
    ItemPtr item;
    std::optional<QColor> fill = std::nullopt;
    Borders borders = {}; // the cell's own lines, inside it
    Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter;
};
struct TableRow {
    std::vector<TableCell> cells;
    std::optional<QColor> fill = std::nullopt;
};
// The table's own lines: the frame and those between rows and columns,
// centred on the edges.
struct TableLines {
    Line outer;
    Line horizontalInside;
    Line verticalInside;

    static TableLines all(Line line) { return {line, line, line}; }
};
struct TableLayout {
    std::vector<TableColumn> columns;
    std::vector<TableRow> rows; // each with one cell per column (missing ones stay empty)
    TableLines lines;
};
// Each row as high as its highest cell.
ItemPtr table(TableLayout layout);

// A fixed-size area painted by `paint` (the charts).
using Painter = std::function<void(QPainter& painter, const QRectF& rect)>;
ItemPtr painted(QSizeF size, Painter paint);

// The child at its own size, scaled down evenly to fit when it is wider or
// higher than the space it is given; never scaled up.
ItemPtr fitted(ItemPtr child);

} // namespace kobrix::pdf
