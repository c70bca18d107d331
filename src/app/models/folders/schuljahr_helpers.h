#pragma once

// The move into a school year and the creation of a new one from the start
// screen.

#include <memory>

class QWidget;

namespace kobrix {

class RestartableTimer;
class SchuljahrData;

// Closes every box, points the store at the school year's folder below the
// root folder and opens the school-year boxes (a school year without a bell
// schedule gets a copy of the one open before the move). Writes pfadboxStart
// aktSchuljahr, pfadbox aktSchuljahr and root, and settingsbox schuljahr,
// hj1, hj2 and erstesSchuljahr (true when schuljahrbox held at most one
// school year). Ends on the home screen, with the guided tour only on the
// very first move into any school year. A school-year key that is no safe
// folder name fails with FolderPathError before anything changed. When a
// box of the year cannot be opened, nothing is written into the year: the
// move logs it, goes back to the root boxes (pfadboxStart aktSchuljahr as
// before), stays on the calling screen and queues a notice naming the year
// and the file (see backToRoot). Other store failures end the move at the
// failing step.
void changeToSchuljahr(const std::shared_ptr<SchuljahrData>& schuljahr, QWidget* context, RestartableTimer& timer);

// Opens schuljahrbox and shows the school-year form for a new school year.
// When the form answers true, opens the school year with the greatest key.
void createAndOpenSchuljahr(QWidget* context, RestartableTimer& timer);

} // namespace kobrix
