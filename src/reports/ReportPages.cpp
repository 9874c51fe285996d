#include "reports/ReportPages.h"
#include "platform/Services.h"

#include "reports/QEL2022Doc.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QCoreApplication>
#include <QPdfWriter>
#include <QThread>
#include <QFileDevice>
#include <QSet>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocumentFragment>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextLayout>
#include <QTextTable>
#include <QUrl>

#include <algorithm>
#include <climits>
#include <cmath>
#include <limits>
#include <utility>

#include "reports/RtfReader.h"
#include "platform/AtomicFile.h"
#include "reports/TextLayoutSteps.h"

namespace qel {
namespace {

constexpr int kLayoutResolution = 1200;

// The fewest lines or rows that the page continuing a run of text (an item
// or a table up to its next page break) shows, where the page above can
// spare them.
constexpr std::size_t kFewestRows = 5;

QFont footerFont() {
    QFont f(QStringLiteral("Verdana"));
    f.setPointSizeF(8);
    return f;
}

void preparePdf(QPdfWriter& w) {
    w.setResolution(kLayoutResolution);
    w.setPageSize(QPageSize(QPageSize::A4));
    w.setPageOrientation(QPageLayout::Portrait);
    w.setPageMargins(QMarginsF(0, 0, 0, 0));
    w.setCreator(QStringLiteral("QEL2022"));
}

constexpr double kLayoutLimit = 1 << 22;  // units, well below where Qt's layout goes wrong (2^23)

// How many pages of text a window takes before it looks for a page start
// to end at.
constexpr double kWindowPages = 6;

double fontPoints(const QTextCharFormat& f, const QFont& base) {
    if (f.hasProperty(QTextFormat::FontPointSize)) return f.fontPointSize();
    if (f.hasProperty(QTextFormat::FontPixelSize)) return f.intProperty(QTextFormat::FontPixelSize) * 0.75;
    return base.pointSizeF() > 0 ? base.pointSizeF() : base.pixelSize() * 0.75;
}

double blockHeight(const QTextBlock& b, double widthInches, const QFont& base) {
    const QTextBlockFormat bf = b.blockFormat();
    double points = fontPoints(b.charFormat(), base), images = 0;
    qsizetype chars = 0, breaks = 0;
    for (auto it = b.begin(); !it.atEnd(); ++it) {
        const QTextFragment f = it.fragment();
        const QTextCharFormat cf = f.charFormat();
        points = std::max(points, fontPoints(cf, base));
        if (cf.isImageFormat()) images += std::max(cf.toImageFormat().height(), 1.0) / 96.0 * f.length();
        chars += f.length();
        breaks += f.text().count(QChar::LineSeparator);
    }
    double line = 1.5 * points / 72.0;
    const double lh = bf.lineHeight();
    switch (bf.lineHeightType()) {
    case QTextBlockFormat::ProportionalHeight: line *= std::max(1.0, lh / 100.0); break;
    case QTextBlockFormat::FixedHeight:
    case QTextBlockFormat::MinimumHeight: line = std::max(line, lh / 96.0); break;
    default: break;
    }
    const double wrapped = chars * 0.75 * points / 72.0 / std::max(widthInches, 0.1);
    return (bf.topMargin() + bf.bottomMargin()) / 96.0 + (double(breaks) + std::max(1.0, std::ceil(wrapped))) * line +
           images;
}

double frameHeight(QTextFrame::iterator it, double widthInches, const QFont& base);

// The estimated height of a table row: its tallest cell that starts in it.
// Cells are compared with their neighbours, not asked for their row and
// column (a look-up that grows with the table).
double rowHeight(QTextTable* t, int r, double widthInches, const QFont& base) {
    const int cols = std::max(1, t->columns());
    const QTextTableFormat tf = t->format();
    double row = 0;
    QTextTableCell left;
    for (int c = 0; c < cols; ++c) {
        const QTextTableCell cell = t->cellAt(r, c);
        const bool fromLeft = c > 0 && cell == left;
        left = cell;
        if (!cell.isValid() || fromLeft || (r > 0 && t->cellAt(r - 1, c) == cell)) continue;
        const QTextTableCellFormat f = cell.format().toTableCellFormat();
        const double edges = (f.topPadding() + f.bottomPadding() + f.topBorder() + f.bottomBorder()) / 96.0 +
                             2 * (tf.cellPadding() + tf.cellSpacing()) / 96.0;
        row = std::max(row, edges + frameHeight(cell.begin(), widthInches * cell.columnSpan() / cols, base));
    }
    return row;
}

double tableHeight(QTextTable* t, double widthInches, const QFont& base) {
    const QTextTableFormat tf = t->format();
    double height = (tf.topMargin() + tf.bottomMargin() + 2 * tf.border()) / 96.0;
    for (int r = 0; r < t->rows(); ++r) height += rowHeight(t, r, widthInches, base);
    return height;
}

double frameHeight(QTextFrame::iterator it, double widthInches, const QFont& base) {
    double height = 0;
    for (; !it.atEnd(); ++it) {
        if (QTextFrame* child = it.currentFrame()) {
            if (auto* t = qobject_cast<QTextTable*>(child))
                height += tableHeight(t, widthInches, base);
            else
                height += frameHeight(child->begin(), widthInches, base);
        } else {
            height += blockHeight(it.currentBlock(), widthInches, base);
        }
    }
    return height;
}

}  // namespace

double estimatedTextHeight(const QTextDocument& text, double widthInches) {
    return frameHeight(text.rootFrame()->begin(), widthInches, text.defaultFont());
}

namespace {

struct Unit {
    double top = 0;
    double bottom = 0;
    int pos = 0;
    bool forced = false;  // a page break before it
    bool blank = false;   // an empty line or row: it never opens a page of its own
    bool keep = false;    // prints on the same page as the unit after it
    int head = -1;        // a row under column headings: their band in Heads
    // Where a window may begin with this unit: a top-level block (its
    // position) or a row of a top-level table.
    int block = -1;
    QTextTable* table = nullptr;
    int row = -1;
};

// The column heading rows of the tables, as bands of the layout (top, bottom).
using Heads = std::vector<std::pair<double, double>>;

// Marks the copy of a table's heading rows that a window continuing the
// table begins with: they give the band repeated on its first page.
constexpr int kCarriedHeadings = QTextFormat::UserProperty + 0x5150;

struct Units {
    std::vector<Unit> units;
    Heads heads;
    int carried = -1;  // the band of headings carried for the next table
    // Where the window's own text begins: the empty blocks a copy puts
    // before it must not join its first line or row.
    int flow = 0;
};

bool blankText(const QString& text) {
    return text.trimmed().isEmpty() && !text.contains(QChar::ObjectReplacementCharacter);
}

bool breaksBefore(const QTextFormat& f) { return f.intProperty(QTextFormat::PageBreakPolicy) & QTextFormat::PageBreak_AlwaysBefore; }

// Adds a piece that must not be split; one that overlaps the previous piece
// by more than half joins it (lines set closer than their height, empty
// paragraphs hidden in a table's border).
void addUnit(std::vector<Unit>& units, Unit u) {
    if (!units.empty()) {
        Unit& last = units.back();
        const double overlap = last.bottom - u.top;
        const double smaller = std::min(last.bottom - last.top, u.bottom - u.top);
        if (u.top < last.top || (overlap > 0 && overlap > smaller / 2)) {
            last.bottom = std::max(last.bottom, u.bottom);
            last.blank = last.blank && u.blank;
            last.keep = u.keep;
            if (last.head < 0) last.head = u.head;
            return;
        }
    }
    units.push_back(u);
}

void addLines(std::vector<Unit>& units, QAbstractTextDocumentLayout* layout, const QTextBlock& b, bool topLevel) {
    const QTextLayout* tl = b.layout();
    if (!tl) return;
    const double y0 = layout->blockBoundingRect(b).top();
    const bool forced = breaksBefore(b.blockFormat());
    const bool keep = b.blockFormat().boolProperty(rtf::kKeepWithNext);
    const QString text = b.text();
    for (int i = 0; i < tl->lineCount(); ++i) {
        const QTextLine l = tl->lineAt(i);
        double bottom = y0 + l.y() + l.height();
        if (i + 1 < tl->lineCount()) bottom = std::min(bottom, y0 + tl->lineAt(i + 1).y());
        const bool blank = blankText(text.mid(l.textStart(), l.textLength()));
        Unit u{y0 + l.y(), bottom, b.position() + l.textStart(), forced && i == 0, blank, keep};
        if (topLevel && i == 0) u.block = b.position();
        addUnit(units, u);
    }
}

void addFrame(Units& out, QAbstractTextDocumentLayout* layout, QTextFrame* frame, double scale, double pageHeight);

void addTable(Units& out, QAbstractTextDocumentLayout* layout, QTextTable* t, double scale, double pageHeight,
              bool topLevel) {
    std::vector<Unit>& units = out.units;
    QTextDocument* doc = t->document();
    const QTextTableFormat tf = t->format();
    const int rows = t->rows(), cols = t->columns();
    const bool carried = tf.hasProperty(kCarriedHeadings);
    // Column headings keep with the first row under them and stand again at
    // the top of every later page the table runs onto.
    const int headerRows = carried ? rows : std::min(tf.headerRowCount(), rows);
    double headTop = 0;
    int head = carried ? -1 : out.carried;
    out.carried = -1;
    // Each column's cell in the row above, and the row it starts in: cells
    // are compared, not asked for their row (a look-up that grows with the table).
    std::vector<QTextTableCell> above(std::size_t(std::max(cols, 0)));
    std::vector<int> startRow(std::size_t(std::max(cols, 0)), 0);
    std::vector<QTextBlock> blocks;
    for (int r = 0; r < rows; ++r) {
        double top = std::numeric_limits<double>::max(), bottom = std::numeric_limits<double>::lowest();
        int pos = -1;
        bool spanned = false;  // a cell from above reaches into this row
        bool keep = false;
        blocks.clear();
        QTextTableCell left;
        for (int c = 0; c < cols; ++c) {
            const QTextTableCell cell = t->cellAt(r, c);
            const bool fromLeft = c > 0 && cell == left;
            const bool fromAbove = r > 0 && cell == above[std::size_t(c)];
            left = cell;
            above[std::size_t(c)] = cell;
            if (!cell.isValid() || fromLeft) continue;
            if (!fromAbove) startRow[std::size_t(c)] = r;
            const int cellRow = startRow[std::size_t(c)];
            const QTextTableCellFormat f = cell.format().toTableCellFormat();
            const double padTop = (f.hasProperty(QTextFormat::TableCellTopPadding) ? f.topPadding() : tf.cellPadding());
            const double padBottom =
                (f.hasProperty(QTextFormat::TableCellBottomPadding) ? f.bottomPadding() : tf.cellPadding());
            const QTextBlock first = doc->findBlock(cell.firstPosition());
            const QTextBlock last = doc->findBlock(cell.lastPosition());
            if (cellRow < r) {
                spanned = true;
            } else {
                keep = keep || first.blockFormat().boolProperty(rtf::kKeepWithNext);
                top = std::min(top, layout->blockBoundingRect(first).top() - (padTop + f.topBorder()) * scale);
                if (pos < 0) pos = cell.firstPosition();
            }
            if (cellRow + cell.rowSpan() - 1 == r)
                bottom = std::max(bottom, layout->blockBoundingRect(last).bottom() +
                                              (padBottom + f.bottomBorder()) * scale);
            if (cellRow == r)
                for (QTextBlock b = first; b.isValid(); b = b.next()) {
                    blocks.push_back(b);
                    if (b == last) break;
                }
        }
        if (pos < 0) continue;  // the row is covered from above only
        if (bottom < top) bottom = top;
        if (r < headerRows) {
            if (r == 0) headTop = top;
            // Headings taller than a quarter page are not worth their room again.
            if (r == headerRows - 1 && bottom - headTop < pageHeight / 4) {
                out.heads.emplace_back(headTop, bottom);
                head = int(out.heads.size()) - 1;
            }
            if (carried) {
                if (r == headerRows - 1) out.carried = head;
                continue;
            }
            keep = true;
        }
        const bool blank = !spanned && std::all_of(blocks.begin(), blocks.end(),
                                                   [](const QTextBlock& b) { return blankText(b.text()); });
        const int rowHead = r < headerRows ? -1 : head;
        bool forced = false;
        if (r == 0)
            forced = breaksBefore(tf) || breaksBefore(doc->findBlock(t->cellAt(0, 0).firstPosition()).blockFormat());
        if (spanned && !units.empty()) {
            units.back().bottom = std::max(units.back().bottom, bottom);
            continue;
        }
        Unit row{top, bottom, pos, forced, blank, keep, rowHead};
        if (topLevel && r >= headerRows) {
            row.table = t;
            row.row = r;
        }
        if (bottom - top <= pageHeight) {
            addUnit(units, row);
            continue;
        }
        // A row taller than a page is cut between the lines of its cells.
        std::vector<Unit> lines;
        for (const QTextBlock& b : blocks) addLines(lines, layout, b, false);
        std::sort(lines.begin(), lines.end(), [](const Unit& a, const Unit& b) { return a.top < b.top; });
        bool first = true;
        for (Unit u : lines) {
            u.forced = first && forced;
            if (first) {
                u.top = std::min(u.top, top);
                u.table = row.table;
                u.row = row.row;
            }
            first = false;
            addUnit(units, u);
        }
        if (!units.empty()) units.back().bottom = std::max(units.back().bottom, bottom);
    }
}

void addFrame(Units& out, QAbstractTextDocumentLayout* layout, QTextFrame* frame, double scale, double pageHeight) {
    const bool topLevel = frame->parentFrame() == nullptr;
    for (auto it = frame->begin(); !it.atEnd(); ++it) {
        if (QTextFrame* child = it.currentFrame()) {
            if (auto* t = qobject_cast<QTextTable*>(child))
                addTable(out, layout, t, scale, pageHeight, topLevel);
            else
                addFrame(out, layout, child, scale, pageHeight);
        } else if (!topLevel || it.currentBlock().position() >= out.flow) {
            addLines(out.units, layout, it.currentBlock(), topLevel);
        }
    }
}

// The pages cut from the units of one window, from its first unit that is
// not a carried heading.
struct Paged {
    std::vector<double> tops;  // where each page begins, then where the last ends
    std::vector<int> starts;   // each page's first position
    Heads heads;               // per page the column headings it repeats (equal: none)
    std::vector<std::size_t> first;  // each page's first unit
    // Whether the text after the window can no longer move the page's start,
    // and whether a window can begin with the page.
    std::vector<char> settled, restart;
};

Paged paginate(const std::vector<Unit>& units, const Heads& heads, double pageHeight, std::size_t flow,
               double firstTop, bool complete) {
    const std::size_t n = units.size();
    Paged out;
    // The units that print something, counted from the start; and where the
    // run of units up to the next forced page break ends.
    std::vector<std::size_t> printed(n + 1, 0);
    for (std::size_t i = 0; i < n; ++i) printed[i + 1] = printed[i] + (units[i].blank ? 0 : 1);
    std::vector<std::size_t> runEnd(n + 1, n);
    for (std::size_t i = n; i-- > 1;) runEnd[i - 1] = units[i].forced ? i : runEnd[i];
    const auto printedIn = [&](std::size_t from, std::size_t to) { return printed[to] - printed[from]; };
    const auto newPage = [&](double top, int pos, std::size_t first, std::pair<double, double> head, bool settled,
                             bool restart) {
        out.tops.push_back(top);
        out.starts.push_back(out.starts.empty() ? pos : std::max(out.starts.back(), pos));
        out.first.push_back(first);
        out.heads.push_back(head);
        out.settled.push_back(settled);
        out.restart.push_back(restart);
    };

    // Greedy: a page takes units while they fit; a unit taller than a page
    // is cut at the page height.
    std::pair<double, double> firstHead{0.0, 0.0};
    if (flow < n && units[flow].head >= 0) firstHead = heads[std::size_t(units[flow].head)];
    newPage(firstTop, flow < n ? units[flow].pos : 0, flow, firstHead, true, false);
    double pageTop = firstTop;
    double room = pageHeight - (firstHead.second - firstHead.first);  // less the headings repeated
    std::size_t pageFirst = flow;  // the first unit of the page being filled
    // Rows that share a border line are cut in the middle of it.
    const auto cutAbove = [&](std::size_t i) {
        return i > flow && units[i - 1].bottom > units[i].top ? (units[i - 1].bottom + units[i].top) / 2
                                                               : units[i].top;
    };
    for (std::size_t i = flow; i < n; ++i) {
        double cut = cutAbove(i);
        double end = std::max(units[i].bottom, cut);
        // Empty lines that run past the bottom stay (unseen) with the page
        // above, so the report never ends on an empty page.
        if (units[i].blank && !units[i].forced && end > pageTop + room) continue;
        // A forced break opens no page while this one prints nothing yet.
        const bool forced = units[i].forced && printedIn(pageFirst, i) > 0;
        if (i > flow && cut > pageTop && (forced || end > pageTop + room)) {
            const std::size_t over = i;
            // Units after the window could have moved this start only while
            // fewer rows of its run than a continued page shows follow it.
            const bool settled = complete || forced || runEnd[over] < n || printedIn(over, n) >= kFewestRows;
            if (!forced) {
                std::size_t j = i;
                // The page that continues a run shows a few rows of it, not
                // just its last one or two: as many move over with them as
                // the page above can spare.
                const std::size_t stop = runEnd[i];
                while (j - 1 > pageFirst && printedIn(j, stop) < kFewestRows && printedIn(pageFirst, j - 1) >= kFewestRows)
                    --j;
                // Units kept with this one go over with it; a chain that
                // fills the page gives up all but the one just above.
                while (j - 1 > pageFirst && units[j - 1].keep && !units[j - 1].forced) --j;
                if (j - 1 == pageFirst && units[j - 1].keep) j = units[i - 1].keep && i - 1 > pageFirst ? i - 1 : i;
                while (j < i && units[j].blank) ++j;  // an empty line opens no page
                if (j < i) {
                    i = j;
                    cut = cutAbove(i);
                    end = std::max(units[i].bottom, cut);
                }
            }
            pageFirst = i;
            pageTop = cut;
            const int head = units[i].head;
            newPage(pageTop, units[i].pos, i, head < 0 ? std::pair{0.0, 0.0} : heads[std::size_t(head)], settled,
                    units[i].block >= 0 || units[i].table);
            room = pageHeight - (out.heads.back().second - out.heads.back().first);
        }
        while (end > pageTop + room + 0.5) {
            pageTop += room;
            newPage(pageTop, units[i].pos, i, {0.0, 0.0}, complete || i + 1 < n, false);
            room = pageHeight;
        }
    }
    out.tops.push_back(std::max({pageTop, n > flow ? units.back().bottom : 0.0}));
    return out;
}

// Splits the paragraphs at the positions (last first). A forced line break
// that ends the line above a split becomes the paragraph end itself: kept,
// it would open one more (empty) line and move every line below it off the
// page cuts.
void splitAt(QTextDocument& doc, const std::vector<int>& splits) {
    if (splits.empty()) return;
    QTextCursor edit(&doc);
    edit.beginEditBlock();
    for (int pos : splits) {
        QTextCursor c(&doc);
        c.setPosition(pos);
        if (pos > c.block().position() && doc.characterAt(pos - 1) == QChar::LineSeparator)
            c.setPosition(pos - 1, QTextCursor::KeepAnchor);
        QTextBlockFormat first = c.blockFormat();
        QTextBlockFormat second = first;
        second.setTopMargin(0);
        second.setTextIndent(0);
        second.clearProperty(QTextFormat::PageBreakPolicy);
        first.setBottomMargin(0);
        c.insertBlock(second, c.block().charFormat());
        QTextCursor(c.block().previous()).setBlockFormat(first);
    }
    edit.endEditBlock();
}

}  // namespace

// The text's top-level blocks and tables, in order.
struct LaidOutReport::Source {
    struct Part {
        int from = 0;  // a block's position; a table's first cell's
        QTextTable* table = nullptr;
        QTextBlock block;
        bool forced = false;
    };
    std::vector<Part> parts;

    explicit Source(const QTextDocument& text) {
        for (auto it = text.rootFrame()->begin(); !it.atEnd(); ++it) {
            Part p;
            if (QTextFrame* f = it.currentFrame()) {
                p.table = qobject_cast<QTextTable*>(f);
                if (!p.table) {
                    // Another frame is copied with the blocks around it.
                    continue;
                }
                p.from = p.table->cellAt(0, 0).firstPosition();
                p.forced = breaksBefore(p.table->format()) || breaksBefore(text.findBlock(p.from).blockFormat());
            } else {
                p.block = it.currentBlock();
                p.from = p.block.position();
                p.forced = breaksBefore(p.block.blockFormat());
            }
            parts.push_back(p);
        }
    }
    // The part a top-level block starts.
    int partAt(int pos) const {
        auto it = std::upper_bound(parts.begin(), parts.end(), pos, [](int p, const Part& x) { return p < x.from; });
        return int(it - parts.begin()) - 1;
    }
};

// Where a window begins and ends in the source, and its pages: where each
// lies in the window's layout and the paragraphs split at their tops.
struct LaidOutReport::Window {
    int part = 0, row = 0;        // the first part, from this row of a table
    bool heads = false;           // a table's heading rows carried above that row
    double lead = 0;              // how far above its first unit the first page begins
    bool atStart = true;          // the text's start: the first page begins at 0
    bool whole = false;           // the whole text in one layout (the reference)
    int endPart = 0, endRow = 0;  // the parts before endPart, and rows before endRow of endPart
    int firstPage = 0;            // from 0
    std::vector<double> tops;     // the window's pages, then where the last ends
    Heads pageHeads;
    std::vector<int> splits;      // in the window's own document, last first
};

struct LaidOutReport::Piece {
    std::unique_ptr<QTextDocument> doc;
    struct Segment {
        int at, source;
    };
    std::vector<Segment> segments;  // ascending
    int flow = 0;                   // where the window's own text begins
    std::vector<std::pair<QTextTable*, std::pair<int, int>>> tables;  // copy: part, first row
    int sourceOf(int pos) const {
        auto it = std::upper_bound(segments.begin(), segments.end(), pos,
                                   [](int p, const Segment& s) { return p < s.at; });
        if (it == segments.begin()) return pos;
        --it;
        return it->source + (pos - it->at);
    }
};

namespace {

// The document a window is copied into: the text's own settings.
std::unique_ptr<QTextDocument> emptyLike(const QTextDocument& text) {
    auto doc = std::make_unique<QTextDocument>();
    doc->setUndoRedoEnabled(false);
    doc->setPageSize(QSizeF(0, 0));  // not laid out while it is filled
    doc->setDefaultFont(text.defaultFont());
    doc->setDefaultTextOption(text.defaultTextOption());
    doc->setIndentWidth(text.indentWidth());
    doc->setUseDesignMetrics(text.useDesignMetrics());
    doc->rootFrame()->setFrameFormat(text.rootFrame()->frameFormat());
    doc->setDocumentMargin(0);
    return doc;
}

// The pictures the copy names, from the text's resources.
void copyPictures(const QTextDocument& text, QTextDocument& copy) {
    QSet<QString> names;
    for (QTextBlock b = copy.begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat f = it.fragment().charFormat();
            if (f.isImageFormat()) names.insert(f.toImageFormat().name());
        }
    for (const QString& name : names) {
        const QUrl url(name);
        const QVariant picture = text.resource(QTextDocument::ImageResource, url);
        if (picture.isValid()) copy.addResource(QTextDocument::ImageResource, url, picture);
    }
}

}  // namespace

std::unique_ptr<LaidOutReport::Piece> LaidOutReport::pieceFor(const Window& w) const {
    const QTextDocument& text = *m_source;
    auto piece = std::make_unique<Piece>();
    if (w.whole) {
        piece->doc.reset(text.clone());
        piece->doc->setPageSize(QSizeF(0, 0));
        piece->doc->setDocumentMargin(0);
        // A copy loses the first block's own character format, which sets
        // the height of an empty first line.
        QTextCursor(piece->doc.get()).setBlockCharFormat(text.begin().charFormat());
    } else {
        piece->doc = emptyLike(text);
        QTextDocument& doc = *piece->doc;
        QTextCursor at(&doc);
        const auto& parts = m_parts->parts;
        // Blocks (and the frames and tables among them) as they stand; the
        // first takes its own format rather than that of the block it is
        // pasted into.
        const auto copyBlocks = [&](int from, int to) {
            const QTextBlock first = parts[std::size_t(from)].block;
            const QTextBlock last = parts[std::size_t(to - 1)].block;
            const int begin = at.position();
            QTextCursor sel(text.begin());  // a cursor that only reads
            sel.setPosition(first.position());
            sel.setPosition(last.position() + last.length() - 1, QTextCursor::KeepAnchor);
            if (sel.hasSelection()) at.insertFragment(QTextDocumentFragment(sel));
            QTextCursor f(&doc);
            f.setPosition(begin);
            f.setBlockFormat(first.blockFormat());
            f.setBlockCharFormat(first.charFormat());
            piece->segments.push_back({begin, first.position()});
        };
        // Rows r0..r1 of a table, with its format; the rows of a continued
        // table are a table of their own, without headings or a page break.
        const auto copyRows = [&](int part, int r0, int r1, bool carried) {
            QTextTable* t = parts[std::size_t(part)].table;
            const int cols = t->columns();
            const QTextTableCell first = t->cellAt(r0, 0), last = t->cellAt(r1 - 1, cols - 1);
            QTextTableFormat tf = t->format();
            if (carried) tf.setProperty(kCarriedHeadings, true);
            // Qt reads past the rows of a table that has fewer than its heading count.
            tf.setHeaderRowCount(r0 > 0 ? 0 : std::min(tf.headerRowCount(), r1 - r0));
            if (r0 > 0) tf.clearProperty(QTextFormat::PageBreakPolicy);
            QTextTable* copy = nullptr;
            if (first == last) {
                // One cell across the rows: a selection inside it would copy
                // its text only. Its columns stay, so it keeps its width.
                copy = at.insertTable(r1 - r0, cols, tf);
                copy->mergeCells(0, 0, r1 - r0, cols);
                copy->cellAt(0, 0).setFormat(first.format());
                QTextCursor in = copy->cellAt(0, 0).firstCursorPosition();
                QTextCursor sel(text.begin());
                sel.setPosition(first.firstPosition());
                sel.setPosition(first.lastPosition(), QTextCursor::KeepAnchor);
                if (sel.hasSelection()) in.insertFragment(QTextDocumentFragment(sel));
                QTextCursor f = copy->cellAt(0, 0).firstCursorPosition();
                f.setBlockFormat(text.findBlock(first.firstPosition()).blockFormat());
                f.setBlockCharFormat(text.findBlock(first.firstPosition()).charFormat());
                at.setPosition(copy->lastPosition() + 1);
            } else {
                QTextCursor sel(text.begin());
                sel.setPosition(first.firstPosition());
                sel.setPosition(last.lastPosition(), QTextCursor::KeepAnchor);
                at.insertFragment(QTextDocumentFragment(sel));
                copy = qobject_cast<QTextTable*>(doc.rootFrame()->childFrames().constLast());
                if (!copy) return;
                copy->setFormat(tf);
            }
            piece->segments.push_back({copy->cellAt(0, 0).firstPosition(), first.firstPosition()});
            if (!carried) piece->tables.push_back({copy, {part, r0}});
        };
        int part = w.part;
        const int end = w.endPart;
        const auto rowsOf = [&](int p) { return parts[std::size_t(p)].table->rows(); };
        if (w.row > 0) {
            if (w.heads) {
                copyRows(part, 0, std::min(parts[std::size_t(part)].table->format().headerRowCount(), w.row), true);
            }
            piece->flow = at.position();
            copyRows(part, w.row, part == end ? w.endRow : rowsOf(part), false);
            piece->flow = piece->segments.back().at;
            ++part;
        }
        // Tables between blocks go with the blocks (a table is always
        // followed by a block); one that begins or ends the window is
        // copied by its rows.
        if (part < end && parts[std::size_t(part)].table) {
            copyRows(part, 0, rowsOf(part), false);
            ++part;
        }
        if (part < end) {
            const bool lastTable = parts[std::size_t(end - 1)].table != nullptr;
            if (end - 1 - (lastTable ? 1 : 0) >= part) copyBlocks(part, end - (lastTable ? 1 : 0));
            if (lastTable && end - 1 >= part) copyRows(end - 1, 0, rowsOf(end - 1), false);
        }
        if (w.endRow > 0 && !(w.row > 0 && w.part == end)) copyRows(end, 0, w.endRow, false);
        if (w.row == 0 && !piece->segments.empty()) piece->flow = piece->segments.front().at;
        copyPictures(text, doc);
    }
    splitAt(*piece->doc, w.splits);
    // A layout made for a filled text lays it all out at once at a default
    // width: an empty page size defers that until the device and width are set.
    piece->doc->setPageSize(QSizeF(0, 0));
    piece->doc->documentLayout()->setPaintDevice(m_measure);
    piece->doc->setTextWidth(m_text.width());
    layOutInSteps(*piece->doc);
    return piece;
}

LaidOutReport::LaidOutReport(const QTextDocument& text, const ReportFormat& format, const PageDecor& decor,
                             QPagedPaintDevice& device)
    : LaidOutReport(text, format, decor, device, false) {}

LaidOutReport::LaidOutReport(const QTextDocument& text, const ReportFormat& format, const PageDecor& decor,
                             QPagedPaintDevice& device, bool whole)
    : m_source(&text), m_measure(&device), m_decor(decor), m_device(&device),
      m_key(keyFor(text, format, decor, device)) {
    const int dpiY = std::max(1, device.logicalDpiY());
    const int dpiX = std::max(1, device.logicalDpiX());
    const QRect paper = device.pageLayout().fullRectPixels(dpiY);
    const double w = paper.width(), h = paper.height();
    const QMarginsF& m = format.marginsTwips;
    const double left = m.left() / 1440.0 * dpiX;
    const double right = w - m.right() / 1440.0 * dpiX;
    const double top = m.top() / 1440.0 * dpiY;
    const double bottom = h - m.bottom() / 1440.0 * dpiY;
    const double line = QFontMetricsF(footerFont(), &device).height();

    // The header picture fills a band a tenth of the page high inside the top
    // margin; the text never starts above the rule under it.
    double textTop = top;
    if (!decor.header.isNull()) {
        const double bandTop = 0.25 * dpiY;
        double bandHeight = std::min(h / 10.0, top - bandTop - line);
        if (bandHeight < 0.4 * dpiY) bandHeight = h / 10.0;
        m_headerBand = QRectF(left, bandTop, right - left, bandHeight);
        m_headerRuleY = bandTop + bandHeight + line / 4;
        textTop = std::max(top, m_headerRuleY + 0.75 * line);
    } else if (!decor.headerText.isEmpty()) {
        m_headerLine = QRectF(left, top, right - left, line);
        m_headerRuleY = top + line + line / 4;
        textTop = m_headerRuleY + line;
    }
    // The footer line sits in the bottom margin with a rule above it; the
    // text never reaches below that rule.
    double textBottom = bottom;
    if (decor.footer) {
        const double boxTop = h - 0.2 * dpiY - line;
        m_footerBox = QRectF(left, boxTop, right - left, line);
        m_footerRuleY = boxTop - line / 4;
        textBottom = std::min(bottom, m_footerRuleY - line / 4);
    }
    m_text = QRectF(left, textTop, std::max(line, right - left), std::max(2 * line, textBottom - textTop));
    m_pageHeight = std::max(2 * line, std::min(format.pageHeightInches * dpiY, m_text.height()));
    m_parts = std::make_unique<Source>(text);
    layOutWindows(whole);
}

std::vector<int> LaidOutReport::wholeLayoutPageStarts(const QTextDocument& text, const ReportFormat& format,
                                                      const PageDecor& decor, QPagedPaintDevice& device) {
    return LaidOutReport(text, format, decor, device, true).pageStarts();
}

// Pages are cut from each window's layout between lines and between table
// rows, so that no line is ever split or repeated. A window takes a few
// pages of text, or runs to the next forced page break; one that stops
// short of a break gives back the pages from its last page start that the
// text after it could not have moved, and the next window begins there.
void LaidOutReport::layOutWindows(bool whole) {
    const auto& parts = m_parts->parts;
    const int count = int(parts.size());
    const int dpiY = std::max(1, m_device->logicalDpiY());
    const double widthInches = m_text.width() / std::max(1, m_device->logicalDpiX());
    const QFont base = m_source->defaultFont();
    const double pageInches = m_pageHeight / dpiY;
    const double tooTall = kLayoutLimit / dpiY;  // inches
    m_windows.clear();

    Window w;
    w.whole = whole;
    int emitted = 0;
    m_starts.clear();
    double budget = kWindowPages * pageInches;
    while (true) {
        // Where the window ends: before the next forced break once it holds
        // something, or once it holds its budget of estimated height.
        double height = 0;
        bool printed = false;  // a break before a part opens no page until something prints
        bool complete = true;
        int part = w.part, row = w.row;
        w.endPart = count;
        w.endRow = 0;
        for (; part < count && !whole; ++part, row = 0) {
            const auto& p = parts[std::size_t(part)];
            if (p.forced && row == 0 && printed) {
                w.endPart = part;
                break;
            }
            if (p.table) {
                const int rows = p.table->rows();
                for (; row < rows && height < budget; ++row) height += rowHeight(p.table, row, widthInches, base);
                if (row < rows) {
                    w.endPart = part;
                    w.endRow = row;
                    complete = false;
                    break;
                }
            } else {
                if (height >= budget) {
                    w.endPart = part;
                    complete = false;
                    break;
                }
                height += blockHeight(p.block, widthInches, base);
            }
            printed = printed || p.table || !blankText(p.block.text());
        }
        // Qt's text layout keeps its coordinates in fixed point and goes
        // wrong past 2^23 units: a window that tall (one paragraph of
        // hundreds of pages) is refused.
        if (height >= tooTall) {
            m_error = QStringLiteral("The report is too large to print.");
            m_pages = 0;
            m_windows.clear();
            m_starts = {0, std::max(0, m_source->characterCount() - 1)};
            return;
        }

        std::unique_ptr<Piece> piece = pieceFor(w);
        QAbstractTextDocumentLayout* layout = piece->doc->documentLayout();
        Units units;
        units.flow = piece->flow;
        addFrame(units, layout, piece->doc->rootFrame(), dpiY / 96.0, m_pageHeight);
        std::size_t flow = 0;
        while (flow < units.units.size() && units.units[flow].pos < piece->flow) ++flow;
        const double firstTop =
            w.atStart || flow >= units.units.size() ? 0.0 : units.units[flow].top - w.lead;
        Paged paged = paginate(units.units, units.heads, m_pageHeight, flow, firstTop, complete);
        platform::workStep();

        // The pages given back: all of a complete window; else those before
        // the last page start that a window can begin with, all settled.
        std::size_t pages = paged.first.size();
        if (!complete) {
            std::size_t restart = 0;
            for (std::size_t p = 1; p < paged.first.size() && paged.settled[p]; ++p)
                if (paged.restart[p]) restart = p;
            if (restart == 0) {
                budget *= 2;  // no page start to end at yet: a longer window
                continue;
            }
            pages = restart;
        }
        // The next window: after a forced break, or at the restart page.
        Window next;
        next.atStart = false;
        next.part = w.endPart;
        if (!complete) {
            const Unit& u = units.units[paged.first[pages]];
            next.lead = u.top - paged.tops[pages];
            next.heads = u.head >= 0;
            if (u.table) {
                // A table copied by its rows, or one among the blocks.
                next.part = -1;
                for (const auto& [copy, where] : piece->tables)
                    if (copy == u.table) {
                        next.part = where.first;
                        next.row = where.second + u.row;
                    }
                if (next.part < 0) {
                    next.part = m_parts->partAt(piece->sourceOf(u.table->cellAt(0, 0).firstPosition()));
                    next.row = u.row;
                }
                if (next.part >= 0 && !parts[std::size_t(next.part)].table) next.part = -1;
            } else {
                next.part = m_parts->partAt(piece->sourceOf(u.block));
            }
            if (next.row == 0) next.heads = false;
            if (next.part < w.part || (next.part == w.part && next.row <= w.row)) {
                budget *= 2;  // no way forward from here: a longer window
                continue;
            }
        }
        Window done = w;
        done.firstPage = emitted;
        done.tops.assign(paged.tops.begin(), paged.tops.begin() + std::ptrdiff_t(pages));
        done.tops.push_back(complete ? std::max(paged.tops.back(), layout->documentSize().height())
                                     : paged.tops[pages]);
        done.pageHeads.assign(paged.heads.begin(), paged.heads.begin() + std::ptrdiff_t(pages));
        for (std::size_t p = 0; p < pages; ++p, ++emitted) {
            if (emitted == 0)
                m_starts.push_back(0);  // the first page starts at 0
            else
                m_starts.push_back(std::max(m_starts.back(), piece->sourceOf(paged.starts[p])));
        }
        // The paragraphs that run over a page top are split when painted.
        // The layout draws one line more than its clip holds when a
        // paragraph starts above the clip; clipped from sight, that line
        // would still stay in a PDF as text.
        {
            const auto pageOf = [&](double y) {
                return int(std::upper_bound(done.tops.begin(), done.tops.end() - 1, y + 0.25) - done.tops.begin());
            };
            for (QTextBlock b = piece->doc->begin(); b.isValid(); b = b.next()) {
                const QTextLayout* tl = b.layout();
                if (!tl || tl->lineCount() < 2) continue;
                const double y0 = layout->blockBoundingRect(b).top();
                int page = pageOf(y0 + tl->lineAt(0).y());
                for (int i = 1; i < tl->lineCount(); ++i) {
                    const int p = pageOf(y0 + tl->lineAt(i).y());
                    if (p != page && p <= int(pages)) done.splits.push_back(b.position() + tl->lineAt(i).textStart());
                    page = p;
                }
            }
            std::sort(done.splits.begin(), done.splits.end(), std::greater<int>());
        }
        if (complete && w.endPart >= count) {
            m_windows.push_back(std::move(done));
            break;
        }
        m_windows.push_back(std::move(done));
        w = next;
        budget = kWindowPages * pageInches;
    }
    m_pages = emitted;
    if (m_starts.empty()) m_starts.push_back(0);
    m_starts.push_back(std::max(m_starts.back(), m_source->characterCount() - 1));
}

const LaidOutReport::Piece& LaidOutReport::laidOutWindow(std::size_t w) const {
    // A layout holds the font engines of the thread that made it, which go
    // with that thread: a print on another worker lays the window out anew.
    if (!m_painted || m_paintedWindow != w || m_paintedThread != QThread::currentThread()) {
        // The window's thread frees its own (a worker's frees its own before it ends).
        const QCoreApplication* app = QCoreApplication::instance();
        if (m_painted && m_paintedThread != QThread::currentThread() && app && m_paintedThread == app->thread())
            m_painted->doc.release()->deleteLater();
        m_painted.reset();  // one window's layout at a time
        m_painted = pieceFor(m_windows[w]);
        m_paintedWindow = w;
        m_paintedThread = QThread::currentThread();
    }
    return *m_painted;
}

void LaidOutReport::releasePainted() const { m_painted.reset(); }

LaidOutReport::~LaidOutReport() = default;

LaidOutReport::Key LaidOutReport::keyFor(const QTextDocument& text, const ReportFormat& format,
                                         const PageDecor& decor, const QPagedPaintDevice& device) {
    Key k;
    k.pageHeightInches = format.pageHeightInches;
    k.margins = format.marginsTwips;
    k.header = !decor.header.isNull();
    k.headerText = !decor.headerText.isEmpty();
    k.footer = bool(decor.footer);
    k.dpiX = device.logicalDpiX();
    k.dpiY = device.logicalDpiY();
    const int dpi = std::max(1, k.dpiY);
    k.paper = device.pageLayout().fullRectPixels(dpi);
    k.paint = device.pageLayout().paintRectPixels(dpi);
    k.characters = text.characterCount();
    k.font = text.defaultFont();
    return k;
}

bool LaidOutReport::fits(const QTextDocument& text, const ReportFormat& format, const PageDecor& decor,
                         const QPagedPaintDevice& device) const {
    return keyFor(text, format, decor, device) == m_key;
}

void LaidOutReport::paintOn(QPagedPaintDevice& device, const PageDecor& decor) {
    m_device = &device;
    m_decor = decor;
}

void LaidOutReport::keepDevice(std::unique_ptr<QObject> sink, std::unique_ptr<QPagedPaintDevice> device) {
    m_ownSink = std::move(sink);
    m_ownDevice = std::move(device);
}

void LaidOutReport::paintPage(QPainter& p, int page) const {
    const QPagedPaintDevice& device = *m_device;
    const int dpiY = std::max(1, device.logicalDpiY());
    const QPointF origin = device.pageLayout().paintRectPixels(dpiY).topLeft();
    const QPen rule(Qt::black, dpiY / 96.0);
    // The window that holds the page, laid out unless it was painted last;
    // first, so that a Cancel in its layout leaves the painter as it was.
    const auto win = std::upper_bound(m_windows.begin(), m_windows.end(), page - 1,
                                      [](int pg, const Window& w) { return pg < w.firstPage; }) - 1;
    const std::size_t local = std::size_t(page - 1 - win->firstPage);
    const Piece& piece = laidOutWindow(std::size_t(win - m_windows.begin()));
    p.save();
    p.translate(-origin);
    if (!m_decor.header.isNull()) {
        p.drawImage(m_headerBand, m_decor.header);
        p.setPen(rule);
        p.drawLine(QLineF(m_text.left(), m_headerRuleY, m_text.right(), m_headerRuleY));
    } else if (!m_decor.headerText.isEmpty()) {
        p.setFont(QFont(footerFont(), &device));
        p.setPen(Qt::black);
        p.drawText(m_headerLine, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, m_decor.headerText);
        p.setPen(rule);
        p.drawLine(QLineF(m_text.left(), m_headerRuleY, m_text.right(), m_headerRuleY));
    }

    p.save();
    const auto [headTop, headBottom] = win->pageHeads[local];
    const double top = win->tops[local];
    const double bottom = std::min(win->tops[local + 1], top + m_pageHeight - (headBottom - headTop));
    p.translate(m_text.left(), m_text.top());
    const double slack = dpiY / 8.0;  // borders drawn on the right edge
    // The layout draws every line that touches its clip; lines of the pages
    // before and after only touch it, and must not be drawn (a PDF keeps
    // clipped text as text). Lines set closer than their font (the fixed
    // line height of item cards) overlap their neighbours by a little: the
    // page is cut in the middle of that, and neither belongs to both pages.
    const double inset = std::max(0.5, dpiY / 48.0);
    const auto drawBand = [&](double from, double to) {
        p.save();
        p.translate(0, -from);
        const QRectF clip(-slack, from, m_text.width() + 2 * slack, to - from);
        p.setClipRect(clip);
        QAbstractTextDocumentLayout::PaintContext ctx;
        ctx.clip = clip.adjusted(0, inset, 0, -inset);
        ctx.palette.setColor(QPalette::Text, Qt::black);
        piece.doc->documentLayout()->draw(&p, ctx);
        p.restore();
    };
    // A table continued from the page before shows its column headings first.
    if (headBottom > headTop) {
        drawBand(headTop, headBottom);
        p.translate(0, headBottom - headTop);
    }
    drawBand(top, bottom);
    p.restore();

    if (m_decor.footer) {
        p.setPen(rule);
        p.drawLine(QLineF(m_text.left(), m_footerRuleY, m_text.right(), m_footerRuleY));
        // A footer wider than the page (a long data root) is set smaller
        // rather than cut off.
        const QString footer = m_decor.footer(page);
        QFont font(footerFont(), &device);
        const double width = QFontMetricsF(font, &device).horizontalAdvance(footer);
        if (width > m_footerBox.width())
            font.setPointSizeF(std::max(4.0, font.pointSizeF() * m_footerBox.width() / width * 0.98));
        p.setFont(font);
        p.setPen(Qt::black);
        p.drawText(m_footerBox, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, footer);
    }
    p.restore();
}

std::vector<int> defaultPageStarts(const QTextDocument& text, const ReportFormat& format, const PageDecor& decor) {
    QBuffer sink;
    sink.open(QIODevice::WriteOnly);
    QPdfWriter device(&sink);
    preparePdf(device);
    return LaidOutReport(text, format, decor, device).pageStarts();
}

namespace {

int printLaidOut(LaidOutReport& laid, QPagedPaintDevice& device, int fromPage, int toPage, QString* error,
                 const PrintCancelled& cancelled) {
    if (!laid.error().isEmpty()) {
        if (error) *error = laid.error();
        return -1;
    }
    const int last = toPage <= 0 ? laid.pageCount() : std::min(toPage, laid.pageCount());
    const int first = std::max(1, fromPage);
    QPainter p;
    if (!p.begin(&device)) {
        if (error) *error = QStringLiteral("Printing could not start.");
        return -1;
    }
    const struct Release {
        const LaidOutReport& laid;
        ~Release() { laid.releasePainted(); }
    } release{laid};
    try {
        for (int page = first; page <= last; ++page) {
            if (page > first) device.newPage();
            laid.paintPage(p, page);
            platform::workStep();
        }
    } catch (const platform::WorkCancelled&) {
        if (cancelled) cancelled();
        throw;
    }
    if (!p.end()) {
        if (error) *error = QStringLiteral("Printing did not finish.");
        return -1;
    }
    return std::max(0, last - first + 1);
}

// The writer of a PDF file; print lays the pages out on the prepared
// writer and paints them.
FileWriter pdfWriter(std::function<int(QPdfWriter&, QString*)> print) {
    return [print = std::move(print)](QFileDevice& file, QString* reason) {
        QPdfWriter device(&file);
        preparePdf(device);
        device.setTitle(QStringLiteral("QEL2022 report"));
        return print(device, reason) >= 0;
    };
}

// Writes a PDF file whole or not at all.
bool writePdf(const QString& path, QString* error, std::function<int(QPdfWriter&, QString*)> print) {
    QString why;
    const bool written = writeFileAtomically(path, pdfWriter(std::move(print)), &why);
    if (!written && error) *error = QStringLiteral("Cannot write %1: %2").arg(path, why);
    return written;
}

}  // namespace

int printReport(const QTextDocument& text, const ReportFormat& format, const PageDecor& decor,
                QPagedPaintDevice& device, int fromPage, int toPage, QString* error, const PrintCancelled& cancelled) {
    LaidOutReport laid(text, format, decor, device);
    return printLaidOut(laid, device, fromPage, toPage, error, cancelled);
}

bool writeReportPdf(const QTextDocument& text, const ReportFormat& format, const PageDecor& decor,
                    const QString& path, QString* error) {
    return writePdf(path, error, [&](QPdfWriter& device, QString* why) {
        return printReport(text, format, decor, device, 1, 0, why);
    });
}

LaidOutReport* keptLayoutFor(CQEL2022Doc& doc, const ReportFormat& format, const PageDecor& decor,
                             QPagedPaintDevice& device) {
    LaidOutReport* kept = doc.keptLayout();
    if (!kept || !kept->fits(std::as_const(doc).text(), format, decor, device)) return nullptr;
    kept->paintOn(device, decor);
    return kept;
}

LaidOutReport* layoutFor(CQEL2022Doc& doc, const ReportFormat& format, const PageDecor& decor,
                         QPagedPaintDevice& device) {
    if (LaidOutReport* kept = keptLayoutFor(doc, format, decor, device)) return kept;
    doc.keepLayout(std::make_unique<LaidOutReport>(std::as_const(doc).text(), format, decor, device));
    return doc.keptLayout();
}

std::vector<int> defaultPageStarts(CQEL2022Doc& doc, const ReportFormat& format, const PageDecor& decor) {
    auto sink = std::make_unique<QBuffer>();
    sink->open(QIODevice::WriteOnly);
    auto device = std::make_unique<QPdfWriter>(sink.get());
    preparePdf(*device);
    if (const LaidOutReport* kept = keptLayoutFor(doc, format, decor, *device)) return kept->pageStarts();
    // Kept with the text, with the device it measured with, for the PDF.
    auto laid = std::make_unique<LaidOutReport>(std::as_const(doc).text(), format, decor, *device);
    const std::vector<int> starts = laid->pageStarts();
    laid->keepDevice(std::move(sink), std::move(device));
    doc.keepLayout(std::move(laid));
    return starts;
}

int printReport(CQEL2022Doc& doc, const ReportFormat& format, const PageDecor& decor, QPagedPaintDevice& device,
                int fromPage, int toPage, QString* error, const PrintCancelled& cancelled) {
    if (LaidOutReport* kept = keptLayoutFor(doc, format, decor, device))
        return printLaidOut(*kept, device, fromPage, toPage, error, cancelled);
    return printReport(std::as_const(doc).text(), format, decor, device, fromPage, toPage, error, cancelled);
}

bool writeReportPdf(CQEL2022Doc& doc, const ReportFormat& format, const PageDecor& decor, const QString& path,
                    QString* error) {
    return writePdf(path, error, [&](QPdfWriter& device, QString* why) {
        return printReport(doc, format, decor, device, 1, 0, why);
    });
}

FileWriter reportPdfWriter(CQEL2022Doc& doc, const ReportFormat& format, const PageDecor& decor) {
    return pdfWriter([&doc, format, decor](QPdfWriter& device, QString* why) {
        return printReport(doc, format, decor, device, 1, 0, why);
    });
}

}  // namespace qel
