/*
 * Answers queued ahead of time are used up first in, first out, one per dialog; with none left, a
 * dialog runs modally.
 */
#include "ui/shell/dialog_runner.h"

#include <deque>

namespace kobrix {

namespace {

std::deque<DialogRunner::Answer>& answers()
{
    static std::deque<DialogRunner::Answer> queue;
    return queue;
}

} // namespace

int DialogRunner::exec(QDialog& dialog)
{
    if (!answers().empty()) {
        // The answer leaves the queue before it runs, so an answer that runs a dialog itself gets
        // the next one.
        Answer answer = std::move(answers().front());
        answers().pop_front();
        const int result = answer(dialog);
        dialog.setResult(result);
        return result;
    }
    return dialog.exec();
}

void DialogRunner::setNextAnswer(int result)
{
    answers().push_back([result](QDialog&) { return result; });
}

void DialogRunner::setNextAnswer(Answer answer)
{
    answers().push_back(std::move(answer));
}

int DialogRunner::pendingAnswers()
{
    return int(answers().size());
}

void DialogRunner::clearAnswers()
{
    answers().clear();
}

} // namespace kobrix
