#pragma once

// The texts of the guided tour's cards, one sequence of styled runs per step.

#include <QString>

#include <vector>

namespace kobrix {

struct TourRun {
    enum class Colour { Black, Primary, Default };
    QString text;
    // 400 regular, 600 semi-bold, 700 bold.
    int weight = 400;
    // Primary: the theme's primary colour; Default: the theme's body text colour.
    Colour colour = Colour::Black;
};

// The runs of step 0 to 7, in order; empty outside.
const std::vector<TourRun>& tourCardRuns(int step);

// The whole text of a step's card, its runs joined.
QString tourCardText(int step);

// The step button's label: "fertig" on the last step, else "weiter >".
QString tourButtonText(int step);

} // namespace kobrix
