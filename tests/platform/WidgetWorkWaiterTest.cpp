// The window waits for long work in its event loop: a progress dialog with
// Cancel, modal to the work's window, only once the work has run half a
// second (the timer seam decides); the user's input elsewhere is dropped.
#include <QApplication>
#include <QLineEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include <stdexcept>

#include <gtest/gtest.h>

#include "platform/Services.h"
#include "platform/ui/WidgetServices.h"
#include "support/LongWorkFakes.h"
#include "support/Seams.h"

namespace qel::platform {
namespace {

using test::SteppedWork;

class WidgetWait : public testing::Test {
protected:
    WidgetWait() {
        m_oldWaiter = setWorkWaiter(&widgetWorkWaiter());
        edit = new QLineEdit(&window);
        edit->setObjectName(QStringLiteral("edit"));
        (new QVBoxLayout(&window))->addWidget(edit);
        window.resize(400, 300);
        window.show();
        setDialogParent(&window);
    }
    ~WidgetWait() override {
        setDialogParent(nullptr);
        setWorkWaiter(m_oldWaiter);
    }
    QProgressDialog* dialog() { return window.findChild<QProgressDialog*>(QStringLiteral("workProgress")); }
    // Runs fn inside the wait, once the work has started.
    void duringWork(std::function<void()> fn) {
        QMetaObject::invokeMethod(&window, std::move(fn), Qt::QueuedConnection);
    }

    QWidget window;
    QLineEdit* edit;
    test::ManualTimers timers;

private:
    WorkWaiter* m_oldWaiter;
};

TEST_F(WidgetWait, WorkThatEndsBeforeHalfASecondShowsNothing) {
    EXPECT_EQ(longWork(QStringLiteral("Quick..."), [] { return 7; }), 7);
    EXPECT_EQ(timers.lastDelayMs, 500);
    EXPECT_EQ(timers.pendingCount(), 0u) << "the dialog's timer goes with the work";
    EXPECT_EQ(dialog(), nullptr);
}

// The dialog shows once the timer fires while the work runs; the work then
// ends by itself, by Cancel or by an error; the dialog goes with it.
TEST_F(WidgetWait, ShownWorkEndsByItselfByCancelOrByAnError) {
    enum class End { Itself, Cancel, Error };
    for (End end : {End::Itself, End::Cancel, End::Error}) {
        SteppedWork work(3);
        bool shown = false;
        duringWork([&] {
            timers.fireAll();
            QProgressDialog* d = dialog();
            if (!d) return work.release(3);
            shown = d->isVisible();
            EXPECT_EQ(d->labelText(), QStringLiteral("Building the report..."));
            EXPECT_EQ(d->windowModality(), Qt::WindowModal);
            EXPECT_EQ(d->parentWidget(), &window);
            auto* cancel = d->findChild<QPushButton*>(QStringLiteral("workCancel"));
            EXPECT_NE(cancel, nullptr);
            work.release(1);
            EXPECT_TRUE(QTest::qWaitFor([&] { return work.done.load() == 1; }, 10000));
            if (end == End::Cancel && cancel) QTest::mouseClick(cancel, Qt::LeftButton);
            work.release(2);
        });
        std::string outcome = "result";
        try {
            runLongWork(QStringLiteral("Building the report..."), [&] {
                work.run();
                if (end == End::Error) throw std::runtime_error("error");
            });
        } catch (const WorkCancelled&) {
            outcome = "cancelled";
        } catch (const std::runtime_error& e) {
            outcome = e.what();
        }
        EXPECT_TRUE(shown) << int(end);
        EXPECT_EQ(outcome, end == End::Itself ? "result" : end == End::Cancel ? "cancelled" : "error");
        EXPECT_EQ(work.done.load(), end == End::Cancel ? 1 : 3);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(dialog(), nullptr);
    }
}

// Typing into the window while the work runs changes nothing, then or
// afterwards; the window stays usable once the work is done.
TEST_F(WidgetWait, InputToTheWindowIsDroppedWhileTheWorkRuns) {
    SteppedWork work(1);
    duringWork([&] {
        QTest::keyClicks(edit, QStringLiteral("abc"));
        timers.fireAll();  // and once the dialog is up
        QTest::keyClicks(edit, QStringLiteral("def"));
        work.release(1);
    });
    runLongWork(QStringLiteral("Typing..."), [&] { work.run(); });
    QCoreApplication::processEvents();
    EXPECT_EQ(edit->text(), QString());
    QTest::keyClicks(edit, QStringLiteral("x"));
    EXPECT_EQ(edit->text(), QStringLiteral("x"));
}

// Work that the window starts while it waits for other work: each ends on
// its own result and its own dialog goes.
TEST_F(WidgetWait, WorkStartedDuringAWaitEndsOnItsOwnResult) {
    SteppedWork outer(1);
    int inner = 0;
    bool outerDialogDuringInner = false;
    duringWork([&] {
        timers.fireAll();
        inner = longWork(QStringLiteral("Inner..."), [&] {
            return 5;
        });
        outerDialogDuringInner = dialog() != nullptr;
        outer.release(1);
    });
    EXPECT_EQ(longWork(QStringLiteral("Outer..."), [&] {
                  outer.run();
                  return 6;
              }),
              6);
    EXPECT_EQ(inner, 5);
    EXPECT_TRUE(outerDialogDuringInner);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(dialog(), nullptr);
}

}  // namespace
}  // namespace qel::platform
