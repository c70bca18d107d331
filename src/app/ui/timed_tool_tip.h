#pragma once

class QWidget;

namespace kobrix {

// Shows `widget`'s tool tip `delayMs` after the pointer came onto it, in
// place of the platform's own delay. Where the pointer rests on a child with
// a tool tip of its own, the child's is shown; leaving, pressing or hiding
// the widget takes the tip away.
void showToolTipAfter(QWidget* widget, int delayMs);

} // namespace kobrix
