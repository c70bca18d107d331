#include "models/pdf/pdf_layout.h"

#include <QPaintDevice>
#include <QPainter>
#include <QPainterPath>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

namespace kobrix::pdf {

namespace {

double kleiner(double a, double b)
{
    return std::min(a, b);
}

// Where a child of `inner` size goes inside `outer` by `align`.
QRectF placed(const QRectF& outer, QSizeF inner, Qt::Alignment align)
{
    double x = outer.left();
    double y = outer.top();
    if (align & Qt::AlignHCenter)
        x += (outer.width() - inner.width()) / 2;
    else if (align & Qt::AlignRight)
        x += outer.width() - inner.width();
    if (align & Qt::AlignVCenter)
        y += (outer.height() - inner.height()) / 2;
    else if (align & Qt::AlignBottom)
        y += outer.height() - inner.height();
    return QRectF(QPointF(x, y), inner);
}

// The four lines drawn as strips inside `rect`, so a line of width w covers
// exactly w points of the rectangle.
void paintBorders(QPainter& painter, const QRectF& rect, const Borders& b)
{
    const auto strip = [&painter](const QRectF& r, const Line& line) {
        if (line.width > 0)
            painter.fillRect(r, line.colour);
    };
    strip(QRectF(rect.left(), rect.top(), rect.width(), b.top.width), b.top);
    strip(QRectF(rect.left(), rect.bottom() - b.bottom.width, rect.width(), b.bottom.width), b.bottom);
    strip(QRectF(rect.left(), rect.top(), b.left.width, rect.height()), b.left);
    strip(QRectF(rect.right() - b.right.width, rect.top(), b.right.width, rect.height()), b.right);
}

bool gleicheSeiten(const Borders& b)
{
    const auto same = [](const Line& x, const Line& y) { return x.width == y.width && x.colour == y.colour; };
    return same(b.left, b.top) && same(b.left, b.right) && same(b.left, b.bottom);
}

class Text final : public Item {
public:
    Text(const QString& text, const TextStyle& style, Qt::Alignment align) : m_style(style), m_align(align)
    {
        m_text = text;
        m_text.replace(QLatin1Char('\n'), QChar::LineSeparator);
    }

    QSizeF measure(const Context& context, QSizeF max) const override
    {
        const Lines& lines = layout(context, max.width());
        return QSizeF(kleiner(lines.breite, max.width()), kleiner(lines.hoehe, max.height()));
    }

    void paint(QPainter& painter, const Context& context, const QRectF& rect) const override
    {
        const Lines& lines = layout(context, rect.width());
        painter.save();
        painter.setPen(m_style.colour);
        const QRectF block = placed(rect, QSizeF(rect.width(), lines.hoehe), m_align);
        for (int i = 0; i < lines.layout->lineCount(); ++i) {
            QTextLine line = lines.layout->lineAt(i);
            double x = 0;
            if (m_align & Qt::AlignHCenter)
                x = (rect.width() - line.naturalTextWidth()) / 2;
            else if (m_align & Qt::AlignRight)
                x = rect.width() - line.naturalTextWidth();
            line.setPosition(QPointF(x, line.position().y()));
        }
        lines.layout->draw(&painter, block.topLeft());
        painter.restore();
    }

private:
    struct Lines {
        std::shared_ptr<QTextLayout> layout;
        double breite = 0;
        double hoehe = 0;
    };

    // Laying a text out is what a document spends its time on, and a table
    // asks each cell for its size several times: the last layout is kept and
    // serves every width at which it breaks the same way (no narrower than
    // its widest line, no wider than the width it was made for).
    const Lines& layout(const Context& context, double width) const
    {
        const double lineWidth = std::isfinite(width) ? std::max(0.0, width) : 1e7;
        if (m_cache.layout && &context.device() == m_cacheDevice && lineWidth <= m_cacheWidth + 1e-9 &&
            m_cache.breite <= lineWidth + 1e-9)
            return m_cache;
        Lines out;
        out.layout =
            std::make_shared<QTextLayout>(m_text, context.font(m_style), const_cast<QPaintDevice*>(&context.device()));
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        out.layout->setTextOption(option);
        out.layout->setCacheEnabled(true);
        out.layout->beginLayout();
        while (m_style.maxLines <= 0 || out.layout->lineCount() < m_style.maxLines) {
            QTextLine line = out.layout->createLine();
            if (!line.isValid())
                break;
            line.setLineWidth(lineWidth);
            line.setPosition(QPointF(0, out.hoehe));
            out.hoehe += line.height();
            out.breite = std::max(out.breite, line.naturalTextWidth());
        }
        out.layout->endLayout();
        m_cache = std::move(out);
        m_cacheWidth = lineWidth;
        m_cacheDevice = &context.device();
        return m_cache;
    }

    mutable Lines m_cache;
    mutable double m_cacheWidth = 0;
    mutable const QPaintDevice* m_cacheDevice = nullptr;
    QString m_text;
    TextStyle m_style;
    Qt::Alignment m_align;
};

class Box final : public Item {
public:
    Box(const BoxStyle& style, ItemPtr child) : m_style(style), m_child(std::move(child)) {}

    QSizeF measure(const Context& context, QSizeF max) const override
    {
        const double rand =
            m_style.padding.left + m_style.padding.right + m_style.borders.left.width + m_style.borders.right.width;
        const double randH =
            m_style.padding.top + m_style.padding.bottom + m_style.borders.top.width + m_style.borders.bottom.width;
        const double w = m_style.width ? kleiner(*m_style.width, max.width()) : max.width();
        const double h = m_style.height ? kleiner(*m_style.height, max.height()) : max.height();
        QSizeF inner(0, 0);
        if (m_child)
            inner = m_child->measure(context, QSizeF(std::max(0.0, w - rand), std::max(0.0, h - randH)));
        return QSizeF(m_style.width ? w : kleiner(inner.width() + rand, max.width()),
                      m_style.height ? h : kleiner(inner.height() + randH, max.height()));
    }

    void paint(QPainter& painter, const Context& context, const QRectF& rect) const override
    {
        const Borders& b = m_style.borders;
        if (m_style.radius > 0) {
            painter.save();
            painter.setRenderHint(QPainter::Antialiasing);
            QPainterPath path;
            path.addRoundedRect(rect, m_style.radius, m_style.radius);
            if (m_style.fill)
                painter.fillPath(path, *m_style.fill);
            if (b.left.width > 0 && gleicheSeiten(b)) {
                // One rounded frame, its stroke inside the rectangle.
                const double w = b.left.width;
                QPainterPath frame;
                frame.addRoundedRect(rect.adjusted(w / 2, w / 2, -w / 2, -w / 2), m_style.radius - w / 2,
                                     m_style.radius - w / 2);
                QPen pen(b.left.colour, w);
                pen.setJoinStyle(Qt::MiterJoin);
                painter.strokePath(frame, pen);
            } else {
                paintBorders(painter, rect, b);
            }
            painter.restore();
        } else {
            if (m_style.fill)
                painter.fillRect(rect, *m_style.fill);
            paintBorders(painter, rect, b);
        }
        if (!m_child)
            return;
        const QRectF inner =
            rect.adjusted(m_style.padding.left + b.left.width, m_style.padding.top + b.top.width,
                          -(m_style.padding.right + b.right.width), -(m_style.padding.bottom + b.bottom.width));
        const QSizeF size = m_child->measure(context, inner.size());
        m_child->paint(painter, context, placed(inner, size, m_style.align));
    }

private:
    BoxStyle m_style;
    ItemPtr m_child;
};

class Flex final : public Item {
public:
    Flex(std::vector<ItemPtr> children, const FlexStyle& style, bool horizontal)
        : m_children(std::move(children)), m_style(style), m_horizontal(horizontal)
    {}

    QSizeF measure(const Context& context, QSizeF max) const override
    {
        const Run run = lay(context, max);
        double main = run.main;
        double cross = run.cross;
        const double maxMain = m_horizontal ? max.width() : max.height();
        const double maxCross = m_horizontal ? max.height() : max.width();
        if (m_style.main == Ausrichtung::Mitte || m_style.main == Ausrichtung::Ende)
            main = std::isfinite(maxMain) ? maxMain : main;
        if (m_style.cross == Ausrichtung::Strecken && std::isfinite(maxCross))
            cross = maxCross;
        main = kleiner(main, maxMain);
        cross = kleiner(cross, maxCross);
        return m_horizontal ? QSizeF(main, cross) : QSizeF(cross, main);
    }

    void paint(QPainter& painter, const Context& context, const QRectF& rect) const override
    {
        const Run run = lay(context, rect.size());
        const double mainSpace = m_horizontal ? rect.width() : rect.height();
        const double crossSpace = m_horizontal ? rect.height() : rect.width();
        double pos = 0;
        if (m_style.main == Ausrichtung::Mitte)
            pos = (mainSpace - run.main) / 2;
        else if (m_style.main == Ausrichtung::Ende)
            pos = mainSpace - run.main;
        for (std::size_t i = 0; i < m_children.size(); ++i) {
            const QSizeF s = run.sizes[i];
            const double childMain = m_horizontal ? s.width() : s.height();
            double childCross = m_horizontal ? s.height() : s.width();
            double crossPos = 0;
            switch (m_style.cross) {
            case Ausrichtung::Start:
                break;
            case Ausrichtung::Mitte:
                crossPos = (crossSpace - childCross) / 2;
                break;
            case Ausrichtung::Ende:
                crossPos = crossSpace - childCross;
                break;
            case Ausrichtung::Strecken:
                childCross = crossSpace;
                break;
            }
            const QRectF r = m_horizontal ? QRectF(rect.left() + pos, rect.top() + crossPos, childMain, childCross)
                                          : QRectF(rect.left() + crossPos, rect.top() + pos, childCross, childMain);
            m_children[i]->paint(painter, context, r);
            pos += childMain + m_style.gap;
        }
    }

private:
    struct Run {
        std::vector<QSizeF> sizes;
        double main = 0;
        double cross = 0;
    };

    // Each child gets what the ones before it left.
    Run lay(const Context& context, QSizeF max) const
    {
        Run run;
        double left = m_horizontal ? max.width() : max.height();
        const double cross = m_horizontal ? max.height() : max.width();
        for (std::size_t i = 0; i < m_children.size(); ++i) {
            if (i > 0) {
                run.main += m_style.gap;
                left -= m_style.gap;
            }
            const double room = std::max(0.0, left);
            const QSizeF s = m_children[i]->measure(context, m_horizontal ? QSizeF(room, cross) : QSizeF(cross, room));
            run.sizes.push_back(s);
            const double main = m_horizontal ? s.width() : s.height();
            run.main += main;
            left -= main;
            run.cross = std::max(run.cross, m_horizontal ? s.height() : s.width());
        }
        return run;
    }

    std::vector<ItemPtr> m_children;
    FlexStyle m_style;
    bool m_horizontal;
};

class Stack final : public Item {
public:
    explicit Stack(std::vector<Placed> children) : m_children(std::move(children)) {}

    QSizeF measure(const Context& context, QSizeF max) const override
    {
        QSizeF size(std::isfinite(max.width()) ? max.width() : 0, std::isfinite(max.height()) ? max.height() : 0);
        if (std::isfinite(max.width()) && std::isfinite(max.height()))
            return size;
        for (const Placed& p : m_children) {
            const QSizeF s = p.size ? *p.size : p.item->measure(context, QSizeF(kUnbegrenzt, kUnbegrenzt));
            if (!std::isfinite(max.width()))
                size.setWidth(std::max(size.width(), p.at.x() + s.width()));
            if (!std::isfinite(max.height()))
                size.setHeight(std::max(size.height(), p.at.y() + s.height()));
        }
        return size;
    }

    void paint(QPainter& painter, const Context& context, const QRectF& rect) const override
    {
        painter.save();
        painter.setClipRect(rect, Qt::IntersectClip);
        for (const Placed& p : m_children) {
            const QSizeF s = p.size ? *p.size : p.item->measure(context, QSizeF(kUnbegrenzt, kUnbegrenzt));
            p.item->paint(painter, context, QRectF(rect.topLeft() + p.at, s));
        }
        painter.restore();
    }

private:
    std::vector<Placed> m_children;
};

class Table final : public Item {
public:
    explicit Table(TableLayout layout) : m_layout(std::move(layout)) {}

    QSizeF measure(const Context& context, QSizeF max) const override
    {
        const std::vector<double> widths = columnWidths(max.width());
        double w = 0;
        for (double c : widths)
            w += c;
        double h = 0;
        for (const TableRow& r : m_layout.rows)
            h += rowHeight(context, r, widths);
        return QSizeF(kleiner(w, max.width()), kleiner(h, max.height()));
    }

    void paint(QPainter& painter, const Context& context, const QRectF& rect) const override
    {
        const std::vector<double> widths = columnWidths(rect.width());
        double w = 0;
        for (double c : widths)
            w += c;
        double y = rect.top();
        std::vector<double> rowEdges;
        for (const TableRow& r : m_layout.rows) {
            const double h = rowHeight(context, r, widths);
            if (r.fill)
                painter.fillRect(QRectF(rect.left(), y, w, h), *r.fill);
            double x = rect.left();
            for (std::size_t c = 0; c < widths.size(); ++c) {
                const QRectF cellRect(x, y, widths[c], h);
                x += widths[c];
                if (c >= r.cells.size())
                    continue;
                const TableCell& cell = r.cells[c];
                if (cell.fill)
                    painter.fillRect(cellRect, *cell.fill);
                if (cell.item) {
                    const QSizeF s = cell.item->measure(context, QSizeF(cellRect.width(), kUnbegrenzt));
                    cell.item->paint(painter, context, placed(cellRect, s, cell.align));
                }
                paintBorders(painter, cellRect, cell.borders);
            }
            y += h;
            rowEdges.push_back(y);
        }
        const QRectF whole(rect.left(), rect.top(), w, y - rect.top());
        painter.save();
        const auto stroke = [&painter](const Line& line, const QLineF& l) {
            if (line.width <= 0)
                return;
            QPen pen(line.colour, line.width);
            pen.setCapStyle(Qt::FlatCap);
            painter.setPen(pen);
            painter.drawLine(l);
        };
        if (!rowEdges.empty())
            rowEdges.pop_back();
        for (double e : rowEdges)
            stroke(m_layout.lines.horizontalInside, QLineF(whole.left(), e, whole.right(), e));
        double x = whole.left();
        for (std::size_t c = 0; c + 1 < widths.size(); ++c) {
            x += widths[c];
            stroke(m_layout.lines.verticalInside, QLineF(x, whole.top(), x, whole.bottom()));
        }
        if (m_layout.lines.outer.width > 0) {
            QPen pen(m_layout.lines.outer.colour, m_layout.lines.outer.width);
            pen.setJoinStyle(Qt::MiterJoin);
            painter.setPen(pen);
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(whole);
        }
        painter.restore();
    }

private:
    std::vector<double> columnWidths(double maxWidth) const
    {
        double fixed = 0;
        double fractions = 0;
        for (const TableColumn& c : m_layout.columns)
            (c.fraction ? fractions : fixed) += c.width;
        const double rest = std::isfinite(maxWidth) ? std::max(0.0, maxWidth - fixed) : 0.0;
        std::vector<double> widths;
        for (const TableColumn& c : m_layout.columns)
            widths.push_back(c.fraction ? (fractions > 0 ? rest * c.width / fractions : 0.0) : c.width);
        return widths;
    }

    static double rowHeight(const Context& context, const TableRow& r, const std::vector<double>& widths)
    {
        double h = 0;
        for (std::size_t c = 0; c < widths.size() && c < r.cells.size(); ++c)
            if (r.cells[c].item)
                h = std::max(h, r.cells[c].item->measure(context, QSizeF(widths[c], kUnbegrenzt)).height());
        return h;
    }

    TableLayout m_layout;
};

class Painted final : public Item {
public:
    Painted(QSizeF size, Painter paint) : m_size(size), m_paint(std::move(paint)) {}

    QSizeF measure(const Context&, QSizeF max) const override
    {
        return QSizeF(kleiner(m_size.width(), max.width()), kleiner(m_size.height(), max.height()));
    }

    void paint(QPainter& painter, const Context&, const QRectF& rect) const override
    {
        painter.save();
        painter.setClipRect(rect, Qt::IntersectClip);
        m_paint(painter, rect);
        painter.restore();
    }

private:
    QSizeF m_size;
    Painter m_paint;
};

class Fitted final : public Item {
public:
    explicit Fitted(ItemPtr child) : m_child(std::move(child)) {}

    QSizeF measure(const Context& context, QSizeF max) const override
    {
        const QSizeF own = m_child->measure(context, QSizeF(kUnbegrenzt, kUnbegrenzt));
        return own * factor(own, max);
    }

    void paint(QPainter& painter, const Context& context, const QRectF& rect) const override
    {
        const QSizeF own = m_child->measure(context, QSizeF(kUnbegrenzt, kUnbegrenzt));
        const double f = factor(own, rect.size());
        painter.save();
        painter.translate(rect.topLeft());
        painter.scale(f, f);
        m_child->paint(painter, context, QRectF(QPointF(0, 0), own));
        painter.restore();
    }

private:
    static double factor(QSizeF own, QSizeF max)
    {
        double f = 1;
        if (own.width() > max.width() && own.width() > 0)
            f = std::min(f, max.width() / own.width());
        if (own.height() > max.height() && own.height() > 0)
            f = std::min(f, max.height() / own.height());
        return f;
    }

    ItemPtr m_child;
};

} // namespace

Context::Context(const QPaintDevice& device) : m_device(device), m_devicePerPoint(device.logicalDpiY() / 72.0) {}

QFont Context::font(const TextStyle& style) const
{
    QFont f(QStringLiteral("Roboto"));
    // The painter is scaled to points; a font of size / (device pixels per
    // point) then draws `size` points high, and its metrics come in points.
    f.setPointSizeF(style.size / m_devicePerPoint);
    f.setWeight(style.weight);
    f.setItalic(style.italic);
    f.setHintingPreference(QFont::PreferNoHinting);
    if (style.letterSpacing != 0)
        f.setLetterSpacing(QFont::AbsoluteSpacing, style.letterSpacing);
    return f;
}

TextStyle stil(double size, QFont::Weight weight, const QColor& colour)
{
    TextStyle s;
    s.size = size;
    s.weight = weight;
    s.colour = colour;
    return s;
}

ItemPtr gepolstert(ItemPtr child, Sides padding)
{
    BoxStyle b;
    b.padding = padding;
    return box(b, std::move(child));
}

ItemPtr text(const QString& s, const TextStyle& style, Qt::Alignment align)
{
    return std::make_shared<Text>(s, style, align);
}

ItemPtr box(const BoxStyle& style, ItemPtr child)
{
    return std::make_shared<Box>(style, std::move(child));
}

ItemPtr gap(double width, double height)
{
    BoxStyle s;
    s.width = width;
    s.height = height;
    return box(s);
}

ItemPtr column(std::vector<ItemPtr> children, const FlexStyle& style)
{
    return std::make_shared<Flex>(std::move(children), style, false);
}

ItemPtr row(std::vector<ItemPtr> children, const FlexStyle& style)
{
    return std::make_shared<Flex>(std::move(children), style, true);
}

ItemPtr stack(std::vector<Placed> children)
{
    return std::make_shared<Stack>(std::move(children));
}

ItemPtr table(TableLayout layout)
{
    return std::make_shared<Table>(std::move(layout));
}

ItemPtr painted(QSizeF size, Painter paint)
{
    return std::make_shared<Painted>(size, std::move(paint));
}

ItemPtr fitted(ItemPtr child)
{
    return std::make_shared<Fitted>(std::move(child));
}

} // namespace kobrix::pdf
