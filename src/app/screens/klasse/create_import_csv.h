#pragma once

// The file import of pupils into the open class: the instruction dialog with
// its confirmation tick, the pick of a ".csv" or ".xlsx" file, the storing
// and the message about what was stored.

#include "ui/message_dialogs.h"

#include <QSize>

class QWidget;

namespace kobrix {

// The instruction text of the dialog, a column 600 wide in a scroll area;
// its text size is the window height / 33, at most 16, the heading 2 larger.
QWidget* importCSV(QSize window, QWidget* parent = nullptr);

// The dialog "Eine Kleinigkeit noch..." about a file that cannot be read.
Information importFormatHinweis();

// Shows the import dialog over the window of `context` (an open class) and
// returns when it is closed: by its cross, after a cancelled pick (message
// "Import abgebrochen"), after a file that cannot be read (then the hint
// dialog follows) or after storing (then the message of what was stored).
void createImportCSV(QWidget* context);

} // namespace kobrix
