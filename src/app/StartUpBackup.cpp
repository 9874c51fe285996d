#include "app/StartUpBackup.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>

#include "app/ShellFileOps.h"
#include "platform/AtomicFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace qel::app {
namespace {

// A new file "<target>.XXXXXX" (letters and digits), made only if that name was free.
int createTemporary(const QString& target, QString& name) {
    static constexpr char kChars[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    for (int attempt = 0; attempt < 100; ++attempt) {
        QString suffix;
        for (int i = 0; i < 6; ++i)
            suffix += QLatin1Char(kChars[QRandomGenerator::global()->bounded(int(sizeof kChars - 1))]);
        name = target + QLatin1Char('.') + suffix;
        const int fd =
            ::open(QFile::encodeName(name).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

}  // namespace

StartUpBackup::StartUpBackup(std::shared_ptr<QFile> source, QString target, std::function<void()> finished,
                             std::function<void()> beforeRename)
    : m_source(std::move(source)), m_target(std::move(target)), m_finished(std::move(finished)),
      m_beforeRename(std::move(beforeRename)) {
    // A folder standing under the backup's name could never be replaced by it.
    if (QFileInfo(m_target).isDir() || (m_fd = createTemporary(m_target, m_temporary)) < 0) {
        m_started = kShellTargetFailed;
        m_done = true;
        m_result = m_started;
        return;
    }
    m_worker = std::thread([this] { run(); });
}

StartUpBackup::~StartUpBackup() {
    if (m_worker.joinable()) m_worker.join();
}

unsigned StartUpBackup::done() {
    std::unique_lock lock(m_mutex);
    m_changed.wait(lock, [this] { return m_done; });
    return m_result;
}

bool StartUpBackup::isDone() {
    std::lock_guard lock(m_mutex);
    return m_done;
}

bool StartUpBackup::isStrayTemporaryName(const QString& fileName) {
    static const QRegularExpression pattern(
        QRegularExpression::anchoredPattern(QStringLiteral("QELOrd-\\d{4}-\\d{2}-\\d{2}-\\d{6}\\.dat\\.[A-Za-z0-9]{6}")));
    return pattern.match(fileName).hasMatch();
}

void StartUpBackup::run() {
    // The name is given only to bytes that are on the disk.
    unsigned result = copyFileContents(m_source->handle(), m_fd) ? kShellOk : kShellTargetFailed;
    m_source.reset();  // the order file is not held open for the sync
    if (result == kShellOk && ::fsync(m_fd) != 0 && errno != EINVAL) result = kShellTargetFailed;
    if (::close(m_fd) != 0 && result == kShellOk) result = kShellTargetFailed;
    m_fd = -1;
    if (result == kShellOk && m_beforeRename) m_beforeRename();
    if (result == kShellOk &&
        std::rename(QFile::encodeName(m_temporary).constData(), QFile::encodeName(m_target).constData()) != 0)
        result = kShellTargetFailed;
    if (result == kShellOk)
        syncFolderOf(m_target);
    else
        QFile::remove(m_temporary);
    {
        std::lock_guard lock(m_mutex);
        m_done = true;
        m_result = result;
    }
    m_changed.notify_all();
    if (m_finished) m_finished();
}

}  // namespace qel::app
