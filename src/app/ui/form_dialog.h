#pragma once

// The frame of the program's forms: a dialog with a title bar over the
// form, and the form itself as a frameless scroll body over an error line
// and a footer with the back arrow and the save button.

#include "ui/backdrop_dialog.h"
#include "ui/save_button.h"

#include <QString>

#include <functional>

class QLabel;
class QScrollArea;
class QToolButton;

namespace kobrix {

struct FormBodyOptions {
    // Called by the back arrow (objectName "back") and the save button
    // (objectName "save").
    std::function<void()> onBack = {};
    std::function<void()> onSave = {};
    SaveButtonOptions save = {};
    // With an action, a delete button (objectName "delete") with `deleteText`
    // stands before the save button.
    std::function<void()> onDelete = {};
    QString deleteText = {};
    // The objectName of the error line.
    const char* errorName = "speicherFehler";
};

// What buildFormBody made.
struct FormBody {
    QScrollArea* scroll; // objectName "formScroll"
    QWidget* content;    // the scrolled widget: the form's fields go here
    QLabel* error;       // hidden until showMessage gives it a text
    QToolButton* back;
    SaveButton* save;
};

// Lays out `host` as a form: the frameless scroll body takes the room, under
// it the error line (centred) and the footer: the back arrow at the left, the
// save button at the right. The error line takes its room from the scroll
// body, so the footer stays where it is when the line shows or goes.
FormBody buildFormBody(QWidget* host, const FormBodyOptions& options);

struct FormDialogOptions {
    QString objectName = {};
    QString title = {};
    Qt::Alignment titleAlignment = Qt::AlignCenter;
    // A white back arrow in the title bar that closes the dialog (rejected).
    bool titleBack = false;
    // The white close cross at the right of the title bar (rejected).
    bool titleClose = false;
    double radius = 8;
};

// A BackdropDialog whose panel holds the title bar (objectName "titleBar")
// and under it, without margins, the body.
class FormDialog : public BackdropDialog {
    Q_OBJECT
public:
    explicit FormDialog(const FormDialogOptions& options, QWidget* parent = nullptr);

    // Puts `body` under the title bar; with a stretch it takes the room of a
    // panel of fixed size.
    void setBody(QWidget* body, int stretch = 1);
    QWidget* titleBar() const { return m_titleBar; }

private:
    QWidget* m_titleBar;
};

} // namespace kobrix
