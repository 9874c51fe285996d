#pragma once
#include <QMutex>
#include <QMutexLocker>
#include <QStringList>
#include <QtGlobal>

namespace qel::test {

// Collects the warnings Qt prints while it lives, from any thread (long
// work paints and lays out on workers). One at a time.
class QtWarnings {
public:
    QtWarnings() { m_old = qInstallMessageHandler(&QtWarnings::collect); }
    ~QtWarnings() { qInstallMessageHandler(m_old); }
    QtWarnings(const QtWarnings&) = delete;
    QtWarnings& operator=(const QtWarnings&) = delete;

    QStringList take() {
        QMutexLocker lock(&mutex());
        return std::exchange(list(), {});
    }

private:
    static void collect(QtMsgType type, const QMessageLogContext&, const QString& message) {
        if (type == QtDebugMsg || type == QtInfoMsg) return;
        QMutexLocker lock(&mutex());
        list() << message;
    }
    static QMutex& mutex() {
        static QMutex m;
        return m;
    }
    static QStringList& list() {
        static QStringList l;
        return l;
    }
    QtMessageHandler m_old;
};

}  // namespace qel::test
