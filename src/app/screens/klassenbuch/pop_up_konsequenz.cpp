/*
 * Shows a dialog for entering a consequence for one pupil on one day and stores it in the class
 * register. popupKonsequenz gives the shared frame its option labels, adds a column with reason,
 * own reason and details, and reveals these fields step by step as choices are made. On save the
 * handler gathers the fields, and the dialog closes if the write succeeded.
 */
#include "screens/klassenbuch/pop_up_konsequenz.h"

#include "models/box_keys.h"
#include "models/error_hooks.h"
#include "models/klassenbuch/konsequenz_massnahme.h"
#include "screens/klassenbuch/eintrag_dialog_rahmen.h"
#include "screens/klassenbuch/klassenbuch_dialog_parts.h"
#include "styles/palette.h"
#include "ui/backdrop_dialog.h"
#include "ui/form_text_field.h"
#include "ui/shell/dialog_runner.h"
#include "wisp/wisp_impl.h"

#include <QComboBox>
#include <QVBoxLayout>

#include <span>

namespace kobrix {

void popupKonsequenz(QWidget* context, const QDate& day, qint64 sid)
{
    auto& store = wisp::Wisp();
    auto settings = store.box(boxnames::kSettingsboxKlasse);
    // The defaults must be in the class's settings before optionLabels takes the button texts from
    // the same box.
    klassenbuch::schreibeKonsequenzVorgaben(settings);

    const RahmenOptionen rahmen{QStringLiteral("Konsequenz eintragen"), 0.9, 488, 433, 2};
    BackdropDialog dialog(context);
    dialog.setObjectName(QStringLiteral("popupKonsequenz"));
    auto* frame = new EintragDialogRahmen(
        rahmen, schuelerName(sid), klassenbuch::optionLabels(settings, std::span(klassekeys::kKonsequenz).first(4)));

    auto* eingabe = new QWidget(frame);
    eingabe->setObjectName(QStringLiteral("eingabeSpalte"));
    auto* column = new QVBoxLayout(eingabe);
    column->setContentsMargins(0, 0, 0, 0);
    auto* grund = new QComboBox(eingabe);
    grund->setObjectName(QStringLiteral("grund"));
    grund->setFixedHeight(33);
    // The placeholder carries "0" as its data instead of its text, so a save without a chosen
    // reason passes on "0" and not "Begründung (opt.)".
    grund->addItem(QStringLiteral("Begründung (opt.)"), QStringLiteral("0"));
    grund->setItemData(0, QBrush(palette::grey), Qt::ForegroundRole);
    // Starts at 1 because the placeholder above takes the place of index 0; the other reasons use
    // their text as data too.
    for (std::size_t i = 1; i < std::size(klassenbuch::kGruende); ++i) {
        const QString text = QString::fromUtf8(klassenbuch::kGruende[i]);
        grund->addItem(text, text);
    }
    column->addWidget(grund);
    auto* eigen = textFeld(QStringLiteral("eigene Begründung (opt.)"), 2, QStringLiteral("eigeneBegruendung"), eingabe);
    eigen->hide();
    column->addWidget(eigen);
    auto* details = textFeld(QStringLiteral("Details (opt.)"), 4, QStringLiteral("details"), eingabe);
    column->addWidget(details);
    column->addStretch(1);
    // The whole column stays hidden until an option is picked; the optionChanged connection below
    // shows it.
    eingabe->hide();
    frame->eingabe()->addWidget(eingabe);

    QObject::connect(frame, &EintragDialogRahmen::optionChanged, eingabe, &QWidget::show);
    // Compares the item's data, so this text has to match the entry in kGruende letter for letter,
    // or the field for the own reason never appears.
    QObject::connect(grund, &QComboBox::currentIndexChanged, eigen, [grund, eigen] {
        eigen->setVisible(grund->currentData().toString() == QStringLiteral("Sonstiges"));
    });
    QObject::connect(frame, &EintragDialogRahmen::saveRequested, &dialog, [&] {
        klassenbuch::KonsequenzEingabe e;
        e.option = frame->option();
        e.grund = grund->currentData().toString();
        e.eigenerGrund = eigen->text();
        e.details = details->text();
        // The box is fetched inside the lambda, so that step falls under the same error handling
        // as the save. On failure accept is skipped and the input stays.
        if (frame->schreibe(
                [&] {
                    return klassenbuch::saveKonsequenz(wisp::Wisp().box<KlassenbuchEintrag>(boxnames::kKlassenbuchbox),
                                                       settings, day, sid, e);
                },
                QStringLiteral("Die Konsequenz konnte nicht gespeichert werden: ")))
            dialog.accept();
    });
    setzeRahmen(dialog, frame, rahmen, context);
    DialogRunner::exec(dialog);
}

} // namespace kobrix
