#pragma once

#include <QDate>

#include <optional>

class QWidget;

namespace kobrix {

// Asks for a day between `first` and `last` (both included) in a modal
// calendar dialog (objectName "DatePicker", its calendar "calendar", German
// names of months and days, weeks from Monday), starting at `initial`
// (moved into the range). Returns the chosen day, or nothing when the dialog
// was cancelled. With an `anchor`, the control that asked for it, the dialog
// opens beside that (pickerGeometry), else in the middle of the window.
// Runs through DialogRunner, so tests can pre-answer it.
std::optional<QDate> showDatePicker(QWidget* parent, const QDate& initial, const QDate& first, const QDate& last,
                                    const QWidget* anchor = nullptr);

} // namespace kobrix
