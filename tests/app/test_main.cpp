#include "kobrix_application.h"
#include "platform/fake_platform.h"

#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThreadPool>

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    // Test discovery runs this binary at build time, where there is no display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QStandardPaths::setTestModeEnabled(true);
    kobrix::KobrixApplication app(argc, argv);
    // Fakes for every platform service, folders in a temporary folder, so no
    // test reaches the real keyring, settings or home folder by accident.
    QTemporaryDir base;
    kobrix::ScopedFakePlatform platform(base.path());
    ::testing::InitGoogleTest(&argc, argv);
    const int result = RUN_ALL_TESTS();
    // The pool's threads end before the process: what the libraries keep per
    // thread (OpenSSL's random generators) goes with its thread, not with the
    // library's clean-up at the exit, after which nothing points to it.
    QThreadPool::globalInstance()->waitForDone();
    return result;
}
