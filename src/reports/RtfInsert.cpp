#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>
#include <QUrl>

#include <algorithm>
#include <iterator>

#include "reports/RtfReader.h"

namespace qel::rtf {
namespace {

void insertRuns(const Content& content, const Paragraph& p, QTextCursor& c) {
    for (const Run& r : p.runs) {
        if (r.picture >= 0) {
            const Picture& pic = content.pictures[std::size_t(r.picture)];
            QTextImageFormat f;
            f.merge(r.format);
            f.setName(pic.name);
            f.setWidth(pic.width);
            f.setHeight(pic.height);
            c.insertImage(f);
        } else if (!r.text.isEmpty()) {
            c.insertText(r.text, r.format);
        }
    }
}

QTextTableCellFormat cellFormat(const Cell& cell) {
    QTextTableCellFormat f;
    f.setLeftPadding(cell.padding);
    f.setRightPadding(cell.padding);
    f.setTopPadding(1);
    f.setBottomPadding(1);
    auto side = [](const Border& b, auto setWidth, auto setStyle, auto setBrush) {
        if (b.style == QTextFrameFormat::BorderStyle_None || b.width <= 0) return;
        setWidth(b.width);
        setStyle(b.style);
        // A border without a brush is drawn black: a black one is left out,
        // as Qt's table layout copies every property of a cell many times.
        if (b.color.isValid() && b.color != QColor(Qt::black)) setBrush(QBrush(b.color));
    };
    side(
        cell.top, [&](double w) { f.setTopBorder(w); }, [&](auto s) { f.setTopBorderStyle(s); },
        [&](const QBrush& b) { f.setTopBorderBrush(b); });
    side(
        cell.bottom, [&](double w) { f.setBottomBorder(w); }, [&](auto s) { f.setBottomBorderStyle(s); },
        [&](const QBrush& b) { f.setBottomBorderBrush(b); });
    side(
        cell.leftBorder, [&](double w) { f.setLeftBorder(w); }, [&](auto s) { f.setLeftBorderStyle(s); },
        [&](const QBrush& b) { f.setLeftBorderBrush(b); });
    side(
        cell.rightBorder, [&](double w) { f.setRightBorder(w); }, [&](auto s) { f.setRightBorderStyle(s); },
        [&](const QBrush& b) { f.setRightBorderBrush(b); });
    if (cell.background.isValid()) f.setBackground(cell.background);
    if (cell.verticalAlign == 1) f.setVerticalAlignment(QTextCharFormat::AlignMiddle);
    if (cell.verticalAlign == 2) f.setVerticalAlignment(QTextCharFormat::AlignBottom);
    return f;
}

// Qt's cell merges move every cell after the merged ones, and a grid has a
// column for every boundary of its rows. So a table is cut into grids: a new
// grid starts when the boundaries would grow past a few columns more than
// its rows need, or when a grid that merges cells grows past a few thousand
// cells. Tables of one row shape without merges stay one grid at any length.
constexpr std::size_t kGridColumns = 32;
constexpr std::size_t kMergingGridCells = 4096;

struct Grid {
    std::size_t first = 0, end = 0;  // rows
    std::vector<int> edges;          // the boundaries of all its rows, sorted
};

// The first cell's left and every cell's right, growing from left to right.
std::vector<int> rowEdges(const Row& r) {
    std::vector<int> edges;
    edges.reserve(r.cells.size() + 1);
    edges.push_back(r.cells.front().left);
    for (const Cell& c : r.cells) edges.push_back(c.right);
    return edges;
}

std::vector<Grid> gridsOf(const Table& t) {
    std::vector<Grid> grids;
    Grid g;
    std::vector<int> firstEdges, joined;
    bool merges = false;
    std::size_t widest = 0;
    for (std::size_t i = 0; i < t.rows.size(); ++i) {
        const Row& row = t.rows[i];
        std::vector<int> own = rowEdges(row);
        const bool vertical = std::any_of(row.cells.begin(), row.cells.end(),
                                          [](const Cell& c) { return c.vmergeFirst || c.vmergeContinue; });
        joined.clear();
        std::set_union(g.edges.begin(), g.edges.end(), own.begin(), own.end(), std::back_inserter(joined));
        const std::size_t cols = joined.size() - 1;
        const std::size_t width = std::max(widest, own.size() - 1);
        const bool merging = merges || vertical || (i > g.first && own != firstEdges);
        const bool tooWide = cols > std::max(kGridColumns, 2 * width);
        const bool tooCostly = merging && (i - g.first + 1) * cols > kMergingGridCells;
        if (i > g.first && (tooWide || tooCostly)) {
            g.end = i;
            grids.push_back(std::move(g));
            g = Grid{};
            g.first = i;
            g.edges = own;
            firstEdges = std::move(own);
            merges = vertical;
            widest = firstEdges.size() - 1;
            continue;
        }
        if (i == g.first) firstEdges = own;
        std::swap(g.edges, joined);
        merges = merging;
        widest = width;
    }
    g.end = t.rows.size();
    if (g.end > g.first) grids.push_back(std::move(g));
    return grids;
}

void insertGrid(const Content& content, const Table& t, const Grid& grid, QTextCursor& cursor) {
    const std::vector<int>& edges = grid.edges;
    const int cols = int(edges.size()) - 1;
    const int rows = int(grid.end - grid.first);
    if (cols <= 0 || rows <= 0) return;
    auto column = [&](int edge) { return int(std::lower_bound(edges.begin(), edges.end(), edge) - edges.begin()); };
    auto rowAt = [&](int r) -> const Row& { return t.rows[grid.first + std::size_t(r)]; };

    QTextTableFormat tf;
    tf.setBorder(0);
    tf.setBorderCollapse(true);
    tf.setCellSpacing(0);
    tf.setCellPadding(0);
    tf.setMargin(0);
    tf.setAlignment(rowAt(0).alignment);
    if (edges.front() > 0) tf.setLeftMargin(edges.front() / 15.0);
    QList<QTextLength> widths;
    for (int i = 0; i < cols; ++i)
        widths.append(
            QTextLength(QTextLength::FixedLength, (edges[std::size_t(i) + 1] - edges[std::size_t(i)]) / 15.0));
    tf.setColumnWidthConstraints(widths);
    int headerRows = 0;
    while (headerRows < rows && rowAt(headerRows).header) ++headerRows;
    if (headerRows < rows) tf.setHeaderRowCount(headerRows);  // a table of headings only repeats nothing
    QTextTable* table = cursor.insertTable(rows, cols, tf);

    for (int r = 0; r < rows; ++r)
        for (const Cell& c : rowAt(r).cells) {
            const int c0 = column(c.left), c1 = column(c.right);
            if (c1 - c0 > 1) table->mergeCells(r, c0, 1, c1 - c0);
        }
    // Vertical merges in one pass: the run open at each starting column
    // grows while the next row continues it with the same boundaries.
    struct Run {
        int first = -1, last = -1, end = 0;  // rows; end column
    };
    std::vector<Run> open(std::size_t(cols) + 1);
    auto close = [&](int c0) {
        Run& run = open[std::size_t(c0)];
        if (run.first >= 0 && run.last > run.first)
            table->mergeCells(run.first, c0, run.last - run.first + 1, run.end - c0);
        run = Run{};
    };
    for (int r = 0; r < rows; ++r)
        for (const Cell& c : rowAt(r).cells) {
            const int c0 = column(c.left), c1 = column(c.right);
            Run& run = open[std::size_t(c0)];
            if (c.vmergeContinue && run.first >= 0 && run.last == r - 1 && run.end == c1) {
                run.last = r;
                continue;
            }
            close(c0);
            if (c.vmergeFirst) open[std::size_t(c0)] = Run{r, r, c1};
        }
    for (int c0 = 0; c0 < cols; ++c0) close(c0);

    for (int r = 0; r < rows; ++r)
        for (const Cell& c : rowAt(r).cells) {
            QTextTableCell cell = table->cellAt(r, column(c.left));
            if (cell.row() != r || cell.column() != column(c.left)) continue;  // covered by a merge
            // The cell's format is the character format of its first
            // paragraph mark: both go in together.
            QTextCharFormat f = c.paragraphs.front().markFormat;
            f.merge(cellFormat(c));
            f.setTableCellRowSpan(cell.rowSpan());
            f.setTableCellColumnSpan(cell.columnSpan());
            cell.setFormat(f);
            QTextCursor cc = cell.firstCursorPosition();
            bool first = true;
            for (const Paragraph& p : c.paragraphs) {
                if (first) {
                    cc.setBlockFormat(p.format);
                    first = false;
                } else {
                    cc.insertBlock(p.format, p.markFormat);
                }
                insertRuns(content, p, cc);
            }
        }
    cursor = table->lastCursorPosition();
    cursor.movePosition(QTextCursor::NextBlock);
}

void insertTable(const Content& content, const Table& t, QTextCursor& cursor) {
    const std::vector<Grid> grids = gridsOf(t);
    for (std::size_t i = 0; i < grids.size(); ++i) {
        if (i > 0) {
            // The paragraph between two grids takes no room.
            QTextBlockFormat joint;
            joint.setLineHeight(0, QTextBlockFormat::FixedHeight);
            cursor.setBlockFormat(joint);
        }
        insertGrid(content, t, grids[i], cursor);
    }
}

void mergeInto(Paragraph& p, const QTextCharFormat& format) {
    p.markFormat.merge(format);
    for (Run& r : p.runs) r.format.merge(format);
}

}  // namespace

void mergeCharFormat(Content& content, const QTextCharFormat& format) {
    for (Item& item : content.items) {
        if (auto* p = std::get_if<Paragraph>(&item)) {
            mergeInto(*p, format);
            continue;
        }
        for (Row& row : std::get<Table>(item).rows)
            for (Cell& cell : row.cells)
                for (Paragraph& p : cell.paragraphs) mergeInto(p, format);
    }
}

void insert(const Content& content, QTextCursor& cursor) {
    QTextDocument* doc = cursor.document();
    if (!doc) return;
    for (const Picture& pic : content.pictures) {
        const QUrl url(pic.name);
        if (!doc->resource(QTextDocument::ImageResource, url).isValid())
            doc->addResource(QTextDocument::ImageResource, url, QVariant(pic.image));
    }
    // One edit: the document rescans its frames once at the end, not after
    // every table and cell merge.
    cursor.beginEditBlock();
    bool fresh = cursor.block().length() <= 1;
    for (const Item& item : content.items) {
        if (const auto* p = std::get_if<Paragraph>(&item)) {
            if (fresh) {
                cursor.setBlockFormat(p->format);
                cursor.setBlockCharFormat(p->markFormat);
                fresh = false;
            } else {
                cursor.insertBlock(p->format, p->markFormat);
            }
            insertRuns(content, *p, cursor);
        } else {
            insertTable(content, std::get<Table>(item), cursor);
            fresh = cursor.block().length() <= 1;
        }
    }
    cursor.endEditBlock();
}

}  // namespace qel::rtf
