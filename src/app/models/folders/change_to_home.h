#pragma once

// The move from an open class back to its school year.

class QWidget;

namespace kobrix {

class RestartableTimer;

// Resets the class's open-dialog flags (tempUB1 ... tempPrd2 in
// settingsboxKlasse), closes the class's boxes and pfadbox, points the store
// at the folder of pfadbox aktSchuljahr below the root folder of getRootPfad
// (the root stored in pfadbox is information only), has the school-year
// boxes except pfadbox open (those still open from that folder are kept as
// they are, the others are opened), and ends on the home screen without the
// guided tour. A missing or
// unsafe aktSchuljahr fails with FolderPathError before any box is closed.
// When a box of the year cannot be opened, the move goes back to the root
// boxes and ends on the start screen with a notice naming the year and the
// file (see backToRoot); nothing is written into the year.
void changeToHome(QWidget* context, RestartableTimer& timer);

} // namespace kobrix
