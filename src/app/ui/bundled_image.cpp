#include "ui/bundled_image.h"

#include <QFileInfo>
#include <QHash>
#include <QImageReader>
#include <QPixmapCache>

namespace kobrix {

QPixmap bundledPixmap(const QString& path)
{
    // Left to guess the format, the reader first asks every image plugin to
    // recognise the contents, which loads all of them (gif, ico, jpeg, svg)
    // at start-up just to read a PNG. Our own files always carry the right
    // suffix, so the reader is told the format and guesses nothing.
    const QString key = QStringLiteral("kobrix-bundled:") + path;
    QPixmap pixmap;
    if (QPixmapCache::find(key, &pixmap))
        return pixmap;
    QImageReader reader(path, QFileInfo(path).suffix().toLatin1());
    reader.setAutoDetectImageFormat(false);
    const QImage image = reader.read();
    // Anything the named decoder cannot read goes the general way.
    pixmap = image.isNull() ? QPixmap(path) : QPixmap::fromImage(image);
    if (!pixmap.isNull())
        QPixmapCache::insert(key, pixmap);
    return pixmap;
}

QIcon sharedIcon(const QString& key, const std::function<QIcon()>& make)
{
    static QHash<QString, QIcon> made;
    const auto found = made.constFind(key);
    if (found != made.constEnd())
        return *found;
    const QIcon icon = make();
    made.insert(key, icon);
    return icon;
}

QIcon bundledIcon(const QString& path)
{
    return sharedIcon(QStringLiteral("kobrix-bundled:") + path, [&path] { return QIcon(bundledPixmap(path)); });
}

} // namespace kobrix
