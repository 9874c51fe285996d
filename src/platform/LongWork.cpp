#include "platform/LongWork.h"

#include <QCoreApplication>
#include <QThread>

#include <vector>

#include "platform/Services.h"

namespace qel::platform {

namespace {
// The token of the work this thread runs: each worker has its own.
thread_local WorkToken* t_token = nullptr;

class BlockingWaiter final : public WorkWaiter {
public:
    void run(LongTask& task) override {
        task.start();
        task.waitBlocking();
    }
};
BlockingWaiter g_blocking;
// The window's thread only: the works it waits for, innermost last, and
// what runs once they have all ended.
std::vector<LongTask*> g_waited;
std::vector<std::function<void()>> g_afterWork;

void runAfterWork() {
    if (!g_waited.empty() || g_afterWork.empty()) return;
    std::vector<std::function<void()>> due;
    due.swap(g_afterWork);
    // Queued: the caller of the work handles its end before these run.
    for (std::function<void()>& fn : due) {
        if (!QCoreApplication::instance()) {
            fn();
            continue;
        }
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [fn = std::move(fn)]() mutable {
                // Work started meanwhile (a save after the cancel): after it.
                if (!g_waited.empty()) {
                    g_afterWork.push_back(std::move(fn));
                    return;
                }
                fn();
            },
            Qt::QueuedConnection);
    }
}
WorkWaiter* g_waiter = &g_blocking;  // set by the window's thread only

// The program's timers wait while the work runs; the waiter's own (its
// progress dialog's) are those of the task and run.
class TimersHeld {
public:
    explicit TimersHeld(const QObject* task) : m_task(task) { timers().hold(task); }
    ~TimersHeld() { timers().release(m_task); }
    TimersHeld(const TimersHeld&) = delete;
    TimersHeld& operator=(const TimersHeld&) = delete;

private:
    const QObject* m_task;
};
}  // namespace

void WorkToken::step() {
    const int after = m_cancelAfter.load();
    if (after > 0 && m_steps.load() >= after) m_cancelled.store(true);
    if (m_cancelled.load()) throw WorkCancelled();
    m_steps.fetch_add(1, std::memory_order_relaxed);
}

void workStep() {
    if (t_token) t_token->step();
}

LongTask::LongTask(QString label, std::function<void()> fn, QObject* parent)
    : QObject(parent), m_label(std::move(label)), m_fn(std::move(fn)) {
    m_thread.reset(QThread::create([this] {
        t_token = &m_token;
        try {
            m_fn();
        } catch (...) {
            m_error = std::current_exception();
        }
        t_token = nullptr;
    }));
    m_thread->setObjectName(QStringLiteral("LongTask"));
    // Queued to this thread: made before the start, so no end is missed.
    connect(m_thread.get(), &QThread::finished, this, &LongTask::end, Qt::QueuedConnection);
}

LongTask::~LongTask() {
    cancel();
    m_thread->wait();
}

void LongTask::start() { m_thread->start(); }

void LongTask::waitBlocking() {
    if (m_finished) return;
    m_thread->wait();
    end();
}

void LongTask::end() {
    if (m_finished) return;
    m_thread->wait();  // finished() is sent just before the thread's very end
    m_finished = true;
    emit finished();
}

void LongTask::rethrow() const {
    if (m_error) std::rethrow_exception(m_error);
}

WorkWaiter* setWorkWaiter(WorkWaiter* waiter) {
    WorkWaiter* old = g_waiter;
    g_waiter = waiter ? waiter : &g_blocking;
    return old;
}

void runLongWork(const QString& label, std::function<void()> fn) {
    if (t_token) {
        fn();
        return;
    }
    LongTask task(label, std::move(fn));
    g_waited.push_back(&task);
    struct Unlisted {
        ~Unlisted() {
            g_waited.pop_back();
            runAfterWork();
        }
    } unlisted;
    {
        TimersHeld held(&task);
        g_waiter->run(task);
    }
    if (!task.isFinished()) {
        // The wait was cut short (the program quits): the work is stopped.
        task.cancel();
        task.waitBlocking();
    }
    if (task.token().isCancelled()) throw WorkCancelled();
    task.rethrow();
}

bool longWorkRunning() { return !g_waited.empty(); }

void cancelLongWork(std::function<void()> then) {
    for (LongTask* task : g_waited) task->cancel();
    if (then) g_afterWork.push_back(std::move(then));
    runAfterWork();
}

}  // namespace qel::platform
