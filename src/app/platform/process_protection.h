#pragma once

namespace kobrix {

// Guards the data and secrets of the running process. Called first thing in
// main, before any file is made or any secret read:
// - files and folders the process creates are for its user only (umask 077);
// - no core dump is written and no other process of the user may attach or
//   read the memory (non-dumpable, core size limit 0), because the memory
//   holds the backup password and grades.
// Does nothing where the system has no such settings.
void protectProcess();

} // namespace kobrix
