#pragma once

#include <QPixmap>
#include <QString>

namespace kobrix {

// A picture from the application's resources, read by the decoder its file
// suffix names. Same pixels as QPixmap(path); loads of one path share one
// decoded pixmap while the pixmap cache holds it.
QPixmap bundledPixmap(const QString& path);

} // namespace kobrix
