// Long work on the user-interface thread: repainted when it starts, its
// progress shown once it has run half a second, repainted at most every
// 50 ms of the clock after that, and put away when it ends.
#include <QDateTime>
#include <QStringList>

#include <gtest/gtest.h>

#include "platform/Services.h"
#include "support/Seams.h"

namespace qel::platform {
namespace {

class RecordedProgress : public ProgressService {
public:
    RecordedProgress() { m_old = setProgressService(this); }
    ~RecordedProgress() override { setProgressService(m_old); }
    void started(const QString& label) override { events << QStringLiteral("started ") + label; }
    void shown(const QString& label) override { events << QStringLiteral("shown ") + label; }
    void stepped(int steps) override { events << QStringLiteral("step %1").arg(steps); }
    void finished() override { events << QStringLiteral("finished"); }
    QStringList events;

private:
    ProgressService* m_old;
};

TEST(LongWork, ShownAfterHalfASecondAndRepaintedAsItGoes) {
    test::FakeClock clock(QDateTime(QDate(2026, 1, 5), QTime(9, 0)));
    RecordedProgress progress;
    const auto later = [&](int ms) { clock.time = clock.time.addMSecs(ms); };
    {
        LongWork work(QStringLiteral("Building the report..."));
        EXPECT_EQ(progress.events, QStringList{QStringLiteral("started Building the report...")});
        for (int i = 0; i < 4; ++i) {
            later(100);
            workStep();  // 400 ms: not yet
        }
        EXPECT_FALSE(work.isShown());
        EXPECT_EQ(progress.events.size(), 1);
        later(100);
        workStep();  // 500 ms
        EXPECT_TRUE(work.isShown());
        later(20);
        workStep();  // too soon to repaint
        later(30);
        workStep();  // 50 ms after the last repaint
        {
            // Work inside shown work steps the outer one and starts nothing.
            LongWork inner(QStringLiteral("Printing..."));
            later(60);
            workStep();
            EXPECT_FALSE(inner.isShown());
        }
    }
    workStep();  // no work: nothing
    EXPECT_EQ(progress.events,
              (QStringList{QStringLiteral("started Building the report..."), QStringLiteral("shown Building the report..."),
                           QStringLiteral("step 5"), QStringLiteral("step 7"), QStringLiteral("step 8"),
                           QStringLiteral("finished")}));

    // Short work is never shown.
    progress.events.clear();
    {
        LongWork quick(QStringLiteral("Printing..."));
        later(499);
        workStep();
    }
    EXPECT_EQ(progress.events, QStringList{QStringLiteral("started Printing...")});
}

}  // namespace
}  // namespace qel::platform
