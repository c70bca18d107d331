#pragma once

// "Mündliche Note eintragen": one oral grade of one pupil. Every choice is
// stored at once through the storing routines; after a write the dialog
// closes and opens again on the stored record, with the same undo list. The
// close button undoes that list; "Speichern"/"OK" and a click beside keep
// the changes; "Nächster" keeps them and goes on with the next pupil.

#include "models/records/record_date_time.h"
#include "screens/noten/mdl_einzelnote_speichern.h"

#include <QString>

#include <memory>
#include <optional>

class QWidget;

namespace kobrix {

struct MdlAufruf {
    int halbjahr = 1;
    qint64 kategorie = 2;
    std::optional<QString> notenID;
    int schuelerIndex = 0;
    qint64 sid = 0;
    int spalte = -1;
    // The date of a new grade; none: today.
    std::optional<RecordDateTime> newDate;
    // None: a new, empty list.
    std::shared_ptr<MdlUndoListe> undo;
};

// Shows the dialog; returns when it closes. A reopening or the next pupil's
// dialog follows from the event loop, once this one is gone.
void mdlEinzelnoteWidget(QWidget* context, MdlAufruf aufruf);

// The date picker's bounds by hjZeigen: 1 up to the day before the second
// half-year starts, 2 from that start on, else 1 Jan 2020 to 1 Jan 2050.
struct MdlDatumsgrenzen {
    QDate erster;
    QDate letzter;
};
MdlDatumsgrenzen mdlDatumsgrenzen();

} // namespace kobrix
