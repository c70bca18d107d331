#pragma once

#include <QDialog>

#include <functional>

namespace kobrix {

// Runs every modal dialog of the program. Tests pre-answer the next dialogs
// instead of clicking them: a queued answer receives the built dialog (to
// look at its contents) and returns its result code; the dialog is then not
// shown at all.
class DialogRunner {
public:
    using Answer = std::function<int(QDialog&)>;

    // Shows `dialog` modally, or applies the next queued answer; returns the result code.
    static int exec(QDialog& dialog);

    static void setNextAnswer(int result);
    static void setNextAnswer(Answer answer);
    static int pendingAnswers();
    static void clearAnswers();
};

} // namespace kobrix
