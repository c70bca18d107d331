/*
 * Runs the weekly plan on a small timetable and checks the path from timetable slots to entries,
 * and from text typed into an entry to the stored topic. Setting a date on the screen picks the
 * week. The plan then shows one entry per class and day, whose key joins the class ID and the
 * date, and typing or ticking writes the record under that key. Several tests hold on to an
 * entry's pointer across such steps, because the plan is expected to fill its widgets anew rather
 * than replace them.
 */
#include "app/support/class_boxes_fixture.h"
#include "app/support/screen_test_helpers.h"
#include "models/box_keys.h"
#include "models/records/record_keys.h"
#include "models/records/stundentafel_eintrag.h"
#include "screens/home/wochenplan_model.h"
#include "screens/home/wochenplan_screen.h"
#include "screens/home/wochenplan_widget.h"
#include "screens/stundenthema/edit_stundenplanung.h"
#include "styles/palette.h"
#include "ui/form_text_field.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QToolButton>

#include <cmath>
#include <gtest/gtest.h>

using namespace kobrix;
using namespace kobrix::test;

namespace {

class Wochenplan : public ClassBoxesFixture {
protected:
    void SetUp() override
    {
        ClassBoxesFixture::SetUp();
        DialogRunner::clearAnswers();
        auto& store = wisp::Wisp();
        // The number of these records sets how many bell rows the plan reads. Their content
        // doesn't matter here, so they stay empty.
        for (int i = 0; i < 6; ++i)
            store.box<StundentafelEintrag>("stundentafelbox").add(std::make_shared<StundentafelEintrag>());
        klasse->farbe = QStringLiteral("#FF2196F3");
        klasse->kurzbezeichnung = QStringLiteral("D7b");
        store.box<KlasseData>("klassenbox").putAt(0, klasse);
        auto andere = std::make_shared<KlasseData>();
        andere->klassenID = kAndere;
        andere->klassenname = QStringLiteral("8a");
        andere->fach = QStringLiteral("Mathe");
        andere->kurzbezeichnung = QStringLiteral("M8a");
        // This colour has neither the hash nor the alpha of the one above, so both spellings pass
        // through the plan. The colour test below expects 4C, AF, 50 from it.
        andere->farbe = QStringLiteral("4CAF50");
        store.box<KlasseData>("klassenbox").add(andere);
        // Thursday: 8a in periods 1 and 4, 7b in period 2, a duty and a cleared slot.
        slot(401, kAndere);
        slot(402, kKlasse);
        slot(403, std::nullopt, QStringLiteral("Pausenaufsicht"));
        slot(404, kAndere);
        // A cleared slot keeps its key but holds no record, so code walking the timetable has to
        // check for null before it reads a class.
        wisp::Wisp().box<StundenplanData>("stundenplanbox").put(std::int64_t(405), nullptr);
        slot(106, kKlasse);                         // beyond the six bell rows
        slot(101, QStringLiteral("9z§Gelöscht_1")); // a deleted class
        screen = std::make_unique<WochenplanScreen>();
        screen->resize(1280, 700);
        screen->show();
    }
    void TearDown() override
    {
        // The screen goes first, while the boxes it works on are still there; as a member it would
        // otherwise live on past the base class's TearDown.
        screen.reset();
        DialogRunner::clearAnswers();
        ClassBoxesFixture::TearDown();
    }
    // The key is the weekday times 100 plus the row, so 401 is on a Thursday. An empty dienst is
    // left unset in the record, which keeps a lesson apart from a duty.
    static void slot(int key, const OptText& klassenID, const QString& dienst = {})
    {
        auto s = std::make_shared<StundenplanData>();
        s->klassenID = klassenID;
        if (!dienst.isEmpty())
            s->dienst = dienst;
        wisp::Wisp().box<StundenplanData>("stundenplanbox").put(std::int64_t(key), s);
    }
    static wisp::Box<Stundenthema> themen() { return wisp::Wisp().box<Stundenthema>("stundenthemabox"); }
    WochenplanWidget* plan() { return screen->wochenplan(); }

    std::unique_ptr<WochenplanScreen> screen;
};

TEST_F(Wochenplan, ASundayShowsTheWeekThatBeganSixDaysBefore)
{
    screen->setDatum(QDateTime(QDate(2026, 3, 1), QTime(18, 30)), 1280);
    const char* kopf[] = {"Montag 23.02.", "Dienstag 24.02.", "Mittwoch 25.02.", "Donnerstag 26.02.", "Freitag 27.02."};
    for (int d = 0; d < 5; ++d)
        EXPECT_EQ(plan()->kopf(d)->text(), QString::fromUtf8(kopf[d]));
    EXPECT_EQ(plan()->montag(), QDate(2026, 2, 23));
    // Five slots lead to two entries: 8a stands in two of them but gets one entry at its first
    // place, and the duty and the cleared slot have no class to plan for.
    ASSERT_EQ(plan()->eintraege(3).size(), 2u);
    EXPECT_EQ(plan()->eintraege(3)[0]->klassenID(), kAndere);
    EXPECT_EQ(plan()->eintraege(3)[1]->klassenID(), kKlasse);
    // Day and month go into the key without leading zeros, unlike the 26.02. of the heading.
    // Padding them would miss the records already stored.
    EXPECT_EQ(plan()->eintraege(3)[0]->key(), QStringLiteral("8aMathe_1712345678909999&&26_2_2026"));
    EXPECT_EQ(plan()->eintraege(3)[0]->kuerzel()->text(), QStringLiteral("M8a"));
    // A divider parts the entries; none hangs under the last.
    EXPECT_TRUE(plan()->eintraege(3)[0]->trenner());
    EXPECT_FALSE(plan()->eintraege(3)[1]->trenner());
    EXPECT_TRUE(plan()->eintraege(0).empty()); // period 7 and a deleted class
    EXPECT_EQ(screen->kopfzeile()->text(), QStringLiteral("Das habe ich diese Woche geplant:"));

    // Only the timetable is emptied. Both classes are still in their box, so it is the lack of
    // lessons that brings up the other heading.
    wisp::Wisp().box<StundenplanData>("stundenplanbox").clear();
    screen->setDatum(QDateTime(QDate(2026, 3, 1), QTime(0, 0)), 1280);
    EXPECT_TRUE(screen->kopfzeile()->text().startsWith(QStringLiteral("Bitte lege zunächst Klassen an")));
    EXPECT_TRUE(plan()->eintraege(3).empty());
}

TEST_F(Wochenplan, TheClassesOfADayAndTheirColours)
{
    const auto plan = wisp::Wisp().box<StundenplanData>("stundenplanbox");
    EXPECT_EQ(getKlassenListe(plan, 6, 4), (QStringList{kAndere, kKlasse}));
    // The list still names the deleted class, while the plan showed no entry for it. Leaving it
    // out is therefore up to the caller.
    EXPECT_EQ(getKlassenListe(plan, 6, 1), (QStringList{QStringLiteral("9z§Gelöscht_1")}));
    // With seven rows instead of six, slot 106 comes into reach and its class joins the list, in
    // the order of the slots.
    EXPECT_EQ(getKlassenListe(plan, 7, 1), (QStringList{QStringLiteral("9z§Gelöscht_1"), kKlasse}));
    EXPECT_TRUE(getKlassenListe(plan, 6, 2).empty());
    const auto klassen = wisp::Wisp().box<KlasseData>("klassenbox");
    EXPECT_EQ(getKlassenColor(klassen, QStringLiteral("8a"), QStringLiteral("Mathe")), QColor(0x4C, 0xAF, 0x50));
    // Name and subject must both match. There is an 8a, but with Mathe, so Kunst falls back to
    // amber.
    EXPECT_EQ(getKlassenColor(klassen, QStringLiteral("8a"), QStringLiteral("Kunst")), palette::amber);
}

TEST_F(Wochenplan, TypingCreatesTheRecordThatTheTopicDialogShows)
{
    screen->setDatum(QDateTime(QDate(2026, 2, 26), QTime(9, 0)), 1280);
    WochenplanEintrag* eintrag = plan()->eintraege(3)[1];
    eintrag->thema()->setFocus();
    eintrag->thema()->insertPlainText(QStringLiteral("Kurzgeschichten"));
    const QString key = stundenthemaKey(kKlasse, QDate(2026, 2, 26));
    const auto stored = themen().get(key.toStdString());
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->content, QStringLiteral("Kurzgeschichten"));
    // The new record leaves its klassenID empty; the class can be told from the key alone. Code
    // that looks for a topic by this field would not find it.
    EXPECT_EQ(stored->klassenID, QString());
    EXPECT_EQ(stored->erledigt, false);
    // The date is stored as midnight, although the screen was set to 09:00, so the time of typing
    // leaves no mark on it.
    EXPECT_EQ(stored->datum->toQDateTime(), QDateTime(QDate(2026, 2, 26), QTime(0, 0)));

    // The dialog isn't told the day directly but takes it from the settings, so this has to be
    // written before it opens.
    write(settings(), klassekeys::kDatum, RecordDateTime::startOfDay(QDate(2026, 2, 26)));
    QString shown;
    // The answer must be waiting before the dialog is opened, as it runs while the dialog is up.
    // That is also the moment to copy the text, since the widget may be gone afterwards.
    DialogRunner::setNextAnswer([&](QDialog& dialog) {
        shown = dialog.findChild<EditStundenplanungWidget*>()->thema()->text();
        return int(QDialog::Rejected);
    });
    createEditPlanungScreen(screen.get());
    EXPECT_EQ(shown, QStringLiteral("Kurzgeschichten"));
}

TEST_F(Wochenplan, TickingKeepsHomeworkAndReminder)
{
    const QString key = stundenthemaKey(kKlasse, QDate(2026, 2, 26));
    auto record = std::make_shared<Stundenthema>();
    record->content = QStringLiteral("Balladen");
    record->klassenID = kKlasse;
    record->erledigt = true;
    record->hausaufgabe = QStringLiteral("Gedicht lernen");
    record->erinnerung = QStringLiteral("Hefte einsammeln");
    themen().put(key.toStdString(), record);
    screen->setDatum(QDateTime(QDate(2026, 2, 23), QTime(7, 0)), 1280);
    // Position 1 on Thursday is the fixture's own class, the one the record was stored for;
    // position 0 is 8a.
    WochenplanEintrag* eintrag = plan()->eintraege(3)[1];
    EXPECT_EQ(eintrag->thema()->toPlainText(), QStringLiteral("Balladen"));
    eintrag->haken()->click();
    // The record is fetched anew, so the check sees what is in the box and not the object the test
    // still holds.
    auto stored = themen().get(key.toStdString());
    EXPECT_EQ(stored->erledigt, false);
    EXPECT_EQ(stored->hausaufgabe, QStringLiteral("Gedicht lernen"));
    EXPECT_EQ(stored->erinnerung, QStringLiteral("Hefte einsammeln"));
    EXPECT_EQ(stored->klassenID, kKlasse);
    eintrag->haken()->click();
    EXPECT_EQ(themen().get(key.toStdString())->erledigt, true);
    // The same pointer shows that ticking didn't rebuild the entry, which would have cost a user
    // the focus and the cursor.
    EXPECT_EQ(plan()->eintraege(3)[1], eintrag);
}

TEST_F(Wochenplan, ALongTopicShrinksDownToNinePixelsAndGrowsBackAsTextGoes)
{
    screen->setDatum(QDateTime(QDate(2026, 2, 26), QTime(9, 0)), 1280);
    nextTurns();
    QPlainTextEdit* feld = plan()->eintraege(3)[0]->thema();
    // 0.85 * 18 is 15.3, so the full size is 15 pixels and the text has the range from 15 down to
    // 9 to shrink in.
    const int voll = int(std::lround(0.85 * 18)); // the column font of a 1280 window is 18
    feld->setPlainText(QStringLiteral("Bruchrechnung"));
    EXPECT_EQ(feld->font().pixelSize(), voll);
    feld->setPlainText(QStringLiteral("Bruchrechnung: Kürzen, Erweitern und Vergleichen von Brüchen"));
    const int kleiner = feld->font().pixelSize();
    EXPECT_LT(kleiner, voll);
    EXPECT_GE(kleiner, 9);
    // 400 letters without a space can't fit even at the smallest size, so this shows that the size
    // stops at 9 and goes no lower.
    feld->setPlainText(QString(400, u'x'));
    EXPECT_EQ(feld->font().pixelSize(), 9);
    feld->setPlainText(QStringLiteral("Bruchrechnung"));
    EXPECT_EQ(feld->font().pixelSize(), voll);
    // The shown size is stored text too: what was typed last is in the box.
    EXPECT_EQ(themen().get(stundenthemaKey(kAndere, QDate(2026, 2, 26)).toStdString())->content,
              QStringLiteral("Bruchrechnung"));
}

TEST_F(Wochenplan, ARefreshWhileTypingKeepsFocusCursorAndText)
{
    // A field can have the focus only in an active window. If the window can't be activated, the
    // focus checks below would say nothing, so the test stops here.
    ASSERT_TRUE(activate(screen.get()));
    screen->setDatum(QDateTime(QDate(2026, 2, 26), QTime(9, 0)), 1280);
    WochenplanEintrag* eintrag = plan()->eintraege(3)[0];
    QPlainTextEdit* feld = eintrag->thema();
    feld->setFocus();
    QTest::keyClicks(feld, QStringLiteral("Bruchrechnung"));
    QTextCursor c = feld->textCursor();
    // The cursor goes between Bruch and rechnung. A refresh that set the text again would move it,
    // and the X typed later would land somewhere else.
    c.setPosition(5);
    feld->setTextCursor(c);
    // The minute tick: the same field, its focus, cursor and text.
    screen->setDatum(QDateTime(QDate(2026, 2, 26), QTime(9, 1)), 1280);
    nextTurns();
    EXPECT_EQ(plan()->eintraege(3)[0], eintrag);
    EXPECT_TRUE(feld->hasFocus());
    EXPECT_EQ(feld->textCursor().position(), 5);
    QTest::keyClicks(feld, QStringLiteral("X"));
    const std::string key = stundenthemaKey(kAndere, QDate(2026, 2, 26)).toStdString();
    EXPECT_EQ(themen().get(key)->content, QStringLiteral("BruchXrechnung"));
    // A week back shows that week's (empty) topic in the same field, and forth again.
    screen->setDatum(QDateTime(QDate(2026, 2, 19), QTime(9, 1)), 1280);
    EXPECT_EQ(plan()->eintraege(3)[0], eintrag);
    EXPECT_EQ(feld->toPlainText(), QString());
    screen->setDatum(QDateTime(QDate(2026, 2, 26), QTime(9, 2)), 1280);
    EXPECT_EQ(feld->toPlainText(), QStringLiteral("BruchXrechnung"));
    EXPECT_TRUE(feld->hasFocus());
    // Text set on a field from outside is stored, as the test above shows, so the plan has to keep
    // its own filling of the fields apart from that. Otherwise the visit to 19 February would have
    // left a second, empty record.
    EXPECT_EQ(themen().length(), 1u); // showing another week writes nothing
}

} // namespace
