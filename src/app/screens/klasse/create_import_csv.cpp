/*
 * Imports pupils from a csv or xlsx file into the open class and reports how it went.
 * createImportCSV shows the instructions, and a tick unlocks the button that picks the file. Its
 * click calls runImport, which picks, reads and stores while the dialog is still open and leaves
 * the outcome in an ImportLauf. The dialog then closes, and only afterwards does createImportCSV
 * turn that outcome into a snack bar or a second dialog.
 */
#include "screens/klasse/create_import_csv.h"

#include "models/box_keys.h"
#include "models/import/import_pupil_csv.h"
#include "models/user_hooks.h"
#include "platform/app_clock.h"
#include "platform/pickers.h"
#include "platform/platform.h"
#include "screens/klasse/hub_message_screen.h"
#include "styles/light_theme.h"
#include "styles/palette.h"
#include "ui/backdrop_dialog.h"
#include "ui/dialog_title_bar.h"
#include "ui/frameless_scroll_area.h"
#include "ui/line_icons.h"
#include "ui/shell/dialog_runner.h"
#include "ui/shell/snack_bar.h"
#include "ui/window_size.h"
#include "wisp/wisp_impl.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace kobrix {

namespace {

// How the dialog ended. Unlesbar and Abgelehnt both mean that no list came out of the file:
// Abgelehnt has a reason to show, Unlesbar has none and leads to the advice on file formats.
enum class Ausgang { Geschlossen, Abgebrochen, Unlesbar, Abgelehnt, Gespeichert };

// Carries the outcome from runImport past the end of the dialog. ergebnis is meaningful only with
// Gespeichert, grund only with Abgelehnt.
struct ImportLauf {
    // The value that remains when the dialog is closed without a click on the pick button, since
    // runImport never ran.
    Ausgang ausgang = Ausgang::Geschlossen;
    ImportErgebnis ergebnis;
    QString grund; // why the file was refused
};

// The wait cursor while a file is read and stored.
class WarteCursor {
public:
    // Qt keeps override cursors on a stack, so each one set here must be matched by exactly one
    // restore.
    WarteCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WarteCursor() { QApplication::restoreOverrideCursor(); }
    // A copy would restore a second time and could take away a cursor set elsewhere.
    WarteCursor(const WarteCursor&) = delete;
    WarteCursor& operator=(const WarteCursor&) = delete;
};

// A window height of 396 gives 12; from 528 on the size stays at 16.
double textGroesse(QSize window)
{
    return std::min(window.height() / 33.0, 16.0);
}

// Sets lauf.ausgang on each way out, since the caller learns the outcome from lauf alone.
void runImport(QWidget* dialog, ImportLauf& lauf)
{
    FilePicker* picker = currentPlatform().filePicker;
    // A platform without a file picker counts as a cancelled pick.
    const std::optional<QString> pfad =
        picker ? picker->pickFile(dialog, {QStringLiteral("csv"), QStringLiteral("xlsx")}) : std::nullopt;
    if (!pfad) {
        lauf.ausgang = Ausgang::Abgebrochen;
        return;
    }
    // Created after the pick, so the file dialog keeps its normal cursor. The destructor restores
    // the cursor on the early return below as well as at the end.
    const WarteCursor warten;
    const ImportDatei datei = importListeLesen(*pfad);
    if (!datei.liste) {
        lauf.ausgang = datei.grund.isEmpty() ? Ausgang::Unlesbar : Ausgang::Abgelehnt;
        lauf.grund = datei.grund;
        return;
    }
    auto& store = wisp::Wisp();
    const QString klassenID = read(store.box(boxnames::kSettingsboxKlasse), klassekeys::kKlassenID);
    lauf.ergebnis =
        schuelerImportieren(store.box<Pupil>(boxnames::kPupilbox), klassenID, *datei.liste, appNow().date());
    // Set only once storing has returned. It says nothing about the count: an import that stored 0
    // pupils also ends here, and createImportCSV tells the two apart.
    lauf.ausgang = Ausgang::Gespeichert;
}

// Why the file was not imported, in the style of the format advice.
Information importAbgelehnt(const QString& grund)
{
    Information info;
    info.title = QStringLiteral("Import nicht möglich");
    info.titleColor = LightTheme::theme().primaryColor;
    info.runs = {{grund + QStringLiteral("\n\n")}, {QStringLiteral("Es wurden keine Schüler importiert.")}};
    return info;
}

} // namespace

QWidget* importCSV(QSize window, QWidget* parent)
{
    const double groesse = textGroesse(window);
    Information text;
    text.runs = {
        {QStringLiteral("Import aus Excel\n"), true, groesse + 2, false, LightTheme::theme().primaryColor},
        {QStringLiteral("Du kannst deine Schüler bequem mit Hilfe einer Excel-Liste hier ins Programm übertragen.\n")},
        {QStringLiteral("Einzige Vorgaben an die Excel-Liste:"), true},
        {QStringLiteral("\n    (1) Erste Spalte   -> Nachname \n         zweite Spalte -> Vorname \n")},
        {QStringLiteral("    (2) Einträge der Schülerinnen und Schüler erst ab der zweiten Zeile")},
        {QStringLiteral("\n    (3) Falls Mailadressen oder Geburtsdaten vorhanden sind, \n         werden diese "
                        "automatisch erkannt, egal wo sie stehen \n")},
    };
    auto* label = new QLabel(informationHtml(text));
    label->setObjectName(QStringLiteral("anleitung"));
    label->setTextFormat(Qt::RichText);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    QFont font = label->font();
    font.setPixelSize(int(groesse));
    label->setFont(font);
    // With word wrap the text's height depends on its width, so the width must be fixed before the
    // size is taken below.
    label->setFixedWidth(580);
    auto* scroll =
        framelessScrollArea(QStringLiteral("importCSV"), parent, Qt::ScrollBarAsNeeded, Qt::ScrollBarAsNeeded, false);
    scroll->setWidget(label);
    scroll->setFixedWidth(600);
    label->adjustSize();
    // As tall as the text plus 4, but at most 60 percent of the window: at a window height of 500
    // the minimum stops at 300 and longer text scrolls.
    scroll->setMinimumHeight(std::min(label->sizeHint().height() + 4, int(window.height() * 0.6)));
    return scroll;
}

// Shown for Ausgang::Unlesbar, where reading the file gave no reason of its own.
Information importFormatHinweis()
{
    Information info;
    info.title = QStringLiteral("Eine Kleinigkeit noch...");
    info.titleColor = LightTheme::theme().primaryColor;
    info.runs = {
        {QStringLiteral("Damit die Excel-Datei eingelesen werden kann, muss sie unter dem richtigen Format "
                        "abgespeichert werden. \nÖffne deine Schülerliste in Excel und speichere sie noch einmal "
                        "ab.\n\n")},
        {QStringLiteral("Wähle beim Abspeichern unterhalb des Dateinamens einen dieser Dateitypen aus:\n\n")},
        {QStringLiteral("         CSV UTF-8 (durch Trennzeichen getrennt) (*.csv)\n"), true},
        {QStringLiteral("\n")},
        {QStringLiteral("                           oder\n"), false, 0, true},
        {QStringLiteral("\n")},
        {QStringLiteral("         Excel-Arbeitsmappe (*.xlsx)"), true},
    };
    return info;
}

void createImportCSV(QWidget* context)
{
    const QSize window = windowSizeOf(context);
    BackdropDialog dialog(context ? context->window() : nullptr);
    dialog.setObjectName(QStringLiteral("createImportCSV"));
    dialog.setPanelRadius(6);
    dialog.panelLayout()->setContentsMargins(0, 0, 0, 0);
    dialog.panelLayout()->setSpacing(0);
    QWidget* bar = dialogTitleBar(QStringLiteral("    CSV-Import Schüler"), Qt::AlignLeft | Qt::AlignVCenter);
    elideTitle(bar, 560);
    addTitleBarClose(bar, [&dialog] { dialog.reject(); });
    dialog.panelLayout()->addWidget(bar);

    auto* body = new QWidget;
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(16, 12, 16, 14);
    column->setSpacing(10);
    column->addWidget(importCSV(window, body));

    const QColor primary = LightTheme::theme().primaryColor;
    // The state of the tick. zeigen and the click handler share it by reference while the dialog
    // runs.
    bool kriterien = false;
    auto* tickRow = new QHBoxLayout;
    auto* tick = new QToolButton(body);
    tick->setObjectName(QStringLiteral("kriterienTick"));
    tick->setAutoRaise(true);
    tick->setIconSize(QSize(24, 24));
    auto* tickText = new QLabel(QStringLiteral("Meine Excel-Liste erfüllt die Kriterien"), body);
    tickRow->addWidget(tick);
    tickRow->addWidget(tickText);
    tickRow->addStretch(1);
    column->addLayout(tickRow);

    auto* auswahl = new QPushButton(QStringLiteral("Excelliste mit Schülern auswählen"), body);
    auswahl->setObjectName(QStringLiteral("dateiAuswaehlen"));
    auswahl->setFlat(true);
    auswahl->setCursor(Qt::PointingHandCursor);
    QFont auswahlFont = auswahl->font();
    auswahlFont.setPixelSize(16);
    auswahl->setFont(auswahlFont);
    auto* buttonRow = new QHBoxLayout;
    buttonRow->addWidget(auswahl);
    buttonRow->addStretch(1);
    column->addLayout(buttonRow);

    // Derives the icon, the enabled state and the text colour from kriterien together, so that
    // they cannot disagree. It runs once before the dialog appears and after each toggle. The
    // colour has to be chosen here because the style sheet sets one colour for all states, and
    // disabling the button alone would not grey it.
    auto zeigen = [&] {
        tick->setIcon(lineIcon(kriterien ? LineIcon::CheckBox : LineIcon::CheckBoxBlank, primary, 24));
        auswahl->setEnabled(kriterien);
        auswahl->setStyleSheet(QStringLiteral("QPushButton { color: %1; border: none; padding: 4px 8px; }")
                                   .arg((kriterien ? primary : palette::grey).name()));
    };
    zeigen();
    QObject::connect(tick, &QToolButton::clicked, &dialog, [&] {
        kriterien = !kriterien;
        zeigen();
    });
    ImportLauf lauf;
    // The dialog closes after any outcome, a cancelled pick included, so a second try means
    // opening it again.
    QObject::connect(auswahl, &QPushButton::clicked, &dialog, [&] {
        runImport(&dialog, lauf);
        dialog.accept();
    });
    dialog.panelLayout()->addWidget(body);
    DialogRunner::exec(dialog);

    QWidget* screen = hubMessageScreen(context);
    // Runs after the dialog is gone, so the messages belong to the screen behind it.
    switch (lauf.ausgang) {
    case Ausgang::Geschlossen:
        break;
    case Ausgang::Abgebrochen:
        showSnackBar(screen, QStringLiteral("Import abgebrochen"), std::nullopt, 4000);
        break;
    case Ausgang::Unlesbar:
        inform(context, importFormatHinweis());
        break;
    case Ausgang::Abgelehnt:
        inform(context, importAbgelehnt(lauf.grund));
        break;
    case Ausgang::Gespeichert: {
        // Nobody stored is a failure: its message stays long enough to be
        // read, as does one that names pupils to be added by hand.
        const QString text = importMeldung(lauf.ergebnis);
        const bool gut = lauf.ergebnis.importiert > 0;
        // Three stored with none unreadable gives green for 4000 ms. Three stored with one
        // unreadable name stays green but uses the duration for failures. None stored is red, with
        // that longer duration too.
        const bool lesen = !gut || !lauf.ergebnis.unlesbareNamen.isEmpty();
        showSnackBar(screen, text, gut ? palette::green : palette::red, lesen ? failureDurationMs(text) : 4000);
        break;
    }
    }
}

} // namespace kobrix
