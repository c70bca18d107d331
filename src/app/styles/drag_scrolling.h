#pragma once

class QAbstractScrollArea;

namespace kobrix {

// Lets the mouse (as well as touch) scroll `area` by dragging its content,
// without overshoot. A click that does not turn into a drag still reaches
// the content.
void enableDragScrolling(QAbstractScrollArea* area);

} // namespace kobrix
