#pragma once

// The choice dialog "Schülerimport": pupils from another class or from a
// file.

#include <optional>

class QWidget;

namespace kobrix {

// True for a file, false for another class, nothing when the dialog was
// closed by its cross, Escape or a click beside it.
std::optional<bool> auswahlSchuelerImport(QWidget* context);

} // namespace kobrix
