/*
 * Checks the form that creates, edits and deletes a school year, and the function that finds a
 * free key for a new one. The fixture prepares the stored years; a form is then filled through its
 * named child widgets and saved or deleted, and the outcome is read from the school year box and
 * the folders on disk. Most forms are driven without being shown, while date pickers and
 * confirmations get scripted answers, queued before the click that opens them. A key is made from
 * the year in which the first half-year begins and does not change afterwards.
 */
#include "app/support/screen_test_helpers.h"
#include "app/test_files.h"
#include "models/folders/schuljahr_key.h"
#include "screens/start/create_schuljahr.h"
#include "styles/palette.h"
#include "ui/shell/dialog_runner.h"

#include <QCalendarWidget>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QToolButton>

using namespace kobrix;
using namespace kobrix::test;

namespace {

class SchuljahrFormTest : public ScreenFixture {
protected:
    // Reads the box anew at each call, so a test can compare the keys before and after a step.
    static QStringList keys()
    {
        QStringList out;
        for (const auto& key : wisp::Wisp().box<SchuljahrData>("schuljahrbox").keys())
            out.append(QString::fromStdString(key.asString()));
        return out;
    }

    // Answers the next date picker with `day`.
    static void answerDatePicker(QDate day)
    {
        // The date is put into the calendar before the dialog is accepted, since the form takes
        // the day from there.
        DialogRunner::setNextAnswer([day](QDialog& dialog) {
            dialog.findChild<QCalendarWidget*>(QStringLiteral("calendar"))->setSelectedDate(day);
            return int(QDialog::Accepted);
        });
    }

    // Widgets are found by object name, so renaming one in the form makes findChild return null
    // here.
    static void fill(EditSchuljahr& form, const QString& label, const QString& school)
    {
        form.findChild<QLineEdit*>(QStringLiteral("bezeichnung"))->setText(label);
        form.findChild<QLineEdit*>(QStringLiteral("schule"))->setText(school);
    }
};

} // namespace

TEST(SchuljahrKey, FreeKeysForEachCase)
{
    struct Case {
        QStringList existing;
        int year;
        const char* expected;
    };
    // The expected keys fit one rule: the plain key if no key of that base exists, otherwise the
    // number of such keys plus one, raised until it is free. With SJ24_25_2 and SJ24_25_3 the
    // count gives 3, which is taken, so it becomes 4. The year is not padded, hence SJ9_10.
    const Case cases[] = {
        {{}, 2024, "SJ24_25"},
        {{QStringLiteral("SJ23_24")}, 2024, "SJ24_25"},
        {{QStringLiteral("SJ24_25")}, 2024, "SJ24_25_2"},
        {{QStringLiteral("SJ24_25"), QStringLiteral("SJ24_25_2")}, 2024, "SJ24_25_3"},
        // A restored copy counts as one of the same base.
        {{QStringLiteral("SJ24_25"), QStringLiteral("SJ24_25_v1")}, 2024, "SJ24_25_3"},
        // SJ24_25 was deleted: counting alone would give SJ24_25_2 again.
        {{QStringLiteral("SJ24_25_2")}, 2024, "SJ24_25_3"},
        {{QStringLiteral("SJ24_25_2"), QStringLiteral("SJ24_25_3")}, 2024, "SJ24_25_4"},
        {{}, 2050, "SJ50_51"},
        {{}, 2009, "SJ9_10"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(newSchuljahrID(c.existing, c.year), QString::fromLatin1(c.expected))
            << c.existing.join(u',').toStdString() << " " << c.year;
}

TEST_F(SchuljahrFormTest, NewSchuljahrGetsNextFreeKeyAndTheLatestSchool)
{
    firstStart({});
    // The form starts from today's date, so the expected keys and dates are worked out from the
    // current year.
    const int year = QDate::currentDate().year();
    const QString keyBase = QStringLiteral("SJ%1_%2").arg(year % 1000).arg(year % 1000 + 1);
    {
        EditSchuljahr first(nullptr, {});
        EXPECT_TRUE(first.isNew());
        EXPECT_EQ(first.findChild<QLineEdit*>(QStringLiteral("bezeichnung"))->text(), EditSchuljahr::yearText(year));
        EXPECT_EQ(first.findChild<QLineEdit*>(QStringLiteral("schule"))->text(), QString());
        // Without a choice the half-years begin on 1 August and on 1 February of the following
        // year.
        EXPECT_EQ(first.halbjahr1(), QDate(year, 8, 1));
        EXPECT_EQ(first.halbjahr2(), QDate(year + 1, 2, 1));
        fill(first, QStringLiteral("erstes"), QStringLiteral("Gymnasium Nord"));
        // The form asks to be closed by a signal, so the spy has to be in place before save().
        QSignalSpy closed(&first, &EditSchuljahr::closeRequested);
        first.save();
        EXPECT_EQ(closed.count(), 1);
    }
    ASSERT_EQ(keys(), QStringList{keyBase});
    auto stored = schuljahr(keyBase);
    EXPECT_EQ(stored->schuljahrID, keyBase);
    EXPECT_EQ(stored->bezeichnung, QStringLiteral("erstes"));
    EXPECT_FALSE(stored->bundesland.has_value()); // the very first has none
    EXPECT_EQ(stored->hj1->date(), QDate(year, 8, 1));

    // Set through the pointer without a put. The loop below relies on new forms seeing it, so the
    // box must hand out the same record it holds.
    stored->bundesland = QStringLiteral("Hessen");
    for (int n = 2; n <= 3; ++n) {
        EditSchuljahr next(nullptr, {});
        EXPECT_EQ(next.findChild<QLineEdit*>(QStringLiteral("schule"))->text(), QStringLiteral("Gymnasium Nord"));
        // Nothing is filled in here: the label has its default and the school comes from the
        // latest year, so both required fields already have text.
        next.save();
        const QString key = keyBase + u'_' + QString::number(n);
        ASSERT_TRUE(keys().contains(key)) << key.toStdString();
        EXPECT_EQ(schuljahr(key)->bundesland, QStringLiteral("Hessen"));
    }

    // With the plain key deleted, the next key still is a free one.
    wisp::Wisp().box<SchuljahrData>("schuljahrbox").deleteKey(keyBase.toStdString());
    // Two keys of this base are left, _2 and _3. Counting gives _3, which is taken, so _4 follows
    // and the freed plain key is not used again.
    EditSchuljahr again(nullptr, {});
    again.save();
    EXPECT_EQ(keys(), (QStringList{keyBase + QStringLiteral("_2"), keyBase + QStringLiteral("_3"),
                                   keyBase + QStringLiteral("_4")}));
}

TEST_F(SchuljahrFormTest, FirstHalfYearChosenIn2050GivesItsKey)
{
    firstStart({});
    EditSchuljahr form(nullptr, {});
    fill(form, QStringLiteral("2049/50"), QStringLiteral("Schule"));
    // The key comes from this date and not from the label: 2050 gives SJ50_51 although the label
    // says 2049/50.
    answerDatePicker(QDate(2050, 1, 1));
    form.findChild<QPushButton*>(QStringLiteral("hj1"))->click();
    EXPECT_EQ(form.findChild<QPushButton*>(QStringLiteral("hj1"))->text(),
              QStringLiteral("  Beginn 1. Halbjahr\n  01.01.50"));
    // A cancelled picker keeps the date.
    DialogRunner::setNextAnswer(int(QDialog::Rejected));
    form.findChild<QPushButton*>(QStringLiteral("hj2"))->click();
    // Still the default of the current year, which also shows that moving the first half-year to
    // 2050 does not pull the second along.
    EXPECT_EQ(form.halbjahr2(), QDate(QDate::currentDate().year() + 1, 2, 1));
    form.save();
    EXPECT_EQ(keys(), QStringList{QStringLiteral("SJ50_51")});
}

TEST_F(SchuljahrFormTest, EditingKeepsTheKeyWhenTheFirstHalfYearMoves)
{
    firstStart({QStringLiteral("SJ24_25")});
    auto sj = schuljahr(QStringLiteral("SJ24_25"));
    // Passing a record puts the form into editing; with nullptr it creates a new year.
    EditSchuljahr form(sj, {});
    EXPECT_FALSE(form.isNew());
    EXPECT_EQ(form.findChild<QLabel*>(QStringLiteral("caption"))->text(),
              QStringLiteral("Daten des Schuljahres bearbeiten"));
    EXPECT_EQ(form.halbjahr1(), QDate(2024, 8, 1));
    // For a new year this date would lead to SJ25_26. An existing one keeps its key, as its folder
    // is named by it.
    answerDatePicker(QDate(2025, 8, 4));
    form.findChild<QPushButton*>(QStringLiteral("hj1"))->click();
    fill(form, QStringLiteral("<b>neu</b>"), QStringLiteral("Realschule"));
    form.save();
    EXPECT_EQ(keys(), QStringList{QStringLiteral("SJ24_25")});
    auto stored = schuljahr(QStringLiteral("SJ24_25"));
    EXPECT_EQ(stored->schuljahrID, QStringLiteral("SJ24_25"));
    // Markup in a label is stored as typed.
    EXPECT_EQ(stored->bezeichnung, QStringLiteral("<b>neu</b>"));
    EXPECT_EQ(stored->schule, QStringLiteral("Realschule"));
    EXPECT_EQ(stored->hj1->date(), QDate(2025, 8, 4));
}

TEST_F(SchuljahrFormTest, EmptyFieldsShowTheMessageAndSaveNothing)
{
    firstStart({QStringLiteral("SJ23_24")});
    auto before = schuljahr(QStringLiteral("SJ23_24"));
    // A copy of the text, because the form gets the same record and a change made through it would
    // show in `before` as well.
    const QString labelBefore = *before->bezeichnung;
    struct Case {
        const char* label;
        const char* school;
        bool existing;
    };
    // A single blank counts as empty in either field. The last case edits the stored year, where a
    // rejected save must not touch the record.
    for (const Case& c : {Case{" ", "Schule", false}, Case{"", "Schule", false}, Case{"2024/25", "", false},
                          Case{"2024/25", " ", false}, Case{" ", "Schule", true}}) {
        EditSchuljahr form(c.existing ? before : nullptr, {});
        fill(form, QString::fromUtf8(c.label), QString::fromUtf8(c.school));
        QSignalSpy closed(&form, &EditSchuljahr::closeRequested);
        form.save();
        auto* error = form.findChild<QLabel*>(QStringLiteral("error"));
        // isHidden() is used because the form is not shown: isVisible() would be false for its
        // children whatever their own state.
        EXPECT_FALSE(error->isHidden()) << c.label << "|" << c.school;
        EXPECT_EQ(error->text(), QStringLiteral("Bitte alle Felder ausfüllen!"));
        EXPECT_EQ(closed.count(), 0);
        EXPECT_EQ(keys(), QStringList{QStringLiteral("SJ23_24")});
        // Compares the stored label too, since an edit could change the record without adding a
        // key.
        EXPECT_EQ(*schuljahr(QStringLiteral("SJ23_24"))->bezeichnung, labelBefore);
    }

    // Filled in, a form that showed the message saves and the message goes.
    EditSchuljahr form(nullptr, {});
    fill(form, QStringLiteral(" "), QStringLiteral("Schule"));
    form.save();
    // The label is looked up once and stays valid, as the same form shows and hides it.
    auto* error = form.findChild<QLabel*>(QStringLiteral("error"));
    EXPECT_FALSE(error->isHidden());
    fill(form, QStringLiteral("2024/25"), QStringLiteral("Schule"));
    form.save();
    EXPECT_TRUE(error->isHidden());
    // The year from the start and the new one; the refused first save left nothing behind.
    EXPECT_EQ(keys().size(), 2);
}

TEST_F(SchuljahrFormTest, ConfirmedDeletionRemovesRecordAndFolderAndReportsBack)
{
    // Two years, so that the deletion can be seen to leave the other one alone.
    firstStart({QStringLiteral("SJ23_24"), QStringLiteral("SJ24_25")});
    // A school year that was opened once has a folder.
    ASSERT_TRUE(QDir().mkpath(yearFolder(QStringLiteral("SJ24_25"))));
    // A file inside makes the folder non-empty, so the deletion has contents to deal with.
    QFile box(yearFolder(QStringLiteral("SJ24_25")) + QStringLiteral("/klassenbox.wisp"));
    ASSERT_TRUE(box.open(QIODevice::WriteOnly));
    box.write("x");
    // Closed before the form deals with the folder, so the byte is written out and no open handle
    // is in the way.
    box.close();

    int deleted = 0;
    // The callback tells the caller about a finished deletion, separately from the form's own
    // closeRequested signal.
    EditSchuljahr form(schuljahr(QStringLiteral("SJ24_25")), [&deleted] { ++deleted; });
    QSignalSpy closed(&form, &EditSchuljahr::closeRequested);

    // "Nein" leaves everything.
    DialogRunner::setNextAnswer([](QDialog& dialog) {
        EXPECT_EQ(dialog.findChild<QLabel*>(QStringLiteral("title"))->text(),
                  QStringLiteral("Schuljahr unwiderruflich löschen?"));
        dialog.findChild<QPushButton*>(QStringLiteral("nein"))->click();
        return dialog.result();
    });
    form.findChild<QToolButton*>(QStringLiteral("deleteSchuljahr"))->click();
    EXPECT_EQ(keys(), (QStringList{QStringLiteral("SJ23_24"), QStringLiteral("SJ24_25")}));
    // Refusing must not report back, or the caller would act on a deletion that did not happen.
    EXPECT_EQ(deleted, 0);

    int result = -1;
    DialogRunner::setNextAnswer([&result](QDialog& dialog) {
        dialog.findChild<QPushButton*>(QStringLiteral("ja"))->click();
        result = dialog.result();
        return result;
    });
    form.findChild<QToolButton*>(QStringLiteral("deleteSchuljahr"))->click();
    EXPECT_EQ(result, int(QDialog::Accepted));
    EXPECT_EQ(deleted, 1);
    EXPECT_EQ(closed.count(), 1);
    EXPECT_EQ(keys(), QStringList{QStringLiteral("SJ23_24")});
    // The folder leaves its place and turns up in Papierkorb with "xxx" before its key, so the
    // data is still there after the record is gone.
    EXPECT_FALSE(QFileInfo::exists(yearFolder(QStringLiteral("SJ24_25"))));
    EXPECT_TRUE(QFileInfo::exists(root + QStringLiteral("/Papierkorb/xxxSJ24_25")));
}

TEST_F(SchuljahrFormTest, IncompleteTrashCopyKeepsRecordAndFolderAndSaysSoInRed)
{
    firstStart({QStringLiteral("SJ23_24"), QStringLiteral("SJ24_25")});
    const QString folder = yearFolder(QStringLiteral("SJ24_25"));
    writeFile(folder + QStringLiteral("/klassenbox.wisp"), "x");
    // 300 KiB lies above the limit of 100 KiB set below, while the other file has one byte. The
    // copy therefore fails at this file, and the message has to name it.
    writeFile(folder + QStringLiteral("/notenbox.wisp"), randomBytes(300 * 1024));
    // Taken before the attempt, to compare the folder's files with it afterwards.
    const QStringList files = filesBelow(folder);
    const auto before = schuljahr(QStringLiteral("SJ24_25"));

    int deleted = 0;
    EditSchuljahr form(before, [&deleted] { ++deleted; });
    QSignalSpy closed(&form, &EditSchuljahr::closeRequested);
    // A label of its own, separate from "error", which reports empty fields.
    auto* error = form.findChild<QLabel*>(QStringLiteral("deleteError"));
    ASSERT_TRUE(error);
    EXPECT_TRUE(error->isHidden());
    int result = -1;
    DialogRunner::setNextAnswer([&result](QDialog& dialog) {
        dialog.findChild<QPushButton*>(QStringLiteral("ja"))->click();
        result = dialog.result();
        return result;
    });
    {
        // The limit lasts as long as this object. The inner block ends it right after the click,
        // so the second attempt below can write the whole file.
        const FileSizeLimit limit(100 * 1024);
        form.findChild<QToolButton*>(QStringLiteral("deleteSchuljahr"))->click();
    }

    // "ja" was clicked, yet the dialog ends as Rejected: its result tells whether the deletion
    // worked, not which button was pressed.
    EXPECT_EQ(result, int(QDialog::Rejected));
    EXPECT_EQ(deleted, 0);
    EXPECT_EQ(closed.count(), 0);
    // The record may go only after a complete copy. Otherwise the year would vanish from the list
    // while its data was not fully in the trash.
    EXPECT_EQ(keys(), (QStringList{QStringLiteral("SJ23_24"), QStringLiteral("SJ24_25")}));
    const auto kept = schuljahr(QStringLiteral("SJ24_25"));
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->bezeichnung, before->bezeichnung);
    EXPECT_EQ(kept->hj1, before->hj1);
    EXPECT_EQ(filesBelow(folder), files);
    EXPECT_FALSE(error->isHidden());
    EXPECT_TRUE(error->text().startsWith(
        QStringLiteral("Der Papierkorb-Eintrag ist unvollständig; das Schuljahr wurde nicht gelöscht.\nFehler: ")));
    EXPECT_TRUE(error->text().contains(QStringLiteral("notenbox.wisp")));
    EXPECT_EQ(error->palette().color(QPalette::WindowText), palette::red);

    // Once the copy can be written whole, the deletion goes through.
    DialogRunner::setNextAnswer([](QDialog& dialog) {
        dialog.findChild<QPushButton*>(QStringLiteral("ja"))->click();
        return dialog.result();
    });
    // The same form is used again, so a failed attempt must leave it usable and must not stand in
    // the way of the next copy.
    form.findChild<QToolButton*>(QStringLiteral("deleteSchuljahr"))->click();
    EXPECT_EQ(deleted, 1);
    EXPECT_EQ(keys(), QStringList{QStringLiteral("SJ23_24")});
    EXPECT_FALSE(QFileInfo::exists(folder));
}

TEST_F(SchuljahrFormTest, ReturnInAFieldSavesAndTypingTakesTheComplaintAway)
{
    firstStart({});
    // In a Qt dialog, Return can press an auto-default push button, and the half-year buttons are
    // push buttons. The flag reveals whether one of them took the key.
    bool pickerOpened = false;
    DialogRunner::setNextAnswer([&pickerOpened](QDialog& form) {
        // Scripted answers run without the dialog being shown by itself, but key events, focus and
        // isVisible() need a visible, active window.
        form.show();
        EXPECT_TRUE(activate(&form));
        auto* school = form.findChild<QLineEdit*>(QStringLiteral("schule"));
        auto* error = form.findChild<QLabel*>(QStringLiteral("error"));
        school->setFocus();
        // A date picker must not open; if it did, this answer would tell.
        DialogRunner::setNextAnswer([&pickerOpened](QDialog&) {
            pickerOpened = true;
            return int(QDialog::Rejected);
        });
        // Empty: Return complains, as the save button does.
        QTest::keyClick(school, Qt::Key_Return);
        // The label already has its default text, so the empty school field is what causes the
        // complaint.
        EXPECT_FALSE(error->isHidden());
        EXPECT_TRUE(form.isVisible());
        QTest::keyClicks(school, QStringLiteral("Gymnasium"));
        // Typing alone removes the message; no further save is needed for it.
        EXPECT_TRUE(error->isHidden());
        // Enter on the number pad is a different key from Return in Qt and has to save as well.
        QTest::keyClick(school, Qt::Key_Enter, Qt::KeypadModifier);
        EXPECT_FALSE(form.isVisible());
        return form.result();
    });
    createSchuljahr(nullptr, nullptr, {});
    EXPECT_FALSE(pickerOpened);
    // The answer meant for a date picker is still waiting, which proves that no second dialog was
    // opened. It is cleared next so that it cannot reach another test.
    EXPECT_EQ(DialogRunner::pendingAnswers(), 1);
    DialogRunner::clearAnswers();
    // Fatal, because front() below needs a key.
    ASSERT_EQ(keys().size(), 1);
    EXPECT_EQ(*schuljahr(keys().front())->schule, QStringLiteral("Gymnasium"));
}
