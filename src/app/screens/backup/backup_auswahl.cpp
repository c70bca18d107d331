/*
 * Asks whether to back up or restore and starts what was picked. The tile clicked in
 * BackupAuswahlContent travels as a number through its chosen signal, the dialog's done() and the
 * return value of exec to backupAuswahl. Restoring only shows instructions. Backing up first
 * explains the folder choice in sicherungsverzeichnisFestlegen and, once confirmed, runs
 * windowsSichern from the event loop.
 */
#include "screens/backup/backup_auswahl.h"

#include "models/backup/daten_sichern.h"
#include "models/error_hooks.h"
#include "platform/app_clock.h"
#include "screens/backup/backup_dialogs.h"
#include "styles/light_theme.h"
#include "ui/shell/dialog_runner.h"
#include "ui/window_size.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace kobrix {

namespace {

QToolButton* tile(const QString& text, const QIcon& icon, const QString& objectName, QWidget* parent)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(objectName);
    button->setText(text);
    button->setIcon(icon);
    button->setIconSize(QSize(40, 40));
    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    button->setAutoRaise(true);
    button->setCursor(Qt::PointingHandCursor);
    button->setMinimumSize(130, 110);
    return button;
}

} // namespace

BackupAuswahlContent::BackupAuswahlContent(QWidget* parent) : QWidget(parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 12, 12, 12);
    auto* frage = new QLabel(QStringLiteral("Was möchtest du tun?"), this);
    frage->setAlignment(Qt::AlignCenter);
    QFont font = frage->font();
    font.setPixelSize(15);
    frage->setFont(font);
    layout->addWidget(frage);
    auto* row = new QHBoxLayout;
    QToolButton* sichern = tile(QStringLiteral("Daten \nsichern"), style()->standardIcon(QStyle::SP_DialogSaveButton),
                                QStringLiteral("sichern"), this);
    QToolButton* laden =
        tile(QStringLiteral("Daten \nwiederherstellen"), style()->standardIcon(QStyle::SP_BrowserReload),
             QStringLiteral("wiederherstellen"), this);
    row->addWidget(sichern);
    row->addWidget(laden);
    layout->addLayout(row, 1);
    // The value becomes the dialog's result code, so the two choices must differ from each other
    // and from QDialog::Rejected, which stands for closing without a choice.
    connect(sichern, &QToolButton::clicked, this, [this] { emit chosen(Sichern); });
    connect(laden, &QToolButton::clicked, this, [this] { emit chosen(Wiederherstellen); });
}

BackupAuswahlDialog::BackupAuswahlDialog(QWidget* parent) : BackdropDialog(parent)
{
    setObjectName(QStringLiteral("BackupAuswahlDialog"));
    setPanelRadius(4);
    // Without margins and spacing the coloured bar reaches the panel's edges and touches the
    // content.
    panelLayout()->setContentsMargins(0, 0, 0, 0);
    panelLayout()->setSpacing(0);

    auto* bar = new QWidget(panel());
    // Without this the bar would not paint the palette colour set below.
    bar->setAutoFillBackground(true);
    QPalette palette = bar->palette();
    palette.setColor(QPalette::Window, LightTheme::theme().primaryColor);
    bar->setPalette(palette);
    auto* barRow = new QHBoxLayout(bar);
    barRow->setContentsMargins(4, 2, 4, 2);
    // Pushes the close button to the right.
    barRow->addStretch(1);
    auto* close = new QToolButton(bar);
    close->setObjectName(QStringLiteral("schliessen"));
    close->setText(QStringLiteral("✕"));
    close->setToolTip(QStringLiteral("Schließen"));
    close->setAutoRaise(true);
    close->setStyleSheet(QStringLiteral("QToolButton { color: white; font-size: 16px; }"));
    barRow->addWidget(close);
    panelLayout()->addWidget(bar);
    connect(close, &QToolButton::clicked, this, &QDialog::reject);

    auto* content = new BackupAuswahlContent(panel());
    const int windowHeight = windowSizeOf(parent).height();
    // A window 800 high gives min(680, 199) = 199; one 200 high gives 170. From 235 up the height
    // stays 199.
    content->setFixedSize(355, std::min(int(0.85 * windowHeight), 199));
    panelLayout()->addWidget(content);
    // Ends exec with the choice as its result; the ✕ button ends it with Rejected through
    // reject().
    connect(content, &BackupAuswahlContent::chosen, this, [this](int wahl) { done(wahl); });
}

void backupAuswahl(QWidget* context)
{
    int wahl = QDialog::Rejected;
    {
        // The block destroys the dialog before the next one opens over the same window; only the
        // number outlives it.
        BackupAuswahlDialog dialog(context);
        wahl = DialogRunner::exec(dialog);
    }
    // Rejected matches neither branch, so closing the dialog does nothing more.
    if (wahl == BackupAuswahlContent::Sichern) {
        sicherungsverzeichnisFestlegen(context);
    } else if (wahl == BackupAuswahlContent::Wiederherstellen) {
        showBackupMessage(context, QStringLiteral("Wiederherstellung einer Datensicherung"),
                          QStringLiteral("Du kannst ein Backup wieder herstellen, indem du im Menü (App-Symbol oben "
                                         "links) auf \"Schuljahr wechseln\" klickst\nund im sich öffnenden Fenster "
                                         "im Hauptmenü \"Backup laden\" auswählst."),
                          {{QStringLiteral("Ok"), QStringLiteral("ok"), QDialog::Accepted}},
                          LightTheme::theme().primaryColor);
    }
}

void sicherungsverzeichnisFestlegen(QWidget* context)
{
    // Today's date, used here only to name the folder in the message; windowsSichern() is passed
    // nothing.
    const QString stempel = datumsStempel(appNow().date());
    const int result = showBackupMessage(
        context, QStringLiteral("Sicherungsverzeichnis festlegen"),
        QStringLiteral("Bitte wähle das Verzeichnis, in dem die Sicherung gespeichert werden soll.\nIn diesem "
                       "Verzeichnis wird dann automatisch für die heutige Sicherung ein Ordner \"Backup_") +
            stempel + QStringLiteral("\" angelegt."),
        {{QStringLiteral("Abbrechen"), QStringLiteral("abbrechen"), QDialog::Rejected},
         {QStringLiteral("Weiter zur Auswahl des  Sicherungsverzeichnisses"), QStringLiteral("weiter"),
          QDialog::Accepted}},
        LightTheme::theme().primaryColor);
    // Any result but that of the button that goes on ends here without a backup.
    if (result != QDialog::Accepted)
        return;
    // After this dialog is gone.
    QTimer::singleShot(0, qApp, [] {
        // By now sicherungsverzeichnisFestlegen has returned, so its caller could not catch an
        // exception, and one must not escape into Qt's event loop either; it is reported here
        // instead. The lambda captures nothing and so does not depend on context still existing.
        try {
            windowsSichern();
        } catch (...) {
            reportUnhandledError(std::current_exception());
        }
    });
}

} // namespace kobrix
