#pragma once

// The demos' pictures: the event loop served a little, then a widget (or the
// whole screen) grabbed into a PNG in the demo's output folder.

#include <QApplication>
#include <QDir>
#include <QScreen>
#include <QTest>
#include <QWidget>

#include <cstdio>

namespace kobrix::bench {

inline QDir& demoFolder()
{
    static QDir folder;
    return folder;
}

inline void settle()
{
    for (int i = 0; i < 5; ++i) {
        QCoreApplication::processEvents();
        QTest::qWait(20);
    }
}

inline void shot(QWidget* w, const char* name)
{
    settle();
    const QString path = demoFolder().filePath(QString::fromLatin1(name) + QStringLiteral(".png"));
    if (!w->grab().save(path))
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
}

// The whole screen, with the dialogs over the window (under Xvfb).
inline void screenShot(const char* name)
{
    settle();
    const QString path = demoFolder().filePath(QString::fromLatin1(name) + QStringLiteral(".png"));
    if (!QGuiApplication::primaryScreen()->grabWindow(0).save(path))
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
}

} // namespace kobrix::bench
