/*
 * Checks the quotation report window, opened through its registered view with the parameter dialog
 * answered by a script. The tests cover three things: the window's PDF text must match the text
 * the command-line tool writes for the same order, the dialog's choices must price the report, and
 * the material commands must be enabled only for the material dialogs that are installed. Every
 * test works on order "17" of the small workspace that the fixture provides.
 */
#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "../ReportTestUtil.h"
#include "app/DataWorkspace.h"
#include "app/WorkspaceReportHost.h"
#include "data/OrderDoc.h"
#include "platform/ui/WidgetServices.h"
#include "reports/quotation/QuotationRecipe.h"
#include "reports/quotation/ui/QuotationView.h"
#include "reports/ui/ReportViews.h"
#include "support/DialogScript.h"
#include "support/SmallQuotationWindow.h"

namespace qel {
namespace {

using test::ModalScript;

struct QuotationWindow : test::SmallQuotationWindow {
    // Clearing the material dialogs after each test stops dialogs installed by one test from
    // enabling commands in the next.
    void TearDown() override { setQuotationMaterialDialogs({}); }

    // The registered view, opened with the parameter dialog answered by fn.
    std::unique_ptr<CQuotationView> openView(const std::function<int(QDialog&)>& fn) {
        return openAnswered<CQuotationView>(32803, fn);
    }
};

TEST_F(QuotationWindow, SameTextAsTheTool) {
    ASSERT_PDF_TOOLS();
    auto view = openView([](QDialog& d) { return test::pressOk(d); });
    EXPECT_TRUE(messages.shown.isEmpty()) << messages.shown.join('\n').toStdString();
    const QString windowPdf = dir.filePath("window.pdf");
    QString error;
    ASSERT_TRUE(view->writePdf(windowPdf, &error)) << error.toStdString();

    QProcess tool;
    const QString toolPdf = dir.filePath("tool.pdf");
    // The tool is found through the QEL_REPORT environment variable and given the same root and
    // order "17", so both PDFs come from the same data.
    tool.start(QString::fromLocal8Bit(qgetenv("QEL_REPORT")), {root, "17", "quotation", "--pdf", toolPdf});
    // The wait is capped at 120000 ms (two minutes); a tool that runs longer fails the test
    // instead of hanging it.
    ASSERT_TRUE(tool.waitForFinished(120000));
    ASSERT_EQ(tool.exitCode(), 0) << tool.readAllStandardError().toStdString();
    const QString text = test::pdfText(windowPdf);
    EXPECT_TRUE(text.contains("74.52 +VAT")) << text.toStdString();
    // The whole extracted text must match, so any difference in wording or layout between window
    // and tool fails, not only the total.
    EXPECT_EQ(text, test::pdfText(toolPdf));
    // OK stored the parameters in the order (in memory).
    EXPECT_EQ(ws->orders()->orders.map.get("17")->parametersNotYetSet, 0);
}

TEST_F(QuotationWindow, ParametersOfTheDialogPriceTheReport) {
    auto view = openView([](QDialog& d) {
        test::choose(d, "discountCombo", "25");
        test::choose(d, "quarterCutCombo", "NO");
        return test::pressOk(d);
    });
    const QuotationTotals& t = view->quotation().lastTotals();
    EXPECT_DOUBLE_EQ(t.grand, 40.00 + 20.00 + 37.80);  // two whole bars without quarter cuts
    // The grand total is 40.00 + 20.00 + 37.80 = 97.80, so a 25% discount is 24.45.
    EXPECT_DOUBLE_EQ(t.discountAmount, 97.80 * 25 / 100);
    EXPECT_EQ(ws->orders()->orders.map.get("17")->additionalDiscount, "25");

    // Cancel keeps what the order holds and prices with it.
    auto cancelled = openView([](QDialog& d) { return test::pressCancel(d); });
    // Cancel returns what OK stored on the order a moment before, so the discount is still 25% of
    // 97.80.
    EXPECT_DOUBLE_EQ(cancelled->quotation().lastTotals().discountAmount, 97.80 * 25 / 100);
}

TEST_F(QuotationWindow, MaterialCommandsFollowTheirDialogs) {
    auto plain = openView([](QDialog& d) { return test::pressOk(d); });
    // With no material dialogs installed, Insert Note is enabled and all three material commands
    // are disabled.
    EXPECT_TRUE(plain->action(ReportCommand::InsertNote)->isEnabled());
    for (ReportCommand c : {ReportCommand::UpdateMaterials, ReportCommand::AddMaterials, ReportCommand::AddExtMaterials})
        EXPECT_FALSE(plain->action(c)->isEnabled());

    QStringList offered;
    int added = 0;
    QuotationMaterialDialogs dialogs;
    // This only records the keys of the last run's lengths it is offered, and returns false
    // without touching the order.
    dialogs.update = [&](QWidget*, COrderObject&, const WorkingCollections* last) {
        if (last) last->lengths.forEachRecord([&](const QString& key, const CCuttingObject&) { offered << key; });
        return false;
    };
    dialogs.add = [&](QWidget*, COrderObject& order) {
        ++added;
        // Unlike update, this changes the order and returns true, which should make the view price
        // the order again.
        order.additionalDiscount = "50";
        return true;
    };
    setQuotationMaterialDialogs(dialogs);
    auto view = openView([](QDialog& d) { return test::pressOk(d); });
    EXPECT_TRUE(view->action(ReportCommand::UpdateMaterials)->isEnabled());
    EXPECT_TRUE(view->action(ReportCommand::AddMaterials)->isEnabled());
    // Only update and add are set in dialogs, so Add Ext Materials stays disabled.
    EXPECT_FALSE(view->action(ReportCommand::AddExtMaterials)->isEnabled());
    view->action(ReportCommand::UpdateMaterials)->trigger();
    EXPECT_EQ(offered, QStringList{"PR"});
    // A changed order is priced again; the view keeps the parameters it was opened with.
    view->action(ReportCommand::AddMaterials)->trigger();
    EXPECT_EQ(added, 1);
    EXPECT_DOUBLE_EQ(view->quotation().lastTotals().discountAmount, 8.28);
}

}  // namespace
}  // namespace qel
