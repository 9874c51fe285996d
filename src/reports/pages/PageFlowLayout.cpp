#include "reports/pages/PageFlowLayout.h"
#include "reports/pages/TableGrid.h"

#include <QFontMetrics>
#include <QPaintDevice>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextLayout>
#include <QTextTable>

#include <algorithm>
#include <climits>
#include <cmath>
#include <unordered_map>
#include <unordered_set>

namespace qel::pages {
namespace {

// Qt's layout keeps lengths in 1/64 of a device unit, taken from reals by
// truncation, and rounds its products and quotients its own way: every
// length here goes through the same steps so that it comes out the same.
int fromReal(double r) { return int(r * 64.0); }
double toReal(int v) { return v / 64.0; }
int roundF(int v) { return (v + 32) & -64; }
int ceilF(int v) { return (v + 63) & -64; }
int mulF(int a, int b) {
    const bool neg = (a < 0) != (b < 0);
    const qint64 x = std::abs(qint64(a)), y = std::abs(qint64(b));
    const int r = int((x * y + 0x20) >> 6);
    return neg ? -r : r;
}
int divF(int a, int b) {
    if (b == 0) return 0x7FFFFFFF;
    const bool neg = (a < 0) != (b < 0);
    const qint64 x = std::abs(qint64(a)), y = std::abs(qint64(b));
    const int r = int(((x << 6) + (y >> 1)) / y);
    return neg ? -r : r;
}

enum Side { Top, Right, Bottom, Left };
Side opposite(int s) { return Side((s + 2) % 4); }

using Look = CellFormat;

struct Cell {
    QTextTableCell cell;
    int row = 0, col = 0;
    const Look* look = nullptr;
    double axis[4] = {};  // the border on each edge, its own or a neighbour's
    int pad[4] = {};      // with its share of the borders
    int topPadding = 0;   // its own (or the table's), without the border
    int height = 0;       // of its text
    int minWidth = 0;
    int widest = 0;        // its widest line or table
    bool retried = false;  // a table in it was sized as Qt sizes one too wide
    int offset = 0;  // vertical alignment
};

struct Table {
    int x = 0, y = 0, width = 0, height = 0;  // in the flow it lies in
    const Table* parent = nullptr;             // the table whose cell holds it
    int parentCell = -1;
    int minimumWidth = 0;
    bool retried = false;
    int endBlock = 0;  // the number of the block after its last
    int rows = 0, cols = 0;
    std::vector<Cell> cells;
    std::vector<int> grid;  // the cell at each row and column
    std::vector<int> colPos, widths, rowPos, heights;
    int cell(int r, int c) const { return grid[std::size_t(r * cols + c)]; }
    // Where a cell's text begins, from the table's place.
    QPointF textAt(int i) const {
        const Cell& c = cells[std::size_t(i)];
        return QPointF(toReal(colPos[std::size_t(c.col)] + c.pad[3]),
                       toReal(rowPos[std::size_t(c.row)] + c.offset + c.pad[0]));
    }
    // Its place in the document, each frame's place added from the inside out.
    QPointF at() const {
        QPointF p(toReal(x), toReal(y));
        for (const Table* t = this; t->parent; t = t->parent)
            p += t->parent->textAt(t->parentCell) + QPointF(toReal(t->parent->x), toReal(t->parent->y));
        return p;
    }
};

// Where lines go: between two x positions, from y down; the root frame's
// or a table cell's.
struct Flow {
    int left = 0, right = 0, y = 0;
    int contentsWidth = 0;
    int minimumWidth = 0;
    int frameY = 0;         // where it begins in the document
    int effectiveTop = 0;   // the margins of the frames around it
    int blockNumber = 0;    // of the next block
    const Table* table = nullptr;  // the cell it is, none for the root frame
    int cell = -1;
    int widestTable = 0;
    int widest = 0;  // line or table
    bool retried = false;
};

// Which frame's flow a block lies in.
struct Place {
    const Table* table = nullptr;
    int cell = -1;
};

Qt::Alignment visualAlignment(Qt::LayoutDirection dir, Qt::Alignment align) {
    if (!(align & Qt::AlignHorizontal_Mask)) align |= Qt::AlignLeft;
    if (!(align & Qt::AlignAbsolute) && (align & (Qt::AlignLeft | Qt::AlignRight))) {
        if (dir == Qt::RightToLeft) align ^= (Qt::AlignLeft | Qt::AlignRight);
        align |= Qt::AlignAbsolute;
    }
    return align;
}

bool hasFrameSize(const QTextFrameFormat& f) {
    return f.hasProperty(QTextFormat::FrameHeight) || f.position() != QTextFrameFormat::InFlow;
}

// What a paragraph's format says of its place and lines, read once per
// format: a window's paragraphs share a few, and each read is a search of
// the format's properties.
struct BlockLook {
    double topMargin, bottomMargin, leftMargin, rightMargin, textIndent;
    int indent;
    bool aligned;  // sets its own alignment
    Qt::Alignment alignment;
    bool nonBreakable;
    bool tabbed;  // sets tab positions
    QList<QTextOption::Tab> tabs;
    int lineHeightType;
    double lineHeight;
    bool ruled, shaded;  // a horizontal rule, a background

    explicit BlockLook(const QTextFormat& format) {
        const QTextBlockFormat f = format.toBlockFormat();
        topMargin = f.topMargin();
        bottomMargin = f.bottomMargin();
        leftMargin = f.leftMargin();
        rightMargin = f.rightMargin();
        textIndent = f.textIndent();
        indent = f.indent();
        aligned = f.hasProperty(QTextFormat::BlockAlignment);
        alignment = f.alignment();
        nonBreakable = f.nonBreakableLines();
        tabbed = f.hasProperty(QTextFormat::TabPositions);
        if (tabbed) tabs = f.tabPositions();
        lineHeightType = f.lineHeightType();
        lineHeight = f.lineHeight();
        ruled = f.hasProperty(QTextFormat::BlockTrailingHorizontalRulerWidth);
        shaded = f.hasProperty(QTextFormat::BackgroundBrush);
    }

    // A line's height by the rule, as QTextBlockFormat::lineHeight gives it.
    double lineHeightFor(double scriptLineHeight, double scaling) const {
        switch (lineHeightType) {
        case QTextBlockFormat::SingleHeight: return scriptLineHeight;
        case QTextBlockFormat::ProportionalHeight: return scriptLineHeight * lineHeight / 100.0;
        case QTextBlockFormat::FixedHeight: return lineHeight * scaling;
        case QTextBlockFormat::MinimumHeight: return std::max(scriptLineHeight, lineHeight * scaling);
        case QTextBlockFormat::LineDistanceHeight: return scriptLineHeight + lineHeight * scaling;
        }
        return 0;
    }
};

// What a flow lays out in turn: a frame's paragraphs and tables, or a cell's
// paragraphs in a table without tables in its cells, up to where the next
// cell's begin (a cell's own iterator searches the table's cells for its
// end).
class Items {
public:
    explicit Items(QTextFrame::iterator it) : m_it(it), m_inFrame(true) {}
    Items(const QTextBlock& first, int end) : m_block(first), m_end(end) {}
    bool atEnd() const { return m_inFrame ? m_it.atEnd() : !m_block.isValid(); }
    QTextFrame* frame() const { return m_inFrame ? m_it.currentFrame() : nullptr; }
    QTextBlock block() const { return m_inFrame ? m_it.currentBlock() : m_block; }
    void next() {
        if (m_inFrame) {
            ++m_it;
            return;
        }
        m_block = m_block.next();
        if (m_block.isValid() && m_block.position() >= m_end) {
            m_after = m_block;
            m_block = QTextBlock();
        }
    }
    // The paragraph after a cell's last: the next cell's first.
    QTextBlock after() const { return m_after; }

private:
    QTextFrame::iterator m_it;
    bool m_inFrame = false;
    QTextBlock m_block, m_after;
    int m_end = 0;
};

}  // namespace

struct PageFlowLayout::Data {
    QTextDocument* doc = nullptr;
    bool dirty = true;
    bool ok = true;
    bool device = false;
    int dpi = 96;
    QSizeF size;
    std::vector<Place> places;  // each block's, by block number
    std::unordered_map<const QTextFrame*, Table> tables;
    CellLooks<Look> looks;
    CellLooks<BlockLook> blockLooks;
    QTextOption defaultOption;  // the document's, as the layout began
    bool defaultTabbed = false;
    bool unwrapped = false;  // no page width: lines break at line breaks only

    double scale(double v) const { return device ? v * dpi / 96.0 : v; }
    int scaleF(int v) const { return device ? divF(mulF(v, dpi * 64), 96 * 64) : v; }

    void layOut();
    void flow(Items& it, Flow& s, int frameWidth);
    void block(const QTextBlock& b, const BlockLook& f, Flow& s, const BlockLook* previous) const;
    // Where a paragraph's lines go across its flow: the first, the others.
    struct LineRoom {
        int left = 0, right = 0;
        int firstLeft = 0, firstRight = 0;
        int rightMargin = 0;
    };
    int keepLines(QTextLayout& tl, const BlockLook& f, const LineRoom& room, Flow& s) const;
    int breakLines(QTextLayout& tl, const BlockLook& f, const LineRoom& room, Qt::LayoutDirection dir, Flow& s) const;
    static void fitLine(QTextLayout& tl, QTextLine& line, QTextOption& option, bool anywhere, int width);
    double lineScaling() const { return device && dpi != 96 ? double(dpi) / 96.0 : 1.0; }
    struct TableLayout;
    void placeTable(QTextTable& t, Flow& s, int frameWidth);
    void besideTable(const QTextBlock& b, const Table& td, int origY, Flow& s) const;
    void table(QTextTable& t, Table& td, int frameWidth, const Flow& around);
    bool gather(QTextTable& t, Table& td);
    void cells(Table& td, bool collapsed, int cellPadding, double deviceScale);
    int indentOf(int indent) const;
};

namespace {

// A line's advance and where its bottom lies, by the block's line height rule.
void lineHeights(const BlockLook& f, const QTextLine& line, double scaling, int& adjustment, int& height,
                 int& bottom) {
    const double raw = std::ceil(line.ascent() + line.descent() + line.leading());
    height = fromReal(f.lineHeightFor(raw, scaling));
    bottom = fromReal(f.lineHeightFor(line.height(), scaling));
    const int type = f.lineHeightType;
    if (type == QTextBlockFormat::FixedHeight)
        adjustment = fromReal(line.ascent() + std::max(line.leading(), 0.0)) - (height * 4) / 5;
    else if (type == QTextBlockFormat::MinimumHeight)
        adjustment = fromReal(line.height()) - height;
    else
        adjustment = 0;
}

}  // namespace

int PageFlowLayout::Data::indentOf(int levels) const {
    const double indent = levels;
    if (qFuzzyIsNull(indent)) return 0;
    const double s = device ? double(dpi) / 96.0 : 1.0;
    return fromReal(indent * s * doc->indentWidth());
}

// One paragraph's lines. A paragraph already broken at the same width keeps
// its lines (a window edited for painting changes a few paragraphs only).
void PageFlowLayout::Data::block(const QTextBlock& b, const BlockLook& f, Flow& s, const BlockLook* previous) const {
    QTextLayout* tl = b.layout();
    if (previous) {
        double margin = std::max(f.topMargin, previous->bottomMargin);
        if (margin > 0 && device) margin *= double(dpi) / 96.0;
        s.y += fromReal(margin);
    }
    const Qt::LayoutDirection dir = b.textDirection();
    const bool ltr = dir != Qt::RightToLeft;
    const int indent = indentOf(f.indent);
    const int leftMargin = fromReal(f.leftMargin) + (ltr ? indent : 0);
    const int rightMargin = fromReal(f.rightMargin) + (ltr ? 0 : indent);
    tl->setPosition(QPointF(toReal(s.left), toReal(s.y)));
    LineRoom room;
    room.left = std::max(s.left, s.left + leftMargin);
    room.right = std::min(s.right, s.right - rightMargin);
    const int textIndent = fromReal(f.textIndent);
    room.firstLeft = ltr ? room.left + textIndent : room.left;
    room.firstRight = ltr ? room.right : room.right - textIndent;
    room.rightMargin = rightMargin;
    const bool kept = tl->lineCount() > 0 && fromReal(tl->lineAt(0).width()) == room.firstRight - room.firstLeft;
    const int bottom = kept ? keepLines(*tl, f, room, s) : breakLines(*tl, f, room, dir, s);
    for (int i = 0; i < tl->lineCount(); ++i)
        s.widest = std::max(s.widest, fromReal(tl->lineAt(i).naturalTextWidth()) + leftMargin + rightMargin);
    s.y = std::max(s.y, bottom);
    s.minimumWidth = std::max(s.minimumWidth, fromReal(tl->minimumWidth()) + leftMargin + rightMargin);
}

// The lines a paragraph was broken into before, moved down the flow; where
// the last one's bottom lies.
int PageFlowLayout::Data::keepLines(QTextLayout& tl, const BlockLook& f, const LineRoom& room, Flow& s) const {
    int adjustment = 0, height = 0, bottom = 0;
    for (int i = 0; i < tl.lineCount(); ++i) {
        const QTextLine line = tl.lineAt(i);
        s.contentsWidth = std::max(s.contentsWidth, fromReal(line.x() + line.naturalTextWidth()) + room.rightMargin);
        lineHeights(f, line, lineScaling(), adjustment, height, bottom);
        bottom += s.y;
        s.y += height;
    }
    return bottom;
}

// The paragraph broken into lines afresh; where the last one's bottom lies.
int PageFlowLayout::Data::breakLines(QTextLayout& tl, const BlockLook& f, const LineRoom& room,
                                     Qt::LayoutDirection dir, Flow& s) const {
    QTextOption option = defaultOption;
    option.setTextDirection(dir);
    // An option given tabs, even none, is copied with an allocation
    // wherever it goes: none are given where neither sets any.
    if (f.tabbed || defaultTabbed) option.setTabs(f.tabs);
    option.setAlignment(visualAlignment(dir, f.aligned ? f.alignment : defaultOption.alignment()));
    if (f.nonBreakable || unwrapped) option.setWrapMode(QTextOption::ManualWrap);
    tl.setTextOption(option);
    // Set once: a line broken anywhere sets the option back to words only.
    const bool anywhere = option.wrapMode() == QTextOption::WrapAtWordBoundaryOrAnywhere;
    const int top = s.y;
    int adjustment = 0, height = 0, bottom = 0;
    // The direct painting draws the lines soon after: kept, their glyphs
    // are not shaped again there, which lets go of them.
    tl.setCacheEnabled(true);
    tl.beginLayout();
    for (bool first = true;; first = false) {
        QTextLine line = tl.createLine();
        if (!line.isValid()) break;
        line.setLeadingIncluded(true);
        const int left = first ? room.firstLeft : room.left, right = first ? room.firstRight : room.right;
        fitLine(tl, line, option, anywhere, right - left);
        lineHeights(f, line, lineScaling(), adjustment, height, bottom);
        line.setPosition(QPointF(toReal(left - s.left), toReal(s.y - top - adjustment)));
        bottom += s.y;
        s.y += height;
        s.contentsWidth = std::max(s.contentsWidth, fromReal(line.x() + line.naturalTextWidth()) + room.rightMargin);
    }
    tl.endLayout();
    return bottom;
}

// A line set to its width. Qt sets a line too wide the width again, then
// lets it run over, breaking it anywhere (where the text may break so) only
// while it measures it.
void PageFlowLayout::Data::fitLine(QTextLayout& tl, QTextLine& line, QTextOption& option, bool anywhere, int width) {
    line.setLineWidth(toReal(width));
    if (fromReal(line.naturalTextWidth()) <= width) return;
    line.setLineWidth(toReal(width));
    if (fromReal(line.naturalTextWidth()) <= width) return;
    if (anywhere) {
        option.setWrapMode(QTextOption::WrapAnywhere);
        tl.setTextOption(option);
    }
    line.setLineWidth(std::max(line.naturalTextWidth(), toReal(width)));
    if (anywhere) {
        option.setWrapMode(QTextOption::WordWrap);
        tl.setTextOption(option);
    }
}

// The table's cells in reading order, each with its blocks.
bool PageFlowLayout::Data::gather(QTextTable& t, Table& td) {
    td.cells.clear();
    td.rows = t.rows();
    td.cols = t.columns();
    if (td.rows <= 0 || td.cols <= 0) return false;
    td.cells.reserve(std::size_t(td.rows * td.cols));
    return walkTableGrid(t, td.grid, [&](const QTextTableCell& cell, int r, int c) {
        if (!cell.isValid()) return false;
        Cell x;
        x.cell = cell;
        x.row = r;
        x.col = c;
        x.look = &looks.of(cell.tableCellFormatIndex());
        td.cells.push_back(x);
        return true;
    });
}

// Each cell's paddings with its share of the borders: half the wider of the
// borders on its edge when collapsed, its own border otherwise.
void PageFlowLayout::Data::cells(Table& td, bool collapsed, int cellPadding, double deviceScale) {
    const auto adjacent = [&](int i, int side) {
        if (i < 0) return -1;
        const Cell& c = td.cells[std::size_t(i)];
        int r = c.row, col = c.col;
        switch (side) {
        case Left: --col; break;
        case Right: col += c.look->colSpan; break;
        case Top: --r; break;
        default: r += c.look->rowSpan; break;
        }
        if (r < 0 || col < 0 || r >= td.rows || col >= td.cols) return -1;
        return td.cell(r, col);
    };
    const auto own = [&](int i, int side) { return i < 0 ? 0.0 : td.cells[std::size_t(i)].look->border[side]; };
    const auto sameLine = [&](int a, int side, int b) {  // a's side on the line of b's same side
        const Cell& x = td.cells[std::size_t(a)];
        const Cell& y = td.cells[std::size_t(b)];
        return side == Left ? x.col == y.col : x.row == y.row;
    };
    const auto axis = [&](int i, int side) {
        double w = own(i, side);
        if (!collapsed) return w;
        const int ac = adjacent(i, side);
        w = std::max(w, own(ac, opposite(side)));
        if (ac >= 0) {
            const bool third = (side == Top || side == Bottom) ? !sameLine(i, Left, ac) : !sameLine(i, Top, ac);
            if (third) w = std::max(w, own(adjacent(ac, opposite(side)), side));
        }
        return w;
    };
    for (std::size_t i = 0; i < td.cells.size(); ++i) {
        Cell& c = td.cells[i];
        for (int s = 0; s < 4; ++s) {
            const int padding = c.look->padded[s] ? fromReal(c.look->padding[s] * deviceScale) : cellPadding;
            c.axis[s] = axis(int(i), s);
            const double border = collapsed ? c.axis[s] / 2 : c.axis[s];
            c.pad[s] = padding + fromReal(border * deviceScale);
            if (s == Top) c.topPadding = padding;
        }
    }
}

// One table laid out: its frame's measures, then its columns and rows,
// laid out again while a cell's widest word widens its column.
struct PageFlowLayout::Data::TableLayout {
    TableLayout(Data& data, QTextTable& table, Table& laid, int frameWidth, const Flow& flow)
        : d(data), t(table), td(laid), around(flow), fmt(table.format()),
          constraints(fmt.columnWidthConstraints()), topMargin(px(fmt.topMargin())),
          bottomMargin(px(fmt.bottomMargin())), leftMargin(px(fmt.leftMargin())),
          rightMargin(px(fmt.rightMargin())), border(px(fmt.border())), padding(px(fmt.padding())),
          contentsWidth(frameWidth - 2 * (border + padding) - leftMargin - rightMargin),
          collapsed(fmt.borderCollapse()), borderCell(collapsed ? 0 : border),
          spacing(roundF(fromReal(d.scale(collapsed ? 0 : fmt.cellSpacing())))),
          cellPadding(fromReal(d.scale(fmt.cellPadding()))), absoluteY(around.frameY + td.y) {}

    void layOut();

private:
    // The root frame adds no margins of its own (none is laid out here).
    int px(double v) const { return roundF(fromReal(d.scale(v))); }
    void measureBorders();
    std::vector<int> widthsFor(std::vector<int> least) const;
    std::vector<int> spread(int Cell::*widthOf) const;
    void placeColumns(const std::vector<int>& least);
    // The cells follow each other in the text, and their blocks.
    struct CellWalk {
        int blockNumber;
        QTextBlock nextBlock;  // of the cell after the one laid out last
        int nextCell;
    };
    bool layRows();
    int layCell(Cell& cell, int r, int c, CellWalk& walk);
    void size(const std::vector<int>& minWidths);
    void alignCells();

    Data& d;
    QTextTable& t;
    Table& td;
    const Flow& around;
    const QTextTableFormat fmt;
    const QList<QTextLength> constraints;
    const int topMargin, bottomMargin, leftMargin, rightMargin, border, padding;
    const int contentsWidth;
    const bool collapsed;
    const int borderCell, spacing, cellPadding, absoluteY;
    int outer[4] = {};
    int left = 0, right = 0, top = 0;
    int remaining0 = 0;  // the room of the columns
    int headerRows = 0, carriedRows = 0;
    int effectiveTop = 0;
    int newContentsWidth = 0;
    // Without tables in its cells, a cell's paragraphs run from where the
    // cell before it (in reading order, as in the text) ended up to where
    // the next cell begins.
    bool flat = false;
    std::vector<int> ends;
    QTextBlock firstBlock;
};

// The outer borders (half the widest of each side when collapsed), each
// cell's share of the borders, and the room they leave.
void PageFlowLayout::Data::TableLayout::measureBorders() {
    std::fill(std::begin(outer), std::end(outer), border);
    if (collapsed) {
        double widest[4] = {};
        for (int r = 0; r < td.rows; ++r)
            for (int c = 0; c < td.cols; ++c) {
                const Look& x = *td.cells[std::size_t(td.cell(r, c))].look;
                if (r == 0) widest[Top] = std::max(widest[Top], x.border[Top]);
                if (r == td.rows - 1) widest[Bottom] = std::max(widest[Bottom], x.border[Bottom]);
                if (c == 0) widest[Left] = std::max(widest[Left], x.border[Left]);
                if (c == td.cols - 1) widest[Right] = std::max(widest[Right], x.border[Right]);
            }
        for (int s = 0; s < 4; ++s) outer[s] = roundF(fromReal(d.scale(widest[s] / 2)));
    }
    d.cells(td, collapsed, cellPadding, d.scale(1.0));
    flat = t.childFrames().isEmpty();
    if (flat) {
        ends.reserve(td.cells.size());
        for (std::size_t i = 1; i < td.cells.size(); ++i) ends.push_back(td.cells[i].cell.firstPosition());
        ends.push_back(t.lastPosition() + 1);
        firstBlock = d.doc->findBlock(td.cells[0].cell.firstPosition());
    }
    left = leftMargin + padding + outer[Left];
    right = rightMargin + padding + outer[Right];
    top = topMargin + padding + outer[Top];
    remaining0 = contentsWidth - td.cols * 2 * borderCell - (td.cols - 1) * spacing - 2 * spacing;
    if (collapsed) remaining0 -= outer[Left] + outer[Right];
    headerRows = std::min(fmt.headerRowCount(), td.rows - 1);
    carriedRows = fmt.headerRowCount();
}

// Fixed columns at least as wide as their widest word; percentages of the
// room, each at least its widest word and leaving the rest theirs.
std::vector<int> PageFlowLayout::Data::TableLayout::widthsFor(std::vector<int> least) const {
    int remaining = remaining0;
    std::vector<int> widths(std::size_t(td.cols), 0);
    int totalPercentage = 0, totalMinWidth = 0;
    for (int i = 0; i < td.cols; ++i) {
        const std::size_t k = std::size_t(i);
        const QTextLength& length = constraints[i];
        if (length.type() == QTextLength::FixedLength) {
            widths[k] = least[k] = std::max(d.scaleF(fromReal(length.rawValue())), least[k]);
            remaining -= widths[k];
        } else {
            totalPercentage += fromReal(length.rawValue());
        }
        totalMinWidth += least[k];
    }
    const int totalPercentaged = mulF(remaining0, totalPercentage) / 100;
    int remainingMinWidths = totalMinWidth;
    for (int i = 0; i < td.cols; ++i) {
        const std::size_t k = std::size_t(i);
        remainingMinWidths -= least[k];
        if (constraints[i].type() != QTextLength::PercentageLength) continue;
        const int percentWidth = divF(mulF(totalPercentaged, fromReal(constraints[i].rawValue())), totalPercentage);
        widths[k] = percentWidth >= least[k] ? std::max(least[k], std::min(percentWidth, remaining - remainingMinWidths))
                                             : least[k];
        remaining -= widths[k];
    }
    // Rounded, each column taking the error of the one before.
    int error = 0;
    for (int& w : widths) {
        const int orig = w;
        w = roundF(w - error);
        error = w - orig;
    }
    return widths;
}

// The widest words spread over the columns a cell spans, as Qt does.
std::vector<int> PageFlowLayout::Data::TableLayout::spread(int Cell::*widthOf) const {
    std::vector<int> least(std::size_t(td.cols), 64);
    for (int i = 0; i < td.cols; ++i)
        for (int r = 0; r < td.rows; ++r) {
            const Cell& cell = td.cells[std::size_t(td.cell(r, i))];
            const int colSpan = cell.look->colSpan;
            if (colSpan > 1 && i != cell.col) continue;
            int rest = cell.*widthOf + cell.pad[Left] + cell.pad[Right];
            for (int n = 0; n < colSpan; ++n) {
                const std::size_t col = std::size_t(i + n);
                least[col] = ceilF(std::max(least[col], rest / (colSpan - n)));
                rest -= least[col];
                if (rest <= 0) break;
            }
        }
    return least;
}

void PageFlowLayout::Data::TableLayout::placeColumns(const std::vector<int>& least) {
    td.widths = widthsFor(least);
    td.colPos.assign(std::size_t(td.cols), 0);
    td.colPos[0] = left + spacing + border;
    for (int i = 1; i < td.cols; ++i)
        td.colPos[std::size_t(i)] = td.colPos[std::size_t(i) - 1] + td.widths[std::size_t(i) - 1] + 2 * borderCell + spacing;
    newContentsWidth = td.colPos.back() + td.widths.back() + padding + border + spacing - left;
}

// Column widths from the constraints and the widest words of the columns'
// cells. The words are known once the cells are laid out: a cell wider
// than its column widens it, and the table is laid out again.
void PageFlowLayout::Data::TableLayout::layOut() {
    measureBorders();
    std::vector<int> minWidths(std::size_t(td.cols), 64);
    const bool allFixed = std::all_of(constraints.begin(), constraints.end(), [](const QTextLength& l) {
        return l.type() == QTextLength::FixedLength;
    });
    bool anywhere = false;
    td.retried = false;
    for (int pass = 0; pass < 3; ++pass) {
        placeColumns(minWidths);
        // Qt sizes a table wider than its room again from its cells' text
        // broken anywhere: no column narrower than its set width. Such a
        // table is taken only where every line of every cell fits its column.
        if (!anywhere && d.doc->defaultTextOption().wrapMode() == QTextOption::WrapAtWordBoundaryOrAnywhere &&
            newContentsWidth > contentsWidth) {
            if (!allFixed) {
                d.ok = false;
                return;
            }
            anywhere = true;
            minWidths.assign(std::size_t(td.cols), 64);
            placeColumns(minWidths);
        }
        if (!layRows()) return;
        if (anywhere) {
            const bool fits = std::none_of(td.cells.begin(), td.cells.end(), [](const Cell& c) { return c.retried; }) &&
                              widthsFor(spread(&Cell::widest)) == td.widths;
            d.ok = d.ok && fits;
            td.retried = true;
            break;
        }
        minWidths = spread(&Cell::minWidth);
        if (widthsFor(minWidths) == td.widths) break;
        if (pass == 2) d.ok = false;
    }
    size(minWidths);
    alignCells();
}

// The rows, each as tall as its tallest cell; a cell across rows makes its
// last row as tall as it still needs. False when a cell cannot be laid out.
bool PageFlowLayout::Data::TableLayout::layRows() {
    const int unbounded = (INT_MAX / 256) * 64;
    td.heights.assign(std::size_t(td.rows), 0);
    td.rowPos.assign(std::size_t(td.rows), 0);
    td.rowPos[0] = top + spacing + border;
    std::vector<int> toDistribute(std::size_t(td.cols), 0);
    bool spanned = false;
    effectiveTop = around.effectiveTop + topMargin + border + padding;
    CellWalk walk{around.blockNumber, firstBlock, 0};
    for (int r = 0; r < td.rows; ++r) {
        const std::size_t row = std::size_t(r);
        if (r > 0) td.rowPos[row] = td.rowPos[row - 1] + td.heights[row - 1] + 2 * borderCell + spacing;
        const int pageTop = effectiveTop - absoluteY + spacing + border;
        if (td.rowPos[row] < pageTop) td.rowPos[row] = pageTop;
        for (int c = 0; c < td.cols; ++c) {
            Cell& cell = td.cells[std::size_t(td.cell(r, c))];
            const int rowSpan = cell.look->rowSpan, colSpan = cell.look->colSpan;
            if (colSpan > 1 && cell.col != c) continue;
            if (rowSpan > 1) {
                spanned = true;
                if (cell.row != r) {
                    if (cell.row + rowSpan - 1 == r)
                        td.heights[row] = roundF(std::max(td.heights[row], toDistribute[std::size_t(c)]));
                    continue;
                }
            }
            const int height = layCell(cell, r, c, walk);
            if (!d.ok) return false;
            if (rowSpan > 1)
                toDistribute[std::size_t(c)] = height;
            else
                td.heights[row] = std::max(td.heights[row], height);
        }
        if (spanned) {
            const int effective = td.heights[row] + 2 * borderCell + spacing;
            for (int& h : toDistribute) h = std::max(h - effective, 0);
        }
        if (r == headerRows - 1) {
            const int headerHeight = td.rowPos[row] + td.heights[row] - td.rowPos[0] + spacing + 2 * borderCell;
            effectiveTop += headerHeight - headerHeight * (divF(headerHeight, unbounded) >> 6);
        }
    }
    return true;
}

// One cell's paragraphs (and tables) in its column's width; its height with
// its paddings.
int PageFlowLayout::Data::TableLayout::layCell(Cell& cell, int r, int c, CellWalk& walk) {
    const int colSpan = cell.look->colSpan;
    const int width = td.colPos[std::size_t(c + colSpan - 1)] + td.widths[std::size_t(c + colSpan - 1)] -
                      td.colPos[std::size_t(c)] - cell.pad[Left] - cell.pad[Right];
    // Where the cell's text may begin: below a page's carried headings,
    // which only a table at the very top reaches.
    const int frameY = absoluteY + td.rowPos[std::size_t(r)] + cell.pad[Top];
    int pageTopMargin = effectiveTop + spacing + border + cell.topPadding;
    if (collapsed && carriedRows > 0) {
        const Cell& head = td.cells[std::size_t(td.cell(carriedRows - 1, c))];
        pageTopMargin += fromReal(d.scale(head.axis[Bottom]) / 2);
    }
    Flow s;
    s.right = width;
    s.y = std::max(0, pageTopMargin - frameY);
    s.frameY = frameY;
    s.effectiveTop = effectiveTop + spacing + border + cellPadding;
    s.blockNumber = walk.blockNumber;
    s.table = &td;
    s.cell = td.cell(r, c);
    if (flat && s.cell != walk.nextCell) walk.nextBlock = d.doc->findBlock(cell.cell.firstPosition());
    Items items = flat ? Items(walk.nextBlock, ends[std::size_t(s.cell)]) : Items(cell.cell.begin());
    d.flow(items, s, width);
    if (!d.ok) return 0;
    walk.nextBlock = items.after();
    walk.nextCell = s.cell + 1;
    walk.blockNumber = s.blockNumber;
    td.endBlock = walk.blockNumber;
    cell.height = s.y;
    cell.minWidth = s.minimumWidth;
    cell.widest = s.widest;
    cell.retried = s.retried;
    return roundF(s.y + cell.pad[Bottom] + cell.pad[Top]);
}

void PageFlowLayout::Data::TableLayout::size(const std::vector<int>& minWidths) {
    td.minimumWidth = td.colPos[0] + right - border;
    for (int i = 0; i < td.cols; ++i) {
        int least = minWidths[std::size_t(i)];
        if (constraints[i].type() == QTextLength::FixedLength)
            least = std::max(d.scaleF(fromReal(constraints[i].rawValue())), least);
        td.minimumWidth += least + 2 * borderCell + spacing;
    }
    td.width = td.colPos.back() + td.widths.back() + padding + border + spacing + right;
    td.height = td.rowPos.back() + td.heights.back() + padding + border + spacing + bottomMargin + outer[Bottom] +
                padding;
}

// Vertical alignment, and where each cell's blocks lie.
void PageFlowLayout::Data::TableLayout::alignCells() {
    for (Cell& c : td.cells) {
        const std::size_t last = std::size_t(c.row + c.look->rowSpan - 1);
        const int available = td.rowPos[last] + td.heights[last] - td.rowPos[std::size_t(c.row)];
        const int cellHeight = c.height + c.pad[Top] + c.pad[Bottom];
        c.offset = c.look->align == QTextCharFormat::AlignMiddle   ? (available - cellHeight) / 2
                   : c.look->align == QTextCharFormat::AlignBottom ? available - cellHeight
                                                                   : 0;
    }
}

void PageFlowLayout::Data::table(QTextTable& t, Table& td, int frameWidth, const Flow& around) {
    TableLayout layout(*this, t, td, frameWidth, around);
    if (!gather(t, td)) {
        ok = false;
        return;
    }
    layout.layOut();
}

void PageFlowLayout::Data::layOut() {
    dirty = false;
    ok = true;
    tables.clear();
    places.clear();
    size = QSizeF();
    const QSizeF page = doc->pageSize();
    if (page.isNull()) return;
    const QAbstractTextDocumentLayout* layout = doc->documentLayout();
    device = layout->paintDevice() != nullptr;
    dpi = device ? layout->paintDevice()->logicalDpiY() : 96;
    looks.reset(*doc);
    blockLooks.reset(*doc);
    defaultOption = doc->defaultTextOption();
    defaultTabbed = !defaultOption.tabs().isEmpty();
    unwrapped = page.width() < 0;
    places.resize(std::size_t(doc->blockCount()));
    const int contentsWidth = fromReal(std::max(0.0, page.width()));
    Flow s;
    s.right = contentsWidth;
    Items root(doc->rootFrame()->begin());
    flow(root, s, 0);
    size = QSizeF(toReal(contentsWidth <= 0 ? contentsWidth
                                            : std::max(contentsWidth, std::max(s.widestTable, s.contentsWidth))),
                  toReal(s.y));
}

// A frame's flow: paragraphs and tables one under the other, with Qt's
// special cases for an empty paragraph next to a table. frameWidth: the
// width tables in a cell take (0: their own, in the root frame).
void PageFlowLayout::Data::flow(Items& it, Flow& s, int frameWidth) {
    enum { None, Block, Frame } previous = None;
    const BlockLook* previousFormat = nullptr;
    const QTextTable* previousTable = nullptr;
    while (!it.atEnd()) {
        if (QTextFrame* f = it.frame()) {
            auto* t = qobject_cast<QTextTable*>(f);
            it.next();
            if (!t) {
                ok = false;
                return;
            }
            placeTable(*t, s, frameWidth);
            if (!ok) return;
            previous = Frame;
            previousTable = t;
            continue;
        }
        const QTextBlock b = it.block();
        it.next();
        places[std::size_t(s.blockNumber++)] = Place{s.table, s.cell};
        const BlockLook& f = blockLooks.of(b.blockFormatIndex());
        const int origY = s.y;
        block(b, f, s, previous == Block ? previousFormat : nullptr);
        auto* nextTable = it.atEnd() ? nullptr : qobject_cast<QTextTable*>(it.frame());
        if (nextTable && b.length() == 1 && !f.ruled && !f.shaded && nextTable->firstPosition() == b.position() + 1) {
            // An empty paragraph before a table lies in its border.
            const double lastBottom = previous == Block ? previousFormat->bottomMargin : 0.0;
            s.y = origY + fromReal(std::max(lastBottom, f.topMargin));
        } else if (previous == Frame && previousTable->lastPosition() == b.position() - 1) {
            besideTable(b, tables[previousTable], origY, s);
        }
        previous = Block;
        previousFormat = &f;
    }
}

// A table laid out where the flow has got to, at the frame's width or its
// own, and aligned in the flow.
void PageFlowLayout::Data::placeTable(QTextTable& t, Flow& s, int frameWidth) {
    Table& td = tables[&t];
    td.parent = s.table;
    td.parentCell = s.cell;
    td.x = s.left;
    td.y = s.y;
    int width = frameWidth;
    if (width == 0) {
        const QTextFrameFormat ff = t.frameFormat();
        width = fromReal(ff.width().value(toReal(s.right)));
        if (ff.width().type() == QTextLength::FixedLength) width = scaleF(width);
    }
    table(t, td, width, s);
    if (!ok) return;
    const Qt::Alignment align = t.format().alignment() & Qt::AlignHorizontal_Mask;
    if (s.right - s.left > td.width) {
        if (align & Qt::AlignRight)
            td.x += s.right - td.width;
        else if (align & Qt::AlignHCenter)
            td.x += (s.right - td.width) / 2;
    }
    s.y += td.height;
    s.widestTable = std::max(s.widestTable, td.width);
    s.minimumWidth = std::max(s.minimumWidth, td.minimumWidth);
    s.widest = std::max(s.widest, td.minimumWidth);
    s.retried = s.retried || td.retried;
    s.blockNumber = td.endBlock;
}

// The paragraph right after a table: an empty one lies in its border; one
// that begins with a line break begins beside it.
void PageFlowLayout::Data::besideTable(const QTextBlock& b, const Table& td, int origY, Flow& s) const {
    QTextLayout* tl = b.layout();
    if (b.length() == 1) {
        tl->setPosition(QPointF(toReal(td.x + td.width), toReal(td.y + td.height) - tl->boundingRect().height()));
        s.y = origY;
    } else if (b.text().at(0) == QChar::LineSeparator) {
        const int height = tl->lineCount() > 0 ? fromReal(tl->lineAt(0).height()) : 0;
        s.y -= height;
        tl->setPosition(tl->position() - QPointF(0, toReal(height)));
        if (tl->lineCount() > 0)
            tl->lineAt(0).setPosition(QPointF(toReal(td.x + td.width), toReal(td.y + td.height - height)) -
                                      tl->position());
    }
}

PageFlowLayout::PageFlowLayout(QTextDocument* doc) : QAbstractTextDocumentLayout(doc), d(std::make_unique<Data>()) {
    d->doc = doc;
}

PageFlowLayout::~PageFlowLayout() = default;

void PageFlowLayout::ensure() const {
    if (!d->dirty) return;
    d->layOut();
    if (d->ok) return;
    // Nothing half laid out is given: the window goes to Qt's layout.
    d->tables.clear();
    d->places.clear();
    d->size = QSizeF();
}

bool PageFlowLayout::laidOut() const {
    ensure();
    return d->ok;
}

// Nothing: a window laid out here is one DirectPaint paints (PageWindows
// keeps Qt's layout for any other).
void PageFlowLayout::draw(QPainter*, const PaintContext&) {}

int PageFlowLayout::hitTest(const QPointF&, Qt::HitTestAccuracy) const { return -1; }

int PageFlowLayout::pageCount() const { return 1; }

QSizeF PageFlowLayout::documentSize() const {
    ensure();
    return d->size;
}

QRectF PageFlowLayout::frameBoundingRect(QTextFrame* frame) const {
    ensure();
    if (document()->pageSize().isNull() || !frame) return QRectF();
    if (frame == document()->rootFrame()) return QRectF(QPointF(0, 0), d->size);
    const auto it = d->tables.find(frame);
    if (it == d->tables.end()) return QRectF();
    const Table& td = it->second;
    // Qt places a table's frame at its first cell's text.
    return QRectF(td.textAt(0) + td.at(), QSizeF(toReal(td.width), toReal(td.height)));
}

QRectF PageFlowLayout::blockBoundingRect(const QTextBlock& block) const {
    ensure();
    if (document()->pageSize().isNull() || !block.isValid() || !block.isVisible()) return QRectF();
    const std::size_t n = std::size_t(block.blockNumber());
    const QTextLayout* tl = block.layout();
    QRectF rect = tl->boundingRect();
    QPointF origin;
    if (n < d->places.size() && d->places[n].table) {
        const Place& p = d->places[n];
        origin = p.table->textAt(p.cell) + p.table->at();
    }
    rect.moveTopLeft(tl->position() + origin);
    return rect;
}

void PageFlowLayout::documentChanged(int from, int, int charsAdded) {
    QTextBlock b = document()->findBlock(from);
    QTextBlock end = document()->findBlock(std::max(0, from + charsAdded - 1));
    if (end.isValid()) end = end.next();
    for (; b.isValid() && b != end; b = b.next()) b.clearLayout();
    d->dirty = true;
}

void PageFlowLayout::resizeInlineObject(QTextInlineObject item, int posInDocument, const QTextFormat& format) {
    const QTextCharFormat f = format.toCharFormat();
    QTextObjectInterface* handler = handlerForObject(f.objectType());
    if (!handler) return;
    const QSizeF s = handler->intrinsicSize(document(), posInDocument, format);
    item.setWidth(s.width());
    if (f.verticalAlignment() == QTextCharFormat::AlignMiddle) {
        const QFontMetrics m(f.font());
        const double halfX = m.xHeight() / 2.0;
        item.setAscent((s.height() + halfX) / 2.0);
        item.setDescent((s.height() - halfX) / 2.0);
    } else {
        item.setDescent(0);
        item.setAscent(s.height());
    }
}

bool PageFlowLayout::covers(const QTextDocument& doc) {
    if (doc.defaultTextOption().flags() & QTextOption::AddSpaceForLineAndParagraphSeparators) return false;
    const QTextFrameFormat root = doc.rootFrame()->frameFormat();
    if (root.leftMargin() != 0 || root.rightMargin() != 0 || root.topMargin() != 0 || root.bottomMargin() != 0 ||
        root.border() != 0 || root.padding() != 0 || root.width().type() != QTextLength::VariableLength ||
        root.hasProperty(QTextFormat::FrameHeight))
        return false;
    QList<QTextFrame*> frames = doc.rootFrame()->childFrames();
    while (!frames.empty()) {
        auto* t = qobject_cast<QTextTable*>(frames.takeLast());
        if (!t) return false;
        frames += t->childFrames();
        const QTextTableFormat tf = t->format();
        if (hasFrameSize(tf) || (tf.borderCollapse() && tf.border() >= 1) || tf.headerRowCount() > t->rows())
            return false;
        const QList<QTextLength> widths = tf.columnWidthConstraints();
        if (widths.size() != t->columns()) return false;
        for (const QTextLength& w : widths)
            if (w.type() == QTextLength::VariableLength) return false;
    }
    // Lists, rulers, hidden paragraphs and objects other than pictures are Qt's.
    std::unordered_set<int> checked;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        if (!b.isVisible()) return false;
        if (checked.insert(-1 - b.blockFormatIndex()).second) {
            const QTextBlockFormat f = b.blockFormat();
            if (f.objectIndex() >= 0 || f.hasProperty(QTextFormat::BlockTrailingHorizontalRulerWidth)) return false;
        }
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const int index = it.fragment().charFormatIndex();
            if (!checked.insert(index).second) continue;
            const QTextCharFormat f = it.fragment().charFormat();
            const int type = f.objectType();
            // A cell's marker carries the cell's format.
            if (type != QTextFormat::NoObject && type != QTextFormat::TableCellObject &&
                (type != QTextFormat::ImageObject || doc.objectForFormat(f)))
                return false;
        }
    }
    return true;
}

PageFlowLayout* PageFlowLayout::install(QTextDocument& doc) {
    QAbstractTextDocumentLayout* old = doc.documentLayout();
    auto* mine = new PageFlowLayout(&doc);
    // Qt's picture handler sizes pictures by the layout's device; it moves
    // over before the old layout (its parent) goes.
    if (auto* pictures = dynamic_cast<QObject*>(old->handlerForObject(QTextFormat::ImageObject))) {
        pictures->setParent(mine);
        mine->registerHandler(QTextFormat::ImageObject, pictures);
    }
    mine->setPaintDevice(old->paintDevice());
    doc.setDocumentLayout(mine);
    return mine;
}

}  // namespace qel::pages
