/*
 * Drives the settings dialog of the home screen with simulated clicks and checks what reaches the
 * preferences, the secure store and the settings box. The fixture gives each test a fake platform,
 * a fixed clock and a store in a temporary folder. Typically a test writes its stored state, calls
 * open(), operates widgets by their object names and reads the results back. The stored state has
 * to be in place before open(). Answers for nested dialogs must be queued before the click that
 * opens them, since such a dialog runs inside the click.
 */
#include "models/backup/backup_password.h"
#include "platform/app_clock.h"
#include "platform/fake_platform.h"
#include "screens/settings/create_setting_home.h"
#include "ui/my_switch_form_field.h"
#include "ui/shell/dialog_runner.h"
#include "ui/shell/my_globals.h"
#include "ui/toggle_switch.h"
#include "wisp/wisp_impl.h"

#include <QCalendarWidget>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace kobrix;

namespace {

// These are compared with the dialog's labels as whole strings, so a change of wording there has
// to be made here as well.
const QString kPasswordHint = QStringLiteral("Bitte lege das Verschlüsselungspasswort für die Sicherungen fest!");
const QString kFolderHint = QStringLiteral("Bitte lege das Sicherungsverzeichnis fest.");
const QString kRestart = QStringLiteral("Die Änderungen werden beim nächsten Start der App aktiv.");

class SettingsHomeTest : public ::testing::Test {
protected:
    SettingsHomeTest() : platform(dir.path()), clock(QDateTime(QDate(2024, 9, 2), QTime(10, 0)))
    {
        store.init(dir.filePath(QStringLiteral("data")).toStdString());
        settings = store.openBox("settingsbox");
        home.resize(1280, 800);
        myGlobals().homeScreenKey.attach(&home);
    }
    ~SettingsHomeTest() override
    {
        // The key and the queued answers are global: left in place, they would point to a
        // destroyed widget or answer a dialog of the next test.
        myGlobals().homeScreenKey.detach(&home);
        DialogRunner::clearAnswers();
        store.close();
    }

    // The preference values the first start writes.
    void writeDefaults()
    {
        // 100000010 minutes and -1 weeks both read as switched off, as the cases of the first test
        // show. The folder is an empty string, which counts as not chosen.
        platform.preferences.setInt(QStringLiteral("authenticate_inactivity"), 100000010);
        platform.preferences.setBool(QStringLiteral("authenticate_start"), false);
        platform.preferences.setInt(QStringLiteral("backup_zeitraum"), -1);
        platform.preferences.setString(QStringLiteral("backup_verzeichnis"), QString());
    }

    SettingsHomeDialog& open(bool canAuthenticate = true)
    {
        EditSettingsHome::Options options;
        options.callback = [this](int page) { pages.push_back(page); };
        options.canAuthenticate = canAuthenticate;
        // Read from the platform at this moment, so a test that wants a password to count as set
        // has to store it before calling open().
        options.passwordSet = isBackupPasswordSet();
        // On a repeated call the new dialog is built before the assignment destroys the old one,
        // so for a moment both exist.
        m_dialog = std::make_unique<SettingsHomeDialog>(QSize(1280, 800), options, &home, store);
        m_dialog->show();
        return *m_dialog;
    }

    template <class W> W* find(const char* name) const { return m_dialog->findChild<W*>(QString::fromUtf8(name)); }
    MySwitchFormField* field(const char* name) const { return find<MySwitchFormField>(name); }
    // A field without a value is reported as off, so this can't tell unset from false.
    bool on(const char* name) const { return field(name)->value().value_or(false); }
    static void click(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center()); }
    void flip(const char* name) const { click(field(name)->toggle()); }
    void save() const { click(find<QWidget>("saveButton")); }
    QString hint() const { return find<QLabel>("hint")->text(); }
    QString snack() const
    {
        // The fixture never shows `home`, so isVisible() would be false for its children;
        // isHidden() asks only whether the bar itself was hidden. With no bar at all the text is
        // empty too.
        auto* text = home.findChild<QLabel*>(QStringLiteral("SnackBarText"));
        return text && !text->parentWidget()->isHidden() ? text->text() : QString();
    }
    // An absent key gives nullopt, which equals no QVariant, so a successful comparison with a
    // value also proves that the key is stored.
    std::optional<QVariant> pref(const char* key) const { return platform.preferences.value(QString::fromUtf8(key)); }
    // The dialog closed after a successful save.
    bool closedSaved() const { return !m_dialog->isVisible() && m_dialog->result() == QDialog::Accepted; }

    // The next password dialog gets `password` typed and "Speichern" pressed;
    // it reports its error text (empty when none) and whether it closed.
    void answerPasswordDialog(const QString& password, QString* error, bool* closed)
    {
        // The lambda copies `password` and the two pointers because it runs when the dialog opens,
        // after this method has returned; the variables pointed to must live until then. The
        // result is passed on as the dialog left it, so a refused password doesn't end as
        // Accepted.
        DialogRunner::setNextAnswer([=](QDialog& d) {
            d.findChild<QLineEdit*>(QStringLiteral("passwordField"))->setText(password);
            click(d.findChild<QWidget*>(QStringLiteral("saveButton")));
            *error = d.findChild<QLabel*>(QStringLiteral("error"))->text();
            *closed = d.result() == QDialog::Accepted;
            return d.result();
        });
    }

    // The order of the members matters: the platform takes its path from `dir`, and `m_dialog`
    // comes last so that it is destroyed first, while the `home` and `store` objects it was given
    // still exist.
    QTemporaryDir dir;
    ScopedFakePlatform platform;
    ScopedAppClock clock;
    wisp::WispImpl store;
    wisp::Box<wisp::Value> settings;
    QWidget home;
    std::vector<int> pages;
    std::unique_ptr<SettingsHomeDialog> m_dialog;
};

} // namespace

TEST_F(SettingsHomeTest, SwitchesAndFieldsReflectTheStoredPreferences)
{
    struct Case {
        std::optional<bool> start;
        std::optional<qint64> minutes;
        std::optional<qint64> weeks;
        bool startOn, inactivityOn, backupOn;
    };
    // Minutes are on at 0 and at 100000000 and off at 100000001. Weeks have the same upper limit
    // but are off at 0 and at -1. Values that were never written read as off.
    const std::vector<Case> cases = {
        {std::nullopt, std::nullopt, std::nullopt, false, false, false},
        {false, 100000010, -1, false, false, false},
        {true, 15, 3, true, true, true},
        {true, 100000000, 100000000, true, true, true},
        {false, 100000001, 100000001, false, false, false},
        {false, 0, 0, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "minutes " << c.minutes.value_or(-99) << " weeks " << c.weeks.value_or(-99));
        platform.preferences.remove(QStringLiteral("authenticate_start"));
        platform.preferences.remove(QStringLiteral("authenticate_inactivity"));
        platform.preferences.remove(QStringLiteral("backup_zeitraum"));
        if (c.start)
            platform.preferences.setBool(QStringLiteral("authenticate_start"), *c.start);
        if (c.minutes)
            platform.preferences.setInt(QStringLiteral("authenticate_inactivity"), *c.minutes);
        if (c.weeks)
            platform.preferences.setInt(QStringLiteral("backup_zeitraum"), *c.weeks);
        open();
        EXPECT_EQ(on("startSwitch"), c.startOn);
        EXPECT_EQ(on("inactivitySwitch"), c.inactivityOn);
        EXPECT_EQ(on("backupSwitch"), c.backupOn);
        EXPECT_EQ(find<QWidget>("minutesField")->isVisible(), c.inactivityOn);
        EXPECT_EQ(find<QWidget>("weeksField")->isVisible(), c.backupOn);
        EXPECT_EQ(find<QLabel>("backupLabel")->text(),
                  c.backupOn ? QStringLiteral("aktiv ") : QStringLiteral("inaktiv "));
        if (c.inactivityOn) {
            EXPECT_EQ(find<QLineEdit>("minutesField")->text(), QString::number(*c.minutes));
        }
        if (c.backupOn) {
            EXPECT_EQ(find<QLineEdit>("weeksField")->text(), QString::number(*c.weeks));
        }
    }
}

TEST_F(SettingsHomeTest, SwitchingOnFillsSixtyMinutesAndTwoWeeks)
{
    writeDefaults();
    open();
    // The stored number is already in the field while it is hidden; switching on has to replace
    // 100000010 with 60, not merely reveal it.
    EXPECT_EQ(find<QLineEdit>("minutesField")->text(), QStringLiteral("100000010"));
    flip("inactivitySwitch");
    EXPECT_TRUE(find<QWidget>("minutesField")->isVisible());
    EXPECT_EQ(find<QLineEdit>("minutesField")->text(), QStringLiteral("60"));
    flip("backupSwitch");
    EXPECT_TRUE(find<QWidget>("weeksField")->isVisible());
    EXPECT_EQ(find<QLineEdit>("weeksField")->text(), QStringLiteral("2"));
    EXPECT_EQ(find<QLabel>("backupLabel")->text(), QStringLiteral("aktiv "));
}

TEST_F(SettingsHomeTest, UnreadableOrTooSmallNumbersStopTheSave)
{
    struct Case {
        const char* field;
        const char* text;
        bool alert;
    };
    // Text that isn't a whole number, such as "abc" or "2,5", raises an alert that quotes it; a
    // number that is too small, or an empty field, stops the save without one. A stored 0 minutes
    // reads as on in the first test, yet 0 can't be saved from here.
    const std::vector<Case> cases = {
        {"minutesField", "0", false}, {"minutesField", "abc", true}, {"minutesField", "-5", false},
        {"weeksField", "0", false},   {"weeksField", "2,5", true},   {"weeksField", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.field << " \"" << c.text << "\"");
        // Puts the stored values back for each case, as the save of the previous one has already
        // written some of them. The password has to be set too, or the check for a missing one
        // would end the save first.
        writeDefaults();
        writeBackupPassword(QStringLiteral("geheim"));
        open();
        flip("startSwitch");
        flip("inactivitySwitch");
        flip("backupSwitch");
        find<QLineEdit>(c.field)->setText(QString::fromUtf8(c.text));
        QString alertText;
        DialogRunner::setNextAnswer([&](QDialog& d) {
            alertText = d.findChild<QLabel*>(QStringLiteral("title"))->text();
            return int(QDialog::Rejected);
        });
        save();
        // An answer still pending means that no dialog took it, so 1 shows that no alert appeared.
        // clearAnswers() then keeps it out of the next case.
        EXPECT_EQ(DialogRunner::pendingAnswers(), c.alert ? 0 : 1);
        if (c.alert) {
            EXPECT_TRUE(alertText.contains(QString::fromUtf8(c.text))) << alertText.toStdString();
        }
        DialogRunner::clearAnswers();
        // The dialog stays; the start switch was written, nothing of the school year.
        EXPECT_TRUE(m_dialog->isVisible());
        EXPECT_EQ(pref("authenticate_start"), QVariant(true));
        EXPECT_EQ(pref("backup_zeitraum"), QVariant::fromValue<qlonglong>(-1));
        // Saving goes step by step: start switch, minutes, weeks. Bad minutes stop it before the
        // second step and leave 100000010; bad weeks stop it later, when the 60 filled in by the
        // switch is already stored.
        if (QString::fromUtf8(c.field) == QStringLiteral("minutesField"))
            EXPECT_EQ(pref("authenticate_inactivity"), QVariant::fromValue<qlonglong>(100000010));
        else
            EXPECT_EQ(pref("authenticate_inactivity"), QVariant::fromValue<qlonglong>(60));
        EXPECT_TRUE(settings.get("hj1").isNull());
        EXPECT_TRUE(pages.empty());
    }
}

TEST_F(SettingsHomeTest, BackupWithoutPasswordShowsTheHintAndSavesNothing)
{
    writeDefaults();
    open();
    EXPECT_EQ(hint(), QString());
    flip("backupSwitch");
    EXPECT_EQ(hint(), kFolderHint);
    // A picked folder leaves the password missing.
    platform.folderPicker.answers = {QStringLiteral("/media/stick/sicherung")};
    click(find<QWidget>("folderBox"));
    EXPECT_EQ(find<QAbstractButton>("folderBox")->text(), QStringLiteral("/media/stick/sicherung"));
    EXPECT_EQ(hint(), kPasswordHint);

    // The changed start switch shows when the save gives up: a missing password is found before
    // anything is written, so the stored value stays false, whereas a bad number stops the save
    // only after the start switch is stored.
    flip("startSwitch");
    save();
    EXPECT_TRUE(m_dialog->isVisible());
    EXPECT_EQ(hint(), kPasswordHint);
    EXPECT_EQ(pref("authenticate_start"), QVariant(false));
    EXPECT_EQ(pref("backup_zeitraum"), QVariant::fromValue<qlonglong>(-1));
    EXPECT_EQ(pref("backup_verzeichnis"), QVariant(QString()));
    EXPECT_TRUE(settings.get("hj1").isNull());
    EXPECT_TRUE(pages.empty());
}

TEST_F(SettingsHomeTest, PasswordGoesToTheSecureStoreAndIsNeverShownAgain)
{
    writeDefaults();
    platform.preferences.setString(QStringLiteral("backup_verzeichnis"), QStringLiteral("/media/stick"));
    open();
    flip("backupSwitch");
    EXPECT_EQ(hint(), kPasswordHint);

    // An empty field is refused and the dialog stays.
    QString error;
    bool closed = true;
    answerPasswordDialog(QString(), &error, &closed);
    click(find<QWidget>("passwordLock"));
    EXPECT_EQ(error, QStringLiteral("Kein Passwort eingetragen"));
    EXPECT_FALSE(closed);
    EXPECT_EQ(hint(), kPasswordHint);

    answerPasswordDialog(QStringLiteral("Tafel&Kreide"), &error, &closed);
    click(find<QWidget>("passwordLock"));
    EXPECT_TRUE(closed);
    EXPECT_EQ(platform.secureStore.secrets().value(kBackupPasswordKey), QStringLiteral("Tafel&Kreide"));
    EXPECT_FALSE(platform.preferences.values().contains(kBackupPasswordKey));
    EXPECT_EQ(hint(), QString());

    // Opened again, the field stays empty and only says that one is set.
    bool fieldEmpty = false;
    bool noteShown = false;
    DialogRunner::setNextAnswer([&](QDialog& d) {
        fieldEmpty = d.findChild<QLineEdit*>(QStringLiteral("passwordField"))->text().isEmpty();
        noteShown = d.findChild<QLabel*>(QStringLiteral("passwordSetNote")) != nullptr;
        return int(QDialog::Rejected);
    });
    click(find<QWidget>("passwordLock"));
    EXPECT_TRUE(fieldEmpty);
    EXPECT_TRUE(noteShown);

    save();
    EXPECT_TRUE(closedSaved());
    EXPECT_EQ(pref("backup_zeitraum"), QVariant::fromValue<qlonglong>(2));
    EXPECT_EQ(pref("backup_verzeichnis"), QVariant(QStringLiteral("/media/stick")));
    // Looks through all values, not just the one key, so the password would be noticed under
    // another name too.
    for (const QVariant& v : platform.preferences.values())
        EXPECT_NE(v.toString(), QStringLiteral("Tafel&Kreide"));
}

TEST_F(SettingsHomeTest, OldPlainPasswordIsMovedWhenTheDialogOpens)
{
    writeDefaults();
    platform.preferences.setString(kBackupPasswordKey, QStringLiteral("alt"));
    // Opening alone moves the password: it is gone from the preferences and present in the secure
    // store before any save.
    open();
    EXPECT_FALSE(platform.preferences.values().contains(kBackupPasswordKey));
    EXPECT_EQ(platform.secureStore.secrets().value(kBackupPasswordKey), QStringLiteral("alt"));
    flip("backupSwitch");
    EXPECT_EQ(hint(), kFolderHint); // the password counts as set
}

TEST_F(SettingsHomeTest, WithoutSecureStoreThePasswordIsWrittenNowhere)
{
    writeDefaults();
    platform.secureStore.setAvailable(false);
    platform.preferences.setString(QStringLiteral("backup_verzeichnis"), QStringLiteral("/media/stick"));
    open();
    flip("backupSwitch");
    QString error;
    bool closed = true;
    answerPasswordDialog(QStringLiteral("Tafel&Kreide"), &error, &closed);
    click(find<QWidget>("passwordLock"));
    EXPECT_FALSE(closed);
    EXPECT_TRUE(error.contains(QStringLiteral("nicht sicher gespeichert"))) << error.toStdString();
    EXPECT_TRUE(platform.secureStore.secrets().isEmpty());
    for (const QVariant& v : platform.preferences.values())
        EXPECT_NE(v.toString(), QStringLiteral("Tafel&Kreide"));
    EXPECT_EQ(hint(), kPasswordHint);
    // The backup is switched on but the password was not kept, so the save is refused as if none
    // had been entered.
    save();
    EXPECT_TRUE(m_dialog->isVisible());
}

TEST_F(SettingsHomeTest, TogglingStartSignInShowsTheRestartMessage)
{
    writeDefaults();
    open();
    flip("startSwitch");
    save();
    EXPECT_TRUE(closedSaved());
    EXPECT_EQ(pages, std::vector<int>{0});
    EXPECT_EQ(pref("authenticate_start"), QVariant(true));
    EXPECT_EQ(snack(), kRestart);
}

TEST_F(SettingsHomeTest, HalfYearsAndSuggestionsAreStoredOnSaveWithoutRestartMessage)
{
    writeDefaults();
    settings.put("terminOption1", wisp::Value("Elternabend"));
    open();
    EXPECT_EQ(find<QLineEdit>("terminOption1")->text(), QStringLiteral("Elternabend"));
    EXPECT_EQ(find<QPushButton>("hj1Box")->findChild<QLabel*>(QStringLiteral("date"))->text(),
              QStringLiteral("02.09.24"));
    EXPECT_EQ(find<QPushButton>("hj2Box")->findChild<QLabel*>(QStringLiteral("date"))->text(),
              QStringLiteral("01.03.25"));

    // The first picker opens on the first-half start, the second on today;
    // a cancel keeps the date.
    QDate firstOpenedOn;
    // Notes the preselected day before changing it, as the check after the click needs the day the
    // picker opened on.
    DialogRunner::setNextAnswer([&](QDialog& d) {
        auto* calendar = d.findChild<QCalendarWidget*>(QStringLiteral("calendar"));
        firstOpenedOn = calendar->selectedDate();
        EXPECT_EQ(calendar->minimumDate(), QDate(2020, 1, 1));
        EXPECT_EQ(calendar->maximumDate(), QDate(2050, 1, 1));
        calendar->setSelectedDate(QDate(2024, 8, 19));
        return int(QDialog::Accepted);
    });
    click(find<QWidget>("hj1Box"));
    DialogRunner::setNextAnswer(QDialog::Rejected);
    click(find<QWidget>("hj2Box"));
    EXPECT_EQ(firstOpenedOn, QDate(2024, 9, 2));
    EXPECT_EQ(find<QPushButton>("hj1Box")->findChild<QLabel*>(QStringLiteral("date"))->text(),
              QStringLiteral("19.08.24"));
    find<QLineEdit>("terminOption6")->setText(QStringLiteral("Zeugniskonferenz"));
    EXPECT_EQ(find<QLineEdit>("terminOption6")->maxLength(), 30);
    EXPECT_TRUE(settings.get("terminOption6").isNull()); // held until "Speichern"

    save();
    EXPECT_TRUE(closedSaved());
    EXPECT_EQ(pages, std::vector<int>{0});
    EXPECT_EQ(snack(), QString());
    // The picked date is stored at midnight, while the untouched second half-year keeps the 10:00
    // of the fixture's clock in its default.
    EXPECT_EQ(RecordDateTime(settings.get("hj1").asDateTime()).toQDateTime(),
              QDateTime(QDate(2024, 8, 19), QTime(0, 0)));
    EXPECT_EQ(RecordDateTime(settings.get("hj2").asDateTime()).toQDateTime(),
              QDateTime(QDate(2025, 3, 1), QTime(10, 0)));
    EXPECT_EQ(settings.get("terminOption1").asString(), "Elternabend");
    EXPECT_EQ(settings.get("terminOption2").asString(), "");
    EXPECT_EQ(settings.get("terminOption6").asString(), "Zeugniskonferenz");
}

TEST_F(SettingsHomeTest, InfoPanelChoiceIsStoredAtOnce)
{
    // A stored "digital" selects infoUhr, but a click on that button writes "analog". The test
    // goes through infoZitate first, so that the click on infoUhr is a real change of choice.
    settings.put("infobox", wisp::Value("digital"));
    open();
    EXPECT_TRUE(find<QRadioButton>("infoUhr")->isChecked());
    click(find<QWidget>("infoZitate"));
    EXPECT_EQ(settings.get("infobox").asString(), "quotes");
    click(find<QWidget>("infoUhr"));
    EXPECT_EQ(settings.get("infobox").asString(), "analog");
    EXPECT_EQ(find<QRadioButton>("infoUhr")->palette().color(QPalette::WindowText), QColor(Qt::black));
    EXPECT_NE(find<QRadioButton>("infoLeer")->palette().color(QPalette::WindowText), QColor(Qt::black));
    click(find<QWidget>("backButton"));
    EXPECT_FALSE(m_dialog->isVisible());
    EXPECT_EQ(settings.get("infobox").asString(), "analog");
    EXPECT_TRUE(pages.empty());
}

TEST_F(SettingsHomeTest, WithoutDeviceSignInAStoredLockIsKeptOnSave)
{
    writeDefaults();
    platform.preferences.setInt(QStringLiteral("authenticate_inactivity"), 15);
    platform.deviceAuth.support = {DeviceSupport::State::NotSetUp, {}};
    bool warningShown = false;
    bool switchesHidden = false;
    DialogRunner::setNextAnswer([&](QDialog& d) {
        auto& dialog = static_cast<SettingsHomeDialog&>(d);
        // Children of a window that isn't shown are not visible, so without this the switches
        // would pass as hidden whatever the dialog does with them.
        dialog.show();
        warningShown = dialog.findChild<QLabel*>(QStringLiteral("noAuthText"))->isVisible();
        switchesHidden = !dialog.findChild<QWidget*>(QStringLiteral("startSwitch"))->isVisible() &&
                         !dialog.findChild<QWidget*>(QStringLiteral("inactivitySwitch"))->isVisible();
        click(dialog.findChild<QWidget*>(QStringLiteral("saveButton")));
        return dialog.result();
    });
    // Goes through createSettingsHome() because open() sets canAuthenticate itself and would
    // bypass the device support configured above.
    createSettingsHome(
        &home, [this](int page) { pages.push_back(page); }, store);
    EXPECT_TRUE(warningShown);
    EXPECT_TRUE(switchesHidden);
    EXPECT_EQ(pages, std::vector<int>{0});
    // Hidden switches must not be saved as off: the stored lock of 15 minutes has to survive the
    // save.
    EXPECT_EQ(pref("authenticate_inactivity"), QVariant::fromValue<qlonglong>(15));
}
