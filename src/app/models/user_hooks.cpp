#include "models/user_hooks.h"

namespace kobrix {

UserHooks& userHooks()
{
    static UserHooks hooks;
    return hooks;
}

QWidget* messageScreen(MessageScreen which)
{
    const UserHooks& hooks = userHooks();
    return hooks.screen ? hooks.screen(which) : nullptr;
}

bool showUserMessage(QWidget* screen, const QString& text, std::optional<QColor> color, int durationMs)
{
    const UserHooks& hooks = userHooks();
    return hooks.snackBar && hooks.snackBar(screen, text, color, durationMs);
}

std::optional<QString> promptBackupPasswort(QWidget* context, const PasswortAbfrage& abfrage)
{
    const UserHooks& hooks = userHooks();
    return hooks.askBackupPasswort ? hooks.askBackupPasswort(context, abfrage) : std::nullopt;
}

} // namespace kobrix
