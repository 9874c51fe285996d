// The preview of a layout not yet counted: it opens on the first pages
// laid out, counts the rest between events (or at once as long work when
// End or Print wants them all), and then offers every page the whole count
// has, painted as a counted layout paints them.
#include <QAction>
#include <QLabel>
#include <QSpinBox>
#include <QTest>
#include <QTextDocument>

#include <gtest/gtest.h>

#include "../ReportTestUtil.h"
#include "platform/LongWork.h"
#include "reports/pages/ReportPages.h"
#include "reports/ui/ReportPreviewDlg.h"

using namespace qel;

namespace {

QImage shown(CReportPreviewDlg& dlg) {
    return dlg.findChild<QWidget*>(QStringLiteral("previewPage"))->grab().toImage();
}

}  // namespace

// A text of several layout windows, and its layout counted at once.
class ReportPreview : public ::testing::Test {
protected:
    const std::unique_ptr<QTextDocument> text = test::numberedLines(1500);
    test::MemoryPdf pdf;
    const ReportFormat format;
    const LaidOutReport counted{*text, format, PageDecor{}, pdf.device};
};

TEST_F(ReportPreview, CountsTheRestWhileItShowsTheFirstPages) {
    const LaidOutReport asked(*text, format, PageDecor{}, pdf.device, LaidOutReport::Count::AsAsked);
    ASSERT_GT(counted.pageCount(), 12);

    CReportPreviewDlg dlg(asked, {});
    auto* count = dlg.findChild<QLabel*>(QStringLiteral("previewPageCount"));
    auto* number = dlg.findChild<QSpinBox*>(QStringLiteral("previewPageNumber"));
    ASSERT_TRUE(count && number);
    // Open on the first window only: more pages may follow.
    EXPECT_FALSE(asked.counted());
    EXPECT_LT(asked.pagesKnown(), counted.pageCount());
    EXPECT_EQ(count->text(), QStringLiteral(" / %1+ ").arg(asked.pagesKnown()));

    EXPECT_TRUE(QTest::qWaitFor([&] { return asked.counted(); }, 60000));
    EXPECT_EQ(count->text(), QStringLiteral(" / %1 ").arg(counted.pageCount()));
    EXPECT_EQ(number->maximum(), counted.pageCount());
    EXPECT_EQ(asked.pageStarts(), counted.pageStarts());

    // The last page, painted from its own window, as the counted layout paints it.
    dlg.showPage(counted.pageCount());
    EXPECT_EQ(dlg.page(), counted.pageCount());
    const QImage last = shown(dlg);
    CReportPreviewDlg reference(counted, {});
    reference.showPage(counted.pageCount());
    EXPECT_EQ(shown(reference), last);
}

// Asked for a page past those laid out, the preview lays out up to it.
TEST_F(ReportPreview, APageFarAheadIsLaidOutWhenAskedFor) {
    const LaidOutReport asked(*text, format, PageDecor{}, pdf.device, LaidOutReport::Count::AsAsked);
    CReportPreviewDlg dlg(asked, {});
    const int far = asked.pagesKnown() + 5;
    dlg.showPage(far);
    EXPECT_EQ(dlg.page(), far);
    EXPECT_GE(asked.pagesKnown(), far);
}

namespace {

// Runs each work as the blocking waiter does, cancelling it first when
// asked, and grabs the page shown while the worker runs.
class WatchingWaiter : public platform::WorkWaiter {
public:
    WatchingWaiter(CReportPreviewDlg& dlg, bool cancel) : m_dlg(dlg), m_cancel(cancel) {
        m_old = platform::setWorkWaiter(this);
    }
    ~WatchingWaiter() override { platform::setWorkWaiter(m_old); }
    void run(platform::LongTask& task) override {
        labels << task.label();
        if (m_cancel) task.cancel();
        task.start();
        during = shown(m_dlg);
        task.waitBlocking();
    }
    QStringList labels;
    QImage during;

private:
    CReportPreviewDlg& m_dlg;
    bool m_cancel;
    platform::WorkWaiter* m_old;
};

}  // namespace

// End and Print before the count is whole count the rest as long work, the
// page shown meanwhile a picture of itself; cancelled, the preview stays
// where it was and counts on between events.
TEST_F(ReportPreview, EndAndPrintCountTheRestAsLongWork) {
    const struct Case {
        const char* name;
        bool print, cancel;
    } cases[] = {{"End", false, false}, {"End cancelled", false, true},
                 {"Print", true, false}, {"Print cancelled", true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const LaidOutReport asked(*text, format, PageDecor{}, pdf.device, LaidOutReport::Count::AsAsked);
        int printed = 0;
        bool countedWhenPrinted = false;
        CReportPreviewDlg dlg(asked, [&] {
            ++printed;
            countedWhenPrinted = asked.counted();
        });
        auto* count = dlg.findChild<QLabel*>(QStringLiteral("previewPageCount"));
        auto* print = dlg.findChild<QAction*>(QStringLiteral("actionPreviewPrint"));
        ASSERT_TRUE(count && print);
        ASSERT_FALSE(asked.counted());
        const QImage first = shown(dlg);
        {
            WatchingWaiter waiter(dlg, c.cancel);
            if (c.print)
                print->trigger();
            else
                QTest::keyClick(&dlg, Qt::Key_End);
            EXPECT_EQ(waiter.labels, QStringList{QStringLiteral("Counting the pages...")});
            EXPECT_EQ(waiter.during, first);
        }
        if (c.cancel) {
            EXPECT_EQ(dlg.page(), 1);
            EXPECT_EQ(printed, 0);
            EXPECT_FALSE(asked.counted());
            EXPECT_EQ(count->text(), QStringLiteral(" / %1+ ").arg(asked.pagesKnown()));
            EXPECT_TRUE(QTest::qWaitFor([&] { return asked.counted(); }, 60000));
        } else {
            EXPECT_TRUE(asked.counted());
            EXPECT_EQ(printed, c.print ? 1 : 0);
            EXPECT_EQ(countedWhenPrinted, c.print);
            EXPECT_EQ(dlg.page(), c.print ? 1 : counted.pageCount());
        }
        EXPECT_EQ(count->text(), QStringLiteral(" / %1 ").arg(counted.pageCount()));
        EXPECT_EQ(asked.pageStarts(), counted.pageStarts());
    }
}
