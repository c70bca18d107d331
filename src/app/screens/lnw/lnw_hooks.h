#pragma once

// What the evaluation host of an assessment shows and prints that comes
// from other parts of the program: its four pages by evaluation (tasks and
// points, or exam parts) and page, and the two evaluation PDFs. An unset page
// is a page naming what comes there; an unset PDF does nothing.

#include <QString>

#include <array>
#include <functional>

class QWidget;

namespace kobrix {

class LNW;
class RestartableTimer;

struct LnwHooks {
    using Seite = std::function<QWidget*(const LNW& lnw, RestartableTimer& timer, QWidget* parent)>;
    // [exam parts][page]: page 0 the points of the main date, 1 its key, 2
    // the points of the make-up date, 3 its key.
    std::array<std::array<Seite, 4>, 2> seiten;
    // The evaluation PDF of a task-scored and of an exam-part assessment.
    std::function<void(const LNW& lnw, QWidget* context)> printPdf;
    std::function<void(const LNW& lnw, QWidget* context)> printPdfFs;
};

LnwHooks& lnwHooks();

// The grade book's written-assessment heads open the assessment menu.
void installAuswahlLnwMenue();
// The pages built so far go into the evaluation host.
void installLnwSeiten();

} // namespace kobrix
