// A report window builds, lays out, prints and writes its PDF on a worker:
// the progress shows on the window with Cancel, and Cancel leaves things as
// they were (no report window, the old file byte for byte, no temporary file).
#include <QAction>
#include <QBuffer>
#include <QDir>
#include <QMdiArea>
#include <QPointer>
#include <QPrintDialog>
#include <QPdfWriter>
#include <QPrinter>
#include <QProgressDialog>
#include <QPushButton>
#include <QTest>
#include <QTextDocument>
#include <QTextEdit>
#include <QThread>

#include <gtest/gtest.h>

#include "../FakeReportHost.h"
#include "PagesShown.h"
#include "platform/ui/WidgetServices.h"
#include "reports/pages/ReportPages.h"
#include "reports/ui/ReportView.h"
#include "support/DialogScript.h"
#include "support/LongWorkFakes.h"
#include "support/QtWarnings.h"

namespace qel {
namespace {

using test::SteppedWork;

// The rows report, whose filling waits for the test to release it.
class GatedRecipe : public test::RowsRecipe {
public:
    GatedRecipe(SteppedWork& gate, bool& onWorker) : RowsRecipe(5), m_gate(gate), m_onWorker(onWorker) {}
    bool fill(CQEL2022Doc& doc, const ReportOrder& order, ReportMessages& messages) override {
        m_onWorker = QThread::currentThread() != qApp->thread();
        m_gate.run();
        return RowsRecipe::fill(doc, order, messages);
    }

private:
    SteppedWork& m_gate;
    bool& m_onWorker;
};

class ReportWork : public testing::Test {
protected:
    ReportWork() {
        host.putTemplate(QStringLiteral("TestView.rtf"), test::reportFixture(QStringLiteral("rows.rtf")));
        host.addOrder(QStringLiteral("12"));
        host.current = QStringLiteral("12");
        area.resize(800, 600);
        area.show();
        platform::setDialogParent(&area);
    }
    ~ReportWork() override { platform::setDialogParent(nullptr); }
    CReportView* openView(std::unique_ptr<ReportRecipe> recipe) {
        auto* view = new CReportView(host, std::move(recipe));
        frame = CChildFrame::open(area, view);
        return view;
    }

    test::ScriptedMessages messages;
    test::ManualTimers timers;
    test::FakeReportHost host;
    QMdiArea area;
    QPointer<CChildFrame> frame;
};

// The build shows its progress on the window once the timer fires; with
// Cancel the window goes, without it the report is there.
TEST_F(ReportWork, TheBuildShowsItsProgressAndCancelLeavesNoReportWindow) {
    platform::WorkWaiter* old = platform::setWorkWaiter(&platform::widgetWorkWaiter());
    for (bool cancel : {true, false}) {
        SteppedWork gate(1);
        bool onWorker = false;
        auto recipe = std::make_unique<GatedRecipe>(gate, onWorker);
        QString label;
        QMetaObject::invokeMethod(
            &area,
            [&] {
                timers.fireAll();
                auto* d = area.findChild<QProgressDialog*>(QStringLiteral("workProgress"));
                EXPECT_NE(d, nullptr);
                if (d) {
                    label = d->labelText();
                    EXPECT_TRUE(d->isVisible());
                    // Modal to nothing: the main window's close must reach it.
                    EXPECT_EQ(d->windowModality(), Qt::NonModal);
                    if (cancel) QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("workCancel")), Qt::LeftButton);
                }
                gate.release(1);
            },
            Qt::QueuedConnection);
        CReportView* view = openView(std::move(recipe));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(label, QStringLiteral("Building the report...")) << cancel;
        EXPECT_TRUE(onWorker);
        EXPECT_EQ(area.findChild<QProgressDialog*>(QStringLiteral("workProgress")), nullptr);
        EXPECT_TRUE(messages.shown.isEmpty()) << messages.shown.join('|').toStdString();
        if (cancel) {
            EXPECT_TRUE(frame.isNull());
            EXPECT_TRUE(area.subWindowList().isEmpty());
        } else {
            ASSERT_FALSE(frame.isNull());
            EXPECT_TRUE(test::shownText(*view).contains(QStringLiteral("Line 0005")));
            frame->close();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }
    platform::setWorkWaiter(old);
}

// A PDF saved or printed over an existing file and cancelled, at once or
// halfway through its steps: the old file byte for byte and nothing beside
// it; not cancelled, the new PDF.
TEST_F(ReportWork, ACancelledPdfOrPrintLeavesTheOldFile) {
    CReportView* view = openView(std::make_unique<test::RowsRecipe>(40));
    const QString target = host.dir.filePath(QStringLiteral("out.pdf"));
    test::ScriptedPickers pickers;
    const struct {
        const char* name;
        ReportCommand command;
        QString label;
    } cases[] = {
        {"pdf save", ReportCommand::PdfSave, QStringLiteral("Writing the PDF file...")},
        {"print to file", ReportCommand::Print, QStringLiteral("Printing...")},
    };
    QAction* pdfSave = view->action(ReportCommand::PdfSave);
    pdfSave->setEnabled(true);
    // A cancelled paint leaves the painter balanced, and every window laid
    // out on a worker is freed there.
    test::QtWarnings warnings;
    for (const auto& c : cases) {
        int allSteps = 0;  // of the finished run, which goes first
        for (int cancelAt : {-1, 0, 1}) {
            const bool cancel = cancelAt >= 0;
            SCOPED_TRACE(std::string(c.name) + (cancelAt == 0 ? " cancelled at once" : cancel ? " cancelled halfway" : ""));
            const QByteArray old = "the old file's bytes";
            test::writeAll(target, old);
            const QStringList before = QDir(host.dir.path()).entryList(QDir::Files);
            pickers.answers = {target};
            test::CancellingWaiter waiter(cancel ? QStringList{c.label} : QStringList{}, cancelAt * allSteps / 2);
            {
                test::ModalScript script([&](QDialog& d) {
                    auto* dlg = qobject_cast<QPrintDialog*>(&d);
                    if (!dlg) return int(QDialog::Rejected);
                    dlg->printer()->setOutputFormat(QPrinter::PdfFormat);
                    dlg->printer()->setOutputFileName(target);
                    return int(QDialog::Accepted);
                });
                view->action(c.command)->trigger();
            }
            EXPECT_TRUE(waiter.labels.contains(c.label)) << waiter.labels.join('|').toStdString();
            const QByteArray now = test::readAll(target);
            if (cancel) {
                EXPECT_EQ(now, old);
            } else {
                EXPECT_TRUE(now.startsWith("%PDF")) << now.left(20).toStdString();
                allSteps = waiter.steps.value(waiter.labels.indexOf(c.label));
                EXPECT_GE(allSteps, 2) << "halfway falls inside the work";
            }
            EXPECT_EQ(QDir(host.dir.path()).entryList(QDir::Files), before) << "no temporary file left";
            EXPECT_TRUE(messages.shown.isEmpty()) << messages.shown.join('|').toStdString();
            const QStringList said = warnings.take();
            EXPECT_TRUE(said.isEmpty()) << said.join('\n').toStdString();
        }
    }
    view->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(warnings.take().isEmpty());
}

// A print cancelled while it paints tells its caller while the painter is
// still active (a printer aborts its job there: no page is sent), and ends
// with the painter balanced.
TEST(ReportPrint, ACancelledPrintIsToldWhileItsPainterIsActive) {
    CQEL2022Doc doc;
    ASSERT_TRUE(doc.loadRtf(test::reportFixture(QStringLiteral("rows.rtf"))));
    for (int i = 1; i <= 200; ++i)
        ASSERT_TRUE(doc.AddLineAndReplace(QStringLiteral("MaterialEnd"),
                                          {QString::number(i), QStringLiteral("Profile %1").arg(i), QStringLiteral("1.00")}));
    PageDecor decor;
    decor.footer = [](int page) { return QStringLiteral("Page %1").arg(page); };
    QBuffer sink;
    sink.open(QIODevice::WriteOnly);
    QPdfWriter device(&sink);
    // Laid out first, so that the work's first step is in the painting.
    ASSERT_GT(layoutFor(doc, ReportFormat{}, decor, device)->pageCount(), 2);
    test::QtWarnings warnings;
    for (bool cancel : {true, false}) {
        SCOPED_TRACE(cancel ? "cancelled" : "finished");
        int told = 0;
        bool painting = false;
        test::CancellingWaiter waiter(cancel ? QStringList{QStringLiteral("Printing...")} : QStringList{});
        const auto print = [&] {
            return platform::longWork(QStringLiteral("Printing..."), [&] {
                return printReport(doc, ReportFormat{}, decor, device, 1, 0, nullptr, [&] {
                    ++told;
                    painting = device.paintingActive();
                });
            });
        };
        if (cancel) {
            EXPECT_THROW(print(), platform::WorkCancelled);
            EXPECT_EQ(told, 1);
            EXPECT_TRUE(painting);
        } else {
            EXPECT_GT(print(), 1);
            EXPECT_EQ(told, 0);
        }
        const QStringList said = warnings.take();
        EXPECT_TRUE(said.isEmpty()) << said.join('\n').toStdString();
    }
}

}  // namespace
}  // namespace qel
