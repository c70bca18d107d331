/*
 * Tests the sliders that set a grade, points, a weight and a criterion rating, and the functions
 * that turn tenths into a grade with its tendency. A test builds a slider, moves it with a key
 * event and reads the result back from tempbox. Given the key of a notenbox entry, a slider starts
 * from that entry; given std::nullopt, it starts from a default. Changes made to the box from
 * outside reach a slider on a later turn of the event loop.
 */
#include "app/support/class_boxes_fixture.h"
#include "app/support/screen_test_helpers.h"
#include "models/box_keys.h"
#include "models/records/noten_eintrag.h"
#include "models/records/record_keys.h"
#include "screens/muendlich/plume_sliders.h"

#include <QKeyEvent>

#include <gtest/gtest.h>

namespace kobrix {
namespace {

TEST(PlumeSliderNotenSchritte, GradeAndTendencyOfEachTenth)
{
    // Grade n covers the tenths from 10n - 5 to 10n + 4, so 14 still reads as 1- and 15 is already
    // 2+. The plain grade lies in the middle: 37 and 39 are a 4, while 46 is 5+ and 52 is 5-.
    const struct {
        int zehntel;
        qint64 note;
        const char* tendenz;
    } faelle[] = {{5, 1, "+"},  {64, 6, "-"}, {25, 3, "+"}, {30, 3, ""},  {12, 1, "-"}, {17, 2, ""},
                  {46, 5, "+"}, {52, 5, "-"}, {39, 4, ""},  {15, 2, "+"}, {14, 1, "-"}, {37, 4, ""}};
    for (const auto& f : faelle) {
        const NotenSchritt s = notenSchritt(f.zehntel);
        EXPECT_EQ(s.note, f.note) << f.zehntel;
        EXPECT_EQ(s.tendenz, QString::fromLatin1(f.tendenz)) << f.zehntel;
    }
    // A stored grade starts on a tenth that reads as it.
    const struct {
        qint64 note;
        const char* tendenz;
        int start;
    } starts[] = {{3, "-", 33}, {2, "+", 16}, {4, "", 40}, {5, "+", 46}, {1, "+", 6}, {6, "-", 63}};
    // A plain grade starts on 10n, a plus four tenths below it and a minus three above: 2+ gives
    // 20 - 4 = 16 and 3- gives 30 + 3 = 33.
    for (const auto& s : starts) {
        const QString t = QString::fromLatin1(s.tendenz);
        EXPECT_EQ(notenStart(s.note, t), s.start);
        EXPECT_EQ(notenSchritt(notenStart(s.note, t)).note, s.note);
        EXPECT_EQ(notenSchritt(notenStart(s.note, t)).tendenz, t);
    }
}

class PlumeSliderTest : public test::ClassBoxesFixture {
protected:
    wisp::Box<wisp::Value> temp() const { return wisp::Wisp().box("tempbox"); }
    // Rates the first and the sixth criterion and leaves the others empty, so a test can tell a
    // stored rating from a missing one.
    QString storeEntry(qint64 note, const QString& tendenz, double gewicht = 1.0)
    {
        auto e = std::make_shared<NotenEintrag>();
        e->note = note;
        e->tendenz = tendenz;
        e->gewichtung = gewicht;
        e->wert1 = 7.5;
        e->wert6 = 1.5;
        const QString key = notenKey(QDate(2024, 3, 1), 3, 1);
        wisp::Wisp().box<NotenEintrag>("notenbox").put(key.toStdString(), e);
        return key;
    }
};

TEST_F(PlumeSliderTest, GradeSliderWritesGradeAndTendencyAndLabelsTheCurrentGrade)
{
    PlumeSliderNoten slider(QStringLiteral("schnelleNote"), std::nullopt);
    slider.resize(400, 60);
    EXPECT_EQ(slider.slider()->step(), 30);
    EXPECT_EQ(slider.aktuellesLabel(), QStringLiteral(" 3    "));
    EXPECT_TRUE(temp().get("schnelleNote").isNull()) << "the start writes nothing";
    // Right to left: the right end is the best grade.
    EXPECT_LT(slider.slider()->positionOf(64), slider.slider()->positionOf(5));
    const std::pair<int, const char*> schritte[] = {{46, "+"}, {52, "-"}, {39, ""}};
    const qint64 noten[] = {5, 5, 4};
    for (int i = 0; i < 3; ++i) {
        // Stops one tenth short and lets the key make the last step, so the value comes from user
        // input: 45 and one Left give 46, which is 5+.
        slider.slider()->setStep(schritte[i].first - 1);
        QKeyEvent links(QEvent::KeyPress, Qt::Key_Left, Qt::NoModifier); // one tenth worse
        QApplication::sendEvent(slider.slider(), &links);
        EXPECT_EQ(temp().get("schnelleNote").asInt(), noten[i]);
        EXPECT_EQ(temp().get("schnelleNote_tendenz").asString(), std::string(schritte[i].second));
    }
    EXPECT_EQ(slider.aktuellesLabel(), QStringLiteral(" 4    "));
}

TEST_F(PlumeSliderTest, EditedGradeStartsWithItsTendency)
{
    const QString key = storeEntry(5, QStringLiteral("+"));
    PlumeSliderNoten slider(QStringLiteral("schnelleNote"), key);
    EXPECT_EQ(slider.aktuellesLabel(), QStringLiteral(" 5+    "));
    PlumeSliderNotenOberstufe punkte(key);
    // The stored 5 is read as points here and its tendency plays no part.
    EXPECT_EQ(punkte.slider()->step(), 5);
    PlumeSliderNotenOberstufe neu(std::nullopt);
    EXPECT_EQ(neu.slider()->step(), 8);
    QKeyEvent rechts(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier);
    QApplication::sendEvent(neu.slider(), &rechts);
    EXPECT_EQ(temp().get("schnellePunkte").asInt(), 9);
}

TEST_F(PlumeSliderTest, WeightSliderStart)
{
    // Steps are quarters, held between 1 and 4. A preset of -1 stands for none: then the stored
    // weight counts, and a missing one gives 1.0. Values out of range land on the nearest end, so
    // 2.0 becomes step 4 and 0.1 becomes step 1.
    const struct {
        double preset;
        std::optional<double> gespeichert;
        int step;
        const char* text;
    } faelle[] = {
        {0.75, 0.25, 3, "0.75"}, {0.5, 1.0, 2, "0.5"},  {-1, 0.75, 3, "0.75"}, {-1, std::nullopt, 4, "1.0"},
        {-1, 2.0, 4, "1.0"},     {2.0, 0.25, 4, "1.0"}, {-1, 0.1, 1, "0.25"},
    };
    for (const auto& f : faelle) {
        if (f.gespeichert)
            temp().put("gewichtEinschaetzung", *f.gespeichert);
        else
            temp().deleteKey("gewichtEinschaetzung");
        PlumeSliderGewicht slider(f.preset);
        EXPECT_EQ(slider.slider()->step(), f.step) << f.preset;
        EXPECT_EQ(slider.gewicht(), f.step / 4.0);
        EXPECT_EQ(slider.slider()->handleText(), QString::fromLatin1(f.text));
        EXPECT_FALSE(slider.bewegt());
    }
    temp().put("gewichtEinschaetzung", 1.0);
    PlumeSliderGewicht slider(-1);
    QKeyEvent links(QEvent::KeyPress, Qt::Key_Left, Qt::NoModifier);
    QApplication::sendEvent(slider.slider(), &links);
    EXPECT_TRUE(slider.bewegt());
    EXPECT_EQ(temp().get("gewichtEinschaetzung").asDouble(), 0.75);
    EXPECT_EQ(slider.gewicht(), 0.75);
}

TEST_F(PlumeSliderTest, CriterionSliderProtocol)
{
    // True in active_n means that criterion n is switched off, so this is a leftover which the new
    // slider has to clear.
    temp().put("active_2", true);
    {
        PlumeSliderPoints slider(5, QStringLiteral("ReferatStruktur"), 3, std::nullopt);
        EXPECT_EQ(temp().get("ReferatStruktur").asDouble(), 2.5) << "half the maximum, not made whole";
        for (int n = 1; n <= 6; ++n)
            EXPECT_FALSE(temp().get(tempkeys::active(n)).asBool()) << "a new entry switches every criterion on";
        EXPECT_TRUE(slider.slider()->isEnabled());
        temp().put("active_3", true);
        // Without this turn the slider would not yet have seen the change and would still be
        // enabled.
        test::nextTurns();
        EXPECT_FALSE(slider.slider()->isEnabled());
        temp().put("active_3", false);
        test::nextTurns();
        EXPECT_TRUE(slider.slider()->isEnabled());
        slider.slider()->setStep(29);
        QKeyEvent rechts(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier);
        QApplication::sendEvent(slider.slider(), &rechts);
        EXPECT_EQ(temp().get("ReferatStruktur").asDouble(), 3.0);
        EXPECT_FALSE(temp().get("wasdragged3").asBool());
    }
    for (int n = 1; n <= 6; ++n)
        EXPECT_TRUE(temp().get(tempkeys::wasdragged(n)).asBool()) << "set when the slider goes";

    PlumeSliderPoints zehn(10, QStringLiteral("BeobachtungQualitaet"), 1, std::nullopt);
    zehn.slider()->setStep(72);
    QKeyEvent rechts(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier);
    QApplication::sendEvent(zehn.slider(), &rechts);
    // The doubles are compared exactly: 73 tenths must give the same double as the literal 7.3, so
    // no rounding error may build up on the way.
    EXPECT_EQ(temp().get("BeobachtungQualitaet").asDouble(), 7.3);
}

TEST_F(PlumeSliderTest, EditedCriterionShowsTheStoredRating)
{
    const QString key = storeEntry(2, QString());
    temp().put("active_1", true);
    // Ratings are shown in tenths: 7.5 becomes step 75 and 1.5 becomes step 15. The second
    // criterion falls back to 4 / 2 = 2.0, which is step 20.
    PlumeSliderPoints eins(10, QStringLiteral("BeobachtungQualitaet"), 1, key);
    PlumeSliderPoints sechs(10, QStringLiteral("BeobachtungQualitaet1"), 6, key);
    PlumeSliderPoints zwei(4, QStringLiteral("BeobachtungEffektivitaet"), 2, key);
    EXPECT_EQ(eins.slider()->step(), 75);
    EXPECT_EQ(sechs.slider()->step(), 15);
    EXPECT_EQ(zwei.slider()->step(), 20) << "no stored rating: half the maximum";
    EXPECT_EQ(temp().get("BeobachtungQualitaet").asDouble(), 5.0) << "tempbox keeps half until the first change";
    EXPECT_TRUE(temp().get("active_1").asBool()) << "an edit leaves the switches alone";
    EXPECT_FALSE(eins.slider()->isEnabled());
}

} // namespace
} // namespace kobrix
