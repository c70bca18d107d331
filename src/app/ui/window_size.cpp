/*
 * Tries three sources in order, so the caller gets a size even with neither a widget nor a screen.
 */
#include "ui/window_size.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace kobrix {

QSize windowSizeOf(const QWidget* context)
{
    if (context)
        return context->window()->size();
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        return screen->availableGeometry().size();
    return {800, 600};
}

} // namespace kobrix
