#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>

#include "../ReportTestUtil.h"
#include "app/DataWorkspace.h"
#include "app/WorkspaceReportHost.h"
#include "data/OrderDoc.h"
#include "reports/cutting/CuttingRecipe.h"
#include "reports/cutting/ui/CuttingOrderView.h"
#include "reports/ui/ReportViews.h"
#include "support/DialogScript.h"
#include "support/SampleReportWindow.h"

namespace qel {
namespace {

using test::ModalScript;

// The sample set's order in the cutting list's window.
struct CuttingWindow : test::ReportWindowFixture {
    void SetUp() override { test::openSampleRoot(*this, sample::kOrderNumber); }

    std::unique_ptr<CCuttingOrderView> openView(const std::function<int(QDialog&)>& fn) {
        return openAnswered<CCuttingOrderView>(32781, fn);
    }
};

// The window's PDF is the tool's; each profile shows its lines, the company
// line and the footer are on the page, and every offcut stands in one column.
TEST_F(CuttingWindow, GivesTheToolsTextWithTheOffcutsInOneColumn) {
    ASSERT_PDF_TOOLS();
    auto view = openView([](QDialog& d) { return test::pressOk(d); });
    EXPECT_TRUE(messages.shown.isEmpty()) << messages.shown.join('\n').toStdString();
    EXPECT_FALSE(view->action(ReportCommand::InsertNote)->isEnabled());
    EXPECT_EQ(view->windowTitle(), QStringLiteral("Cutting Details Report"));
    const QString plain = view->document().plainText();
    EXPECT_TRUE(plain.contains("*  CUTTING ORDER REPORT  *"));
    EXPECT_TRUE(plain.contains(" OF70   :   Outer frame 70")) << plain.toStdString();
    EXPECT_TRUE(plain.contains("Total Cutting for OF70 = "));
    EXPECT_FALSE(plain.contains("Survey on 3 December."));  // no report note

    const QString windowPdf = dir.filePath("window.pdf");
    QString error;
    ASSERT_TRUE(view->writePdf(windowPdf, &error)) << error.toStdString();
    QProcess tool;
    const QString toolPdf = dir.filePath("tool.pdf");
    tool.start(QString::fromLocal8Bit(qgetenv("QEL_REPORT")), {root, sample::kOrderNumber, "cutting", "--pdf", toolPdf});
    ASSERT_TRUE(tool.waitForFinished(120000));
    ASSERT_EQ(tool.exitCode(), 0) << tool.readAllStandardError().toStdString();
    const QString text = test::pdfText(windowPdf);
    EXPECT_EQ(text, test::pdfText(toolPdf));
    EXPECT_TRUE(text.contains("Company Name : Clearview Windows Ltd")) << text.toStdString();
    EXPECT_TRUE(text.contains("Customer: Harbour View Hotel")) << text.toStdString();

    // Where "OFFCUT" starts on each line of the layout text: one column.
    std::map<qsizetype, int> columns;
    for (const QString& line : text.split('\n')) {
        const qsizetype at = line.indexOf(QStringLiteral("OFFCUT = "));
        if (at >= 0) ++columns[at];
    }
    ASSERT_FALSE(columns.empty());
    EXPECT_EQ(columns.size(), 1u) << text.toStdString();
}

// The dialog's replacement answer reaches the list: "NO" keeps the 100 mm
// transom on its own bars.
TEST_F(CuttingWindow, TakesTheDialogsReplacementAnswer) {
    auto view = openView([](QDialog& d) {
        test::choose(d, "replacementCombo", QStringLiteral("NO"));
        return test::pressOk(d);
    });
    EXPECT_EQ(ws->orders()->orders.map.get(sample::kOrderNumber)->replacementMaterial, QStringLiteral("NO"));
    EXPECT_TRUE(view->document().plainText().contains(" TR100   :   Transom 100 mm"));
}

}  // namespace
}  // namespace qel
