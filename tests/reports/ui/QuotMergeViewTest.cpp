/*
 * Tests the merged quotation window over the sample data set, with ManualTimers catching the
 * window's delayed self-close. The orders to merge come from the order document's mergeList, which
 * each test fills or leaves empty before makeView. With an empty list the window shows a message,
 * asks nothing and schedules its close. When both orders are listed, each run sees the dialog's
 * discount default of "0", chooses 10, and gets totals with a tenth taken off, while the stored
 * parameters of both orders stay the same. The window's PDF text must equal the tool's for "1,3".
 */
#include <QComboBox>
#include <QDialog>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "../ReportTestUtil.h"
#include "app/DataWorkspace.h"
#include "app/WorkspaceReportHost.h"
#include "data/OrderDoc.h"
#include "data/OrderObject.h"
#include "data/ReportParameters.h"
#include "platform/CLocale.h"
#include "reports/mergequote/MergedQuotationRecipe.h"
#include "reports/mergequote/ui/QuotMergeView.h"
#include "reports/ui/ReportViews.h"
#include "support/DialogScript.h"
#include "support/SampleReportWindow.h"

namespace qel {
namespace {

using test::ModalScript;

// The sample data set on disk, its orders 1 and 3 chosen to merge.
struct MergeWindow : test::ReportWindowFixture {
    test::ManualTimers timers;

    // An empty order key is passed, so no order is current unless a test sets one.
    void SetUp() override { test::openSampleRoot(*this, QString()); }

    // Each call builds a fresh view for report 32817; the dialog answer is given later by a
    // ModalScript around open().
    std::unique_ptr<CQuotMergeView> makeView() { return ReportWindowFixture::makeView<CQuotMergeView>(32817); }
};

// Nothing chosen: the message, and the window closes itself 500 ms later
// without asking anything.
TEST_F(MergeWindow, EmptyListSaysSoAndCloses) {
    // The current order is set, yet the empty mergeList still leads to the message.
    ws->setCurrentOrderKey(sample::kOrderNumber);  // a loaded order is not enough
    auto view = makeView();
    int dialogs = 0;
    {
        // Any dialog raised during open() would be counted and rejected; the block ends the script
        // right after open().
        ModalScript script([&](QDialog&) {
            ++dialogs;
            return QDialog::Rejected;
        });
        view->open();
    }
    EXPECT_EQ(dialogs, 0);
    EXPECT_EQ(messages.shown, QStringList{QStringLiteral("Select the Orders to Merge.!!!")});
    // The close is scheduled through the manual timers with a 500 ms delay and is still pending
    // when checked.
    EXPECT_EQ(timers.lastDelayMs, 500);
    EXPECT_TRUE(timers.isPending(view.get(), 50));
    for (ReportCommand c : {ReportCommand::InsertNote, ReportCommand::UpdateMaterials, ReportCommand::AddMaterials,
                            ReportCommand::AddExtMaterials})
        EXPECT_FALSE(view->action(c)->isEnabled());
}

// The dialog opens on the defaults every time; what it answered is used
// for that report only, and no order record changes.
TEST_F(MergeWindow, EveryRunStartsFromTheDefaultsAndStoresNothing) {
    COrderDoc& orders = *ws->orders();
    orders.mergeList = {sample::kOrderNumber, sample::kMergeOrderNumber};
    // For each of the two orders this makes one string from parametersNotYetSet and the stored
    // discount, quarter cut and colour, so a single list comparison covers both records.
    const auto storedOf = [&] {
        QStringList out;
        for (const QString& n : {sample::kOrderNumber, sample::kMergeOrderNumber}) {
            const COrderObject& o = *orders.orders.map.get(n);
            const ReportParameters p = storedReportParameters(o);
            out << QStringLiteral("%1 %2 %3 %4").arg(o.parametersNotYetSet).arg(p.additionalDiscount, p.quarterCut,
                                                                                  p.overallColour);
        }
        return out;
    };
    const QStringList before = storedOf();
    // Two runs: if the first run had stored its answer of 10, the second would show it instead of
    // "0".
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        auto view = makeView();
        QString discountShown;
        {
            ModalScript script([&](QDialog& d) {
                discountShown = test::comboOf(d, "discountCombo")->currentText();
                EXPECT_TRUE(test::child<QWidget>(d, "quotationFilteringCheck")->isEnabled());
                test::choose(d, "discountCombo", "10");
                return test::pressOk(d);
            });
            view->open();
        }
        EXPECT_EQ(discountShown, QStringLiteral("0"));
        EXPECT_TRUE(messages.shown.isEmpty()) << messages.shown.join('\n').toStdString();
        const QuotationTotals& t = view->merged().lastTotals();
        EXPECT_GT(t.grand, 0);
        // Choosing "10" makes the discount a tenth of the grand total, e.g. a grand total of 2000
        // gives 200, within 1e-9.
        EXPECT_NEAR(t.discountAmount, t.grand / 10, 1e-9);
        const QString text = view->document().plainText();
        // cFormat is given a printf-style "%.2f", so a final total of 1800 must appear as
        // "1800.00".
        EXPECT_TRUE(text.contains(cFormat("%.2f", t.final))) << text.toStdString();
        EXPECT_FALSE(text.contains(QStringLiteral("+VAT")));
        EXPECT_FALSE(view->action(ReportCommand::InsertNote)->isEnabled());
        // After each run both stored strings still equal those read before the first run, so the
        // dialog's answer did not reach any order record.
        EXPECT_EQ(storedOf(), before);
    }
}

// The window's PDF is the tool's, the footer naming both orders.
TEST_F(MergeWindow, SameTextAsTheTool) {
    ASSERT_PDF_TOOLS();
    ws->orders()->mergeList = {sample::kOrderNumber, sample::kMergeOrderNumber};
    auto view = makeView();
    {
        ModalScript script([&](QDialog& d) { return test::pressOk(d); });
        view->open();
    }
    const QString windowPdf = dir.filePath("window.pdf");
    QString error;
    ASSERT_TRUE(view->writePdf(windowPdf, &error)) << error.toStdString();
    QProcess tool;
    const QString toolPdf = dir.filePath("tool.pdf");
    // The tool takes both order keys as one comma-separated argument and gets up to 300000 ms
    // (five minutes), more than the 120000 ms the single-order tests allow.
    tool.start(QString::fromLocal8Bit(qgetenv("QEL_REPORT")), {root, "1,3", "merged", "--pdf", toolPdf});
    ASSERT_TRUE(tool.waitForFinished(300000));
    ASSERT_EQ(tool.exitCode(), 0) << tool.readAllStandardError().toStdString();
    const QString text = test::pdfText(windowPdf);
    // The footer names both merged orders, in the order given in mergeList.
    EXPECT_TRUE(text.contains("Merged Orders No : 1, 3 :")) << text.toStdString();
    EXPECT_EQ(text, test::pdfText(toolPdf));
}

}  // namespace
}  // namespace qel
