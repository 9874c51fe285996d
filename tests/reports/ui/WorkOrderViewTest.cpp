#include <QAction>
#include <QCheckBox>
#include <QDateTime>
#include <QDialog>
#include <QProcess>
#include <QProgressDialog>
#include <QTemporaryDir>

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
    if (!test::havePdfTools()) GTEST_SKIP() << "pdftotext is not installed";
    auto view = openView(32810, [](QDialog& d) { return test::pressOk(d); });
    EXPECT_TRUE(messages.shown.isEmpty()) << messages.shown.join('\n').toStdString();
    EXPECT_TRUE(view->action(ReportCommand::PdfSave)->isEnabled());
    EXPECT_TRUE(view->action(ReportCommand::InsertNote)->isEnabled());
    const QString windowPdf = dir.filePath("window.pdf");
    QString error;
    ASSERT_TRUE(view->writePdf(windowPdf, &error)) << error.toStdString();
    QProcess tool;
    const QString toolPdf = dir.filePath("tool.pdf");
    tool.start(QString::fromLocal8Bit(qgetenv("QEL_REPORT")), {root, "17", "workorder", "--pdf", toolPdf});
    ASSERT_TRUE(tool.waitForFinished(120000));
    ASSERT_EQ(tool.exitCode(), 0) << tool.readAllStandardError().toStdString();
    const QString text = test::pdfText(windowPdf);
    EXPECT_TRUE(text.contains("FG1 = 900 * 700")) << text.toStdString();
    EXPECT_EQ(text, test::pdfText(toolPdf));
}

TEST_F(WorkOrderWindow, SummaryLeavesPdfSaveOffAndTakesTheColourOverride) {
    auto view = openView(32849, [](QDialog& d) {
        test::child<QCheckBox>(d, "colourOverrideCheck")->setChecked(true);
        return test::pressOk(d);
    });
    EXPECT_FALSE(view->action(ReportCommand::PdfSave)->isEnabled());
    EXPECT_EQ(view->workOrder().form(), WorkOrderForm::Summary);
    EXPECT_EQ(ws->orders()->orders.map.get("17")->colourOverride, 1);
    EXPECT_TRUE(view->document().plainText().contains("FG1 = 900 * 700"));
}

// A build that runs past half a second (on the clock seam, which moves on
// at every look) shows its progress in the report's window while it runs,
// and takes it away when the report is there.
TEST_F(WorkOrderWindow, ALongBuildShowsItsProgressInTheWindow) {
    auto view = makeView<CWorkOrderView>(32810);
    view->resize(800, 600);
    view->show();
    platform::setDialogParent(view.get());
    platform::ProgressService* oldProgress = platform::setProgressService(&platform::widgetProgress());
    QDateTime time(QDate(2026, 1, 5), QTime(9, 0));
    int looksWhileShown = 0;
    QString label;
    platform::ClockSource oldClock = platform::setClock([&] {
        if (auto* d = view->findChild<QProgressDialog*>(QStringLiteral("workProgress")); d && d->isVisible()) {
            ++looksWhileShown;
            label = d->labelText();
        }
        time = time.addMSecs(300);
        return time;
    });
    {
        ModalScript script([](QDialog& d) { return test::pressOk(d); });
        view->open();
    }
    platform::setClock(std::move(oldClock));
    platform::setProgressService(oldProgress);
    platform::setDialogParent(nullptr);

    EXPECT_GT(looksWhileShown, 0);
    EXPECT_EQ(label, QStringLiteral("Building the report..."));
    EXPECT_EQ(view->findChild<QProgressDialog*>(QStringLiteral("workProgress")), nullptr);
    EXPECT_TRUE(view->document().plainText().contains("FG1 = 900 * 700"));
}

}  // namespace
}  // namespace qel
