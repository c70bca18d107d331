/*
 * Tests the dialog that records topic and homework for one class on one day. The dialog takes
 * neither as an argument: the tests write the class and the date into the settings first, and both
 * end up in the record's key. run queues a callback that types into the form and clicks, then
 * opens the dialog, and the checks read the box once it has closed. A save under the same key
 * replaces the record, another class or day makes a new one, and leaving without saving or a
 * failing write must store nothing.
 */
#include "app/support/class_boxes_fixture.h"
#include "app/support/screen_test_helpers.h"
#include "models/box_keys.h"
#include "models/records/record_keys.h"
#include "screens/stundenthema/edit_stundenplanung.h"
#include "ui/form_text_field.h"
#include "ui/save_button.h"
#include "wisp/io/faulty_file_system.h"

#include <QLabel>
#include <QSignalSpy>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace kobrix;
using namespace kobrix::test;

namespace {

class EditStundenplanung : public ClassBoxesFixture {
protected:
    void SetUp() override
    {
        // The base goes first because setDatum writes into the settings box. TearDown works in the
        // opposite order.
        ClassBoxesFixture::SetUp();
        DialogRunner::clearAnswers();
        setDatum(QDate(2026, 2, 1));
        window.resize(1280, 800);
        window.show();
    }
    void TearDown() override
    {
        DialogRunner::clearAnswers();
        ClassBoxesFixture::TearDown();
    }
    // Chooses the day of the next dialog, stored as the start of that day. It has to be called
    // before run.
    static void setDatum(const QDate& tag) { write(settings(), klassekeys::kDatum, RecordDateTime::startOfDay(tag)); }
    static wisp::Box<Stundenthema> themen() { return wisp::Wisp().box<Stundenthema>("stundenthemabox"); }
    // Runs the dialog; `act` types into the form and returns how it ends.
    void run(const std::function<int(EditStundenplanungWidget*, QDialog&)>& act)
    {
        // The value returned by act is the answer the dialog ends with. The form is looked up by
        // its type inside the dialog.
        DialogRunner::setNextAnswer(
            [&](QDialog& dialog) { return act(dialog.findChild<EditStundenplanungWidget*>(), dialog); });
        createEditPlanungScreen(&window);
    }

    QWidget window;
};

TEST(StundenthemaKey, DayMonthAndYearWithoutLeadingZeros)
{
    const QString id = QStringLiteral("9c§Physik_1700000000000000");
    // The § drops out of the class ID, && separates the date, and day and month are not padded: 1
    // February becomes 1_2_2026.
    EXPECT_EQ(stundenthemaKey(id, QDate(2026, 2, 1)), QStringLiteral("9cPhysik_1700000000000000&&1_2_2026"));
    EXPECT_EQ(stundenthemaKey(id, QDate(2026, 12, 28)), QStringLiteral("9cPhysik_1700000000000000&&28_12_2026"));
}

TEST_F(EditStundenplanung, SavingStoresAllSixFieldsEvenWhenEmpty)
{
    bool homeworkFocused = false;
    run([&](EditStundenplanungWidget* form, QDialog& dialog) {
        // hasFocus is false while the window is not active, so the dialog's own focus widget
        // counts as well.
        homeworkFocused =
            form->hausaufgabe()->input()->hasFocus() || dialog.focusWidget() == form->hausaufgabe()->input();
        click(form->speichern());
        return dialog.result();
    });
    const QString key = stundenthemaKey(kKlasse, QDate(2026, 2, 1));
    const auto saved = themen().get(key.toStdString());
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->content, QString());
    EXPECT_EQ(saved->hausaufgabe, QString());
    EXPECT_EQ(saved->erinnerung, QString());
    // erledigt is true although nothing in the form was touched.
    EXPECT_EQ(saved->erledigt, true);
    EXPECT_EQ(saved->klassenID, kKlasse);
    EXPECT_EQ(saved->datum->toQDateTime(), QDateTime(QDate(2026, 2, 1), QTime(0, 0)));
    EXPECT_TRUE(homeworkFocused);

    // Opened again, the form shows what was stored and replaces it.
    bool enterMovedOn = false;
    run([&](EditStundenplanungWidget* form, QDialog& dialog) {
        // Enter in the topic moves on to the homework.
        form->thema()->input()->setFocus();
        QTest::keyClick(form->thema()->input(), Qt::Key_Return);
        // Read right after the key press, before the click on save can move the focus.
        enterMovedOn = dialog.focusWidget() == form->hausaufgabe()->input();
        form->thema()->setText(QStringLiteral("Optik"));
        form->hausaufgabe()->setText(QStringLiteral("S. 12"));
        click(form->speichern());
        return dialog.result();
    });
    QString shown;
    // Only reads the fields and then rejects, so this opening does not write.
    run([&](EditStundenplanungWidget* form, QDialog&) {
        shown = form->thema()->text() + u'|' + form->hausaufgabe()->text();
        return int(QDialog::Rejected);
    });
    EXPECT_TRUE(enterMovedOn);
    EXPECT_EQ(shown, QStringLiteral("Optik|S. 12"));
    // Both saves had the same class and day and therefore the same key, so the second replaced the
    // first.
    EXPECT_EQ(themen().length(), 1u);
}

TEST_F(EditStundenplanung, ClosingWithoutSpeichernStoresNothing)
{
    const std::function<void(EditStundenplanungWidget*, QDialog&)> ways[] = {
        [](EditStundenplanungWidget* form, QDialog&) { form->zurueck()->click(); },
        [](EditStundenplanungWidget*, QDialog& dialog) {
            dialog.findChild<QToolButton*>(QStringLiteral("closeButton"))->click();
        },
        [](EditStundenplanungWidget*, QDialog& dialog) {
            // A click on the backdrop beside the panel.
            QTest::mouseClick(&dialog, Qt::LeftButton, {}, QPoint(3, 3));
        },
        [](EditStundenplanungWidget* form, QDialog&) { QTest::keyClick(form->thema()->input(), Qt::Key_Escape); },
    };
    // The four ways share one store, so a record left behind by one of them would also fail the
    // checks that follow.
    for (const auto& way : ways) {
        run([&](EditStundenplanungWidget* form, QDialog& dialog) {
            // Text is typed first so that there is something to lose if leaving the dialog
            // triggered a save.
            form->thema()->setText(QStringLiteral("getippt"));
            way(form, dialog);
            return dialog.result();
        });
        EXPECT_TRUE(themen().isEmpty());
    }
}

TEST_F(EditStundenplanung, AFailingWriteKeepsTheDialogOpenWithTheStoresError)
{
    // Reopens the boxes on a file system that can be told to fail, before the dialog is opened.
    reopenOn(faulty);
    int result = -1;
    QString meldung;
    run([&](EditStundenplanungWidget* form, QDialog& dialog) {
        form->thema()->setText(QStringLiteral("Optik"));
        // The spy counts from its creation, so it has to exist before the click. Zero signals mean
        // that the form did not report itself finished.
        QSignalSpy fertig(form, &EditStundenplanungWidget::finished);
        // Armed just before the click, so that the write that fails is the one made by saving.
        faulty.failCall(1, wisp::FaultyFileSystem::Op::Write);
        click(form->speichern());
        result = int(fertig.size());
        auto* fehler = form->findChild<QLabel*>(QStringLiteral("fehler"));
        // isHidden looks at the label's own state, so the message counts as shown even if a parent
        // is not on screen.
        meldung = fehler->isHidden() ? QString() : fehler->text();
        return dialog.result();
    });
    EXPECT_EQ(result, 0);
    EXPECT_FALSE(meldung.isEmpty());
    // A failed save must not leave the record readable in the open box either.
    EXPECT_TRUE(themen().isEmpty());
}

TEST_F(EditStundenplanung, TheSameDayInAnotherClassIsAnotherRecord)
{
    // Takes only the text; class and day are whatever the settings hold at the time of the call.
    const auto speichern = [this](const QString& thema) {
        run([&](EditStundenplanungWidget* form, QDialog& dialog) {
            form->thema()->setText(thema);
            click(form->speichern());
            return dialog.result();
        });
    };
    speichern(QStringLiteral("Deutsch"));
    // The class changes and the date stays, so the key differs in its first part. The third save
    // keeps kAndere and changes the date, which gives three records in all.
    write(settings(), klassekeys::kKlassenID, kAndere);
    speichern(QStringLiteral("Mathe"));
    setDatum(QDate(2026, 12, 28));
    speichern(QStringLiteral("später"));
    EXPECT_EQ(themen().get(stundenthemaKey(kKlasse, QDate(2026, 2, 1)).toStdString())->content,
              QStringLiteral("Deutsch"));
    EXPECT_EQ(themen().get(stundenthemaKey(kAndere, QDate(2026, 2, 1)).toStdString())->content,
              QStringLiteral("Mathe"));
    // The key is spelled out instead of built with stundenthemaKey, so a change of its format
    // shows up here and not just in the helper's own test.
    EXPECT_EQ(themen().get("8aMathe_1712345678909999&&28_12_2026")->content, QStringLiteral("später"));
}

} // namespace
