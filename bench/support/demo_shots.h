#pragma once

// The demos' pictures: the event loop served a little, then a widget (or the
// whole screen) grabbed into a PNG in the demo's output folder; and the start
// every demo shares.

#include "styles/light_theme.h"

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

// The start of a demo: the light theme, and the pictures' folder from the
// first argument (else the current folder), made where missing.
inline void startDemo(QApplication& app, int argc, char** argv)
{
    LightTheme::apply(app);
    demoFolder() = QDir(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("."));
    if (!QDir().mkpath(demoFolder().path()))
        std::fprintf(stderr, "cannot make %s\n", qPrintable(demoFolder().path()));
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
