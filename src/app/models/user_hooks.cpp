/*
 * Forwards requests from non-visual code to callbacks held in one process-wide table, which is
 * built on first use and handed out by reference, so a callback set later takes effect at the next
 * call. Failure messages take the ordinary message path with a longer duration.
 */
#include "models/user_hooks.h"

#include <QRegularExpression>

#include <algorithm>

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

int failureDurationMs(const QString& text, int durationMs)
{
    // Runs of whitespace count as one separator: 25 words give 6500 ms, an empty text 4000.
    const auto words = text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts).size();
    return std::max(durationMs, int(4000 + 100 * words));
}

bool showFailureMessage(QWidget* screen, const QString& text, std::optional<QColor> color, int durationMs)
{
    return showUserMessage(screen, text, color, failureDurationMs(text, durationMs));
}

std::optional<QString> promptBackupPasswort(QWidget* context, const PasswortAbfrage& abfrage)
{
    const UserHooks& hooks = userHooks();
    return hooks.askBackupPasswort ? hooks.askBackupPasswort(context, abfrage) : std::nullopt;
}

} // namespace kobrix
