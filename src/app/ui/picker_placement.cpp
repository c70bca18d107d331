#include "ui/picker_placement.h"

#include <QWidget>

#include <algorithm>

namespace kobrix {

QRect pickerGeometry(QSize size, const QRect& anchor, const QRect& area)
{
    constexpr int kAbstand = 4;
    int top = anchor.bottom() + 1 + kAbstand;
    if (top + size.height() > area.bottom() + 1 && anchor.top() - kAbstand - size.height() >= area.top())
        top = anchor.top() - kAbstand - size.height();
    // Shifted back in, but the top left corner wins where the picker is too large.
    const int left = std::max(area.left(), std::min(anchor.left(), area.right() + 1 - size.width()));
    top = std::max(area.top(), std::min(top, area.bottom() + 1 - size.height()));
    return {QPoint(left, top), size};
}

QRect globalRect(const QWidget* widget)
{
    return {widget->mapToGlobal(QPoint(0, 0)), widget->size()};
}

} // namespace kobrix
