#pragma once

#include <QtGlobal>

namespace kobrix {

// Deletes pupil sid of the open class with everything stored for it: its oral
// grades and impressions (notenbox), its written results (schriftlichbox), all
// its class-register entries of the school year (klassenbuchbox, reset
// carries included), and its pupil record; its seat on each of the four
// seating plans stays in place as an empty seat. Entries go under the keys
// they are stored under, whatever key their own fields name, so nothing is
// left for a later pupil who is given the same sid.
//
// The pupil record goes last: when a write fails (the store's error is
// thrown) the pupil is still there and the deletion can be repeated. Expects
// the eight boxes to be open, as they are while a class is open.
void schuelerLoeschen(qint64 sid);

} // namespace kobrix
