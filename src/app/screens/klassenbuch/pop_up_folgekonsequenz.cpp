/*
 * Runs the dialog that stores a consequence or measure for a pupil or, given an entry's key,
 * deletes that entry. popUpFolgeKonsequenz builds a frame with the option list and an input part,
 * fills them from the settings and the clock, and connects its handlers before it hands control to
 * DialogRunner::exec. The handlers share the function's locals by reference: the save handler puts
 * the new key into result, which is returned once the dialog has closed. A refused duplicate or a
 * failed write leaves the dialog open with its input.
 */
#include "screens/klassenbuch/pop_up_folgekonsequenz.h"

#include "models/box_keys.h"
#include "models/klassenbuch/folge_konsequenz.h"
#include "platform/app_clock.h"
#include "screens/klassenbuch/eintrag_dialog_rahmen.h"
#include "screens/klassenbuch/folge_eingabe.h"
#include "screens/klassenbuch/klassenbuch_dialog_parts.h"
#include "styles/palette.h"
#include "ui/backdrop_dialog.h"
#include "ui/message_dialogs.h"
#include "ui/save_button.h"
#include "ui/shell/dialog_runner.h"
#include "wisp/wisp_impl.h"

#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace kobrix {

namespace {

// Called after the write attempt has returned and with the entry dialog as context, so that dialog
// stays open behind the message and the date can still be changed.
void meldeDoppelt(QWidget* context)
{
    inform(context, QStringLiteral("Doppelter Eintrag"),
           QStringLiteral("An diesem Tag ist bereits ein Eintrag in der selben Kategorie vorhanden. \n"
                          "Bitte ändere das Eintragsdatum ab."));
}

QPushButton* loeschenButton(QWidget* parent)
{
    auto* button = new QPushButton(QStringLiteral("Eintrag löschen"), parent);
    button->setObjectName(QStringLiteral("eintragLoeschen"));
    button->setFixedSize(111, 36);
    button->setStyleSheet(QStringLiteral("QPushButton { color: %1; background: %2; border: 1px solid black;"
                                         " border-radius: 14px; }")
                              .arg(palette::red.name(), palette::red50.name()));
    return button;
}

} // namespace

std::optional<QString> popUpFolgeKonsequenz(QWidget* context, const QDateTime& date, qint64 sid,
                                            const FolgeKonsequenzOptionen& optionen)
{
    Q_UNUSED(date); // the entry date starts at the moment of opening
    auto& store = wisp::Wisp();
    auto settings = store.box(boxnames::kSettingsbox);
    auto klassenbuchbox = store.box<KlassenbuchEintrag>(boxnames::kKlassenbuchbox);
    const std::shared_ptr<Pupil> pupil = schuelerOderLeer(sid);
    // Both sets of defaults go in before folgeLabels and folgeVorschlag use the same settings box
    // below.
    klassenbuch::schreibeMassnahmeVorgaben(settings);
    klassenbuch::schreibeKonsequenzVorgaben(settings);

    // One clock reading serves both the proposal and the entry date, so the two cannot fall on
    // different sides of midnight.
    const QDateTime jetzt = appNow();
    const klassenbuch::FolgeVorschlag vorschlag = klassenbuch::folgeVorschlag(jetzt, settings);
    FolgeStart start{vorschlag.datum, true, vorschlag.zeit, vorschlag.zeitGesetzt, jetzt};

    const RahmenOptionen rahmen{QStringLiteral("Folge eintragen"), 1.0, 555, 400, 5};
    BackdropDialog dialog(context);
    dialog.setObjectName(QStringLiteral("popUpFolgeKonsequenz"));
    auto* frame = new EintragDialogRahmen(rahmen, schuelerName(sid), klassenbuch::folgeLabels(settings));
    FolgeEingabe* eingabe = folgeEingabeIn(frame, start);

    std::optional<QString> result;
    if (optionen.eintragID) {
        // Delete mode: the entry's option and remark, locked.
        const wisp::Key key(optionen.eintragID->toStdString());
        // An entry that is gone leaves option and remark unfilled; the locking and the delete
        // button below apply all the same.
        const auto eintrag = klassenbuchbox.containsKey(key) ? klassenbuchbox.get(key) : nullptr;
        if (eintrag) {
            frame->waehle(klassenbuch::folgeOption(settings, eintrag->bezeichnung.value_or(QString())));
            eingabe->setBemerkung(eintrag->bemerkung.value_or(QString()));
        }
        frame->sperren();
        eingabe->sperren();
        // The save handler further down is connected in both modes, so the disabled button is what
        // keeps delete mode from storing a new entry.
        frame->saveButton()->setEnabled(false);
        auto* loeschen = loeschenButton(frame);
        frame->addUntenButton(loeschen);
        // "Nein" skips the deletion yet still closes the dialog and calls backflip. A failed
        // deletion returns early: the dialog stays open and backflip is not called. reject leaves
        // result empty, so the caller gets no key.
        QObject::connect(loeschen, &QPushButton::clicked, &dialog, [&] {
            Confirmation frage;
            frage.title = QStringLiteral("Eintrag löschen?");
            frage.text = QStringLiteral("Möchtest du diesen Eintrag wirklich löschen?");
            frage.noText = QStringLiteral("Nein");
            frage.yesText = QStringLiteral("Ja");
            if (confirm(&dialog, frage) && !frame->schreibe(
                                               [&] {
                                                   klassenbuch::loescheFolgeEintrag(klassenbuchbox,
                                                                                    *optionen.eintragID);
                                                   // Reaching this line counts as success, whatever the
                                                   // deletion found under the key.
                                                   return KlassenbuchWrite{true, {}, {}};
                                               },
                                               QStringLiteral("Der Eintrag konnte nicht gelöscht werden: ")))
                return;
            dialog.reject();
            if (optionen.backflip)
                optionen.backflip();
        });
    }

    QObject::connect(frame, &EintragDialogRahmen::saveRequested, &dialog, [&] {
        klassenbuch::FolgeDaten daten;
        daten.option = frame->option();
        daten.eintragsdatum = eingabe->eintragsdatum();
        daten.datum = eingabe->datum();
        daten.zeit = eingabe->zeit();
        daten.bemerkung = eingabe->bemerkung();
        daten.folge = optionen.folge;
        bool doppelt = false;
        QString key;
        // Unlike the deletion this does not go through frame->schreibe: a duplicate must stay out
        // of the frame's error text and gets its own message below. The write lambda sets doppelt,
        // the report lambda then reads it.
        const bool gespeichert = schreibeOderMelde(
            [&] {
                const klassenbuch::FolgeWrite w = klassenbuch::saveFolgeKonsequenz(
                    klassenbuchbox, store.box<TerminData>(boxnames::kTerminbox), settings, *pupil, daten);
                doppelt = w.doppelt;
                key = w.write.key;
                return doppelt ? KlassenbuchWrite{false, {}, {}} : w.write;
            },
            QStringLiteral("Der Eintrag konnte nicht gespeichert werden: "),
            [&](const QString& text) {
                if (!doppelt)
                    frame->zeigeFehler(text);
            });
        if (doppelt) {
            meldeDoppelt(&dialog);
            return;
        }
        if (gespeichert) {
            // The key lets the caller link another entry to this one, as
            // WochenauswertungScreen::neueFolge does with folgeID.
            result = key;
            dialog.accept();
        }
    });
    setzeRahmen(dialog, frame, rahmen, context);
    DialogRunner::exec(dialog);
    return result;
}

} // namespace kobrix
