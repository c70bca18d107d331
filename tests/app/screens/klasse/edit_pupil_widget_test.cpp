/*
 * Tests the pupil form as a user meets it: typing, keys, save buttons, the delete question and the
 * walk to the next pupil. Some tests build EditPupilWidget directly and listen to its finished
 * signal; others go through createEditScreen, where answers queued in DialogRunner act on each
 * dialog in the order they open. Every queued answer has to be used up, which TearDown checks. The
 * results are read back from the pupil box, and one test puts a failing file system under the
 * store to see an unsuccessful save.
 */
#include "app/support/year_fixture.h"
#include "models/box_keys.h"
#include "models/folders/box_sets.h"
#include "models/records/klassenbuch_eintrag.h"
#include "models/records/record_keys.h"
#include "screens/klasse/edit_pupil_widget.h"
#include "ui/form_text_field.h"
#include "ui/message_dialogs.h"
#include "ui/my_switch_form_field.h"
#include "ui/shell/dialog_runner.h"
#include "ui/toggle_switch.h"
#include "wisp/io/faulty_file_system.h"

#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>

using namespace kobrix;
using namespace kobrix::test;

namespace {

class EditPupilWidgetTest : public YearFixture {
protected:
    void SetUp() override
    {
        YearFixture::SetUp();
        // The queue is static and outlives a test, so leftovers of an earlier one would answer the
        // wrong dialog here.
        DialogRunner::clearAnswers();
        openClass(1); // 7b: Ünal, Ostermann, Müller, Adler (sids 1003 to 1006)
        window.resize(1280, 800);
    }
    void TearDown() override
    {
        // A remaining answer means that a dialog the test counted on never opened.
        EXPECT_EQ(DialogRunner::pendingAnswers(), 0);
        DialogRunner::clearAnswers();
        YearFixture::TearDown();
        // Comes after the base TearDown, which closes the store. Without it the next test would
        // start on this fixture's faulty member, which is gone by then.
        wisp::Wisp().setFileSystem(wisp::posixFileSystem());
    }

    static wisp::Box<Pupil> pupils() { return wisp::Wisp().box<Pupil>(boxnames::kPupilbox); }
    // Gives null for a sid that is not stored, which the delete test relies on.
    static std::shared_ptr<Pupil> pupil(qint64 sid) { return pupils().get(static_cast<std::int64_t>(sid)); }
    static FormTextField* field(QWidget& form, const char* name)
    {
        return form.findChild<FormTextField*>(QString::fromLatin1(name));
    }
    // Sends just the key press straight to the widget, and the handling is done when the call
    // returns.
    static void key(QWidget* w, int k)
    {
        QKeyEvent press(QEvent::KeyPress, k, Qt::NoModifier);
        QApplication::sendEvent(w, &press);
    }

    // Queues an answer for the next pupil form: `act` gets the form and its dialog.
    static void answerForm(std::function<void(EditPupilWidget&, QDialog&)> act, QStringList* titles = nullptr)
    {
        // The lambda runs after this function has returned, so it holds copies; what titles points
        // to must live until the dialog has closed.
        DialogRunner::setNextAnswer([act, titles](QDialog& dialog) {
            auto* form = dialog.findChild<EditPupilWidget*>();
            // An ASSERT cannot be used in a lambda that returns a value, so the pointer is tested
            // again before act runs.
            EXPECT_TRUE(form);
            if (titles)
                if (auto* t = dialog.findChild<QLabel*>(QStringLiteral("title")))
                    *titles << t->text();
            if (form)
                act(*form, dialog);
            // Passes on whatever act left behind, so act itself has to save, reject or otherwise
            // close the dialog.
            return dialog.result();
        });
    }

    QWidget window;
    // Outlives the store that TearDown closes on it.
    wisp::FaultyFileSystem faulty;
};

TEST_F(EditPupilWidgetTest, OpensOnTheStoredValuesAndTheKeyboardRoadFollowsTheFields)
{
    auto p = pupil(1004);
    p->geburt = RecordDateTime::startOfDay(QDate(2012, 7, 3));
    p->mail = QStringLiteral("lea@schule.de");
    p->zeitzuschlag = 10.0;
    pupils().put(1004, p);
    EditPupilWidget form(pupil(1004), {});
    EXPECT_EQ(field(form, "nachnameField")->text(), QStringLiteral("Ostermann"));
    EXPECT_EQ(field(form, "geburtField")->text(), QStringLiteral("03.07.2012"));
    EXPECT_EQ(field(form, "mailField")->text(), QStringLiteral("lea@schule.de"));
    EXPECT_EQ(field(form, "zeitzuschlagField")->text(), QStringLiteral("10.0 %"));

    form.show();
    // Qt reports a focus widget only for the active window, so without this the focus checks below
    // would have nothing to compare.
    QApplication::setActiveWindow(&form);
    auto* next = form.findChild<QPushButton*>(QStringLiteral("saveNextButton"));
    auto* back = form.findChild<QPushButton*>(QStringLiteral("saveBackButton"));
    struct Step {
        const char* from;
        int key;
        QWidget* expected;
    };
    // Return leads down the form and ends on the save-and-next button. Tab from the first name
    // goes to the save-back button instead.
    const Step steps[] = {{"nachnameField", Qt::Key_Return, field(form, "vornameField")->input()},
                          {"vornameField", Qt::Key_Tab, back},
                          {"geburtField", Qt::Key_Return, field(form, "mailField")->input()},
                          {"mailField", Qt::Key_Return, field(form, "bemerkungenField")->input()},
                          {"zeitzuschlagField", Qt::Key_Return, field(form, "bemerkungenField")->input()},
                          {"bemerkungenField", Qt::Key_Return, next}};
    for (const Step& s : steps) {
        SCOPED_TRACE(s.from);
        QWidget* from = field(form, s.from)->input();
        from->setFocus();
        key(from, s.key);
        EXPECT_EQ(QApplication::focusWidget(), s.expected);
    }
    // No line break went into the remarks.
    EXPECT_EQ(field(form, "bemerkungenField")->text(), QString());

    // Enter on the focused "Speichern und nächster" saves once.
    int saves = 0;
    QObject::connect(&form, &EditPupilWidget::finished, [&saves](bool saved) { saves += saved ? 1 : 0; });
    next->setFocus();
    key(next, Qt::Key_Return);
    EXPECT_EQ(saves, 1);
}

TEST_F(EditPupilWidgetTest, InvalidFieldsAreMarkedAndOnlySaveBackShowsTheErrorLine)
{
    EditPupilWidget form(pupil(1004), {});
    field(form, "geburtField")->setText(QStringLiteral("29.02.2013"));
    field(form, "mailField")->setText(QStringLiteral("anna@schule"));
    field(form, "zeitzuschlagField")->setText(QStringLiteral("7,5"));
    bool finished = false;
    // The slot leaves out the signal's bool, so any end of the form counts, saved or not.
    QObject::connect(&form, &EditPupilWidget::finished, [&finished] { finished = true; });

    // Saving towards the next pupil marks the fields but leaves the general error line empty;
    // saveForm further down fills it.
    form.saveFormNext();
    EXPECT_EQ(form.errorLine(), QString());
    EXPECT_TRUE(field(form, "geburtField")->hasError());
    EXPECT_TRUE(field(form, "mailField")->hasError());
    EXPECT_TRUE(field(form, "zeitzuschlagField")->hasError());
    EXPECT_FALSE(field(form, "nachnameField")->hasError());
    // Each wrong field says what is wrong under it, a right one nothing.
    EXPECT_EQ(field(form, "geburtField")->error(), QStringLiteral("tt.MM.jjjj"));
    EXPECT_EQ(field(form, "mailField")->error(), QStringLiteral("ungültige Mail-Adresse!"));
    EXPECT_EQ(field(form, "nachnameField")->error(), QString());

    form.saveForm();
    EXPECT_EQ(form.errorLine(),
              QStringLiteral("Felder mit * sind verpflichtend. Datum in der Form TT.MM.JJJJ eingeben. "));
    EXPECT_FALSE(finished);
    // One invalid field blocks the whole save, so the record still has its old, empty mail.
    EXPECT_EQ(pupil(1004)->mail, QString());

    field(form, "geburtField")->setText(QStringLiteral("29.02.2012"));
    field(form, "mailField")->setText(QStringLiteral("info@gymnasium-nord.de"));
    field(form, "zeitzuschlagField")->setText(QStringLiteral("7.5 %"));
    // The switch says "deactivated" while the record stores aktiv, so true here must arrive as
    // false there.
    form.findChild<MySwitchFormField*>(QStringLiteral("deaktiviertSwitch"))->didChange(true);
    form.saveForm();
    EXPECT_TRUE(finished);
    const auto saved = pupil(1004);
    EXPECT_EQ(saved->geburt->date(), QDate(2012, 2, 29));
    EXPECT_EQ(saved->mail, QStringLiteral("info@gymnasium-nord.de"));
    EXPECT_EQ(saved->zeitzuschlag, 7.5);
    EXPECT_EQ(saved->aktiv, false);
}

TEST_F(EditPupilWidgetTest, AWrongTimeAllowanceSaysWhyUnderItsField)
{
    struct Case {
        const char* text;
        const char* message;
    };
    // The valid text has to come last: it saves, and finished stays true from then on.
    const Case cases[] = {
        {"10,5", "Dies ist keine gültige Prozentzahl!"},
        {"0", "Bitte eine positive Prozentzahl eingeben!"},
        {"-5", "Bitte eine positive Prozentzahl eingeben!"},
        {"10 %", ""},
    };
    // A label counts as visible only when its parents are shown too, hence the window and then the
    // form.
    window.show();
    EditPupilWidget form(pupil(1004), {}, &window);
    form.show();
    FormTextField* zuschlag = field(form, "zeitzuschlagField");
    auto* back = form.findChild<QPushButton*>(QStringLiteral("saveBackButton"));
    bool finished = false;
    QObject::connect(&form, &EditPupilWidget::finished, [&finished] { finished = true; });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        zuschlag->setText(QString::fromUtf8(c.text));
        QTest::mouseClick(back, Qt::LeftButton);
        const QString message = QString::fromUtf8(c.message);
        EXPECT_EQ(zuschlag->error(), message);
        EXPECT_EQ(zuschlag->errorLabel()->isVisible(), !message.isEmpty());
        EXPECT_EQ(zuschlag->errorLabel()->text(), message);
        EXPECT_EQ(finished, message.isEmpty());
    }
    EXPECT_EQ(pupil(1004)->zeitzuschlag, 10.0);
}

TEST_F(EditPupilWidgetTest, TheFormFitsFrom1280x800UpAlsoWithItsMessages)
{
    for (const QSize size : {QSize(1280, 800), QSize(1920, 1080)}) {
        SCOPED_TRACE(size.width());
        window.resize(size);
        window.show();
        // Both flags start on the failing value, so the test also fails if the form never opens or
        // a widget is not found.
        bool scrolls = true;
        bool buttonsShown = false;
        answerForm([&](EditPupilWidget& form, QDialog& dialog) {
            // Shown by hand and the events processed, so that the layout has its real sizes before
            // anything is measured.
            dialog.show();
            QCoreApplication::processEvents();
            field(form, "nachnameField")->setText(QString());
            field(form, "geburtField")->setText(QStringLiteral("3/7/2012"));
            field(form, "zeitzuschlagField")->setText(QStringLiteral("10,5"));
            // The three wrong values are refused, and their messages take up extra height; this is
            // the tallest state the form must fit in.
            form.saveForm();
            QCoreApplication::processEvents();
            auto* scroll = dialog.findChild<QScrollArea*>(QStringLiteral("formScroll"));
            auto* next = form.findChild<QPushButton*>(QStringLiteral("saveNextButton"));
            auto* remarks = field(form, "bemerkungenField");
            if (scroll && next && remarks) {
                scrolls = scroll->verticalScrollBar()->isVisible() || scroll->horizontalScrollBar()->isVisible();
                const QRect area = scroll->viewport()->rect();
                // Both rectangles are moved into the viewport's coordinates, since the widgets sit
                // at different depths below it.
                buttonsShown = area.contains(QRect(next->mapTo(scroll->viewport(), QPoint(0, 0)), next->size())) &&
                               area.contains(QRect(remarks->mapTo(scroll->viewport(), QPoint(0, 0)), remarks->size()));
            }
            dialog.reject();
        });
        createEditScreen(&window, pupil(1004));
        EXPECT_FALSE(scrolls);
        EXPECT_TRUE(buttonsShown);
    }
}

TEST_F(EditPupilWidgetTest, TheDeleteTextAsksAsTheIconDoes)
{
    EditPupilWidget form(pupil(1004), {});
    form.show();
    int asked = 0;
    DialogRunner::setNextAnswer([&asked](QDialog&) {
        ++asked;
        // Even a "no" ends the form: finished is expected below although the pupil stays.
        return int(QDialog::Rejected);
    });
    bool finished = false;
    QObject::connect(&form, &EditPupilWidget::finished, [&finished] { finished = true; });
    QTest::mouseClick(form.findChild<QLabel*>(QStringLiteral("deleteText")), Qt::LeftButton);
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(finished);
    EXPECT_TRUE(pupil(1004));
    // A new pupil has nothing to delete: its text asks nothing either.
    EditPupilWidget neu(nullptr, {});
    neu.show();
    QTest::mouseClick(neu.findChild<QLabel*>(QStringLiteral("deleteText")), Qt::LeftButton);
    // Still 1: no answer is queued for this click, and none is needed as no question comes up.
    EXPECT_EQ(asked, 1);
}

TEST_F(EditPupilWidgetTest, SaveAndNextWalksTheCallersRows)
{
    // The checklist's rows (active pupils only) with a deactivated pupil
    // (Müller) between Adler and Ostermann, and deactivated pupils shown.
    auto mueller = pupil(1005);
    mueller->aktiv = false;
    pupils().put(1005, mueller);
    // With this setting on, a walk over the pupil table would include Müller. The caller's rows
    // must win over it.
    wisp::Wisp().box(boxnames::kSettingsboxKlasse).put("zeigeDeaktivierte", true);
    const std::vector<qint64> checklist{1006, 1004, 1003}; // Adler, Ostermann, Ünal
    QStringList titles;
    std::vector<qint64> shown;
    auto saveNext = [&shown](EditPupilWidget& form, QDialog&) {
        // Notes the length of the last name as a short fingerprint: Adler 5, Ostermann 9, Ünal 4.
        shown.push_back(form.findChild<FormTextField*>(QStringLiteral("nachnameField"))->text().size());
        form.saveFormNext();
    };
    answerForm(saveNext, &titles);
    answerForm(saveNext, &titles);
    answerForm(saveNext, &titles); // the last row: saves and closes
    // Position 0 is Adler, so the successors are 1004 and 1003, and the three forms use up the
    // three answers.
    createEditScreen(&window, pupil(1006), nachfolgerAb(checklist, 0));
    EXPECT_EQ(titles, QStringList(3, QStringLiteral("    Schüler/in der 7b bearbeiten...")));
    EXPECT_EQ(shown, (std::vector<qint64>{5, 9, 4})); // Adler, Ostermann, Ünal

    // A new pupil opens an empty form again.
    titles.clear();
    answerForm(
        [](EditPupilWidget& form, QDialog&) {
            form.findChild<FormTextField*>(QStringLiteral("nachnameField"))->setText(QStringLiteral("Berg"));
            form.findChild<FormTextField*>(QStringLiteral("vornameField"))->setText(QStringLiteral("Ida"));
            EXPECT_FALSE(form.findChild<QToolButton*>(QStringLiteral("deleteButton"))->isEnabled());
            form.saveFormNext();
        },
        &titles);
    // The follow-up form must start empty. Rejecting it ends the chain, so exactly one pupil is
    // added.
    answerForm([](EditPupilWidget& form, QDialog& dialog) {
        EXPECT_EQ(form.findChild<FormTextField*>(QStringLiteral("nachnameField"))->text(), QString());
        dialog.reject();
    });
    const std::size_t before = pupils().length();
    createEditScreen(&window);
    EXPECT_EQ(titles, QStringList{QStringLiteral("    Schüler/in zur 7b hinzufügen...")});
    ASSERT_EQ(pupils().length(), before + 1);
    // The new pupil got the highest key so far, which makes it the last record, and its sid has to
    // equal that key.
    const auto neu = pupils().getAt(static_cast<std::int64_t>(pupils().length()) - 1);
    EXPECT_EQ(neu->nachname, QStringLiteral("Berg"));
    EXPECT_EQ(neu->klasse, classes[1]->klassenID);
    EXPECT_EQ(neu->sid, pupils().keyAt(static_cast<std::int64_t>(pupils().length()) - 1).asInt());
}

TEST_F(EditPupilWidgetTest, DeletingAsksFirstAndTheFormClosesHoweverTheQuestionEnds)
{
    auto lena = std::make_shared<Pupil>(*classes[1]->klassenID, QStringLiteral("Öztürk"), QStringLiteral("Lena"));
    lena->sid = 1100;
    pupils().put(1100, lena);
    // An entry that belongs to the pupil but lies in another box, to show that deleting clears it
    // there too.
    auto carry = std::make_shared<KlassenbuchEintrag>(qint64{1100}, RecordDateTime::startOfDay(QDate(2024, 10, 6)),
                                                      KlassenbuchEintrag::kHausaufgabe);
    carry->anzahl = -2;
    auto klassenbuch = wisp::Wisp().box<KlassenbuchEintrag>(boxnames::kKlassenbuchbox);
    klassenbuch.put(klassenbuchKey(*carry->datum, 1100, KlassenbuchEintrag::kHausaufgabe).toStdString(), carry);

    // "Nein": nothing is deleted, the typed change is lost, the form closes.
    QString title;
    // Two answers are needed in this order: the first acts on the form, whose askDelete then opens
    // the question for the second.
    answerForm([](EditPupilWidget& form, QDialog&) {
        form.findChild<FormTextField*>(QStringLiteral("nachnameField"))->setText(QStringLiteral("Anders"));
        form.askDelete();
    });
    DialogRunner::setNextAnswer([&title](QDialog& dialog) {
        auto* c = dynamic_cast<ConfirmationDialog*>(&dialog);
        EXPECT_TRUE(c);
        title = dialog.findChild<QLabel*>(QStringLiteral("title"))->text();
        EXPECT_EQ(c->yesButton()->text(), QStringLiteral("Ja"));
        EXPECT_EQ(c->noButton()->text(), QStringLiteral("Nein"));
        return int(QDialog::Rejected);
    });
    createEditScreen(&window, pupil(1100));
    EXPECT_EQ(title, QStringLiteral("Schüler Lena Öztürk unwiderruflich löschen?"));
    ASSERT_TRUE(pupil(1100));
    // The typed "Anders" was never saved, so the stored name is unchanged after the form has
    // closed.
    EXPECT_EQ(pupil(1100)->nachname, QStringLiteral("Öztürk"));

    // "Ja": the pupil and its reset carry are gone.
    answerForm([](EditPupilWidget& form, QDialog&) { form.askDelete(); });
    DialogRunner::setNextAnswer(int(QDialog::Accepted));
    createEditScreen(&window, pupil(1100));
    EXPECT_FALSE(pupil(1100));
    EXPECT_TRUE(klassenbuch.isEmpty());
    // The message is looked up under the main window, as the form that caused it is closed by now.
    auto* message = window.findChild<QLabel*>(QStringLiteral("SnackBarText"));
    ASSERT_TRUE(message);
    EXPECT_EQ(message->text(), QStringLiteral("Du hast  Öztürk Lena endgültig gelöscht!       "));
}

} // namespace

namespace {

TEST_F(EditPupilWidgetTest, AFailedWriteKeepsTheFormOpenWithTheStoresError)
{
    auto& store = wisp::Wisp();
    // The file system can be swapped only between close and init. Afterwards the root boxes, the
    // school year and the class have to be opened again, each level after the one above.
    store.close();
    store.setFileSystem(faulty);
    store.init(root.toStdString());
    boxsets::openLevelBoxes(store, boxsets::kRoot);
    changeToSchuljahr(schuljahr(kYear), nullptr, timer);
    openClass(1);
    EditPupilWidget form(pupil(1004), {});
    bool finished = false;
    QObject::connect(&form, &EditPupilWidget::finished, [&finished] { finished = true; });
    field(form, "mailField")->setText(QStringLiteral("lea@schule.de"));
    // Set after the form is built, so the next write, the one of saveForm, is the one that fails.
    faulty.failCall(1, wisp::FaultyFileSystem::Op::Write);
    form.saveForm();
    EXPECT_FALSE(finished);
    // Just the beginning is compared, as the rest is the store's own error text.
    EXPECT_TRUE(form.errorLine().startsWith(QStringLiteral("Speichern fehlgeschlagen: ")))
        << form.errorLine().toStdString();
    EXPECT_EQ(pupil(1004)->mail, QString()); // neither on disk nor in memory
    faulty.heal();
    // The form has kept the typed mail, so saving again is enough once writing works.
    form.saveForm();
    EXPECT_TRUE(finished);
    EXPECT_EQ(pupil(1004)->mail, QStringLiteral("lea@schule.de"));
}

TEST_F(EditPupilWidgetTest, Picture)
{
    // Without the variable the test is skipped, so ordinary runs write no pictures.
    const QString folder = qEnvironmentVariable("KOBRIX_SHOTS");
    if (folder.isEmpty())
        GTEST_SKIP() << "KOBRIX_SHOTS names no folder";
    auto p = pupil(1004);
    p->zeitzuschlag = 25.0;
    p->dys = true;
    p->besonderheit = QStringLiteral("Sitzplatz vorne, braucht Pausen bei längeren Arbeiten");
    pupils().put(1004, p);
    window.show();
    answerForm([&folder](EditPupilWidget& form, QDialog& dialog) {
        // An impossible date, so that the refused save puts the error marks into the picture.
        form.findChild<FormTextField*>(QStringLiteral("geburtField"))->setText(QStringLiteral("29.02.2013"));
        form.saveForm();
        dialog.show();
        // Lets layout and painting catch up before the dialog is grabbed.
        QCoreApplication::processEvents();
        QDir().mkpath(folder);
        dialog.grab().save(folder + QStringLiteral("/pupil_form.png"));
        dialog.reject();
    });
    createEditScreen(&window, pupil(1004));
}

} // namespace
