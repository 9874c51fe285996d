// Long work on a worker thread: its result, its exceptions and Cancel reach
// the caller on the window's thread; work inside work shares one Cancel;
// the program's timers wait until the work ends.
#include <QCoreApplication>
#include <QSemaphore>
#include <QStringList>
#include <QTest>
#include <QThread>

#include <stdexcept>

#include <gtest/gtest.h>

#include "platform/Services.h"
#include "support/LongWorkFakes.h"
#include "support/Seams.h"

namespace qel::platform {
namespace {

using test::SteppedWork;

TEST(LongWork, TheCallerGetsTheResultOrWhatTheWorkThrew) {
    EXPECT_EQ(longWork(QStringLiteral("Adding..."), [] { return 40 + 2; }), 42);

    struct Case {
        const char* name;
        std::function<void()> fn;
        const char* expected;  // what the caller catches
    };
    const Case cases[] = {
        {"error", [] { throw std::runtime_error("disk gone"); }, "disk gone"},
        {"cancelled", [] { throw WorkCancelled(); }, "the work was cancelled"},
    };
    for (const Case& c : cases) {
        std::string caught;
        try {
            runLongWork(QStringLiteral("Failing..."), c.fn);
        } catch (const std::exception& e) {
            caught = e.what();
        }
        EXPECT_EQ(caught, c.expected) << c.name;
    }
}

TEST(LongWork, RunsOnAWorkerAndStepsThereOnly) {
    const QThread* window = QThread::currentThread();
    const QThread* worker = longWork(QStringLiteral("Where..."), [] {
        workStep();
        return QThread::currentThread();
    });
    EXPECT_NE(worker, window);
    workStep();  // the window's thread runs no work: nothing happens

    // A message box asked for on the worker opens nothing there.
    test::ScriptedMessages messages;
    EXPECT_EQ(longWork(QStringLiteral("Asking..."), [] { return messageBox(QStringLiteral("Sure?"), MsgButtons::YesNo); }),
              MsgResult::No);
    EXPECT_TRUE(messages.shown.isEmpty());
}

// Cancel before the work's first step and after some: the next step ends it.
TEST(LongWork, CancelEndsTheWorkAtItsNextStep) {
    for (int before : {0, 2}) {
        SteppedWork work(5);
        LongTask task(QStringLiteral("Counting..."), [&] { work.run(); });
        int finishedSignals = 0;
        QObject::connect(&task, &LongTask::finished, [&] { ++finishedSignals; });
        task.start();
        work.release(before);
        ASSERT_TRUE(QTest::qWaitFor([&] { return work.done.load() == before; }, 10000));
        task.cancel();
        work.release(1);
        ASSERT_TRUE(QTest::qWaitFor([&] { return task.isFinished(); }, 10000));
        EXPECT_THROW(task.rethrow(), WorkCancelled) << before;
        EXPECT_EQ(work.done.load(), before);
        EXPECT_EQ(task.token().steps(), before);
        EXPECT_EQ(finishedSignals, 1);
    }
}

// A Cancel set for after the n-th step ends the work at step n + 1, as one
// pressed then would; 0 sets none.
TEST(LongWork, CancelAfterAStepEndsTheWorkAtTheNext) {
    for (int after : {0, 1, 3, 5}) {
        SteppedWork work(5);
        work.release(5);
        LongTask task(QStringLiteral("Counting..."), [&] { work.run(); });
        task.token().cancelAfterStep(after);
        task.start();
        task.waitBlocking();
        if (after == 0 || after == 5) {
            EXPECT_NO_THROW(task.rethrow()) << after;
            EXPECT_EQ(work.done.load(), 5);
        } else {
            EXPECT_THROW(task.rethrow(), WorkCancelled) << after;
            EXPECT_EQ(work.done.load(), after);
            EXPECT_TRUE(task.token().isCancelled());
        }
    }
}

// Work started by work runs on the same worker under the same Cancel.
TEST(LongWork, WorkInsideWorkRunsOnTheSameWorkerUnderTheSameCancel) {
    SteppedWork inner(3);
    const QThread* outerThread = nullptr;
    const QThread* innerThread = nullptr;
    LongTask task(QStringLiteral("Outer..."), [&] {
        outerThread = QThread::currentThread();
        runLongWork(QStringLiteral("Inner..."), [&] {
            innerThread = QThread::currentThread();
            inner.run();
        });
    });
    task.start();
    inner.release(1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return inner.done.load() == 1; }, 10000));
    task.cancel();
    inner.release(1);
    task.waitBlocking();
    EXPECT_THROW(task.rethrow(), WorkCancelled);
    EXPECT_EQ(outerThread, innerThread);
    EXPECT_EQ(inner.done.load(), 1);
}

// A waiter that runs the event loop while it waits, as the window does.
class LoopingWaiter final : public WorkWaiter {
public:
    LoopingWaiter() { m_old = setWorkWaiter(this); }
    ~LoopingWaiter() override { setWorkWaiter(m_old); }
    void run(LongTask& task) override {
        task.start();
        EXPECT_TRUE(QTest::qWaitFor([&] { return task.isFinished(); }, 10000));
        task.waitBlocking();  // ends it either way
    }

private:
    WorkWaiter* m_old;
};

// A waiter whose wait is cut short, as by the program quitting.
class QuittingWaiter final : public WorkWaiter {
public:
    QuittingWaiter() { m_old = setWorkWaiter(this); }
    ~QuittingWaiter() override { setWorkWaiter(m_old); }
    void run(LongTask& task) override { task.start(); }

private:
    WorkWaiter* m_old;
};

TEST(LongWork, AWaitCutShortStopsTheWorkAndNeverGivesAResult) {
    QuittingWaiter waiter;
    bool gotResult = false;
    EXPECT_THROW(gotResult = longWork(QStringLiteral("Quitting..."),
                                      [] {
                                          for (int i = 0; i < 10000; ++i) {  // ten seconds at most
                                              workStep();
                                              QThread::msleep(1);
                                          }
                                          return true;
                                      }),
                 WorkCancelled);
    EXPECT_FALSE(gotResult);
}

TEST(LongWork, TheProgramsTimersWaitUntilTheWorkEnds) {
    LoopingWaiter waiter;
    QObject owner;
    bool fired = false;
    timers().start(&owner, 1, 0, [&] { fired = true; });
    bool firedDuringWork = true;
    SteppedWork work(1);
    // Inside the wait: the timer is overdue and the loop has run.
    QMetaObject::invokeMethod(
        &owner,
        [&] {
            QThread::msleep(20);
            QCoreApplication::processEvents();
            firedDuringWork = fired;
            work.release(1);
        },
        Qt::QueuedConnection);
    runLongWork(QStringLiteral("Holding..."), [&] { work.run(); });
    EXPECT_FALSE(firedDuringWork);
    EXPECT_TRUE(timers().isPending(&owner, 1)) << "held, not dropped";
    EXPECT_TRUE(QTest::qWaitFor([&] { return fired; }, 10000));
}

}  // namespace
}  // namespace qel::platform
