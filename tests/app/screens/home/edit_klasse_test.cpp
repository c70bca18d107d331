/*
 * Fills in the class form as a user would and checks both the form and the boxes behind it. Each
 * test opens a form, types into fields found by object name, saves or deletes, and then reads the
 * stored classes, the close signal or the notices. Modal dialogs are answered by functions queued
 * beforehand, and they run inside the call that opens the dialog. That queue is static, so the
 * fixture empties it before and after each test.
 */
#include "app/support/klassen_fixture.h"
#include "app/support/screen_test_helpers.h"
#include "screens/home/edit_klasse.h"
#include "ui/colour_palette_picker.h"
#include "ui/form_text_field.h"
#include "ui/gewichtung_row.h"
#include "ui/my_switch_form_field.h"
#include "ui/shell/my_globals.h"
#include "ui/toggle_switch.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QToolButton>

using namespace kobrix;
using namespace kobrix::test;

namespace {

class EditKlasseTest : public KlassenFixture {
protected:
    void SetUp() override
    {
        KlassenFixture::SetUp();
        DialogRunner::clearAnswers();
    }
    void TearDown() override
    {
        // The form goes first, while the boxes and other state of the base fixture still exist.
        m_form.reset();
        DialogRunner::clearAnswers();
        KlassenFixture::TearDown();
    }

    // Opens a form for a new class, or for the given one. The previous form is destroyed by the
    // assignment, so pointers and references to its widgets end here.
    EditKlasse& form(std::shared_ptr<KlasseData> klasse = nullptr)
    {
        m_form = std::make_unique<EditKlasse>(std::move(klasse));
        m_form->resize(650, 400);
        m_form->show();
        return *m_form;
    }
    template <class W = QLineEdit> W* find(const char* name) const
    {
        return m_form->findChild<W*>(QString::fromLatin1(name));
    }
    FormTextField* field(const char* name) const { return find<FormTextField>(name); }
    void type(const char* name, const QString& text) const { field(name)->setText(text); }
    bool spracheOn() const { return find<MySwitchFormField>("sprache")->toggle()->isChecked(); }
    // Serves two kinds of message: the error of a form field, or the text of a plain label. A
    // hidden label counts as no message even if it still holds text.
    QString message(const char* name) const
    {
        if (auto* f = field(name))
            return f->error();
        auto* l = find<QLabel>(name);
        return l && !l->isHidden() ? l->text() : QString();
    }
    void save() const { click(find<QWidget>("save")); }

    std::unique_ptr<EditKlasse> m_form;
};

TEST_F(EditKlasseTest, TheAbbreviationFollowsNameAndSubjectOverTypedText)
{
    form();
    type("fach", QStringLiteral("Mathematik"));
    type("klasse", QStringLiteral("5a"));
    EXPECT_EQ(field("kurzbezeichnung")->text(), QStringLiteral("Mathe 5a"));
    // Typing an abbreviation doesn't fix it: the next change of the class name replaces "M5" with
    // "Mathe 5b".
    type("kurzbezeichnung", QStringLiteral("M5"));
    type("klasse", QStringLiteral("5b"));
    EXPECT_EQ(field("kurzbezeichnung")->text(), QStringLiteral("Mathe 5b"));
    // Without a subject the abbreviation is empty, not just the class name.
    type("fach", QString());
    EXPECT_EQ(field("kurzbezeichnung")->text(), QString());
    // Setting texts from code moves no focus, so it is still in the class field. Return then goes
    // from class to subject to abbreviation and stays in the last one.
    EXPECT_EQ(m_form->focusWidget(), field("klasse")->input());
    QTest::keyClick(field("klasse")->input(), Qt::Key_Return);
    EXPECT_EQ(m_form->focusWidget(), field("fach")->input());
    QTest::keyClick(field("fach")->input(), Qt::Key_Return);
    EXPECT_EQ(m_form->focusWidget(), field("kurzbezeichnung")->input());
    QTest::keyClick(field("kurzbezeichnung")->input(), Qt::Key_Return);
    EXPECT_EQ(m_form->focusWidget(), field("kurzbezeichnung")->input());
}

TEST_F(EditKlasseTest, LanguageSubjectsTurnTheSwitchOnAndNeverOff)
{
    form();
    EXPECT_FALSE(spracheOn());
    type("fach", QStringLiteral("Englisch"));
    EXPECT_TRUE(spracheOn());
    // Switching to a subject that isn't a language leaves the switch as it is, so a choice made by
    // hand isn't lost.
    type("fach", QStringLiteral("Mathematik"));
    EXPECT_TRUE(spracheOn());

    // A stored language class with the flag 0 opens with the switch on and
    // stores 1.
    const auto stored = storeKlasse(QStringLiteral("6d"), QStringLiteral("Französisch"), 0);
    // The flag is forced to 0 and written back, so that the stored record really contradicts its
    // subject, whatever the helper put there.
    stored->isSprache = 0;
    klassen().put(0, stored);
    form(klassen().get(0));
    EXPECT_TRUE(spracheOn());
    save();
    EXPECT_EQ(klassen().get(0)->isSprache, 1);
}

TEST_F(EditKlasseTest, RefusedInputKeepsItsMessagesUntilTheNextSaveAndStoresNothing)
{
    form();
    QSignalSpy closed(m_form.get(), &EditKlasse::closeRequested);
    // Three faults at once: a space in the name, no subject and both weights 0. A single save must
    // report them all.
    type("klasse", QStringLiteral("7 b"));
    find("grosseLNW")->setText(QStringLiteral("0"));
    find("kleineLNW")->setText(QStringLiteral("0"));
    save();
    EXPECT_EQ(message("klasse"), QStringLiteral("Bitte keine Leer- und Sonderzeichen"));
    EXPECT_EQ(message("fach"), QStringLiteral("Bitte ein Fach eingeben"));
    EXPECT_EQ(message("gewichtungFehler"), QStringLiteral("Mindestens eine Gewichtung muss größer als 0 sein."));
    // Correcting the text alone doesn't remove the message; checking happens on saving.
    type("klasse", QStringLiteral("7b"));
    EXPECT_EQ(message("klasse"), QStringLiteral("Bitte keine Leer- und Sonderzeichen"));
    type("fach", QStringLiteral("Physik"));
    // One weight above 0 is enough: 2 and 0 are accepted and stored as they are.
    find("grosseLNW")->setText(QStringLiteral("2"));
    save();
    EXPECT_EQ(message("klasse"), QString());
    EXPECT_EQ(message("gewichtungFehler"), QString());
    // The refused save must not have sent the signal, so the count is one and not two.
    ASSERT_EQ(closed.count(), 1);
    EXPECT_TRUE(closed[0][0].toBool());
    const auto k = klassen().getAt(0);
    EXPECT_EQ(k->gewichtungGLN, 2);
    EXPECT_EQ(k->gewichtungKLN, 0);
    EXPECT_EQ(k->kurzbezeichnung, QStringLiteral("Ph 7b"));
    EXPECT_EQ(closed.count(), 1);
}

TEST_F(EditKlasseTest, ADuplicateShowsTheRedNoticeAndKeepsTheInput)
{
    storeKlasse(QStringLiteral("9c"), QStringLiteral("Physik"), 0);
    form();
    QSignalSpy closed(m_form.get(), &EditKlasse::closeRequested);
    type("klasse", QStringLiteral("9c"));
    type("fach", QStringLiteral("Physik"));
    // Left empty for the second save below, which has to fill in the defaults.
    find("grosseLNW")->clear();
    find("kleineLNW")->clear();
    save();
    EXPECT_EQ(closed.count(), 0);
    EXPECT_EQ(klassen().length(), 1u);
    auto* toast = m_form->window()->findChild<QWidget*>(QStringLiteral("toast"));
    ASSERT_TRUE(toast);
    EXPECT_EQ(toast->findChild<QLabel*>(QStringLiteral("toastText"))->text(),
              QStringLiteral("Diese Klasse ist bereits vorhanden! Bitte wähle einen anderen Klassennamen oder ein "
                             "anderes Fach!"));
    EXPECT_EQ(field("klasse")->text(), QStringLiteral("9c"));

    // Upper and lower case make different classes: "9C" is accepted beside "9c" with the same
    // subject.
    type("klasse", QStringLiteral("9C"));
    save();
    ASSERT_EQ(closed.count(), 1);
    EXPECT_EQ(klassen().length(), 2u);
    EXPECT_EQ(klassen().getAt(1)->gewichtungGLN, 1); // empty fields store 1
    EXPECT_EQ(klassen().getAt(1)->gewichtungKLN, 1);
}

TEST_F(EditKlasseTest, TheColourComesFromThePicker)
{
    storeKlasse(QStringLiteral("9c"), QStringLiteral("Physik"), 0);
    form(klassen().get(0));
    DialogRunner::setNextAnswer([](QDialog& dialog) {
        // The swatch name carries the hue and tone indexes, so swatch_4_2 is the colour at [4][2]
        // in the table below.
        click(dialog.findChild<QWidget*>(QStringLiteral("swatch_4_2")));
        return dialog.result();
    });
    click(find<QToolButton>("farbe"));
    const QColor chosen = standardHueTones()[4][2];
    EXPECT_EQ(m_form->farbe(), chosen);
    // Cancelling the picker must keep the colour chosen before, not return to the stored one.
    DialogRunner::setNextAnswer(QDialog::Rejected);
    click(find<QToolButton>("farbe"));
    EXPECT_EQ(m_form->farbe(), chosen);
    save();
    EXPECT_EQ(klassen().get(0)->farbe, farbeText(chosen));
}

TEST_F(EditKlasseTest, DeletingAsksAndTellsTheHomeScreen)
{
    const auto k = storeKlasse(QStringLiteral("9c"), QStringLiteral("Physik"), 0);
    // A timetable entry for this class, to show that deletion takes it along.
    storeSlot(102, *k->klassenID);
    QWidget home;
    home.resize(800, 600);
    // The confirmation appears on the home screen, not in the form, so a stand-alone widget takes
    // that role.
    myGlobals().homeScreenKey.attach(&home);

    form(klassen().get(0));
    QSignalSpy closed(m_form.get(), &EditKlasse::closeRequested);
    QString asked;
    DialogRunner::setNextAnswer([&asked](QDialog& dialog) {
        asked = dialog.findChild<QLabel*>(QStringLiteral("title"))->text();
        return int(QDialog::Rejected);
    });
    click(find<QWidget>("delete"));
    EXPECT_EQ(asked, QStringLiteral("Klasse unwiderruflich löschen?"));
    // Declining closes the form all the same, but the class stays stored.
    EXPECT_EQ(closed.count(), 1);
    EXPECT_EQ(klassen().length(), 1u);

    // A fresh form, since the first one has already asked to be closed.
    form(klassen().get(0));
    DialogRunner::setNextAnswer(QDialog::Accepted);
    click(find<QWidget>("delete"));
    EXPECT_TRUE(klassen().isEmpty());
    EXPECT_TRUE(stundenplan().isEmpty());
    auto* bar = home.findChild<QLabel*>(QStringLiteral("SnackBarText"));
    ASSERT_TRUE(bar);
    EXPECT_EQ(bar->text(), QStringLiteral("Du hast die Klasse 9c Physik erfolgreich gelöscht!       "));
    // Detached while the widget still exists, because the global key outlives this test.
    myGlobals().homeScreenKey.detach(&home);
}

TEST_F(EditKlasseTest, TheDialogReportsANewClassOnly)
{
    // The function plays the user within the modal call: it fills in the form, saves and passes on
    // the result that saving gave the dialog.
    DialogRunner::setNextAnswer([](QDialog& dialog) {
        EXPECT_EQ(dialog.findChild<QLabel*>(QStringLiteral("title"))->text(),
                  QStringLiteral("    neuen Unterricht anlegen"));
        auto* f = dialog.findChild<EditKlasse*>();
        f->findChild<FormTextField*>(QStringLiteral("klasse"))->setText(QStringLiteral("9c"));
        f->findChild<FormTextField*>(QStringLiteral("fach"))->setText(QStringLiteral("Physik"));
        f->save();
        return dialog.result();
    });
    EXPECT_EQ(createClassScreen(nullptr), std::optional<bool>(true));
    ASSERT_EQ(klassen().length(), 1u);

    DialogRunner::setNextAnswer([](QDialog& dialog) {
        EXPECT_EQ(dialog.findChild<QLabel*>(QStringLiteral("title"))->text(),
                  QStringLiteral("    Unterricht bearbeiten.."));
        dialog.findChild<EditKlasse*>()->save();
        return dialog.result();
    });
    // Editing gives no value even though it was saved, so a caller can tell a new class from a
    // changed one.
    EXPECT_EQ(createClassScreen(nullptr, klassen().getAt(0)), std::nullopt);
    // A large window gets the fixed 650 by 400. One of 390 by 500 gets 10 less each way, 380 by
    // 490, which is taller than the normal form.
    EXPECT_EQ(klassenFormSize({1280, 800}), QSize(650, 400));
    EXPECT_EQ(klassenFormSize({390, 500}), QSize(380, 490));
}

} // namespace
