#include "platform/window_manager.h"

namespace kobrix {

void WidgetWindowManager::maximize()
{
    if (m_window)
        m_window->showMaximized();
}

void WidgetWindowManager::minimize()
{
    if (m_window)
        m_window->showMinimized();
}

void WidgetWindowManager::restore()
{
    if (!m_window)
        return;
    m_window->setWindowState((m_window->windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    m_window->show();
    m_window->raise();
    m_window->activateWindow();
}

} // namespace kobrix
