#pragma once

// The boxes of an open class with helpers for the seating plan's tests:
// register entries and oral grades of its pupils, and the lesson date.

#include "app/support/class_boxes_fixture.h"
#include "models/records/klassenbuch_eintrag.h"
#include "models/records/klassenbuch_store.h"
#include "models/records/noten_eintrag.h"
#include "models/records/record_keys.h"
#include "models/records/store_box_access.h"

namespace kobrix::test {

class SeatFixture : public ClassBoxesFixture {
protected:
    // The lesson date of the tests, a Monday, and the counting start.
    static inline const QDate kHeute{2025, 2, 3};
    static inline const QDate kSeit{2024, 10, 6};

    void SetUp() override
    {
        ClassBoxesFixture::SetUp();
        settings().put("datum", RecordDateTime::startOfDay(kHeute).toWisp());
    }

    static wisp::Box<KlassenbuchEintrag> register_() { return wisp::Wisp().box<KlassenbuchEintrag>("klassenbuchbox"); }
    static wisp::Box<NotenEintrag> noten() { return wisp::Wisp().box<NotenEintrag>("notenbox"); }

    // A register entry of pupil sid on `day`; a negative anzahl is a reset's
    // carry entry.
    static std::shared_ptr<KlassenbuchEintrag> eintrag(qint64 sid, const QDate& day, qint64 art, qint64 anzahl = 1,
                                                       bool erledigt = false)
    {
        auto e = std::make_shared<KlassenbuchEintrag>(sid, RecordDateTime::startOfDay(day), art);
        e->anzahl = anzahl;
        e->erledigt = erledigt;
        StoreBoxAccess access(register_());
        const KlassenbuchWrite written = putKlassenbuchEintrag(access, e, anzahl >= 0);
        EXPECT_TRUE(written.ok) << written.fehler.toStdString();
        return e;
    }

    // An oral grade (art 1) or impression (art 2) of pupil sid on `day`.
    static void note(qint64 sid, const QDate& day, qint64 art, bool geloescht = false)
    {
        auto n = std::make_shared<NotenEintrag>();
        n->datum = RecordDateTime::startOfDay(day);
        n->sid = sid;
        n->art = art;
        n->note = 2;
        n->geloescht = geloescht;
        noten().put(notenKey(day, sid, art).toStdString(), n);
    }
};

} // namespace kobrix::test
