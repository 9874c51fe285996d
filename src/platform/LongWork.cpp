#include "platform/LongWork.h"

#include <QThread>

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
    {
        TimersHeld held(&task);
        g_waiter->run(task);
    }
    if (!task.isFinished()) {
        // The wait was cut short (the program quits): the work is stopped.
        task.cancel();
        task.waitBlocking();
    }
    task.rethrow();
}

}  // namespace qel::platform
