#include "app/support/log_capture.h"
#include "platform/keychain_secure_store.h"
#include "platform/memory_secure_store.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <cstring>
#include <gtest/gtest.h>
#include <memory>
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

// No keyring to reach: the session bus points at a socket that takes the
// connection and never answers (`hanging`, the case where the bus library
// blocks), or at nothing at all.
struct NoKeyring {
    explicit NoKeyring(bool hanging)
    {
        if (hanging) {
            silent.emplace(socket());
            EXPECT_TRUE(silent->ok());
        }
    }
    QString socket() const { return dir.filePath(QStringLiteral("bus")); }
    // Lets a keychain call that blocks on the silent bus end.
    void release() { silent.reset(); }

    QTemporaryDir dir;
    std::optional<SilentSocket> silent;
    SessionBus bus{"unix:path=" + socket().toUtf8()};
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
        NoKeyring none(c.hangingBus);
        LogCapture log;

        const std::chrono::milliseconds timeout(400);
        KeychainSecureStore store(QStringLiteral("kobrix-test"), timeout);
        const qint64 took = startUpLikeUse(store);
        // One probe may use up the timeout; nothing waits after that.
        EXPECT_LT(took, timeout.count() + 300) << c.name;
        EXPECT_EQ(log.linesWith(QStringLiteral("Secure store unavailable")).size(), 1) << c.name;
        EXPECT_FALSE(log.text().contains(QStringLiteral("geheim"))) << c.name;
        none.release();
    }
}

TEST(SecureStore, ReadLaterWaitsForNothingAndAnswersThroughTheEventLoop)
{
    // The silent bus is the one that would block; after it a missing bus.
    for (const bool hangingBus : {true, false}) {
        NoKeyring none(hangingBus);
        LogCapture log;
        const std::chrono::milliseconds timeout(300);
        KeychainSecureStore store(QStringLiteral("kobrix-test"), timeout);
        QObject context;
        std::optional<SecretAnswer> answer;
        QElapsedTimer clock;
        clock.start();
        store.readLater(QStringLiteral("BackupPassword"), &context, [&](const SecretAnswer& a) { answer = a; });
        // Neither an answer nor a wait inside the call.
        EXPECT_FALSE(answer.has_value());
        EXPECT_LT(clock.elapsed(), 100);
        while (!answer && clock.elapsed() < timeout.count() + 2000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        ASSERT_TRUE(answer.has_value()) << hangingBus;
        EXPECT_FALSE(answer->available);
        EXPECT_FALSE(answer->secret.has_value());
        EXPECT_FALSE(store.isAvailable());
        EXPECT_EQ(log.linesWith(QStringLiteral("Secure store unavailable")).size(), 1);

        // Known to be missing now: answered on the next turn, and not at all
        // once the context has gone.
        answer.reset();
        auto gone = std::make_unique<QObject>();
        bool calledGone = false;
        store.readLater(QStringLiteral("BackupPassword"), gone.get(), [&](const SecretAnswer&) { calledGone = true; });
        store.readLater(QStringLiteral("BackupPassword"), &context, [&](const SecretAnswer& a) { answer = a; });
        gone.reset();
        EXPECT_FALSE(answer.has_value());
        QCoreApplication::processEvents();
        ASSERT_TRUE(answer.has_value());
        EXPECT_FALSE(answer->available);
        EXPECT_FALSE(calledGone);
        none.release();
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
