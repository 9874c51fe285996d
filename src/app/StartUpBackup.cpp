/*
 * Runs the start-up backup copy on a worker thread and hands the result to other threads through a
 * flag guarded by a mutex and a condition variable. The constructor opens the AtomicFile and
 * starts the worker only when that succeeds. run() copies, finishes, commits and publishes the
 * result. done() blocks until that result is published, and isDone() only polls it.
 */
#include "app/StartUpBackup.h"

#include <QFile>
#include <QRegularExpression>

#include "app/ShellFileOps.h"
#include "platform/AtomicFile.h"

namespace qel::app {

StartUpBackup::StartUpBackup(std::shared_ptr<QFile> source, QString target, std::function<void()> finished,
                             std::function<void()> beforeRename)
    : m_source(std::move(source)), m_file(std::make_unique<AtomicFile>(std::move(target))),
      m_finished(std::move(finished)), m_beforeRename(std::move(beforeRename)) {
    // When the temporary file cannot be opened, the backup is over at once: started(), done() and
    // isDone() all report failure, and no worker exists.
    if (!m_file->isOpen()) {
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
    // The flag is set under the same mutex in run(), so a notify sent before this wait begins is
    // not lost.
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
    bool ok = copyFileContents(m_source->handle(), m_file->handle());
    m_source.reset();  // the order file is not held open for the sync
    ok = ok && m_file->finish();
    if (ok && m_beforeRename) m_beforeRename();
    ok = ok && m_file->commit();
    // Any failure cancels the AtomicFile, so no partial copy keeps the target's name.
    if (!ok) m_file->cancel();
    const unsigned result = ok ? kShellOk : kShellTargetFailed;
    {
        std::lock_guard lock(m_mutex);
        m_done = true;
        m_result = result;
    }
    m_changed.notify_all();
    if (m_finished) m_finished();
}

}  // namespace qel::app
