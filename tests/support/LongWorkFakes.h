#pragma once
#include <QSemaphore>
#include <QStringList>

#include <atomic>
#include <stdexcept>

#include "platform/LongWork.h"

namespace qel::test {

// Work of a given number of steps, each taken only once the test releases
// it. A step never released ends the work with an error after ten seconds,
// so a test that forgets one fails instead of hanging.
class SteppedWork {
public:
    explicit SteppedWork(int steps) : m_steps(steps) {}
    void release(int steps) { m_released.release(steps); }
    void run() {
        for (int i = 0; i < m_steps; ++i) {
            if (!m_released.tryAcquire(1, 10000)) throw std::runtime_error("a step was never released");
            platform::workStep();
            ++done;
        }
    }
    std::atomic<int> done{0};

private:
    const int m_steps;
    QSemaphore m_released;
};

// Runs work as the plain waiter does, but cancels the works whose label
// it is given: before they start (a user who pressed Cancel at once; the
// work ends at its first step), or once they have taken afterSteps steps
// (Cancel halfway). Records every label and the steps each work took.
class CancellingWaiter : public platform::WorkWaiter {
public:
    explicit CancellingWaiter(QStringList cancel, int afterSteps = 0)
        : m_cancel(std::move(cancel)), m_afterSteps(afterSteps) {
        m_old = platform::setWorkWaiter(this);
    }
    ~CancellingWaiter() override { platform::setWorkWaiter(m_old); }
    void run(platform::LongTask& task) override {
        labels << task.label();
        if (m_cancel.contains(task.label())) {
            if (m_afterSteps > 0)
                task.token().cancelAfterStep(m_afterSteps);
            else
                task.cancel();
        }
        task.start();
        task.waitBlocking();
        steps << task.token().steps();
    }
    QStringList labels;
    QList<int> steps;

private:
    QStringList m_cancel;
    int m_afterSteps;
    platform::WorkWaiter* m_old;
};

}  // namespace qel::test
