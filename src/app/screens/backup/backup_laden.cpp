/*
 * Runs the restore of a school year from the explanatory dialog to the registration in
 * schuljahrbox. The dialog's OK starts windowsLadenEinzelschuljahr, whose callback unlocks the
 * dialog, stores the outcome and hands it to backupLadenAbschliessen, which closes the dialog,
 * registers the year or reports the failure. m_running links these steps: while it is set, the
 * dialog can be neither started again nor rejected. backupLadenNachFehler puts the opening or
 * repair of the root boxes in front of the same dialog.
 */
#include "screens/backup/backup_laden.h"

#include "models/backup/root_recovery.h"
#include "models/error_hooks.h"
#include "models/folders/box_open_error.h"
#include "models/folders/box_sets.h"
#include "models/folders/pfade.h"
#include "models/records/schuljahr_data.h"
#include "models/user_hooks.h"
#include "screens/backup/backup_dialogs.h"
#include "styles/palette.h"
#include "ui/message_dialogs.h"
#include "ui/plain_label.h"
#include "ui/shell/dialog_runner.h"
#include "ui/shell/my_globals.h"
#include "ui/shell/snack_bar.h"
#include "wisp/wisp_impl.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace kobrix {

namespace {

const QColor kDarkPink = palette::pink900;

// Looked up anew for each message, since the start screen may not be mounted; the screen mounted
// at that moment then takes its place.
QWidget* startScreen()
{
    QWidget* screen = myGlobals().startScreenKey.currentWidget();
    return screen ? screen : myGlobals().mountedScreen();
}

void informBoxFailure(QWidget* context, const BoxOpenError& failure)
{
    inform(context, QStringLiteral("Backup laden nicht möglich"), failure.userText(), palette::pink);
}

} // namespace

BackupLadenDialog::BackupLadenDialog(QWidget* parent) : BackdropDialog(parent), m_ok(nullptr), m_cancel(nullptr)
{
    setObjectName(QStringLiteral("BackupLadenDialog"));
    setPanelRadius(4);
    panel()->setFixedWidth(backupPanelWidth(parent));
    panelLayout()->setContentsMargins(16, 12, 16, 12);
    panelLayout()->setSpacing(4);

    panelLayout()->addWidget(styledLabel(QStringLiteral("Sicherung eines Schuljahres laden"),
                                         {.size = 14, .weight = QFont::DemiBold, .color = palette::pink, .wrap = true},
                                         panel()));
    panelLayout()->addWidget(
        styledLabel(QStringLiteral("Wähle im nächsten Fenster den Ordner Schuljahres aus, das du laden "
                                   "möchtest.\nDer Ordner muss folgenden Namen haben:"),
                    {.size = 14, .wrap = true}, panel()));
    auto* beispiel = new QHBoxLayout;
    beispiel->setSpacing(24);
    for (QLabel* part :
         {styledLabel(QStringLiteral("\nSJxx_xx"), {.size = 14, .weight = QFont::DemiBold, .wrap = true}, panel()),
          styledLabel(QStringLiteral("\nBeispiel:    SJ24_25"), {.size = 14, .italic = true, .wrap = true}, panel())}) {
        // The labels are created with wrapping, which is switched off again so that name pattern
        // and example each keep to their own lines side by side.
        part->setWordWrap(false);
        beispiel->addWidget(part);
    }
    beispiel->addStretch(1);
    panelLayout()->addLayout(beispiel);
    panelLayout()->addWidget(
        styledLabel(QStringLiteral("\nBeachte: Du findest die Schuljahre beispielsweise IN einem Backup-Ordner."),
                    {.size = 14, .color = kDarkPink, .wrap = true}, panel()));

    auto* row = new QHBoxLayout;
    row->addStretch(1);
    m_cancel = backupTextButton(QStringLiteral("Abbrechen"), QStringLiteral("abbrechen"), palette::pink, panel());
    m_ok = backupTextButton(QStringLiteral("OK"), QStringLiteral("ok"), palette::pink, panel());
    row->addWidget(m_cancel);
    row->addWidget(m_ok);
    panelLayout()->addLayout(row);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_ok, &QPushButton::clicked, this, &BackupLadenDialog::start);
}

// Only reject is held back. accept is not overridden, so the code that handles the outcome can
// close the dialog at any time.
void BackupLadenDialog::reject()
{
    // While a restore runs its outcome must still find this dialog.
    if (!m_running)
        BackdropDialog::reject();
}

void BackupLadenDialog::start()
{
    if (m_running)
        return;
    // Set before the restore is called, because that call may throw or run the callback before it
    // returns, and both paths reset the flag through finish.
    m_running = true;
    m_ok->setEnabled(false);
    m_cancel->setEnabled(false);
    // The callback may run after the dialog has been destroyed; the guarded pointer is null then,
    // and the outcome is still processed, just without a dialog.
    QPointer<BackupLadenDialog> self = this;
    // Unlocks the dialog before the outcome is shown, so that it can be used for another try if it
    // stays open. An empty outcome, such as a cancelled folder choice, leaves the result of an
    // earlier run in place.
    const auto finish = [self](const std::optional<LadenErgebnis>& ergebnis) {
        if (self) {
            self->m_running = false;
            self->m_ok->setEnabled(true);
            self->m_cancel->setEnabled(true);
            if (ergebnis)
                self->m_ergebnis = ergebnis;
        }
        // Exceptions are reported here and do not travel into the code that invoked the callback.
        try {
            backupLadenAbschliessen(ergebnis, self.data());
        } catch (...) {
            reportUnhandledError(std::current_exception());
        }
    };
    try {
        windowsLadenEinzelschuljahr(finish);
    } catch (const BoxOpenError& failure) {
        // No school year can be registered: say why before anything is
        // picked, once this dialog has gone.
        logBoxOpenError(failure);
        // With no outcome this only unlocks the dialog, as backupLadenAbschliessen returns at
        // once.
        finish(std::nullopt);
        // Fetched before accept, while the dialog is certain to exist; the message then appears
        // over the window beneath and not over a closed dialog.
        QWidget* beneath = self ? self->parentWidget() : nullptr;
        if (self)
            self->accept();
        informBoxFailure(beneath, failure);
    } catch (...) {
        reportUnhandledError(std::current_exception());
        // Without this call the dialog would stay locked, with both buttons off and reject
        // ignored.
        finish(LadenErgebnis{});
    }
}

std::optional<LadenErgebnis> backupLaden(QWidget* context)
{
    BackupLadenDialog dialog(context);
    DialogRunner::exec(dialog);
    // ergebnis() refers to a member of the local dialog; returning by value copies it before the
    // dialog is destroyed.
    return dialog.ergebnis();
}

BackupLadenBericht backupLadenNachFehler(QWidget* context, const std::function<void(const QString& text)>& onRepaired)
{
    auto& store = wisp::Wisp();
    const QString root = pfade::getRootPfad();
    // The page came after every box was closed, at the root.
    if (store.openBoxNames().empty())
        store.init(root.toStdString());
    BackupLadenBericht bericht;
    try {
        // A BoxOpenError here ends the whole attempt: the report goes back with rootReadable false
        // and no text, and the restore dialog is not shown.
        bericht.text = rootRecoveryText(openOrRepairRootBoxes(store, root));
    } catch (const BoxOpenError& failure) {
        logBoxOpenError(failure);
        informBoxFailure(context, failure);
        return bericht;
    }
    bericht.rootReadable = true;
    // Called before the restore dialog opens, so the page can show the repair while the user is
    // still choosing. An empty function or an empty text skips it.
    if (onRepaired && !bericht.text.isEmpty())
        onRepaired(bericht.text);
    const std::optional<LadenErgebnis> ergebnis = backupLaden(context);
    // The blank line is only put between two texts: after a repair the sentence follows as a
    // second paragraph, otherwise it stands alone. Outcomes other than Geladen leave the text as
    // it is.
    if (ergebnis && ergebnis->ausgang == LadenErgebnis::Ausgang::Geladen)
        bericht.text += (bericht.text.isEmpty() ? QString() : QStringLiteral("\n\n")) +
                        QStringLiteral("Das Backup wurde als Schuljahr „%1“ geladen.").arg(ergebnis->key);
    return bericht;
}

void backupLadenAbschliessen(const std::optional<LadenErgebnis>& ergebnis, QDialog* restoreDialog)
{
    if (!ergebnis)
        return;
    // The optional lets the box handle be assigned inside the try block and used after it.
    std::optional<wisp::Box<SchuljahrData>> opened;
    try {
        // The box is opened before the outcome is looked at, so a box that cannot be opened is
        // reported whatever the restore came to.
        boxsets::openLevelBox(wisp::Wisp(), boxnames::kSchuljahrbox);
        opened = wisp::Wisp().box<SchuljahrData>(boxnames::kSchuljahrbox);
    } catch (const BoxOpenError& failure) {
        logBoxOpenError(failure);
        if (restoreDialog)
            restoreDialog->accept();
        informBoxFailure(startScreen(), failure);
        return;
    }
    auto& schuljahrbox = *opened;
    using Ausgang = LadenErgebnis::Ausgang;
    if (ergebnis->ausgang == Ausgang::Fehler || ergebnis->ausgang == Ausgang::KeinSchuljahr) {
        // The message lies over the restore dialog, which is still open at this point. Only its OK
        // closes both; after Escape the restore dialog remains for another choice.
        const int result = showBackupMessage(
            restoreDialog ? static_cast<QWidget*>(restoreDialog) : startScreen(),
            QStringLiteral("Backup nicht gefunden"),
            QStringLiteral("Leider kann die Sicherung nicht gefunden werden. Dies liegt entweder daran, dass du "
                           "keinen Schuljahr-Ordner der Form \"SJxxxx\" ausgewählt hast, oder dass du ein falsches "
                           "Passwort eingegeben hast. \n\n"),
            {{QStringLiteral("OK"), QStringLiteral("ok"), QDialog::Accepted}}, palette::pink);
        if (result == QDialog::Accepted && restoreDialog)
            restoreDialog->accept();
        return;
    }
    // From here on the messages go to the start screen's bar, so the dialog covering it is closed
    // first.
    if (restoreDialog)
        restoreDialog->accept();
    if (ergebnis->ausgang == Ausgang::Unvollstaendig) {
        const QString text = QStringLiteral("Diese Sicherung ist unvollständig und kann nicht geladen werden.");
        showSnackBar(startScreen(), text, palette::red, failureDurationMs(text, 6000));
        return;
    }
    const bool geladen = ergebnis->ausgang == Ausgang::Geladen;
    // The key doubles as the folder name under the root: root /daten and key SJ24_25 give the path
    // /daten/SJ24_25. Only a complete restore gets here, so a partial copy is not registered.
    if (geladen)
        schuljahrbox.put(
            ergebnis->key.toStdString(),
            restoredSchuljahr(ergebnis->key, ergebnis->name, pfade::getRootPfad() + QLatin1Char('/') + ergebnis->key));
    const QString text = geladen ? QStringLiteral("Backup erfolgreich hergestellt. Evtl. muss das Programm neu "
                                                  "gestartet werden, um das Backup zu sehen.")
                                 : QStringLiteral("Backup konnte nicht erfolgreich geladen werden. Möglicherweise ist "
                                                  "das Entschlüsselungspasswort falsch.");
    showSnackBar(startScreen(), text, geladen ? palette::green : palette::red,
                 geladen ? 6000 : failureDurationMs(text, 6000));
}

} // namespace kobrix
