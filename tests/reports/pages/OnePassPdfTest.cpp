// A PDF written as its pages are counted lays each window out once and
// keeps about one window, whatever the report's length; its pages, page
// starts and the other outputs are those of a build that counted first.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>
#include <QThread>

#include <gtest/gtest.h>

#include <memory>

#include "../ReportTestUtil.h"
#include "app/DataWorkspace.h"
#include "app/WorkspaceReportHost.h"
#include "platform/LongWork.h"
#include "reports/HeadlessReport.h"
#include "reports/pages/PageWindows.h"
#include "reports/ReportKinds.h"
#include "reports/pages/ReportPages.h"
#include "support/LongWorkFakes.h"
#include "support/QtWarnings.h"
#include "support/SampleData.h"
#include "support/SampleWorkspace.h"

using namespace qel;
using pages::PageWindows;

namespace {

pages::PageGeometry a4(QPaintDevice& device) {
    pages::PageGeometry g;
    g.measure = &device;
    g.dpiX = g.dpiY = 1200;
    g.textWidth = 6.5 * 1200;
    g.pageHeight = 9 * 1200;
    return g;
}

// Lines, then a table of many rows whose heading row is carried over
// every window edge inside it, then lines again.
std::unique_ptr<QTextDocument> linesAndTable() {
    auto doc = test::numberedLines(400);
    QTextCursor at(doc.get());
    at.movePosition(QTextCursor::End);
    QTextTableFormat tf;
    tf.setHeaderRowCount(1);
    QTextTable* t = at.insertTable(1200, 3, tf);
    for (int r = 0; r < t->rows(); ++r)
        for (int c = 0; c < 3; ++c) t->cellAt(r, c).firstCursorPosition().insertText(QStringLiteral("R%1 C%2").arg(r).arg(c));
    at.movePosition(QTextCursor::End);
    for (int i = 1; i <= 400; ++i) {
        at.insertBlock();
        at.insertText(QStringLiteral("After %1").arg(i));
    }
    return doc;
}

// How many windows the text is laid out in.
int windowsOf(const QTextDocument& text, QPaintDevice& device) {
    PageWindows counted(text, a4(device), false);
    int windows = 0;
    while (counted.layOutNext()) ++windows;
    return windows;
}

// Paints nothing: asks for each page's band as a PDF written in one pass
// (painted directly) does, each page as soon as it is known.
std::vector<int> paintAsCounted(PageWindows& windows) {
    for (int page = 1; windows.reach(page); ++page) {
        const PageWindows::Band band = windows.page(page, false);
        if (!band.doc) ADD_FAILURE() << "page " << page << " has no layout";
    }
    return windows.starts();
}

}  // namespace

TEST(OnePassPdf, EachWindowIsLaidOutOnceOnAnyThread) {
    test::MemoryPdf pdf;
    test::QtWarnings warnings;
    const struct Case {
        const char* name;
        std::unique_ptr<QTextDocument> text;
    } cases[] = {{"lines", test::numberedLines(6000)}, {"a table between lines", linesAndTable()}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int windows = windowsOf(*c.text, pdf.device);
        ASSERT_GT(windows, 4);
        PageWindows counted(*c.text, a4(pdf.device), false);
        counted.layOutAll();
        for (bool worker : {false, true}) {
            SCOPED_TRACE(worker ? "on a worker" : "on the application's thread");
            PageWindows onePass(*c.text, a4(pdf.device), false);
            std::vector<int> starts;
            if (worker) {
                std::unique_ptr<QThread> thread(QThread::create([&] {
                    starts = paintAsCounted(onePass);
                    onePass.letGo();
                }));
                thread->start();
                ASSERT_TRUE(thread->wait(QDeadlineTimer(300000)));
            } else {
                starts = paintAsCounted(onePass);
            }
            EXPECT_EQ(onePass.layouts(), windows);
            EXPECT_EQ(starts, counted.starts());
        }
    }
    const QStringList said = warnings.take();
    EXPECT_TRUE(said.isEmpty()) << said.join('\n').toStdString();
}

// A count on a worker keeps none of its layouts (they go with its thread):
// painting them elsewhere lays each out again.
TEST(OnePassPdf, ACountOnAWorkerKeepsNoneOfItsLayouts) {
    const auto text = test::numberedLines(3000);
    test::MemoryPdf pdf;
    PageWindows windows(*text, a4(pdf.device), false);
    std::unique_ptr<QThread> worker(QThread::create([&] { windows.layOutAll(); }));
    worker->start();
    ASSERT_TRUE(worker->wait(QDeadlineTimer(120000)));
    const int counted = windows.layouts();
    ASSERT_GT(counted, 3);
    for (int page = 1; page <= windows.pagesKnown(); ++page) ASSERT_NE(windows.page(page, false).doc, nullptr);
    EXPECT_EQ(windows.layouts(), 2 * counted);
}

namespace {

// The sample data set, opened once for the suite.
class OnePassReports : public ::testing::Test {
protected:
    static void SetUpTestSuite() { data = std::make_unique<test::SampleWorkspace>(); }
    static void TearDownTestSuite() { data.reset(); }

    static HeadlessReport build(const char* kind, PageCount count) {
        return data->build(kind, QStringLiteral("1"), count);
    }

    static std::unique_ptr<test::SampleWorkspace> data;
};
std::unique_ptr<test::SampleWorkspace> OnePassReports::data;

QByteArray bytesOf(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace

// Glass (tables carried over pages) and U-value (a forced break before
// each item): the one pass prints the same text on each page as a build
// that counted first, and gives the same page starts; the RTF and the
// rows are the same bytes.
TEST_F(OnePassReports, PrintTheSamePagesAsACountedBuild) {
    ASSERT_PDF_TOOLS();
    QTemporaryDir out;
    for (const char* kind : {"glass", "uvalue"}) {
        SCOPED_TRACE(kind);
        struct Written {
            std::vector<int> starts;
            QStringList pages;
            QByteArray rtf, rows;
        };
        std::vector<Written> written;
        for (PageCount count : {PageCount::InBuild, PageCount::InPdf}) {
            HeadlessReport report = build(kind, count);
            ASSERT_EQ(report.status, HeadlessReport::Built) << report.error.toStdString();
            EXPECT_EQ(report.pageStarts.empty(), count == PageCount::InPdf);
            const QString name = QStringLiteral("%1-%2").arg(QLatin1String(kind)).arg(int(count));
            ReportOutputs outputs;
            outputs.pdf = out.filePath(name + QStringLiteral(".pdf"));
            outputs.rtf = out.filePath(name + QStringLiteral(".rtf"));
            outputs.rows = out.filePath(name + QStringLiteral(".json"));
            QString error;
            ASSERT_TRUE(writeReportOutputs(report, *data->host, outputs, &error)) << error.toStdString();
            QStringList pages = test::pdfText(outputs.pdf).split(QChar::FormFeed);
            if (!pages.isEmpty() && pages.last().trimmed().isEmpty()) pages.removeLast();
            written.push_back({report.pageStarts, pages, bytesOf(outputs.rtf), bytesOf(outputs.rows)});
        }
        const Written &counted = written[0], &onePass = written[1];
        ASSERT_GE(counted.pages.size(), 2) << "more than one page";
        EXPECT_EQ(onePass.starts, counted.starts);
        EXPECT_EQ(qsizetype(counted.starts.size()) - 1, counted.pages.size());
        ASSERT_EQ(onePass.pages.size(), counted.pages.size());
        for (qsizetype p = 0; p < counted.pages.size(); ++p)
            EXPECT_EQ(onePass.pages[p], counted.pages[p]) << "page " << p + 1;
        EXPECT_FALSE(counted.rtf.isEmpty());
        EXPECT_EQ(onePass.rtf, counted.rtf);
        EXPECT_EQ(onePass.rows, counted.rows);
    }
}

// Cancelled at once or halfway through its steps, on a worker, the one pass
// leaves no file (not even beside its place) and no page starts; the window
// it laid out goes on the worker, with no warning from Qt. Not cancelled,
// the PDF and its page starts.
TEST_F(OnePassReports, ACancelledPassLeavesNoFileAndFreesItsWindowOnItsThread) {
    QTemporaryDir out;
    const QString target = out.filePath(QStringLiteral("report.pdf"));
    const QString label = QStringLiteral("Writing the PDF file...");
    test::QtWarnings warnings;
    int allSteps = 0;  // of the finished run, which goes first
    for (int cancelAt : {-1, 0, 1}) {
        const bool cancel = cancelAt >= 0;
        SCOPED_TRACE(cancelAt == 0 ? "cancelled at once" : cancel ? "cancelled halfway" : "finished");
        HeadlessReport report = build("glass", PageCount::InPdf);
        ASSERT_EQ(report.status, HeadlessReport::Built) << report.error.toStdString();
        ReportOutputs outputs;
        outputs.pdf = target;
        test::CancellingWaiter waiter(cancel ? QStringList{label} : QStringList{}, cancelAt * allSteps / 2);
        const auto write = [&] {
            return platform::longWork(label, [&] {
                QString error;
                return writeReportOutputs(report, *data->host, outputs, &error);
            });
        };
        if (cancel) {
            EXPECT_THROW(write(), platform::WorkCancelled);
            EXPECT_TRUE(report.pageStarts.empty());
            EXPECT_TRUE(QDir(out.path()).entryList(QDir::Files | QDir::Hidden).isEmpty())
                << QDir(out.path()).entryList(QDir::Files | QDir::Hidden).join('|').toStdString();
        } else {
            EXPECT_TRUE(write());
            EXPECT_TRUE(bytesOf(target).startsWith("%PDF"));
            EXPECT_GE(report.pageStarts.size(), 3u);
            ASSERT_FALSE(waiter.steps.isEmpty());
            allSteps = waiter.steps.constLast();
            EXPECT_GE(allSteps, 4) << "halfway falls inside the pass";
            ASSERT_TRUE(QFile::remove(target));
        }
        const QStringList said = warnings.take();
        EXPECT_TRUE(said.isEmpty()) << said.join('\n').toStdString();
    }
}
