// Long work on real widgets: its progress shows in the window it belongs
// to, and repainting between steps runs nothing of the program's own.
#include <QCoreApplication>
#include <QDateTime>
#include <QProgressDialog>
#include <QThread>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include "platform/Services.h"
#include "platform/ui/WidgetServices.h"
#include "support/Seams.h"

namespace qel::platform {
namespace {

struct WidgetProgressOn {
    WidgetProgressOn() { m_old = setProgressService(&widgetProgress()); }
    ~WidgetProgressOn() { setProgressService(m_old); }
    ProgressService* m_old;
};

TEST(WidgetProgress, ShowsInTheWindowAndRunsNoTimerOrQueuedCallOfTheProgram) {
    QWidget window;
    window.resize(640, 480);
    window.show();
    setDialogParent(&window);
    WidgetProgressOn widgets;
    test::FakeClock clock(QDateTime(QDate(2026, 1, 5), QTime(9, 0)));

    // Due before the work starts: a timer through the platform's seam, a Qt
    // timer and a queued call.
    QObject owner;
    bool seamTimer = false, qtTimer = false, queued = false;
    timers().start(&owner, 1, 0, [&] { seamTimer = true; });
    QTimer qt;
    qt.setSingleShot(true);
    QObject::connect(&qt, &QTimer::timeout, &owner, [&] { qtTimer = true; });
    qt.start(1);
    QMetaObject::invokeMethod(&owner, [&] { queued = true; }, Qt::QueuedConnection);
    QThread::msleep(20);

    {
        LongWork work(QStringLiteral("Building the report..."));
        for (int i = 0; i < 10; ++i) {
            clock.time = clock.time.addMSecs(100);
            workStep();
        }
        ASSERT_TRUE(work.isShown());
        auto* shown = window.findChild<QProgressDialog*>(QStringLiteral("workProgress"));
        ASSERT_NE(shown, nullptr);
        EXPECT_TRUE(shown->isVisible());
        EXPECT_EQ(shown->labelText(), QStringLiteral("Building the report..."));
        EXPECT_TRUE(window.rect().contains(shown->geometry())) << "inside the window it belongs to";
        EXPECT_FALSE(seamTimer);
        EXPECT_FALSE(qtTimer);
        EXPECT_FALSE(queued);
    }
    EXPECT_EQ(window.findChild<QProgressDialog*>(QStringLiteral("workProgress")), nullptr);

    // They were only held back: the event loop runs them once the work is done.
    for (int i = 0; i < 20 && !(seamTimer && qtTimer && queued); ++i) {
        QCoreApplication::processEvents();
        QThread::msleep(2);
    }
    EXPECT_TRUE(seamTimer);
    EXPECT_TRUE(qtTimer);
    EXPECT_TRUE(queued);
    setDialogParent(nullptr);
}

}  // namespace
}  // namespace qel::platform
