#pragma once

// Loading a saved school year back from a backup: the picked school-year
// folder of a backup is decrypted into a new version folder below the root
// data folder, so nothing that exists is overwritten.

#include "models/records/record_fields.h"

#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace kobrix {

class SchuljahrData;

// One more than the highest n for which root/<name>_v<n> exists (n written
// in decimal digits, any size), 1 when there is none.
int naechsteVersion(const QString& root, const QString& name);

// The record a restored school year is registered with in schuljahrbox:
// schuljahrID = key, bezeichnung "Bckp_" + key, school "", state "Bayern",
// hj1 1 January 2000 + Y and hj2 1 February 2001 + Y, where Y is the whole
// number after the first two characters of the name's first "_"-separated
// piece (SJ24_25: 24); without one (or for a year no calendar holds) 1 January
// and 1 February 2022.
std::shared_ptr<SchuljahrData> restoredSchuljahr(const QString& key, const QString& name);

// What a school-year folder's own settingsbox says about its year: the
// schuljahr record written at every opening (null when absent or of
// another type) and the half-year starts hj1 and hj2 (those of the record
// where the keys are missing). Nothing when the folder has no settingsbox or
// it cannot be read (logged as a warning). Read with a store of its own.
struct GespeichertesSchuljahr {
    std::shared_ptr<SchuljahrData> record;
    OptDateTime hj1;
    OptDateTime hj2;
};
std::optional<GespeichertesSchuljahr> gespeichertesSchuljahr(const QString& folder);

// restoredSchuljahr(key, name), but with what the restored year's own
// settingsbox in `folder` holds: its half-year starts hj1 and hj2 (else those
// of its schuljahr record) and, where present, the school's name of that
// record, so opening the year keeps them. The label stays "Bckp_" + key. When the folder has
// no such settingsbox, or it cannot be read (logged as a warning), the
// record is restoredSchuljahr's.
std::shared_ptr<SchuljahrData> restoredSchuljahr(const QString& key, const QString& name, const QString& folder);

struct LadenErgebnis {
    enum class Ausgang {
        Geladen,        // decrypted completely
        Fehlgeschlagen, // a file could not be decrypted (wrong password, damaged or foreign file)
        Fehler,         // no copy: no password, or the copy failed as a whole
        KeinSchuljahr,  // the folder's name does not begin with "SJ"
        Unvollstaendig, // the folder of a backup that did not finish (".unvollstaendig")
    };
    Ausgang ausgang = Ausgang::Fehler;
    QString name; // the picked folder's name
    QString key;  // the version folder's name, the restored school year's key
};

// Opens schuljahrbox (a BoxOpenError when it cannot be opened), asks for the backup's school-year folder (a cancel
// calls `done` with nothing and changes nothing; the folder of a backup that
// did not finish is refused before anything is made), creates the version folder
// root/<name>_v<naechsteVersion>, asks for the password over the start screen
// and decrypts the folder into it on a worker. `done` runs on the UI thread
// when it has finished. Only the version folder this call created is ever
// removed (by the copy, when its top level fails); cancelling the password
// leaves it empty.
void windowsLadenEinzelschuljahr(std::function<void(std::optional<LadenErgebnis>)> done);

} // namespace kobrix
