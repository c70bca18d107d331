/*
 * Checks how a seat tile looks for one pupil: fill, border, counter line, names and row heights.
 * The tests change the fixture's settings, pupils, register entries and grades, then call look(),
 * which builds a new SeatLooks from that state and asks it for one PieceLook. The table tests
 * share these stores between rows, so they empty the register and the grades before each row's
 * setup runs. Colours are mostly compared through rgba(), that is by their 8-bit channels, because
 * QColor's own equality also compares the colour model and finer channel values.
 */
#include "app/support/seat_fixture.h"
#include "models/sitzplan/seat_looks.h"
#include "screens/sitzplan/seat_tile.h"
#include "styles/colors.h"

#include <functional>
#include <gtest/gtest.h>

using namespace kobrix;
using namespace kobrix::sitzplan;

namespace {

// Gives pupil 5 a name and each listed mode its own legend colour, so a fill taken from the wrong
// mode shows up as a wrong colour.
class PieceLookTest : public test::SeatFixture {
protected:
    void SetUp() override
    {
        SeatFixture::SetUp();
        addPupil(5, QStringLiteral("Adler"), QStringLiteral("Ben"));
        for (int mode : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 18})
            settings().put("color" + std::to_string(mode), std::int64_t(0xFF80CBC4 + mode));
    }

    // Builds SeatLooks anew on each call, so a test may change a setting or an entry between two
    // calls and see the effect. kSeit is handed over as the start of counting.
    PieceLook look(qint64 mode, qint64 sid = 5, bool selected = false) const
    {
        const SeatLooks looks(settings(), pupils(), register_(), noten(), {sid}, RecordDateTime::startOfDay(kSeit));
        return looks.look(PieceInput{selected, sid, mode, QStringLiteral("Tür")});
    }

    // Must use the same formula as SetUp. Mode 1 gives a blue channel of 0xC5, which is 197.
    static QColor legende(int mode) { return QColor::fromRgba(0xFF80CBC4 + quint32(mode)); }
};

// Day 0 is 1 January 2025, so tag(1) is 2 January. The expected counts need tag(1) and later days
// to lie after kSeit.
QDate tag(int n)
{
    return QDate(2025, 1, 1).addDays(n);
}

} // namespace

TEST_F(PieceLookTest, CounterLineFollowsTheModeAndTheCountingSince)
{
    const QColor schwarz(0, 0, 0, 138);
    const QColor rot = QColor::fromRgba(0xFFF44336);
    const QColor grau = QColor::fromRgba(0xFF9E9E9E);
    struct Row {
        const char* name;
        std::function<void()> setup;
        std::vector<qint64> modes;
        QString text;
        QColor color;
    };
    // Texts are compared exactly, blanks included: with nothing counted the line is two blanks,
    // not an empty string. Three absences stay black where three latenesses turn red, so the
    // threshold depends on the mode.
    const std::vector<Row> rows = {
        {"nothing counted", [] {}, {1}, QStringLiteral("  "), schwarz},
        {"three absences",
         [] {
             for (int d : {1, 2, 3})
                 eintrag(5, tag(d), 1);
         },
         {1},
         QStringLiteral(" 3 x gefehlt "),
         schwarz},
        {"reset at four and one more",
         [] {
             for (int d : {1, 2, 3, 4})
                 eintrag(5, tag(d), 1);
             // The negative amount is the carry of a reset. Five ordinary entries less 4 leave 1,
             // and the brackets keep the total of 5; the reset row itself is not counted, or the
             // total would be 6.
             eintrag(5, tag(5), 1, -4);
             eintrag(5, tag(8), 1);
         },
         {1},
         QStringLiteral(" 1 x gefehlt (5) "),
         schwarz},
        {"an entry counted before the reset deleted",
         [] {
             eintrag(5, tag(1), 1);
             eintrag(5, tag(2), 1);
             // Only two entries are left against a carry of 3. 2 - 3 would be -1, so the shown
             // count stops at 0 while the brackets give the 2 that exist.
             eintrag(5, tag(5), 1, -3);
         },
         {1},
         QStringLiteral(" 0 x gefehlt (2) "),
         schwarz},
        {"three latenesses reach the threshold",
         [] {
             for (int d : {1, 2, 3})
                 eintrag(5, tag(d), 2);
         },
         {2},
         QStringLiteral(" 3 x zu spät "),
         rot},
        {"two latenesses stay below it",
         [] {
             for (int d : {1, 2})
                 eintrag(5, tag(d), 2);
         },
         {2},
         QStringLiteral(" 2 x zu spät "),
         schwarz},
        {"two measures after the counting start, one at it",
         [] {
             // The start of counting is exclusive: the entry on kSeit drops out, and those on the
             // next day and on tag(3) make 2.
             eintrag(5, kSeit, 7);
             eintrag(5, kSeit.addDays(1), 7);
             eintrag(5, tag(3), 7);
         },
         {7},
         QStringLiteral("2 x verhängt"),
         schwarz},
        {"three consequences",
         [] {
             for (int d : {1, 2, 3})
                 eintrag(5, tag(d), 6);
         },
         {6},
         QStringLiteral("3 x erfolgt"),
         rot},
        {"grades, an impression and a deleted grade",
         [] {
             // Six notes are stored but three count: the impression (kind 2), the deleted grade
             // and the grade on kSeit itself are left out. Modes 12 and 13 show the same line.
             for (int d : {1, 2, 3})
                 note(5, tag(d), 1);
             note(5, tag(4), 2);
             note(5, tag(5), 1, true);
             note(5, kSeit, 1);
         },
         {12, 13},
         QStringLiteral("3x mdl. Note"),
         grau},
        {"another pupil's entries", [] { eintrag(6, tag(1), 4); }, {4}, QStringLiteral("  "), schwarz},
    };
    for (const Row& row : rows) {
        // Without this, entries of an earlier row would add to the counts of the next one.
        register_().clear();
        noten().clear();
        row.setup();
        for (qint64 mode : row.modes) {
            const PieceLook l = look(mode);
            EXPECT_EQ(l.counter, row.text) << row.name << " mode " << mode;
            EXPECT_EQ(l.counterColor.rgba(), row.color.rgba()) << row.name << " mode " << mode;
        }
    }
}

TEST_F(PieceLookTest, FillTellsWhetherTheModesEntryIsThereOnTheLessonDate)
{
    struct Row {
        const char* name;
        std::function<void()> setup;
        qint64 mode;
        QColor fill;
    };
    // The absence fill does not use the legend colour as stored: its blue channel is raised from
    // 197 to 211 before darkening.
    QColor blau = legende(1);
    blau.setBlue(211);
    const auto alpha = [](QColor c, int a) {
        c.setAlpha(a);
        return c;
    };
    // Alpha is out of 255, so 102 is 40 %, 153 is 60 % and 51 is 20 %. For the hand-in date, alpha
    // is set before darkening, which works because darken keeps alpha.
    const std::vector<Row> rows = {
        {"absence today", [] { eintrag(5, kHeute, 1); }, 1, alpha(darken(blau, 0.02), 102)},
        {"absence on another day", [] { eintrag(5, tag(1), 1); }, 1, Qt::transparent},
        {"homework today", [] { eintrag(5, kHeute, 4); }, 4, alpha(legende(4), 252)},
        {"consequence today", [] { eintrag(5, kHeute, 6); }, 6, alpha(legende(6), 153)},
        {"disturbance today", [] { eintrag(5, kHeute, 18); }, 18, alpha(legende(18), 51)},
        {"disturbance, mode material", [] { eintrag(5, kHeute, 18); }, 5, Qt::transparent},
        {"hand-in date set",
         [] {
             // For this mode it is enough that the date is set; it need not be the lesson date.
             auto p = pupils().get(5);
             p->sa = RecordDateTime::startOfDay(tag(2));
             pupils().put(5, p);
         },
         8, darken(alpha(legende(8), 153), 0.24)},
        {"hand-in date unset", [] {}, 8, Qt::transparent},
        {"grade today", [] { note(5, kHeute, 1); }, 12, lighten(QColor::fromRgba(0xFF03A9F4), 0.4)},
        {"grade on another day", [] { note(5, tag(1), 1); }, 12, Qt::transparent},
        {"impression today", [] { note(5, kHeute, 2); }, 13, lighten(QColor::fromRgba(0xFF4CAF50), 0.4)},
        {"grade today, mode impression", [] { note(5, kHeute, 1); }, 13, Qt::transparent},
        {"the random pupil", [] { settings().put("zufall", 5); }, 15, QColor::fromRgba(0xFFEC407A)},
        {"another random pupil", [] { settings().put("zufall", 6); }, 15, Qt::transparent},
        {"an open own reminder", [] { eintrag(5, tag(1), 44); }, 44, QColor::fromRgba(0xFFFFCCBC)},
        {"only done reminders", [] { eintrag(5, tag(1), 44, 1, true); }, 44, Qt::transparent},
        {"an open homework, edit mode", [] { eintrag(5, tag(1), 4); }, 16, Qt::transparent},
    };
    for (const Row& row : rows) {
        register_().clear();
        noten().clear();
        // The hand-in row writes its date into the pupil that the rows share, so it has to be
        // taken back here; clearing the register and the grades does not touch it.
        pupils().get(5)->sa.reset();
        row.setup();
        EXPECT_EQ(look(row.mode).fill.rgba(), row.fill.rgba()) << row.name;
    }
    // Selection decides the fill before the mode does, and it does so on a seat without a pupil
    // too.
    EXPECT_EQ(look(1, 5, true).fill.rgba(), 0xFFFCE4ECu);
    EXPECT_EQ(look(1, -1, true).fill.rgba(), 0xFFFCE4ECu);
}

TEST_F(PieceLookTest, BorderShowsRemindersByTheSwitchesAndObservation)
{
    eintrag(5, tag(1), 6); // an open consequence
    PieceLook l = look(44);
    EXPECT_EQ(l.border.rgba(), 0xFFF44336u);
    EXPECT_DOUBLE_EQ(l.borderWidth, 1.2);

    // The switch takes the reminder colour and the wider line off the border, but the reminder
    // mode's fill stays.
    settings().put("erinnerungKon", false);
    l = look(44);
    EXPECT_EQ(l.border.rgba(), 0xFF9E9E9Eu);
    EXPECT_DOUBLE_EQ(l.borderWidth, 1);
    EXPECT_EQ(l.fill.rgba(), 0xFFFFCCBCu) << "still open for the reminder mode";

    auto p = pupils().get(5);
    p->beobachtet = true;
    pupils().put(5, p);
    l = look(1);
    EXPECT_EQ(l.border.rgba(), 0xFF0B85B1u);
    EXPECT_DOUBLE_EQ(l.borderWidth, 3);
    // Colour and width are decided separately: the new reminder turns the border red, while the
    // observed pupil keeps the width of 3.
    eintrag(5, tag(2), 44);
    l = look(1);
    EXPECT_EQ(l.border.rgba(), 0xFFF44336u);
    EXPECT_DOUBLE_EQ(l.borderWidth, 3);

    // A reset's carry is no reminder.
    register_().clear();
    // Switched on again so that the missing red border below is due to the carry and not to the
    // switch. The border falls back to the observation colour.
    settings().put("erinnerungKon", true);
    eintrag(5, tag(3), 6, -2);
    EXPECT_EQ(look(44).fill, QColor(Qt::transparent));
    EXPECT_EQ(look(1).border.rgba(), 0xFF0B85B1u);
}

TEST_F(PieceLookTest, EmptySeatsAndSeatsOfMissingPupilsShowTheLabelOnly)
{
    // -1 is a seat without a pupil, 77 an id for which no pupil is found. Both give the same look,
    // with a truly empty counter instead of the two blanks.
    for (qint64 sid : {qint64(-1), qint64(77)}) {
        const PieceLook l = look(1, sid);
        EXPECT_FALSE(l.hatSchueler) << sid;
        EXPECT_EQ(l.label, QStringLiteral("Tür"));
        EXPECT_EQ(l.border.rgba(), QColor(0, 0, 0, 153).rgba());
        EXPECT_TRUE(l.counter.isEmpty());
    }
    const PieceLook l = look(1);
    EXPECT_TRUE(l.hatSchueler);
    EXPECT_EQ(l.vorname, QStringLiteral("Ben"));
    EXPECT_EQ(l.nachname, QStringLiteral("Adler"));
}

TEST_F(PieceLookTest, RowsFollowTheMainPlansHeightFactor)
{
    // The limit is exclusive: 0.79 still gives the high name row, 0.8 does not, and a missing
    // factor counts as not high.
    const std::vector<std::pair<std::optional<double>, bool>> rows = {
        {0.75, true}, {0.79, true}, {0.8, false}, {1.2, false}, {std::nullopt, false}};
    for (const auto& [faktor, hoch] : rows) {
        if (faktor)
            settings().put("kachelFaktorHeight", *faktor);
        else
            settings().deleteKey("kachelFaktorHeight");
        EXPECT_EQ(look(1).hoheNamenszeile, hoch) << faktor.value_or(-1);
    }
    // The factor may also be stored as a whole number and must then be read like 1.0.
    settings().put("kachelFaktorHeight", std::int64_t(1));
    EXPECT_FALSE(look(1).hoheNamenszeile);

    // The high form moves 4 from the surname to the first name: 20 and 20 become 24 and 16. The
    // counter row keeps its 20.
    const PieceRows hoch = pieceRows(64, true);
    EXPECT_DOUBLE_EQ(hoch.vorname, 24);
    EXPECT_DOUBLE_EQ(hoch.nachname, 16);
    EXPECT_DOUBLE_EQ(hoch.zaehler, 20);
    const PieceRows gleich = pieceRows(64, false);
    EXPECT_DOUBLE_EQ(gleich.vorname, 20);
    EXPECT_DOUBLE_EQ(gleich.zaehler, 20);
}

TEST_F(PieceLookTest, ThresholdsAreWrittenOnlyWhereMissing)
{
    // Stored beforehand to show that a value already there is kept and not replaced by the
    // default.
    settings().put("spaetRueck", 5);
    writeMissingSchwellen(settings());
    EXPECT_EQ(settings().get("abwesendRueck").asInt(), 10);
    EXPECT_EQ(settings().get("spaetRueck").asInt(), 5);
    for (const char* key : {"jokerRueck", "haRueck", "materialRueck", "stoerungRueck"})
        EXPECT_EQ(settings().get(key).asInt(), 3) << key;
    // Four latenesses would be red at a threshold of 3, so black proves that the stored 5 is the
    // one compared.
    for (int d : {1, 2, 3, 4})
        eintrag(5, tag(d), 2);
    EXPECT_EQ(look(2).counterColor.rgba(), QColor(0, 0, 0, 138).rgba()) << "4 is below the stored 5";
}
