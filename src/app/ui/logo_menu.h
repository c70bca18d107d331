#pragma once

#include "ui/line_icons.h"

#include <QColor>
#include <QString>

#include <functional>
#include <vector>

class QObject;
class QToolButton;
class QWidget;

namespace kobrix {

// One entry of a logo menu: its value, icon in front of the label, and what
// choosing it does.
struct LogoMenuEntry {
    int value;
    LineIcon icon;
    QColor iconColor;
    QString label;
    std::function<void()> action;
};

// The program's logo ("images/testlogo.png") in a box of 66 × 55 that opens
// a pop-up menu of the entries in the given order, each 48 high with its
// icon, a gap of 8 and its label. Choosing an entry runs its action once the
// menu has closed (runLater); the menu does not wait for it.
QToolButton* logoMenuButton(QObject* context, const std::vector<LogoMenuEntry>& entries);

// Runs f on the next turn of the event loop while context lives; an
// exception it throws goes to the handler of unhandled errors.
void runLater(QObject* context, std::function<void()> f);

} // namespace kobrix
