#pragma once

// The main menu of the home screen and the change to another school year.

#include <functional>

class QToolButton;
class QWidget;

namespace kobrix {

class RestartableTimer;

// The logo menu of the home screen's main bar: "Unterrichtszeiten
// festlegen" (the bell-schedule dialog, then onChange whatever the dialog
// did), "Schuljahr wechseln" (changePage) and "Über die App".
QToolButton* myPopMenu(QWidget* context, std::function<void()> onChange, RestartableTimer& timer);

// Leaves the school year for the start screen: closes pfadbox (only that
// box), points the store at the root data folder, opens schuljahrbox,
// stundentafelbox and pfadboxStart there (or takes them as they are open),
// then replaces the top page of the root navigator by the start screen with
// the same timer. Catches nothing; a failing step ends it before the
// navigation.
void changePage(QWidget* context, RestartableTimer& timer);

} // namespace kobrix
