/*
 * Checks how an oral grade is worked out from the ratings of its criteria. berechne adds up the
 * counted ratings, divides them by the sum of their maxima and looks the ratio up in a percentage
 * key, giving either a grade from 1 to 6 with a tendency or 0 to 15 points. The ladders, the
 * tendency and the number parsing are also tested on their own. The fixture tests at the end cover
 * the step before: filling in default settings and reading the input from the boxes.
 */
#include "app/support/class_boxes_fixture.h"
#include "models/grades/muendl_berechnung.h"
#include "models/records/noten_eintrag.h"

#include <gtest/gtest.h>

namespace kobrix::muendlich {
namespace {

// Builds the key from the default percentages as fractions. Entry i of punkte is the lowest ratio
// for i points, while note starts with grade 1 at index 0, so 85 percent becomes note[0] = 0.85.
Prozente standard()
{
    Prozente p;
    for (int i = 0; i < 5; ++i)
        p.note[static_cast<std::size_t>(i)] = klassekeys::kProzentKatVal[i].fallback / 100.0;
    for (int i = 0; i < 16; ++i)
        p.punkte[static_cast<std::size_t>(i)] = klassekeys::kProzentKatValOS[i].fallback / 100.0;
    return p;
}

// One input with its result on both scales: note and tendenz for grades, punkte for points. Flags
// and values left out of a row are false and 0.
struct Fall {
    const char* name;
    int kategorie;
    int sprache;
    std::array<double, 6> bewertung;
    std::array<bool, 6> aus;
    std::array<double, 6> maxima;
    qint64 note;
    const char* tendenz;
    qint64 punkte;
};

TEST(MuendlBerechnung, RatedCategoriesWithTheDefaultKey)
{
    // In an Abfrage the first value is not a rating but the weight w: reproduction counts 2 - w
    // times and transfer w times. In "Sprache 6" the sixth criterion turns 26 / 26 into 26 / 36 =
    // 0.72, hence grade 2 with "-". The last row gives 34 / 27, about 1.26, and still ends at the
    // best grade.
    const Fall faelle[] = {
        // 18 / 30 = 0.6 lies on 0.55 + 0.05: no "-", whatever the doubles say.
        {"Referat 0.6", kReferat, 0, {6, 3, 3, 3, 3}, {}, {10, 5, 5, 5, 5}, 3, "", 8},
        // Criterion 3 off: 19 / 22.
        {"Beobachtung ohne 3", kBeobachtung, 0, {9, 3, 2, 3, 4}, {false, false, true}, {10, 4, 4, 4, 4}, 1, "-", 13},
        {"Beobachtung 20/26", kBeobachtung, 0, {8, 3, 3, 2, 4}, {}, {10, 4, 4, 4, 4}, 2, "", 11},
        // w = 0.5: (4 * 1.5 + 2 * 0.5 + 3 + 5) / (7.5 + 2.5 + 10) = 0.75.
        {"Abfrage w 0.5", kAbfrage, 0, {0.5, 4, 2, 3, 5}, {}, {1, 5, 5, 5, 5}, 2, "", 11},
        // w = 2: reproduction drops out, transfer counts twice: (2 * 5 + 2 + 2) / (2 * 5 + 5 + 5).
        {"Abfrage w 2", kAbfrage, 0, {2, 0, 5, 2, 2}, {}, {1, 5, 5, 5, 5}, 2, "-", 10},
        // The switch of a product criterion does not exist: the flag is ignored.
        {"Produkt", kProdukt, 1, {10, 5, 5, 5, 5}, {true}, {10, 5, 5, 5, 5}, 1, "+", 15},
        // Language observation: criterion 6 counts; general: it does not.
        {"Sprache 6", kBeobachtung, 1, {10, 4, 4, 4, 4, 0}, {}, {10, 4, 4, 4, 4, 10}, 2, "-", 10},
        {"Allgemein ohne 6", kBeobachtung, 0, {10, 4, 4, 4, 4, 0}, {}, {10, 4, 4, 4, 4, 10}, 1, "+", 15},
        // A maximum lowered below the rating gives a ratio above 1.
        {"über 1", kProdukt, 0, {10, 5, 5, 5, 9}, {}, {10, 5, 5, 5, 2}, 1, "+", 15},
    };
    for (const Fall& f : faelle) {
        Eingabe e;
        e.kategorie = f.kategorie;
        e.sprache = f.sprache;
        e.bewertung = f.bewertung;
        e.aus = f.aus;
        e.maxima = f.maxima;
        const Ergebnis note = berechne(e, standard());
        EXPECT_FALSE(note.ohneQuote) << f.name;
        EXPECT_EQ(note.note, f.note) << f.name;
        // The "?" keeps a missing tendency apart from the empty one, which is a valid result in
        // the middle of a band.
        EXPECT_EQ(note.tendenz.value_or(QStringLiteral("?")), QString::fromLatin1(f.tendenz)) << f.name;
        // The same input is worked out again with just the scale changed. The points then come
        // back in the same field, note.
        e.oberstufe = true;
        const Ergebnis punkte = berechne(e, standard());
        EXPECT_EQ(punkte.note, f.punkte) << f.name;
        EXPECT_FALSE(punkte.tendenz) << f.name << ": the points scale keeps the tendency";
    }
}

TEST(MuendlBerechnung, SwitchedOffCriteriaAreStoredAsZero)
{
    Eingabe e;
    e.kategorie = kBeobachtung;
    e.bewertung = {9, 3, 2, 3, 4, 7};
    e.aus = {false, false, true};
    e.maxima = {10, 4, 4, 4, 4, 10};
    const Ergebnis r = berechne(e, standard());
    // The sixth rating, 7 of 10, is filled in but not counted, because this is not a language
    // observation. Otherwise the ratio would be 26 / 32.
    EXPECT_EQ(r.kriterien, 5);
    EXPECT_EQ(r.r[2], 0.0);
    EXPECT_EQ(r.m[2], 0.0);
    EXPECT_EQ(r.r[1], 3.0);
    EXPECT_NEAR(r.quote, 19.0 / 22.0, 1e-12);

    e.kategorie = kReferat;
    // Criteria 1 and 4 are flagged, but for a Referat the first flag has no effect. What counts is
    // 6 + 3 + 3 + 3 = 15 out of 10 + 5 + 5 + 5 = 25.
    e.aus = {true, false, false, true, false};
    e.bewertung = {6, 3, 3, 3, 3};
    e.maxima = {10, 5, 5, 5, 5};
    const Ergebnis referat = berechne(e, standard());
    EXPECT_EQ(referat.r[0], 6.0) << "only criterion 4 of a presentation can be off";
    EXPECT_EQ(referat.m[3], 0.0);
    EXPECT_NEAR(referat.quote, 15.0 / 25.0, 1e-12);
}

// Three ways to a divisor of 0, which must be reported through ohneQuote instead of being divided
// by: all criteria off, all maxima 0, or a weight that cancels the one maximum left.
TEST(MuendlBerechnung, NoCountedMaximumGivesNoGrade)
{
    Eingabe e;
    e.kategorie = kBeobachtung;
    e.bewertung = {5, 2, 2, 2, 2};
    e.aus = {true, true, true, true, true};
    e.maxima = {10, 4, 4, 4, 4};
    EXPECT_TRUE(berechne(e, standard()).ohneQuote);
    // The switches are cleared first, so that the zero maxima alone cause the result.
    e.aus = {};
    e.maxima = {0, 0, 0, 0, 0};
    EXPECT_TRUE(berechne(e, standard()).ohneQuote);
    e.kategorie = kAbfrage; // w = 2 with only reproduction counting something
    // Reproduction counts 2 - 2 = 0 times, so its maximum of 5 drops out, and the other maxima are
    // 0.
    e.bewertung = {2, 3, 0, 0, 0};
    e.maxima = {1, 5, 0, 0, 0};
    EXPECT_TRUE(berechne(e, standard()).ohneQuote);
}

TEST(MuendlBerechnung, GradeLadderAndTendencies)
{
    // The rows sit close to the edges. Grade 2 is reached at 0.70; below it 0.68 already has a "+"
    // and 0.67 does not. The sum 0.55 + 0.05 and the literal 0.6 must give the same result
    // although their doubles may differ. A ratio of 1.2 stays at grade 1.
    const struct {
        double quote;
        qint64 note;
        const char* tendenz;
    } faelle[] = {{0.19, 6, "+"}, {0.44, 4, "-"}, {0.67, 3, ""},  {0.68, 3, "+"},       {0.98, 1, "+"},
                  {0.97, 1, ""},  {0.86, 1, "-"}, {0.84, 2, "+"}, {0.70, 2, "-"},       {0.5, 4, ""},
                  {0.03, 6, "-"}, {0.0, 6, "-"},  {0.6, 3, ""},   {0.55 + 0.05, 3, ""}, {1.2, 1, "+"}};
    for (const auto& f : faelle) {
        const Stufe s = noteAusQuote(f.quote, standard());
        EXPECT_EQ(s.note, f.note) << f.quote;
        EXPECT_EQ(s.tendenz, QString::fromLatin1(f.tendenz)) << f.quote;
    }
}

TEST(MuendlBerechnung, PointsLadder)
{
    // A threshold belongs to the higher step: 0.65 gives 9 points and 0.649 gives 8. The quotient
    // 13.0 / 20.0 must land on the same side as the literal 0.65. A negative ratio ends at 0
    // points.
    const std::pair<double, qint64> faelle[] = {{0.65, 9},   {0.649, 8}, {0.40, 5},        {0.39, 4}, {0.95, 15},
                                                {0.949, 14}, {0.5, 6},   {0.45, 5},        {0.22, 1}, {0.2, 1},
                                                {0.0, 0},    {1.0, 15},  {13.0 / 20.0, 9}, {-0.1, 0}};
    for (const auto& [quote, punkte] : faelle)
        EXPECT_EQ(punkteAusQuote(quote, standard()), punkte) << quote;
}

TEST(MuendlBerechnung, TendencyCodes)
{
    const struct {
        double untere, quote, obere;
        int code;
        const char* text;
    } faelle[] = {{0.7, 0.84, 0.85, 1, "+"},
                  {0.7, 0.72, 0.85, -1, "-"},
                  {0.7, 0.8, 0.85, 0, ""},
                  // A band narrower than 0.08: the top test comes first.
                  {0.7, 0.73, 0.75, 1, "+"}};
    // The result arrives through the callback. 99 and "?" are values no row expects, so a call
    // that never comes shows up as a failure. In the last row 0.73 is near both ends, 0.03 above
    // the lower and 0.02 below the upper, and "+" wins.
    for (const auto& f : faelle) {
        int code = 99;
        QString text = QStringLiteral("?");
        tendenzBerechnen(
            f.untere,
            [&](int c, const QString& t) {
                code = c;
                text = t;
            },
            f.quote, f.obere);
        EXPECT_EQ(code, f.code) << f.quote;
        EXPECT_EQ(text, QString::fromLatin1(f.text)) << f.quote;
    }
}

TEST(MuendlBerechnung, StoredValuesAsNumbers)
{
    // Whatever cannot be read falls back to 0 as a double and to -1 as an integer. Text is parsed
    // too, but with a decimal point: "2.25" is read and "1,5" is not.
    const struct {
        wisp::Value value;
        double d;
        qint64 i;
    } faelle[] = {
        {wisp::Value(), 0, -1},          {wisp::Value(4), 4, 4},
        {wisp::Value(3.0), 3, -1}, // its text "3.0" is no whole number
        {wisp::Value(2.5), 2.5, -1},     {wisp::Value("7"), 7, 7},
        {wisp::Value("2.25"), 2.25, -1}, {wisp::Value("abc"), 0, -1},
        {wisp::Value("1,5"), 0, -1},     {wisp::Value(true), 0, -1},
    };
    for (const auto& f : faelle) {
        EXPECT_EQ(getDoubleOf(f.value), f.d);
        EXPECT_EQ(getIntOf(f.value), f.i);
    }
}

class MuendlKeyTest : public test::ClassBoxesFixture {};

TEST_F(MuendlKeyTest, DefaultsAreWrittenOnlyWhereMissing)
{
    auto s = settings();
    // Three values are stored beforehand, one maximum and one percentage of each scale. They must
    // survive both calls and still be part of the totals of 21.
    s.put("UBlang_katVal2", 6.0);
    s.put("Prozent_katVal3", 50.0);
    s.put("Prozent_katValOS15", 99);
    maxWerteInitialisiern(s);
    const Prozente p = prozenteInitialisiern(s);
    int maxima = 0;
    int prozente = 0;
    // Counts keys by name. Both kinds contain "_katVal", so the maxima are those that do not begin
    // with "Prozent". The 21 percentages are 5 for grades and 16 for points.
    for (const auto& key : s.keys()) {
        const std::string name = key.asString();
        maxima += name.find("_katVal") != std::string::npos && name.rfind("Prozent", 0) != 0;
        prozente += name.rfind("Prozent_katVal", 0) == 0;
    }
    EXPECT_EQ(maxima, 21);
    EXPECT_EQ(prozente, 21);
    EXPECT_EQ(s.get("UBlang_katVal2").asDouble(), 6.0);
    EXPECT_EQ(s.get("UBlang_katVal1").asDouble(), 10.0);
    EXPECT_EQ(s.get("Abfrage_katVal1").asDouble(), 1.0);
    // The grade keys are numbered from 1, so Prozent_katVal3 is note[2]. The points keys are
    // numbered from 0, so Prozent_katValOS15 is punkte[15]. The box holds percentages, the
    // returned key fractions.
    EXPECT_EQ(p.note[2], 0.5);
    EXPECT_EQ(p.note[0], 0.85);
    EXPECT_EQ(p.punkte[15], 0.99);
    EXPECT_EQ(p.punkte[5], 0.40);
    EXPECT_EQ(s.get("Prozent_katValOS4").asDouble(), 35.0);
}

TEST_F(MuendlKeyTest, AnEditTakesTheStoredRatingUntilTheSliderMoves)
{
    auto s = settings();
    // Fills in the maxima that leseEingabe reads from the settings, such as the 10 expected below
    // for criterion 1.
    maxWerteInitialisiern(s);
    s.put("oberstufe", false);
    auto temp = wisp::Wisp().box("tempbox");
    for (int n = 1; n <= 5; ++n) {
        // The scratch value is 2.0 throughout, so a 2.0 in the result shows where it came from. A
        // wasdragged value of true leaves the stored rating in force; false, set below for
        // criterion 2, lets the scratch value through.
        temp.put(tempkeys::kBeobachtung[n - 1], 2.0);
        temp.put(tempkeys::wasdragged(n), true);
    }
    temp.put(tempkeys::wasdragged(2), false);
    // A true value here ends up as a set aus flag: criterion 4 is switched off, while those
    // without an entry stay on.
    temp.put(tempkeys::active(4), true);
    NotenEintrag alt;
    alt.wert1 = 9.0;
    alt.wert2 = 1.0;
    alt.wert3 = 3.0;
    alt.wert4 = 3.0;
    // No rating of criterion 5: the scratch value counts.
    const Eingabe e = leseEingabe(kBeobachtung, 0, temp, s, &alt);
    EXPECT_EQ(e.bewertung[0], 9.0);
    EXPECT_EQ(e.bewertung[1], 2.0) << "moved since the page opened";
    EXPECT_EQ(e.bewertung[2], 3.0);
    EXPECT_EQ(e.bewertung[4], 2.0);
    EXPECT_TRUE(e.aus[3]);
    EXPECT_FALSE(e.aus[0]);
    EXPECT_EQ(e.maxima[0], 10.0);
    const Eingabe neu = leseEingabe(kBeobachtung, 0, temp, s, nullptr);
    EXPECT_EQ(neu.bewertung[0], 2.0) << "a new entry always takes the scratch value";
}

} // namespace
} // namespace kobrix::muendlich
