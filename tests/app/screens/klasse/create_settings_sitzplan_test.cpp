/*
 * Runs the class settings dialog from opening to closing, with a queued lambda acting as the user,
 * and then compares what the settings box and the class record hold. One test leaves by the back
 * arrow, the other saves, first with two zero weights and then with a valid pair. Widgets are
 * found by object name, so renaming one in the dialog breaks these tests.
 */
#include "app/support/klassen_fixture.h"
#include "app/support/screen_test_helpers.h"
#include "models/folders/change_to_class.h"
#include "screens/klasse/create_settings_sitzplan.h"
#include "ui/form_text_field.h"
#include "ui/my_switch_form_field.h"
#include "ui/toggle_switch.h"

#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

using namespace kobrix;
using namespace kobrix::test;

namespace {

class SettingsDialogTest : public KlassenFixture {
protected:
    void SetUp() override
    {
        KlassenFixture::SetUp();
        DialogRunner::clearAnswers();
        storeKlasse(QStringLiteral("5a"), QStringLiteral("Mathematik"), 0);
        // The class stored last, 9c at key 1, is the open one; the dialog must write to it and not
        // to 5a.
        changeToClass(nullptr, storeKlasse(QStringLiteral("9c"), QStringLiteral("Physik"), 1), timer);
    }
    void TearDown() override
    {
        DialogRunner::clearAnswers();
        KlassenFixture::TearDown();
    }
    static wisp::Box<wisp::Value> settings() { return wisp::Wisp().box("settingsboxKlasse"); }
    // Gives null when no child of type W has that name, and the callers use the result without
    // asking.
    template <class W> static W* in(QDialog& dialog, const char* name)
    {
        return dialog.findChild<W*>(QString::fromLatin1(name));
    }
};

TEST_F(SettingsDialogTest, LeavingByTheBackArrowKeepsAllButThePresets)
{
    QString title;
    QString konsequenz1;
    bool regel3 = false;
    // Must be queued before createSettingsSitzplan, which opens the dialog. Capturing by reference
    // works because the locals live until that call is over.
    DialogRunner::setNextAnswer([&](QDialog& dialog) {
        title = in<QLabel>(dialog, "title")->text();
        konsequenz1 = in<FormTextField>(dialog, "konsequenz1")->text();
        regel3 = in<QRadioButton>(dialog, "datumRegel3")->isChecked();
        EXPECT_EQ(in<FormTextField>(dialog, "massnahme2")->lineEdit()->maxLength(), 30);
        in<MySwitchFormField>(dialog, "oberstufe")->didChange(true);
        in<FormTextField>(dialog, "massnahme2")->setText(QStringLiteral("Nachsitzen"));
        click(in<QWidget>(dialog, "titleBack"));
        return dialog.result();
    });
    createSettingsSitzplan(nullptr);
    EXPECT_EQ(title, QStringLiteral("Einstellungen zur Klasse 9c Physik"));
    EXPECT_EQ(konsequenz1, QStringLiteral("halbe Seite"));
    EXPECT_TRUE(regel3);
    // The typed "Nachsitzen" is dropped, yet the preset "Nacharbeit" is in the box although nobody
    // pressed save.
    EXPECT_EQ(settings().get("massnahme2"), wisp::Value(std::string("Nacharbeit")));
    EXPECT_EQ(settings().get("konsequenz4"), wisp::Value(std::string("Sozialarbeit")));
    EXPECT_EQ(klassen().get(1)->oberstufe, false);
}

TEST_F(SettingsDialogTest, SavingStoresTheFormAndZeroWeightsKeepItOpen)
{
    bool closedAfterZero = true;
    DialogRunner::setNextAnswer([&](QDialog& dialog) {
        in<QLineEdit>(dialog, "grosseLNW")->setText(QStringLiteral("0"));
        in<QLineEdit>(dialog, "kleineLNW")->setText(QStringLiteral("0"));
        in<QRadioButton>(dialog, "datumRegel1")->setChecked(true);
        in<MySwitchFormField>(dialog, "erinnerungMass")->didChange(false);
        click(in<QWidget>(dialog, "save"));
        closedAfterZero = dialog.result() == QDialog::Accepted;
        EXPECT_EQ(in<QLabel>(dialog, "gewichtungFehler")->text(),
                  QStringLiteral("Mindestens eine Gewichtung muss größer als 0 sein."));
        // Nothing of the form may be stored while the weights are refused, not even the valid date
        // rule chosen above.
        EXPECT_TRUE(settings().get("datum_anpassen_merker").isNull());
        // With this field emptied the same form is accepted, and the weights end up as 0 and 1.
        in<QLineEdit>(dialog, "kleineLNW")->clear();
        click(in<QWidget>(dialog, "save"));
        return dialog.result();
    });
    createSettingsSitzplan(nullptr);
    EXPECT_FALSE(closedAfterZero);
    EXPECT_EQ(settings().get("datum_anpassen_merker"), wisp::Value(1));
    EXPECT_EQ(settings().get("erinnerungMass"), wisp::Value(false));
    EXPECT_EQ(klassen().get(1)->gewichtungGLN, 0);
    EXPECT_EQ(klassen().get(1)->gewichtungKLN, 1);
    // A large window gives the fixed 680 by 480. At 100 by 300 the width stays at 144, wider than
    // the window, and the height is 290, 10 less than there is.
    EXPECT_EQ(settingsSitzplanSize({1280, 800}), QSize(680, 480));
    EXPECT_EQ(settingsSitzplanSize({100, 300}), QSize(144, 290));
}

} // namespace
