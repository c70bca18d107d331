#include "platform/window_manager.h"

#include <QScreen>

namespace kobrix {

void WidgetWindowManager::maximize()
{
    if (!m_window)
        return;
    // Without a window manager (a bare X server) the maximised state changes
    // nothing; covering the screen's free area first gives the same result.
    if (QScreen* screen = m_window->screen(); screen && !m_window->isMaximized())
        m_window->setGeometry(screen->availableGeometry());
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
