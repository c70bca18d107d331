/*
 * Checks how the timetable model turns rows, slots, classes, options and a fixed time into texts,
 * colours, lines and sizes, without any widget. The fixture fills a store, a test adds its slots,
 * and load then builds a fresh model from that store for the given time. Slots are stored under
 * day * 100 + row, while the model's methods take the row first and the column second. Column 0 is
 * the first column, and 1 to 5 are Monday to Friday. Options and sizes are also tested on their
 * own, through free functions that need no model.
 */
#include "app/support/stundenplan_fixture.h"
#include "screens/stundenplan/stundenplan_model.h"
#include "styles/colors.h"
#include "styles/light_theme.h"

#include <gtest/gtest.h>

using namespace kobrix;

namespace {

// 11 November 2024 is a Monday.
QDateTime at(int day, int hour, int minute)
{
    // The 20 seconds put each time inside its minute: 9:30 here is 9:30:20, so an end time
    // compared to the second would already have passed.
    return QDateTime(QDate(2024, 11, day), QTime(hour, minute, 20));
}

QString str(const char* text)
{
    return QString::fromUtf8(text);
}

QColor rgba(QRgb value)
{
    return QColor::fromRgba(value);
}

class StundenplanModelTest : public ::testing::Test {
protected:
    StundenplanModelTest()
    {
        s.addDay();
        // 9c is added first and so has key 0, which the deleteKey(0) further down relies on.
        k9c = s.addKlasse("9c", "Physik", "#ff3f51b5");
        k7b = s.addKlasse("7b", "Deutsch", "#4caf50");
    }

    StundenplanModel load(const QDateTime& now, StundenplanOptionen options = {}) const
    {
        StundenplanModel m;
        m.load(s.tafel, s.plan, s.klassen, options, now, QSizeF(1280, 800), QString());
        return m;
    }

    StundenplanStore s;
    std::shared_ptr<KlasseData> k9c;
    std::shared_ptr<KlasseData> k7b;
};

} // namespace

TEST(StundenplanOptions, DefaultsWrittenOnceAndPauseZeigenNever)
{
    StundenplanStore s;
    // An unset pauseZeigen reads as true although nothing is stored, and it has to remain unset
    // after the defaults are written.
    EXPECT_TRUE(readStundenplanOptionen(s.settings).pauseZeigen);
    // Set before the defaults are written. The value survives, so the defaults fill in missing
    // keys and do not overwrite a choice.
    s.settings.put("raumeZeigen", wisp::Value(true));
    writeStundenplanDefaults(s.settings);
    EXPECT_TRUE(s.settings.get("raumeZeigen").asBool());
    EXPECT_FALSE(s.settings.get("zeitZeigen").asBool());
    EXPECT_TRUE(s.settings.get("stundenplanFarbe").asBool());
    EXPECT_TRUE(s.settings.get("pauseZeigen").isNull());
    s.settings.put("pauseZeigen", wisp::Value(false));
    const StundenplanOptionen o = readStundenplanOptionen(s.settings);
    EXPECT_TRUE(o.raumeZeigen);
    EXPECT_FALSE(o.zeitZeigen);
    EXPECT_FALSE(o.pauseZeigen);
    EXPECT_TRUE(o.stundenplanFarbe);
}

TEST(StundenplanSizes, FollowTheWindowAndTheOptions)
{
    // Both breaks are numbered -1, so only the type text tells the Pause from the Mittagspause,
    // which is as high as a lesson.
    const QList<StundentafelEintrag> rows{eintrag(1, "Stunde", "8:00", "8:45"), eintrag(-1, "Pause", "8:45", "9:00"),
                                          eintrag(-1, "Mittagspause", "9:00", "9:30")};
    const StundenplanGroessen plain = stundenplanGroessen(QSizeF(1280, 900), 900, {}, rows);
    EXPECT_DOUBLE_EQ(plain.lessonRow, 33);
    EXPECT_DOUBLE_EQ(plain.breakRow, 33);
    EXPECT_DOUBLE_EQ(plain.header, 1.2 * 33);
    EXPECT_DOUBLE_EQ(plain.firstColumn, 40);
    // This is 164.6, so the five day columns together take 823 and do not fill the window's 1280.
    EXPECT_DOUBLE_EQ(plain.dayColumn, (900 - 77) / 5.0);
    // Two rows at r (the lunch break among them), one break at p, the header and 15.
    EXPECT_DOUBLE_EQ(plain.tableHeight, 2 * 33 + 33 + 1.2 * 33 + 15);

    StundenplanOptionen rooms;
    rooms.raumeZeigen = true;
    rooms.pauseZeigen = false;
    // With rooms on and breaks off in a small window, a lesson gets 34 instead of 33, a break
    // shrinks to 2 and the header to 1.2 * 18 = 21.6. The formula of the wide case would give (300
    // - 77) / 5 = 44.6 for a day column, but 52 is expected here.
    const StundenplanGroessen small = stundenplanGroessen(QSizeF(390, 400), 300, rooms, rows);
    EXPECT_DOUBLE_EQ(small.lessonRow, 34);
    EXPECT_DOUBLE_EQ(small.breakRow, 2);
    EXPECT_DOUBLE_EQ(small.header, 1.2 * 18);
    EXPECT_DOUBLE_EQ(small.firstColumn, 30);
    EXPECT_DOUBLE_EQ(small.dayColumn, 52);
    // 66 + 2 + 39.6 + 15 = 122.6. The sum counts 33 for a lesson and 1.2 * 33 for the header, not
    // the 34 and 21.6 from above.
    EXPECT_DOUBLE_EQ(small.tableHeight, 2 * 33 + 2 + 1.2 * 33 + 15);
}

TEST_F(StundenplanModelTest, FirstColumnNumbersAndKinds)
{
    // The fixture's rows are 0 to 7, so the rows added here get the indexes noted at the line
    // ends. They go into the store before load builds the model.
    s.tafel.add(std::make_shared<StundentafelEintrag>(eintrag(4, "Pause", "14:00", "14:15")));        // 8
    s.tafel.add(std::make_shared<StundentafelEintrag>(eintrag(5, "Mittagspause", "14:15", "15:00"))); // 9
    s.tafel.add(std::make_shared<StundentafelEintrag>(eintrag(-1, "Stunde", "15:00", "15:45")));      // 10
    StundenplanOptionen zeit;
    zeit.zeitZeigen = true;
    // 7:00 is before the first lesson, so no running row affects the colours.
    const StundenplanModel m = load(at(11, 7, 0), zeit);
    struct Case {
        int row;
        const char* text;
        QColor color;
        bool bold;
        const char* begin;
    };
    // A lesson is black and bold before 13:00 and grey and plain from 13:00 on, as rows 6 and 7
    // show. Without a number (-1) the first letter of the type is shown, while a numbered Pause
    // gets both, as in "4. P". A start time is expected for the type Stunde and stays empty for
    // both kinds of break, even with zeitZeigen on.
    const Case cases[] = {
        {0, "1", Qt::black, true, "08:00"},
        {2, "P", rgba(0xFF607D8B), false, ""},
        {5, "M", rgba(0xFF607D8B), false, ""},
        {6, "5", Qt::black, true, "12:00"},
        {7, "6", rgba(0xFF9E9E9E), false, "13:00"},
        {8, "4. P", rgba(0xFF607D8B), false, ""},
        // Only "Pause" gets the letter.
        {9, "5", rgba(0xFF9E9E9E), false, ""},
        {10, "S", rgba(0xFF607D8B), false, "15:00"},
    };
    for (const Case& c : cases) {
        const GridFirstColumnCell cell = m.firstColumnCell(c.row);
        EXPECT_EQ(cell.text.text, str(c.text)) << c.row;
        EXPECT_EQ(cell.text.color, c.color) << c.row;
        EXPECT_EQ(cell.text.bold, c.bold) << c.row;
        EXPECT_EQ(cell.begin.text, str(c.begin)) << c.row;
    }
}

TEST_F(StundenplanModelTest, DayCellTextsOfLinkedDutyAndFreeSlots)
{
    // A linked slot is split after the class name: 9c goes into first and Physik into second. When
    // nothing follows the name, as in the next slot, second stays empty.
    s.putSlot(101, k9c->klassenID, "", "9c Physik", "N2");
    s.putSlot(201, k9c->klassenID, "", "9c");
    s.putSlot(301, std::nullopt, "", "Konferenz Aula");
    s.putSlot(102, std::nullopt, "Aufsicht", "Aufsicht Hof", "H1");
    // A key that holds null, as saving an emptied label leaves it, must draw just like Friday's
    // missing key 501.
    s.plan.put(401, nullptr);
    StundenplanOptionen rooms;
    rooms.raumeZeigen = true;
    const StundenplanModel m = load(at(11, 7, 0), rooms);
    struct Case {
        int row, day;
        const char* first;
        const char* second;
        bool italic;
        const char* room;
    };
    // The text of an unlinked slot goes undivided into second and is italic, so the first word of
    // "Konferenz Aula" is not taken for a class name. Tuesday's slot has no room and shows none,
    // although raumeZeigen is on.
    const Case cases[] = {
        {1, 1, "9c", "Physik", false, "N2"},    {1, 2, "9c", "", false, ""}, {1, 3, "", "Konferenz Aula", true, ""},
        {2, 1, "", "Aufsicht Hof", true, "H1"}, {1, 4, "", "", false, ""},   {1, 5, "", "", false, ""},
    };
    for (const Case& c : cases) {
        const GridDayCell cell = m.dayCell(c.row, c.day);
        EXPECT_EQ(cell.first.text, str(c.first)) << c.row << "/" << c.day;
        if (!cell.first.text.isEmpty()) {
            EXPECT_TRUE(cell.first.bold);
        }
        EXPECT_EQ(cell.second.text, str(c.second)) << c.row << "/" << c.day;
        EXPECT_EQ(cell.second.italic, c.italic) << c.row << "/" << c.day;
        EXPECT_FALSE(cell.second.bold);
        EXPECT_EQ(cell.room.text, str(c.room)) << c.row << "/" << c.day;
    }
    // A break's text is white.
    EXPECT_EQ(m.dayCell(2, 1).second.color, QColor(Qt::white));
    EXPECT_EQ(m.dayCell(1, 1).first.color, QColor(Qt::black));
    // Only a linked slot of an existing class opens one.
    ASSERT_NE(m.klasseToOpen(1, 1), nullptr);
    EXPECT_EQ(m.klasseToOpen(1, 1)->klassenID, k9c->klassenID);
    // Day 3 is a free entry, row 2 on Monday a duty, and row 0 on Monday has no slot.
    EXPECT_EQ(m.klasseToOpen(1, 3), nullptr);
    EXPECT_EQ(m.klasseToOpen(2, 1), nullptr);
    EXPECT_EQ(m.klasseToOpen(0, 1), nullptr);
    // Key 0 is 9c. The slot keeps its klassenID, but a newly loaded model must not find a class
    // for it.
    s.klassen.deleteKey(0);
    EXPECT_EQ(load(at(11, 7, 0)).klasseToOpen(1, 1), nullptr);
}

TEST_F(StundenplanModelTest, SharedMinuteFramesTheLessonInTheBreakSlotsColour)
{
    // Tuesday 9:30: lesson 2 ends, the break begins; the break slot is 9c's.
    s.putSlot(201, k7b->klassenID, "", "7b Deutsch");
    // The break slot's class decides the colour, not 7b from the lesson in 201, although the
    // running row is the lesson.
    s.putSlot(202, k9c->klassenID, "", "9c Physik");
    const StundenplanModel m = load(at(12, 9, 30));
    // 9:30:20 still counts as the last minute of lesson 2, so row 1 runs and not the break in row
    // 2.
    EXPECT_EQ(m.runningRow(), 1);
    EXPECT_EQ(m.today(), 2);
    EXPECT_EQ(m.runningColor(), rgba(0xFF3F51B5));
    EXPECT_EQ(m.stdColor(1, 2, m.slot(1, 2).get()), rgba(0xFF3F51B5));
    // Column 0 has no slot, so null is passed, and the running colour is expected there too.
    EXPECT_EQ(m.stdColor(1, 0, nullptr), rgba(0xFF3F51B5));
    // The lesson row is framed above and below on every cell, the break row not.
    for (int column = 0; column <= 5; ++column) {
        EXPECT_EQ(m.lines(1, column).top.width, 2) << column;
        EXPECT_EQ(m.lines(1, column).top.color, QColor(Qt::black)) << column;
        EXPECT_EQ(m.lines(1, column).bottom.width, 2) << column;
        // The line between rows 1 and 2 is drawn once, as the bottom of row 1.
        EXPECT_EQ(m.lines(2, column).top.width, 0) << column;
    }
    // With the colours on, the other days keep their own colours.
    EXPECT_EQ(m.stdColor(1, 4, nullptr), QColor(Qt::white));
    // Running text on today's cell takes the theme's text colour.
    EXPECT_EQ(m.dayCell(1, 2).first.color, QColor(Qt::black));
}

TEST_F(StundenplanModelTest, BackgroundRules)
{
    // These three slots lie in row 3, which is lesson 3: a class on Monday, a deleted class on
    // Tuesday and a duty on Wednesday.
    s.putSlot(103, k9c->klassenID, "", "9c Physik");
    s.putSlot(203, QStringLiteral("8a§Chemie_1"), "", "8a Chemie"); // a deleted class
    s.putSlot(303, std::nullopt, "Aufsicht", "Aufsicht");
    s.tafel.add(std::make_shared<StundentafelEintrag>(eintrag(7, "Stunde", "13:45", "14:30"))); // 8
    StundenplanOptionen aus;
    aus.stundenplanFarbe = false;
    aus.pauseZeigen = false;

    struct Case {
        const char* name;
        QDateTime now;
        StundenplanOptionen options;
        int row, column;
        QColor expected;
    };
    // A hidden break is expected in the theme's focus colour with red set to 200, darkened by 0.1.
    QColor focus = LightTheme::theme().focusColor;
    focus.setRed(200);
    // The first two hex digits are the opacity: 0x17 is 23 of 255, about 9 %, 0x26 is 38, about 15
    // %, and 0x7F is 127, about half. With colours off and a class running, its colour fills
    // today's cell and tints the other days at 9 %. At 7:00 nothing runs: a slot with a klassenID
    // is tinted at 15 % if the colours are on, and otherwise odd lessons are light grey while
    // lesson 4 is white.
    const Case cases[] = {
        // Saturday, colours off: no slot runs, so K is yellow; 9 % on the days, full on the first column.
        {"saturday day", at(16, 10, 0), aus, 3, 1, rgba(0x17FFEB3B)},
        {"saturday first", at(16, 10, 0), aus, 3, 0, rgba(0xFFFFEB3B)},
        {"monday running today", at(11, 10, 0), aus, 3, 1, rgba(0xFF3F51B5)},
        {"monday running other day", at(11, 10, 0), aus, 3, 2, rgba(0x173F51B5)},
        {"duty runs: K has no class", at(13, 10, 0), aus, 3, 3, rgba(0x7F85C785)},
        {"class colour at 15 %", at(11, 7, 0), {}, 3, 1, rgba(0x263F51B5)},
        {"deleted class at 15 %", at(11, 7, 0), {}, 3, 2, rgba(0x2685C785)},
        {"duty without class, odd row", at(11, 7, 0), {}, 3, 3, rgba(0xFFF8F8F8)},
        {"colours off, class slot", at(11, 7, 0), aus, 3, 1, rgba(0xFFF8F8F8)},
        {"even number", at(11, 7, 0), {}, 4, 1, QColor(Qt::white)},
        {"odd from 13 o'clock", at(11, 7, 0), {}, 8, 1, rgba(0x99F8F8F8)},
        {"pause shown", at(11, 7, 0), {}, 2, 1, rgba(0x5B214263)},
        {"pause hidden", at(11, 7, 0), aus, 2, 1, darken(focus, 0.1)},
        // A lunch break is no "Pause": numbered -1, odd, before 13.
        {"lunch break", at(11, 7, 0), {}, 5, 1, rgba(0xFFF8F8F8)},
    };
    for (const Case& c : cases) {
        const StundenplanModel m = load(c.now, c.options);
        // The shared pointer is kept in a variable so that the raw pointer passed on stays valid.
        // Column 0 has no slot and passes null.
        const auto slot = c.column > 0 ? m.slot(c.row, c.column) : nullptr;
        // rgba() compares the 8-bit channels; QColor's == would also compare the colour model and
        // the finer internal values.
        EXPECT_EQ(m.stdColor(c.row, c.column, slot.get()).rgba(), c.expected.rgba()) << c.name;
    }
    // The first column of a lesson row is transparent while the colours are on.
    EXPECT_EQ(load(at(11, 10, 0)).firstColumnCell(3).background.alpha(), 0);
    // With colours off the same cell takes the running class's colour, here 9c from Monday's slot
    // 103.
    EXPECT_EQ(load(at(11, 10, 0), aus).firstColumnCell(3).background, rgba(0xFF3F51B5));
}

TEST_F(StundenplanModelTest, LinesMarkTodayAndEdgeTheTable)
{
    const QColor primary = LightTheme::theme().primaryColor;
    const QColor thin = rgba(0x1F000000);
    // Thursday 7:00: nothing runs.
    const StundenplanModel m = load(at(14, 7, 0));
    EXPECT_EQ(m.lines(0, 0).left.width, 2);
    EXPECT_EQ(m.lines(0, 0).left.color, primary);
    EXPECT_EQ(m.lines(0, 3).left.color, thin);
    // Today's right edge is the left line of the next column: on Thursday, columns 4 and 5 both
    // have a primary left line and column 4 has no right line. Column 5 draws the right edge of
    // the table.
    EXPECT_EQ(m.lines(0, 4).left.color, primary);
    EXPECT_EQ(m.lines(0, 5).left.color, primary);
    EXPECT_EQ(m.lines(0, 5).right.width, 2);
    EXPECT_EQ(m.lines(0, 4).right.width, 0);
    // Row 7 is the last row and closes the table, while row 6 has no bottom line.
    EXPECT_EQ(m.lines(7, 2).bottom.width, 2);
    EXPECT_EQ(m.lines(7, 2).bottom.color, primary);
    EXPECT_EQ(m.lines(6, 2).bottom.width, 0);
    // Row 5 is the lunch break, which is set off from the lesson above by a wider line in a colour
    // of its own.
    EXPECT_EQ(m.lines(5, 2).top.width, 2);
    EXPECT_EQ(m.lines(5, 2).top.color, rgba(0x73000000));
    // Monday: only Monday's left line and Tuesday's.
    const StundenplanModel monday = load(at(11, 7, 0));
    EXPECT_EQ(monday.lines(0, 1).left.color, primary);
    EXPECT_EQ(monday.lines(0, 2).left.color, primary);
    EXPECT_EQ(monday.lines(0, 3).left.color, thin);
    EXPECT_TRUE(monday.headerCell(1).text.bold);
    EXPECT_FALSE(monday.headerCell(0).text.bold);
    EXPECT_EQ(monday.headerCell(0).text.text, str("Std"));
    EXPECT_EQ(monday.headerCell(5).text.text, str("Freitag"));
    // Weekend: no today edges, no bold day.
    const StundenplanModel sunday = load(at(17, 7, 0));
    // 17 November is a Sunday, so none of the columns 1 to 5 is today.
    for (int d = 1; d <= 5; ++d) {
        EXPECT_EQ(sunday.lines(0, d).left.color, thin) << d;
        EXPECT_FALSE(sunday.headerCell(d).text.bold) << d;
    }
}

TEST_F(StundenplanModelTest, HiddenBreaksAreTwoPixelLinesWithoutText)
{
    // A duty is stored so that the missing text below comes from the option and not from an empty
    // slot. The last check reads the same slot with the breaks visible.
    s.putSlot(102, std::nullopt, "Aufsicht", "Aufsicht Hof", "H1");
    StundenplanOptionen aus;
    aus.pauseZeigen = false;
    const StundenplanModel m = load(at(11, 7, 0), aus);
    EXPECT_EQ(m.rowHeight(2), 2);
    EXPECT_EQ(m.rowHeight(5), 2);
    EXPECT_GT(m.rowHeight(1), 2);
    EXPECT_TRUE(m.dayCell(2, 1).second.text.isEmpty());
    EXPECT_TRUE(m.firstColumnCell(5).text.text.isEmpty());
    EXPECT_EQ(load(at(11, 7, 0)).dayCell(2, 1).second.text, str("Aufsicht Hof"));
}

TEST(StundenplanModelEmpty, NoRowsNoRunningRow)
{
    StundenplanStore s;
    StundenplanModel m;
    // The store has no rows because addDay was not called. The model must then report -1 and fall
    // back to the same yellow as on a Saturday.
    m.load(s.tafel, s.plan, s.klassen, {}, at(11, 9, 0), QSizeF(1280, 800), QString());
    EXPECT_EQ(m.rowCount(), 0);
    EXPECT_EQ(m.runningRow(), -1);
    EXPECT_EQ(m.runningColor(), rgba(0xFFFFEB3B));
}
