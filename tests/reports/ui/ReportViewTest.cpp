/*
 * Tests of the report window: a CReportView sits in a child frame of an MDI area, built against a
 * fake host that holds templates, orders and notes. Message boxes, timers, modal dialogs and file
 * pickers are scripted, so a test triggers a view's ReportCommand actions and then checks what the
 * host stored, the text shown, the dialogs met and the files written. Each ModalScript gets every
 * modal dialog opened while it exists and returns that dialog's result code, so the command that
 * opens a dialog is triggered inside the script's block. The fixture puts one template and order
 * "12" into the host before each test.
 */
#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QPushButton>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QLabel>
#include <QMdiArea>
#include <QPageSetupDialog>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPrintDialog>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QPrinter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include "../FakeReportHost.h"
#include "PagesShown.h"
#include "platform/ui/WidgetServices.h"
#include "reports/ui/AddNotesDlg.h"
#include "reports/ui/ReportPreviewDlg.h"
#include "reports/pages/ReportPages.h"
#include "reports/ReportTemplates.h"
#include "reports/ui/ReportView.h"
#include "support/DialogScript.h"
#include "support/QtWarnings.h"
#include "support/Shots.h"
#include "support/PdfTools.h"

using namespace qel;
using namespace qel::test;

namespace {

// A quotation-like report with its own material commands.
class TestQuotationView : public CReportView {
public:
    using CReportView::CReportView;
    // Counts AddMaterials runs caught by the override below; prepared counts prepareReport calls,
    // which opening a view makes once.
    int materialRuns = 0;
    int prepared = 0;

protected:
    // The commands this view enables. A plain CReportView leaves AddMaterials and PdfSave
    // disabled, so the PDF tests open this view rather than the default one.
    QList<ReportCommand> ownCommands() const override {
        return {ReportCommand::InsertNote, ReportCommand::UpdateMaterials, ReportCommand::AddMaterials,
                ReportCommand::AddExtMaterials, ReportCommand::PdfSave};
    }
    void prepareReport() override { ++prepared; }
    // AddMaterials is only counted and reported as handled. The test still expects the recipe
    // filled again afterwards, so the rebuild does not come from this override.
    bool runCommand(ReportCommand c) override {
        if (c == ReportCommand::AddMaterials) {
            ++materialRuns;
            return true;
        }
        // Every other command goes to the base, so InsertNote and PdfSave act as they do in a
        // plain view.
        return CReportView::runCommand(c);
    }
};

// One area, one host and scripted messages and timers per test; frame and closed follow the last
// view opened through openView.
class ReportWindow : public ::testing::Test {
protected:
    // Order "12" is made current here; tests that want no order change host.current before they
    // open a view.
    void SetUp() override {
        host.putTemplate(QStringLiteral("TestView.rtf"), reportFixture(QStringLiteral("rows.rtf")));
        host.addOrder(QStringLiteral("12"));
        host.current = QStringLiteral("12");
    }
    // A view in a child frame of the area, opened.
    CReportView* openView(std::unique_ptr<ReportRecipe> recipe = std::make_unique<RowsRecipe>(5)) {
        // closed is reset and connected before the frame opens, so a test that opens several views
        // in a loop counts each close from zero.
        auto* view = new CReportView(host, std::move(recipe));
        closed = 0;
        QObject::connect(view, &CReportView::reportClosed, [this] { ++closed; });
        frame = CChildFrame::open(area, view);
        return view;
    }

    // Collects the texts of the message boxes instead of showing them; tests clear it where a
    // message was expected.
    ScriptedMessages messages;
    ManualTimers timers;
    FakeReportHost host;
    QMdiArea area;
    // A QPointer becomes null once the frame is deleted, which is how the close tests see the
    // window gone.
    QPointer<CChildFrame> frame;
    int closed = 0;
};

}  // namespace

TEST_F(ReportWindow, WithoutAnOrderItSaysSoOnceAndClosesItself) {
    // Both an empty current order and one the host does not hold ("99"; only "12" was added) count
    // as no order.
    for (const QString& current : {QString(), QStringLiteral("99")}) {
        host.current = current;
        // A raw pointer is kept so fills can still be read after the unique_ptr hands the recipe
        // to the view.
        RowsRecipe* recipe = new RowsRecipe;
        openView(std::unique_ptr<ReportRecipe>(recipe));
        EXPECT_EQ(messages.shown, QStringList{QStringLiteral("Load the Order First.!!!")});
        EXPECT_EQ(recipe->fills, 0);
        EXPECT_TRUE(frame->isMaximized());
        EXPECT_FALSE(frame->view()->action(ReportCommand::InsertNote)->isEnabled());
        // The close waits on a 50 ms timer of the view instead of happening during open, so closed
        // is still 0 until the timers fire.
        ASSERT_TRUE(timers.isPending(frame->view(), 50));
        EXPECT_EQ(closed, 0);
        timers.fireAll();
        // The frame's deletion is deferred; only delivering DeferredDelete events makes the
        // QPointer null.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(frame.isNull());
        EXPECT_EQ(closed, 1);
        // Closing adds no second message: the one shown at open is the only one.
        EXPECT_EQ(messages.shown.size(), 1);
        // Cleared so the next pass of the loop expects its own single message.
        messages.shown.clear();
    }
}

// A template missing from the Reports folder: the build on the worker ends
// with an empty text, which the window takes over whole (a text handed to
// the window's thread before it was copied got its root frame made on the
// worker, parented across threads, and a later layout of it crashed).
TEST_F(ReportWindow, AMissingTemplateIsNamedAndItsEmptyTextHandedOverWhole) {
    // A recipe whose template name was never put into the host, so the build finds no template.
    struct MissingTemplate : RowsRecipe {
        QString templateName() const override { return QStringLiteral("NoSuchView.rtf"); }
    };
    // Collects Qt warnings raised while the view opens; an empty list shows the empty text crossed
    // from the worker without Qt complaining.
    test::QtWarnings qtWarnings;
    CReportView* view = openView(std::make_unique<MissingTemplate>());
    const QStringList warnings = qtWarnings.take();
    EXPECT_TRUE(warnings.isEmpty()) << warnings.join('\n').toStdString();
    ASSERT_FALSE(messages.shown.isEmpty());
    EXPECT_TRUE(messages.shown.join('\n').contains(QStringLiteral("NoSuchView.rtf")))
        << messages.shown.join('\n').toStdString();
    // The text's QObject belongs to the view's thread, not to the worker that built it.
    EXPECT_EQ(view->document().text().thread(), view->thread());
    EXPECT_TRUE(view->document().plainText().trimmed().isEmpty());
    // Even an empty text lays out as one page, and that page is painted.
    EXPECT_EQ(view->pagesView()->pageCount(), 1);
    EXPECT_TRUE(view->pagesView()->isPainted(1));
    EXPECT_TRUE(shownText(*view).trimmed().isEmpty()) << shownText(*view).toStdString();
    messages.shown.clear();
}

TEST_F(ReportWindow, OpensFilledReadOnlyAndClosesWithoutAsking) {
    CReportView* view = openView();
    EXPECT_TRUE(messages.shown.isEmpty());
    EXPECT_EQ(view->orderNumber(), QStringLiteral("12"));
    // Its first page is on show as soon as the window is.
    EXPECT_TRUE(shownText(*view).contains(QStringLiteral("Line 0005"))) << shownText(*view).toStdString();
    // Filling the report does not mark its text modified, which is why Close below asks nothing.
    EXPECT_FALSE(view->document().text().isModified());
    ASSERT_EQ(view->pageStarts().size(), 2u);
    // Nothing is scheduled when the order exists, unlike the no-order case with its pending close.
    EXPECT_EQ(timers.pendingCount(), 0u);
    // Each view enables its own entries; printing is always there.
    EXPECT_TRUE(view->action(ReportCommand::InsertNote)->isEnabled());
    // A plain view's own commands include neither AddMaterials nor PdfSave.
    EXPECT_FALSE(view->action(ReportCommand::AddMaterials)->isEnabled());
    EXPECT_FALSE(view->action(ReportCommand::PdfSave)->isEnabled());
    EXPECT_TRUE(view->action(ReportCommand::Print)->isEnabled());
    EXPECT_EQ(view->action(ReportCommand::PrintPreview)->text(), QStringLiteral("Print Pre&view"));
    EXPECT_EQ(view->action(ReportCommand::PrintSetup)->text(), QStringLiteral("P&rint Setup"));

    // Close leaves no message and one reportClosed, once the deferred deletion runs.
    view->action(ReportCommand::Close)->trigger();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(frame.isNull());
    EXPECT_EQ(closed, 1);
    EXPECT_TRUE(messages.shown.isEmpty());
}

TEST_F(ReportWindow, ReportCommandsOfAViewRebuildTheReport) {
    host.current = QStringLiteral("12");
    auto* recipe = new RowsRecipe(2);
    // Opened directly rather than through openView, so the closed counter is not connected for
    // this view.
    auto* view = new TestQuotationView(host, std::unique_ptr<ReportRecipe>(recipe));
    frame = CChildFrame::open(area, view);
    // Opening prepares the report once and fills the recipe once.
    EXPECT_EQ(view->prepared, 1);
    EXPECT_EQ(recipe->fills, 1);
    for (ReportCommand c : {ReportCommand::UpdateMaterials, ReportCommand::AddMaterials, ReportCommand::AddExtMaterials,
                            ReportCommand::InsertNote, ReportCommand::PdfSave})
        EXPECT_TRUE(view->action(c)->isEnabled());
    view->action(ReportCommand::AddMaterials)->trigger();
    EXPECT_EQ(view->materialRuns, 1);
    // The second fill shows that running AddMaterials rebuilt the report.
    EXPECT_EQ(recipe->fills, 2);
}

TEST_F(ReportWindow, InsertNoteStoresTheNoteAndRebuilds) {
    host.notes = {QStringLiteral("Deliver to rear")};
    CReportView* view = openView();
    int dialogs = 0;
    {
        ModalScript script([&](QDialog& d) {
            ++dialogs;
            auto* dlg = qobject_cast<CAddNotesDlg*>(&d);
            EXPECT_NE(dlg, nullptr);
            // A dialog of another kind is rejected without touching its widgets.
            if (!dlg) return int(QDialog::Rejected);
            auto* list = dlg->findChild<QTreeWidget*>(QStringLiteral("commonNotesList"));
            // Picks the first common note, adds it to the report, then adds the report's note text
            // back to the common list.
            list->topLevelItem(0)->setSelected(true);
            dlg->findChild<QPushButton*>(QStringLiteral("addToReportButton"))->click();
            dlg->findChild<QPushButton*>(QStringLiteral("addToListButton"))->click();
            return int(QDialog::Accepted);
        });
        view->action(ReportCommand::InsertNote)->trigger();
    }
    EXPECT_EQ(dialogs, 1);
    // The stored note is the chosen one after a CR LF; the same text, CR LF included, becomes the
    // list's second entry.
    EXPECT_EQ(host.orders[QStringLiteral("12")].reportNote, QStringLiteral("\r\nDeliver to rear"));
    EXPECT_EQ(host.notes, (QStringList{QStringLiteral("Deliver to rear"), QStringLiteral("\r\nDeliver to rear")}));
    EXPECT_TRUE(shownText(*view).endsWith(QStringLiteral("Deliver to rear"))) << shownText(*view).toStdString();
    const QTextBlock last = view->document().text().lastBlock();
    EXPECT_EQ(last.text(), QStringLiteral("Deliver to rear"));
    // The inserted note's first fragment is bold.
    EXPECT_EQ(last.begin().fragment().charFormat().fontWeight(), int(QFont::Bold));

    // Cancel changes nothing.
    {
        // The note is edited and then Rejected: neither the order nor the list may change.
        ModalScript script([&](QDialog& d) {
            d.findChild<QPlainTextEdit*>(QStringLiteral("noteEdit"))->setPlainText(QStringLiteral("discarded"));
            return int(QDialog::Rejected);
        });
        view->action(ReportCommand::InsertNote)->trigger();
    }
    EXPECT_EQ(host.orders[QStringLiteral("12")].reportNote, QStringLiteral("\r\nDeliver to rear"));
    EXPECT_EQ(host.notes.size(), 2);
}

TEST_F(ReportWindow, PrintsThroughThePrintDialogToAPdfFile) {
    // pdfText below reads the printed file's text; the macro guards the tools it needs.
    ASSERT_PDF_TOOLS();
    host.putTemplate(QStringLiteral("QuotView.rtf"), reportFixture(QStringLiteral("quotation.rtf")));
    installReportTemplates(host.folder, QString());  // the default header picture
    CReportView* view = openView(std::make_unique<SampleQuotationRecipe>(150));
    const QString pdf = host.dir.filePath(QStringLiteral("printed.pdf"));
    int maxPage = 0;
    {
        ModalScript script([&](QDialog& d) {
            auto* dlg = qobject_cast<QPrintDialog*>(&d);
            EXPECT_NE(dlg, nullptr);
            if (!dlg) return int(QDialog::Rejected);
            // The dialog's highest page is the page count the print offers.
            maxPage = dlg->maxPage();
            // Output goes to an A4 PDF file instead of a printer.
            dlg->printer()->setOutputFormat(QPrinter::PdfFormat);
            dlg->printer()->setOutputFileName(pdf);
            dlg->printer()->setPageSize(QPageSize(QPageSize::A4));
            return int(QDialog::Accepted);
        });
        view->action(ReportCommand::Print)->trigger();
    }
    EXPECT_GT(maxPage, 1);
    const QString text = pdfText(pdf);
    // One form feed per page, so the PDF has exactly as many pages as the dialog offered.
    EXPECT_EQ(text.count(u'\f'), maxPage);
    // Each of the 150 items appears once, e.g. i = 1 looks for AL1001, so no row is lost or
    // repeated at a page break.
    for (int i = 1; i <= 150; ++i) ASSERT_EQ(text.count(QStringLiteral("AL%1").arg(1000 + i)), 1) << i;
    EXPECT_EQ(text.count(QStringLiteral("Final Total")), 1);
    // The text MaterialEnd does not reach the print.
    EXPECT_FALSE(text.contains(QStringLiteral("MaterialEnd")));
    // Keeps a copy of the PDF when QEL_KEEP_PDF names a path.
    if (qEnvironmentVariableIsSet("QEL_KEEP_PDF")) QFile::copy(pdf, qEnvironmentVariable("QEL_KEEP_PDF"));
    // The header line, with the order's reference, number and date, is on every page.
    EXPECT_EQ(text.count(QStringLiteral("Acme Windows Ltd Ref: REF-12 ONo: 12 ODate: 01/03/2022 Pg:")), maxPage);
    EXPECT_TRUE(messages.shown.isEmpty());

    // The order gone from the order file: nothing printed, nothing said.
    host.orders.clear();
    int dialogs = 0;
    {
        ModalScript script([&](QDialog&) {
            ++dialogs;
            return int(QDialog::Accepted);
        });
        view->action(ReportCommand::Print)->trigger();
        view->action(ReportCommand::PrintPreview)->trigger();
    }
    EXPECT_EQ(dialogs, 0);
    EXPECT_TRUE(messages.shown.isEmpty());
}

TEST_F(ReportWindow, PreviewShowsThePagesAndSetupReachesThePrinter) {
    CReportView* view = openView(std::make_unique<RowsRecipe>(150));
    int previewPages = 0;
    QImage first, second;
    bool printerAsked = false;
    int previews = 0;
    {
        ModalScript script([&](QDialog& d) {
            // Print from the preview opens the print dialog through the same script; rejecting it
            // returns to the preview.
            if (qobject_cast<QPrintDialog*>(&d)) {
                // Print from the preview: the print dialog opens over it.
                printerAsked = true;
                return int(QDialog::Rejected);
            }
            auto* preview = qobject_cast<CReportPreviewDlg*>(&d);
            EXPECT_NE(preview, nullptr);
            if (!preview) return int(QDialog::Rejected);
            ++previews;
            auto* number = d.findChild<QSpinBox*>(QStringLiteral("previewPageNumber"));
            auto* page = d.findChild<QWidget*>(QStringLiteral("previewPage"));
            if (!number || !page) return int(QDialog::Rejected);
            // The page number's maximum is the preview's page count.
            previewPages = number->maximum();
            first = page->grab().toImage();
            d.findChild<QAction*>(QStringLiteral("actionNextPage"))->trigger();
            EXPECT_EQ(preview->page(), 2);
            EXPECT_EQ(number->value(), 2);
            second = page->grab().toImage();
            const double zoom = preview->zoom();
            d.findChild<QAction*>(QStringLiteral("actionZoomIn"))->trigger();
            // Zooming in widens the page widget beyond the first grab.
            EXPECT_GT(page->width(), first.width());
            EXPECT_GT(preview->zoom(), zoom);
            d.findChild<QAction*>(QStringLiteral("actionPreviewPrint"))->trigger();
            // The preview's own result is returned, whatever its print action left it.
            return d.result();
        });
        view->action(ReportCommand::PrintPreview)->trigger();
    }
    EXPECT_GT(previewPages, 1);
    EXPECT_TRUE(printerAsked);
    EXPECT_EQ(previews, 1);
    // Each page is painted when shown: text on both, and not the same text.
    ASSERT_FALSE(first.isNull());
    EXPECT_NE(first, second);
    // True when any pixel is darker than gray 128, i.e. the page has ink.
    const auto inked = [](const QImage& img) {
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                if (qGray(img.pixel(x, y)) < 128) return true;
        return false;
    };
    EXPECT_TRUE(inked(first));
    EXPECT_TRUE(inked(second));
    {
        ModalScript script([&](QDialog& d) {
            // Print Setup opens a QPageSetupDialog; accepting it is enough here.
            EXPECT_NE(qobject_cast<QPageSetupDialog*>(&d), nullptr);
            return int(QDialog::Accepted);
        });
        view->action(ReportCommand::PrintSetup)->trigger();
    }
}

// Print from the preview, then Cancel in the print dialog: the preview
// comes back at the page and zoom it showed, and closes by its Close
// button. Print then OK prints and does not come back.
TEST_F(ReportWindow, PreviewPrintCancelledReturnsToThePreview) {
    CReportView* view = openView(std::make_unique<RowsRecipe>(150));
    QStringList seen;
    bool printAccepted = false;
    {
        ModalScript script([&](QDialog& d) {
            // The print dialog's parent is the preview, still open beneath it.
            if (auto* print = qobject_cast<QPrintDialog*>(&d)) {
                seen << QStringLiteral("print");
                // Over the preview, which stays open under it.
                EXPECT_NE(qobject_cast<CReportPreviewDlg*>(print->parentWidget()), nullptr);
                // First round: Cancel in the print dialog.
                if (!printAccepted) return int(QDialog::Rejected);
                print->printer()->setOutputFormat(QPrinter::PdfFormat);
                print->printer()->setOutputFileName(host.dir.filePath(QStringLiteral("from-preview.pdf")));
                return int(QDialog::Accepted);
            }
            auto* preview = qobject_cast<CReportPreviewDlg*>(&d);
            EXPECT_NE(preview, nullptr);
            if (!preview) return int(QDialog::Rejected);
            seen << QStringLiteral("preview");
            d.findChild<QAction*>(QStringLiteral("actionNextPage"))->trigger();
            d.findChild<QAction*>(QStringLiteral("actionZoomIn"))->trigger();
            const int page = preview->page();
            const double zoom = preview->zoom();
            d.findChild<QAction*>(QStringLiteral("actionPreviewPrint"))->trigger();
            // An accepted print ends the preview, so the script returns without checking its
            // state.
            if (printAccepted) return d.result();
            // Cancelled: the same preview, where it was, still open.
            EXPECT_NE(d.result(), int(QDialog::Accepted));
            EXPECT_EQ(preview->page(), page);
            EXPECT_EQ(page, 2);
            EXPECT_DOUBLE_EQ(preview->zoom(), zoom);
            QAction* close = d.findChild<QAction*>(QStringLiteral("actionPreviewClose"));
            EXPECT_NE(close, nullptr);
            if (close) close->trigger();
            // Close rejects the preview, giving the result the script returns.
            EXPECT_EQ(d.result(), int(QDialog::Rejected));
            return d.result();
        });
        view->action(ReportCommand::PrintPreview)->trigger();
        // The preview came first, then its print dialog, and the cancel wrote no file.
        EXPECT_EQ(seen, (QStringList{"preview", "print"}));
        EXPECT_FALSE(QFileInfo::exists(host.dir.filePath(QStringLiteral("from-preview.pdf"))));

        seen.clear();
        // Second round: the print is accepted and writes the file.
        printAccepted = true;
        view->action(ReportCommand::PrintPreview)->trigger();
        EXPECT_EQ(seen, (QStringList{"preview", "print"}));
    }
    EXPECT_TRUE(QFileInfo::exists(host.dir.filePath(QStringLiteral("from-preview.pdf"))));
    EXPECT_TRUE(messages.shown.isEmpty());
}

// The preview's commands: an icon each (the theme's, else the program's
// own), the zoom as a figure that follows the zoom, and a Close button.
TEST_F(ReportWindow, PreviewToolBarIconsZoomFigureAndClose) {
    CReportView* view = openView(std::make_unique<RowsRecipe>(20));
    QStringList zooms;
    bool checked = false;
    {
        ModalScript script([&](QDialog& d) {
            // Only the preview is checked; any other dialog is rejected.
            if (!qobject_cast<CReportPreviewDlg*>(&d)) return int(QDialog::Rejected);
            checked = true;
            for (const char* name : {"actionPreviousPage", "actionNextPage", "actionZoomIn", "actionZoomOut",
                                     "actionFitWidth", "actionPreviewPrint", "actionPreviewClose"}) {
                QAction* a = d.findChild<QAction*>(QLatin1String(name));
                EXPECT_NE(a, nullptr) << name;
                if (a) {
                    // Every command named above has an icon.
                    EXPECT_FALSE(a->icon().isNull()) << name;
                }
            }
            auto* figure = d.findChild<QLabel*>(QStringLiteral("previewZoom"));
            EXPECT_NE(figure, nullptr);
            if (!figure) return int(QDialog::Rejected);
            zooms << figure->text();
            d.findChild<QAction*>(QStringLiteral("actionZoomIn"))->trigger();
            zooms << figure->text();
            d.findChild<QAction*>(QStringLiteral("actionZoomOut"))->trigger();
            d.findChild<QAction*>(QStringLiteral("actionZoomOut"))->trigger();
            // Figure after one zoom in and two zoom outs.
            zooms << figure->text();
            EXPECT_EQ(d.findChild<QAction*>(QStringLiteral("actionPreviewClose"))->text(), QStringLiteral("Close"));
            test::saveShot(d, "i57-preview.png");
            d.findChild<QAction*>(QStringLiteral("actionPreviewClose"))->trigger();
            return d.result();
        });
        view->action(ReportCommand::PrintPreview)->trigger();
    }
    EXPECT_TRUE(checked);
    // The figures fit a step of 1.25 times: 100 × 1.25 = 125, and 125 / 1.25 / 1.25 = 80.
    EXPECT_EQ(zooms, (QStringList{"100 %", "125 %", "80 %"}));
}

// The layout the build made for the page starts survives the window showing
// the report, so that print and preview start from it; an edit, even of
// formats only, drops it.
TEST_F(ReportWindow, TheBuildsLayoutStaysUntilTheTextIsEdited) {
    CReportView* view = openView(std::make_unique<RowsRecipe>(150));
    // The layout made during the build is kept by the document after the window shows it.
    const LaidOutReport* kept = view->document().keptLayout();
    ASSERT_NE(kept, nullptr);
    EXPECT_GT(kept->pageCount(), 1);
    // The window only reads its report; the edit stands for any writer.
    QTextCursor all(&const_cast<CQEL2022Doc&>(view->document()).text());
    all.select(QTextCursor::Document);
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    // Only the character format changes, not the text, and that already drops the kept layout.
    all.mergeCharFormat(bold);
    EXPECT_EQ(view->document().keptLayout(), nullptr);
}

TEST_F(ReportWindow, PdfSaveWritesWhereThePickerSays) {
    auto* view = new TestQuotationView(host, std::make_unique<RowsRecipe>(3));
    frame = CChildFrame::open(area, view);
    // The picker answers "saved" without an extension; the file written is saved.pdf.
    ScriptedPickers pickers;
    pickers.answers = {host.dir.filePath(QStringLiteral("saved"))};
    view->action(ReportCommand::PdfSave)->trigger();
    EXPECT_TRUE(QFile::exists(host.dir.filePath(QStringLiteral("saved.pdf"))));
    // Cancelled picker: nothing. The proposal names the report and the
    // order, in the folder the last PDF went to.
    view->action(ReportCommand::PdfSave)->trigger();
    EXPECT_TRUE(messages.shown.isEmpty());
    ASSERT_EQ(pickers.suggestions.size(), 2u);
    // The first proposal's name joins the report, order number and customer; the second is in the
    // folder of the PDF just saved.
    EXPECT_EQ(QFileInfo(pickers.suggestions[0]).fileName(), QStringLiteral("Quotation 12 - Acme Windows Ltd.pdf"));
    EXPECT_EQ(pickers.suggestions[1], host.dir.filePath(QStringLiteral("Quotation 12 - Acme Windows Ltd.pdf")));
    QString error;
    // writePdf also works without a picker; error is filled only on failure.
    EXPECT_TRUE(view->writePdf(host.dir.filePath(QStringLiteral("direct.pdf")), &error)) << error.toStdString();
}

// The first proposal of a run is in the user's documents folder (home where
// there is none), never in the Reports folder that holds the templates.
TEST_F(ReportWindow, TheFirstPdfIsProposedInTheDocumentsFolder) {
    QTemporaryDir home;
    // HOME and the config folder point into a temporary folder, so the documents folder is looked
    // up there.
    qputenv("HOME", home.path().toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", home.filePath(QStringLiteral("config")).toLocal8Bit());
    auto* view = new TestQuotationView(host, std::make_unique<RowsRecipe>(3));
    frame = CChildFrame::open(area, view);
    ScriptedPickers pickers;  // no answers: each picker is cancelled
    view->action(ReportCommand::PdfSave)->trigger();
    QDir(home.path()).mkpath(QStringLiteral("Documents"));
    // Now that Documents exists, the second proposal moves into it.
    view->action(ReportCommand::PdfSave)->trigger();
    const QString name = QStringLiteral("Quotation 12 - Acme Windows Ltd.pdf");
    ASSERT_EQ(pickers.suggestions.size(), 2u);
    EXPECT_EQ(pickers.suggestions[0], QDir(home.path()).filePath(name));
    EXPECT_EQ(pickers.suggestions[1], QDir(home.path()).filePath(QStringLiteral("Documents/") + name));
    for (const QString& s : pickers.suggestions)
        EXPECT_NE(QFileInfo(s).absolutePath(), QFileInfo(host.reportsFolder() + name).absolutePath());
    EXPECT_TRUE(messages.shown.isEmpty());
}

// Print (File > Print reaches the same command) and PDF Save propose one
// file: the report and the order, in the folder the last PDF went to,
// whichever of the two wrote it.
TEST_F(ReportWindow, PrintAndPdfSaveProposeTheFolderLastUsed) {
    auto* view = new TestQuotationView(host, std::make_unique<RowsRecipe>(3));
    frame = CChildFrame::open(area, view);
    const QString name = QStringLiteral("Quotation 12 - Acme Windows Ltd.pdf");
    QDir(host.dir.path()).mkpath(QStringLiteral("printed"));
    QDir(host.dir.path()).mkpath(QStringLiteral("saved"));
    const QString printed = host.dir.filePath(QStringLiteral("printed/") + name);
    const QString saved = host.dir.filePath(QStringLiteral("saved/") + name);
    QStringList proposed;
    // The dialog's printer as it opens; printed to a file of the folder given.
    const auto printTo = [&](const QString& file) {
        ModalScript script([&](QDialog& d) {
            auto* dlg = qobject_cast<QPrintDialog*>(&d);
            EXPECT_NE(dlg, nullptr);
            if (!dlg) return int(QDialog::Rejected);
            proposed << dlg->printer()->outputFileName();
            // Saves a picture of the print dialog when QEL_SHOT_DIR is set.
            if (const QByteArray shots = qgetenv("QEL_SHOT_DIR"); !shots.isEmpty()) {
                dlg->show();
                QCoreApplication::processEvents();
                dlg->grab().save(QDir(QString::fromLocal8Bit(shots))
                                     .filePath(QStringLiteral("print-dialog-%1.png").arg(proposed.size())));
            }
            dlg->printer()->setOutputFormat(QPrinter::PdfFormat);
            dlg->printer()->setOutputFileName(file);
            return int(QDialog::Accepted);
        });
        view->action(ReportCommand::Print)->trigger();
    };
    ScriptedPickers pickers;

    // Print, then PDF Save, then Print again: each proposal follows the folder of the PDF written
    // last.
    printTo(printed);
    ASSERT_TRUE(QFile::exists(printed));
    pickers.answers = {saved};
    view->action(ReportCommand::PdfSave)->trigger();
    ASSERT_TRUE(QFile::exists(saved));
    printTo(printed);
    ASSERT_EQ(pickers.suggestions.size(), 1u);
    // PDF Save proposes the folder the first print wrote to.
    EXPECT_EQ(pickers.suggestions[0], printed);
    ASSERT_EQ(proposed.size(), 2);
    // The first time a printer, if one is installed, stays the printer.
    if (!proposed[0].isEmpty()) {
        EXPECT_EQ(QFileInfo(proposed[0]).fileName(), name);
    }
    // The second print proposes the file PDF Save wrote.
    EXPECT_EQ(proposed[1], saved);
    EXPECT_TRUE(messages.shown.isEmpty());
}
