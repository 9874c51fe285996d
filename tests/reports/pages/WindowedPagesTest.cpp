// The pages of every report kind, laid out a window at a time, start where
// those of the whole text laid out in one document start: on the sample
// orders and on the sample order's items cycled to 300.
#include <QBuffer>
#include <QPdfWriter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "../../../bench/BenchSampleOrder.h"
#include "../ReportTestUtil.h"
#include "app/DataWorkspace.h"
#include "app/WorkspaceReportHost.h"
#include "reports/HeadlessReport.h"
#include "reports/ReportKinds.h"
#include "reports/pages/ReportPages.h"
#include "support/SampleData.h"

using namespace qel;

namespace {

// Builds every kind on each order of the data root and compares its page
// starts with those of the whole text, both at 1200 dots per inch on A4.
void expectWindowsCutAsTheWholeText(const QString& root, const QStringList& orders) {
    app::CDataWorkspace ws(root);
    QString error;
    ASSERT_TRUE(ws.openReadOnly(&error)) << error.toStdString();
    app::WorkspaceReportHost host(ws);
    for (const QString& order : orders) {
        for (const ReportKind& entry : reportKinds()) {
            SCOPED_TRACE(order.toStdString() + " " + entry.name);
            if (entry.recipe(host)->subject() == ReportSubject::MergeList) {
                ws.orders()->InitMergeOrdersList();
                ws.orders()->mergeList << order;
            } else {
                ws.setCurrentOrderKey(order);
            }
            const HeadlessReport report = buildHeadlessReport(host, entry, order);
            if (report.status != HeadlessReport::Built) continue;
            const ReportFormat format = report.recipe->format();
            const PageDecor decor = reportPageDecor(host, *report.order, format);
            test::MemoryPdf pdf;
            QPdfWriter& device = pdf.device;
            const std::vector<int> whole =
                LaidOutReport::wholeLayoutPageStarts(report.doc->text(), format, decor, device);
            ASSERT_GE(whole.size(), 2u);
            EXPECT_EQ(report.pageStarts, whole);
            const LaidOutReport windows(report.doc->text(), format, decor, device);
            EXPECT_EQ(windows.pageStarts(), whole);
            EXPECT_EQ(windows.pageCount() + 1, int(whole.size()));
        }
    }
}

}  // namespace

TEST(WindowedPages, SampleOrdersCutAsTheWholeText) {
    QTemporaryDir dir;
    QString error;
    const QString root = dir.filePath(QStringLiteral("sample"));
    ASSERT_TRUE(sample::writeSampleDataSet(root, &error)) << error.toStdString();
    expectWindowsCutAsTheWholeText(root, {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"),
                                          QStringLiteral("4")});
}

TEST(WindowedPages, ThreeHundredItemsCutAsTheWholeText) {
    QTemporaryDir dir;
    QString error;
    ASSERT_TRUE(bench::writeCycledSampleRoot(dir.path(), 300, &error)) << error.toStdString();
    expectWindowsCutAsTheWholeText(dir.path(), {sample::kOrderNumber});
}
