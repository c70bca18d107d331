/*
 * Checks that the per-pupil index over the register box stays equal to a plain walk over the box
 * after every kind of write. A table of named steps changes one box in turn, and after each step
 * eintraegeVon is compared with gelaufen for three pupils. The steps build on each other, so their
 * order matters.
 */
#include "app/support/class_boxes_fixture.h"
#include "app/support/klassenbuch_helpers.h"
#include "models/klassenbuch/klassenbuch_index.h"
#include "models/records/record_keys.h"

#include <functional>
#include <gtest/gtest.h>

using namespace kobrix;
using namespace kobrix::klassenbuch;
using namespace kobrix::test;

namespace {

class KlassenbuchIndexTest : public ClassBoxesFixture {};

using Eintrag = std::shared_ptr<KlassenbuchEintrag>;

// The day is a day of September 2024. Calling it again with the same arguments gives a new object
// with the same key.
Eintrag eintrag(qint64 sid, int tag, qint64 art = 1)
{
    return std::make_shared<KlassenbuchEintrag>(sid, RecordDateTime::startOfDay(QDate(2024, 9, tag)), art);
}

// Dereferences date, pupil and kind, so all three must be set, as they are on entries made by
// eintrag.
std::string schluessel(const Eintrag& e)
{
    return klassenbuchKey(*e->datum, *e->sid, *e->art).toStdString();
}

// The pupil's entries as a walk over the box in key order finds them.
IndexEintraege gelaufen(const wisp::Box<KlassenbuchEintrag>& box, qint64 sid)
{
    // The reference result: it uses no index and skips null values.
    IndexEintraege liste;
    for (const auto& e : box.values())
        if (e && e->sid == sid)
            liste.push_back(e);
    return liste;
}

} // namespace

// The index is asked first, so every later write reaches it as a change of
// an index already built: after each step it must hold what a walk finds.
TEST_F(KlassenbuchIndexTest, RegisterIndexFollowsEveryWriteInKeyOrder)
{
    const auto box = klassenbuchBox();
    // Pupil 1 gets the 20th before the 5th, so an index that merely appends would hold them in the
    // wrong order.
    const Eintrag a = eintrag(1, 20), b = eintrag(1, 5), c = eintrag(2, 10);
    // The take-over step puts an entry of pupil 2 under a key built for pupil 1. The index must
    // therefore go by the entry's own pupil and also drop the old entry from pupil 1.
    const struct {
        const char* schritt;
        std::function<void()> schreiben;
    } schritte[] = {
        {"a later day first, then an earlier one",
         [&] {
             box.put(schluessel(a), a);
             box.put(schluessel(b), b);
             box.put(schluessel(c), c);
         }},
        {"a key taken over by another pupil's entry", [&] { box.put(schluessel(a), eintrag(2, 20)); }},
        {"the same entry stored again", [&] { box.put(schluessel(c), c); }},
        {"a deleted key", [&] { box.deleteKey(schluessel(b)); }},
        {"a key that is not stored deleted", [&] { box.deleteKey(schluessel(eintrag(3, 1))); }},
        {"several at once",
         [&] {
             box.putAll({{schluessel(eintrag(1, 1)), eintrag(1, 1)},
                         {schluessel(eintrag(1, 30, 2)), eintrag(1, 30, 2)},
                         {schluessel(eintrag(3, 2)), eintrag(3, 2)}});
         }},
        {"several deleted at once",
         [&] {
             box.deleteAll({schluessel(eintrag(1, 1)), schluessel(eintrag(3, 2))});
         }},
        {"an entry under an automatic key", [&] { box.add(eintrag(3, 4)); }},
        {"the box cleared", [&] { box.clear(); }},
        {"written again after the clearing", [&] { box.put(schluessel(b), b); }},
    };
    // Asking while the box is still empty builds the index for each pupil before the first write.
    for (qint64 sid : {1, 2, 3})
        EXPECT_TRUE(eintraegeVon(box, sid).empty());
    for (const auto& s : schritte) {
        s.schreiben();
        for (qint64 sid : {1, 2, 3})
            EXPECT_EQ(eintraegeVon(box, sid), gelaufen(box, sid)) << s.schritt << ", pupil " << sid;
    }
    // Guards against both sides being wrong alike: after the clearing only b was written again.
    EXPECT_EQ(eintraegeVon(box, 1), IndexEintraege{b});
}
