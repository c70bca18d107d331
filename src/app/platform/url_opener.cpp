/*
 * Hands valid URLs to the desktop's handler and answers false for others.
 */
#include "platform/url_opener.h"

#include <QDesktopServices>

namespace kobrix {

bool DesktopUrlOpener::openUrl(const QUrl& url)
{
    if (!url.isValid())
        return false;
    return QDesktopServices::openUrl(url);
}

} // namespace kobrix
