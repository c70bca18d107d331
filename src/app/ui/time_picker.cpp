/*
 * Builds a modal picker around one time edit and hands back its value only when the dialog was
 * accepted. showTimePicker keeps the dialog on the stack, runs it through DialogRunner and reads
 * the edit before the dialog goes out of scope. The button row is a free function that needs only
 * a BackdropDialog's panel and layout, so it can serve other dialogs as well.
 */
#include "ui/time_picker.h"

#include "styles/light_theme.h"
#include "ui/shell/dialog_runner.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimeEdit>
#include <QVBoxLayout>

namespace kobrix {

TimePickerDialog::TimePickerDialog(const QTime& initial, QWidget* parent)
    : BackdropDialog(parent), m_edit(new QTimeEdit(panel()))
{
    setObjectName(QStringLiteral("TimePickerDialog"));
    setPanelRadius(12);
    panelLayout()->setContentsMargins(20, 16, 20, 12);
    panelLayout()->setSpacing(12);

    auto* title = new QLabel(QStringLiteral("Uhrzeit wählen"), panel());
    title->setObjectName(QStringLiteral("title"));
    panelLayout()->addWidget(title);

    m_edit->setObjectName(QStringLiteral("timeEdit"));
    m_edit->setDisplayFormat(QStringLiteral("HH:mm"));
    // An invalid time, such as a default-made QTime, opens the picker at 00:00.
    m_edit->setTime(initial.isValid() ? initial : QTime(0, 0));
    // Hours and minutes run round; the picker offers every time of a day.
    m_edit->setWrapping(true);
    QFont big = m_edit->font();
    big.setPixelSize(28);
    m_edit->setFont(big);
    m_edit->setMinimumWidth(140);
    panelLayout()->addWidget(m_edit, 0, Qt::AlignHCenter);

    // Comes after the edit because the layout keeps the order of insertion.
    addPickerButtons(*this);
    m_edit->setFocus();
}

void addPickerButtons(BackdropDialog& dialog)
{
    auto* buttons = new QHBoxLayout;
    // The stretch takes the spare width first and so pushes both buttons to the right.
    buttons->addStretch(1);
    auto* cancel = new QPushButton(QStringLiteral("Abbrechen"), dialog.panel());
    cancel->setObjectName(QStringLiteral("cancelButton"));
    cancel->setFlat(true);
    auto* ok = new QPushButton(QStringLiteral("OK"), dialog.panel());
    ok->setObjectName(QStringLiteral("okButton"));
    ok->setFlat(true);
    // Lets the Enter key accept the dialog.
    ok->setDefault(true);
    buttons->addWidget(cancel);
    buttons->addWidget(ok);
    dialog.panelLayout()->addLayout(buttons);
    for (QPushButton* button : {cancel, ok}) {
        // Changes one role in a copy, so the button's other colours stay as they are.
        QPalette palette = button->palette();
        palette.setColor(QPalette::ButtonText, LightTheme::theme().primaryColor);
        button->setPalette(palette);
    }
    QObject::connect(cancel, &QPushButton::clicked, &dialog, &QDialog::reject);
    QObject::connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);
}

QTime TimePickerDialog::time() const
{
    return m_edit->time();
}

void TimePickerDialog::setTime(const QTime& time)
{
    m_edit->setTime(time);
}

std::optional<QTime> showTimePicker(QWidget* parent, const QTime& initial, const QWidget* anchor)
{
    TimePickerDialog dialog(initial, parent);
    dialog.setPanelAnchor(anchor);
    // A dismissed picker gives no value at all, which callers can tell apart from a chosen 00:00.
    if (DialogRunner::exec(dialog) != QDialog::Accepted)
        return std::nullopt;
    return dialog.time();
}

} // namespace kobrix
