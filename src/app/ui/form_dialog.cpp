/*
 * Builds forms in two independent halves: buildFormBody fills a host widget with a scroll area, an
 * error line and a footer, and FormDialog supplies the titled frame into which setBody puts such a
 * host. The form body reports clicks only through the callbacks in its options and closes nothing
 * itself, so the caller decides what back and save do. The arrow and cross of the title bar, by
 * contrast, reject the dialog directly.
 */
#include "ui/form_dialog.h"

#include "ui/delete_button.h"
#include "ui/dialog_title_bar.h"
#include "ui/frameless_scroll_area.h"
#include "ui/plain_label.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace kobrix {

FormBody buildFormBody(QWidget* host, const FormBodyOptions& options)
{
    FormBody body{};
    auto* outer = new QVBoxLayout(host);
    outer->setContentsMargins(0, 0, 0, 6);
    outer->setSpacing(4);
    body.scroll = framelessScrollArea(QStringLiteral("formScroll"), host, Qt::ScrollBarAsNeeded);
    body.content = new QWidget;
    body.scroll->setWidget(body.content);
    outer->addWidget(body.scroll, 1);

    body.error = errorLabel(options.errorName, host);
    outer->addWidget(body.error, 0, Qt::AlignHCenter);
    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(10, 0, 10, 0);
    body.back = dialogBackButton(host);
    // The callback is copied into the lambda because options is only a reference and may be gone
    // by the time of the click; with an empty one the click does nothing.
    QObject::connect(body.back, &QToolButton::clicked, host, [onBack = options.onBack] {
        if (onBack)
            onBack();
    });
    buttons->addWidget(body.back);
    buttons->addStretch(1);
    if (options.onDelete) {
        auto* del = new DeleteButton(options.onDelete, options.deleteText, host);
        del->setObjectName(QStringLiteral("delete"));
        buttons->addWidget(del);
        buttons->addSpacing(12);
    }
    body.save = new SaveButton(
        [onSave = options.onSave] {
            if (onSave)
                onSave();
        },
        options.save, host);
    body.save->setObjectName(QStringLiteral("save"));
    buttons->addWidget(body.save);
    outer->addLayout(buttons);
    return body;
}

FormDialog::FormDialog(const FormDialogOptions& options, QWidget* parent) : BackdropDialog(parent)
{
    setObjectName(options.objectName);
    setPanelRadius(options.radius);
    panelLayout()->setContentsMargins(0, 0, 0, 0);
    panelLayout()->setSpacing(0);
    std::function<void()> back;
    if (options.titleBack)
        back = [this] { reject(); };
    m_titleBar = dialogTitleBar(options.title, options.titleAlignment, back);
    if (options.titleClose)
        addTitleBarClose(m_titleBar, [this] { reject(); });
    panelLayout()->addWidget(m_titleBar);
}

// Appends to the panel and replaces nothing, so a second call would stack another body under the
// first.
void FormDialog::setBody(QWidget* body, int stretch)
{
    panelLayout()->addWidget(body, stretch);
}

} // namespace kobrix
