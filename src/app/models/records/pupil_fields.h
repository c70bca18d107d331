#pragma once

// The fields that the current pupil layout shares with the older one
// (indices 1 to 14 and 19 to 23), with the constructor defaults of a new pupil.

#include "models/records/record_fields.h"

namespace kobrix {

struct PupilFields {
    OptInt nr = 0;
    OptText nachname;
    OptText vorname;
    OptText klasse;
    OptText geschlecht = QString();
    OptDateTime geburt;
    OptBool lrs = false;
    OptBool ads = false;
    OptBool dys = false;
    OptText besonderheit = QString();
    OptNumber zeitzuschlag = 0.0;
    OptText mail = QString();
    OptBool aktiv = true;
    OptBool sitzplan = false;
    OptBool beobachtet = false;
    OptBool gruppeA = false;
    OptBool gruppeB = false;
    OptBool raum2 = false;
    OptInt kopplungsID = -1;
};

// Adds the shared fields of T (a pupil layout deriving from PupilFields) to
// its table: indices 1 to 14 in order. addPupilTailFields adds 19 to 23.
template <class T> FieldTable<T>& addPupilHeadFields(FieldTable<T>& table)
{
    return table.field(1, &PupilFields::nr)
        .field(2, &PupilFields::nachname)
        .field(3, &PupilFields::vorname)
        .field(4, &PupilFields::klasse)
        .field(5, &PupilFields::geschlecht)
        .field(6, &PupilFields::geburt)
        .field(7, &PupilFields::lrs)
        .field(8, &PupilFields::ads)
        .field(9, &PupilFields::dys)
        .field(10, &PupilFields::besonderheit)
        .field(11, &PupilFields::zeitzuschlag)
        .field(12, &PupilFields::mail)
        .field(13, &PupilFields::aktiv)
        .field(14, &PupilFields::sitzplan);
}

template <class T> FieldTable<T>& addPupilTailFields(FieldTable<T>& table)
{
    return table.field(19, &PupilFields::beobachtet)
        .field(20, &PupilFields::gruppeA)
        .field(21, &PupilFields::gruppeB)
        .field(22, &PupilFields::raum2)
        .field(23, &PupilFields::kopplungsID);
}

} // namespace kobrix
