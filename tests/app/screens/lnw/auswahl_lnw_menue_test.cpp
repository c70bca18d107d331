/*
 * Drives the menu that fixes the mode of an assessment through the tiles nurNoten, aufgabenPunkte
 * and pruefungsteile. The tests prepare records in the boxes, tap a tile through tippe and check
 * the stored LNW, the grey tiles or the screen on top of the navigator. What is already stored
 * decides the path: a grade brings a question first, points keep the task lists, and a mode once
 * set refuses the other tiles.
 */
#include "app/support/noten_fixture.h"
#include "app/support/screen_test_helpers.h"
#include "models/box_keys.h"
#include "models/lnw/create_lnw.h"
#include "models/restartable_timer.h"
#include "platform/timer_backend.h"
#include "screens/lnw/auswahl_lnw_menue.h"
#include "screens/lnw/lnw_auswertung_screen.h"
#include "ui/shell/dialog_runner.h"
#include "ui/shell/navigator.h"

#include <QLabel>
#include <QPushButton>
#include <QToolButton>

#include <gtest/gtest.h>

namespace kobrix {
namespace {

// Starts with an assessment that has no mode and whose two task lists differ, 5.0 and 6.0, so a
// test can tell which one was replaced. The results hold -1, which counts as no grade.
class AuswahlLnwMenueTest : public test::NotenFixture {
protected:
    void SetUp() override
    {
        NotenFixture::SetUp();
        DialogRunner::clearAnswers();
        for (int sid = 1; sid <= 2; ++sid)
            addPupil(sid, QStringLiteral("N%1").arg(sid), QStringLiteral("V%1").arg(sid));
        auto l = lnw(kId, tag(2024, 12, 2), 2, QStringLiteral("KA"));
        l->aufgaben = {{5.0}};
        l->aufgabenNT = NumberGrid{{6.0}};
        lnwbox().put(kId.toStdString(), l);
        for (int sid = 1; sid <= 2; ++sid)
            ergebnis(*l, sid, -1);
        navigator.push(hub);
    }
    void TearDown() override
    {
        DialogRunner::clearAnswers();
        NotenFixture::TearDown();
    }

    // Taps `tile` in the menu; `danach` answers the dialog that follows, if any.
    void tippe(const char* tile, std::function<int(QDialog&)> danach = {})
    {
        // The menu's answer is queued first because it opens first. It notes the grey state before
        // the click, as the click may end the dialog.
        DialogRunner::setNextAnswer([tile, &grau = grau](QDialog& d) {
            auto* k = d.findChild<QToolButton*>(QString::fromLatin1(tile));
            EXPECT_NE(k, nullptr);
            for (auto* t : d.findChildren<QToolButton*>())
                if (t->property("grau").isValid())
                    grau[t->objectName()] = t->property("grau").toBool();
            k->click();
            return d.result() == QDialog::Accepted ? QDialog::Accepted : QDialog::Rejected;
        });
        if (danach)
            DialogRunner::setNextAnswer(std::move(danach));
        auswahlLnwMenue(hub, kId, timer);
        // Drops danach if no second dialog came, so that it cannot answer a later one.
        DialogRunner::clearAnswers();
    }
    static std::shared_ptr<LNW> gespeichert() { return lnwbox().get(kId.toStdString()); }
    static void setzeNote(qint64 sid, qint64 note, NumberGrid punkte = {{-1.0}}, bool geloescht = false)
    {
        auto e = schriftlichbox().get(schriftlichKey(kId, sid).toStdString());
        e->note = note;
        e->einzelpunkte = punkte;
        e->geloescht = geloescht;
        speichere(e);
    }
    bool hostOffen() const { return qobject_cast<LnwAuswertungScreen*>(navigator.top()) != nullptr; }

    static inline const QString kId = QStringLiteral("2024-11-20 10:00:00.0002_2");
    FakeTimerBackend backend;
    // Refers to backend and so has to be declared after it; members are destroyed in reverse
    // order.
    RestartableTimer timer{10, backend};
    Navigator navigator;
    QWidget* hub = new QWidget;
    std::map<QString, bool> grau;
};

TEST_F(AuswahlLnwMenueTest, ANewAssessmentHasNothingGreyAndTakesGradesOnly)
{
    QString geoeffnet;
    tippe("nurNoten", [&geoeffnet](QDialog& d) {
        geoeffnet = d.objectName();
        return QDialog::Rejected;
    });
    for (const auto& [name, g] : grau)
        EXPECT_FALSE(g) << name.toStdString();
    EXPECT_FALSE(geoeffnet.isEmpty()) << "the whole-class entry opened";
    // Asks whether modus holds a value at all; a stored false would fail here too.
    EXPECT_FALSE(gespeichert()->modus);
}

TEST_F(AuswahlLnwMenueTest, GradesEnteredAskBeforeAnEvaluationAndOnlyNeinCancels)
{
    setzeNote(1, 3);
    struct Fall {
        const char* kachel;
        const char* antwort; // "no", "yes" or "" (Escape)
        std::optional<bool> modus;
    };
    // Escape comes last because it lets the choice go through and sets modus to false, while the
    // two refusals before it leave modus unset.
    const Fall faelle[] = {
        {"aufgabenPunkte", "no", std::nullopt}, {"pruefungsteile", "no", std::nullopt}, {"aufgabenPunkte", "", false}};
    for (const Fall& f : faelle) {
        // Both answers return Rejected, so the click on noButton is what tells a refusal from
        // Escape.
        tippe(f.kachel, [&f](QDialog& d) {
            if (QString::fromLatin1(f.antwort) == QStringLiteral("no"))
                d.findChild<QPushButton*>(QStringLiteral("noButton"))->click();
            return QDialog::Rejected;
        });
        EXPECT_EQ(gespeichert()->modus, f.modus) << f.kachel << " " << f.antwort;
    }
    const auto l = gespeichert();
    EXPECT_EQ(l->aufgaben, standardAufgaben()) << "field 7 the default";
    EXPECT_EQ(l->aufgabenNT, NumberGrid{{6.0}}) << "field 9 untouched";
    EXPECT_TRUE(hostOffen());
}

TEST_F(AuswahlLnwMenueTest, AModeOnceSetRefusesTheOthersAndKeepsListsWithPoints)
{
    tippe("aufgabenPunkte");
    ASSERT_TRUE(hostOffen());
    EXPECT_EQ(gespeichert()->modus, false);
    EXPECT_EQ(gespeichert()->aufgaben, standardAufgaben());
    // Without a grade both lists get the default; in the test above, with a grade stored,
    // aufgabenNT kept its 6.0.
    EXPECT_EQ(gespeichert()->aufgabenNT, standardAufgaben());
    navigator.pop();

    struct Fall {
        const char* kachel;
        bool hinweis;
    };
    for (const Fall& f : {Fall{"nurNoten", true}, Fall{"pruefungsteile", true}}) {
        QString text;
        tippe(f.kachel, [&text](QDialog& d) {
            if (auto* t = d.findChild<QLabel*>(QStringLiteral("text")))
                text = t->text();
            return QDialog::Accepted;
        });
        EXPECT_TRUE(grau[QString::fromLatin1(f.kachel)]) << f.kachel;
        EXPECT_TRUE(text.contains(QStringLiteral("LNW bitte löschen"))) << f.kachel;
        EXPECT_EQ(gespeichert()->modus, false);
    }

    // Points present: the lists stay.
    auto l = std::make_shared<LNW>(*gespeichert());
    l->aufgaben = {{4.0, 4.0}};
    lnwbox().put(kId.toStdString(), l);
    // One real value is enough to count as points: 1.5 beside an empty cell, -1. The grade stays
    // at -1, so no question gets in the way.
    setzeNote(2, -1, {{1.5, -1.0}});
    tippe("aufgabenPunkte");
    EXPECT_EQ(gespeichert()->aufgaben, (NumberGrid{{4.0, 4.0}}));

    // The exam parts fixed before: both lists replaced, that key false.
    settings().put(klassekeys::bepunktungFsFestgelegtKey(kId), true);
    tippe("aufgabenPunkte");
    EXPECT_EQ(gespeichert()->aufgaben, standardAufgaben());
    // The fallback is true, so an absent key would fail: false has to be stored.
    EXPECT_FALSE(boolOf(settings().get(klassekeys::bepunktungFsFestgelegtKey(kId)), true));
}

TEST_F(AuswahlLnwMenueTest, DiscardedEntriesCountForNeitherCheck)
{
    // Grade 3 and point 2.0 are present but marked geloescht. If they counted, the grade would
    // bring the question and the point would keep the list with 5.0.
    setzeNote(1, 3, {{2.0}}, true);
    tippe("aufgabenPunkte"); // no question: nothing counts
    EXPECT_EQ(gespeichert()->modus, false);
    EXPECT_EQ(gespeichert()->aufgaben, standardAufgaben());
}

} // namespace
} // namespace kobrix
