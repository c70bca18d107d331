/*
 * Wraps a ToggleSwitch as a form field: user toggles and calls from code both go through
 * didChange, and save passes the stored value on.
 */
#include "ui/my_switch_form_field.h"

#include "ui/toggle_switch.h"

#include <QHBoxLayout>
#include <QSignalBlocker>

namespace kobrix {

MySwitchFormField::MySwitchFormField(const MySwitchFormFieldOptions& options, QWidget* parent)
    : QWidget(parent), m_options(options), m_value(options.initialValue), m_switch(new ToggleSwitch(this))
{
    auto* row = new QHBoxLayout(this);
    // Dense frame without border or label, 3 of space above the content.
    row->setContentsMargins(0, 3, 0, 0);
    row->addWidget(m_switch);
    row->addStretch();
    // Set before the signal is connected, so the initial value does not mark the field as changed.
    m_switch->setChecked(m_value.value_or(false));
    m_switch->setEnabled(options.enabled);
    connect(m_switch, &QAbstractButton::toggled, this, [this](bool on) { didChange(on); });
}

void MySwitchFormField::didChange(std::optional<bool> value)
{
    m_value = value;
    m_changed = true;
    {
        // Without the blocker, setChecked could re-enter didChange through toggled, call onChanged
        // twice and replace an empty value with false.
        const QSignalBlocker block(m_switch);
        m_switch->setChecked(value.value_or(false));
    }
    if (m_options.onChanged)
        m_options.onChanged(value.value_or(false));
}

void MySwitchFormField::save()
{
    if (m_options.onSaved)
        m_options.onSaved(m_value);
}

} // namespace kobrix
