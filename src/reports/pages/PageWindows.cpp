#include "reports/pages/PageWindows.h"

#include <QAbstractTextDocumentLayout>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextFrame>
#include <QTextLayout>
#include <QTextTable>
#include <QCoreApplication>
#include <QThread>
#include <QUrl>

#include <algorithm>
#include <unordered_map>

#include "platform/Services.h"
#include "reports/pages/PageCuts.h"
#include "reports/pages/PageFlowLayout.h"
#include "reports/pages/PageTablePaint.h"
#include "reports/pages/PageMeasure.h"
#include "reports/TextLayoutSteps.h"

namespace qel::pages {
namespace {

// Qt's text layout keeps its coordinates in fixed point and goes wrong past
// 2^23 units: no window comes near (one paragraph of hundreds of pages is
// refused).
constexpr double kLayoutLimit = 1 << 22;

// How many pages of text a window takes before it looks for a page start
// to end at.
constexpr double kWindowPages = 6;

// The most a window's budget is raised for estimates that run high.
constexpr double kMostOverEstimate = 8;

}  // namespace

double bandInset(int dpiY) { return std::max(0.5, dpiY / 48.0); }

Source::Source(const QTextDocument& text) {
    for (auto it = text.rootFrame()->begin(); !it.atEnd(); ++it) {
        Part p;
        if (QTextFrame* f = it.currentFrame()) {
            p.table = qobject_cast<QTextTable*>(f);
            if (!p.table) continue;  // another frame is copied with the blocks around it
            p.from = p.table->cellAt(0, 0).firstPosition();
            p.forced = breaksBefore(p.table->format()) || breaksBefore(text.findBlock(p.from).blockFormat());
        } else {
            p.block = it.currentBlock();
            p.from = p.block.position();
            p.forced = breaksBefore(p.block.blockFormat());
        }
        parts.push_back(p);
    }
    // A text shares a few character formats: each is asked once whether it
    // is a picture's.
    std::unordered_map<int, QString> names;
    for (QTextBlock b = text.begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            auto name = names.find(f.charFormatIndex());
            if (name == names.end()) {
                const QTextCharFormat cf = f.charFormat();
                name = names.emplace(f.charFormatIndex(), cf.isImageFormat() ? cf.toImageFormat().name() : QString())
                           .first;
            }
            if (!name->second.isEmpty()) pictures.emplace_back(f.position(), name->second);
        }
}

int Source::partAt(int pos) const {
    auto it = std::upper_bound(parts.begin(), parts.end(), pos, [](int p, const Part& x) { return p < x.from; });
    return int(it - parts.begin()) - 1;
}

// A window's text copied into a document of its own.
struct Piece {
    std::unique_ptr<QTextDocument> doc;
    // Gathered when our own layout was found to hold the window: its
    // painting, unless the copy changes before it is painted.
    std::shared_ptr<DirectPaint> direct;
    struct Segment {
        int at, source;
    };
    std::vector<Segment> segments;  // ascending
    std::size_t ownSegment = 0;     // the first segment of the window's own text
    int flow = 0;                   // where the window's own text begins
    struct Rows {
        QTextTable* copy;
        int part, first;
    };
    std::vector<Rows> tables;  // the tables copied by their rows
    bool tailRows = false;     // the window ends in the last of them
    bool blockUsed = false;    // the last block holds copied text (not a table's)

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

// A cursor that only reads the text, over [from, to).
QTextCursor selection(const QTextDocument& text, int from, int to) {
    QTextCursor sel(text.begin());
    sel.setPosition(from);
    sel.setPosition(to, QTextCursor::KeepAnchor);
    return sel;
}

// Copies parts of the text to the end of a window's document.
class Copier {
public:
    Copier(const QTextDocument& text, const Source& source, Piece& piece)
        : m_text(text), m_parts(source.parts), m_pictures(source.pictures), m_piece(piece), m_at(piece.doc.get()) {
        m_at.movePosition(QTextCursor::End);
    }

    // From row `row` of part `part` up to row endRow of part end. Tables
    // between blocks go with the blocks (a table is always followed by a
    // block); one that begins or ends the range is copied by its rows.
    void range(int part, int row, int end, int endRow) {
        if (row > 0) {
            rows(part, row, part == end ? endRow : rowsOf(part), false);
            if (part == end) return;
            ++part;
        }
        if (part < end && m_parts[std::size_t(part)].table) {
            rows(part, 0, rowsOf(part), false);
            ++part;
        }
        if (part < end) {
            const bool lastTable = m_parts[std::size_t(end - 1)].table != nullptr;
            if (end - 1 - (lastTable ? 1 : 0) >= part) blocks(part, end - (lastTable ? 1 : 0));
            if (lastTable && end - 1 >= part) rows(end - 1, 0, rowsOf(end - 1), false);
        }
        if (endRow > 0) rows(end, 0, endRow, false);
    }

    // Rows r0..r1 of a table, with its format; the rows of a continued
    // table are a table of their own, without headings or a page break.
    void rows(int part, int r0, int r1, bool carried) {
        QTextTable* t = m_parts[std::size_t(part)].table;
        const QTextTableCell first = t->cellAt(r0, 0), last = t->cellAt(r1 - 1, t->columns() - 1);
        QTextTableFormat tf = t->format();
        if (carried) tf.setProperty(kCarriedHeadings, true);
        // Qt reads past the rows of a table that has fewer than its heading count.
        tf.setHeaderRowCount(r0 > 0 ? 0 : std::min(tf.headerRowCount(), r1 - r0));
        if (r0 > 0) tf.clearProperty(QTextFormat::PageBreakPolicy);
        QTextTable* copy = nullptr;
        if (first == last)
            copy = oneCell(first, r1 - r0, t->columns(), tf);
        else if (!(copy = cellByCell(*t, r0, r1, tf)))
            copy = cells(first, last, tf);
        if (!copy) return;
        m_piece.segments.push_back({copy->cellAt(0, 0).firstPosition(), first.firstPosition()});
        if (!carried) m_piece.tables.push_back({copy, part, r0});
        m_piece.tailRows = !carried && r1 < t->rows();
        m_piece.blockUsed = false;
    }

private:
    int rowsOf(int part) const { return m_parts[std::size_t(part)].table->rows(); }

    // The pictures named in [from, to) of the text, before it is copied: a
    // picture laid out without its image is sized at 96 dpi, not the device's.
    void pictures(int from, int to) {
        auto it = std::lower_bound(m_pictures.begin(), m_pictures.end(), from,
                                   [](const auto& p, int pos) { return p.first < pos; });
        for (; it != m_pictures.end() && it->first < to; ++it) {
            const QUrl url(it->second);
            if (m_piece.doc->resource(QTextDocument::ImageResource, url).isValid()) continue;
            const QVariant picture = m_text.resource(QTextDocument::ImageResource, url);
            if (picture.isValid()) m_piece.doc->addResource(QTextDocument::ImageResource, url, picture);
        }
    }

    // Blocks (and the frames and tables among them) as they stand; the
    // first takes its own format rather than that of the block it is
    // pasted into.
    void blocks(int from, int to) {
        const QTextBlock first = m_parts[std::size_t(from)].block;
        const QTextBlock last = m_parts[std::size_t(to - 1)].block;
        if (m_piece.blockUsed) m_at.insertBlock();  // blocks that follow blocks copied before
        const int begin = m_at.position();
        pictures(first.position(), last.position() + last.length() - 1);
        const QTextCursor sel = selection(m_text, first.position(), last.position() + last.length() - 1);
        if (sel.hasSelection()) m_at.insertFragment(QTextDocumentFragment(sel));
        QTextCursor f(m_piece.doc.get());
        f.setPosition(begin);
        f.setBlockFormat(first.blockFormat());
        f.setBlockCharFormat(first.charFormat());
        m_piece.segments.push_back({begin, first.position()});
        m_piece.tailRows = false;
        m_piece.blockUsed = true;
    }

    // One cell across the rows: a selection inside it would copy its text
    // only. Its columns stay, so it keeps its width.
    QTextTable* oneCell(const QTextTableCell& cell, int rows, int cols, const QTextTableFormat& tf) {
        QTextTable* copy = m_at.insertTable(rows, cols, tf);
        copy->mergeCells(0, 0, rows, cols);
        copy->cellAt(0, 0).setFormat(cell.format());
        QTextCursor in = copy->cellAt(0, 0).firstCursorPosition();
        pictures(cell.firstPosition(), cell.lastPosition());
        const QTextCursor sel = selection(m_text, cell.firstPosition(), cell.lastPosition());
        if (sel.hasSelection()) in.insertFragment(QTextDocumentFragment(sel));
        QTextCursor f = copy->cellAt(0, 0).firstCursorPosition();
        const QTextBlock source = m_text.findBlock(cell.firstPosition());
        f.setBlockFormat(source.blockFormat());
        f.setBlockCharFormat(source.charFormat());
        m_at.setPosition(copy->lastPosition() + 1);
        return copy;
    }

    // Rows r0..r1 copied cell by cell, each cell's blocks and runs of text
    // as they stand, in one edit: a selection's copy goes through a
    // document of its own first, which costs as much again. None (and
    // nothing copied) for a table holding frames or lists, or rows under a
    // cell that spans from above them: those go the selection's way.
    QTextTable* cellByCell(QTextTable& t, int r0, int r1, const QTextTableFormat& tf) {
        const int cols = t.columns();
        if (!t.childFrames().isEmpty()) return nullptr;
        for (int c = 0; c < cols; ++c)
            if (t.cellAt(r0, c).row() < r0) return nullptr;
        RowCells rows;
        gatherCells(t, r0, r1, rows);
        if (rows.cells.empty()) return nullptr;
        const int from = rows.cells.front().first, to = rows.cells.back().cell.lastPosition();
        if (!findFirstBlocks(rows, from, to)) return nullptr;
        pictures(from, to);
        m_at.beginEditBlock();
        QTextTable* copy = emptyCopy(rows, r1 - r0, cols, tf);
        fillCells(rows, cellStarts(*copy, rows), to);
        // The block after the table takes the formats of the one after the
        // text's table, as Qt's copy gives it.
        const QTextBlock after = m_text.findBlock(t.lastPosition() + 1);
        QTextCursor tail(m_piece.doc.get());
        tail.setPosition(copy->lastPosition() + 1);
        tail.setBlockFormat(after.blockFormat());
        tail.setBlockCharFormat(after.charFormat());
        m_at.endEditBlock();
        m_at.setPosition(copy->lastPosition() + 1);
        return copy;
    }

    // A table's cells share a few formats: each is read once (reading one
    // copies it).
    struct SharedFormat {
        QTextCharFormat format;
        int rows, cols;  // its spans
        int uses = 0;    // by cells not merged
        int made = -1;   // its index in the copy, once set there
    };
    struct CellCopy {
        QTextTableCell cell;
        SharedFormat* format;
        int row, col;  // in the copy
        int first;
        QTextBlock block;  // its first
    };
    struct RowCells {
        std::unordered_map<int, SharedFormat> formats;
        std::vector<CellCopy> cells;
        SharedFormat* common = nullptr;  // the format most cells not merged have
    };

    // The cells starting in rows r0..r1, known from their neighbours (asking
    // a cell its row or column searches the table).
    static void gatherCells(QTextTable& t, int r0, int r1, RowCells& rows) {
        const int cols = t.columns();
        std::vector<QTextTableCell> above{std::size_t(cols)};
        for (int r = r0; r < r1; ++r) {
            QTextTableCell left = t.cellAt(r, 0);
            for (int c = 0; c < cols; ++c) {
                const QTextTableCell cell = t.cellAt(r, c);
                const bool starts =
                    cell.isValid() && !(c > 0 && cell == left) && !(r > r0 && cell == above[std::size_t(c)]);
                left = above[std::size_t(c)] = cell;
                if (!starts) continue;
                auto f = rows.formats.find(cell.tableCellFormatIndex());
                if (f == rows.formats.end()) {
                    const QTextCharFormat cf = cell.format();
                    f = rows.formats
                            .emplace(cell.tableCellFormatIndex(),
                                     SharedFormat{cf, cf.tableCellRowSpan(), cf.tableCellColumnSpan()})
                            .first;
                }
                SharedFormat& format = f->second;
                if (format.rows == 1 && format.cols == 1 && ++format.uses > (rows.common ? rows.common->uses : 0))
                    rows.common = &format;
                rows.cells.push_back({cell, &format, r - r0, c, cell.firstPosition(), {}});
            }
        }
    }

    // Each cell's first block, in one walk of the blocks of [from, to];
    // false for a list's item among them.
    bool findFirstBlocks(RowCells& rows, int from, int to) const {
        std::size_t next = 0;
        for (QTextBlock x = m_text.findBlock(from); x.isValid(); x = x.next()) {
            const int at = x.position();
            if (at > to) break;
            if (m_text.objectForFormat(x.blockFormat())) return false;
            if (next < rows.cells.size() && at == rows.cells[next].first) rows.cells[next++].block = x;
        }
        return next == rows.cells.size();
    }

    // The copy's rows and merged cells, still empty. Qt gives the rows it
    // inserts above the first the first cell's format: most cells then have
    // theirs already (setting a cell's format costs two searches of Qt's
    // formats).
    QTextTable* emptyCopy(RowCells& rows, int count, int cols, const QTextTableFormat& tf) {
        QTextTable* copy = m_at.insertTable(1, cols, tf);
        if (rows.common) {
            QTextTableCell corner = copy->cellAt(0, 0);
            corner.setFormat(rows.common->format);
            rows.common->made = corner.tableCellFormatIndex();
        }
        if (count > 1) copy->insertRows(0, count - 1);
        for (const CellCopy& s : rows.cells) {
            const int spanned = std::min(s.format->rows, count - s.row);
            if (spanned > 1 || s.format->cols > 1) copy->mergeCells(s.row, s.col, spanned, s.format->cols);
        }
        return copy;
    }

    // The cells' formats, set before any text goes in (each cell's text
    // moves those after it on by its length); where each cell begins. A
    // merged cell's format holds its spans in the copy, so it is always set.
    static std::vector<int> cellStarts(QTextTable& copy, const RowCells& rows) {
        std::vector<int> at;
        at.reserve(rows.cells.size());
        for (const CellCopy& s : rows.cells) {
            QTextTableCell cell = copy.cellAt(s.row, s.col);
            const bool merged = s.format->rows > 1 || s.format->cols > 1;
            if (merged || s.format->made != cell.tableCellFormatIndex()) {
                cell.setFormat(s.format->format);
                if (!merged) s.format->made = cell.tableCellFormatIndex();
            }
            at.push_back(cell.firstPosition());
        }
        return at;
    }

    // Each cell's blocks and runs, in order, into the cells beginning at at.
    void fillCells(const RowCells& rows, const std::vector<int>& at, int to) {
        const std::vector<CellCopy>& cells = rows.cells;
        QTextCursor in(m_piece.doc.get());
        int moved = 0;
        for (std::size_t i = 0; i < cells.size(); ++i) {
            const int end = i + 1 < cells.size() ? cells[i + 1].first - 1 : to;  // where the next cell begins
            in.setPosition(at[i] + moved);
            for (QTextBlock b = cells[i].block; b.isValid() && b.position() <= end; b = b.next()) {
                if (b == cells[i].block)
                    in.setBlockFormat(b.blockFormat());
                else
                    in.insertBlock(b.blockFormat(), b.charFormat());
                for (auto it = b.begin(); !it.atEnd(); ++it)
                    in.insertText(it.fragment().text(), it.fragment().charFormat());
            }
            moved += end - cells[i].first;
        }
    }

    QTextTable* cells(const QTextTableCell& first, const QTextTableCell& last, const QTextTableFormat& tf) {
        // One edit: Qt lays a laid-out text out again after each (the
        // copy, then its format).
        const int at = m_at.position();
        pictures(first.firstPosition(), last.lastPosition());
        m_at.beginEditBlock();
        m_at.insertFragment(QTextDocumentFragment(selection(m_text, first.firstPosition(), last.lastPosition())));
        // Known by its first cell's format: frames are linked when the edit ends.
        QTextTable* copy = nullptr;
        for (QTextBlock b = m_piece.doc->findBlock(at).next(); b.isValid() && !copy; b = b.next())
            copy = qobject_cast<QTextTable*>(m_piece.doc->objectForFormat(b.charFormat()));
        if (copy) copy->setFormat(tf);
        m_at.endEditBlock();
        return copy;
    }

    const QTextDocument& m_text;
    const std::vector<Source::Part>& m_parts;
    const std::vector<std::pair<int, QString>>& m_pictures;
    Piece& m_piece;
    QTextCursor m_at;
};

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

// The whole text in one document (the reference the windows are checked against).
std::unique_ptr<QTextDocument> wholeCopy(const QTextDocument& text) {
    std::unique_ptr<QTextDocument> doc(text.clone());
    doc->setPageSize(QSizeF(0, 0));
    doc->setDocumentMargin(0);
    // A copy loses the first block's own character format, which sets the
    // height of an empty first line.
    QTextCursor(doc.get()).setBlockCharFormat(text.begin().charFormat());
    return doc;
}

}  // namespace

// The pages of a window's layout, and how many of them it gives back.
struct Cut {
    Paged paged;
    std::vector<Unit> units;
    std::size_t pages = 0;
};

// Where a window ends, and what the planning has met up to there.
struct PageWindows::Extent {
    int endPart = 0, endRow = 0;
    bool complete = true;  // ends at a forced break or the end of the text
    double height = 0;     // estimated, inches
    bool printed = false;  // holds something printed
    double budget = 0;
};

PageWindows::PageWindows(const QTextDocument& text, const PageGeometry& geometry, bool whole)
    : m_text(text), m_geometry(geometry), m_source(std::make_unique<Source>(text)) {
    m_next.whole = whole;
}

PageWindows::PageWindows(const QTextDocument& copy, const PageWindows& counted, const PageGeometry& geometry)
    : m_text(copy),
      m_geometry(geometry),
      m_source(std::make_unique<Source>(copy)),
      m_windows(counted.m_windows),
      m_next(counted.m_next),
      m_done(counted.m_done),
      m_error(counted.m_error),
      m_pages(counted.m_pages),
      m_starts(counted.m_starts),
      m_ownLayout(counted.m_ownLayout),
      m_overEstimate(counted.m_overEstimate) {}

PageWindows::~PageWindows() { letGo(); }

// A window ends before the next forced break once it holds something
// printed, or once it holds its budget of estimated height; planning goes
// on from (part, row) with what it has met so far.
PageWindows::Extent PageWindows::plan(const Window& w, int part, int row, double height, bool printed,
                                      double budget) const {
    const auto& parts = m_source->parts;
    const int count = int(parts.size());
    const double widthInches = m_geometry.textWidth / std::max(1, m_geometry.dpiX);
    const QFont base = m_text.defaultFont();
    Extent e{count, 0, true, height, printed, budget};
    if (w.whole) return e;
    for (; part < count; ++part, row = 0) {
        const Source::Part& p = parts[std::size_t(part)];
        if (p.forced && row == 0 && e.printed) {
            e.endPart = part;
            return e;
        }
        if (p.table) {
            const int rows = p.table->rows();
            for (; row < rows && e.height < budget; ++row) e.height += rowHeight(p.table, row, widthInches, base);
            if (row < rows) return {part, row, false, e.height, true, budget};
        } else {
            if (e.height >= budget) return {part, 0, false, e.height, e.printed, budget};
            e.height += blockHeight(p.block, widthInches, base);
        }
        e.printed = e.printed || p.table || !blankText(p.block.text());
    }
    return e;
}

// The estimates run high (a cell as narrow as its share of the columns,
// every character wide), by much the same for the text that follows: the
// next window's budget is raised by how high they ran for this one, so that
// it holds about its pages rather than ending short and taking more.
void PageWindows::learnEstimate(double estimatedInches, const Piece& piece) {
    const double laidInches = piece.doc->documentLayout()->documentSize().height() / std::max(1, m_geometry.dpiY);
    if (laidInches > 0 && estimatedInches > 0)
        m_overEstimate = std::clamp(estimatedInches / laidInches, 1.0, kMostOverEstimate);
}

bool PageWindows::refuse(double heightInches) {
    if (heightInches < kLayoutLimit / std::max(1, m_geometry.dpiY)) return false;
    m_error = QStringLiteral("The report is too large to print.");
    m_pages = 0;
    m_windows.clear();
    letGo();
    m_starts = {0, std::max(0, m_text.characterCount() - 1)};
    m_done = true;
    return true;
}

std::unique_ptr<Piece> PageWindows::layOut(const Window& w, bool split) {
    ++m_layouts;
    auto piece = std::make_unique<Piece>();
    if (w.whole) {
        piece->doc = wholeCopy(m_text);
    } else {
        piece->doc = emptyLike(m_text);
        Copier copy(m_text, *m_source, *piece);
        if (w.row > 0 && w.heads)
            copy.rows(w.part, 0, std::min(m_source->parts[std::size_t(w.part)].table->format().headerRowCount(), w.row),
                      true);
        piece->ownSegment = piece->segments.size();
        copy.range(w.part, w.row, w.endPart, w.endRow);
        if (piece->ownSegment < piece->segments.size()) piece->flow = piece->segments[piece->ownSegment].at;
    }
    if (split) splitAt(*piece->doc, w.splits);
    setLayout(*piece, m_ownLayout && !w.whole && PageFlowLayout::covers(*piece->doc));
    return piece;
}

// Lays the window's copy out with our own layout where it holds only what
// that lays out and DirectPaint paints, else with Qt's.
void PageWindows::setLayout(Piece& piece, bool own) const {
    QTextDocument& doc = *piece.doc;
    const auto layOutWith = [&](bool ours) {
        // A layout made for a filled text lays it all out at once at a default
        // width: an empty page size defers that until the device and width are set.
        doc.setPageSize(QSizeF(0, 0));
        if (ours)
            PageFlowLayout::install(doc);
        else if (qobject_cast<PageFlowLayout*>(doc.documentLayout()))
            doc.setDocumentLayout(nullptr);  // Qt's is made again when asked for
        doc.documentLayout()->setPaintDevice(m_geometry.measure);
        doc.setTextWidth(m_geometry.textWidth);
        layOutInSteps(doc);
    };
    layOutWith(own);
    piece.direct.reset();
    if (own && !ownLayoutHolds(piece)) layOutWith(false);
}

// Whether our own layout laid the window out and DirectPaint paints it; the
// painting gathered to ask is kept for the window's pages.
bool PageWindows::ownLayoutHolds(Piece& piece) {
    auto* layout = qobject_cast<PageFlowLayout*>(piece.doc->documentLayout());
    if (!layout || !layout->laidOut()) return false;
    auto direct = std::make_shared<DirectPaint>(*piece.doc);
    if (!direct->handles()) return false;
    piece.direct = std::move(direct);
    return true;
}

// The window runs on past its extent e to more: the rows it ended in are
// copied again with those after them, and Qt lays out only what changed,
// once, when the edit ends (their pictures went in before them).
void PageWindows::extend(Piece& piece, const Extent& e, const Extent& more) {
    ++m_extensions;
    QTextCursor edit(piece.doc.get());
    edit.beginEditBlock();
    int row = e.endRow;
    if (piece.tailRows && row > 0) {
        const Piece::Rows tail = piece.tables.back();
        piece.tables.pop_back();
        piece.segments.pop_back();
        tail.copy->removeColumns(0, tail.copy->columns());  // all its columns: the table goes
        row = tail.first;
    }
    Copier copy(m_text, *m_source, piece);
    copy.range(e.endPart, row, more.endPart, more.endRow);
    if (piece.ownSegment < piece.segments.size()) piece.flow = piece.segments[piece.ownSegment].at;
    edit.endEditBlock();
    layOutInSteps(*piece.doc);
    // Rows taken on may hold what our own layout leaves to Qt.
    if (qobject_cast<PageFlowLayout*>(piece.doc->documentLayout()) &&
        !(PageFlowLayout::covers(*piece.doc) && ownLayoutHolds(piece)))
        setLayout(piece, false);
}

Cut PageWindows::cutOf(const Window& w, const Piece& piece, bool complete) const {
    QAbstractTextDocumentLayout& layout = *piece.doc->documentLayout();
    Units units = unitsOf(layout, *piece.doc->rootFrame(), piece.flow, m_geometry.dpiY / 96.0, m_geometry.pageHeight);
    std::size_t flow = 0;
    while (flow < units.units.size() && units.units[flow].pos < piece.flow) ++flow;
    const double firstTop = w.atStart || flow >= units.units.size() ? 0.0 : units.units[flow].top - w.lead;
    Cut cut;
    cut.paged = paginate(units.units, units.heads, m_geometry.pageHeight, flow, firstTop, complete);
    cut.units = std::move(units.units);
    platform::workStep();
    // The pages given back: all of a complete window; else those before the
    // last page start that a window can begin with, all settled.
    cut.pages = cut.paged.first.size();
    // The window after the last forced break holds nothing printed: its
    // empty text stays, unseen, at the foot of the page above.
    if (complete && !w.atStart &&
        std::all_of(cut.units.begin() + std::ptrdiff_t(flow), cut.units.end(), [](const Unit& u) { return u.blank; }))
        cut.pages = 0;
    if (!complete) {
        cut.pages = 0;
        for (std::size_t p = 1; p < cut.paged.first.size() && cut.paged.settled[p]; ++p)
            if (cut.paged.restart[p]) cut.pages = p;
    }
    return cut;
}

// The window that begins at the first page not given back; false when no
// page is given back. A page given back begins with a top-level block or a
// table row after the window's first unit (carried headings lie before
// it), so the next window always begins past this one's start.
bool PageWindows::nextWindow(const Window& w, const Piece& piece, const Cut& cut, Window& next) const {
    if (cut.pages == 0) return false;
    const Unit& u = cut.units[cut.paged.first[cut.pages]];
    next = Window{};
    next.atStart = false;
    next.lead = u.top - cut.paged.tops[cut.pages];
    next.heads = u.head >= 0;
    if (u.table) {
        // A table copied by its rows, or one among the blocks.
        next.part = -1;
        for (const Piece::Rows& t : piece.tables)
            if (t.copy == u.table) {
                next.part = t.part;
                next.row = t.first + u.row;
            }
        if (next.part < 0) {
            next.part = m_source->partAt(piece.sourceOf(u.table->cellAt(0, 0).firstPosition()));
            next.row = u.row;
        }
    } else {
        next.part = m_source->partAt(piece.sourceOf(u.block));
    }
    if (next.row == 0) next.heads = false;
    const bool forward = next.part > w.part || (next.part == w.part && next.row > w.row);
    Q_ASSERT(forward);
    // Should it ever not, the window takes more text rather than being laid
    // out again from the same place for ever.
    return forward;
}

// Keeps the window's pages: where each lies in its layout and starts in
// the text.
void PageWindows::record(Window w, const Piece& piece, const Cut& cut, bool complete) {
    const Paged& paged = cut.paged;
    const std::size_t pages = cut.pages;
    w.firstPage = m_pages;
    w.tops.assign(paged.tops.begin(), paged.tops.begin() + std::ptrdiff_t(pages));
    w.tops.push_back(complete ? std::max(paged.tops.back(), piece.doc->documentLayout()->documentSize().height())
                              : paged.tops[pages]);
    w.pageHeads.assign(paged.heads.begin(), paged.heads.begin() + std::ptrdiff_t(pages));
    for (std::size_t p = 0; p < pages; ++p, ++m_pages)
        m_starts.push_back(m_pages == 0 ? 0 : std::max(m_starts.back(), piece.sourceOf(paged.starts[p])));
    w.splits = splitsOf(w, piece);
    m_windows.push_back(std::move(w));
}

// The paragraphs that run over a page top, split there when Qt's drawing
// paints them. It draws one line more than its clip holds when a paragraph
// starts above the clip; clipped from sight, that line would still stay in
// a PDF as text. A line that reaches into the page's clip is drawn there
// anyway (the first line of a row whose border the page top cuts): no split
// there, which would only lay the window out again.
std::vector<int> PageWindows::splitsOf(const Window& w, const Piece& piece) const {
    const int pages = int(w.tops.size()) - 1;
    const auto pageOf = [&](double y) {
        return int(std::upper_bound(w.tops.begin(), w.tops.end() - 1, y + 0.25) - w.tops.begin());
    };
    // Two units more than the clip's inset: line heights are rounded up.
    const double reach = bandInset(m_geometry.dpiY) + 2;
    QAbstractTextDocumentLayout& layout = *piece.doc->documentLayout();
    std::vector<int> splits;
    for (QTextBlock b = piece.doc->begin(); b.isValid(); b = b.next()) {
        const QTextLayout* tl = b.layout();
        if (!tl || tl->lineCount() < 2) continue;
        const double y0 = layout.blockBoundingRect(b).top();
        int page = pageOf(y0 + tl->lineAt(0).y());
        for (int i = 1; i < tl->lineCount(); ++i) {
            const int p = pageOf(y0 + tl->lineAt(i).y());
            const QTextLine above = tl->lineAt(i - 1);
            if (p != page && p <= pages && y0 + above.y() + above.height() < w.tops[std::size_t(p - 1)] + reach)
                splits.push_back(b.position() + tl->lineAt(i).textStart());
            page = p;
        }
    }
    std::sort(splits.begin(), splits.end(), std::greater<int>());
    return splits;
}

// Pages are cut from each window's layout between lines and between table
// rows, so that no line is ever split or repeated. A window takes a few
// pages of text, or runs to the next forced page break; one that stops
// short of a break gives back the pages from its last page start that the
// text after it could not have moved, and the next window begins there.
bool PageWindows::layOutNext() {
    if (m_done) return false;
    Window w = m_next;
    const double pageInches = m_geometry.pageHeight / std::max(1, m_geometry.dpiY);
    Extent e = plan(w, w.part, w.row, 0, false, kWindowPages * pageInches * m_overEstimate);
    if (refuse(e.height)) return false;
    w.endPart = e.endPart;
    w.endRow = e.endRow;
    std::unique_ptr<Piece> piece = layOut(w, false);
    Cut cut = cutOf(w, *piece, e.complete);
    Window next;
    // A window with no page start to end at yet takes more text.
    while (!e.complete && !nextWindow(w, *piece, cut, next)) {
        Extent more = e;
        do more = plan(w, more.endPart, more.endRow, more.height, more.printed, 2 * more.budget);
        while (!more.complete && more.endPart == e.endPart && more.endRow == e.endRow);
        if (refuse(more.height)) return false;
        extend(*piece, e, more);
        e = more;
        w.endPart = e.endPart;
        w.endRow = e.endRow;
        cut = cutOf(w, *piece, e.complete);
    }
    if (e.complete) {
        // The next window begins after the forced break.
        next = Window{};
        next.atStart = false;
        next.part = w.endPart;
    }
    learnEstimate(e.height, *piece);
    const bool last = e.complete && w.endPart >= int(m_source->parts.size());
    record(std::move(w), *piece, cut, e.complete);
    keep(m_windows.size() - 1, std::move(piece));
    m_next = next;
    if (last) finish();
    return true;
}

void PageWindows::finish() {
    m_done = true;
    if (m_starts.empty()) m_starts.push_back(0);
    m_starts.push_back(std::max(m_starts.back(), m_text.characterCount() - 1));
}

bool PageWindows::reach(int page) {
    while (m_pages < page && layOutNext()) {
    }
    return m_pages >= page;
}

namespace {
bool onApplicationThread() {
    const QCoreApplication* app = QCoreApplication::instance();
    return app && QThread::currentThread() == app->thread();
}
}  // namespace

void PageWindows::layOutAll() {
    while (layOutNext()) {
    }
    if (!onApplicationThread()) letGo();  // a worker's layout goes before it ends
}

// A layout holds the font engines of the thread that made it, which go with
// that thread: a window made on another thread is laid out anew. The window
// counted last is painted from the layout its count made: a PDF painted as
// it is counted lays each window out once.
const Piece& PageWindows::laidOut(std::size_t w, bool split) {
    if (m_keptThread != QThread::currentThread()) letGo();
    if (!m_kept.piece || m_kept.window != w) {
        keep(w, layOut(m_windows[w], split));
        m_kept.split = split;
    } else if (split && !m_kept.split) {
        if (!m_windows[w].splits.empty()) {
            ++m_splitLayouts;
            splitAt(*m_kept.piece->doc, m_windows[w].splits);
            layOutInSteps(*m_kept.piece->doc);
        }
        m_kept.split = true;
    }
    return *m_kept.piece;
}

// Keeps window w's layout for painting, in place of the one kept before.
void PageWindows::keep(std::size_t w, std::unique_ptr<Piece> piece) {
    letGo();
    m_keptThread = QThread::currentThread();
    m_kept = Kept{w, std::move(piece), false};
}

void PageWindows::setOwnLayout(bool on) {
    if (on == m_ownLayout) return;
    m_ownLayout = on;
    letGo();
}

void PageWindows::letGo() {
    // A layout belongs to the thread that made it (its timer, its font
    // engines): one the window's thread made, dropped on a worker, is freed
    // there later. A worker drops its own before it ends.
    const QCoreApplication* app = QCoreApplication::instance();
    if (m_kept.piece && m_keptThread != QThread::currentThread() && app && m_keptThread == app->thread())
        m_kept.piece->doc.release()->deleteLater();
    m_kept = Kept{};
}

int PageWindows::sourceOf(int pos) const { return m_kept.piece ? m_kept.piece->sourceOf(pos) : pos; }

PageWindows::Band PageWindows::page(int n, bool split) {
    Band band;
    if (!reach(n) || n < 1) return band;
    const auto win = std::upper_bound(m_windows.begin(), m_windows.end(), n - 1,
                                      [](int pg, const Window& w) { return pg < w.firstPage; }) - 1;
    const std::size_t local = std::size_t(n - 1 - win->firstPage);
    const Piece& piece = laidOut(std::size_t(win - m_windows.begin()), split);
    band.doc = piece.doc.get();
    band.direct = piece.direct;
    band.head = win->pageHeads[local];
    band.top = win->tops[local];
    const double room = m_geometry.pageHeight - (band.head.second - band.head.first);
    band.bottom = std::min(win->tops[local + 1], band.top + room);
    return band;
}

}  // namespace qel::pages
