#pragma once

// Register entries for the tests of the class register: the open
// klassenbuchbox, an entry stored as a seat tap stores it, and the lookup of
// a pupil's entry of a kind and day.

#include "models/records/klassenbuch_store.h"
#include "models/records/store_box_access.h"
#include "wisp/wisp_impl.h"

#include <gtest/gtest.h>

namespace kobrix::test {

inline wisp::Box<KlassenbuchEintrag> klassenbuchBox()
{
    return wisp::Wisp().box<KlassenbuchEintrag>("klassenbuchbox");
}

inline std::shared_ptr<KlassenbuchEintrag> speichereEintrag(qint64 sid, qint64 art, const QDate& day)
{
    auto e = std::make_shared<KlassenbuchEintrag>(sid, RecordDateTime::startOfDay(day), art);
    StoreBoxAccess access(klassenbuchBox());
    EXPECT_TRUE(putKlassenbuchEintrag(access, e).ok);
    return e;
}

inline std::shared_ptr<KlassenbuchEintrag> findeEintrag(qint64 sid, qint64 art, const QDate& day)
{
    StoreBoxAccess access(klassenbuchBox());
    return findKlassenbuchEintrag(access, day, sid, art);
}

} // namespace kobrix::test
