#pragma once

// How non-visual code reaches the user: the screen a message goes to, the
// short message at a screen's bottom and the backup password prompt. The
// models only call the functions below; the screens install the hooks
// (installMessageHooks in ui/shell/snack_bar.h, installBackupPrompt in
// screens/backup/backup_dialogs.h). Without a hook a message is not shown,
// no screen is found and a prompt answers nothing.

#include <QColor>
#include <QString>

#include <functional>
#include <optional>

class QWidget;

namespace kobrix {

// Which screen a message of a flow goes to.
enum class MessageScreen {
    Mounted, // whichever screen shows
    Home,    // the home screen, else whichever screen shows
    Start,   // the start screen, else whichever screen shows
};

// The texts of one password prompt.
struct PasswortAbfrage {
    QString title;
    QString text;
    QString ortLabel; // bold, above the path
    QString pfad;     // in italics
    QString okText;   // the button that takes the password
};

struct UserHooks {
    std::function<QWidget*(MessageScreen which)> screen;
    std::function<bool(QWidget* screen, const QString& text, std::optional<QColor> color, int durationMs)> snackBar;
    std::function<std::optional<QString>(QWidget* context, const PasswortAbfrage& abfrage)> askBackupPasswort;
};

// The hooks of the process.
UserHooks& userHooks();

// The screen for `which`; nullptr without one.
QWidget* messageScreen(MessageScreen which);
// Shows `text` at the bottom of `screen` (see showSnackBar); false when
// nothing was shown.
bool showUserMessage(QWidget* screen, const QString& text, std::optional<QColor> color = std::nullopt,
                     int durationMs = 4000);
// How long a failure message stays: at least 4 s plus 1 s for every 10
// words, so that it can be read, or `durationMs` when that is longer.
int failureDurationMs(const QString& text, int durationMs = 0);
// showUserMessage for a failure, for failureDurationMs(text, durationMs).
bool showFailureMessage(QWidget* screen, const QString& text, std::optional<QColor> color, int durationMs = 0);
// The password typed into the prompt; nothing when it was left otherwise.
std::optional<QString> promptBackupPasswort(QWidget* context, const PasswortAbfrage& abfrage);

} // namespace kobrix
