#pragma once
#include <QString>

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

class QFile;

namespace qel {
class AtomicFile;
}

namespace qel::app {

// The start-up copy of the order file, taken on a worker while the program
// starts and works: an AtomicFile whose bytes the kernel copies into
// "<target>.XXXXXX", a name no tidy takes for a backup; then it is synced
// to disk, renamed to target and its folder synced. The main window never waits for it (writing a
// large file goes at the disk's pace), and a copy cut short (a crash, a
// power cut) never carries the backup's name.
class StartUpBackup {
public:
    // The temporary file is made at once; the rest runs on the worker.
    // finished is called on the worker when it has ended (the owner reports
    // a failure from its own thread). beforeRename runs on the worker
    // between the sync and the rename (tests hold it there).
    StartUpBackup(std::shared_ptr<QFile> source, QString target, std::function<void()> finished = {},
                  std::function<void()> beforeRename = {});
    // Waits for the worker.
    ~StartUpBackup();
    StartUpBackup(const StartUpBackup&) = delete;
    StartUpBackup& operator=(const StartUpBackup&) = delete;

    // Whether the copy could start: kShellOk, or the failure (nothing was
    // made and no worker runs).
    unsigned started() const { return m_started; }
    // Waits until the copy is synced and renamed (or has failed): the result.
    unsigned done();
    // Whether the worker has ended (never waits).
    bool isDone();

    // "QELOrd-yyyy-MM-dd-HHmmss.dat.XXXXXX": what a start-up backup cut short leaves.
    static bool isStrayTemporaryName(const QString& fileName);

private:
    void run();

    std::shared_ptr<QFile> m_source;
    std::unique_ptr<AtomicFile> m_file;  // "<target>.XXXXXX" until renamed
    std::function<void()> m_finished;
    std::function<void()> m_beforeRename;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    unsigned m_started = 0;
    bool m_done = false;
    unsigned m_result = 0;
    std::thread m_worker;
};

}  // namespace qel::app
