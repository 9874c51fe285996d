// The units a page cut reads from a laid-out table, and the windows' budget
// where the estimates of text not yet laid out run high or low.
#include <QAbstractTextDocumentLayout>
#include <QColor>
#include <QImage>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <QTextTable>

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <map>
#include <set>
#include <vector>
#include <memory>

#include "../ReportTestUtil.h"
#include "reports/pages/PageMeasure.h"
#include "reports/pages/PageUnits.h"
#include "reports/pages/PageWindows.h"

using namespace qel;

namespace {

constexpr int kDpi = 1200;

pages::PageGeometry a4(QPaintDevice& device) {
    pages::PageGeometry g;
    g.measure = &device;
    g.dpiX = g.dpiY = kDpi;
    g.textWidth = 6.5 * kDpi;
    g.pageHeight = 9 * kDpi;
    return g;
}

QTextCharFormat points(double size) {
    QTextCharFormat f;
    f.setFontPointSize(size);
    return f;
}

std::unique_ptr<QTextDocument> emptyText() {
    auto doc = std::make_unique<QTextDocument>();
    doc->setDefaultFont(QFont(QStringLiteral("Verdana"), 10));
    doc->setUndoRedoEnabled(false);
    return doc;
}

// A table of no borders, paddings or spacing of its own: a row's estimate
// is its cells' text and their own edges.
QTextTableFormat bareTable() {
    QTextTableFormat tf;
    tf.setBorder(0);
    tf.setCellPadding(0);
    tf.setCellSpacing(0);
    return tf;
}

// One-letter paragraphs, one line each.
void fillCell(const QTextTableCell& cell, int paragraphs) {
    QTextCursor in = cell.firstCursorPosition();
    for (int i = 0; i < paragraphs; ++i) {
        if (i > 0) in.insertBlock();
        in.insertText(QStringLiteral("x"));
    }
}

// The estimate of one line: the text's last paragraph's, empty after a table.
double oneLineAtTheEnd(QTextDocument& doc) {
    QTextCursor probe(&doc);
    probe.movePosition(QTextCursor::End);
    return pages::blockHeight(probe.block(), 6.5, doc.defaultFont());
}

// rows x 4 cells, borders collapsed: every fifth row's first cell spans it
// and the next, every third row's last two cells are centred (one format,
// text of two heights), every fourth row's
// second cell has its own wide padding and border; cells hold one to three
// paragraphs, the third column a long one that wraps.
std::unique_ptr<QTextDocument> richTable(int rows) {
    auto doc = emptyText();
    QTextCursor at(doc.get());
    at.insertText(QStringLiteral("Before"));
    QTextTableFormat tf;
    tf.setBorder(1);
    tf.setCellPadding(2);
    tf.setBorderCollapse(true);
    QTextTable* t = at.insertTable(rows, 4, tf);
    for (int r = 0; r + 1 < rows; r += 5) t->mergeCells(r, 0, 2, 1);
    for (int r = 0; r < rows; ++r) {
        if (r % 3 == 0)
            for (int c : {2, 3}) {
                QTextTableCellFormat f = t->cellAt(r, c).format().toTableCellFormat();
                f.setVerticalAlignment(QTextCharFormat::AlignMiddle);
                t->cellAt(r, c).setFormat(f);
            }
        if (r % 4 == 0) {
            QTextTableCellFormat f = t->cellAt(r, 1).format().toTableCellFormat();
            f.setTopPadding(9);
            f.setBottomPadding(7);
            f.setTopBorder(3);
            f.setBottomBorder(3);
            t->cellAt(r, 1).setFormat(f);
        }
    }
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < 4; ++c) {
            const QTextTableCell cell = t->cellAt(r, c);
            if (cell.row() != r || cell.column() != c) continue;
            QTextCursor in = cell.firstCursorPosition();
            for (int p = 0; p <= (r + c) % 3; ++p) {
                if (p > 0) in.insertBlock();
                QString text = QStringLiteral("R%1C%2P%3").arg(r).arg(c).arg(p);
                if (c == 2) text += QStringLiteral(" word").repeated(12);
                in.insertText(text, points(10));
            }
        }
    at.movePosition(QTextCursor::End);
    at.insertText(QStringLiteral("After"));
    return doc;
}

// A layout of the whole text on the device, as a window is laid out.
void layOut(QTextDocument& doc, QPaintDevice& device) {
    doc.setPageSize(QSizeF(0, 0));
    doc.documentLayout()->setPaintDevice(&device);
    doc.setTextWidth(6.5 * kDpi);
    (void)doc.documentLayout()->documentSize();
}

// The blocks of the cells that start in rows [from, to).
std::vector<QTextBlock> blocksOfRows(QTextTable& t, int from, int to) {
    std::vector<QTextBlock> out;
    for (int r = from; r < to; ++r)
        for (int c = 0; c < t.columns(); ++c) {
            const QTextTableCell cell = t.cellAt(r, c);
            if (cell.row() != r || cell.column() != c) continue;
            for (QTextBlock b = t.document()->findBlock(cell.firstPosition());
                 b.isValid() && b.position() <= cell.lastPosition(); b = b.next())
                out.push_back(b);
        }
    return out;
}

// A text of rows whose first column, nine tenths wide, holds narrow words:
// estimated many times taller than it lays out.
std::unique_ptr<QTextDocument> narrowWords(int rows, int columns) {
    auto doc = emptyText();
    QTextCursor at(doc.get());
    QTextTableFormat tf;
    tf.setHeaderRowCount(1);
    tf.setBorder(1);
    QList<QTextLength> widths(columns, QTextLength(QTextLength::PercentageLength, 10.0 / (columns - 1)));
    widths[0] = QTextLength(QTextLength::PercentageLength, 90);
    tf.setColumnWidthConstraints(widths);
    QTextTable* t = at.insertTable(rows, columns, tf);
    for (int r = 0; r < rows; ++r)
        t->cellAt(r, 0).firstCursorPosition().insertText(
            QStringLiteral("R%1").arg(r) + QStringLiteral(" i").repeated(150), points(10));
    return doc;
}

// narrowWords with a picture 60 pixels tall in each row's second cell.
std::unique_ptr<QTextDocument> narrowWordsAndPictures(int rows) {
    auto doc = narrowWords(rows, 3);
    QImage img(40, 300, QImage::Format_RGB32);
    img.fill(Qt::darkGray);
    doc->addResource(QTextDocument::ImageResource, QUrl(QStringLiteral("card")), img);
    auto* t = qobject_cast<QTextTable*>(doc->rootFrame()->childFrames().constFirst());
    QTextImageFormat f;
    f.setName(QStringLiteral("card"));
    f.setWidth(8);
    f.setHeight(60);
    for (int r = 0; r < rows; ++r) t->cellAt(r, 1).firstCursorPosition().insertImage(f);
    return doc;
}

// Pictures with no height of their own, estimated a pixel tall each, in
// runs of thirty, each run after a page break.
std::unique_ptr<QTextDocument> picturesOfNoSetHeight(int count) {
    auto doc = emptyText();
    QImage img(40, 300, QImage::Format_RGB32);
    img.fill(Qt::darkGray);
    doc->addResource(QTextDocument::ImageResource, QUrl(QStringLiteral("tall")), img);
    QTextCursor at(doc.get());
    for (int i = 0; i < count; ++i) {
        if (i > 0) {
            QTextBlockFormat f;
            if (i % 30 == 0) f.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
            at.insertBlock(f);
        }
        at.insertText(QStringLiteral("Picture %1 ").arg(i));
        QTextImageFormat f;
        f.setName(QStringLiteral("tall"));
        at.insertImage(f);
    }
    return doc;
}


// A cell format of its own for each k: a shade and a left padding.
QTextTableCellFormat shade(int k) {
    QTextTableCellFormat f;
    f.setBackground(QColor::fromHsv(k * 70, 60, 235));
    f.setLeftPadding(2 + k);
    return f;
}

// How the cells of a generated table take their formats.
struct CellPattern {
    const char* name;
    int headings;                   // rows
    int spanEvery;                  // a first cell spans two rows every so many rows (0: none)
    int (*format)(int row, int col); // the shade of each cell
};

// rows x 4 cells of the pattern's formats, each cell's text naming it and
// its second column a paragraph more in a larger font.
std::unique_ptr<QTextDocument> patternedTable(const CellPattern& p, int rows) {
    auto doc = emptyText();
    QTextCursor at(doc.get());
    at.insertText(QStringLiteral("Before"));
    QTextTableFormat tf;
    tf.setBorder(1);
    tf.setHeaderRowCount(p.headings);
    QTextTable* t = at.insertTable(rows, 4, tf);
    if (p.spanEvery > 0)
        for (int r = p.headings; r + 1 < rows; r += p.spanEvery) t->mergeCells(r, 0, 2, 1);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < 4; ++c) {
            QTextTableCell cell = t->cellAt(r, c);
            if (cell.row() != r || cell.column() != c) continue;
            QTextTableCellFormat f = shade(p.format(r, c));
            f.setTableCellRowSpan(cell.rowSpan());
            cell.setFormat(f);
            QTextCursor in = cell.firstCursorPosition();
            in.insertText(QStringLiteral("R%1C%2").arg(r).arg(c), points(10));
            if (c == 1) {
                QTextBlockFormat right;
                right.setAlignment(Qt::AlignRight);
                in.insertBlock(right, points(12));
                in.insertText(QStringLiteral("more"));
            }
        }
    at.movePosition(QTextCursor::End);
    at.insertText(QStringLiteral("After"));
    return doc;
}

// A format without what places it: its table and its spans.
QTextFormat placeless(QTextFormat f) {
    f.clearProperty(QTextFormat::ObjectIndex);
    f.clearProperty(QTextFormat::TableCellRowSpan);
    f.clearProperty(QTextFormat::TableCellColumnSpan);
    return f;
}

}  // namespace

// Each row's band holds every line of its cells (a cell spanning rows joins
// the row it ends in), and reaches past them by no more than the widest
// padding and border.
TEST(PageUnits, TableRowBandsHoldTheirCellsLinesAndTheirEdgesOnly) {
    test::MemoryPdf pdf;
    const auto doc = richTable(60);
    layOut(*doc, pdf.device);
    QAbstractTextDocumentLayout& layout = *doc->documentLayout();
    auto* t = qobject_cast<QTextTable*>(doc->rootFrame()->childFrames().constFirst());
    ASSERT_NE(t, nullptr);
    const double scale = kDpi / 96.0;
    const pages::Units units = pages::unitsOf(layout, *doc->rootFrame(), 0, scale, 9 * kDpi);

    std::vector<const pages::Unit*> rows;
    for (const pages::Unit& u : units.units)
        if (u.table == t) rows.push_back(&u);
    ASSERT_EQ(rows.size(), 60u - 12u);  // the rows covered by a span from above join it
    const double widestEdge = (9 + 3) * scale;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const pages::Unit& u = *rows[i];
        const int to = i + 1 < rows.size() ? rows[i + 1]->row : t->rows();
        SCOPED_TRACE("rows " + std::to_string(u.row) + " to " + std::to_string(to - 1));
        double top = std::numeric_limits<double>::max(), bottom = std::numeric_limits<double>::lowest();
        for (const QTextBlock& b : blocksOfRows(*t, u.row, to)) {
            const QRectF r = layout.blockBoundingRect(b);
            top = std::min(top, r.top());
            bottom = std::max(bottom, r.bottom());
        }
        EXPECT_LE(u.top, top);
        EXPECT_GE(u.bottom, bottom);
        // Exactly the highest of the row's cells as the layout places each
        // (a collapsed border joins the wider neighbour's), less its edge.
        double cellsTop = std::numeric_limits<double>::max();
        for (int c = 0; c < t->columns(); ++c) {
            const QTextTableCell cell = t->cellAt(u.row, c);
            if (cell.row() != u.row || cell.column() != c) continue;
            const QTextTableCellFormat f = cell.format().toTableCellFormat();
            const double pad = f.hasProperty(QTextFormat::TableCellTopPadding) ? f.topPadding() : 2;
            const QRectF first = layout.blockBoundingRect(doc->findBlock(cell.firstPosition()));
            cellsTop = std::min(cellsTop, first.top() - (pad + f.topBorder()) * scale);
        }
        EXPECT_EQ(u.top, cellsTop);
        EXPECT_GE(u.top, top - widestEdge);
        EXPECT_LE(u.bottom, bottom + widestEdge);
        EXPECT_EQ(u.pos, t->cellAt(u.row, 0).firstPosition());
    }
}

// Where the estimates run many times high, a window still lays out several
// pages; where they run low, a window is not cut below its budget (each run
// of pictures between page breaks is one window). The pages are those of
// the whole text, past the bound on the budget's raise too.
TEST(PageUnits, WindowsHoldSeveralPagesWhereTheEstimatesRunHigh) {
    test::MemoryPdf pdf;
    const struct Case {
        const char* name;
        std::unique_ptr<QTextDocument> text;
        bool severalPages;  // every window but a few holds two pages or more
        int windows;        // if known
    } cases[] = {{"estimated a few times high", narrowWords(300, 3), true, 0},
                 {"estimated far past the bound on the raise", narrowWords(300, 24), false, 0},
                 {"estimated low", picturesOfNoSetHeight(200), true, 7}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        pages::PageWindows windows(*c.text, a4(pdf.device), false);
        windows.layOutAll();
        pages::PageWindows whole(*c.text, a4(pdf.device), true);
        whole.layOutAll();
        ASSERT_TRUE(windows.error().isEmpty());
        ASSERT_GE(windows.pagesKnown(), 10);
        EXPECT_EQ(windows.starts(), whole.starts());
        if (c.severalPages) {
            EXPECT_LE(2 * windows.layouts(), windows.pagesKnown());
        }
        if (c.windows > 0) {
            EXPECT_EQ(windows.layouts(), c.windows);
        }
    }
}

// Rows a window takes on after its layout (its estimates ran high) bring
// their pictures with them, and those are sized for the device, as in the
// rows laid out first: a picture laid out before its image is there is
// sized at 96 dpi and stands over the lines above it.
TEST(PageUnits, RowsAWindowTakesOnHoldPicturesSizedForTheDevice) {
    test::MemoryPdf pdf;
    const auto doc = narrowWordsAndPictures(300);
    pages::PageWindows windows(*doc, a4(pdf.device), false);
    const double tall = 60 * kDpi / 96.0;
    const QTextDocument* checked = nullptr;
    int pictures = 0;
    for (int page = 1; windows.reach(page); ++page) {
        const QTextDocument* window = windows.page(page).doc;
        ASSERT_NE(window, nullptr);
        if (window == checked) continue;
        checked = window;
        for (QTextBlock b = window->begin(); b.isValid(); b = b.next())
            for (auto it = b.begin(); !it.atEnd(); ++it) {
                if (!it.fragment().charFormat().isImageFormat()) continue;
                const QTextLine line = b.layout()->lineForTextPosition(it.fragment().position() - b.position());
                ASSERT_TRUE(line.isValid());
                EXPECT_GE(line.height(), tall) << "the picture at " << it.fragment().position() << " on page " << page;
                ++pictures;
            }
    }
    EXPECT_GT(windows.extensions(), 0);
    EXPECT_GE(pictures, 300);
}

// Every cell of a window's copy of table rows has its source cell's format
// (spans cut at the copy's last row), paragraph formats and runs, however
// the table's cells share their formats: the copy takes one format for most
// cells and sets the rest.
TEST(PageUnits, CopiedRowsKeepEachCellsFormats) {
    const CellPattern patterns[] = {
        {"one format", 0, 0, [](int, int) { return 0; }},
        {"alternate columns", 0, 0, [](int, int c) { return c % 2; }},
        {"each row's first cell its own", 0, 0, [](int, int c) { return c == 0 ? 2 : 0; }},
        {"a differing row every 37", 0, 0, [](int r, int) { return r % 37 == 0 ? 1 : 0; }},
        {"spans of two rows every third", 0, 3, [](int r, int c) { return (r + c) % 2; }},
        {"spans every other row", 0, 2, [](int, int) { return 0; }},
        {"two heading rows of their own", 2, 0, [](int r, int c) { return r < 2 ? 3 : c == 3; }},
        {"a heading row over spans", 1, 4, [](int r, int) { return r < 1 ? 2 : 1; }},
    };
    for (const CellPattern& p : patterns) {
        SCOPED_TRACE(p.name);
        test::MemoryPdf pdf;
        const int rows = 500;
        const auto doc = patternedTable(p, rows);
        QTextTable* source = test::tablesOf(*doc).front();
        std::map<QString, QTextTableCell> byText;
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < 4; ++c) {
                const QTextTableCell cell = source->cellAt(r, c);
                if (cell.row() == r && cell.column() == c) byText.emplace(QStringLiteral("R%1C%2").arg(r).arg(c), cell);
            }
        pages::PageWindows windows(*doc, a4(pdf.device), false);
        std::set<const QTextDocument*> copies;
        std::set<QString> seen;
        for (int page = 1; windows.reach(page); ++page) {
            const QTextDocument* window = windows.page(page, false).doc;
            ASSERT_NE(window, nullptr);
            if (!copies.insert(window).second) continue;
            for (QTextTable* copy : test::tablesOf(const_cast<QTextDocument&>(*window)))
                for (int r = 0; r < copy->rows(); ++r)
                    for (int c = 0; c < copy->columns(); ++c) {
                        const QTextTableCell cell = copy->cellAt(r, c);
                        if (cell.row() != r || cell.column() != c) continue;
                        const QString name = window->findBlock(cell.firstPosition()).text();
                        SCOPED_TRACE(name.toStdString() + " on page " + std::to_string(page));
                        const auto from = byText.find(name);
                        ASSERT_NE(from, byText.end());
                        seen.insert(name);
                        const QTextTableCell want = from->second;
                        EXPECT_EQ(placeless(cell.format()), placeless(want.format()));
                        EXPECT_EQ(cell.rowSpan(), std::min(want.rowSpan(), copy->rows() - r));
                        EXPECT_EQ(cell.columnSpan(), want.columnSpan());
                        QTextBlock b = window->findBlock(cell.firstPosition());
                        QTextBlock w = doc->findBlock(want.firstPosition());
                        for (; w.isValid() && w.position() <= want.lastPosition(); w = w.next(), b = b.next()) {
                            ASSERT_TRUE(b.isValid() && b.position() <= cell.lastPosition());
                            EXPECT_EQ(b.blockFormat(), w.blockFormat());
                            EXPECT_EQ(placeless(b.charFormat()), placeless(w.charFormat()));
                            EXPECT_EQ(b.text(), w.text());
                            auto got = b.begin();
                            for (auto it = w.begin(); !it.atEnd(); ++it, ++got) {
                                ASSERT_FALSE(got.atEnd());
                                EXPECT_EQ(got.fragment().charFormat(), it.fragment().charFormat());
                            }
                        }
                        EXPECT_FALSE(b.isValid() && b.position() <= cell.lastPosition()) << "a paragraph more";
                    }
        }
        EXPECT_GE(copies.size(), 2u);
        EXPECT_EQ(seen.size(), byText.size());
    }
}

// Cells of three formats in one table, each padded and bordered its own
// way: a row's estimate takes each cell's own edges, whichever cell of the
// row comes first, across merged cells, in the table's last row and before
// a row that cells from above cover whole.
TEST(PageUnits, RowEstimatesTakeEachCellsOwnEdges) {
    struct Edges {
        double top, bottom, topBorder, bottomBorder;
    };
    const Edges kFormats[] = {{0, 0, 0, 0}, {20, 10, 2, 4}, {48, 0, 0, 0}};
    struct Cell {
        int format, paragraphs;  // paragraphs -1: covered
    };
    const std::vector<std::vector<Cell>> rows = {
        {{1, 1}, {0, 2}, {1, 1}},
        {{0, 1}, {2, 1}, {0, 3}},
        {{2, 1}, {0, -1}, {1, 2}},   // its first cell across two columns
        {{0, 1}, {1, 1}, {2, 1}},    // its last cell down two rows
        {{2, 1}, {0, 2}, {0, -1}},
        {{1, 1}, {0, 1}, {2, 2}},    // each cell down two rows
        {{0, -1}, {0, -1}, {0, -1}}, // covered whole: nothing starts here
        {{0, 1}, {1, 1}, {2, 2}},    // the table's last
    };
    auto doc = emptyText();
    QTextTable* t = QTextCursor(doc.get()).insertTable(int(rows.size()), 3, bareTable());
    t->mergeCells(2, 0, 1, 2);
    t->mergeCells(3, 2, 2, 1);
    for (int c = 0; c < 3; ++c) t->mergeCells(5, c, 2, 1);
    for (int r = 0; r < int(rows.size()); ++r)
        for (int c = 0; c < 3; ++c) {
            const Cell& planned = rows[std::size_t(r)][std::size_t(c)];
            if (planned.paragraphs < 0) continue;
            QTextTableCell cell = t->cellAt(r, c);
            const Edges& e = kFormats[planned.format];
            QTextTableCellFormat f;
            f.setTopPadding(e.top);
            f.setBottomPadding(e.bottom);
            f.setTopBorder(e.topBorder);
            f.setBottomBorder(e.bottomBorder);
            cell.setFormat(f);
            fillCell(cell, planned.paragraphs);
        }
    const double line = oneLineAtTheEnd(*doc);
    for (int r = 0; r < int(rows.size()); ++r) {
        SCOPED_TRACE(r);
        double tallest = 0;
        for (const Cell& planned : rows[std::size_t(r)]) {
            if (planned.paragraphs < 0) continue;
            const Edges& e = kFormats[planned.format];
            tallest = std::max(tallest, (e.top + e.bottom + e.topBorder + e.bottomBorder) / 96.0 + planned.paragraphs * line);
        }
        EXPECT_DOUBLE_EQ(pages::rowHeight(t, r, 6.5, doc->defaultFont()), tallest);
    }
}

// A row's estimate is its tallest cell's: each cell counts its own
// paragraphs, the first of a row, one after a cell spanning columns, one
// beside a cell spanning rows, and the row's last, and none of the next
// cell's. With a table in a cell the cells are read the general way, alike.
TEST(PageUnits, RowEstimatesCountEachCellsOwnParagraphs) {
    struct Row {
        std::vector<int> paragraphs;  // by column; -1: covered or merged
    };
    // 3 columns; row 1's first two cells are merged; row 2's last cell
    // spans rows 2 and 3.
    const std::vector<Row> rows = {{{3, 1, 1}}, {{1, -1, 4}}, {{2, 1, 5}}, {{1, 2, -1}}, {{1, 1, 1}}};
    const int expectedTallest[] = {3, 4, 5, 2, 1};
    for (const bool nested : {false, true}) {
        SCOPED_TRACE(nested ? "a table in a cell" : "paragraphs only");
        auto doc = emptyText();
        QTextTable* t = QTextCursor(doc.get()).insertTable(int(rows.size()), 3, bareTable());
        t->mergeCells(1, 0, 1, 2);
        t->mergeCells(2, 2, 2, 1);
        for (int r = 0; r < int(rows.size()); ++r)
            for (int c = 0; c < 3; ++c) fillCell(t->cellAt(r, c), rows[std::size_t(r)].paragraphs[std::size_t(c)]);
        // A table in a cell changes the way, not the rows measured here.
        if (nested) t->cellAt(4, 1).firstCursorPosition().insertTable(1, 1, bareTable());
        const double line = oneLineAtTheEnd(*doc);
        for (int r = 0; r < 4; ++r) {
            SCOPED_TRACE(r);
            EXPECT_DOUBLE_EQ(pages::rowHeight(t, r, 6.5, doc->defaultFont()), expectedTallest[r] * line);
        }
    }
}
