/*
 * Tests the work-order report windows over the small quotation fixture. Views are opened for a
 * command with their lock-mode dialog answered by a script; then their actions, form, stored order
 * fields and document text are checked. The concise form's PDF text must match the PDF that the
 * command-line tool writes for order 17. The summary form must leave PDF save disabled and store
 * the colour override on order 17. A third test installs the widget work waiter, so the build runs
 * on a worker while the shown window waits in its event loop.
 */
#include <QAction>
#include <QCheckBox>
#include <QDateTime>
#include <QDialog>
#include <QProcess>
#include <QProgressDialog>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QTextEdit>

#include <gtest/gtest.h>

#include "../ReportTestUtil.h"
#include "app/DataWorkspace.h"
#include "app/WorkspaceReportHost.h"
#include "data/OrderDoc.h"
#include "platform/Services.h"
#include "platform/ui/WidgetServices.h"
#include "reports/ui/ReportViews.h"
#include "reports/workorder/WorkOrderRecipe.h"
#include "reports/workorder/ui/WorkOrderViews.h"
#include "support/DialogScript.h"
#include "support/SmallQuotationWindow.h"

namespace qel {
namespace {

using test::ModalScript;

struct WorkOrderWindow : test::SmallQuotationWindow {
    // The registered view of the command, its lock-mode dialog answered by fn.
    std::unique_ptr<CWorkOrderView> openView(int command, const std::function<int(QDialog&)>& fn) {
        return openAnswered<CWorkOrderView>(command, fn);
    }
};

TEST_F(WorkOrderWindow, ConciseGivesTheToolsTextAndSavesItsPdf) {
    ASSERT_PDF_TOOLS();
    // The lock-mode dialog is accepted as it stands.
    auto view = openView(32810, [](QDialog& d) { return test::pressOk(d); });
    EXPECT_TRUE(messages.shown.isEmpty()) << messages.shown.join('\n').toStdString();
    EXPECT_TRUE(view->action(ReportCommand::PdfSave)->isEnabled());
    EXPECT_TRUE(view->action(ReportCommand::InsertNote)->isEnabled());
    const QString windowPdf = dir.filePath("window.pdf");
    QString error;
    ASSERT_TRUE(view->writePdf(windowPdf, &error)) << error.toStdString();
    QProcess tool;
    const QString toolPdf = dir.filePath("tool.pdf");
    // The tool is run for the same workspace root and order 17, with the "workorder" report, and
    // given up to 120 seconds.
    tool.start(QString::fromLocal8Bit(qgetenv("QEL_REPORT")), {root, "17", "workorder", "--pdf", toolPdf});
    ASSERT_TRUE(tool.waitForFinished(120000));
    ASSERT_EQ(tool.exitCode(), 0) << tool.readAllStandardError().toStdString();
    const QString text = test::pdfText(windowPdf);
    EXPECT_TRUE(text.contains("FG1 = 900 * 700")) << text.toStdString();
    // Beyond the one known line, the whole extracted text must be identical.
    EXPECT_EQ(text, test::pdfText(toolPdf));
}

TEST_F(WorkOrderWindow, SummaryLeavesPdfSaveOffAndTakesTheColourOverride) {
    auto view = openView(32849, [](QDialog& d) {
        // The check box is set before OK, so the stored order must reflect it.
        test::child<QCheckBox>(d, "colourOverrideCheck")->setChecked(true);
        return test::pressOk(d);
    });
    EXPECT_FALSE(view->action(ReportCommand::PdfSave)->isEnabled());
    EXPECT_EQ(view->workOrder().form(), WorkOrderForm::Summary);
    // The choice is written into the workspace's order 17 as 1, not only into the report.
    EXPECT_EQ(ws->orders()->orders.map.get("17")->colourOverride, 1);
    EXPECT_TRUE(view->document().plainText().contains("FG1 = 900 * 700"));
}

// The work order is built on a worker while the window waits in its event
// loop; the report is there when the wait ends and no progress is left.
TEST_F(WorkOrderWindow, TheBuildRunsOnAWorkerWhileTheWindowWaits) {
    // The view is made but not opened, so that it can be shown and made the dialog parent before
    // its build starts.
    auto view = makeView<CWorkOrderView>(32810);
    view->resize(800, 600);
    view->show();
    // The options dialog and the work's progress dialog take the view as their parent.
    platform::setDialogParent(view.get());
    // The old waiter and the null dialog parent are put back after the wait, so later tests see
    // the defaults.
    platform::WorkWaiter* oldWaiter = platform::setWorkWaiter(&platform::widgetWorkWaiter());
    {
        ModalScript script([](QDialog& d) { return test::pressOk(d); });
        view->open();
    }
    platform::setWorkWaiter(oldWaiter);
    platform::setDialogParent(nullptr);
    // No progress dialog may be left on the view once open() returns.
    EXPECT_EQ(view->findChild<QProgressDialog*>(QStringLiteral("workProgress")), nullptr);
    EXPECT_TRUE(view->document().plainText().contains("FG1 = 900 * 700"));
    EXPECT_TRUE(view->document().plainText().contains("FG1 = 900 * 700"));
}

}  // namespace
}  // namespace qel
