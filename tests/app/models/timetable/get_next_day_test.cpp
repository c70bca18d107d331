#include "models/timetable/get_next_day.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace kobrix;

namespace {

// Monday 7 October 2024 plus offset days.
QDate day(int offset)
{
    return QDate(2024, 10, 7).addDays(offset);
}

Unterrichtstage only(std::initializer_list<int> weekdays)
{
    Unterrichtstage tage{};
    for (int w : weekdays)
        tage[static_cast<std::size_t>(w - 1)] = true;
    return tage;
}

} // namespace

TEST(UnterrichtDay, DaysToThePreviousAndNextTeachingDay)
{
    struct Case {
        Unterrichtstage tage;
        int from; // 0 Monday ... 6 Sunday
        int last;
        int next;
    };
    const Case cases[] = {
        {only({1, 4}), 0, 4, 3},          // Monday: back to Thursday, on to Thursday
        {only({1, 4}), 3, 3, 4},          // Thursday
        {only({3}), 2, 7, 7},             // the only teaching day itself
        {only({}), 2, 1, 1},              // no teaching day at all
        {only({1}), 6, 6, 1},             // Sunday: Monday comes first going forward
        {only({7}), 0, 1, 6},             // Monday: Sunday comes first going back
        {only({1, 2, 3, 4, 5}), 4, 1, 3}, // Friday of a full week
    };
    for (const Case& c : cases) {
        EXPECT_EQ(getLastUnterrichtDay(day(c.from), c.tage), c.last) << c.from;
        EXPECT_EQ(getNextUnterrichtDay(day(c.from), c.tage), c.next) << c.from;
    }
}

TEST(UnterrichtDay, ReadsTheFlagsOfTheOpenClassBox)
{
    QTemporaryDir dir;
    wisp::WispImpl store;
    store.init(dir.path().toStdString());
    auto box = store.openBox("unterrichtstage");
    for (bool flag : {true, false, false, true, false, false, false})
        box.add(flag);
    EXPECT_EQ(readUnterrichtstage(store), only({1, 4}));
    EXPECT_EQ(getLastUnterrichtDay(day(0), store), 4);
    EXPECT_EQ(getNextUnterrichtDay(day(0), store), 3);
}
