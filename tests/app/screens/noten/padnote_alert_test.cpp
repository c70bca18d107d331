/*
 * Answers a modal dialog from code and compares the three places its outcome shows: the return
 * value, the pupil's stored paednote flag and the texts in the dialog. A test queues an answer
 * with DialogRunner::setNextAnswer and then calls padnoteAlert, which runs into that answer
 * instead of waiting for a user. A queued callback gets the dialog itself, so it can read labels
 * and click buttons before it returns the result code. The answer has to be queued before the
 * call.
 */
#include "app/support/class_boxes_fixture.h"
#include "screens/noten/padnote_alert.h"
#include "styles/palette.h"
#include "ui/shell/dialog_runner.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

namespace kobrix {
namespace {

class PadnoteAlertTest : public test::ClassBoxesFixture {
protected:
    void SetUp() override
    {
        test::ClassBoxesFixture::SetUp();
        addPupil(kSid, QStringLiteral("Özdemir"), QStringLiteral("Elif"));
        addPupil(kAndere, QStringLiteral("Zander"), QStringLiteral("Paul"));
    }
    void TearDown() override
    {
        // The answers are held outside the fixture, so one left over by a test that ended early
        // would otherwise reach the next test's dialog.
        DialogRunner::clearAnswers();
        test::ClassBoxesFixture::TearDown();
    }

    // Reads the record from the box on each call, so it sees what the dialog has just stored. The
    // pupil must exist, because the result of get is dereferenced unchecked.
    static bool paednote(qint64 sid) { return pupils().get(static_cast<std::int64_t>(sid))->paednote; }

    static constexpr qint64 kSid = 12;
    static constexpr qint64 kAndere = 13;
};

TEST_F(PadnoteAlertTest, OffersTheOtherGradeFirstAndStoresTheChoice)
{
    QString schnitt, andere, standard, titel;
    // -1 stands for a row not found. The later check for at least 0 is needed because -1 would
    // also pass as less than the other position.
    int andereStelle = -1, standardStelle = -1;
    DialogRunner::setNextAnswer([&](QDialog& dialog) {
        auto& d = static_cast<PadnoteDialog&>(dialog);
        titel = d.findChild<QLabel*>(QStringLiteral("title"))->text();
        auto* text = d.findChild<QLabel*>(QStringLiteral("schnittText"));
        schnitt = text->text();
        EXPECT_TRUE(text->font().bold());
        andere = d.andereNoteButton()->text();
        standard = d.standardNoteButton()->text();
        // The other grade is tinted red.
        const QString rot = QStringLiteral("rgba(%1, %2, %3, ")
                                .arg(palette::red.red())
                                .arg(palette::red.green())
                                .arg(palette::red.blue());
        EXPECT_TRUE(d.andereNoteButton()->styleSheet().contains(rot));
        EXPECT_FALSE(d.standardNoteButton()->styleSheet().contains(rot));
        // The buttons sit in a row nested in the panel, so each item is asked for a sub-layout;
        // items that are plain widgets give null and are skipped.
        for (int i = 0; i < d.panelLayout()->count(); ++i)
            if (auto* row = d.panelLayout()->itemAt(i)->layout(); row && row->indexOf(d.andereNoteButton()) >= 0) {
                andereStelle = row->indexOf(d.andereNoteButton());
                standardStelle = row->indexOf(d.standardNoteButton());
            }
        d.andereNoteButton()->click();
        return dialog.result();
    });
    // The average comes in hundredths: 344 is 3.44, which rounds to grade 3 as the standard and
    // leaves 4 as the other choice.
    EXPECT_EQ(padnoteAlert(nullptr, kSid, 344), true);
    EXPECT_EQ(titel, QStringLiteral("Pädagogische Notenentscheidung"));
    EXPECT_EQ(schnitt, QStringLiteral("\nDer Gesamtschnitt liegt bei 3.44"));
    EXPECT_EQ(andere, QStringLiteral("wähle Note 4"));
    EXPECT_EQ(standard, QStringLiteral("wähle Note 3"));
    EXPECT_LT(andereStelle, standardStelle);
    EXPECT_GE(andereStelle, 0);
    EXPECT_TRUE(paednote(kSid));
    EXPECT_FALSE(paednote(kAndere));

    // Back to the standard grade; above .50 the other grade is the better one.
    DialogRunner::setNextAnswer([&](QDialog& dialog) {
        auto& d = static_cast<PadnoteDialog&>(dialog);
        andere = d.andereNoteButton()->text();
        standard = d.standardNoteButton()->text();
        schnitt = d.findChild<QLabel*>(QStringLiteral("schnittText"))->text();
        d.standardNoteButton()->click();
        return dialog.result();
    });
    // 356 is 3.56 and rounds to 4, so the two grades swap. The flag is still true from the first
    // call, so the false below shows that it was cleared.
    EXPECT_EQ(padnoteAlert(nullptr, kSid, 356), false);
    EXPECT_EQ(andere, QStringLiteral("wähle Note 3"));
    EXPECT_EQ(standard, QStringLiteral("wähle Note 4"));
    EXPECT_EQ(schnitt, QStringLiteral("\nDer Gesamtschnitt liegt bei 3.56"));
    EXPECT_FALSE(paednote(kSid));
}

TEST_F(PadnoteAlertTest, AClickBesideItStoresNothing)
{
    // The flag is false before the dialog too, so it can't tell an unwanted write of false from no
    // write. Counting the box's events can.
    std::size_t writes = 0;
    auto subscription = pupils().watch([&](const wisp::BoxEvent&) { ++writes; });
    DialogRunner::setNextAnswer(QDialog::Rejected);
    EXPECT_EQ(padnoteAlert(nullptr, kSid, 350), std::nullopt);
    EXPECT_FALSE(paednote(kSid));
    EXPECT_EQ(writes, 0u);
    pupils().unwatch(subscription);
}

TEST_F(PadnoteAlertTest, AFailedWriteKeepsTheDialogOpenWithTheError)
{
    bool offen = false;
    QString fehler;
    DialogRunner::setNextAnswer([&](QDialog& dialog) {
        auto& d = static_cast<PadnoteDialog&>(dialog);
        // Closing the box while the dialog is open makes the write behind the click fail.
        pupils().close();
        d.andereNoteButton()->click();
        offen = dialog.result() == 0;
        auto* label = d.findChild<QLabel*>(QStringLiteral("fehlerText"));
        fehler = label->text();
        // isHidden asks for the label's own state, whether or not the dialog is on screen.
        EXPECT_FALSE(label->isHidden());
        return int(QDialog::Rejected);
    });
    EXPECT_EQ(padnoteAlert(nullptr, kSid, 350), std::nullopt);
    EXPECT_TRUE(offen);
    EXPECT_FALSE(fehler.isEmpty());
}

} // namespace
} // namespace kobrix
