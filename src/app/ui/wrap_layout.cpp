/*
 * Breaks a list of items into runs and centres the block they form. Measuring, placing and
 * previewing all go through doLayout, which first groups the items and then walks the runs, so a
 * predicted height or rectangle follows the same rules as the real placement. Its arguments decide
 * whether it moves items, records rectangles or only returns the height. The layout owns the items
 * in its list until takeAt hands one out, and changes to order or run limit invalidate it.
 */
#include "ui/wrap_layout.h"

#include <QWidget>

#include <algorithm>

namespace kobrix {

WrapLayout::WrapLayout(QWidget* parent, int spacing, int runSpacing, RunAlignment alignment)
    : QLayout(parent), m_spacing(spacing), m_runSpacing(runSpacing), m_alignment(alignment)
{
    setContentsMargins(0, 0, 0, 0);
}

WrapLayout::~WrapLayout()
{
    // takeAt(0) returns nullptr once the list is empty, which ends the loop. Deleting an item does
    // not delete the widget it holds.
    while (QLayoutItem* item = takeAt(0))
        delete item;
}

void WrapLayout::addItem(QLayoutItem* item)
{
    m_items.append(item);
}

QLayoutItem* WrapLayout::takeAt(int index)
{
    // Qt walks a layout until it gets nullptr, so an index past the end must be answered, not
    // asserted.
    if (index < 0 || index >= m_items.size())
        return nullptr;
    return m_items.takeAt(index);
}

int WrapLayout::heightForWidth(int width) const
{
    // The rectangle's height may be 0, since only its width affects the runs.
    return doLayout(QRect(0, 0, width, 0), false, m_items);
}

QSize WrapLayout::minimumSize() const
{
    // Every item can stand in a run of its own, so the widest and the tallest item set the
    // minimum; the height for several runs comes from heightForWidth.
    QSize size;
    for (const QLayoutItem* item : m_items)
        size = size.expandedTo(item->minimumSize());
    const QMargins m = contentsMargins();
    return size + QSize(m.left() + m.right(), m.top() + m.bottom());
}

QSize WrapLayout::sizeHint() const
{
    // All in one run.
    int width = 0;
    int height = 0;
    int shown = 0;
    for (const QLayoutItem* item : m_items) {
        if (item->isEmpty())
            continue;
        const QSize hint = item->sizeHint();
        // The gap counts from the second shown item on: widths 50 and 60 with spacing 10 make 120.
        width += hint.width() + (shown++ > 0 ? m_spacing : 0);
        height = std::max(height, hint.height());
    }
    const QMargins m = contentsMargins();
    return {width + m.left() + m.right(), height + m.top() + m.bottom()};
}

void WrapLayout::setGeometry(const QRect& rect)
{
    // The base class stores the rectangle that geometry() returns.
    QLayout::setGeometry(rect);
    doLayout(rect, true, m_items);
}

void WrapLayout::setMaxItemsPerRun(int count)
{
    // A negative count means no limit, like 0.
    m_maxPerRun = std::max(0, count);
    invalidate();
}

void WrapLayout::moveItem(int from, int to)
{
    if (from < 0 || from >= m_items.size() || to < 0 || to >= m_items.size() || from == to)
        return;
    // The target is the index after the move: a, b, c with 0 moved to 2 becomes b, c, a.
    m_items.move(from, to);
    invalidate();
}

QList<QRect> WrapLayout::geometriesFor(const QRect& rect, const QList<int>& order) const
{
    QList<QLayoutItem*> items;
    for (int i : order)
        items.append(m_items.value(i));
    // An index out of range gave nullptr above and gets no rectangle.
    items.removeAll(nullptr);
    QList<QRect> out;
    doLayout(rect, false, items, &out);
    return out;
}

int WrapLayout::doLayout(const QRect& rect, bool apply, const QList<QLayoutItem*>& items,
                         QList<QRect>* geometries) const
{
    const QRect area = rect.marginsRemoved(contentsMargins());
    struct Run {
        QList<QLayoutItem*> items;
        int width = 0;
        int height = 0;
    };
    QList<Run> runs;
    Run current;
    for (QLayoutItem* item : items) {
        if (item->isEmpty())
            continue;
        const QSize hint = item->sizeHint();
        // With an area of 200 and spacing 10, widths 90, 90 and 50 need 90, 190 and then 250, so
        // the third item starts a new run.
        const int needed = current.items.isEmpty() ? hint.width() : current.width + m_spacing + hint.width();
        const bool full = m_maxPerRun > 0 && current.items.size() >= m_maxPerRun;
        // The first item of a run is never turned away, so one wider than the area gets a run to
        // itself and no empty run arises.
        if (!current.items.isEmpty() && (needed > area.width() || full)) {
            runs.append(current);
            current = Run();
        }
        // Worked out again because the run may just have been replaced by an empty one.
        current.width = current.items.isEmpty() ? hint.width() : current.width + m_spacing + hint.width();
        current.height = std::max(current.height, hint.height());
        current.items.append(item);
    }
    if (!current.items.isEmpty())
        runs.append(current);

    int block = 0;
    for (const Run& run : runs)
        block = std::max(block, run.width);
    // A block wider than the area starts at its left edge instead of going past it.
    const int blockLeft = area.left() + std::max(0, (area.width() - block) / 2);
    int y = area.top();
    for (qsizetype r = 0; r < runs.size(); ++r) {
        const Run& run = runs[r];
        if (apply || geometries) {
            // For a block of 190 and a run of 50, End shifts the run by 140 and Center by 70;
            // Start leaves it at the block's edge.
            int x = blockLeft;
            if (m_alignment == RunAlignment::End)
                x += block - run.width;
            else if (m_alignment == RunAlignment::Center)
                x += (block - run.width) / 2;
            for (QLayoutItem* item : run.items) {
                const QSize hint = item->sizeHint();
                // Lower items are centred in the height of their run.
                const QRect placed(QPoint(x, y + (run.height - hint.height()) / 2), hint);
                if (apply)
                    item->setGeometry(placed);
                if (geometries)
                    geometries->append(placed);
                x += hint.width() + m_spacing;
            }
        }
        // The gap goes between runs only, not after the last.
        y += run.height + (r + 1 < runs.size() ? m_runSpacing : 0);
    }
    const QMargins m = contentsMargins();
    // Independent of where the rectangle lies; without shown items only the margins remain.
    return y - area.top() + m.top() + m.bottom();
}

} // namespace kobrix
