/*
 * Drives the slot editor dialog with simulated clicks and checks what ends up in the schedule
 * store. A test queues a callback with DialogRunner and calls EditStudenplan, and the callback
 * works on the dialog's content while that call is still running. Afterwards the slot is read back
 * under the key weekday * 100 + row, so Friday's row 4 is 504. The store belongs to the fixture
 * and carries over from one opening to the next within a test, so later steps build on earlier
 * saves.
 */
#include "app/support/stundenplan_fixture.h"
#include "screens/stundenplan/edit_stundenplan.h"
#include "ui/form_text_field.h"
#include "ui/shell/dialog_runner.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

using namespace kobrix;

namespace {

QString str(const char* text)
{
    return QString::fromUtf8(text);
}

class EditStundenplanTest : public ::testing::Test {
protected:
    EditStundenplanTest()
    {
        s.addDay();
        // The order of these calls fixes the tile numbers: 5a gets tile 0 and 9c tile 1. The key
        // passed to deleteKey follows the same order.
        k5a = s.addKlasse("5a", "Mathe", "#ff2196f3");
        k9c = s.addKlasse("9c", "Physik", "#ff3f51b5");
    }
    // The queue of answers is static, and an unused answer would hold references to locals of a
    // run that is over, so it is emptied before the next test.
    ~EditStundenplanTest() override { DialogRunner::clearAnswers(); }

    // Opens the dialog for Friday's fifth row and lets `act` work on its content.
    int run(const std::function<void(edit_stundenplan::ContentClass&)>& act, int weekday = 5, int row = 4)
    {
        // Stays -1 when no dialog takes the answer; QDialog's own codes are 0 and 1.
        int result = -1;
        // Queued before the dialog is opened, because EditStudenplan returns only after the dialog
        // has been answered. That is also why result and act can be captured by reference.
        DialogRunner::setNextAnswer([&](QDialog& dialog) {
            auto& d = static_cast<EditStundenplanDialog&>(dialog);
            title = d.findChild<QLabel*>(QStringLiteral("title"))->text();
            act(*d.content());
            result = d.result();
            return result;
        });
        // The day name is a fixed text that does not follow weekday, so a run for weekday 2 still
        // has Freitag in its title.
        EditStudenplan(nullptr, row, weekday, str("Freitag"), s.store);
        return result;
    }

    static FormTextField* field(edit_stundenplan::ContentClass& c, const char* name)
    {
        return c.findChild<FormTextField*>(QString::fromUtf8(name));
    }
    static void click(QWidget& c, const QString& name)
    {
        auto* w = c.findChild<QWidget*>(name);
        // A failed ASSERT leaves click but not the calling test, which goes on with its next line.
        ASSERT_NE(w, nullptr) << name.toStdString();
        QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
    }

    StundenplanStore s;
    std::shared_ptr<KlasseData> k5a;
    std::shared_ptr<KlasseData> k9c;
    QString title;
};

} // namespace

TEST_F(EditStundenplanTest, LinkAClassReopenAndLoseTheClass)
{
    run([&](edit_stundenplan::ContentClass& c) {
        // Choosing 9c puts Physik into the label and 9c into the prefix in front of it; saving
        // joins the two to "9c Physik".
        click(c, QStringLiteral("tile1"));
        EXPECT_EQ(field(c, "labelField")->text(), str("Physik"));
        EXPECT_EQ(field(c, "labelField")->findChild<QLabel*>(QStringLiteral("prefix"))->text(), str("  9c "));
        field(c, "roomField")->setText(str("N2"));
        click(c, QStringLiteral("saveButton"));
    });
    // Rows count from zero and include the break at row 2, so row 4 is the fourth lesson.
    EXPECT_EQ(title, str("Freitag, 4 Stunde "));
    const auto stored = s.plan.get(504);
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(stored->inhalt, str("9c Physik"));
    EXPECT_EQ(stored->raum, str("N2"));
    EXPECT_EQ(stored->klassenID, k9c->klassenID);

    run([&](edit_stundenplan::ContentClass& c) {
        EXPECT_EQ(c.form().chosenTile(), 1);
        EXPECT_EQ(c.klasse()->klassenID, k9c->klassenID);
        EXPECT_EQ(field(c, "labelField")->text(), str("Physik"));
        // Back arrow: nothing written.
        field(c, "labelField")->setText(str("anders"));
        click(c, QStringLiteral("backButton"));
    });
    EXPECT_EQ(s.plan.get(504)->inhalt, str("9c Physik"));

    // Key 1 is 9c. The slot still holds its klassenID, but no tile matches it any more, so the
    // dialog opens with -1. The label is still shown without the 9c, and saving then writes plain
    // Physik with no klassenID.
    s.klassen.deleteKey(1);
    run([&](edit_stundenplan::ContentClass& c) {
        EXPECT_EQ(c.form().chosenTile(), -1);
        EXPECT_EQ(field(c, "labelField")->text(), str("Physik"));
        click(c, QStringLiteral("saveButton"));
    });
    const auto frei = s.plan.get(504);
    EXPECT_FALSE(frei->klassenID.has_value());
    EXPECT_EQ(frei->inhalt, str("Physik"));
}

TEST_F(EditStundenplanTest, DutiesEmptiedLabelsAndDeselecting)
{
    // Six tiles for two classes: 5a, 9c, a blank, then the duties at 3, 4 and 5.
    run(
        [&](edit_stundenplan::ContentClass& c) {
            click(c, QStringLiteral("tile5"));
            EXPECT_EQ(field(c, "labelField")->text(), str("Bereitschaft"));
            field(c, "labelField")->setText(str("Bereitschaft Lehrerzimmer"));
            click(c, QStringLiteral("saveButton"));
        },
        2, 2);
    EXPECT_EQ(title, str("Freitag, Pause "));
    // dienst keeps the name of the duty tile while inhalt takes the edited label, so a longer text
    // does not lose the duty.
    EXPECT_EQ(s.plan.get(202)->dienst, str("Bereitschaft"));
    EXPECT_EQ(s.plan.get(202)->inhalt, str("Bereitschaft Lehrerzimmer"));

    s.putSlot(101, k5a->klassenID, "", "5a Mathe", "R1");
    run(
        [&](edit_stundenplan::ContentClass& c) {
            // Tapping the chosen tile again empties the label and keeps the room.
            click(c, QStringLiteral("tile0"));
            EXPECT_EQ(field(c, "labelField")->text(), QString());
            EXPECT_EQ(field(c, "roomField")->text(), str("R1"));
            click(c, QStringLiteral("saveButton"));
        },
        1, 1);
    // An emptied label stores the key with no value, the room goes with it.
    EXPECT_TRUE(s.plan.containsKey(101));
    EXPECT_EQ(s.plan.get(101), nullptr);

    // A click beside the dialog (rejected) keeps what is stored.
    DialogRunner::setNextAnswer([](QDialog& dialog) {
        // The tap changes the open form, so a save on rejection would replace the duty stored in
        // 202.
        static_cast<EditStundenplanDialog&>(dialog).content()->tapTile(0);
        return int(QDialog::Rejected);
    });
    EditStudenplan(nullptr, 2, 2, str("Dienstag"), s.store);
    EXPECT_EQ(s.plan.get(202)->dienst, str("Bereitschaft"));
}

namespace {

TEST_F(EditStundenplanTest, TheRoomShowsWholeBesideItsPrefix)
{
    s.putSlot(504, std::nullopt, "", "Hofpause", "Pausenhof");
    run([&](edit_stundenplan::ContentClass& c) {
        // The widths and positions below mean something only after a layout, which needs the
        // window shown and its pending events handled.
        c.window()->show();
        QCoreApplication::processEvents();
        auto* room = field(c, "roomField");
        QLineEdit* edit = room->lineEdit();
        ASSERT_NE(edit, nullptr);
        EXPECT_EQ(edit->text(), str("Pausenhof"));
        // The whole name fits, shown from its first letter on.
        EXPECT_EQ(edit->cursorPosition(), 0);
        // The text's width plus 6 pixels has to fit inside the line edit, otherwise part of
        // Pausenhof would be out of view.
        EXPECT_LE(edit->fontMetrics().horizontalAdvance(edit->text()) + 6, edit->contentsRect().width());
        auto* prefix = room->findChild<QLabel*>(QStringLiteral("prefix"));
        ASSERT_NE(prefix, nullptr);
        // Both edges are mapped into room's coordinates, since each widget measures from its own
        // corner. The prefix must end at or before the x where the line edit starts.
        EXPECT_LE(prefix->mapTo(room, QPoint(prefix->width(), 0)).x(), edit->mapTo(room, QPoint(0, 0)).x());
    });
}

} // namespace
