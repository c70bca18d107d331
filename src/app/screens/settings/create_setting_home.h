#pragma once

// The dialog "Einstellungen" of the home screen: sign-in at start and after
// inactivity, the weekly automatic backup (interval, folder, password), the
// half-year starts of the open school year, six appointment suggestions and
// the view of the info panel. App-wide options go to the preferences store,
// the backup password to the secure store, the rest to the open
// "settingsbox". Only the info-panel choice and the password are stored at
// once; everything else waits for "Speichern".

#include "models/records/record_date_time.h"
#include "ui/backdrop_dialog.h"
#include "wisp/wisp_impl.h"

#include <QWidget>

#include <array>
#include <functional>

class QLabel;
class QLineEdit;
class QRadioButton;
class QAbstractButton;
class QPushButton;
class QToolButton;

namespace kobrix {

class MySwitchFormField;

class EditSettingsHome : public QWidget {
    Q_OBJECT
public:
    enum InfoChoice { Facts = 0, Zitate = 1, Uhr = 2, Leer = 3 };

    struct Options {
        // Called with 0 after a successful save (the home screen shows page 0).
        std::function<void(int)> callback = {};
        // Whether the device can sign the user in; without, only a warning
        // stands in place of the sign-in switches.
        bool canAuthenticate = false;
        // Whether a backup password is stored.
        bool passwordSet = false;
    };

    // Reads the open "settingsbox" of `store` and the preferences of the
    // installed platform.
    explicit EditSettingsHome(Options options, QWidget* parent = nullptr, wisp::WispImpl& store = wisp::Wisp());

    InfoChoice infoChoice() const { return m_infoChoice; }
    bool passwordSet() const { return m_options.passwordSet; }
    const RecordDateTime& hj1() const { return m_hj1; }
    const RecordDateTime& hj2() const { return m_hj2; }
    const QString& folder() const { return m_folder; }
    // The red hint beside "Speichern" (empty when nothing is missing).
    QString hintText() const;

    // "Speichern": refuses while the backup is on without a password, else
    // writes the settings and, when all could be written, closes the dialog.
    void save();

signals:
    // A back button was pressed: close without saving.
    void backRequested();
    // The settings were saved: close the dialog.
    void saved();

private:
    void handleRadioValueChange2(InfoChoice choice);
    // The stored part of "Speichern"; false where it stopped.
    bool saveForm();
    void pickHalbjahr(int halbjahr);
    void pickFolder();
    void editPassword();
    void refresh();
    bool inactivityOn() const;
    bool backupOn() const;
    bool startOn() const;

    Options m_options;
    wisp::Box<wisp::Value> m_settings;
    RecordDateTime m_hj1;
    RecordDateTime m_hj2;
    InfoChoice m_infoChoice = Leer;
    bool m_infoChanged = false;
    QString m_folder;
    QDateTime m_createdAt;

    std::array<QRadioButton*, 4> m_infoButtons{};
    QPushButton* m_hj1Box = nullptr;
    QPushButton* m_hj2Box = nullptr;
    MySwitchFormField* m_startSwitch = nullptr;
    MySwitchFormField* m_inactivitySwitch = nullptr;
    MySwitchFormField* m_backupSwitch = nullptr;
    QWidget* m_minutesRow = nullptr;
    QLineEdit* m_minutes = nullptr;
    QLabel* m_backupLabel = nullptr;
    QWidget* m_backupDetails = nullptr;
    QLineEdit* m_weeks = nullptr;
    QAbstractButton* m_folderBox = nullptr;
    QToolButton* m_lock = nullptr;
    std::array<QLineEdit*, 6> m_terminOptions{};
    QLabel* m_hint = nullptr;
};

// The dialog around EditSettingsHome for a window of `windowSize`: a title
// bar in the theme's primary colour with a back button and "Einstellungen",
// over a body clamp(window width - 10, 144, 666) wide and 450 high (the
// window height less 10 in a window narrower than 200). A click beside it
// does not close it.
class SettingsHomeDialog : public BackdropDialog {
    Q_OBJECT
public:
    SettingsHomeDialog(QSize windowSize, EditSettingsHome::Options options, QWidget* parent = nullptr,
                       wisp::WispImpl& store = wisp::Wisp());

    EditSettingsHome* content() const { return m_content; }
    static QSize bodySize(QSize windowSize);

private:
    EditSettingsHome* m_content;
};

// Opens the settings over the window of `context` (the home screen) and
// returns when they are closed. Needs "settingsbox" to be open.
void createSettingsHome(QWidget* context, std::function<void(int)> callback, wisp::WispImpl& store = wisp::Wisp());

} // namespace kobrix
