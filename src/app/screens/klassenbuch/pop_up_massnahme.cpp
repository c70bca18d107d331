/*
 * Shows a dialog for entering a disciplinary measure for one pupil on one day, with an optional
 * follow-up date and time. popupMassnahme works out the suggested follow-up from the class's
 * settings, passes it to the input part inside the shared frame, and on save hands the chosen
 * values to saveMassnahme. The dialog closes after a successful write and otherwise stays open.
 */
#include "screens/klassenbuch/pop_up_massnahme.h"

#include "models/box_keys.h"
#include "models/error_hooks.h"
#include "models/klassenbuch/konsequenz_massnahme.h"
#include "platform/app_clock.h"
#include "screens/klassenbuch/eintrag_dialog_rahmen.h"
#include "screens/klassenbuch/folge_eingabe.h"
#include "screens/klassenbuch/klassenbuch_dialog_parts.h"
#include "ui/backdrop_dialog.h"
#include "ui/shell/dialog_runner.h"
#include "wisp/wisp_impl.h"

#include <QVBoxLayout>

#include <span>

namespace kobrix {

void popupMassnahme(QWidget* context, const QDate& day, qint64 sid)
{
    auto& store = wisp::Wisp();
    auto settings = store.box(boxnames::kSettingsboxKlasse);
    // The save handler dereferences this pointer, so schuelerOderLeer has to return a Pupil for an
    // unknown sid as well.
    const std::shared_ptr<Pupil> pupil = schuelerOderLeer(sid);
    klassenbuch::schreibeMassnahmeVorgaben(settings);

    // The follow-up date and time, both unset at first.
    const auto gespeicherteZeit = read(settings, klassekeys::kNacharbeitszeit);
    // The setting holds an instant of which only the local time of day matters; without one the
    // suggestion is 13:45.
    const QTime zeit = gespeicherteZeit ? gespeicherteZeit->toQDateTime().toLocalTime().time() : QTime(13, 45);
    FolgeStart start;
    // The suggested day is worked out from today and the stored weekday setting, not from the day
    // the measure is entered for.
    start.datum = klassenbuch::nacharbeitsDatum(appNow().date(), int(read(settings, klassekeys::kNacharbeitstag)));
    // Drops seconds and below: a stored 14:10:37 is offered as 14:10.
    start.zeit = QTime(zeit.hour(), zeit.minute());

    const RahmenOptionen rahmen{QStringLiteral("Ordnungsmaßnahme eintragen"), 1.0, 488, 377, 2};
    BackdropDialog dialog(context);
    dialog.setObjectName(QStringLiteral("popupMassnahme"));
    auto* frame = new EintragDialogRahmen(
        rahmen, schuelerName(sid), klassenbuch::optionLabels(settings, std::span(klassekeys::kMassnahme).first(3)));
    FolgeEingabe* eingabe = folgeEingabeIn(frame, start);
    QObject::connect(frame, &EintragDialogRahmen::saveRequested, &dialog, [&] {
        klassenbuch::MassnahmeEingabe e;
        e.option = frame->option();
        e.datum = eingabe->datum();
        e.zeit = eingabe->zeit();
        e.bemerkung = eingabe->bemerkung();
        if (frame->schreibe(
                [&] {
                    // Takes the appointment box as well, because a measure with a follow-up date
                    // also creates an appointment.
                    return klassenbuch::saveMassnahme(wisp::Wisp().box<KlassenbuchEintrag>(boxnames::kKlassenbuchbox),
                                                      wisp::Wisp().box<TerminData>(boxnames::kTerminbox), settings,
                                                      *pupil, day, e);
                },
                QStringLiteral("Die Maßnahme konnte nicht gespeichert werden: ")))
            dialog.accept();
    });
    setzeRahmen(dialog, frame, rahmen, context);
    DialogRunner::exec(dialog);
}

} // namespace kobrix
