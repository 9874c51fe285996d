// The window waits for long work in its event loop: a progress dialog with
// Cancel, modal to the work's window, only once the work has run half a
// second (the timer seam decides); the user's input elsewhere is dropped.
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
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
            // Blocking nothing by Qt's modality: the main window's close must reach it.
            EXPECT_EQ(d->windowModality(), Qt::NonModal);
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

// Cancel by the mouse, Space, Return or Escape: the dialog goes at once,
// the work ends at its next step and nothing of it is used.
TEST_F(WidgetWait, CancelByMouseOrKeysAlwaysCancels) {
    const struct Case {
        const char* name;
        std::function<void(QProgressDialog&, QPushButton&)> press;
    } cases[] = {
        {"mouse", [](QProgressDialog&, QPushButton& b) { QTest::mouseClick(&b, Qt::LeftButton); }},
        {"Space", [](QProgressDialog&, QPushButton& b) { QTest::keyClick(&b, Qt::Key_Space); }},
        {"Return", [](QProgressDialog&, QPushButton& b) { QTest::keyClick(&b, Qt::Key_Return); }},
        {"Escape", [](QProgressDialog& d, QPushButton&) { QTest::keyClick(&d, Qt::Key_Escape); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SteppedWork work(3);
        bool goneAtOnce = false;
        duringWork([&] {
            timers.fireAll();
            QProgressDialog* d = dialog();
            auto* cancel = d ? d->findChild<QPushButton*>(QStringLiteral("workCancel")) : nullptr;
            if (cancel && QTest::qWaitForWindowActive(d, 5000)) {
                work.release(1);
                EXPECT_TRUE(QTest::qWaitFor([&] { return work.done.load() == 1; }, 10000));
                cancel->setFocus();
                c.press(*d, *cancel);
                goneAtOnce = !d->isVisible();
            }
            work.release(2);
        });
        bool cancelled = false;
        try {
            runLongWork(QStringLiteral("Building the report..."), [&] { work.run(); });
        } catch (const WorkCancelled&) {
            cancelled = true;
        }
        EXPECT_TRUE(goneAtOnce);
        EXPECT_TRUE(cancelled);
        EXPECT_EQ(work.done.load(), 1);
    }
}

// Cancel pressed as the work ends, before the window has seen its end: the
// work counts as cancelled, its result unused.
TEST_F(WidgetWait, CancelAfterTheLastStepStillCancels) {
    SteppedWork work(1);
    duringWork([&] {
        timers.fireAll();
        work.release(1);
        EXPECT_TRUE(QTest::qWaitFor([&] { return work.done.load() == 1; }, 10000));
        if (QProgressDialog* d = dialog())
            if (auto* cancel = d->findChild<QPushButton*>(QStringLiteral("workCancel")))
                QTest::mouseClick(cancel, Qt::LeftButton);
    });
    EXPECT_THROW(longWork(QStringLiteral("Ending..."), [&] {
                     work.run();
                     return 1;
                 }),
                 WorkCancelled);
}

// A message box asked while the work runs takes the user's answer, by the
// mouse or the keys, before the progress shows or over it; the progress
// waits for the answer, and Cancel works once it is given.
TEST_F(WidgetWait, ABoxOpenedDuringTheWorkIsAnswered) {
    const struct Case {
        const char* name;
        bool overProgress;
        std::function<void(QMessageBox&)> answer;
        QMessageBox::StandardButton expected;
    } cases[] = {
        {"click", false, [](QMessageBox& b) { QTest::mouseClick(b.button(QMessageBox::No), Qt::LeftButton); },
         QMessageBox::No},
        {"Return", false, [](QMessageBox& b) { QTest::keyClick(&b, Qt::Key_Return); }, QMessageBox::Yes},
        {"Escape over the progress", true, [](QMessageBox& b) { QTest::keyClick(&b, Qt::Key_Escape); },
         QMessageBox::No},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SteppedWork work(2);
        int answer = -1;
        bool progressWaited = false, progressAfter = false;
        duringWork([&] {
            if (c.overProgress) timers.fireAll();
            QMessageBox box(QMessageBox::Question, QStringLiteral("QEL2022"), QStringLiteral("A question ?"),
                            QMessageBox::Yes | QMessageBox::No, &window);
            box.setDefaultButton(QMessageBox::Yes);
            // Answered from inside its own run; a box that took no input is
            // closed here, so the test fails instead of hanging.
            QMetaObject::invokeMethod(
                &box,
                [&] {
                    if (!c.overProgress) {
                        timers.fireAll();
                        progressWaited = dialog() == nullptr;
                    }
                    if (QTest::qWaitForWindowActive(&box, 5000)) c.answer(box);
                    if (box.isVisible()) box.hide();
                },
                Qt::QueuedConnection);
            answer = box.exec();
            timers.fireAll();
            QProgressDialog* d = dialog();
            progressAfter = d && d->isVisible();
            if (auto* cancel = d ? d->findChild<QPushButton*>(QStringLiteral("workCancel")) : nullptr)
                QTest::mouseClick(cancel, Qt::LeftButton);
            work.release(2);
        });
        EXPECT_THROW(runLongWork(QStringLiteral("Checking..."), [&] { work.run(); }), WorkCancelled);
        EXPECT_EQ(answer, c.expected);
        EXPECT_TRUE(progressWaited || c.overProgress);
        EXPECT_TRUE(progressAfter);
    }
}

// Started from a modal dialog, the progress is modal too (else that dialog
// would block it), and the dialog takes no input meanwhile.
TEST_F(WidgetWait, WorkFromAModalDialogHasAModalProgress) {
    QDialog modal(&window);
    auto* field = new QLineEdit(&modal);
    field->setObjectName(QStringLiteral("field"));
    SteppedWork work(1);
    Qt::WindowModality modality = Qt::NonModal;
    QMetaObject::invokeMethod(
        &modal,
        [&] {
            duringWork([&] {
                timers.fireAll();
                if (QProgressDialog* d = dialog()) modality = d->windowModality();
                QTest::keyClicks(field, QStringLiteral("abc"));
                work.release(1);
            });
            runLongWork(QStringLiteral("Importing..."), [&] { work.run(); });
            modal.done(0);
        },
        Qt::QueuedConnection);
    modal.exec();
    EXPECT_EQ(modality, Qt::WindowModal);
    EXPECT_EQ(field->text(), QString());
}

// The progress dialog is as wide as its label, whatever the font.
TEST_F(WidgetWait, TheLabelIsNeverCut) {
    SteppedWork work(1);
    int wanted = 0, shown = 0;
    duringWork([&] {
        timers.fireAll();
        if (QProgressDialog* d = dialog())
            if (auto* label = d->findChild<QLabel*>()) {
                wanted = label->sizeHint().width();
                shown = label->width();
            }
        work.release(1);
    });
    runLongWork(QStringLiteral("Copying the user materials' icons to CustMat... and a few words more to be sure"),
                [&] { work.run(); });
    EXPECT_GT(wanted, 0);
    EXPECT_GE(shown, wanted);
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
