#pragma once

// The dialog "Unterrichtszeiten festlegen" around the bell-schedule editor.

#include "ui/backdrop_dialog.h"
#include "wisp/wisp_impl.h"

#include <QSize>

namespace kobrix {

class EditStundenschemaCpy;

// The dialog for a window of `windowSize`: a title bar 30 high in the theme's
// primary colour (text size 14) over the editor; 550 wide (the window width
// less 10 when the window is narrower) and min(window height - 10, 600)
// high, with 10 free at either side when the window is at least 250 wide.
// A click beside it closes it; the edits stay, they are in the box already.
class StundenschemaDialog : public BackdropDialog {
    Q_OBJECT
public:
    StundenschemaDialog(QSize windowSize, QWidget* parent = nullptr, wisp::WispImpl& store = wisp::Wisp());

    EditStundenschemaCpy* editor() const { return m_editor; }
    // The panel size for a window of that size.
    static QSize panelSize(QSize windowSize);

private:
    EditStundenschemaCpy* m_editor;
};

// Shows the dialog over the window of `context` and returns when it closes.
// Needs "stundentafelbox" to be open.
void createStundenschema(QWidget* context, wisp::WispImpl& store = wisp::Wisp());

} // namespace kobrix
