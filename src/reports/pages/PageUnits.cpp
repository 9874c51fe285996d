#include "reports/pages/PageUnits.h"

#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextLayout>
#include <QTextTable>

#include <algorithm>
#include <limits>
#include <unordered_map>

#include "reports/RtfReader.h"

namespace qel::pages {

bool blankText(const QString& text) {
    return text.trimmed().isEmpty() && !text.contains(QChar::ObjectReplacementCharacter);
}

bool breaksBefore(const QTextFormat& f) {
    return f.intProperty(QTextFormat::PageBreakPolicy) & QTextFormat::PageBreak_AlwaysBefore;
}

namespace {

// Adds a piece that must not be split; one that overlaps the previous piece
// by more than half joins it (lines set closer than their height, empty
// paragraphs hidden in a table's border). The page break of an empty piece
// that joins the one above goes to the next piece, whose page then begins
// where the empty piece does (as a window begun there begins): it does not
// move the piece above, and at the end of the text it opens no empty page.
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
            if (last.hiddenBreak < 0) last.hiddenBreak = u.hiddenBreak >= 0 ? u.hiddenBreak : u.forced && u.blank ? u.pos : -1;
            return;
        }
        if (last.hiddenBreak >= 0) {
            u.forced = true;
            u.pos = last.hiddenBreak;
            if (u.block >= 0 || u.table) {
                u.block = last.hiddenBreak;  // a window begins with the empty paragraph
                u.table = nullptr;
                u.row = -1;
            }
            last.hiddenBreak = -1;
        }
    }
    units.push_back(u);
}

void addLines(std::vector<Unit>& units, QAbstractTextDocumentLayout& layout, const QTextBlock& b, bool topLevel) {
    const QTextLayout* tl = b.layout();
    if (!tl) return;
    const double y0 = layout.blockBoundingRect(b).top();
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

// One table row as laid out: its band, first position and blocks.
struct RowBand {
    double top = std::numeric_limits<double>::max();
    double bottom = std::numeric_limits<double>::lowest();
    int pos = -1;          // none: the row is covered from above only
    bool spanned = false;  // a cell from above reaches into this row
    bool keep = false;
    std::vector<QTextBlock> blocks;  // of the cells that start in it
};

// Walks a table's rows in order. Each column's cell in the row above, and
// the row it starts in, are remembered: cells are compared, not asked for
// their row (a look-up that grows with the table). Where a cell lies is
// asked of the layout once, at its first block: its last block lies in the
// same cell, at its own place from the same origin.
class RowWalk {
public:
    RowWalk(QTextTable& t, QAbstractTextDocumentLayout& layout, double scale)
        : m_t(t), m_layout(layout), m_scale(scale), m_format(t.format()),
          m_above(std::size_t(std::max(t.columns(), 0))), m_cells(m_above.size()), m_aboveFormat(m_above.size(), -1) {}

    RowBand row(int r) {
        RowBand band;
        m_rowTops.clear();
        std::vector<std::size_t> present, starting;
        QTextTableCell left;
        for (int c = 0; c < m_t.columns(); ++c) {
            const std::size_t col = std::size_t(c);
            const QTextTableCell cell = m_t.cellAt(r, c);
            const bool fromLeft = c > 0 && cell == left;
            const bool fromAbove = r > 0 && cell == m_above[col];
            left = cell;
            m_aboveFormat[col] = r > 0 && m_above[col].isValid() ? m_above[col].tableCellFormatIndex() : -1;
            m_above[col] = cell;
            if (!cell.isValid() || fromLeft) continue;
            present.push_back(col);
            if (!fromAbove) {
                m_cells[col] = Cell{r, cell.firstPosition()};
                m_cells[col].above = r > 0 ? m_aboveFormat[col] : -1;
                starting.push_back(col);
            }
        }
        // The cells starting in a row follow each other in the text: each
        // ends where the next begins.
        for (std::size_t i = 0; i < starting.size(); ++i) {
            Cell& cell = m_cells[starting[i]];
            const int end = i + 1 < starting.size() ? m_cells[starting[i + 1]].first - 1
                                                    : m_above[starting[i]].lastPosition();
            begin(band, cell, m_above[starting[i]], end);
        }
        for (std::size_t col : present) {
            const Cell& cell = m_cells[col];
            if (cell.row < r) band.spanned = true;
            if (cell.row + cell.edges->rowSpan - 1 == r)
                band.bottom = std::max(band.bottom, cell.lastBottom + cell.edges->bottom * m_scale);
        }
        if (band.bottom < band.top) band.bottom = band.top;
        return band;
    }

private:
    // What a cell's format adds around its text, in CSS pixels.
    struct Edges {
        double top = 0, bottom = 0;
        int rowSpan = 1;
        bool atTop = true;  // one column wide, its text at the top of its row
    };
    struct Cell {
        int row = 0;
        int first = 0;  // its first position
        const Edges* edges = nullptr;
        double lastBottom = 0;  // its last block's, in the layout
        int above = -1;         // the format of the cell above it (collapsed borders join theirs)
    };

    // The cells of a table share a few formats: each is read once.
    const Edges* edgesOf(const QTextTableCell& cell) {
        const int index = cell.tableCellFormatIndex();
        auto it = m_edges.find(index);
        if (it != m_edges.end()) return &it->second;
        const QTextTableCellFormat f = cell.format().toTableCellFormat();
        const double padTop = f.hasProperty(QTextFormat::TableCellTopPadding) ? f.topPadding() : m_format.cellPadding();
        const double padBottom =
            f.hasProperty(QTextFormat::TableCellBottomPadding) ? f.bottomPadding() : m_format.cellPadding();
        const auto align = f.verticalAlignment();
        const Edges e{padTop + f.topBorder(), padBottom + f.bottomBorder(), std::max(1, f.tableCellRowSpan()),
                      f.tableCellColumnSpan() <= 1 &&
                          (align == QTextCharFormat::AlignNormal || align == QTextCharFormat::AlignTop)};
        return &m_edges.emplace(index, e).first->second;
    }

    // The top and bottom of a cell's first block in the layout. Cells
    // starting in a row at its top, of one format under cells of one
    // format (a collapsed border is the wider of the two), lie at one
    // offset from the layout's origin: the layout is asked for it once per
    // row and pair of formats (asking finds the block's cell, row and
    // column again).
    std::pair<double, double> firstBlockSpan(const QTextBlock& b, const Cell& cell) {
        const QTextLayout* tl = b.layout();
        if (!cell.edges->atTop || !tl || !b.isVisible()) {
            const QRectF rect = m_layout.blockBoundingRect(b);
            return {rect.top(), rect.bottom()};
        }
        const auto key = std::make_pair(cell.edges, cell.above);
        auto it = std::find_if(m_rowTops.begin(), m_rowTops.end(), [&](const auto& e) { return e.first == key; });
        if (it == m_rowTops.end()) {
            const QRectF rect = m_layout.blockBoundingRect(b);
            m_rowTops.emplace_back(key, rect.top() - tl->position().y());
            return {rect.top(), rect.bottom()};
        }
        const double top = tl->position().y() + it->second;
        return {top, top + tl->boundingRect().height()};
    }

    // A cell starting in the row: its top, first position and blocks, and
    // the bottom of its last block.
    void begin(RowBand& band, Cell& cell, const QTextTableCell& tableCell, int end) {
        cell.edges = edgesOf(tableCell);
        const QTextBlock first = m_t.document()->findBlock(cell.first);
        band.keep = band.keep || first.blockFormat().boolProperty(rtf::kKeepWithNext);
        const auto [top, bottom] = firstBlockSpan(first, cell);
        band.top = std::min(band.top, top - cell.edges->top * m_scale);
        if (band.pos < 0) band.pos = cell.first;
        QTextBlock last = first;
        for (QTextBlock b = first; b.isValid(); b = b.next()) {
            band.blocks.push_back(b);
            last = b;
            if (b.position() + b.length() > end) break;
        }
        // The layout places a hidden block nowhere.
        if (last == first)
            cell.lastBottom = bottom;
        else if (first.isVisible() && last.isVisible() && first.layout() && last.layout())
            cell.lastBottom = top - first.layout()->position().y() + last.layout()->position().y() +
                              last.layout()->boundingRect().height();
        else
            cell.lastBottom = m_layout.blockBoundingRect(last).bottom();
    }

    QTextTable& m_t;
    QAbstractTextDocumentLayout& m_layout;
    double m_scale;
    QTextTableFormat m_format;
    std::vector<QTextTableCell> m_above;  // each column's cell in the row walked last
    std::vector<Cell> m_cells;            // and where it started
    std::unordered_map<int, Edges> m_edges;
    std::vector<int> m_aboveFormat;  // each column's cell format in the row above
    std::vector<std::pair<std::pair<const Edges*, int>, double>> m_rowTops;  // the row's offsets by format pair
};

// A row taller than a page is cut between the lines of its cells.
void addTallRow(std::vector<Unit>& units, QAbstractTextDocumentLayout& layout, const Unit& row,
                const std::vector<QTextBlock>& blocks) {
    std::vector<Unit> lines;
    for (const QTextBlock& b : blocks) addLines(lines, layout, b, false);
    std::sort(lines.begin(), lines.end(), [](const Unit& a, const Unit& b) { return a.top < b.top; });
    bool first = true;
    for (Unit u : lines) {
        u.forced = first && row.forced;
        u.hiddenBreak = -1;  // the row's breaks are its own
        if (first) {
            u.top = std::min(u.top, row.top);
            u.table = row.table;
            u.row = row.row;
        }
        first = false;
        addUnit(units, u);
    }
    if (!units.empty()) units.back().bottom = std::max(units.back().bottom, row.bottom);
}

class TableUnits {
public:
    TableUnits(Units& out, QAbstractTextDocumentLayout& layout, QTextTable& t, double scale, double pageHeight,
               bool topLevel)
        : m_out(out), m_layout(layout), m_t(t), m_scale(scale), m_pageHeight(pageHeight), m_topLevel(topLevel),
          m_carried(t.format().hasProperty(kCarriedHeadings)),
          // Column headings keep with the first row under them and stand
          // again at the top of every later page the table runs onto.
          m_headerRows(m_carried ? t.rows() : std::min(t.format().headerRowCount(), t.rows())),
          m_head(m_carried ? -1 : out.carried) {
        out.carried = -1;
    }

    void add() {
        RowWalk walk(m_t, m_layout, m_scale);
        for (int r = 0; r < m_t.rows(); ++r) {
            RowBand band = walk.row(r);
            if (band.pos < 0) continue;
            if (r < m_headerRows && heading(r, band)) continue;
            addRow(r, band);
        }
    }

private:
    // Notes a heading row's band; true when the row is only carried (its
    // band is repeated, it is not printed again in its place).
    bool heading(int r, RowBand& band) {
        if (r == 0) m_headTop = band.top;
        // Headings taller than a quarter page are not worth their room again.
        if (r == m_headerRows - 1 && band.bottom - m_headTop < m_pageHeight / 4) {
            m_out.heads.emplace_back(m_headTop, band.bottom);
            m_head = int(m_out.heads.size()) - 1;
        }
        if (m_carried) {
            if (r == m_headerRows - 1) m_out.carried = m_head;
            return true;
        }
        band.keep = true;
        return false;
    }

    void addRow(int r, const RowBand& band) {
        std::vector<Unit>& units = m_out.units;
        if (band.spanned && !units.empty()) {
            units.back().bottom = std::max(units.back().bottom, band.bottom);
            return;
        }
        const bool blank = !band.spanned && std::all_of(band.blocks.begin(), band.blocks.end(),
                                                        [](const QTextBlock& b) { return blankText(b.text()); });
        Unit row{band.top, band.bottom, band.pos, r == 0 && forcedBefore(), blank, band.keep,
                 r < m_headerRows ? -1 : m_head};
        if (m_topLevel && r >= m_headerRows) {
            row.table = &m_t;
            row.row = r;
        }
        if (band.bottom - band.top <= m_pageHeight)
            addUnit(units, row);
        else
            addTallRow(units, m_layout, row, band.blocks);
    }

    bool forcedBefore() const {
        return breaksBefore(m_t.format()) ||
               breaksBefore(m_t.document()->findBlock(m_t.cellAt(0, 0).firstPosition()).blockFormat());
    }

    Units& m_out;
    QAbstractTextDocumentLayout& m_layout;
    QTextTable& m_t;
    double m_scale, m_pageHeight;
    bool m_topLevel, m_carried;
    int m_headerRows;
    int m_head;
    double m_headTop = 0;
};

void addFrame(Units& out, QAbstractTextDocumentLayout& layout, QTextFrame& frame, double scale, double pageHeight) {
    const bool topLevel = frame.parentFrame() == nullptr;
    for (auto it = frame.begin(); !it.atEnd(); ++it) {
        if (QTextFrame* child = it.currentFrame()) {
            if (auto* t = qobject_cast<QTextTable*>(child))
                TableUnits(out, layout, *t, scale, pageHeight, topLevel).add();
            else
                addFrame(out, layout, *child, scale, pageHeight);
        } else if (!topLevel || it.currentBlock().position() >= out.flow) {
            addLines(out.units, layout, it.currentBlock(), topLevel);
        }
    }
}

}  // namespace

Units unitsOf(QAbstractTextDocumentLayout& layout, QTextFrame& root, int flow, double scale, double pageHeight) {
    Units out;
    out.flow = flow;
    addFrame(out, layout, root, scale, pageHeight);
    return out;
}

}  // namespace qel::pages
