// The preview of a layout not yet counted: it opens on the first pages
// laid out, counts the rest between events (or at once as long work when
// End or Print wants them all), and then offers every page the whole count
// has, painted as a counted layout paints them.
#include <QAbstractButton>
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QSpinBox>
#include <QTest>
#include <QTextDocument>

#include <gtest/gtest.h>

#include <algorithm>

#include "../ReportTestUtil.h"
#include "platform/LongWork.h"
#include "reports/pages/ReportPages.h"
#include "reports/ui/ReportPreviewDlg.h"
#include "support/Shots.h"

using namespace qel;

namespace {

QImage shown(CReportPreviewDlg& dlg) {
    return dlg.findChild<QWidget*>(QStringLiteral("previewPage"))->grab().toImage();
}

}  // namespace

// A text of several layout windows, and its layout counted at once.
class ReportPreview : public ::testing::Test {
protected:
    const std::unique_ptr<QTextDocument> text = test::numberedLines(1500);
    test::MemoryPdf pdf;
    const ReportFormat format;
    const LaidOutReport counted{*text, format, PageDecor{}, pdf.device};
};

TEST_F(ReportPreview, CountsTheRestWhileItShowsTheFirstPages) {
    const LaidOutReport asked(*text, format, PageDecor{}, pdf.device, LaidOutReport::Count::AsAsked);
    ASSERT_GT(counted.pageCount(), 12);

    CReportPreviewDlg dlg(asked, {});
    auto* count = dlg.findChild<QLabel*>(QStringLiteral("previewPageCount"));
    auto* number = dlg.findChild<QSpinBox*>(QStringLiteral("previewPageNumber"));
    ASSERT_TRUE(count && number);
    // Open on the first window only: more pages may follow.
    EXPECT_FALSE(asked.counted());
    EXPECT_LT(asked.pagesKnown(), counted.pageCount());
    EXPECT_EQ(count->text(), QStringLiteral(" / %1+ ").arg(asked.pagesKnown()));

    EXPECT_TRUE(QTest::qWaitFor([&] { return asked.counted(); }, 60000));
    EXPECT_EQ(count->text(), QStringLiteral(" / %1 ").arg(counted.pageCount()));
    EXPECT_EQ(number->maximum(), counted.pageCount());
    EXPECT_EQ(asked.pageStarts(), counted.pageStarts());

    // The last page, painted from its own window, as the counted layout paints it.
    dlg.showPage(counted.pageCount());
    EXPECT_EQ(dlg.page(), counted.pageCount());
    const QImage last = shown(dlg);
    CReportPreviewDlg reference(counted, {});
    reference.showPage(counted.pageCount());
    EXPECT_EQ(shown(reference), last);
}

// Asked for a page past those laid out, the preview lays out up to it.
TEST_F(ReportPreview, APageFarAheadIsLaidOutWhenAskedFor) {
    const LaidOutReport asked(*text, format, PageDecor{}, pdf.device, LaidOutReport::Count::AsAsked);
    CReportPreviewDlg dlg(asked, {});
    const int far = asked.pagesKnown() + 5;
    dlg.showPage(far);
    EXPECT_EQ(dlg.page(), far);
    EXPECT_GE(asked.pagesKnown(), far);
}

namespace {

// Runs each work as the blocking waiter does, cancelling it first when
// asked, and grabs the page shown while the worker runs.
class WatchingWaiter : public platform::WorkWaiter {
public:
    WatchingWaiter(CReportPreviewDlg& dlg, bool cancel) : m_dlg(dlg), m_cancel(cancel) {
        m_old = platform::setWorkWaiter(this);
    }
    ~WatchingWaiter() override { platform::setWorkWaiter(m_old); }
    void run(platform::LongTask& task) override {
        labels << task.label();
        if (m_cancel) task.cancel();
        task.start();
        during = shown(m_dlg);
        task.waitBlocking();
    }
    QStringList labels;
    QImage during;

private:
    CReportPreviewDlg& m_dlg;
    bool m_cancel;
    platform::WorkWaiter* m_old;
};

}  // namespace

// End and Print before the count is whole count the rest as long work, the
// page shown meanwhile a picture of itself; cancelled, the preview stays
// where it was and counts on between events.
TEST_F(ReportPreview, EndAndPrintCountTheRestAsLongWork) {
    const struct Case {
        const char* name;
        bool print, cancel;
    } cases[] = {{"End", false, false}, {"End cancelled", false, true},
                 {"Print", true, false}, {"Print cancelled", true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const LaidOutReport asked(*text, format, PageDecor{}, pdf.device, LaidOutReport::Count::AsAsked);
        int printed = 0;
        bool countedWhenPrinted = false;
        CReportPreviewDlg dlg(asked, [&] {
            ++printed;
            countedWhenPrinted = asked.counted();
        });
        auto* count = dlg.findChild<QLabel*>(QStringLiteral("previewPageCount"));
        auto* print = dlg.findChild<QAction*>(QStringLiteral("actionPreviewPrint"));
        ASSERT_TRUE(count && print);
        ASSERT_FALSE(asked.counted());
        const QImage first = shown(dlg);
        {
            WatchingWaiter waiter(dlg, c.cancel);
            if (c.print)
                print->trigger();
            else
                QTest::keyClick(&dlg, Qt::Key_End);
            EXPECT_EQ(waiter.labels, QStringList{QStringLiteral("Counting the pages...")});
            EXPECT_EQ(waiter.during, first);
        }
        if (c.cancel) {
            EXPECT_EQ(dlg.page(), 1);
            EXPECT_EQ(printed, 0);
            EXPECT_FALSE(asked.counted());
            EXPECT_EQ(count->text(), QStringLiteral(" / %1+ ").arg(asked.pagesKnown()));
            EXPECT_TRUE(QTest::qWaitFor([&] { return asked.counted(); }, 60000));
        } else {
            EXPECT_TRUE(asked.counted());
            EXPECT_EQ(printed, c.print ? 1 : 0);
            EXPECT_EQ(countedWhenPrinted, c.print);
            EXPECT_EQ(dlg.page(), c.print ? 1 : counted.pageCount());
        }
        EXPECT_EQ(count->text(), QStringLiteral(" / %1 ").arg(counted.pageCount()));
        EXPECT_EQ(asked.pageStarts(), counted.pageStarts());
    }
}

// Home and End, with Ctrl or without, go to the first and the last page
// (counting the rest first); in the page number they edit the number.
TEST_F(ReportPreview, HomeAndEndGoToTheFirstAndLastPage) {
    CReportPreviewDlg dlg(counted, {});
    dlg.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dlg, 5000));
    dlg.showPage(3);
    const struct Case {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int page;
    } cases[] = {{Qt::Key_End, Qt::NoModifier, counted.pageCount()},
                 {Qt::Key_Home, Qt::NoModifier, 1},
                 {Qt::Key_End, Qt::ControlModifier, counted.pageCount()},
                 {Qt::Key_Home, Qt::ControlModifier, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(QKeySequence(c.key | c.modifiers).toString().toStdString());
        QTest::keyClick(dlg.focusWidget() ? dlg.focusWidget() : &dlg, c.key, c.modifiers);
        EXPECT_EQ(dlg.page(), c.page);
    }
    auto* number = dlg.findChild<QSpinBox*>(QStringLiteral("previewPageNumber"));
    number->setFocus();
    QTest::keyClick(number, Qt::Key_End);
    EXPECT_EQ(dlg.page(), 1);
}

// After a print dialog was cancelled, the keys act on the preview again
// at once (the print dialog is a window of its own, which takes the keys).
TEST_F(ReportPreview, KeysActAfterACancelledPrint) {
    QDialog* printDialog = nullptr;
    CReportPreviewDlg dlg(counted, [&] {
        QDialog d(&dlg);
        printDialog = &d;
        d.show();
        (void)QTest::qWaitForWindowActive(&d, 5000);
        d.reject();
        printDialog = nullptr;
    });
    dlg.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dlg, 5000));
    dlg.findChild<QAction*>(QStringLiteral("actionPreviewPrint"))->trigger();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&dlg, 5000));
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    EXPECT_EQ(QApplication::focusWidget()->window(), &dlg);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_End);
    EXPECT_EQ(dlg.page(), counted.pageCount());
}

// Every button of the toolbar, the one for commands that do not fit too,
// and the page number have a name a screen reader says.
TEST_F(ReportPreview, EveryToolbarButtonIsNamed) {
    CReportPreviewDlg dlg(counted, {});
    dlg.show();
    QList<QWidget*> controls;
    for (QAbstractButton* b : dlg.findChildren<QAbstractButton*>()) controls << b;
    controls << dlg.findChild<QSpinBox*>(QStringLiteral("previewPageNumber"));
    ASSERT_GT(controls.size(), 8);
    for (QWidget* b : controls) {
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(b);
        ASSERT_NE(a, nullptr);
        EXPECT_FALSE(a->text(QAccessible::Name).isEmpty()) << b->metaObject()->className() << " "
                                                           << b->objectName().toStdString();
    }
}

namespace {
// The rows of the page's first ink from its top: the header line's height.
int firstInkHeight(const QImage& page) {
    const QImage g = page.convertToFormat(QImage::Format_Grayscale8);
    int top = -1;
    for (int y = 0; y < g.height(); ++y) {
        const uchar* row = g.constScanLine(y);
        const bool ink = std::any_of(row, row + g.width(), [](uchar v) { return v < 160; });
        if (ink && top < 0) top = y;
        if (!ink && top >= 0) return y - top;
    }
    return 0;
}
}  // namespace

// The header line reads at the screen's size as on the paper: its letters
// as high as the zoom makes 8 points, not a smudge of a few pixels.
TEST_F(ReportPreview, TheHeaderLineIsReadableAtEveryZoom) {
    PageDecor decor;
    decor.headerText = QStringLiteral("HEADER ORDER 1234 CUSTOMER");
    const LaidOutReport laid(*text, format, decor, pdf.device);
    CReportPreviewDlg dlg(laid, {});
    dlg.setZoom(1);
    test::saveShot(dlg, "i70-preview-header-100.png");
    const int atOne = firstInkHeight(shown(dlg));
    dlg.setZoom(2);
    const int atTwo = firstInkHeight(shown(dlg));
    // 8 points at the screen's resolution: its capitals most of that.
    const double points = 8 * dlg.logicalDpiY() / 72.0;
    EXPECT_GE(atOne, 0.5 * points);
    EXPECT_LE(atOne, 1.5 * points);
    EXPECT_NEAR(atTwo, 2 * atOne, 0.3 * atOne);
}
