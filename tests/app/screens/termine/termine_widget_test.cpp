/*
 * Drives the appointment list and its form as a user would, with a fixed clock and a store filled
 * by the tests. The widget redraws itself when the box changes, so tests write records or act on
 * rows and then compare the visible titles with the box. Dialogs are answered by handlers given to
 * DialogRunner before the call that opens them; such a handler works on the form and returns the
 * dialog's result. Rows may be fewer than records, which is why row index and box key are kept
 * apart.
 */
#include "app/support/stundenplan_fixture.h"
#include "platform/app_clock.h"
#include "screens/termine/edit_termin.h"
#include "screens/termine/termine_widget.h"
#include "ui/form_text_field.h"
#include "ui/shell/dialog_runner.h"
#include "ui/swipe_to_dismiss.h"
#include "ui/time_picker.h"

#include <QComboBox>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>
#include <QTimeEdit>

#include <gtest/gtest.h>

using namespace kobrix;

namespace {

QString str(const char* text)
{
    return QString::fromUtf8(text);
}

// Thursday 14 November 2024.
const QDateTime kThursday(QDate(2024, 11, 14), QTime(7, 30));

class TermineWidgetTest : public ::testing::Test {
protected:
    TermineWidgetTest() : clock(kThursday) { s.addDay(); }
    // Answers are held outside the fixture, so one that no dialog has used would otherwise reach
    // the next test.
    ~TermineWidgetTest() override { DialogRunner::clearAnswers(); }

    // Returns the key, which is also written into the record by the second put. Keys start at 0
    // and follow the order of the calls.
    std::int64_t add(const char* content, std::optional<QDate> datum = std::nullopt, const char* begin = "")
    {
        auto t = std::make_shared<TerminData>();
        t->content = str(content);
        if (datum)
            t->datum = RecordDateTime::startOfDay(*datum);
        t->begin = str(begin);
        t->end = QString();
        t->klasse = QString();
        t->merker = false;
        const auto key = s.termine.add(t);
        t->terminID = key;
        s.termine.put(key, t);
        return key;
    }

    // Made on first use, so a test can fill the store before or after the list exists. It is shown
    // and the events are processed because visibility and row sizes count only for a widget on
    // screen.
    TermineWidget& widget()
    {
        if (!m_widget) {
            m_widget = std::make_unique<TermineWidget>(nullptr, s.store);
            m_widget->resize(320, 500);
            m_widget->show();
            QCoreApplication::processEvents();
        }
        return *m_widget;
    }

    // Reads the texts from the row widgets themselves, in their order on screen, and creates the
    // widget if it is not there yet.
    QStringList titles()
    {
        QStringList t;
        for (auto* row : widget().rowViews())
            t << row->findChild<QLabel*>(QStringLiteral("titel"))->text();
        return t;
    }

    // The order of the members matters: the clock is set before the widget reads it, and the
    // widget, declared last, is destroyed before the store it uses.
    ScopedAppClock clock;
    StundenplanStore s;
    std::unique_ptr<TermineWidget> m_widget;
};

} // namespace

TEST_F(TermineWidgetTest, ModesHeaderAndEmptyList)
{
    // No mode is chosen yet, so the box shows its placeholder; the list already behaves as in week
    // mode and hides the 18th below.
    EXPECT_EQ(widget().modeChoice()->currentIndex(), -1);
    EXPECT_EQ(widget().modeChoice()->placeholderText(), str("Termine (alle/Woche)"));
    EXPECT_TRUE(widget().findChild<QLabel*>(QStringLiteral("leer"))->isVisible());
    add("nächste Woche", QDate(2024, 11, 18));
    add("ohne Datum");
    QCoreApplication::processEvents();
    // The list follows terminbox by itself.
    EXPECT_EQ(titles(), QStringList{str("ohne Datum")});
    // False means all appointments, so the one in the next week appears, in key order ahead of the
    // undated one.
    widget().chooseMode(false);
    EXPECT_EQ(widget().modeChoice()->currentText(), str("Denk daran:"));
    EXPECT_EQ(titles(), (QStringList{str("nächste Woche"), str("ohne Datum")}));
    EXPECT_FALSE(s.settings.get("terminFirstTime").asBool());
    EXPECT_FALSE(widget().findChild<QLabel*>(QStringLiteral("leer"))->isVisible());
}

TEST_F(TermineWidgetTest, ASwipeDeletesExactlyItsRecordWithOthersHidden)
{
    add("Sonntag", QDate(2024, 11, 17));
    add("Montag", QDate(2024, 11, 11));
    add("Mittwoch", QDate(2024, 11, 13));
    add("Freitag", QDate(2024, 11, 15));
    // Sunday has key 0 but no row, so each row index is one less than its key. The second row is
    // Wednesday with key 2; taking the index for the key would delete Monday.
    ASSERT_EQ(titles(), (QStringList{str("Montag"), str("Mittwoch"), str("Freitag")}));
    // Swipe the second row far to the right.
    SwipeToDismiss* row = widget().rowViews()[1];
    QSignalSpy gone(row, &SwipeToDismiss::dismissed);
    const QPoint start(10, row->height() / 2);
    QTest::mousePress(row, Qt::LeftButton, {}, start);
    // The pointer moves in steps of 20 pixels so that the row sees a drag and not a single jump.
    for (int x = 20; x <= row->width(); x += 20)
        QTest::mouseMove(row, QPoint(x, start.y()));
    QTest::mouseRelease(row, Qt::LeftButton, {}, QPoint(row->width(), start.y()));
    // The row slides out before the result is checked; the wait covers that time plus 100 ms.
    QTest::qWait(SwipeToDismiss::kSlideMs + 100);
    ASSERT_EQ(gone.count(), 1);
    EXPECT_FALSE(s.termine.containsKey(2));
    EXPECT_EQ(s.termine.length(), 3u);
    EXPECT_EQ(titles(), (QStringList{str("Montag"), str("Freitag")}));
}

TEST_F(TermineWidgetTest, FormFromPlusAndFromARow)
{
    s.settings.put("terminOption5", wisp::Value("Aufsicht"));
    DialogRunner::setNextAnswer([](QDialog& dialog) {
        auto* form = static_cast<EditTerminDialog&>(dialog).form();
        EXPECT_EQ(dialog.findChild<QLabel*>(QStringLiteral("title"))->text(), str("    Erinnerung"));
        // An empty description refuses.
        form->saveForm();
        EXPECT_EQ(form->beschreibung()->error(), str("Bitte gib eine Terminbeschreibung ein!"));
        // Index 4 is the fifth suggestion, stored as terminOption5. The refused save left the form
        // open, so the same handler can go on with it.
        form->chooseVorschlag(4);
        EXPECT_EQ(form->beschreibung()->text(), str("Aufsicht"));
        form->saveForm();
        // The result that the successful saveForm gave the dialog is passed on as the answer.
        return dialog.result();
    });
    widget().openNew();
    EXPECT_EQ(titles(), QStringList{str("Aufsicht")});
    ASSERT_EQ(s.termine.length(), 1u);
    EXPECT_EQ(s.termine.getAt(0)->terminID, s.termine.keyAt(0).asInt());

    // A stored begin "13:5" opens the picker on 13:05 and is stored "13:05";
    // a click beside the form after changes keeps the record as it was.
    auto stored = s.termine.getAt(0);
    stored->begin = str("13:5");
    s.termine.put(s.termine.keyAt(0), stored);
    QTime pickerStart;
    DialogRunner::setNextAnswer([&](QDialog& dialog) {
        auto* form = static_cast<EditTerminDialog&>(dialog).form();
        // Set inside the outer handler, because the form has used up its own answer by now and
        // pickBegin opens the next dialog.
        DialogRunner::setNextAnswer([&](QDialog& picker) {
            pickerStart = picker.findChild<QTimeEdit*>()->time();
            return int(QDialog::Accepted);
        });
        form->pickBegin();
        form->beschreibung()->setText(str("geändert"));
        // The picker was accepted but the form is rejected, so neither the new time nor the
        // changed text may reach the box.
        return int(QDialog::Rejected);
    });
    widget().openRow(0);
    EXPECT_EQ(pickerStart, QTime(13, 5));
    EXPECT_EQ(s.termine.getAt(0)->begin, str("13:5"));
    EXPECT_EQ(s.termine.getAt(0)->content, str("Aufsicht"));

    DialogRunner::setNextAnswer([&](QDialog& dialog) {
        auto* form = static_cast<EditTerminDialog&>(dialog).form();
        // The picker is accepted unchanged; that alone is enough to have the time written with two
        // digits.
        DialogRunner::setNextAnswer(int(QDialog::Accepted));
        form->pickBegin();
        form->saveForm();
        return dialog.result();
    });
    widget().openRow(0);
    EXPECT_EQ(s.termine.getAt(0)->begin, str("13:05"));
    EXPECT_EQ(s.termine.length(), 1u);
    shoot(widget(), "termine_widget");
}

TEST_F(TermineWidgetTest, DeletingFromTheForm)
{
    add("Elternabend", QDate(2024, 11, 14), "19:00");
    add("Bleibt");
    DialogRunner::setNextAnswer([](QDialog& dialog) {
        auto* form = static_cast<EditTerminDialog&>(dialog).form();
        EXPECT_EQ(dialog.findChild<QLabel*>(QStringLiteral("title"))->text(), str("    Erinnerung bearbeiten.."));
        // Suggestions are offered only for a new appointment; the edit form does not even create
        // the box for them.
        EXPECT_EQ(form->findChild<QComboBox*>(QStringLiteral("vorschlag")), nullptr);
        // Each answer is set right before the question that takes it. After "Abbrechen" the form
        // is still usable, so the question can be asked again.
        DialogRunner::setNextAnswer(int(QDialog::Rejected)); // "Abbrechen"
        form->askDelete();
        DialogRunner::setNextAnswer(int(QDialog::Accepted)); // "Ja"
        form->askDelete();
        return dialog.result();
    });
    widget().openRow(0);
    // Only the record of the opened row is gone, and the list has followed without a call from the
    // test.
    EXPECT_EQ(titles(), QStringList{str("Bleibt")});
    EXPECT_EQ(s.termine.length(), 1u);
}
