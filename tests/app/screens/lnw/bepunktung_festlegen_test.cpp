/*
 * Checks the form that sets tasks, subtasks and maximum points of an assessment, and what a change
 * does to points already entered. Choices in its combo boxes go straight to the stored LNW and to
 * the pupils' grids in schriftlichbox, without waiting for OK. The variants haupttermin and
 * nachtermin work on separate pairs, aufgaben with einzelpunkte and aufgabenNT with
 * einzelpunkteNT, and the tests watch that the other pair stays as it was. Labels follow two style
 * settings of the class.
 */
#include "app/support/class_boxes_fixture.h"
#include "app/support/screen_test_helpers.h"
#include "models/box_keys.h"
#include "models/lnw/create_lnw.h"
#include "models/records/record_keys.h"
#include "screens/lnw/bepunktung_festlegen.h"
#include "ui/shell/dialog_runner.h"

#include <QComboBox>
#include <QLabel>
#include <QToolButton>

using namespace kobrix;
using namespace kobrix::test;

namespace {

class BepunktungTest : public ClassBoxesFixture {
protected:
    void SetUp() override
    {
        ClassBoxesFixture::SetUp();
        DialogRunner::clearAnswers();
        // Pupils come first: saving the assessment creates their entries, and eintrag further down
        // needs an entry that exists.
        for (qint64 sid : {1, 2, 3})
            addPupil(sid, QStringLiteral("S%1").arg(sid), QStringLiteral("V"));
        LnwFormDaten daten;
        daten.datum = RecordDateTime::startOfDay(QDate(2025, 3, 4));
        id = lnwSpeichern(daten, std::nullopt);
        // The make-up list starts as a copy of the main one, 3 tasks of 3 subtasks with 2 points
        // each, so a later difference comes from the form.
        lnwAendern(id, [](LNW& l) {
            l.modus = false;
            l.aufgabenNT = l.aufgaben;
        });
        // Pupil 1 has points everywhere on the main date; pupil 2 writes at
        // the make-up date; pupil 3 has no make-up grid.
        eintrag(1, [](NotenSchriftlichEintrag& e) {
            e.einzelpunkte = NumberGrid{{1, 2, 2}, {0.5, 1, 2}, {2, 2, 1.5}};
            e.einzelpunkteNT = NumberGrid{{-1, -1, -1}, {-1, -1, -1}, {-1, -1, -1}};
        });
        eintrag(2, [](NotenSchriftlichEintrag& e) {
            e.nachschrift = true;
            e.einzelpunkteNT = NumberGrid{{2, 2, 2}, {1, 1, 1}, {0, 0, 0}};
        });
    }
    void TearDown() override
    {
        // The form goes before the base fixture tears down, while the boxes it works on are still
        // there.
        m_body.reset();
        DialogRunner::clearAnswers();
        ClassBoxesFixture::TearDown();
    }

    static wisp::Box<NotenSchriftlichEintrag> eintraege()
    {
        return wisp::Wisp().box<NotenSchriftlichEintrag>("schriftlichbox");
    }
    // Changes a copy and puts that back, so an object fetched earlier keeps its old values.
    void eintrag(qint64 sid, const std::function<void(NotenSchriftlichEintrag&)>& change) const
    {
        const std::string key = schriftlichKey(id, sid).toStdString();
        auto e = std::make_shared<NotenSchriftlichEintrag>(*eintraege().get(key));
        change(*e);
        eintraege().put(key, e);
    }
    std::shared_ptr<NotenSchriftlichEintrag> von(qint64 sid) const
    {
        return eintraege().get(schriftlichKey(id, sid).toStdString());
    }
    std::shared_ptr<LNW> lnw() const { return wisp::Wisp().box<LNW>("lnwbox").get(id.toStdString()); }
    // A key that was never written gives false too, since nothing but a stored true compares
    // equal.
    bool festgelegt() const { return settings().get(klassekeys::bepunktungFestgelegtKey(id)) == wisp::Value(true); }

    BepunktungFestlegen& body(const BepunktungVariante& variante)
    {
        m_body = std::make_unique<BepunktungFestlegen>(variante, id, QSize(1280, 800));
        m_body->resize(900, 444);
        m_body->show();
        return *m_body;
    }
    // Picks the choice with this data in the selector found by name within `within`.
    static void waehle(QWidget* within, const char* name, const QVariant& data)
    {
        auto* box = within->findChild<QComboBox*>(QString::fromLatin1(name));
        ASSERT_TRUE(box) << name;
        const int index = box->findData(data);
        ASSERT_GE(index, 0) << name;
        box->setCurrentIndex(index);
        // Qt sends activated for a user's choice, not for setCurrentIndex, so it is emitted by
        // hand. nextTurns then lets queued work run before the test looks at the result.
        emit box->activated(index);
        nextTurns();
    }
    // Looked up anew on each call, as a change in the form can remove rows; a row that is gone
    // gives null.
    QWidget* zeile(int i) const { return m_body->findChild<QWidget*>(QStringLiteral("aufgabe%1").arg(i)); }

    QString id;
    std::unique_ptr<BepunktungFestlegen> m_body;
};

TEST_F(BepunktungTest, FewerTasksDropTheirPointsAtOnceEvenWhenLeftByTheBackArrow)
{
    body(bepunktung::haupttermin());
    EXPECT_EQ(m_body->findChild<QLabel*>(QStringLiteral("gesamt"))->text(), QStringLiteral("gesamt: 18.0 BE"));
    waehle(m_body.get(), "anzahlAufgaben", 2);
    EXPECT_TRUE(festgelegt());
    EXPECT_EQ(lnw()->aufgaben.size(), 2);
    EXPECT_EQ(von(1)->einzelpunkte, (NumberGrid{{1, 2, 2}, {0.5, 1, 2}}));
    // The row goes from empty grids as well, so that the grid keeps the shape of the task list.
    EXPECT_EQ(von(3)->einzelpunkte, (NumberGrid{{-1, -1, -1}, {-1, -1, -1}}));
    // The make-up side is untouched.
    EXPECT_EQ(lnw()->aufgabenNT->size(), 3);
    EXPECT_EQ(von(2)->einzelpunkteNT->size(), 3);
    EXPECT_FALSE(zeile(2));
    // The cut is stored by now, so leaving by the arrow brings nothing back.
    m_body->findChild<QToolButton*>(QStringLiteral("back"))->click();
    EXPECT_EQ(von(1)->einzelpunkte->size(), 2);
}

TEST_F(BepunktungTest, MoreSubtasksComeWithThreePointsAndEmptyCellsAndLoweredMaximaKeepPoints)
{
    body(bepunktung::haupttermin());
    waehle(zeile(0), "anzahlTeilaufgaben", 5);
    EXPECT_EQ(lnw()->aufgaben[0], (NumberList{2, 2, 2, 3, 3}));
    // Two new subtasks of 3 points each: 18 + 6 = 24. The matching new cells in the grids are -1,
    // which means empty and not zero points.
    EXPECT_EQ(m_body->findChild<QLabel*>(QStringLiteral("gesamt"))->text(), QStringLiteral("gesamt: 24.0 BE"));
    EXPECT_EQ(von(1)->einzelpunkte->at(0), (NumberList{1, 2, 2, -1, -1}));
    EXPECT_EQ(von(2)->einzelpunkte->at(0), (NumberList{-1, -1, -1, -1, -1}));

    // 3.5 already exceeds the maximum of 2; lowering that to 1 neither caps nor clears it.
    eintrag(1, [](NotenSchriftlichEintrag& e) { (*e.einzelpunkte)[1][2] = 3.5; });
    waehle(zeile(1), "maximum2", 1.0);
    EXPECT_EQ(lnw()->aufgaben[1][2], 1.0);
    EXPECT_EQ(von(1)->einzelpunkte->at(1).at(2), 3.5);
    waehle(zeile(1), "maximum0", 0.0);
    // From 24, 1 goes for the maximum lowered from 2 to 1 and 2 for the one set to 0, which leaves
    // 21.
    EXPECT_EQ(m_body->findChild<QLabel*>(QStringLiteral("gesamt"))->text(), QStringLiteral("gesamt: 21.0 BE"));
}

TEST_F(BepunktungTest, TheMakeUpDialogEditsOnlyTheMakeUpSideAndMarksOnlyAtOk)
{
    const auto vorher = *lnw();
    const auto grid1 = von(1)->einzelpunkte;
    body(bepunktung::nachtermin());
    EXPECT_FALSE(m_body->findChild<QWidget*>(QStringLiteral("anpassen")));
    waehle(m_body.get(), "anzahlAufgaben", 4);
    // The main variant sets this mark with the first choice; here it waits for saveForm.
    EXPECT_FALSE(festgelegt());
    EXPECT_EQ(lnw()->aufgaben, vorher.aufgaben);
    EXPECT_EQ(lnw()->aufgabenNT->size(), 4);
    EXPECT_EQ(lnw()->aufgabenNT->at(3), (NumberList{3, 3, 3}));
    EXPECT_EQ(von(1)->einzelpunkte, grid1);
    EXPECT_EQ(von(2)->einzelpunkteNT->at(3), (NumberList{-1, -1, -1}));
    EXPECT_EQ(von(2)->einzelpunkteNT->at(0), (NumberList{2, 2, 2}));
    EXPECT_FALSE(von(3)->einzelpunkteNT); // no make-up grid: left as it is
    m_body->saveForm();
    EXPECT_TRUE(festgelegt());
}

TEST_F(BepunktungTest, LabelsFollowTheClassStyles)
{
    settings().put("darstellungAufgabe1", 3);
    settings().put("darstellungAufgabe2", 5);
    body(bepunktung::haupttermin());
    const auto text = [](QWidget* w, const char* name) {
        return w->findChild<QLabel*>(QString::fromLatin1(name))->text();
    };
    // The first setting styles the tasks, the second the subtasks, each with its own codes:
    // capital letters are 3 for tasks but 5 for subtasks.
    EXPECT_EQ(text(zeile(0), "aufgabenName"), QStringLiteral("Aufgabe A:   "));
    EXPECT_EQ(text(zeile(1), "aufgabenName"), QStringLiteral("Aufgabe B:   "));
    EXPECT_EQ(text(zeile(0), "teilaufgabe0"), QStringLiteral("A. "));
    EXPECT_EQ(text(zeile(0), "teilaufgabe1"), QStringLiteral("B. "));
    EXPECT_EQ(zeile(0)->findChild<QComboBox*>(QStringLiteral("anzahlTeilaufgaben"))->currentText(),
              QStringLiteral("A-C"));

    // The numbering dialog writes a missing style as 1 and stores a choice at once.
    settings().deleteKey("darstellungAufgabe2");
    DialogRunner::setNextAnswer([](QDialog& d) {
        auto* box = d.findChild<QComboBox*>(QStringLiteral("darstellungAufgabe1"));
        // Sends index 1 without moving the box, and 2 is stored: the style is the index plus one.
        emit box->activated(1);
        return int(QDialog::Accepted);
    });
    nummerierungAnpassen(nullptr);
    EXPECT_EQ(settings().get("darstellungAufgabe1"), wisp::Value(2));
    EXPECT_EQ(settings().get("darstellungAufgabe2"), wisp::Value(1));
    nextTurns();
    // The form was open all along and relabels itself once the event loop has run: 2 gives II for
    // tasks, 1 gives b for subtasks.
    EXPECT_EQ(text(zeile(1), "aufgabenName"), QStringLiteral("Aufgabe II:   "));
    EXPECT_EQ(text(zeile(0), "teilaufgabe1"), QStringLiteral("b. "));
}

TEST_F(BepunktungTest, TheDialogsOpenForTheirDate)
{
    for (const bool nt : {false, true}) {
        DialogRunner::setNextAnswer([nt](QDialog& d) {
            EXPECT_EQ(d.objectName(),
                      nt ? QStringLiteral("BepunktungFestlegenNT") : QStringLiteral("BepunktungFestlegenNeu"));
            auto* b = d.findChild<BepunktungFestlegen*>();
            EXPECT_EQ(b->aufgaben().size(), 3);
            EXPECT_EQ(d.findChild<QLabel*>(QStringLiteral("title"))->text(),
                      QStringLiteral("Aufgaben und Bepunktung festlegen"));
            return int(QDialog::Rejected);
        });
        nt ? createBepunktungFestlegenNT(nullptr, id) : createBepunktungFestlegenNeu(nullptr, id);
    }
    // Proves that both dialogs opened and took their answers; otherwise the checks inside the
    // lambda could be skipped unnoticed.
    EXPECT_EQ(DialogRunner::pendingAnswers(), 0);
    EXPECT_FALSE(festgelegt());
}

} // namespace
