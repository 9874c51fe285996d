// The report window shows its report as pages painted off the window's
// thread: the first at once, the rest as they come into sight, without the
// whole text laid out for the screen; their text is selected and copied.
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMdiArea>
#include <QMimeData>
#include <QPageSetupDialog>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPrinter>
#include <QScrollBar>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>

#include <gtest/gtest.h>

#include "../FakeReportHost.h"
#include "PagesShown.h"
#include "platform/ui/WidgetServices.h"
#include "reports/ui/ReportPagesView.h"
#include "reports/ui/ReportView.h"
#include "support/DialogScript.h"
#include "support/LongWorkFakes.h"
#include "support/Shots.h"

namespace qel {
namespace {

// A report of as many pages as it is asked for: a paragraph each, every
// one after the first on a page of its own.
class PagesRecipe : public ReportRecipe {
public:
    explicit PagesRecipe(int pages) : m_pages(pages) {}
    QString templateName() const override { return QString(); }
    ReportFormat format() const override {
        ReportFormat f;
        f.reportNote = false;  // a page more
        return f;
    }
    ReportId reportId() const override { return ReportId::Quotation; }
    bool fill(CQEL2022Doc& doc, const ReportOrder&, ReportMessages&) override {
        QTextCursor at(&doc.text());
        QTextBlockFormat next;
        next.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
        at.insertText(QStringLiteral("Page 1 of the long report"));
        for (int i = 2; i <= m_pages; ++i) {
            at.insertBlock(next);
            at.insertText(QStringLiteral("Page %1 of the long report").arg(i));
        }
        return true;
    }

private:
    int m_pages;
};

// Cancel pressed once the work had taken its last step, while its progress
// still showed: the work ends as finished, then is cancelled.
class CancelledAtTheEnd : public platform::WorkWaiter {
public:
    CancelledAtTheEnd() : m_old(platform::setWorkWaiter(this)) {}
    ~CancelledAtTheEnd() override { platform::setWorkWaiter(m_old); }
    void run(platform::LongTask& task) override {
        task.start();
        task.waitBlocking();
        task.cancel();
        ++runs;
    }
    int runs = 0;

private:
    platform::WorkWaiter* m_old;
};

class ReportPages : public testing::Test {
protected:
    ReportPages() {
        host.putTemplate(QStringLiteral("TestView.rtf"), test::reportFixture(QStringLiteral("rows.rtf")));
        host.addOrder(QStringLiteral("12"));
        host.current = QStringLiteral("12");
        area.resize(900, 700);
        area.show();
    }
    CReportView* openView(std::unique_ptr<ReportRecipe> recipe) {
        auto* view = new CReportView(host, std::move(recipe));
        frame = CChildFrame::open(area, view);
        return view;
    }
    // Where a line's character lies in the view's viewport.
    static QPoint pointOf(const CReportPagesView& pages, int page, const PageLine& line, int pos) {
        const QPointF onPage(line.xOf(pos), line.rect.center().y());
        return pages.pageRect(page).topLeft() + (onPage * pages.scale()).toPoint();
    }
    static const PageLine* lineWith(const PageShot& shot, const QString& text) {
        for (const PageLine& l : shot.text.lines)
            if (l.text.contains(text)) return &l;
        return nullptr;
    }

    test::ScriptedMessages messages;
    test::ManualTimers timers;
    test::FakeReportHost host;
    QMdiArea area;
    QPointer<CChildFrame> frame;
};

// Counted, not timed: the window shows page 1 of 3,000 with one window laid
// out for the screen, and the last page with one more.
TEST_F(ReportPages, AReportOfThousandsOfPagesShowsItsFirstWithoutLayingOutTheRest) {
    CReportView* view = openView(std::make_unique<PagesRecipe>(3000));
    CReportPagesView& pages = *view->pagesView();
    ASSERT_EQ(pages.pageCount(), 3000);
    EXPECT_TRUE(pages.isPainted(1));
    EXPECT_EQ(test::shownText(pages, 1), QStringLiteral("Page 1 of the long report"));
    EXPECT_EQ(pages.windowLayouts(), 1);

    pages.setFocus();
    QTest::keyClick(&pages, Qt::Key_End);
    EXPECT_EQ(pages.lastPageInSight(), 3000);
    ASSERT_TRUE(test::waitPainted(pages, 3000));
    EXPECT_EQ(test::shownText(pages, 3000), QStringLiteral("Page 3000 of the long report"));
    // The last page and at most the one before it: one window each here.
    EXPECT_LE(pages.windowLayouts(), 3);
    QTest::keyClick(&pages, Qt::Key_Home);
    EXPECT_EQ(pages.firstPageInSight(), 1);
    EXPECT_TRUE(pages.isPainted(1));
    EXPECT_TRUE(messages.shown.isEmpty());
}

// Ctrl+A and Ctrl+C copy the whole report; a drag over a line copies what
// it passed, Shift+click extends it, a double click takes a word.
TEST_F(ReportPages, TheTextIsSelectedAndCopied) {
    CReportView* view = openView(std::make_unique<test::RowsRecipe>(5));
    CReportPagesView& pages = *view->pagesView();
    ASSERT_TRUE(pages.isPainted(1));
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    pages.setFocus();
    QTest::keyClick(&pages, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(&pages, Qt::Key_C, Qt::ControlModifier);
    const QString all = clipboard->text();
    for (const char* word : {"Customer: Acme Windows Ltd", "Line 0001", "Aluminium profile number 5", "Total:"})
        EXPECT_TRUE(all.contains(QLatin1String(word))) << word << "\n" << all.toStdString();
    ASSERT_NE(clipboard->mimeData(), nullptr);
    EXPECT_TRUE(clipboard->mimeData()->hasHtml());

    const PageShot& shot = *pages.shot(1);
    const PageLine* line = lineWith(shot, QStringLiteral("Aluminium profile number 2"));
    ASSERT_NE(line, nullptr);
    const int from = line->from + int(line->text.indexOf(QStringLiteral("profile")));
    QTest::mousePress(pages.viewport(), Qt::LeftButton, {}, pointOf(pages, 1, *line, from));
    QTest::mouseMove(pages.viewport(), pointOf(pages, 1, *line, line->end()));
    QTest::mouseRelease(pages.viewport(), Qt::LeftButton, {}, pointOf(pages, 1, *line, line->end()));
    EXPECT_EQ(pages.selectionStart(), from);
    EXPECT_EQ(pages.selectionEnd(), line->end());
    pages.copy();
    EXPECT_EQ(clipboard->text(), QStringLiteral("profile number 2"));

    const PageLine* code = lineWith(shot, QStringLiteral("Line 0004"));
    ASSERT_NE(code, nullptr);
    QTest::mouseClick(pages.viewport(), Qt::LeftButton, Qt::ShiftModifier, pointOf(pages, 1, *code, code->end()));
    EXPECT_EQ(pages.selectionStart(), from);
    EXPECT_EQ(pages.selectionEnd(), code->end());

    QTest::mouseDClick(pages.viewport(), Qt::LeftButton, {}, pointOf(pages, 1, *line, from + 2));
    pages.copy();
    EXPECT_EQ(clipboard->text(), QStringLiteral("profile"));
    test::saveShot(*frame, "i70-report-selection.png");
}

// As the old window let it: a caret placed with the mouse or the keys, the
// arrows, Page Down and Ctrl+End moving it, Shift selecting, Ctrl+C copying.
TEST_F(ReportPages, TheTextIsSelectedWithTheKeys) {
    CReportView* view = openView(std::make_unique<test::RowsRecipe>(60));
    CReportPagesView& pages = *view->pagesView();
    ASSERT_GE(pages.pageCount(), 2);
    ASSERT_TRUE(pages.isPainted(1));
    QClipboard* clipboard = QGuiApplication::clipboard();
    pages.setFocus();
    const PageShot& shot = *pages.shot(1);
    const PageLine* first = lineWith(shot, QStringLiteral("Line 0001"));
    const PageLine* second = lineWith(shot, QStringLiteral("Line 0002"));
    ASSERT_TRUE(first && second);
    const auto copied = [&] {
        clipboard->clear();
        QTest::keyClick(&pages, Qt::Key_C, Qt::ControlModifier);
        return clipboard->text();
    };
    // The line of the page whose text holds the caret.
    const auto caretLine = [&]() -> QString {
        for (int page = pages.firstPageInSight(); page <= pages.lastPageInSight(); ++page)
            if (const PageShot* s = pages.isPainted(page) ? pages.shot(page) : nullptr)
                for (const PageLine& l : s->text.lines)
                    if (pages.caret() >= l.from && pages.caret() <= l.end()) return l.text;
        return QString();
    };

    QTest::mouseClick(pages.viewport(), Qt::LeftButton, {}, pointOf(pages, 1, *first, first->from));
    EXPECT_EQ(pages.caret(), first->from);
    for (int i = 0; i < 4; ++i) QTest::keyClick(&pages, Qt::Key_Right, Qt::ShiftModifier);
    EXPECT_EQ(copied(), QStringLiteral("Line"));
    QTest::keyClick(&pages, Qt::Key_Right);
    EXPECT_EQ(pages.selectionStart(), pages.selectionEnd()) << "a move without Shift drops the selection";
    QTest::keyClick(&pages, Qt::Key_Left);
    for (int i = 0; i < 4; ++i) QTest::keyClick(&pages, Qt::Key_Left);
    EXPECT_EQ(pages.caret(), first->from);

    // Down to the next row's first cell: in a table the cells between, as
    // Qt selects them (here a column of two).
    QTest::keyClick(&pages, Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(pages.caret(), second->from);
    EXPECT_EQ(copied().trimmed(), QStringLiteral("Line 0001\nLine 0002"));
    test::saveShot(*frame, "i70-report-keyboard-selection.png");
    QTest::keyClick(&pages, Qt::Key_Up, Qt::ShiftModifier);
    EXPECT_EQ(pages.selectionStart(), pages.selectionEnd());

    // A screen down: the caret on a row further on, still in sight.
    QTest::keyClick(&pages, Qt::Key_PageDown, Qt::ShiftModifier);
    const QString reached = caretLine();
    ASSERT_TRUE(reached.startsWith(QStringLiteral("Line 00"))) << reached.toStdString();
    EXPECT_GT(reached.mid(5).toInt(), 10);
    const QString screen = copied().trimmed();
    EXPECT_TRUE(screen.startsWith(QStringLiteral("Line 0001"))) << screen.toStdString();
    EXPECT_TRUE(screen.contains(QStringLiteral("Line 0010")));

    // To the end of the report, from the same start.
    QTest::keyClick(&pages, Qt::Key_End, Qt::ShiftModifier | Qt::ControlModifier);
    EXPECT_EQ(pages.selectionStart(), first->from);
    EXPECT_EQ(pages.selectionEnd(), pages.images()->textEnd());
    EXPECT_EQ(pages.lastPageInSight(), pages.pageCount());
    // Out of the table: the whole table, as Qt selects it, and what follows.
    const QString rest = copied();
    EXPECT_TRUE(rest.contains(QStringLiteral("Line 0001")));
    EXPECT_TRUE(rest.contains(QStringLiteral("Line 0060")) && rest.contains(QStringLiteral("Total:")));
    QTest::keyClick(&pages, Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(pages.caret(), 0);
    EXPECT_EQ(pages.selectionStart(), pages.selectionEnd());
    EXPECT_EQ(pages.firstPageInSight(), 1);
}

// A Cancel at the hand-over, the build's very last step, leaves no window;
// on a rebuild it keeps the report shown.
TEST_F(ReportPages, ACancelAtTheHandOverLeavesNothingOfTheWork) {
    int steps = 0;
    {
        test::CancellingWaiter waiter({});
        CReportView* view = openView(std::make_unique<test::RowsRecipe>(120));
        ASSERT_FALSE(frame.isNull());
        ASSERT_EQ(waiter.labels, QStringList{QStringLiteral("Building the report...")});
        steps = waiter.steps.value(0);
        ASSERT_GE(steps, 2);
        EXPECT_TRUE(view->pagesView()->isPainted(1));
        const PageImages* shown = view->pagesView()->images();

        // The rebuild of Insert Note, cancelled at its last step.
        test::CancellingWaiter cancelling({QStringLiteral("Building the report...")}, steps - 1);
        host.notes = {QStringLiteral("Deliver to rear")};
        test::ModalScript script([&](QDialog& d) {
            d.findChild<QPlainTextEdit*>(QStringLiteral("noteEdit"))->setPlainText(QStringLiteral("new note"));
            return int(QDialog::Accepted);
        });
        view->action(ReportCommand::InsertNote)->trigger();
        EXPECT_EQ(cancelling.steps.value(0), steps - 1);
        EXPECT_EQ(view->pagesView()->images(), shown);
        EXPECT_FALSE(test::shownText(*view).contains(QStringLiteral("new note")));
        EXPECT_FALSE(view->document().plainText().contains(QStringLiteral("new note")));
        frame->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    {
        test::CancellingWaiter cancelling({QStringLiteral("Building the report...")}, steps - 1);
        openView(std::make_unique<test::RowsRecipe>(120));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(cancelling.steps.value(0), steps - 1);
        EXPECT_TRUE(frame.isNull());
        EXPECT_TRUE(area.subWindowList().isEmpty());
    }
    // Pressed after the last step, before the window took the report over.
    CancelledAtTheEnd late;
    openView(std::make_unique<test::RowsRecipe>(120));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(late.runs, 1);
    EXPECT_TRUE(frame.isNull());
    EXPECT_TRUE(area.subWindowList().isEmpty());
    EXPECT_TRUE(messages.shown.isEmpty()) << messages.shown.join('|').toStdString();
}

// Print Setup on another paper lays the shown pages out on it.
TEST_F(ReportPages, PrintSetupShowsThePagesOnThePrintersPaper) {
    CReportView* view = openView(std::make_unique<test::RowsRecipe>(150));
    CReportPagesView& pages = *view->pagesView();
    const int portrait = pages.pageCount();
    ASSERT_GT(pages.pageRect(1).height(), pages.pageRect(1).width());
    {
        test::ModalScript script([&](QDialog& d) {
            auto* setup = qobject_cast<QPageSetupDialog*>(&d);
            EXPECT_NE(setup, nullptr);
            if (!setup) return int(QDialog::Rejected);
            setup->printer()->setPageSize(QPageSize(QPageSize::A4));
            setup->printer()->setPageOrientation(QPageLayout::Landscape);
            return int(QDialog::Accepted);
        });
        view->action(ReportCommand::PrintSetup)->trigger();
    }
    EXPECT_LT(pages.pageRect(1).height(), pages.pageRect(1).width());
    EXPECT_GT(pages.pageCount(), portrait);
    EXPECT_TRUE(pages.isPainted(1));
    EXPECT_TRUE(test::shownText(pages).contains(QStringLiteral("Line 0001")));
}

}  // namespace
}  // namespace qel
