#pragma once

#include <QColor>
#include <QString>

#include <optional>

class QWidget;

namespace kobrix {

// Shows `text` as a short message across the bottom of `screen`: white plain
// text of `pixelSize` on `color` (dark grey without one), gone after `durationMs`
// or at a click on it. Messages for the same screen queue up and show one
// after the other. Returns false
// (and shows nothing) without a screen.
bool showSnackBar(QWidget* screen, const QString& text, std::optional<QColor> color = std::nullopt,
                  int durationMs = 4000, int pixelSize = 14);

// Makes showSnackBar the message of the models and the screen keys of
// myGlobals() their message screens (models/user_hooks.h).
void installMessageHooks();

} // namespace kobrix
