#pragma once

class QWidget;

namespace kobrix {

// Where the short messages of the open class go: the class hub while it is
// shown, else the window of `context` (nothing without a context).
QWidget* hubMessageScreen(QWidget* context);

} // namespace kobrix
