#pragma once

// A 24-hour time picker: a small modal dialog with hour and minute, "OK" and
// "Abbrechen". It runs through DialogRunner, so tests can answer it.

#include "ui/backdrop_dialog.h"

#include <QTime>

#include <optional>

class QTimeEdit;

namespace kobrix {

class TimePickerDialog : public BackdropDialog {
    Q_OBJECT
public:
    explicit TimePickerDialog(const QTime& initial, QWidget* parent = nullptr);

    QTime time() const;
    void setTime(const QTime& time);

private:
    QTimeEdit* m_edit;
};

// The row of "Abbrechen" (rejects) and "OK" (accepts) at the bottom right
// of a picker dialog, in the primary colour.
void addPickerButtons(BackdropDialog& dialog);

// The chosen time, or none when the picker was closed without a choice. With
// an `anchor`, the control that asked for it, the picker opens beside that.
std::optional<QTime> showTimePicker(QWidget* parent, const QTime& initial, const QWidget* anchor = nullptr);

} // namespace kobrix
