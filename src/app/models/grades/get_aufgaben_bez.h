#pragma once

// The labels of the tasks and subtasks of a written assessment in the
// class's numbering styles (settingsboxKlasse: darstellungAufgabe1 for
// tasks, darstellungAufgabe2 for subtasks; 1 while unset). Positions count
// from 1. No label where a style has none for the position, or for a style
// the program does not know.

#include "wisp/box/box.h"

#include <QString>

#include <optional>

namespace kobrix {

// Read from the open class's settings at every call; throw the store's
// WispError when no class is open.
std::optional<QString> getAufgabenBez(qint64 n);
std::optional<QString> getBuchstabe(qint64 n);
// The range from the first to the n-th subtask ("a-d"); "-" for one subtask.
std::optional<QString> getTeilaufgabenRange(qint64 n);

// The same for a given style.
std::optional<QString> aufgabenBez(qint64 stil, qint64 n);
std::optional<QString> buchstabe(qint64 stil, qint64 n);
std::optional<QString> teilaufgabenRange(qint64 stil, qint64 n);

// A stored numbering style: 1 when missing, the value of a whole number, 0
// (no style) for anything else.
qint64 darstellungsStil(const wisp::Value& value);

} // namespace kobrix
