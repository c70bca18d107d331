/*
 * Pins the labels of tasks, subtasks and subtask ranges for the numbering styles. The first three
 * tests call functions that take the style as an argument; the last one calls their counterparts
 * that read the style from the class settings. An empty optional means no label at all, which is a
 * different result from the text "-".
 */
#include "app/support/class_boxes_fixture.h"
#include "models/box_keys.h"
#include "models/grades/get_aufgaben_bez.h"
#include "wisp/util/wisp_error.h"

#include <gtest/gtest.h>
#include <vector>

namespace kobrix {
namespace {

using Label = std::optional<QString>;

// Wraps the text in a filled optional, so a row can hold either a label or std::nullopt and both
// compare with the result directly.
Label t(const char* text)
{
    return QString::fromUtf8(text);
}

// A style, a position and the label expected.
struct Fall {
    qint64 stil, n;
    Label erwartet;
};

// Style 1 prints the number as it is, even 0. Style 2 is Roman and style 3 capital letters, both
// ending at 15, so "I" is task 1 in style 2 but task 9 in style 3. Past the end, or with an
// unknown style, there is no label.
TEST(GetAufgabenBezTest, TaskLabels)
{
    for (const Fall& f : std::vector<Fall>{{1, 3, t("3")},
                                           {1, 16, t("16")},
                                           {1, 0, t("0")},
                                           {2, 1, t("I")},
                                           {2, 14, t("XIV")},
                                           {2, 15, t("XV")},
                                           {2, 16, std::nullopt},
                                           {3, 9, t("I")},
                                           {3, 15, t("O")},
                                           {3, 0, std::nullopt},
                                           {3, 16, std::nullopt},
                                           {4, 1, std::nullopt},
                                           {0, 1, std::nullopt}})
        EXPECT_EQ(aufgabenBez(f.stil, f.n), f.erwartet) << f.stil << " " << f.n;
}

// Unlike task labels, a position outside the range of a known style gives the text "-"; the empty
// optional is left for an unknown style. Letters and Roman numerals end at 14, while the plain
// numbers of style 2 go on to 15.
TEST(GetAufgabenBezTest, SubtaskLabels)
{
    for (const Fall& f : std::vector<Fall>{{1, 2, t("b")},
                                           {1, 14, t("n")},
                                           {1, 15, t("-")},
                                           {1, 0, t("-")},
                                           {2, 15, t("15")},
                                           {3, 14, t("xiv")},
                                           {3, 15, t("-")},
                                           {3, 4, t("iv")},
                                           {4, 9, t("IX")},
                                           {4, 15, t("-")},
                                           {5, 9, t("I")},
                                           {5, 14, t("N")},
                                           {5, 15, t("-")},
                                           {6, 1, std::nullopt}})
        EXPECT_EQ(buchstabe(f.stil, f.n), f.erwartet) << f.stil << " " << f.n;
}

TEST(GetAufgabenBezTest, SubtaskRanges)
{
    std::vector<Fall> faelle{{1, 4, t("a-d")},  {1, 10, t("a-j")}, {2, 10, t("1-10")},  {3, 9, t("i-ix")},
                             {4, 10, t("I-X")}, {5, 2, t("A-B")},  {6, 1, std::nullopt}};
    // The limits are the same for the five styles: one subtask needs no range and gives "-", ten
    // is the largest range, and 0 or 11 gives no label.
    for (qint64 stil = 1; stil <= 5; ++stil) {
        faelle.push_back({stil, 1, t("-")});
        faelle.push_back({stil, 11, std::nullopt});
        faelle.push_back({stil, 0, std::nullopt});
    }
    for (const Fall& f : faelle)
        EXPECT_EQ(teilaufgabenRange(f.stil, f.n), f.erwartet) << f.stil << " " << f.n;
}

using GetAufgabenBezBoxTest = test::ClassBoxesFixture;

TEST_F(GetAufgabenBezBoxTest, StylesComeFromTheClassSettings)
{
    // Nothing stored: style 1 for both.
    EXPECT_EQ(getAufgabenBez(3), t("3"));
    EXPECT_EQ(getBuchstabe(2), t("b"));
    EXPECT_EQ(getTeilaufgabenRange(4), t("a-d"));

    // The first key sets the style of tasks, the second that of subtasks and their ranges. Both
    // are 3 here but mean different things: capital letters for tasks, small Roman numerals for
    // subtasks.
    write(settings(), klassekeys::kDarstellungAufgabe1, 3);
    write(settings(), klassekeys::kDarstellungAufgabe2, 3);
    EXPECT_EQ(getAufgabenBez(15), t("O"));
    EXPECT_EQ(getBuchstabe(14), t("xiv"));
    EXPECT_EQ(getBuchstabe(15), t("-"));
    write(settings(), klassekeys::kDarstellungAufgabe2, 4);
    EXPECT_EQ(getTeilaufgabenRange(10), t("I-X"));

    // A whole number stored as a double is that style; other values no style.
    settings().put(klassekeys::kDarstellungAufgabe1.name, wisp::Value(2.0));
    EXPECT_EQ(getAufgabenBez(4), t("IV"));
    // The text "2" is not converted to style 2, and it does not fall back to style 1 as a missing
    // setting does.
    settings().put(klassekeys::kDarstellungAufgabe1.name, wisp::Value(std::string("2")));
    EXPECT_EQ(getAufgabenBez(4), std::nullopt);
    // 6 lies just past the last subtask style, so even position 1 has no label.
    write(settings(), klassekeys::kDarstellungAufgabe2, 6);
    EXPECT_EQ(getBuchstabe(1), std::nullopt);
    EXPECT_EQ(getTeilaufgabenRange(1), std::nullopt);

    // Has to come last, since the settings cannot be read afterwards. A closed store throws and is
    // not taken for a missing setting with style 1.
    wisp::Wisp().close();
    EXPECT_THROW(getAufgabenBez(1), wisp::WispError);
}

} // namespace
} // namespace kobrix
