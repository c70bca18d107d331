#pragma once

// The rules of the pupil picker of a seat: who is offered, in which order,
// in how many columns, and the placed flags that a choice changes.

#include "models/records/pupil.h"
#include "models/sitzplan/plan_rooms.h"
#include "wisp/box/box.h"

#include <memory>
#include <vector>

namespace kobrix::sitzplan {

// The pupils of class klassenID, in key order.
std::vector<std::shared_ptr<Pupil>> klassenPupils(const wisp::Box<Pupil>& pupils, const QString& klassenID);

// The pupils of the class without a seat on `room` (active ones only unless
// zeigeDeaktivierte), by surname or, with nachVorname, by first name; the
// texts are compared by their UTF-16 code units, so capitals come before
// small letters and umlauts after z.
std::vector<std::shared_ptr<Pupil>> pickerCandidates(const wisp::Box<Pupil>& pupils, const QString& klassenID,
                                                     const PlanRoom& room, bool zeigeDeaktivierte, bool nachVorname);

// Columns and rows of n candidates: one column up to 9, two up to 19,
// three from 20; the columns are filled one after the other.
struct PickerGrid {
    int columns = 1;
    int rows = 0;
    // The candidate in a cell, or -1 for a blank cell.
    int indexAt(int row, int column, int n) const;
};
PickerGrid pickerGrid(int n);

// Whether every pupil of the class, deactivated ones too, has a seat on `room`.
bool allePlatziert(const std::vector<std::shared_ptr<Pupil>>& klasse, const PlanRoom& room);

// Sets the pupil's placed flag on `room` and stores the pupil; nothing for
// an unknown sid.
void setPlatziert(const wisp::Box<Pupil>& pupils, qint64 sid, const PlanRoom& room, bool placed);

} // namespace kobrix::sitzplan
