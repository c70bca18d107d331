#pragma once

// How the program tells about a box file that its opening had to cut.

#include <QString>

namespace wisp {
struct BoxRepair;
class WispImpl;
} // namespace wisp

namespace kobrix {

// "Die Datei „<file>“ war beschädigt. Ab Byte <offset> konnte sie nicht
// gelesen werden; dieser Teil wurde in „<side file>“ aufbewahrt."
QString boxRepairText(const wisp::BoxRepair& repair);

// From now on every cut of `store` goes to the log: damage at warning level
// with the file, the offset and the side file, and once as a notice about
// the data (boxRepairText) on the next screen; a torn last frame (a crash
// during a write) only at info level, without a notice.
void installBoxRepairReport(wisp::WispImpl& store);

} // namespace kobrix
