/*
 * Shows the tiles for one assessment in a dialog and runs the chosen step after that dialog has
 * closed. The handlers of the grade tile and the two evaluation tiles read the stored state again
 * on a click, then either give a hint and leave the menu open or note the next step and accept the
 * dialog. Both evaluations share one path driven by a table: copy the assessment, set its mode,
 * replace its lists where needed, write it back and then clear the flag of the other evaluation. A
 * failed write shows its error in the menu, which stays open.
 */
#include "screens/lnw/auswahl_lnw_menue.h"

#include "models/box_keys.h"
#include "models/lnw/create_lnw.h"
#include "models/lnw/lnw_nachschrift.h"
#include "models/records/lnw.h"
#include "platform/app_logger.h"
#include "screens/lnw/create_lnw.h"
#include "screens/lnw/lnw_auswertung_screen.h"
#include "screens/lnw/note_eintragen.h"
#include "styles/palette.h"
#include "ui/form_dialog.h"
#include "ui/frameless_scroll_area.h"
#include "ui/line_icons.h"
#include "ui/message_dialogs.h"
#include "ui/plain_label.h"
#include "ui/shell/dialog_runner.h"
#include "ui/shell/navigator.h"
#include "ui/timed_tool_tip.h"
#include "wisp/util/wisp_error.h"
#include "wisp/wisp_impl.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <functional>

namespace kobrix {

namespace {

NumberGrid standardPruefungsteile()
{
    // The first values of the three rows add up to 1.0 (0.4 + 0.4 + 0.2), so a change to one row
    // has to be balanced in the others to keep that sum.
    return {{0.4, -1, 1}, {0.4, -1, 1}, {0.2, -1, 2}};
}

// What the two evaluations differ in.
struct Auswertung {
    bool modus;
    // A function, not a stored grid, so each use gets a grid of its own that can be put into an
    // assessment and changed there.
    NumberGrid (*standard)();
    // The two key functions are crossed between the table's entries: what is the own flag of one
    // evaluation is the other's flag in the second entry. Swapping them on one side alone would
    // make the flag check reset the wrong lists.
    std::string (*eigenerKey)(const QString&);
    std::string (*andererKey)(const QString&);
    const char* name;
    QString zeile;
    QString tooltip;
    QString verweigert; // the hint while the assessment has the other mode
};

// The order here is the order of the tiles. Code elsewhere goes by `modus` and not by the position
// in the table.
const Auswertung kAuswertungen[2] = {
    {false, standardAufgaben, klassekeys::bepunktungFestgelegtKey, klassekeys::bepunktungFsFestgelegtKey,
     "aufgabenPunkte", QStringLiteral("Aufgaben &\nPunkte"),
     QStringLiteral("Auswertung von Aufgaben mit Einzelpunkten, Punkteschlüssel, Statistik"),
     QStringLiteral("Der Leistungsnachweis wurde mit sprachlicher Bewertung erstellt. \nUm mit Punkten zu bewerten, "
                    "LNW bitte löschen (-> LNW bearbeiten) und neu erstellen.")},
    {true, standardPruefungsteile, klassekeys::bepunktungFsFestgelegtKey, klassekeys::bepunktungFestgelegtKey,
     "pruefungsteile", QStringLiteral("Prüfungsteile\nbei Sprachen"),
     QStringLiteral("Auswertung nach Kriterien für Deutsch und Fremdsprachen, Teilnoten, Statistik "),
     QStringLiteral("Der Leistungsnachweis wurde zur Auswertung mit Aufgaben/Bepunktung erstellt. \nUm nach "
                    "sprachlichen Kriterien zu bewerten, LNW bitte löschen (-> LNW bearbeiten) und neu erstellen.")},
};

const QString kNurNotenVerweigert =
    QStringLiteral("Der Leistungsnachweis wurde mit Auswertungsblatt erstellt. \nUm mit Noten zu bewerten, LNW bitte "
                   "löschen (-> LNW bearbeiten) und neu erstellen.");
const QString kNurNotenGrau =
    QStringLiteral("Der Leistungsnachweis wurde mit Auswertungsblatt erstellt. \nUm nur mit Noten zu bewerten, LNW "
                   "bitte löschen (-> LNW bearbeiten) und neu erstellen.");

void hinweis(QWidget* context, const QString& text)
{
    inform(context, QString(), text);
}

// "Auswertung anlegen?": only "Nein" cancels.
bool anlegenBestaetigt(QWidget* context)
{
    // The answer comes from the click on the no button and not from the dialog's result, so an end
    // of the dialog without that click counts as consent.
    Confirmation c;
    c.title = QStringLiteral("Auswertung anlegen?");
    c.titleColor = palette::red;
    c.text = QStringLiteral("Zu diesem Leistungsnachweis sind bereits Noten eingetragen.\nWenn du nun eine "
                            "detaillierte Auswertung der Prüfung vornehmen möchtest, gehen die bereits eingetragenen "
                            "Noten verloren.\n\nMöchtest du fortfahren?");
    c.noText = QStringLiteral("Nein");
    c.yesText = QStringLiteral("Ja");
    ConfirmationDialog dialog(c, context);
    bool nein = false;
    QObject::connect(dialog.noButton(), &QPushButton::clicked, &dialog, [&nein] { nein = true; });
    DialogRunner::exec(dialog);
    return !nein;
}

// Fixes the evaluation's mode and, where the menu's rule says so, its lists;
// false when the user said "Nein". Lets the store's errors pass.
bool auswertungFestlegen(QWidget* context, const QString& id, const Auswertung& a)
{
    // Needs an assessment stored under `id`; the menu checks this before it opens. The lists
    // survive when they belong to this evaluation: with no single points, own flag true and other
    // flag false, the condition below is false and they stay. With neither flag set and no points
    // they are replaced by the defaults, and a set flag of the other evaluation replaces them even
    // if points exist.
    auto& store = wisp::Wisp();
    auto lnwbox = store.box<LNW>(boxnames::kLnwbox);
    auto settings = store.box(boxnames::kSettingsboxKlasse);
    const auto lnw = lnwbox.get(id.toStdString());
    const bool punkte = einzelpunkteVorhanden(id);
    // The changes go into a copy, so the stored assessment stays as it was if the user says "Nein"
    // or the write throws.
    auto kopie = std::make_shared<LNW>(*lnw);
    kopie->modus = a.modus;
    bool andererZurueck = false;
    if (notenVorhanden(id) && !punkte) {
        if (!anlegenBestaetigt(context))
            return false;
        kopie->aufgaben = a.standard();
    } else {
        const bool eigenerFest = boolOf(settings.get(a.eigenerKey(id)), false);
        const bool andererFest = boolOf(settings.get(a.andererKey(id)), false);
        if ((!punkte && !eigenerFest) || andererFest) {
            andererZurueck = true;
            kopie->aufgaben = a.standard();
            kopie->aufgabenNT = a.standard();
        }
    }
    // The assessment is written before the other flag is cleared. If this write throws, the flag
    // is still set, and the next try replaces the lists again instead of keeping those of the
    // other evaluation.
    lnwbox.put(id.toStdString(), kopie);
    if (andererZurueck)
        settings.put(a.andererKey(id), false);
    return true;
}

// `grau` changes the colour of text and icon, but the button stays enabled: a click on a grey tile
// must still reach its handler, which answers with the hint.
QToolButton* kachel(const QString& name, const QString& text, LineIcon icon, bool grau, const QString& tooltip,
                    QWidget* parent)
{
    const QColor farbe = grau ? palette::grey : Qt::black;
    auto* b = new QToolButton(parent);
    b->setObjectName(name);
    b->setFixedSize(99, 99);
    // A tool button takes "&" for a shortcut mark.
    b->setText(QString(text).replace(QLatin1Char('&'), QStringLiteral("&&")));
    QFont f = b->font();
    f.setPixelSize(11);
    b->setFont(f);
    b->setIcon(lineIcon(icon, farbe));
    b->setIconSize(QSize(32, 32));
    b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    b->setToolTip(tooltip);
    showToolTipAfter(b, 500);
    b->setProperty("grau", grau);
    QPalette pal = b->palette();
    pal.setColor(QPalette::ButtonText, farbe);
    b->setPalette(pal);
    return b;
}

// Walks up the parents from `context` and takes the nearest navigator, with the global one as
// fallback. Without either, no screen is created.
void hostOeffnen(QWidget* context, const QString& id, bool modus, RestartableTimer& timer)
{
    Navigator* navigator = nullptr;
    for (QWidget* w = context; w && !navigator; w = w->parentWidget())
        navigator = qobject_cast<Navigator*>(w);
    if (!navigator)
        navigator = NavigationService::navigatorKey();
    if (navigator)
        navigator->push(new LnwAuswertungScreen(id, modus, timer));
}

} // namespace

void auswahlLnwMenue(QWidget* context, const QString& idschr, RestartableTimer& timer)
{
    const auto lnw = wisp::Wisp().box<LNW>(boxnames::kLnwbox).get(idschr.toStdString());
    if (!lnw) {
        appLogger().warning(QStringLiteral("Assessment menu: no assessment under the id it was given."));
        return;
    }
    FormDialog dialog({.objectName = QStringLiteral("AuswahlLnwMenue"),
                       .title = QStringLiteral("Leistungsnachweis"),
                       .titleClose = true,
                       .radius = 4},
                      context);
    QScrollArea* scroll = framelessScrollArea(QStringLiteral("menueScroll"), dialog.panel(), Qt::ScrollBarAsNeeded);
    auto* body = new QWidget;
    body->setMinimumWidth(477);
    auto* inhalt = new QVBoxLayout(body);
    inhalt->addWidget(styledLabel(QStringLiteral("Was möchtest du tun?"), {.weight = QFont::DemiBold}, body));
    auto* zeile = new QHBoxLayout;
    zeile->setSpacing(15);
    inhalt->addLayout(zeile);
    QLabel* fehler = errorLabel("fehler", body, {.color = palette::errorRed});
    inhalt->addWidget(fehler);
    scroll->setWidget(body);
    // At most 199 high, and less in a low window: a height of 200 gives 170, and the rest can be
    // scrolled. Without a context, 800 is assumed, which gives 199.
    const int hoehe = std::min(199, int(0.85 * (context ? context->window()->height() : 800)));
    scroll->setFixedSize(477, hoehe);
    dialog.setBody(scroll, 0);

    // Both checks and the mode are read at every draw and every tap.
    const auto modus = [&idschr] {
        // An assessment that has gone in the meantime reads like one without a mode.
        const auto l = wisp::Wisp().box<LNW>(boxnames::kLnwbox).get(idschr.toStdString());
        return l ? l->modus : std::nullopt;
    };
    // These two values serve the drawing of the tiles. The handlers ask the store again, since a
    // value from the time of opening could be out of date by then.
    const std::optional<bool> m = modus();
    const bool punkte = einzelpunkteVorhanden(idschr);

    zeile->addStretch(1);
    auto* nurNoten =
        kachel(QStringLiteral("nurNoten"), QStringLiteral("nur Noten\neintragen"), LineIcon::Add,
               punkte || m.has_value(), m ? kNurNotenGrau : QStringLiteral("Nur Noten zum LNW eintragen"), body);
    zeile->addWidget(nurNoten);
    auto* bearbeiten =
        kachel(QStringLiteral("bearbeiten"), QStringLiteral("LNW bearbeiten"), LineIcon::Edit, false, QString(), body);
    zeile->addWidget(bearbeiten);
    // Filled by a handler and run after the dialog has ended, so that the next screen or dialog
    // does not open on top of this menu. If it stays empty, the menu was closed without a choice.
    std::function<void()> nachher;
    for (const Auswertung& a : kAuswertungen) {
        const bool anderer = m && *m != a.modus;
        auto* k = kachel(QString::fromLatin1(a.name), QStringLiteral("Auswertung\n") + a.zeile, LineIcon::Analytics,
                         anderer, anderer ? a.verweigert : a.tooltip, body);
        zeile->addWidget(k);
        // The table entry is copied, because the loop's reference ends with its pass. The other
        // captures are locals of this function, which stay alive while the dialog runs.
        QObject::connect(k, &QToolButton::clicked, &dialog, [&, a] {
            const std::optional<bool> jetzt = modus();
            // An unset mode lets both evaluations through; a set one lets through its own, so an
            // evaluation already begun can be opened again.
            if (jetzt && *jetzt != a.modus) {
                hinweis(&dialog, a.verweigert);
                return;
            }
            try {
                // "Nein" goes back to the open menu with nothing written.
                if (!auswertungFestlegen(&dialog, idschr, a))
                    return;
            } catch (const wisp::WispError& e) {
                fehler->setText(QString::fromUtf8(e.what()));
                fehler->show();
                return;
            }
            // The follow-up step runs after this handler is done, so it takes the id and the mode
            // by value; the timer stays a reference to the caller's.
            nachher = [context, idschr, modus = a.modus, &timer] { hostOeffnen(context, idschr, modus, timer); };
            dialog.accept();
        });
    }
    zeile->addStretch(1);

    QObject::connect(nurNoten, &QToolButton::clicked, &dialog, [&] {
        if (einzelpunkteVorhanden(idschr) || modus()) {
            hinweis(&dialog, kNurNotenVerweigert);
            return;
        }
        nachher = [context, idschr] { noteEintragen(context, idschr, 0); };
        dialog.accept();
    });
    QObject::connect(bearbeiten, &QToolButton::clicked, &dialog, [&] {
        nachher = [context, idschr] { createLNW(context, idschr, true); };
        dialog.accept();
    });

    DialogRunner::exec(dialog);
    if (nachher)
        nachher();
}

} // namespace kobrix
