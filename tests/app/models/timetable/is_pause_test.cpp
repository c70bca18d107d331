#include "app/support/stundentafel_fixture.h"
#include "models/records/stundenplan_data.h"
#include "models/timetable/is_pause.h"
#include "platform/app_clock.h"

#include <gtest/gtest.h>

using namespace kobrix;

namespace {

// 7 October 2024 is a Monday.
QDateTime at(int day, int hour, int minute, int second = 0)
{
    return QDateTime(QDate(2024, 10, day), QTime(hour, minute, second));
}

class IsPauseTest : public ::testing::Test {
protected:
    IsPauseTest()
    {
        s.addRows({
            eintrag(1, "Stunde", "08:00", "08:45"),        // 0
            eintrag(2, "Stunde", "08:45", "9:30"),         // 1
            eintrag(-1, "Pause", "9:30", "9:45"),          // 2
            eintrag(3, "Stunde", "9:45", "10:30"),         // 3
            eintrag(-1, "Mittagspause", "10:30", "11:15"), // 4
            eintrag(-1, "Pause", "11:15", "11:30"),        // 5
        });
        plan = s.store.openBox<StundenplanData>("stundenplanbox");
        slot(102, "Aufsicht Hof", "H1");
        slot(104, "", "Mensa");
        slot(202, "Aufsicht Flur", nullptr);
        plan.put(302, nullptr); // a cleared slot
    }

    void slot(int key, const char* label, const char* room)
    {
        auto data = std::make_shared<StundenplanData>();
        data->dienst = QStringLiteral("Aufsicht");
        data->inhalt = QString::fromUtf8(label);
        if (room)
            data->raum = QString::fromUtf8(room);
        plan.put(key, data);
    }

    StundentafelStore s;
    wisp::Box<StundenplanData> plan;
};

} // namespace

TEST_F(IsPauseTest, DutyOfTheRunningBreak)
{
    struct Case {
        QDateTime now;
        const char* pause;
        bool pauseNow;
    };
    const Case cases[] = {
        // The minute shared by lesson 2's end and the break's begin belongs to the break.
        {at(7, 9, 30), "Aufsicht Hof \nH1", true},
        {at(7, 9, 29, 59), "", false},
        // ... and the break's last minute to the lesson that begins then.
        {at(7, 9, 45, 30), "", false},
        // A lunch break whose slot has no label.
        {at(7, 10, 45), "Pause", true},
        // A break without a slot.
        {at(7, 11, 20), "", true},
        // Label without a room.
        {at(8, 9, 35), "Aufsicht Flur \n", true},
        // A cleared slot counts as none.
        {at(9, 9, 35), "", true},
        // Saturday: no slot ever, but the break still runs.
        {at(12, 9, 35), "", true},
        // Before the first and after the last row.
        {at(7, 7, 59), "", false},
        {at(7, 12, 0), "", false},
    };
    for (const Case& c : cases) {
        ScopedAppClock clock(c.now);
        EXPECT_EQ(isPause(s.store), QString::fromUtf8(c.pause)) << c.now.toString().toStdString();
        EXPECT_EQ(isPauseNow(s.store), c.pauseNow) << c.now.toString().toStdString();
    }
}

TEST(IsPause, EmptyScheduleHasNoBreak)
{
    StundentafelStore s;
    s.store.openBox<StundenplanData>("stundenplanbox");
    ScopedAppClock clock(at(7, 9, 35));
    EXPECT_EQ(isPause(s.store), QString());
    EXPECT_FALSE(isPauseNow(s.store));
}
