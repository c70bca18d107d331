/*
 * Fills the shared hook tables with the functions that open the register's dialogs, and defines
 * the one question among them that has three outcomes. Installing is plain assignment, so a hook
 * does nothing for its callers until installKlassenbuchHooks() has run. The register page is added
 * at the end through its own install function.
 */
#include "screens/klassenbuch/klassenbuch_hooks_install.h"

#include "models/klassenbuch/klassenbuch_hooks.h"
#include "screens/klasse/hub_hooks.h"
#include "screens/klassenbuch/auswahl_klassenbuch.h"
#include "screens/klassenbuch/erinnerung_dialoge.h"
#include "screens/klassenbuch/klassenbuch_screen.h"
#include "screens/klassenbuch/pop_up_konsequenz.h"
#include "screens/klassenbuch/pop_up_massnahme.h"
#include "screens/muendlich/pop_up_fixenote_eintragen.h"
#include "screens/schuelerinfo/create_schuelerinfo.h"
#include "styles/palette.h"
#include "ui/message_dialogs.h"
#include "ui/shell/dialog_runner.h"
#include "ui/shell/my_globals.h"

#include <QPushButton>

namespace kobrix {

std::optional<bool> abwesenheitZuruecksetzen(QWidget* context, const QString& vorname)
{
    Confirmation frage;
    frage.title = QStringLiteral("Abwesenheit zurücksetzen");
    frage.titleColor = palette::red;
    frage.text =
        QStringLiteral("Soll ich die bereits eingetragene Abwesenheit für ") + vorname + QStringLiteral(" entfernen?");
    frage.noText = QStringLiteral("Nein");
    frage.yesText = QStringLiteral("Ja");
    ConfirmationDialog dialog(frage, context);
    dialog.setObjectName(QStringLiteral("abwesenheitZuruecksetzen"));
    // This must come before the connect below, because it cuts every connection from the button to
    // the dialog and would remove the new one too. Without it, a handler already tied to the
    // button could end the dialog with another result than kAbwesenheitNein (2).
    QObject::disconnect(dialog.noButton(), nullptr, &dialog, nullptr);
    QObject::connect(dialog.noButton(), &QPushButton::clicked, &dialog, [&dialog] { dialog.done(kAbwesenheitNein); });
    const int result = DialogRunner::exec(dialog);
    if (result == QDialog::Accepted)
        return true;
    if (result == kAbwesenheitNein)
        return false;
    // A dialog that was merely rejected gave no answer, so callers have to keep this case apart
    // from false.
    return std::nullopt;
}

void installKlassenbuchHooks()
{
    auto& hooks = klassenbuchHooks();
    hooks.auswahlSitzplanAuswahl = auswahlSitzplanAuswahl;
    hooks.popupKonsequenz = popupKonsequenz;
    hooks.popupMassnahme = popupMassnahme;
    hooks.schuelerInfo = [](QWidget* context, qint64 sid) { createSchuelerInfo(context, sid); };
    // The oral grade dialog opens on the class hub, not on the tapped tile.
    hooks.fixeNoteEintragen = [](qint64 sid, qint64 art, const std::optional<QString>& edit) {
        // The hub widget is looked up when the hook runs, not when it is installed, so the dialog
        // gets the one that is current then.
        popUpFixeNoteEintragen(myGlobals().startUnterrichtScreenKey.currentWidget(), sid, int(art), edit);
    };
    hooks.erinnerungsListe = createErinnerungsListe;
    hooks.abwesenheitZuruecksetzen = abwesenheitZuruecksetzen;
    hubHooks().auswahlKlassenbuchRuecksetzen = auswahlKlassenbuchRuecksetzen;
    installKlassenbuchSeite();
}

} // namespace kobrix
