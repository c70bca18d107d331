#pragma once

// A duration picker: minutes and seconds in a small modal dialog with "OK"
// and "Abbrechen". It runs through DialogRunner, so tests can answer it.

#include "ui/backdrop_dialog.h"

#include <optional>

class QSpinBox;

namespace kobrix {

class DurationPickerDialog : public BackdropDialog {
    Q_OBJECT
public:
    explicit DurationPickerDialog(int initialSeconds, QWidget* parent = nullptr);

    int seconds() const;
    void setSeconds(int seconds);
    QSpinBox* minutes() const { return m_minutes; }

private:
    QSpinBox* m_minutes;
    QSpinBox* m_seconds;
};

// The chosen duration in seconds, or none when the picker was closed
// without a choice.
std::optional<int> showDurationPicker(QWidget* parent, int initialSeconds);

} // namespace kobrix
