#pragma once
#include <QString>
#include <memory>

class QLocalServer;

namespace qel::app {

// One running copy per user: the first copy listens on a local socket for
// the whole run. Nothing is ever read from or written to it.
class SingleInstanceGuard {
public:
    explicit SingleInstanceGuard(QString name = defaultName());
    ~SingleInstanceGuard();
    SingleInstanceGuard(const SingleInstanceGuard&) = delete;
    SingleInstanceGuard& operator=(const SingleInstanceGuard&) = delete;

    // True when this copy now holds the name; false when another running
    // copy answers on it. A name left behind by a copy that died is taken over.
    bool acquire();
    bool held() const;
    const QString& name() const { return m_name; }

    // "KWQEL22" and the user's login name.
    static QString defaultName();

private:
    bool answers() const;
    QString m_name;
    std::unique_ptr<QLocalServer> m_server;
};

}  // namespace qel::app
