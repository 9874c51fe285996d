// Generated texts whose layout windows end where it matters: before, between
// and after a table's heading rows, under a heading of one spanning cell, at
// forced page breaks, inside keep-with-next chains, beside a picture taller
// than a page. Every page is painted and its words read back from the
// painter: each word of the text is printed once and in order (a continued
// table's headings again only at a page top), no page is blank, two runs
// print the same, and the pages start where the whole text laid out at once
// starts them (these texts are far below the layout's fixed-point range).
#include <QBuffer>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QPdfWriter>
#include <QSet>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "../ReportTestUtil.h"
#include "reports/pages/PageWindows.h"
#include "reports/pages/ReportPages.h"
#include "reports/RtfReader.h"

using namespace qel;

namespace {

// Words split at any white space, the picture placeholder dropped.
QStringList wordsOf(const QString& text) {
    QStringList out;
    QString word;
    for (const QChar c : text) {
        if (c.isSpace() || c == QChar::ObjectReplacementCharacter) {
            if (!word.isEmpty()) out << word;
            word.clear();
        } else {
            word += c;
        }
    }
    if (!word.isEmpty()) out << word;
    return out;
}

// A paint engine that keeps the words and pictures painted on it, as a PDF
// would keep them (clipped text included).
class WordEngine : public QPaintEngine {
public:
    QStringList words;
    int pictures = 0;
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState&) override {}
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override { ++pictures; }
    void drawImage(const QRectF&, const QImage&, const QRectF&, Qt::ImageConversionFlags) override { ++pictures; }
    void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
    void drawTextItem(const QPointF&, const QTextItem& item) override { words << wordsOf(item.text()); }
    Type type() const override { return User; }
};

class WordDevice : public QPaintDevice {
public:
    mutable WordEngine engine;
    QPaintEngine* paintEngine() const override { return &engine; }
    int metric(PaintDeviceMetric m) const override {
        switch (m) {
        case PdmWidth: return 20000;
        case PdmHeight: return 30000;
        case PdmWidthMM: return 420;
        case PdmHeightMM: return 630;
        case PdmDpiX: case PdmDpiY: case PdmPhysicalDpiX: case PdmPhysicalDpiY: return 1200;
        case PdmDepth: return 32;
        case PdmNumColors: return INT_MAX;
        case PdmDevicePixelRatio: return 1;
        case PdmDevicePixelRatioScaled: return int(devicePixelRatioFScale());
        default: return 0;
        }
    }
};

struct PageSize {
    const char* name;
    QPageSize::PageSizeId paper;
    double textInches;  // the report's page height
};
const PageSize kSizes[] = {{"A4", QPageSize::A4, 9.2}, {"A5, 3 in of text", QPageSize::A5, 3}};

struct Printed {
    QString error;
    std::vector<int> starts, whole;
    std::vector<QStringList> words;  // per page
    std::vector<int> pictures;       // per page
};

Printed print(const QTextDocument& text, const PageSize& size) {
    test::MemoryPdf pdf(size.paper);
    QPdfWriter& device = pdf.device;
    ReportFormat format;
    format.pageHeightInches = size.textInches;
    const PageDecor decor;  // no header or footer: only the text's words are painted
    Printed out;
    const LaidOutReport laid(text, format, decor, device);
    out.error = laid.error();
    out.starts = laid.pageStarts();
    for (int page = 1; page <= laid.pageCount(); ++page) {
        WordDevice words;
        QPainter p(&words);
        laid.paintPage(p, page);
        p.end();
        out.words.push_back(words.engine.words);
        out.pictures.push_back(words.engine.pictures);
    }
    out.whole = LaidOutReport::wholeLayoutPageStarts(text, format, decor, device);
    return out;
}

// The words of the tables' heading rows: the ones a continued table repeats.
QSet<QString> headingWords(const QTextDocument& text) {
    QSet<QString> out;
    for (QTextFrame* f : text.rootFrame()->childFrames()) {
        auto* t = qobject_cast<QTextTable*>(f);
        if (!t) continue;
        for (int r = 0; r < std::min(t->format().headerRowCount(), t->rows()); ++r)
            for (int c = 0; c < t->columns(); ++c) {
                const QTextTableCell cell = t->cellAt(r, c);
                QTextCursor sel = cell.firstCursorPosition();
                sel.setPosition(cell.lastPosition(), QTextCursor::KeepAnchor);
                for (const QString& w : wordsOf(sel.selectedText())) out.insert(w);
            }
    }
    return out;
}

// Where two word lists part, with a little of each around it.
std::string firstDifference(const QStringList& want, const QStringList& got) {
    qsizetype i = 0;
    while (i < want.size() && i < got.size() && want[i] == got[i]) ++i;
    if (i == want.size() && i == got.size()) return {};
    return QStringLiteral("word %1: text \"%2\", pages \"%3\"")
        .arg(i)
        .arg(want.mid(std::max<qsizetype>(0, i - 2), 5).join(u' '), got.mid(std::max<qsizetype>(0, i - 2), 5).join(u' '))
        .toStdString();
}

// The checks every generated text passes at every page size.
void expectPrintedOnceInOrder(const QTextDocument& text, const PageSize& size, const std::string& what) {
    SCOPED_TRACE(what + " at " + size.name);
    const Printed first = print(text, size);
    ASSERT_TRUE(first.error.isEmpty()) << first.error.toStdString();
    ASSERT_GE(first.starts.size(), 2u);
    EXPECT_EQ(first.starts, first.whole);

    const QSet<QString> headings = headingWords(text);
    QSet<QString> seen;
    QStringList printed;
    for (std::size_t p = 0; p < first.words.size(); ++p) {
        QStringList page = first.words[p];
        EXPECT_TRUE(!page.isEmpty() || first.pictures[p] > 0) << "page " << p + 1 << " is blank";
        // A continued table's headings, repeated at the page top.
        qsizetype from = 0;
        while (from < page.size() && headings.contains(page[from]) && seen.contains(page[from])) ++from;
        page = page.mid(from);
        for (const QString& w : page) seen.insert(w);
        printed << page;
    }
    const QStringList want = wordsOf(text.toPlainText());
    EXPECT_EQ(firstDifference(want, printed), std::string());

    const Printed again = print(text, size);
    EXPECT_EQ(again.starts, first.starts);
    EXPECT_EQ(again.words, first.words);
}

// Builds a text of numbered paragraphs, tables and pictures in 10 pt; every
// word is unique, so a lost or repeated line shows.
class TextBuilder {
public:
    TextBuilder() : m_doc(std::make_unique<QTextDocument>()), m_at(m_doc.get()) {
        m_doc->setDefaultFont(QFont(QStringLiteral("Verdana"), 10));
        m_doc->setUndoRedoEnabled(false);
    }

    // n paragraphs of one short line each; the first takes the block format.
    TextBuilder& lines(int n, const QTextBlockFormat& first = {}, const QTextBlockFormat& rest = {}) {
        for (int i = 0; i < n; ++i) {
            paragraph(i == 0 ? first : rest, points(10));
            m_at.insertText(QStringLiteral("L%1 text").arg(++m_lines, 4, 10, QLatin1Char('0')));
        }
        return *this;
    }
    // n lines in one paragraph, joined by line breaks.
    TextBuilder& brokenLines(int n) {
        paragraph({}, points(10));
        QStringList lines;
        for (int i = 0; i < n; ++i) lines << QStringLiteral("L%1 text").arg(++m_lines, 4, 10, QLatin1Char('0'));
        m_at.insertText(lines.join(QChar::LineSeparator));
        return *this;
    }
    TextBuilder& empty(double size = 10, const QTextBlockFormat& format = {}) {
        paragraph(format, points(size));
        return *this;
    }
    // rows x cols cells under headings heading rows; spanning: the first
    // heading row one cell across the table; breakFirst: a page break before
    // the first cell.
    TextBuilder& table(int rows, int cols, int headings, bool spanning = false, bool breakFirst = false) {
        QTextTableFormat tf;
        tf.setHeaderRowCount(headings);
        tf.setBorder(1);
        tf.setCellPadding(2);
        // A narrow first column, as an item number's.
        QList<QTextLength> widths(cols, QTextLength(QTextLength::FixedLength, 150));
        widths[0] = QTextLength(QTextLength::FixedLength, 100);
        tf.setColumnWidthConstraints(widths);
        QTextTable* t = newTable(rows, cols, tf);
        const int n = m_tables;
        if (spanning) {
            t->mergeCells(0, 0, 1, cols);
            t->cellAt(0, 0).firstCursorPosition().insertText(
                QStringLiteral("T%1 heading across the table").arg(n), points(10));
        }
        for (int r = spanning ? 1 : 0; r < rows; ++r)
            for (int c = 0; c < cols; ++c)
                t->cellAt(r, c).firstCursorPosition().insertText(
                    QStringLiteral("T%1%2%3C%4").arg(n).arg(QChar(r < headings ? u'H' : u'R')).arg(r).arg(c),
                    points(10));
        if (breakFirst) {
            QTextCursor c = t->cellAt(0, 0).firstCursorPosition();
            QTextBlockFormat bf = c.blockFormat();
            bf.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
            c.setBlockFormat(bf);
        }
        return tableDone();
    }
    // rows of three cells, the first nine tenths wide and full of narrow
    // words: laid out far shorter than estimated (as if every column were
    // a third wide and every character 0.75 em), so windows run short
    // inside the table.
    TextBuilder& narrowWordsTable(int rows) {
        QTextTable* t = newTable(rows, 3, threeColumns(QTextLength::PercentageLength, 90, 5, 5));
        const int n = m_tables;
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < 3; ++c)
                t->cellAt(r, c).firstCursorPosition().insertText(
                    c ? QString() : QStringLiteral("T%1R%2").arg(n).arg(r) + QStringLiteral(" i").repeated(150),
                    points(10));
        return tableDone();
    }
    // rows x 3 cells whose cells hold two paragraphs; every fifth row's
    // first cell spans it and the next; every third row's last cell is
    // vertically centred; row tall (if any) holds a cell of tallLines
    // paragraphs (taller than a page) and an empty last cell, so that its
    // words print in the order of the text.
    TextBuilder& richRowsTable(int rows, int tall = -1, int tallLines = 0) {
        QTextTableFormat tf = threeColumns(QTextLength::FixedLength, 120, 250, 120);
        tf.setCellPadding(2);
        tf.setBorderCollapse(true);
        QTextTable* t = newTable(rows, 3, tf);
        const int n = m_tables;
        for (int r = 1; r + 1 < rows; r += 5) t->mergeCells(r, 0, 2, 1);
        for (int r = 0; r < rows; r += 3) {
            QTextTableCellFormat centred = t->cellAt(r, 2).format().toTableCellFormat();
            centred.setVerticalAlignment(QTextCharFormat::AlignMiddle);
            t->cellAt(r, 2).setFormat(centred);
        }
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < 3; ++c) {
                const QTextTableCell cell = t->cellAt(r, c);
                if (cell.row() != r || cell.column() != c) continue;
                QTextCursor at = cell.firstCursorPosition();
                const int paragraphs = r != tall ? 2 : c == 1 ? tallLines : c == 2 ? 0 : 2;
                for (int p = 0; p < paragraphs; ++p) {
                    if (p > 0) at.insertBlock();
                    at.insertText(QStringLiteral("T%1R%2C%3P%4").arg(n).arg(r).arg(c).arg(p), points(10));
                }
            }
        return tableDone();
    }
    // rows x 3 cells under one heading row, each cell of a format of its
    // own: paddings and borders that set its row's height, every fourth
    // row's middle cell with a paragraph of its own margins.
    TextBuilder& ownFormatCellsTable(int rows) {
        QTextTable* t = newTable(rows, 3, threeColumns(QTextLength::FixedLength, 120, 200, 120));
        const int n = m_tables;
        QTextBlockFormat spaced;
        spaced.setTopMargin(6);
        spaced.setBottomMargin(9);
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < 3; ++c) {
                QTextTableCell cell = t->cellAt(r, c);
                QTextTableCellFormat f = cell.format().toTableCellFormat();
                f.setTopPadding(2 + (r + c) % 4 * 3);
                f.setBottomPadding(1 + r % 3 * 4);
                f.setBottomBorder(r % 5);
                cell.setFormat(f);
                QTextCursor at = cell.firstCursorPosition();
                if (c == 1 && r % 4 == 0) at.setBlockFormat(spaced);
                at.insertText(QStringLiteral("T%1R%2C%3").arg(n).arg(r).arg(c), points(10));
            }
        return tableDone();
    }
    // rows of a narrow empty cell and a cell of four lines set closer than
    // their font (as item cards are): each row reaches into the next, so a
    // page top falls a little below the first line's top.
    TextBuilder& closeLinesTable(int rows) {
        QTextTableFormat tf;
        tf.setBorder(0);
        tf.setCellPadding(0);
        tf.setCellSpacing(0);
        tf.setColumnWidthConstraints({QTextLength(QTextLength::FixedLength, 60),
                                      QTextLength(QTextLength::FixedLength, 300)});
        QTextTable* t = newTable(rows, 2, tf);
        const int n = m_tables;
        QTextBlockFormat close;
        close.setLineHeight(12, QTextBlockFormat::FixedHeight);
        for (int r = 0; r < rows; ++r) {
            QTextCursor at = t->cellAt(r, 1).firstCursorPosition();
            at.setBlockFormat(close);
            QStringList lines;
            for (int l = 0; l < 4; ++l) lines << QStringLiteral("T%1R%2L%3").arg(n).arg(r).arg(l);
            at.insertText(lines.join(QChar::LineSeparator), points(10));
        }
        return tableDone();
    }
    TextBuilder& picture(int heightPixels) {
        const QString name = QStringLiteral("picture%1").arg(++m_pictures);
        QImage img(40, 400, QImage::Format_RGB32);
        img.fill(Qt::darkGray);
        m_doc->addResource(QTextDocument::ImageResource, QUrl(name), img);
        paragraph({}, points(10));
        QTextImageFormat f;
        f.setName(name);
        f.setWidth(60);
        f.setHeight(heightPixels);
        m_at.insertImage(f);
        return *this;
    }
    std::unique_ptr<QTextDocument> take() { return std::move(m_doc); }

    static QTextBlockFormat pageBreak() {
        QTextBlockFormat f;
        f.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
        return f;
    }
    static QTextBlockFormat keepWithNext() {
        QTextBlockFormat f;
        f.setProperty(rtf::kKeepWithNext, true);
        return f;
    }

private:
    static QTextCharFormat points(double size) {
        QTextCharFormat f;
        f.setFontPointSize(size);
        return f;
    }
    // Three columns under one heading row, bordered.
    static QTextTableFormat threeColumns(QTextLength::Type type, double a, double b, double c) {
        QTextTableFormat tf;
        tf.setHeaderRowCount(1);
        tf.setBorder(1);
        tf.setColumnWidthConstraints({QTextLength(type, a), QTextLength(type, b), QTextLength(type, c)});
        return tf;
    }
    // A table at the end of the text, and the text after it.
    QTextTable* newTable(int rows, int cols, const QTextTableFormat& tf) {
        if (!m_fresh) m_at.movePosition(QTextCursor::EndOfBlock);
        ++m_tables;
        return m_at.insertTable(rows, cols, tf);
    }
    TextBuilder& tableDone() {
        m_at.movePosition(QTextCursor::End);
        m_fresh = true;  // the block Qt keeps after a table
        return *this;
    }
    void paragraph(const QTextBlockFormat& bf, const QTextCharFormat& cf) {
        if (m_fresh) {
            m_at.setBlockFormat(bf);
            m_at.setBlockCharFormat(cf);
            m_at.setCharFormat(cf);
        } else {
            m_at.insertBlock(bf, cf);
        }
        m_fresh = false;
    }

    std::unique_ptr<QTextDocument> m_doc;
    QTextCursor m_at;
    bool m_fresh = true;  // the cursor stands in an empty block not yet used
    int m_lines = 0, m_tables = 0, m_pictures = 0;
};

// Line counts that end the first window (about six pages of text) a few
// lines before the table that follows them, at it and inside it.
std::vector<int> linesAroundTheFirstWindowEnd(const PageSize& size) {
    const int perPage = int(size.textInches / (10 * 1.5 / 72.0));  // the lines a page is estimated to hold
    std::vector<int> out;
    for (int n = 6 * perPage - 4; n <= 6 * perPage + 2; ++n) out.push_back(n);
    return out;
}

}  // namespace

// A short table after lines that fill about a window: the window ends
// before, between and after its heading rows.
TEST(PageWindowEdges, ShortTableWhereTheWindowEnds) {
    for (const PageSize& size : kSizes)
        for (int headings = 1; headings <= 3; ++headings)
            for (int n : linesAroundTheFirstWindowEnd(size)) {
                auto text = TextBuilder().lines(n).table(3, 4, headings).lines(3).take();
                expectPrintedOnceInOrder(*text, size,
                                         std::to_string(n) + " lines, " + std::to_string(headings) + " heading rows");
                text = TextBuilder().brokenLines(n).table(3, 4, headings).lines(3).take();
                expectPrintedOnceInOrder(*text, size,
                                         std::to_string(n) + " broken lines, " + std::to_string(headings) + " heading rows");
            }
}

// Tables longer than a window carry their headings onto every window and
// page they run onto, whatever the heading: one to three rows, or one cell
// across the table.
TEST(PageWindowEdges, LongTablesCarryTheirHeadings) {
    struct Case {
        const char* name;
        int rows, cols, headings;
        bool spanning;
    } cases[] = {{"one heading row", 300, 4, 1, false},
                 {"two heading rows", 300, 4, 2, false},
                 {"three heading rows", 300, 4, 3, false},
                 {"one spanning heading cell", 300, 3, 1, true},
                 {"a spanning cell over a second heading row", 300, 3, 2, true}};
    for (const PageSize& size : kSizes)
        for (const Case& c : cases)
            for (int n : {0, 40}) {
                auto text = TextBuilder().lines(n).table(c.rows, c.cols, c.headings, c.spanning).lines(3).take();
                expectPrintedOnceInOrder(*text, size, std::string(c.name) + " after " + std::to_string(n) + " lines");
            }
}

// Forced page breaks at and next to where a window ends, after an empty
// paragraph and at the very top.
TEST(PageWindowEdges, ForcedPageBreaks) {
    for (const PageSize& size : kSizes) {
        for (int n : linesAroundTheFirstWindowEnd(size)) {
            auto text = TextBuilder().lines(n).lines(20, TextBuilder::pageBreak()).take();
            expectPrintedOnceInOrder(*text, size, "a break after " + std::to_string(n) + " lines");
            text = TextBuilder().lines(n).empty().lines(20, TextBuilder::pageBreak()).take();
            expectPrintedOnceInOrder(*text, size, "a break after an empty line after " + std::to_string(n) + " lines");
        }
        const std::pair<const char*, std::function<std::unique_ptr<QTextDocument>()>> cases[] = {
            {"a break at the top", [] { return TextBuilder().lines(30, TextBuilder::pageBreak()).take(); }},
            {"a break after an empty paragraph at the top",
             [] { return TextBuilder().empty().lines(30, TextBuilder::pageBreak()).take(); }},
            {"a table breaking in its first cell at the top",
             [] { return TextBuilder().table(20, 3, 1, false, true).lines(3).take(); }},
            {"a table breaking in its first cell after an empty paragraph",
             [] { return TextBuilder().empty().table(20, 3, 1, false, true).lines(3).take(); }},
            {"a table breaking in its first cell after text",
             [] { return TextBuilder().lines(10).table(20, 3, 1, false, true).lines(3).take(); }},
            {"every tenth line breaking",
             [] {
                 TextBuilder b;
                 for (int i = 0; i < 40; ++i) b.lines(10, i ? TextBuilder::pageBreak() : QTextBlockFormat());
                 return b.take();
             }},
        };
        for (const auto& [name, make] : cases) expectPrintedOnceInOrder(*make(), size, name);
    }
}

// An empty paragraph right after a table lies in the table's border: a page
// break on it opens no page of its own at the end of the text, and puts
// what follows it on the next page, whether the pages are cut from windows
// or from the whole text.
TEST(PageWindowEdges, ABreakOnAnEmptyParagraphAfterATable) {
    const QByteArray rtf = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\pard Before\\par "
                           "\\trowd\\cellx3000\\cellx6000\\pard\\intbl A1\\cell B1\\cell\\row "
                           "\\pard\\pagebb \\par ";
    const auto fromRtf = [](const QByteArray& bytes) {
        auto doc = std::make_unique<QTextDocument>();
        doc->setDefaultFont(QFont(QStringLiteral("Verdana"), 10));
        const rtf::ReadResult read = rtf::read(bytes);
        QTextCursor at(doc.get());
        rtf::insert(read.content, at);
        return doc;
    };
    struct Case {
        const char* name;
        std::function<std::unique_ptr<QTextDocument>()> make;
        QStringList secondPage;  // none: one page
    };
    const Case cases[] = {
        {"rich text, at the end", [&] { return fromRtf(rtf + "}"); }, {}},
        {"rich text, then a line", [&] { return fromRtf(rtf + "\\pard After\\par}"); }, {"After"}},
        {"at the end",
         [] { return TextBuilder().lines(3).table(5, 3, 1).empty(10, TextBuilder::pageBreak()).take(); }, {}},
        {"then lines",
         [] { return TextBuilder().lines(3).table(5, 3, 1).empty(10, TextBuilder::pageBreak()).lines(2).take(); },
         {"L0004", "text", "L0005", "text"}},
    };
    for (const PageSize& size : kSizes)
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + " at " + size.name);
            const auto text = c.make();
            const Printed printed = print(*text, size);
            EXPECT_EQ(printed.starts, printed.whole);
            ASSERT_EQ(printed.words.size(), c.secondPage.isEmpty() ? 1u : 2u);
            if (!c.secondPage.isEmpty()) {
                EXPECT_EQ(printed.words[1], c.secondPage);
            }
            expectPrintedOnceInOrder(*text, size, c.name);
        }
}

// A chain of paragraphs kept with the next, longer than a page, at places
// around where a window ends.
TEST(PageWindowEdges, KeepWithNextChainLongerThanAPage) {
    for (const PageSize& size : kSizes)
        for (int n : {3, 100, 250}) {
            auto text = TextBuilder()
                            .lines(n)
                            .lines(120, TextBuilder::keepWithNext(), TextBuilder::keepWithNext())
                            .lines(30)
                            .take();
            expectPrintedOnceInOrder(*text, size, "a chain after " + std::to_string(n) + " lines");
        }
}

TEST(PageWindowEdges, PictureTallerThanAPage) {
    for (const PageSize& size : kSizes)
        for (int n : {0, 10, 200}) {
            auto text = TextBuilder().lines(n).picture(1500).lines(300).take();
            expectPrintedOnceInOrder(*text, size, "a picture after " + std::to_string(n) + " lines");
        }
}

// The first paragraph is empty and set larger than the rest: the windows
// give it the height the whole text does.
TEST(PageWindowEdges, EmptyFirstParagraphInALargerFont) {
    for (const PageSize& size : kSizes)
        for (double points : {14.0, 24.0}) {
            auto text = TextBuilder().empty(points).lines(600).take();
            expectPrintedOnceInOrder(*text, size, std::to_string(points) + " pt");
        }
}

// Cells whose own formats and paragraphs set their rows' heights: every
// window's copy of the rows keeps them.
TEST(PageWindowEdges, CellsOfFormatsOfTheirOwn) {
    for (const PageSize& size : kSizes)
        for (int n : {0, 40}) {
            auto text = TextBuilder().lines(n).ownFormatCellsTable(500).lines(3).take();
            expectPrintedOnceInOrder(*text, size, "cells of their own formats after " + std::to_string(n) + " lines");
        }
}

// Rows laid out far shorter than estimated: a window holds less than a
// page and takes more rows of the table it ends in.
TEST(PageWindowEdges, WindowsThatRunShortInsideATable) {
    for (const PageSize& size : kSizes)
        for (int n : {0, 30}) {
            auto text = TextBuilder().lines(n).narrowWordsTable(300).lines(3).take();
            expectPrintedOnceInOrder(*text, size, "narrow words after " + std::to_string(n) + " lines");
        }
}


// Rows whose cells hold several paragraphs, span two rows or are centred,
// and one row taller than a page: each row's band reaches from its cells'
// first lines to their last.
TEST(PageWindowEdges, RowsOfSpansCentredCellsAndParagraphs) {
    for (const PageSize& size : kSizes)
        for (int n : {0, 40}) {
            auto text = TextBuilder().lines(n).richRowsTable(400).lines(3).take();
            expectPrintedOnceInOrder(*text, size, "rich rows after " + std::to_string(n) + " lines");
            text = TextBuilder().lines(n).richRowsTable(60, 31, 400).lines(3).take();
            expectPrintedOnceInOrder(*text, size, "a row taller than a page after " + std::to_string(n) + " lines");
        }
}

// A paragraph is split at a page top only where a line of it would
// otherwise be drawn, clipped from sight, on the page below: a line the
// page top cuts is drawn there anyway, and splitting lays the window out
// again before it is painted.
TEST(PageWindowEdges, ParagraphsSplitOnlyWhereALineWouldBeDrawnHidden) {
    const struct Case {
        const char* name;
        std::function<std::unique_ptr<QTextDocument>()> make;
        bool split;
    } cases[] = {
        {"rows whose page tops cut their first lines", [] { return TextBuilder().lines(3).closeLinesTable(400).take(); },
         false},
        {"a paragraph of lines over several pages", [] { return TextBuilder().lines(3).brokenLines(900).take(); }, true},
    };
    for (const PageSize& size : kSizes)
        for (const Case& c : cases) {
            const auto text = c.make();
            expectPrintedOnceInOrder(*text, size, c.name);
            SCOPED_TRACE(std::string(c.name) + " at " + size.name);
            test::MemoryPdf pdf(size.paper);
            pages::PageGeometry geometry;
            geometry.measure = &pdf.device;
            geometry.dpiX = geometry.dpiY = pdf.device.logicalDpiY();
            geometry.textWidth = 6 * geometry.dpiX;
            geometry.pageHeight = size.textInches * geometry.dpiY;
            pages::PageWindows windows(*text, geometry, false);
            // Painted as counted: each window's kept layout.
            for (int page = 1; windows.reach(page); ++page) ASSERT_NE(windows.page(page).doc, nullptr);
            ASSERT_GT(windows.pagesKnown(), 3);
            EXPECT_EQ(windows.splitLayouts() > 0, c.split) << windows.splitLayouts() << " split layouts";
        }
}
