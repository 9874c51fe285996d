/*
 * Checks the delivery note window for the sample order, opened through the shared report-window
 * fixture. openView records the object name of each modal dialog that open() raises and cancels
 * it, so an unexpected dialog ends up in the dialogs list and does not block the test. The first
 * test sums the order's five item maps and expects that many entries in lastLines, the note's key
 * words in the text, and an enabled Insert Note. The second writes the window's PDF and compares
 * its text with that of the PDF made by the command-line tool named in QEL_REPORT.
 */
#include <QAction>
#include <QDialog>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "../ReportTestUtil.h"
#include "app/DataWorkspace.h"
#include "app/WorkspaceReportHost.h"
#include "data/OrderDoc.h"
#include "data/OrderObject.h"
#include "reports/delivery/DeliveryRecipe.h"
#include "reports/delivery/ui/DelvView.h"
#include "reports/ui/ReportViews.h"
#include "support/DialogScript.h"
#include "support/SampleReportWindow.h"

namespace qel {
namespace {

using test::ModalScript;

struct DeliveryWindow : test::ReportWindowFixture {
    QStringList dialogs;  // every modal dialog the window runs

    void SetUp() override { test::openSampleRoot(*this, sample::kOrderNumber); }

    // The view is built for report 32808; the script below is what answers any dialog that open()
    // runs.
    std::unique_ptr<CDelvView> openView() {
        std::unique_ptr<CDelvView> view = makeView<CDelvView>(32808);
        // The script lives until the function returns, so it answers only the dialogs raised
        // during open(); each one is named in dialogs and cancelled.
        ModalScript script([&](QDialog& d) {
            dialogs << d.objectName();
            return test::pressCancel(d);
        });
        view->open();
        return view;
    }
};

// No parameter dialog; one card per item of the sample order; Insert Note
// is the report's own command.
TEST_F(DeliveryWindow, OpensWithoutADialogAndShowsEveryItem) {
    auto view = openView();
    EXPECT_TRUE(dialogs.isEmpty()) << dialogs.join(' ').toStdString();
    EXPECT_TRUE(messages.shown.isEmpty()) << messages.shown.join('\n').toStdString();
    const COrderObject& order = *ws->orders()->orders.map.get(sample::kOrderNumber);
    // The card count is the sum of the five item maps of the order, e.g. 3 design items and 2
    // folding doors with the other maps empty give 5 entries in lastLines.
    const std::size_t items = order.designItems.map.size() + order.foldingDoorItems.map.size() +
                              order.sliderItems.map.size() + order.verticalSliderItems.map.size() +
                              order.patioItems.map.size();
    EXPECT_EQ(view->delivery().lastLines().size(), items);
    EXPECT_TRUE(view->action(ReportCommand::InsertNote)->isEnabled());
    const QString text = view->document().plainText();
    for (const char* word : {"DELIVERY NOTE", "Harbour View Hotel", "Ref : Lounge", "Ref : FD:101", "System : Bifold 60",
                             "Received by"})
        EXPECT_TRUE(text.contains(QString::fromLatin1(word))) << word << "\n" << text.toStdString();
}

// The window and the tool print the same note.
TEST_F(DeliveryWindow, SameTextAsTheTool) {
    ASSERT_PDF_TOOLS();
    auto view = openView();
    const QString windowPdf = dir.filePath("window.pdf");
    QString error;
    ASSERT_TRUE(view->writePdf(windowPdf, &error)) << error.toStdString();
    QProcess tool;
    const QString toolPdf = dir.filePath("tool.pdf");
    // The tool gets the data root, the order key, the report name and the output path, and the
    // test waits at most 120000 ms (two minutes) for it.
    tool.start(QString::fromLocal8Bit(qgetenv("QEL_REPORT")), {root, sample::kOrderNumber, "delivery", "--pdf", toolPdf});
    ASSERT_TRUE(tool.waitForFinished(120000));
    ASSERT_EQ(tool.exitCode(), 0) << tool.readAllStandardError().toStdString();
    const QString text = test::pdfText(windowPdf);
    EXPECT_TRUE(text.contains("Harbour View Hotel")) << text.toStdString();
    // The whole extracted text must match, so any difference in wording or line breaks between
    // window and tool fails here.
    EXPECT_EQ(text, test::pdfText(toolPdf));
}

}  // namespace
}  // namespace qel
