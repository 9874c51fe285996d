// Our own layout of plain windows against Qt's layout of the same text:
// every block's place, every line's place, start, length and width, each
// table's frame and the document's size equal to the 1/64 unit, on
// generated texts (long tables with heading rows, spans, centred cells,
// paragraphs of several lines, pictures, margins, an empty first paragraph
// in a larger font, a forced break) and on the windows of the sample table
// reports, at two page sizes. What it does not lay out stays Qt's.
#include <QAbstractTextDocumentLayout>
#include <QImage>
#include <QPdfWriter>
#include <QBuffer>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <QTextList>
#include <QTextTable>
#include <QUrl>

#include <gtest/gtest.h>

#include <functional>
#include <span>
#include <memory>
#include <string>

#include "../ReportTestUtil.h"
#include "../SampleReports.h"
#include "reports/HeadlessReport.h"
#include "reports/pages/PageFlowLayout.h"
#include "reports/pages/PageWindows.h"
#include "reports/ReportKinds.h"

using namespace qel;
using qel::pages::PageFlowLayout;

namespace {

struct Page {
    const char* name;
    double textWidthInches;
};
constexpr Page kPages[] = {{"A4", 7.27}, {"A5", 4.83}};
constexpr Page kPapers[] = {{"A4", 8.27}, {"A5", 5.83}};  // whole widths

// A copy of the text as a window's copy is made: its first block keeps its
// own character format, and its pictures.
std::unique_ptr<QTextDocument> copyOf(const QTextDocument& text) {
    std::unique_ptr<QTextDocument> doc(text.clone());
    QTextCursor(doc.get()).setBlockCharFormat(text.begin().charFormat());
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat f = it.fragment().charFormat();
            if (!f.isImageFormat()) continue;
            const QUrl url(f.toImageFormat().name());
            doc->addResource(QTextDocument::ImageResource, url, text.resource(QTextDocument::ImageResource, url));
        }
    return doc;
}

void layOut(QTextDocument& doc, bool own, QPaintDevice& device, double width) {
    doc.setPageSize(QSizeF(0, 0));
    if (own) PageFlowLayout::install(doc);
    doc.documentLayout()->setPaintDevice(&device);
    doc.setTextWidth(width);
    (void)doc.documentLayout()->documentSize();
}

QString rect(const QRectF& r) {
    return QStringLiteral("%1,%2 %3x%4").arg(r.x() * 64).arg(r.y() * 64).arg(r.width() * 64).arg(r.height() * 64);
}

// Everything of the layout that the page engine reads, one line each.
QStringList geometry(QTextDocument& doc) {
    QAbstractTextDocumentLayout& layout = *doc.documentLayout();
    QStringList out;
    out << QStringLiteral("size %1").arg(rect(QRectF(QPointF(), layout.documentSize())));
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        const QTextLayout* tl = b.layout();
        out << QStringLiteral("block %1 %2 at %3").arg(b.position()).arg(rect(layout.blockBoundingRect(b)))
                   .arg(rect(QRectF(tl->position(), QSizeF())));
        for (int i = 0; i < tl->lineCount(); ++i) {
            const QTextLine l = tl->lineAt(i);
            out << QStringLiteral("  line %1+%2 %3 width %4 natural %5")
                       .arg(l.textStart())
                       .arg(l.textLength())
                       .arg(rect(l.rect()))
                       .arg(l.width() * 64)
                       .arg(l.naturalTextWidth() * 64);
        }
    }
    for (QTextFrame* f : doc.rootFrame()->childFrames())
        out << QStringLiteral("frame %1 %2").arg(f->firstPosition()).arg(rect(layout.frameBoundingRect(f)));
    return out;
}

std::string firstDifference(const QStringList& want, const QStringList& got) {
    for (qsizetype i = 0; i < std::min(want.size(), got.size()); ++i)
        if (want[i] != got[i])
            return "entry " + std::to_string(i) + ": Qt " + want[i].toStdString() + " / own " + got[i].toStdString();
    if (want.size() != got.size()) return "entries: Qt " + std::to_string(want.size()) + " / own " + std::to_string(got.size());
    return {};
}

// The text laid out by Qt and by ours on the device at the page sizes.
void expectQtsGeometry(const QTextDocument& text, QPaintDevice& device, std::span<const Page> pages = kPages) {
    ASSERT_TRUE(PageFlowLayout::covers(text));
    for (const Page& page : pages) {
        SCOPED_TRACE(page.name);
        const double width = page.textWidthInches * device.logicalDpiX();
        auto byQt = copyOf(text);
        auto byUs = copyOf(text);
        layOut(*byQt, false, device, width);
        layOut(*byUs, true, device, width);
        auto* own = qobject_cast<PageFlowLayout*>(byUs->documentLayout());
        ASSERT_NE(own, nullptr);
        EXPECT_TRUE(own->laidOut());
        EXPECT_EQ(firstDifference(geometry(*byQt), geometry(*byUs)), "");
    }
}

QTextTableCellFormat bordered(double width) {
    QTextTableCellFormat f;
    f.setBorder(width);
    f.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
    f.setBorderBrush(Qt::black);
    f.setLeftPadding(3);
    f.setRightPadding(3);
    f.setTopPadding(1);
    f.setBottomPadding(1);
    return f;
}

// What the table reports hold: long collapsed tables with heading rows,
// fixed and percentage columns, spans, centred cells, paragraphs of several
// lines, pictures, paragraphs with margins between them.
void fillTables(QTextDocument& doc, int rows) {
    doc.setDefaultFont(QFont(QStringLiteral("DejaVu Sans"), 9));
    doc.addResource(QTextDocument::ImageResource, QUrl(QStringLiteral("pic")), test::solidImage(120, 80, Qt::darkGreen));
    QTextCursor c(&doc);
    QTextCharFormat large;
    large.setFontPointSize(14);
    c.setBlockCharFormat(large);  // an empty first paragraph in a larger font
    QTextBlockFormat spaced;
    spaced.setTopMargin(6);
    spaced.setBottomMargin(4);
    spaced.setAlignment(Qt::AlignHCenter);
    spaced.setLineHeight(120, QTextBlockFormat::ProportionalHeight);
    c.insertBlock(spaced, QTextCharFormat());
    c.insertText(QStringLiteral("Glass schedule for the order, centred, with margins above and below it"));

    QTextTableFormat tf;
    tf.setBorderCollapse(true);
    tf.setBorder(0);
    tf.setCellPadding(0);
    tf.setCellSpacing(0);
    tf.setHeaderRowCount(2);
    tf.setColumnWidthConstraints({QTextLength(QTextLength::FixedLength, 60), QTextLength(QTextLength::FixedLength, 160),
                                  QTextLength(QTextLength::FixedLength, 90), QTextLength(QTextLength::FixedLength, 70)});
    QTextTable* t = c.insertTable(rows, 4, tf);
    t->mergeCells(0, 0, 1, 4);  // a heading across the table
    t->mergeCells(5, 2, 3, 1);  // a cell down three rows
    t->mergeCells(9, 0, 1, 2);
    for (int r = 0; r < rows; ++r)
        for (int col = 0; col < 4; ++col) {
            QTextTableCell cell = t->cellAt(r, col);
            if (cell.row() != r || cell.column() != col) continue;
            QTextTableCellFormat f = bordered(r < 2 ? 1.0 : 0.5);
            if (col == 3) f.setVerticalAlignment(QTextCharFormat::AlignMiddle);
            if (r % 7 == 3 && col == 2) f.setVerticalAlignment(QTextCharFormat::AlignBottom);
            cell.setFormat(f);
            QTextCursor in = cell.firstCursorPosition();
            if (r == 0) {
                in.insertText(QStringLiteral("Heading across the table"));
            } else if (col == 1 && r % 3 == 0) {
                in.insertText(QStringLiteral("Room %1 with a long description that wraps onto a second line").arg(r));
                QTextBlockFormat right;
                right.setAlignment(Qt::AlignRight);
                in.insertBlock(right);
                in.insertText(QStringLiteral("second paragraph %1").arg(r));
            } else if (col == 1 && r % 13 == 5) {
                // An item card: a table of its own in the cell.
                in.insertText(QStringLiteral("Card %1").arg(r));
                QTextTableFormat card;
                card.setBorderCollapse(true);
                card.setBorder(0);
                card.setColumnWidthConstraints(
                    {QTextLength(QTextLength::FixedLength, 50), QTextLength(QTextLength::FixedLength, 80)});
                QTextTable* inner = in.insertTable(2, 2, card);
                for (int k = 0; k < 4; ++k) {
                    QTextTableCell ic = inner->cellAt(k / 2, k % 2);
                    ic.setFormat(bordered(0.5));
                    ic.firstCursorPosition().insertText(QStringLiteral("W %1 x H %2").arg(600 + k).arg(900 + r));
                }
            } else if (col == 2 && r % 11 == 4) {
                QTextImageFormat pic;
                pic.setName(QStringLiteral("pic"));
                in.insertImage(pic);
            } else {
                in.insertText(QStringLiteral("%1.%2").arg(r).arg(col * 1234.5, 0, 'f', 2));
            }
        }
    c.movePosition(QTextCursor::End);
    QTextBlockFormat between;
    between.setTopMargin(12);
    between.setBottomMargin(8);
    between.setLeftMargin(20);
    between.setIndent(1);
    between.setTextIndent(10);
    c.insertBlock(between);
    c.insertText(QStringLiteral("A note between the tables with an indent and margins, long enough to wrap "
                                "onto further lines at the narrower page, and then some more words."));
    QTextBlockFormat forced;
    forced.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
    c.insertBlock(forced);
    c.insertText(QStringLiteral("After a forced break"));

    // Wider than the narrower page: Qt sizes it again from its text broken
    // anywhere, and keeps its set widths.
    QTextTableFormat wide = tf;
    wide.setHeaderRowCount(0);
    wide.setColumnWidthConstraints({QTextLength(QTextLength::FixedLength, 250), QTextLength(QTextLength::FixedLength, 250),
                                    QTextLength(QTextLength::FixedLength, 120)});
    QTextTable* w = c.insertTable(3, 3, wide);
    for (int k = 0; k < 9; ++k) {
        QTextTableCell cell = w->cellAt(k / 3, k % 3);
        cell.setFormat(bordered(0.5));
        cell.firstCursorPosition().insertText(QStringLiteral("Wide %1").arg(k));
    }
    c.movePosition(QTextCursor::End);
    c.insertBlock();
    QTextTableFormat pf = tf;
    pf.setHeaderRowCount(1);
    pf.setColumnWidthConstraints({QTextLength(QTextLength::PercentageLength, 30),
                                  QTextLength(QTextLength::PercentageLength, 70)});
    pf.setAlignment(Qt::AlignHCenter);
    QTextTable* p = c.insertTable(6, 2, pf);
    for (int r = 0; r < 6; ++r)
        for (int col = 0; col < 2; ++col) {
            QTextTableCell cell = p->cellAt(r, col);
            cell.setFormat(bordered(r == 0 ? 2.0 : 0.75));
            cell.firstCursorPosition().insertText(QStringLiteral("Total %1").arg((r + 1) * 98765432.1, 0, 'f', 2));
        }
}

std::unique_ptr<QTextDocument> generated(int rows) {
    auto doc = std::make_unique<QTextDocument>();
    doc->setDocumentMargin(0);  // as a window's copy
    fillTables(*doc, rows);
    return doc;
}

}  // namespace

TEST(PageFlowLayout, GeneratedTablesLieWhereQtLaysThem) {
    QBuffer sink;
    sink.open(QIODevice::WriteOnly);
    QPdfWriter pdf(&sink);
    QImage screen(10, 10, QImage::Format_RGB32);
    screen.setDotsPerMeterX(qRound(96 / 0.0254));
    screen.setDotsPerMeterY(qRound(96 / 0.0254));
    for (int rows : {12, 90}) {
        SCOPED_TRACE(rows);
        const auto doc = generated(rows);
        {
            SCOPED_TRACE("pdf");
            expectQtsGeometry(*doc, pdf);
        }
        {
            SCOPED_TRACE("96 dpi");
            expectQtsGeometry(*doc, screen);
        }
    }
}

// A paragraph split where a page begins (as painting does) is laid out again
// from there on, as Qt lays out the same text.
TEST(PageFlowLayout, FollowsEditsAfterItsLayout) {
    QBuffer sink;
    sink.open(QIODevice::WriteOnly);
    QPdfWriter pdf(&sink);
    const auto doc = generated(20);
    const double width = 6 * pdf.logicalDpiX();
    auto byQt = copyOf(*doc);
    auto byUs = copyOf(*doc);
    layOut(*byQt, false, pdf, width);
    layOut(*byUs, true, pdf, width);
    for (QTextDocument* d : {byQt.get(), byUs.get()}) {
        QTextCursor c(d);
        c.setPosition(d->begin().next().position() + 12);
        c.insertBlock();
        c.movePosition(QTextCursor::End);
        c.insertText(QStringLiteral(" and a last word"));
    }
    EXPECT_EQ(firstDifference(geometry(*byQt), geometry(*byUs)), "");
}

// A table without tables in its cells, whose cells are read paragraph by
// paragraph up to where the next cell begins: cells of none to three
// paragraphs in formats of their own, empty cells, a cell across two
// columns and one down three rows (after which the next cell in the text is
// in a later row), cells of two paddings.
TEST(PageFlowLayout, PlainTableCellsHoldTheirOwnParagraphs) {
    QBuffer sink;
    sink.open(QIODevice::WriteOnly);
    QPdfWriter pdf(&sink);
    QTextDocument doc;
    doc.setDocumentMargin(0);
    doc.setDefaultFont(QFont(QStringLiteral("DejaVu Sans"), 9));
    QTextTableFormat tf;
    tf.setBorderCollapse(true);
    tf.setBorder(0);
    tf.setCellPadding(0);
    tf.setCellSpacing(0);
    tf.setColumnWidthConstraints({QTextLength(QTextLength::FixedLength, 90), QTextLength(QTextLength::FixedLength, 140),
                                  QTextLength(QTextLength::FixedLength, 70)});
    QTextCursor c(&doc);
    c.insertText(QStringLiteral("Before the table"));
    c.insertBlock();
    const int rows = 9;
    QTextTable* t = c.insertTable(rows, 3, tf);
    t->mergeCells(1, 0, 1, 2);
    t->mergeCells(3, 2, 3, 1);
    QTextBlockFormat spaced;
    spaced.setTopMargin(5);
    spaced.setBottomMargin(3);
    spaced.setAlignment(Qt::AlignRight);
    QTextBlockFormat fixed;
    fixed.setLineHeight(20, QTextBlockFormat::FixedHeight);
    fixed.setLeftMargin(6);
    const QTextBlockFormat formats[] = {QTextBlockFormat(), spaced, fixed};
    for (int r = 0; r < rows; ++r)
        for (int col = 0; col < 3; ++col) {
            QTextTableCell cell = t->cellAt(r, col);
            if (cell.row() != r || cell.column() != col) continue;
            QTextTableCellFormat f = bordered(0.5);
            if ((r + col) % 2) f.setTopPadding(7);
            cell.setFormat(f);
            const int paragraphs = (r * 3 + col) % 4;  // none to three
            QTextCursor in = cell.firstCursorPosition();
            for (int i = 0; i < paragraphs; ++i) {
                if (i > 0) in.insertBlock(formats[std::size_t((r + i) % 3)]);
                in.insertText(QStringLiteral("Row %1 cell %2 paragraph %3 of some words").arg(r).arg(col).arg(i));
            }
        }
    c.movePosition(QTextCursor::End);
    c.insertText(QStringLiteral("After the table"));
    ASSERT_TRUE(t->childFrames().isEmpty());
    expectQtsGeometry(doc, pdf);
}

// Tab stops set by the document's default, by a paragraph's format, by
// both or by neither, in one text: each paragraph's lines keep their own
// (Qt gives every paragraph its format's, none where it sets none).
TEST(PageFlowLayout, EachParagraphKeepsItsOwnTabStops) {
    QBuffer sink;
    sink.open(QIODevice::WriteOnly);
    QPdfWriter pdf(&sink);
    for (const bool documentTabs : {false, true}) {
        SCOPED_TRACE(documentTabs ? "the document sets tab stops" : "the document sets none");
        QTextDocument doc;
        doc.setDocumentMargin(0);
        doc.setDefaultFont(QFont(QStringLiteral("DejaVu Sans"), 9));
        if (documentTabs) {
            QTextOption option = doc.defaultTextOption();
            option.setTabs({QTextOption::Tab(150, QTextOption::LeftTab), QTextOption::Tab(330, QTextOption::RightTab)});
            doc.setDefaultTextOption(option);
        }
        QTextBlockFormat tabbed;
        tabbed.setTabPositions({QTextOption::Tab(40, QTextOption::LeftTab), QTextOption::Tab(260, QTextOption::RightTab)});
        QTextCursor c(&doc);
        c.insertText(QStringLiteral("Pane\t1200\t980"));
        for (int i = 0; i < 6; ++i) {
            c.insertBlock(i % 2 ? QTextBlockFormat() : tabbed);
            c.insertText(QStringLiteral("Pane %1\t%2 x\t%3").arg(i).arg(1200 + i * 7).arg(980 - i * 3));
        }
        ASSERT_EQ(copyOf(doc)->defaultTextOption().tabs().isEmpty(), !documentTabs);
        expectQtsGeometry(doc, pdf);
    }
}

TEST(PageFlowLayout, LeavesToQtWhatItDoesNotLayOut) {
    struct Case {
        const char* what;
        std::function<void(QTextDocument&)> make;
    };
    const std::vector<Case> cases{
        {"list", [](QTextDocument& d) { QTextCursor(&d).insertList(QTextListFormat::ListDisc); }},
        {"variable column",
         [](QTextDocument& d) {
             QTextCursor(&d).insertTable(2, 2);
         }},
        {"nested table of variable columns",
         [](QTextDocument& d) {
             QTextTableFormat tf;
             tf.setColumnWidthConstraints({QTextLength(QTextLength::FixedLength, 100)});
             QTextTable* t = QTextCursor(&d).insertTable(1, 1, tf);
             t->cellAt(0, 0).firstCursorPosition().insertTable(1, 1);
         }},
        {"frame", [](QTextDocument& d) { QTextCursor(&d).insertFrame(QTextFrameFormat()); }},
        {"ruler",
         [](QTextDocument& d) {
             QTextBlockFormat f;
             f.setProperty(QTextFormat::BlockTrailingHorizontalRulerWidth, QTextLength(QTextLength::PercentageLength, 100));
             QTextCursor(&d).setBlockFormat(f);
         }},
        {"grid",
         [](QTextDocument& d) {
             QTextTableFormat tf;
             tf.setBorderCollapse(true);
             tf.setBorder(1);
             tf.setColumnWidthConstraints({QTextLength(QTextLength::FixedLength, 100)});
             QTextCursor(&d).insertTable(1, 1, tf);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QTextDocument doc;
        doc.setDocumentMargin(0);
        c.make(doc);
        EXPECT_FALSE(PageFlowLayout::covers(doc));
    }
    QTextDocument plain;
    plain.setDocumentMargin(0);
    QTextTableFormat tf;
    tf.setColumnWidthConstraints({QTextLength(QTextLength::FixedLength, 100)});
    QTextCursor(&plain).insertTable(1, 1, tf);
    EXPECT_TRUE(PageFlowLayout::covers(plain));

    // A table wider than its room: Qt sizes its columns again from its text
    // broken anywhere. Where everything fits its column (words are broken
    // anywhere) it is ours; a picture wider than its column widens it, and
    // ours gives up for Qt's.
    QBuffer sink;
    sink.open(QIODevice::WriteOnly);
    QPdfWriter pdf(&sink);
    for (const bool fits : {false, true}) {
        SCOPED_TRACE(fits ? "fits" : "too wide");
        QTextDocument doc;
        doc.setDocumentMargin(0);
        doc.setDefaultFont(QFont(QStringLiteral("DejaVu Sans"), 9));
        QTextTableFormat wide;
        wide.setBorder(0);  // a separated table's own border is Qt's to draw
        wide.setColumnWidthConstraints({QTextLength(QTextLength::FixedLength, 40), QTextLength(QTextLength::FixedLength, 400)});
        QTextTable* t = QTextCursor(&doc).insertTable(1, 2, wide);
        doc.addResource(QTextDocument::ImageResource, QUrl(QStringLiteral("pic")), test::solidImage(120, 20, Qt::red));
        QTextCursor in = t->cellAt(0, 0).firstCursorPosition();
        if (fits) {
            in.insertText(QStringLiteral("Unbreakablewordhere"));
        } else {
            QTextImageFormat pic;
            pic.setName(QStringLiteral("pic"));
            in.insertImage(pic);
        }
        ASSERT_TRUE(PageFlowLayout::covers(doc));
        auto byUs = copyOf(doc);
        layOut(*byUs, true, pdf, 3 * pdf.logicalDpiX());
        EXPECT_EQ(qobject_cast<PageFlowLayout*>(byUs->documentLayout())->laidOut(), fits);
        if (fits) expectQtsGeometry(doc, pdf, std::span(&kPages[1], 1));
        // The page engine's window of it: ours where it lays it out, else Qt's.
        pages::PageGeometry g;
        g.measure = &pdf;
        g.dpiX = pdf.logicalDpiX();
        g.dpiY = pdf.logicalDpiY();
        g.textWidth = 3 * g.dpiX;
        g.pageHeight = 9 * g.dpiY;
        pages::PageWindows windows(doc, g, false);
        ASSERT_TRUE(windows.reach(1));
        const QTextDocument* window = windows.page(1).doc;
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(qobject_cast<PageFlowLayout*>(window->documentLayout()) != nullptr, fits);
        EXPECT_GT(window->documentLayout()->documentSize().height(), 0);
    }
}

// The windows of the sample table reports, as the page engine cuts them:
// laid out by ours where it covers them (glass and labels at least), each
// exactly where Qt lays it out.
TEST(PageFlowLayout, SampleReportWindowsLieWhereQtLaysThem) {
    test::SampleReports data;
    ASSERT_TRUE(data.open()) << data.error.toStdString();
    app::WorkspaceReportHost& host = *data.host;
    QBuffer sink;
    sink.open(QIODevice::WriteOnly);
    QPdfWriter pdf(&sink);
    const QStringList kinds{"glass", "indglass", "detail", "uvalue-indv", "sales", "labels", "delivery", "workorder", "uvalue"};
    for (const ReportKind& entry : reportKinds()) {
        const QString name = QString::fromLatin1(entry.name);
        if (!kinds.contains(name)) continue;
        SCOPED_TRACE(name.toStdString());
        const HeadlessReport report = buildHeadlessReport(host, entry, QStringLiteral("1"));
        ASSERT_EQ(report.status, HeadlessReport::Built);
        const QTextDocument& text = report.doc->text();
        const ReportFormat format = report.recipe->format();
        const double margins = (format.marginsTwips.left() + format.marginsTwips.right()) / 1440.0;
        int own = 0, pagesSeen = 0;
        for (const Page& paper : kPapers) {
            SCOPED_TRACE(paper.name);
            const Page size{paper.name, paper.textWidthInches - margins};
            pages::PageGeometry g;
            g.measure = &pdf;
            g.dpiX = pdf.logicalDpiX();
            g.dpiY = pdf.logicalDpiY();
            g.textWidth = size.textWidthInches * g.dpiX;
            g.pageHeight = std::min(format.pageHeightInches, size.textWidthInches * 1.3) * g.dpiY;
            pages::PageWindows windows(text, g, false);
            for (int page = 1; page <= 12 && windows.reach(page); ++page) {
                const pages::PageWindows::Band band = windows.page(page);
                ASSERT_NE(band.doc, nullptr);
                ++pagesSeen;
                if (!qobject_cast<PageFlowLayout*>(band.doc->documentLayout())) continue;
                ++own;
                SCOPED_TRACE(page);
                expectQtsGeometry(*band.doc, pdf, std::span(&size, 1));
            }
        }
        EXPECT_GT(pagesSeen, 0);
        if (name == "glass" || name == "labels") {
            EXPECT_GT(own, 0);
        }
    }
}
