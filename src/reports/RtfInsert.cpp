#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>
#include <QUrl>

#include <algorithm>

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
        setBrush(QBrush(b.color.isValid() ? b.color : QColor(Qt::black)));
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

void insertTable(const Content& content, const Table& t, QTextCursor& cursor) {
    std::vector<int> edges;
    for (const Row& r : t.rows) {
        edges.push_back(r.cells.front().left);
        for (const Cell& c : r.cells) edges.push_back(c.right);
    }
    std::sort(edges.begin(), edges.end());
    edges.erase(std::unique(edges.begin(), edges.end()), edges.end());
    const int cols = int(edges.size()) - 1;
    const int rows = int(t.rows.size());
    if (cols <= 0 || rows <= 0) return;
    auto column = [&](int edge) { return int(std::lower_bound(edges.begin(), edges.end(), edge) - edges.begin()); };

    QTextTableFormat tf;
    tf.setBorder(0);
    tf.setBorderCollapse(true);
    tf.setCellSpacing(0);
    tf.setCellPadding(0);
    tf.setMargin(0);
    tf.setAlignment(t.rows.front().alignment);
    if (edges.front() > 0) tf.setLeftMargin(edges.front() / 15.0);
    QList<QTextLength> widths;
    for (int i = 0; i < cols; ++i) widths.append(QTextLength(QTextLength::FixedLength, (edges[std::size_t(i) + 1] - edges[std::size_t(i)]) / 15.0));
    tf.setColumnWidthConstraints(widths);
    QTextTable* table = cursor.insertTable(rows, cols, tf);

    for (int r = 0; r < rows; ++r)
        for (const Cell& c : t.rows[std::size_t(r)].cells) {
            const int c0 = column(c.left), c1 = column(c.right);
            if (c1 - c0 > 1) table->mergeCells(r, c0, 1, c1 - c0);
        }
    for (int r = 0; r < rows; ++r)
        for (const Cell& c : t.rows[std::size_t(r)].cells) {
            if (!c.vmergeFirst) continue;
            int k = 1;
            for (; r + k < rows; ++k) {
                const auto& next = t.rows[std::size_t(r + k)].cells;
                const bool continues = std::any_of(next.begin(), next.end(), [&](const Cell& n) {
                    return n.vmergeContinue && n.left == c.left && n.right == c.right;
                });
                if (!continues) break;
            }
            if (k > 1) table->mergeCells(r, column(c.left), k, column(c.right) - column(c.left));
        }
    for (int r = 0; r < rows; ++r)
        for (const Cell& c : t.rows[std::size_t(r)].cells) {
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

}  // namespace

void insert(const Content& content, QTextCursor& cursor) {
    QTextDocument* doc = cursor.document();
    if (!doc) return;
    for (const Picture& pic : content.pictures) {
        const QUrl url(pic.name);
        if (!doc->resource(QTextDocument::ImageResource, url).isValid())
            doc->addResource(QTextDocument::ImageResource, url, QVariant(pic.image));
    }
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
}

}  // namespace qel::rtf
