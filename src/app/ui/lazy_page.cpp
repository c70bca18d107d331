/*
 * Builds content before showing the page; the builder is emptied before it runs, so a nested
 * build() does nothing.
 */
#include "ui/lazy_page.h"

#include <utility>

namespace kobrix {

void LazyPage::build()
{
    if (m_build)
        std::exchange(m_build, nullptr)();
}

void LazyPage::setVisible(bool visible)
{
    if (visible)
        build();
    QWidget::setVisible(visible);
}

} // namespace kobrix
