// Windows counted all at once on the application's thread keep their
// layouts for painting, up to a bound: a PDF painted after the build's
// count lays each window out once. Past the bound, and after a count on a
// worker (whose layouts go with it), windows are laid out again to paint.
#include <QTextDocument>
#include <QThread>

#include <gtest/gtest.h>

#include <memory>

#include "ReportTestUtil.h"
#include "reports/PageWindows.h"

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

// Paints nothing: asks for every page's band as painting does.
void paintAll(PageWindows& windows) {
    for (int page = 1; page <= windows.pagesKnown(); ++page) ASSERT_NE(windows.page(page).doc, nullptr);
}

}  // namespace

TEST(KeptWindows, ACountOnTheApplicationsThreadIsPaintedWithoutLayingOutAgain) {
    const auto text = test::numberedLines(3000);
    test::MemoryPdf pdf;
    const struct Case {
        const char* name;
        std::size_t bound;
        bool again;  // every window laid out again to paint
    } cases[] = {{"within the bound", PageWindows::kKeptBlocks, false},
                 {"the bound below one window", 1, true}};
    std::vector<int> starts;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PageWindows windows(*text, a4(pdf.device), false, c.bound);
        windows.layOutAll();
        const int counted = windows.layouts();
        ASSERT_GT(counted, 3);
        paintAll(windows);
        EXPECT_EQ(windows.layouts(), c.again ? 2 * counted : counted);
        if (starts.empty()) starts = windows.starts();
        EXPECT_EQ(windows.starts(), starts);
    }
}

TEST(KeptWindows, ACountOnAWorkerKeepsNoneOfItsLayouts) {
    const auto text = test::numberedLines(3000);
    test::MemoryPdf pdf;
    PageWindows windows(*text, a4(pdf.device), false);
    std::unique_ptr<QThread> worker(QThread::create([&] { windows.layOutAll(); }));
    worker->start();
    ASSERT_TRUE(worker->wait(QDeadlineTimer(120000)));
    const int counted = windows.layouts();
    ASSERT_GT(counted, 3);
    paintAll(windows);
    EXPECT_EQ(windows.layouts(), 2 * counted);

    PageWindows here(*text, a4(pdf.device), false);
    here.layOutAll();
    EXPECT_EQ(here.starts(), windows.starts());
}
