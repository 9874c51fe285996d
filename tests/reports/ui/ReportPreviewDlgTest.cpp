// The preview of a layout not yet counted: it opens on the first pages
// laid out, counts the rest between events, and then offers every page
// the whole count has, painted as a counted layout paints them.
#include <QLabel>
#include <QSpinBox>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>

#include <gtest/gtest.h>

#include "../ReportTestUtil.h"
#include "reports/ReportPages.h"
#include "reports/ui/ReportPreviewDlg.h"

using namespace qel;

namespace {

// Numbered lines enough for several layout windows.
std::unique_ptr<QTextDocument> numberedLines(int n) {
    auto doc = std::make_unique<QTextDocument>();
    doc->setDefaultFont(QFont(QStringLiteral("Verdana"), 10));
    QTextCursor at(doc.get());
    for (int i = 1; i <= n; ++i) {
        if (i > 1) at.insertBlock();
        at.insertText(QStringLiteral("Line %1").arg(i));
    }
    return doc;
}

QImage shown(CReportPreviewDlg& dlg) {
    return dlg.findChild<QWidget*>(QStringLiteral("previewPage"))->grab().toImage();
}

}  // namespace

TEST(ReportPreview, CountsTheRestWhileItShowsTheFirstPages) {
    const auto text = numberedLines(1500);
    test::MemoryPdf pdf;
    const ReportFormat format;
    const LaidOutReport counted(*text, format, PageDecor{}, pdf.device);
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
TEST(ReportPreview, APageFarAheadIsLaidOutWhenAskedFor) {
    const auto text = numberedLines(1500);
    test::MemoryPdf pdf;
    const LaidOutReport asked(*text, ReportFormat{}, PageDecor{}, pdf.device, LaidOutReport::Count::AsAsked);
    CReportPreviewDlg dlg(asked, {});
    const int far = asked.pagesKnown() + 5;
    dlg.showPage(far);
    EXPECT_EQ(dlg.page(), far);
    EXPECT_GE(asked.pagesKnown(), far);
}
