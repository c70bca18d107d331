#pragma once

class QApplication;

namespace kobrix {

// Keyboard rules for the whole application, as one event filter on it:
// Space never activates a focused button, switch or closed combo box (text
// inputs still receive it); Tab moves the focus on, also out of multi-line
// text fields. Escape keeps closing the topmost dialog or menu, as Qt does.
void installAppShortcuts(QApplication& app);

} // namespace kobrix
