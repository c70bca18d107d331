/*
 * Checks the pupil info panel against a fixture school year: entries go straight into the register
 * box, then the panel's counts, rows and stored settings are read back. The panel picks up outside
 * register changes in a later turn of the event loop, so the tests call nextTurns() before
 * reading. Dialogs are answered through DialogRunner, so an answer has to be queued before the
 * call that asks. Answers and hub hooks are global and are cleared before and after each test.
 */
#include "app/support/screen_test_helpers.h"
#include "app/support/year_fixture.h"
#include "models/box_values.h"
#include "models/records/record_keys.h"
#include "screens/klasse/hub_hooks.h"
#include "screens/schuelerinfo/create_schuelerinfo.h"
#include "screens/schuelerinfo/schuelerinfo_widget.h"

#include <QLabel>

#include <gtest/gtest.h>

using namespace kobrix;
using namespace kobrix::test;

namespace {

class SchuelerInfoPanelTest : public YearFixture {
protected:
    void SetUp() override
    {
        YearFixture::SetUp();
        DialogRunner::clearAnswers();
        hubHooks() = {};
        openClass(0); // 5a: pupils 1000 to 1002
    }
    void TearDown() override
    {
        // Queued answers and hooks can hold references to a test's locals, so they must be gone
        // before the next test runs.
        DialogRunner::clearAnswers();
        hubHooks() = {};
        YearFixture::TearDown();
    }

    static wisp::Box<KlassenbuchEintrag> register_() { return wisp::Wisp().box<KlassenbuchEintrag>("klassenbuchbox"); }

    // Writes one entry for a day in May 2025 under the key of date, pupil and `art`. A negative
    // `anzahl` makes a reset entry, whose eintragID stays unset.
    static void eintrag(qint64 sid, int tag, qint64 art, qint64 anzahl = 1)
    {
        auto e = std::make_shared<KlassenbuchEintrag>(sid, RecordDateTime::startOfDay(QDate(2025, 5, tag)), art);
        e->anzahl = anzahl;
        const QString key = klassenbuchKey(*e->datum, sid, art);
        if (anzahl >= 0)
            e->eintragID = key;
        register_().put(key.toStdString(), e);
    }

    void thema(std::size_t klasse, int tag, const char* inhalt) const
    {
        auto t = std::make_shared<Stundenthema>();
        t->content = QString::fromUtf8(inhalt);
        t->datum = RecordDateTime::startOfDay(QDate(2025, 5, tag));
        t->klassenID = classes[klasse]->klassenID;
        wisp::Wisp()
            .box<Stundenthema>("stundenthemabox")
            .put(stundenthemaKey(*classes[klasse]->klassenID, QDate(2025, 5, tag)).toStdString(), t);
    }
};

} // namespace

TEST_F(SchuelerInfoPanelTest, CountsWithTheCarryAndFollowsTheRegister)
{
    // The five positive entries of art 1 give the total of 5, and the -2 of 4 May is carried into
    // the count: 5 - 2 = 3. The reset is not a row itself, and the joker of art 3 appears in none
    // of the six lists.
    eintrag(1000, 2, 1);
    eintrag(1000, 5, 1);
    eintrag(1000, 4, 1, -2);
    for (int tag : {12, 13, 14})
        eintrag(1000, tag, 1);
    eintrag(1000, 6, 3); // a joker
    SchuelerInfoWidget panel(1000);
    nextTurns();
    EXPECT_EQ(panel.zaehlText(0), QStringLiteral("Fehltage:  3  \n(gesamt: 5)"));
    EXPECT_EQ(panel.zeilen(0).size(), 5);
    for (int k = 1; k < 6; ++k)
        EXPECT_TRUE(panel.zeilen(k).isEmpty()) << k;

    DialogRunner::setNextAnswer(int(QDialog::Accepted)); // "Ja"
    panel.deleteEintrag(1, 1);                           // 05.05., counted before the reset
    EXPECT_EQ(panel.zaehlText(0), QStringLiteral("Fehltage:  2  \n(gesamt: 4)"));

    // An entry written by someone else (the register's follow-up dialog) shows at once.
    eintrag(1000, 20, 7);
    nextTurns();
    EXPECT_EQ(panel.zaehlText(5), QStringLiteral("Folgen aus Fehlverhalten:  1"));
    // Art 7 is shown in list 5, and so is art 6 in the tile test below: the list index is not the
    // art.
    EXPECT_EQ(panel.zeilen(5), QStringList{QStringLiteral("20.05.: ")});
}

TEST_F(SchuelerInfoPanelTest, AnAbsenceShowsItsOwnClassesTopic)
{
    thema(1, 12, "Balladen"); // 7b, another class on that day, sorts first
    thema(0, 12, "Bruchrechnung");
    // 12 May has a topic in both classes and must show the one of 5a, the pupil's class. 13 May
    // has none, so its row is the date alone.
    eintrag(1000, 12, 1);
    eintrag(1000, 13, 1);
    SchuelerInfoWidget panel(1000);
    nextTurns();
    EXPECT_EQ(panel.zeilen(0), (QStringList{QStringLiteral("12.05.25\nBruchrechnung"), QStringLiteral("13.05.25")}));
    // The panel of the weekly report shows dates only.
    SchuelerInfoWidgetOhneNoten ohne(1000);
    nextTurns();
    EXPECT_EQ(ohne.zeilen(0), (QStringList{QStringLiteral("12.05.25"), QStringLiteral("13.05.25")}));
    EXPECT_NE(ohne.findChild<QLabel*>(QStringLiteral("info3")), nullptr);
    EXPECT_EQ(ohne.findChild<QWidget*>(QStringLiteral("notenblatt")), nullptr);
    EXPECT_EQ(ohne.findChild<QLabel*>(QStringLiteral("hinweis"))->text(),
              QStringLiteral("            Zählung zurücksetzen - eintragen - löschen  "));
}

TEST_F(SchuelerInfoPanelTest, DeletingTheSecondOfThreeReopensWithTwo)
{
    for (int tag : {2, 5, 9})
        eintrag(1001, tag, 4);
    // Both variables live outside the answers because the second answer runs after the first has
    // returned and still writes to them by reference.
    QStringList reopened;
    int panels = 0;
    DialogRunner::setNextAnswer([&](QDialog& dialog) {
        ++panels;
        auto* panel = dialog.findChild<SchuelerInfoWidget*>();
        DialogRunner::setNextAnswer(int(QDialog::Rejected)); // "Abbrechen" first
        panel->deleteEintrag(1, 4);
        EXPECT_EQ(panel->zeilen(2).size(), 3);
        DialogRunner::setNextAnswer(int(QDialog::Accepted));
        panel->deleteEintrag(1, 4);
        // The reopened panel is looked at in its turn.
        DialogRunner::setNextAnswer([&](QDialog& again) {
            ++panels;
            reopened = again.findChild<SchuelerInfoWidget*>()->zeilen(2);
            return int(QDialog::Accepted);
        });
        return dialog.result();
    });
    QWidget context;
    createSchuelerInfo(&context, 1001);
    // The reopening is put off to a later turn: one panel has run when createSchuelerInfo()
    // returns, the second runs in nextTurns().
    EXPECT_EQ(panels, 1);
    nextTurns();
    EXPECT_EQ(panels, 2);
    EXPECT_EQ(reopened, (QStringList{QStringLiteral("02.05.25"), QStringLiteral("09.05.25")}));
}

TEST_F(SchuelerInfoPanelTest, TileTapOpensTheRegisterDialogAndDefaultsAreWritten)
{
    auto settings = wisp::Wisp().box("settingsboxKlasse");
    settings.put("notenFontSize", 20.0);
    std::vector<std::pair<qint64, qint64>> asked;
    hubHooks().auswahlKlassenbuchRuecksetzen = [&](QWidget*, qint64 sid, qint64 art) {
        asked.emplace_back(sid, art);
        eintrag(sid, 21, art == 6 ? 6 : art);
    };
    SchuelerInfoWidget panel(1002);
    nextTurns();
    // The fallback is the opposite of the expected value, so a missing key fails the check instead
    // of passing by default.
    EXPECT_TRUE(boolOf(settings.get("notenMenu"), false));
    EXPECT_EQ(settings.get("notenFontSize").asDouble(), 20.0);
    EXPECT_FALSE(boolOf(settings.get("zeigeDeaktivierte"), true)); // the class opening's value stays
    EXPECT_FALSE(settings.get("LastNotenEintragDatum").isNull());
    click(panel.findChild<QWidget*>(QStringLiteral("kachel5")));
    EXPECT_EQ(asked, (std::vector<std::pair<qint64, qint64>>{{1002, 6}}));
    EXPECT_EQ(panel.zaehlText(5), QStringLiteral("Folgen aus Fehlverhalten:  1"));

    SchuelerInfoWidget unknown(4711);
    EXPECT_EQ(unknown.findChild<QLabel*>(QStringLiteral("name"))->text(), QString());
}
