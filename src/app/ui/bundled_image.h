#pragma once

#include <QIcon>
#include <QPixmap>
#include <QString>

#include <functional>

namespace kobrix {

// A picture from the application's resources, read by the decoder its file
// suffix names. Same pixels as QPixmap(path); loads of one path share one
// decoded pixmap while the pixmap cache holds it.
QPixmap bundledPixmap(const QString& path);

// The picture as an icon, one for the process per path. The style keeps the
// pictures it makes of an icon (sizes, states) under that icon, so an icon
// made anew for each view would leave new ones behind at every visit.
QIcon bundledIcon(const QString& path);

// The same for an icon that a function draws: made by `make` once per key.
QIcon sharedIcon(const QString& key, const std::function<QIcon()>& make);

} // namespace kobrix
