/*
 * Runs two modal dialogs about a pupil's reminders: one hosts an ErinnerungWidget with the list,
 * the other takes the text of a new reminder and stores it. Each is a local object that builds its
 * panel and then stays in DialogRunner::exec until it closes. The list's plus button opens the
 * second dialog on top of the first. Nothing is handed back, since the list watches the box and
 * picks up the new entry by itself.
 */
#include "screens/klassenbuch/erinnerung_dialoge.h"

#include "models/box_keys.h"
#include "models/error_hooks.h"
#include "models/klassenbuch/erinnerungen.h"
#include "platform/app_clock.h"
#include "screens/klassenbuch/erinnerung_widget.h"
#include "screens/klassenbuch/klassenbuch_dialog_parts.h"
#include "styles/palette.h"
#include "ui/backdrop_dialog.h"
#include "ui/dialog_title_bar.h"
#include "ui/form_text_field.h"
#include "ui/plain_label.h"
#include "ui/save_button.h"
#include "ui/shell/dialog_runner.h"
#include "ui/window_size.h"
#include "wisp/wisp_impl.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace kobrix {

void createErinnerungsListe(QWidget* context, qint64 sid)
{
    BackdropDialog dialog(context);
    dialog.setObjectName(QStringLiteral("erinnerungsListe"));
    dialog.panelLayout()->setContentsMargins(0, 0, 0, 0);
    dialog.panelLayout()->setSpacing(0);
    dialog.panelLayout()->addWidget(titelLeiste(QStringLiteral("    Erinnerungen"), &dialog, palette::deepOrange));
    auto* liste = new ErinnerungWidget(sid, &dialog);
    dialog.panelLayout()->addWidget(liste, 1);
    QObject::connect(liste, &ErinnerungWidget::closeRequested, &dialog, &QDialog::accept);
    // A window 800 high gives the full 333 and one 300 high gives 290. Below 250 the height stays
    // at 240, even if the window is smaller.
    const int hoehe = std::clamp(windowSizeOf(context).height() - 10, 240, 333);
    dialog.panel()->setFixedSize(444, hoehe);
    DialogRunner::exec(dialog);
}

void popupErinnerung(QWidget* context, qint64 sid)
{
    BackdropDialog dialog(context);
    dialog.setObjectName(QStringLiteral("popupErinnerung"));
    dialog.panelLayout()->setContentsMargins(0, 0, 0, 0);
    dialog.panelLayout()->setSpacing(0);
    dialog.panelLayout()->addWidget(titelLeiste(QStringLiteral("Erinnerung hinzufügen"), &dialog));
    auto* body = new QWidget(&dialog);
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(16, 10, 16, 10);
    column->addWidget(schuelerNameLabel(sid, 16, body));
    auto* feld = textFeld(QStringLiteral("Erinnerung"), 4, QStringLiteral("erinnerungFeld"), body);
    column->addWidget(feld);
    QLabel* fehler = fehlerLabel(body);
    column->addWidget(fehler);
    column->addStretch(1);
    auto* row = new QHBoxLayout;
    QToolButton* back = dialogBackButton(body);
    QObject::connect(back, &QToolButton::clicked, &dialog, &QDialog::reject);
    row->addWidget(back);
    row->addStretch(1);
    // The lambda captures locals by reference. They last until exec at the end of this function
    // returns, so the button must not be used beyond that.
    auto* save = new SaveButton(
        [&] {
            const auto melde = [fehler](const QString& text) {
                fehler->setText(text);
                fehler->show();
            };
            // Only a stored reminder closes the dialog; after an error the typed text is still
            // there for another try.
            if (schreibeOderMelde(
                    [&] {
                        // The day is read when saving, so a dialog left open past midnight stores
                        // the new date.
                        return klassenbuch::neueErinnerung(
                            wisp::Wisp().box<KlassenbuchEintrag>(boxnames::kKlassenbuchbox), sid, feld->text(),
                            appNow().date());
                    },
                    QStringLiteral("Die Erinnerung konnte nicht gespeichert werden: "), melde))
                dialog.accept();
        },
        {}, body);
    save->setObjectName(QStringLiteral("saveButton"));
    row->addWidget(save);
    column->addLayout(row);
    dialog.panelLayout()->addWidget(body, 1);
    dialog.panel()->setFixedSize(444, 333);
    // Focus is set from the event loop, once exec is running. The input is also the timer's
    // context, so the call lapses if the input is gone by then.
    QTimer::singleShot(0, feld->input(), [input = feld->input()] { input->setFocus(); });
    DialogRunner::exec(dialog);
}

} // namespace kobrix
