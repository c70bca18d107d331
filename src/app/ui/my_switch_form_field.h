#pragma once

#include <QWidget>

#include <functional>
#include <optional>

namespace kobrix {

class ToggleSwitch;

struct MySwitchFormFieldOptions {
    std::optional<bool> initialValue = std::nullopt;
    // Receives the value when the form is saved.
    std::function<void(std::optional<bool>)> onSaved = {};
    bool enabled = true;
    // Called with the new value after the field has stored it.
    std::function<void(bool)> onChanged = {};
};

// A switch that takes part in a form: it shows its value, keeps the value the
// user switched to, hands it to onSaved on save() and is always valid.
class MySwitchFormField : public QWidget {
    Q_OBJECT
public:
    explicit MySwitchFormField(const MySwitchFormFieldOptions& options = {}, QWidget* parent = nullptr);

    std::optional<bool> value() const { return m_value; }
    // Whether the value was changed since construction.
    bool hasChanged() const { return m_changed; }

    // Stores the new value (and marks the field changed), shows it, then
    // calls onChanged with it.
    void didChange(std::optional<bool> value);
    // The form's save: hands the value to onSaved.
    void save();

    ToggleSwitch* toggle() const { return m_switch; }

private:
    MySwitchFormFieldOptions m_options;
    std::optional<bool> m_value;
    bool m_changed = false;
    ToggleSwitch* m_switch;
};

} // namespace kobrix
