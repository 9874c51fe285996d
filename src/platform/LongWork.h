#pragma once
#include <QObject>
#include <QString>

#include <atomic>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>

class QThread;

namespace qel::platform {

// Thrown by workStep() on the worker once Cancel was pressed; reaches the
// caller of runLongWork().
class WorkCancelled : public std::exception {
public:
    const char* what() const noexcept override { return "the work was cancelled"; }
};

// What the window's thread and the worker share of one piece of work.
class WorkToken {
public:
    void cancel() { m_cancelled.store(true); }
    // Cancel as if pressed just after the work's n-th step: where a step
    // of a real run falls, without timing (tests cancel halfway with it).
    void cancelAfterStep(int n) { m_cancelAfter.store(n); }
    bool isCancelled() const { return m_cancelled.load(); }
    int steps() const { return m_steps.load(); }
    // Counts a step; throws WorkCancelled once cancelled.
    void step();

private:
    std::atomic<bool> m_cancelled{false};
    std::atomic<int> m_steps{0};
    std::atomic<int> m_cancelAfter{0};  // 0: none
};

// A step of the work running on this thread: throws WorkCancelled when it
// was cancelled; nothing on a thread that runs no work (the window's).
void workStep();

// One piece of work on a thread of its own. Lives on the window's thread;
// finished() is emitted there once the function has returned or thrown.
class LongTask : public QObject {
    Q_OBJECT
public:
    LongTask(QString label, std::function<void()> fn, QObject* parent = nullptr);
    ~LongTask() override;  // waits for the worker

    const QString& label() const { return m_label; }
    WorkToken& token() { return m_token; }
    void cancel() { m_token.cancel(); }
    void start();
    // The work has ended and finished() was emitted.
    bool isFinished() const { return m_finished; }
    // Blocks the calling thread until the work ends (no event is handled).
    void waitBlocking();
    // After the end: rethrows what the function threw (WorkCancelled too).
    void rethrow() const;

signals:
    void finished();

private:
    void end();

    QString m_label;
    std::function<void()> m_fn;
    WorkToken m_token;
    std::exception_ptr m_error;
    std::unique_ptr<QThread> m_thread;
    bool m_finished = false;
};

// How the window's thread waits for a task. It connects to the task's
// finished() before it starts the task, so an end however early is seen.
// Without widgets the thread blocks; the widget form runs the event loop
// and shows a progress dialog with Cancel; tests record.
class WorkWaiter {
public:
    virtual ~WorkWaiter() = default;
    // Starts the task and returns once it has finished.
    virtual void run(LongTask& task) = 0;
};
WorkWaiter* setWorkWaiter(WorkWaiter* waiter);  // nullptr: the blocking one

// Runs fn on a worker thread while the window waits, its timers held.
// Throws WorkCancelled when the user cancelled and rethrows what fn threw.
// Called on a worker (work inside work) it runs fn there, under the same Cancel.
// Cancel pressed while the work ran counts even when the work had just
// ended: nothing of it is used.
void runLongWork(const QString& label, std::function<void()> fn);

// True while the window's thread waits for work.
bool longWorkRunning();
// Cancels every work the window's thread waits for; then runs on that
// thread, from its event loop, once no work runs (at once if none does).
void cancelLongWork(std::function<void()> then);

template <class F>
auto longWork(const QString& label, F&& fn) -> std::invoke_result_t<F> {
    using R = std::invoke_result_t<F>;
    if constexpr (std::is_void_v<R>) {
        runLongWork(label, std::forward<F>(fn));
    } else {
        std::optional<R> result;
        runLongWork(label, [&] { result.emplace(fn()); });
        return std::move(*result);
    }
}

}  // namespace qel::platform
