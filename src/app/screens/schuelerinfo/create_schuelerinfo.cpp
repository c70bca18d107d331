/*
 * Runs the pupil panel in a modal dialog that lives on this function's stack and ends with it.
 * With grades, the class settings box is opened first, because the panel's constructor fetches it
 * from the store. The panel only signals: a close request accepts the dialog, and a reopen request
 * queues a fresh call of this function.
 */
#include "screens/schuelerinfo/create_schuelerinfo.h"

#include "models/box_keys.h"
#include "screens/schuelerinfo/schuelerinfo_widget.h"
#include "ui/backdrop_dialog.h"
#include "ui/dialog_title_bar.h"
#include "ui/line_icons.h"
#include "ui/shell/dialog_runner.h"
#include "wisp/wisp_impl.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace kobrix {

void createSchuelerInfo(QWidget* context, qint64 sid, bool noNoten)
{
    // Inside an open class this is the class's own box, open already.
    if (!noNoten)
        wisp::Wisp().openBox(boxnames::kSettingsboxKlasse);

    BackdropDialog dialog(context);
    dialog.setObjectName(QStringLiteral("schuelerInfoDialog"));
    dialog.panelLayout()->setContentsMargins(0, 0, 0, 0);
    dialog.panelLayout()->setSpacing(0);
    QWidget* bar = dialogTitleBar(QStringLiteral("    Informationen zum Schüler"), Qt::AlignLeft | Qt::AlignVCenter);
    addTitleBarClose(
        bar, [&dialog] { dialog.reject(); }, 20)
        ->setObjectName(QStringLiteral("schliessen"));
    dialog.panelLayout()->addWidget(bar);

    SchuelerInfoWidget* panel =
        noNoten ? new SchuelerInfoWidgetOhneNoten(sid, &dialog) : new SchuelerInfoWidget(sid, &dialog);
    dialog.panelLayout()->addWidget(panel);
    QObject::connect(panel, &SchuelerInfoWidget::closeRequested, &dialog, &QDialog::accept);
    // The new panel comes once this one is gone; nobody waits for it.
    QPointer<QWidget> guard(context);
    // The handler copies its values because the queued call runs after this function's locals are
    // gone. The zero timer waits for the event loop, and the guard drops the call if context has
    // been destroyed by then.
    QObject::connect(panel, &SchuelerInfoWidget::reopenRequested, &dialog, [guard, sid, noNoten] {
        QTimer::singleShot(0, [guard, sid, noNoten] {
            if (guard)
                createSchuelerInfo(guard, sid, noNoten);
        });
    });
    DialogRunner::exec(dialog);
}

} // namespace kobrix
