#include "app/support/log_capture.h"
#include "platform/keychain_secure_store.h"
#include "platform/memory_secure_store.h"

#include <QElapsedTimer>
#include <QTemporaryDir>

#include <cstring>
#include <gtest/gtest.h>
#include <optional>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

using namespace kobrix;

namespace {
// A unix socket that takes connections and never says a word.
class SilentSocket {
public:
    explicit SilentSocket(const QString& path) : m_fd(::socket(AF_UNIX, SOCK_STREAM, 0))
    {
        sockaddr_un addr{};
        addr.sun_family = AF_UNIX;
        const QByteArray p = path.toLocal8Bit();
        std::memcpy(addr.sun_path, p.constData(), std::min<size_t>(p.size(), sizeof(addr.sun_path) - 1));
        m_ok =
            m_fd >= 0 && ::bind(m_fd, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)) == 0 && ::listen(m_fd, 16) == 0;
    }
    ~SilentSocket()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    bool ok() const { return m_ok; }

private:
    int m_fd;
    bool m_ok = false;
};

// Points the session bus (where the keyring would answer) somewhere else for
// one scope.
class SessionBus {
public:
    explicit SessionBus(const QByteArray& address)
        : m_had(qEnvironmentVariableIsSet("DBUS_SESSION_BUS_ADDRESS")), m_old(qgetenv("DBUS_SESSION_BUS_ADDRESS"))
    {
        qputenv("DBUS_SESSION_BUS_ADDRESS", address);
    }
    ~SessionBus()
    {
        if (m_had)
            qputenv("DBUS_SESSION_BUS_ADDRESS", m_old);
        else
            qunsetenv("DBUS_SESSION_BUS_ADDRESS");
    }

private:
    bool m_had;
    QByteArray m_old;
};

// Start-up-like use: read the password, write the empty default, then try to
// keep a real one. Returns the milliseconds it all took.
qint64 startUpLikeUse(KeychainSecureStore& store)
{
    QElapsedTimer clock;
    clock.start();
    EXPECT_EQ(store.read(QStringLiteral("BackupPassword")), std::nullopt);
    EXPECT_TRUE(store.write(QStringLiteral("BackupPassword"), QString()));
    EXPECT_FALSE(store.write(QStringLiteral("BackupPassword"), QStringLiteral("geheim")));
    EXPECT_EQ(store.read(QStringLiteral("BackupPassword")), std::nullopt);
    EXPECT_FALSE(store.isAvailable());
    return clock.elapsed();
}
} // namespace

TEST(SecureStore, NoKeyringReadsMissingAndWritesEmptyWithoutWaiting)
{
    struct Case {
        const char* name;
        bool hangingBus; // a bus that takes the connection and never answers
    };
    // The session bus connection is made once per process, so the silent bus
    // (the hard case: the bus library blocks) must come first.
    for (const Case c : {Case{"silent bus", true}, Case{"no bus", false}}) {
        QTemporaryDir dir;
        const QString socket = dir.filePath(QStringLiteral("bus"));
        std::optional<SilentSocket> silent;
        if (c.hangingBus) {
            silent.emplace(socket);
            ASSERT_TRUE(silent->ok());
        }
        SessionBus bus("unix:path=" + socket.toUtf8());
        LogCapture log;

        const std::chrono::milliseconds timeout(400);
        KeychainSecureStore store(QStringLiteral("kobrix-test"), timeout);
        const qint64 took = startUpLikeUse(store);
        // One probe may use up the timeout; nothing waits after that.
        EXPECT_LT(took, timeout.count() + 300) << c.name;
        EXPECT_EQ(log.linesWith(QStringLiteral("Secure store unavailable")).size(), 1) << c.name;
        EXPECT_FALSE(log.text().contains(QStringLiteral("geheim"))) << c.name;
        silent.reset(); // lets the keychain thread's blocked call end
    }
}

TEST(SecureStore, FakeKeepsSecretsAndEmptyWriteRemoves)
{
    MemorySecureStore store;
    EXPECT_EQ(store.read(QStringLiteral("BackupPassword")), std::nullopt);
    EXPECT_TRUE(store.write(QStringLiteral("BackupPassword"), QStringLiteral("geheim")));
    EXPECT_EQ(store.read(QStringLiteral("BackupPassword")), QStringLiteral("geheim"));
    EXPECT_TRUE(store.write(QStringLiteral("BackupPassword"), QString()));
    EXPECT_EQ(store.read(QStringLiteral("BackupPassword")), std::nullopt);

    store.setAvailable(false);
    EXPECT_FALSE(store.write(QStringLiteral("BackupPassword"), QStringLiteral("geheim")));
    EXPECT_TRUE(store.write(QStringLiteral("BackupPassword"), QString()));
    EXPECT_TRUE(store.secrets().isEmpty());
}
