#pragma once

// The move from the school year into one class.

#include <memory>

class QWidget;

namespace kobrix {

class KlasseData;
class RestartableTimer;

// Records the weekdays the class is taught (from the timetable; a class
// without any slot counts as taught Monday to Friday), remembers the class in
// pfadbox, points the store at the class folder inside the school-year folder
// while the school-year boxes stay open, opens the class boxes, rewrites the
// per-class keys that mirror the school year and the class record, writes the
// per-class defaults on the first opening, and ends on the class hub (the
// one prepareClass made, when it prepared this class).
//
// Never fails to its caller: an error is logged ("Error in change_to_class:
// ") and the boxes this call opened in the class folder are closed again, the
// store points back at the school-year folder, and no screen changes; a
// notice about the data names the class and, for a box that could not be
// opened, its file. Nothing is written into the class before all its boxes
// are open.
// Expects the school-year boxes stundenplanbox, settingsbox (with its
// schuljahr record) and pfadbox to be open.
void changeToClass(QWidget* context, const std::shared_ptr<KlasseData>& klasse, RestartableTimer& timer);

// For the time a tap that would open the class is still undecided (the
// double-click interval): does what changeToClass does short of touching
// the data folder and showing the hub. The class boxes are held (read from
// their files, neither locked nor created), the writes of the opening and of
// the hub's making are held in them, and the hub is made on them
// (folderMoveHooks().makeClassHub). changeToClass for that class then only
// locks and writes the boxes, updates the school year's pfadbox and shows
// the hub made. Nothing is written until then; dropPreparedClass (a double
// tap instead) forgets it all and leaves every file as it was. Does nothing
// unless the school year's boxes are open and no class is; a failure only
// leaves the class to the ordinary opening.
void prepareClass(const std::shared_ptr<KlasseData>& klasse, RestartableTimer& timer);
void dropPreparedClass();

} // namespace kobrix
