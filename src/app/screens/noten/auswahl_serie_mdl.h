#pragma once

// "Mündliche Noten": in which oral category a new grade column is added.

#include <QtGlobal>

#include <optional>

class QWidget;

namespace kobrix {

// 2 "Unterrichts-\nbeobachtung", 3 "Abfrage", 4 "Referat", 5 "Abgabe/\nProdukt",
// or nothing when closed by the cross or a click outside. Stores nothing.
std::optional<qint64> auswahlSerieMdl(QWidget* context);

} // namespace kobrix
