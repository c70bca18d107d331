#pragma once

#include <QString>

#include <optional>

class QWidget;

namespace kobrix {

// Dialog results of "Abwesenheit zurücksetzen" besides accepted and rejected.
inline constexpr int kAbwesenheitNein = 2;

// "Abwesenheit zurücksetzen": true for "Ja", false for "Nein", nothing when
// the dialog was closed otherwise.
std::optional<bool> abwesenheitZuruecksetzen(QWidget* context, const QString& vorname);

// Installs the register's dialogs as the hooks of the seat taps and of the
// pupil info panel.
void installKlassenbuchHooks();

} // namespace kobrix
