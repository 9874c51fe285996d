#include "app/SingleInstance.h"

#include <QLocalServer>
#include <QLocalSocket>
#include <QRegularExpression>

#include "platform/LoginName.h"

namespace qel::app {

SingleInstanceGuard::SingleInstanceGuard(QString name) : m_name(std::move(name)) {}

SingleInstanceGuard::~SingleInstanceGuard() = default;

QString SingleInstanceGuard::defaultName() { return QStringLiteral("KWQEL22-") + platform::loginName(); }

bool SingleInstanceGuard::held() const { return m_server && m_server->isListening(); }

bool SingleInstanceGuard::acquire() {
    if (held()) return true;
    // A running copy answers. (Listening alone cannot tell: with access
    // options the server puts its socket in place over any old one.)
    if (answers()) return false;
    // Nobody answers: a name left by a copy that died is taken over.
    QLocalServer::removeServer(m_name);
    auto server = std::make_unique<QLocalServer>();
    server->setSocketOptions(QLocalServer::UserAccessOption);
    // Connections are accepted and dropped: the socket only marks a running copy.
    QObject::connect(server.get(), &QLocalServer::newConnection, server.get(), [s = server.get()] {
        while (QLocalSocket* c = s->nextPendingConnection()) {
            c->disconnectFromServer();
            c->deleteLater();
        }
    });
    if (!server->listen(m_name) && answers()) return false;  // another copy won the race
    // Without a socket the guard cannot work; the program still starts.
    m_server = std::move(server);
    return true;
}

bool SingleInstanceGuard::answers() const {
    QLocalSocket probe;
    probe.connectToServer(m_name);
    const bool connected = probe.waitForConnected(1000);
    probe.abort();
    return connected;
}

}  // namespace qel::app
