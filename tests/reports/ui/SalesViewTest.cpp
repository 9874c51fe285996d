/*
 * Tests the sales and detail-quotation report windows over the small quotation fixture. Each test
 * makes the registered view for a command with makeReportView, answers the options dialog that
 * open() shows through a ModalScript, then checks the computed totals and the document's plain
 * text. One test also writes the window's PDF and compares its extracted text with the PDF that
 * the command-line tool writes for order 17, so the window and the tool must agree word for word.
 * The expected sums come from the fixture's numbers given above the struct.
 */
#include <QDialog>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "../ReportTestUtil.h"
#include "app/DataWorkspace.h"
#include "app/WorkspaceReportHost.h"
#include "platform/CLocale.h"
#include "reports/sales/SalesRecipe.h"
#include "reports/detailquote/ui/IndDetQuotView.h"
#include "reports/sales/ui/SalesView.h"
#include <QComboBox>
#include "reports/ui/ReportViews.h"
#include "support/DialogScript.h"
#include "support/SmallQuotationWindow.h"

namespace qel {
namespace {

using test::ModalScript;

// The small order: one unit takes 2 x 1000 and 2 x 800 (0.75 of a bar,
// 15.00), labour 10.00 and 0.63 SqM of glass (18.90): 43.90 a unit, two
// units. The whole order is 82.80, as the quotation prices it.
struct SalesWindow : test::SmallQuotationWindow {
    // Both the availability check and the cast are EXPECTs, so a failure is recorded but the
    // helper goes on; the command must yield a CSalesView for the cast to succeed.
    std::unique_ptr<CSalesView> openView(const char* pricePercent) {
        EXPECT_TRUE(reportAvailable(32801));
        std::unique_ptr<CSalesView> view(dynamic_cast<CSalesView*>(makeReportView(32801, *host)));
        EXPECT_NE(view, nullptr);
        // The script is set up before open() and lives until the function returns, so it answers
        // the dialog that open() shows: the price percent combo takes the given text and OK is
        // pressed.
        ModalScript script([&](QDialog& d) {
            test::choose(d, "pricePercentCombo", pricePercent);
            return test::pressOk(d);
        });
        view->open();
        return view;
    }
};

// The line itself and the order total stay at 43.90 and 82.80 whatever the percent; only the unit
// price shown and the order price follow the markup.
TEST_F(SalesWindow, LinesChargesAndWastageAddUpToTheOrderPrice) {
    struct Case {
        const char* percent;
        double unit;
    };
    // At "10" the expected unit is 43.90 / 0.9, about 48.78, not 43.90 * 1.1.
    for (const Case c : {Case{"0", 43.90}, Case{"10", 43.90 / 0.9}}) {
        auto view = openView(c.percent);
        EXPECT_TRUE(messages.shown.isEmpty()) << messages.shown.join('\n').toStdString();
        const SalesTotals& t = view->sales().lastTotals();
        ASSERT_EQ(view->sales().lastLines().size(), 1u) << c.percent;
        EXPECT_NEAR(view->sales().lastLines()[0].total, 43.90, 1e-9);
        // Two units, so the lines come to twice the unit price: 87.80 at 0 percent.
        EXPECT_NEAR(t.lines, 2 * c.unit, 1e-9) << c.percent;
        EXPECT_NEAR(view->sales().lastOrderTotal(), 82.80, 1e-9);
        EXPECT_NEAR(t.orderPrice, markedUp(82.80, readNumber(c.percent)), 1e-9);
        // At 0 percent the lines are 87.80 against an order price of 82.80, so charges and wastage
        // together must come to -5.00 for the sum to hold.
        EXPECT_NEAR(t.lines + t.charges + t.wastage, t.orderPrice, 1e-9);
        const QString text = view->document().plainText();
        EXPECT_TRUE(text.contains(cFormat("%.2f ", c.unit))) << text.toStdString();
        EXPECT_TRUE(text.contains("Wastage Recovery"));
        // The wastage is negative, so its negated value is printed after a literal minus sign.
        EXPECT_TRUE(text.contains(cFormat("-%.2f", -t.wastage)));
        EXPECT_TRUE(text.contains("1000W * 800H  -  Qty : 2"));
        EXPECT_TRUE(text.contains("System : Alu"));
        EXPECT_TRUE(text.contains(cFormat("%.2f +VAT", t.final)));
        EXPECT_TRUE(text.contains("SKIP - "));
    }
}

TEST_F(SalesWindow, SameTextAsTheTool) {
    // Skipped unless the PDF text tools are present; the tool's path comes from the QEL_REPORT
    // environment variable.
    ASSERT_PDF_TOOLS();
    auto view = openView("0");
    const QString windowPdf = dir.filePath("window.pdf");
    QString error;
    ASSERT_TRUE(view->writePdf(windowPdf, &error)) << error.toStdString();
    QProcess tool;
    const QString toolPdf = dir.filePath("tool.pdf");
    tool.start(QString::fromLocal8Bit(qgetenv("QEL_REPORT")), {root, "17", "sales", "--pdf", toolPdf});
    // The tool gets up to 120 seconds, and a non-zero exit prints its standard error.
    ASSERT_TRUE(tool.waitForFinished(120000));
    ASSERT_EQ(tool.exitCode(), 0) << tool.readAllStandardError().toStdString();
    const QString text = test::pdfText(windowPdf);
    EXPECT_TRUE(text.contains("74.52 +VAT")) << text.toStdString();
    EXPECT_EQ(text, test::pdfText(toolPdf));
}

// The detail form takes no markup, so its combo is disabled and its order price stays 82.80.
TEST_F(SalesWindow, DetailFormShowsMaterialLabourAndGlassWithoutAMarkUp) {
    ASSERT_TRUE(reportAvailable(32804));
    std::unique_ptr<CIndDetQuotView> view(dynamic_cast<CIndDetQuotView*>(makeReportView(32804, *host)));
    ASSERT_NE(view, nullptr);
    {
        ModalScript script([&](QDialog& d) {
            // The combo is checked while the dialog is open, before OK is pressed.
            EXPECT_FALSE(test::child<QComboBox>(d, "pricePercentCombo")->isEnabled());
            return test::pressOk(d);
        });
        view->open();
    }
    EXPECT_TRUE(messages.shown.isEmpty()) << messages.shown.join('\n').toStdString();
    const QString text = view->document().plainText();
    // Two units: 87.80 in all, of it labour 20.00 and glass 37.80.
    for (const char* cell : {"30.00 ", "20.00 ", "37.80 ", "43.90 ", "87.80 "})
        EXPECT_TRUE(text.contains(cell)) << cell << text.toStdString();
    // The wastage line of -5.00 takes the 87.80 of the two units down to the 82.80 order price
    // checked below.
    EXPECT_TRUE(text.contains("Wastage Recovery"));
    EXPECT_TRUE(text.contains("-5.00"));
    EXPECT_TRUE(text.contains("SKIP - Skip hire : Qty : "));
    EXPECT_DOUBLE_EQ(view->detail().lastTotals().orderPrice, 82.80);
}

}  // namespace
}  // namespace qel
