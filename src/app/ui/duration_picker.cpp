/*
 * Shows a length of time as two spin boxes and turns it to and from a single number of seconds.
 * The constructor builds the fields, fills them from the initial value and adds the buttons; the
 * free function runs the dialog and reads the sum only after it was accepted.
 */
#include "ui/duration_picker.h"

#include "ui/shell/dialog_runner.h"
#include "ui/time_picker.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace kobrix {

namespace {

QSpinBox* field(int maximum, const QString& suffix, QWidget* parent)
{
    auto* box = new QSpinBox(parent);
    box->setRange(0, maximum);
    box->setSuffix(suffix);
    QFont big = box->font();
    big.setPixelSize(24);
    box->setFont(big);
    box->setMinimumWidth(110);
    return box;
}

} // namespace

DurationPickerDialog::DurationPickerDialog(int initialSeconds, QWidget* parent) : BackdropDialog(parent)
{
    setObjectName(QStringLiteral("DurationPickerDialog"));
    setPanelRadius(12);
    panelLayout()->setContentsMargins(20, 16, 20, 12);
    panelLayout()->setSpacing(12);
    auto* title = new QLabel(QStringLiteral("Dauer wählen"), panel());
    title->setObjectName(QStringLiteral("title"));
    panelLayout()->addWidget(title);

    auto* row = new QHBoxLayout;
    m_minutes = field(180, QStringLiteral(" min"), panel());
    m_minutes->setObjectName(QStringLiteral("minutes"));
    m_seconds = field(59, QStringLiteral(" s"), panel());
    m_seconds->setObjectName(QStringLiteral("seconds"));
    row->addWidget(m_minutes);
    row->addWidget(m_seconds);
    panelLayout()->addLayout(row);
    // Writes into both fields, so it has to follow their creation.
    setSeconds(initialSeconds);

    addPickerButtons(*this);
    m_minutes->setFocus();
}

int DurationPickerDialog::seconds() const
{
    // The field limits of 180 and 59 make 10859 the largest result.
    return m_minutes->value() * 60 + m_seconds->value();
}

void DurationPickerDialog::setSeconds(int seconds)
{
    // 125 seconds become 2 min 5 s, and a negative value becomes zero. The spin box holds the
    // minutes at 180: 11000 seconds would be 183 min 20 s and show as 180 min 20 s.
    seconds = std::max(0, seconds);
    m_minutes->setValue(seconds / 60);
    m_seconds->setValue(seconds % 60);
}

std::optional<int> showDurationPicker(QWidget* parent, int initialSeconds)
{
    DurationPickerDialog dialog(initialSeconds, parent);
    if (DialogRunner::exec(dialog) != QDialog::Accepted)
        return std::nullopt;
    return dialog.seconds();
}

} // namespace kobrix
