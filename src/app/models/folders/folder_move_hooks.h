#pragma once

// The screens a folder move ends on. The moves themselves only change the
// store; the screens install these hooks, and a move whose hook is unset ends
// at the store level.

#include <QString>

#include <functional>
#include <optional>

class QWidget;

namespace kobrix {

class RestartableTimer;

struct FolderMoveHooks {
    // Replaces the calling screen (context) by the home screen; startTour
    // asks it to start the guided tour.
    std::function<void(QWidget* context, RestartableTimer& timer, bool startTour)> showHomeScreen;
    // Replaces the calling screen by the class hub of the class just opened.
    std::function<void(QWidget* context, RestartableTimer& timer)> showClassHub;
    // Makes the class hub of a class that is being prepared (its boxes held)
    // without showing it; the caller owns it. Unset: the hub is made when shown.
    std::function<QWidget*(RestartableTimer& timer)> makeClassHub;
    // Replaces the calling screen by a hub that makeClassHub made.
    std::function<void(QWidget* context, QWidget* hub)> showMadeClassHub;
    // Shows the school-year form for a new school year; its result is true
    // when the school year with the greatest key should be opened at once.
    std::function<std::optional<bool>(QWidget* context)> createSchuljahr;
    // Replaces the calling screen by the start screen (a move back from a
    // class whose school year could not be opened again).
    std::function<void(QWidget* context, RestartableTimer& timer)> showStartScreen;
    // Shows `message` on a page with "Backup laden" and "Beenden" in place of
    // every screen: not even the root boxes could be opened.
    std::function<void(const QString& message)> showDataFailure;
};

// The hooks of the process.
FolderMoveHooks& folderMoveHooks();

} // namespace kobrix
