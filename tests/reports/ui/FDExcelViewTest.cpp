/*
 * Tests the folding-door workbook window on its own fixture. SetUp writes the sample data set,
 * creates its Excel folder, opens the workspace read-only, makes the sample order current and
 * builds the report host. Meanwhile messages, programs and timers capture message boxes, the files
 * handed to the desktop and delayed calls. openView asks the report factory for report 32826 and
 * opens it. The first test expects the workbook to be saved under orderWorkbookName, exactly that
 * file to be handed to the desktop, and the printed text to match the tool's. The second empties
 * the order's folding doors and expects only a message.
 */
#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "../ReportTestUtil.h"
#include "app/DataWorkspace.h"
#include "app/WorkspaceReportHost.h"
#include "data/OrderObject.h"
#include "reports/fdexcel/FDExcelRecipe.h"
#include "reports/fdexcel/ui/FDExcelView.h"
#include "reports/ui/ReportViews.h"
#include "support/SampleData.h"

namespace qel {
namespace {

// The window over the sample data set, its Excel folder made as start-up
// makes it; the desktop's programs recorded, never started.
struct FDExcelWindow : ::testing::Test {
    // The temporary directory is declared first, so it is destroyed last, after the workspace that
    // reads from it.
    QTemporaryDir dir;
    QString root;
    std::unique_ptr<app::CDataWorkspace> ws;
    // The host is built on *ws and declared after it, so it is destroyed before the workspace it
    // refers to.
    std::unique_ptr<app::WorkspaceReportHost> host;
    test::ScriptedMessages messages;
    test::RecordedPrograms programs;
    test::ManualTimers timers;

    void SetUp() override {
        root = dir.filePath(QStringLiteral("root"));
        QString error;
        ASSERT_TRUE(sample::writeSampleDataSet(root, &error)) << error.toStdString();
        // The second test lists the files in this folder, so the folder has to exist even when no
        // workbook is written.
        ASSERT_TRUE(QDir().mkpath(root + QStringLiteral("/Excel")));
        ws = std::make_unique<app::CDataWorkspace>(root);
        ASSERT_TRUE(ws->openReadOnly(&error)) << error.toStdString();
        ws->setCurrentOrderKey(sample::kOrderNumber);
        host = std::make_unique<app::WorkspaceReportHost>(*ws);
    }

    std::unique_ptr<CFDExcelView> openView() {
        EXPECT_TRUE(reportAvailable(32826));
        // The factory returns a raw pointer; the unique_ptr takes ownership and the cast picks out
        // the workbook view's own members.
        std::unique_ptr<CFDExcelView> view(dynamic_cast<CFDExcelView*>(makeReportView(32826, *host)));
        EXPECT_NE(view, nullptr);
        view->open();
        return view;
    }
};

TEST_F(FDExcelWindow, SavesAndOpensTheWorkbookAndGivesTheToolsText) {
    auto view = openView();
    EXPECT_EQ(view->objectName(), QStringLiteral("fdExcelView"));
    const QString path = QDir(root + QStringLiteral("/Excel"))
                             .filePath(orderWorkbookName(sample::kOrderNumber, sample::kCustomerName));
    EXPECT_TRUE(QFileInfo::exists(path));
    EXPECT_EQ(programs.files, QStringList{path});
    // No delayed call is pending on the view, so the window stays open after saving; the empty
    // merge list in the merge test is the case where it does not.
    EXPECT_FALSE(timers.isPending(view.get(), 50));
    // Printing, no note.
    EXPECT_TRUE(view->action(ReportCommand::Print)->isEnabled());
    EXPECT_FALSE(view->action(ReportCommand::InsertNote)->isEnabled());
    // A screenshot is taken only when QEL_SHOT_DIR is set; processEvents lets the shown window lay
    // itself out at 1200x860 before grab().
    if (const QByteArray shots = qgetenv("QEL_SHOT_DIR"); !shots.isEmpty()) {
        view->resize(1200, 860);
        view->show();
        QCoreApplication::processEvents();
        view->grab().save(QDir(QString::fromLocal8Bit(shots)).filePath(QStringLiteral("fd-excel-view.png")));
    }

    ASSERT_PDF_TOOLS();
    const QString windowPdf = dir.filePath("window.pdf"), toolPdf = dir.filePath("tool.pdf");
    QString error;
    ASSERT_TRUE(view->writePdf(windowPdf, &error)) << error.toStdString();
    QProcess tool;
    tool.start(QString::fromLocal8Bit(qgetenv("QEL_REPORT")), {root, sample::kOrderNumber, "fdexcel", "--pdf", toolPdf});
    // The test waits at most 120000 ms for the tool's PDF.
    ASSERT_TRUE(tool.waitForFinished(120000));
    ASSERT_EQ(tool.exitCode(), 0) << tool.readAllStandardError().toStdString();
    const QString text = test::pdfText(windowPdf);
    // Every door of the sample has its sheet: a block each, no note.
    for (const char* door : {"FD-101", "FD-330", "FD-220", "FD-202"})
        EXPECT_TRUE(text.contains(QLatin1String(door))) << door << text.toStdString();
    // With every door having a sheet, no "No sheet" block is printed.
    EXPECT_FALSE(text.contains(QStringLiteral("No sheet")));
    EXPECT_EQ(text, test::pdfText(toolPdf));
}

TEST_F(FDExcelWindow, OrderWithoutFoldingDoorsKeepsTheWindowOpen) {
    // The order record is emptied through the host before openView, so the view sees no folding
    // doors when it opens.
    host->orderRecord(sample::kOrderNumber)->foldingDoorItems.map.clear();
    auto view = openView();
    EXPECT_EQ(messages.shown, QStringList{QStringLiteral("Order does not have Folding Doors.!!!")});
    EXPECT_FALSE(timers.isPending(view.get(), 50));
    EXPECT_TRUE(programs.files.isEmpty());
    // Nothing is written to the Excel folder and nothing is handed to the desktop, so the message
    // is the only effect.
    EXPECT_TRUE(QDir(root + QStringLiteral("/Excel")).entryList(QDir::Files).isEmpty());
}

}  // namespace
}  // namespace qel
