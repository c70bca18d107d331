#pragma once

// Buttons and tiles that the keyboard works: Tab reaches them, a frame in the
// theme's focus colour shows which one has the focus, Return and keypad Enter
// activate it.

#include <functional>

class QAbstractButton;
class QKeyEvent;
class QWidget;

namespace kobrix {

// Whether the key activates a focused button or tile: Return or keypad Enter.
bool isActivateKey(const QKeyEvent& event);

// Makes `target` reachable by Tab (clicks give it no focus), draws the focus
// frame around it (corners of `radius`) while it has a focus that came from
// the keyboard (not after a click, a popup closing or a window activation),
// and runs `activate` on Return or keypad Enter. Other keys, Space among them,
// reach the target as before.
void enableKeyboardActivation(QWidget* target, std::function<void()> activate, double radius = 6);

// The same for a button: Return and Enter click it, or open its menu when it
// has one.
void enableKeyboardActivation(QAbstractButton* button, double radius = 6);

} // namespace kobrix
