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
// per-class defaults on the first opening, and ends on the class hub.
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
// double-click interval): reads the class's box files on a worker thread, so
// that changeToClass, once the tap is decided, finds them in the system's
// file cache rather than on the disk. Opens, locks and writes nothing, so a
// double tap that comes instead leaves nothing to undo. Expects settingsbox
// open, as changeToClass does; does nothing for a class never opened.
void readClassAhead(const std::shared_ptr<KlasseData>& klasse);

} // namespace kobrix
