/*
 * Checks that SingleInstanceGuard gives a name to only one holder at a time, frees it when the
 * holder is destroyed, and on Unix ignores a socket file with no listener. Each test builds a
 * fresh UUID-suffixed name, so tests cannot collide with each other or with a running copy.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLocalServer>
#include <QUuid>

#include "app/SingleInstance.h"

#ifdef Q_OS_UNIX
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#endif

namespace qel::app {
namespace {

QString uniqueName() { return QStringLiteral("KWQEL22-test-") + QUuid::createUuid().toString(QUuid::Id128); }

TEST(SingleInstance, SecondCopyIsRefusedUntilTheFirstEnds) {
    const QString name = uniqueName();
    {
        SingleInstanceGuard first(name);
        ASSERT_TRUE(first.acquire());
        EXPECT_TRUE(first.held());
        SingleInstanceGuard second(name);
        EXPECT_FALSE(second.acquire());
        EXPECT_FALSE(second.held());
        // Processing events here lets the first guard handle the probe's disconnect, which must
        // not make it give up the name.
        QCoreApplication::processEvents();  // the probe's connection is dropped
        EXPECT_TRUE(first.held());
    }
    // Leaving the scope destroyed both guards, so the name must be free again.
    SingleInstanceGuard next(name);
    EXPECT_TRUE(next.acquire());
}

TEST(SingleInstance, DefaultNameCarriesTheUser) {
    EXPECT_TRUE(SingleInstanceGuard::defaultName().startsWith(QStringLiteral("KWQEL22-")));
    EXPECT_FALSE(SingleInstanceGuard::defaultName().contains(QLatin1Char('/')));
}

#ifdef Q_OS_UNIX
TEST(SingleInstance, NameLeftByACrashedCopyDoesNotBlockTheNextStart) {
    const QString name = uniqueName();
    // What a killed copy leaves: a socket file nobody listens on.
    QString path;
    {
        // Closing this server removes its socket file, so the raw bind below has to recreate it.
        QLocalServer probe;
        ASSERT_TRUE(probe.listen(name));
        path = probe.fullServerName();
    }
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    const QByteArray p = path.toLocal8Bit();
    // The path must be shorter than sun_path so that the zeroed addr keeps a terminating zero.
    ASSERT_LT(static_cast<std::size_t>(p.size()), sizeof addr.sun_path);
    std::memcpy(addr.sun_path, p.constData(), static_cast<std::size_t>(p.size()));
    // The bound socket never listens, so connecting to the path is refused just as after a crash.
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    ::close(fd);

    SingleInstanceGuard next(name);
    EXPECT_TRUE(next.acquire());
    // Once reclaimed, the name refuses a second holder as usual.
    SingleInstanceGuard another(name);
    EXPECT_FALSE(another.acquire());
}
#endif

}  // namespace
}  // namespace qel::app
