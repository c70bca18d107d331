#pragma once

// The result of one pupil in one written assessment, in schriftlichbox under
// schriftlichKey(lnwID, sid). note -1 means no grade yet; einzelpunkte is
// shaped like the assessment's aufgaben, -1.0 marking an empty cell. A stored
// object: it knows its box and key.

#include "models/records/record_fields.h"
#include "wisp/object/wisp_object.h"

namespace kobrix {

class NotenSchriftlichEintrag : public wisp::WispObject {
public:
    NotenSchriftlichEintrag() = default;
    NotenSchriftlichEintrag(QString lnwID, OptDateTime datum, OptInt sid, OptInt art, OptInt note);

    OptDateTime datum;
    OptInt sid;
    OptInt art;
    OptInt note;
    OptText bemerkung = QString();
    OptText tendenz = QString();
    OptNumber gewichtung = 1.0;
    OptBool geloescht = false;
    OptText lnwID;
    OptBool nachschrift = false;
    OptNumberGrid einzelpunkte;
    OptNumberGrid einzelpunkteNT;
};

class NotenSchriftlichEintragAdapter final : public TableRecordAdapter<NotenSchriftlichEintrag> {
public:
    static constexpr int kTypeId = 11;
    NotenSchriftlichEintragAdapter();
};

} // namespace kobrix
