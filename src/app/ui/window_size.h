#pragma once

#include <QSize>

class QWidget;

namespace kobrix {

// The size of the window `context` lies in; without a context the primary
// screen's available area (800 × 600 without a screen). Dialogs size
// themselves by it.
QSize windowSizeOf(const QWidget* context);

} // namespace kobrix
