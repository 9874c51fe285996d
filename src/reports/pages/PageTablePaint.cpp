#include "reports/pages/PageTablePaint.h"
#include "reports/pages/TableGrid.h"

#include <QAbstractTextDocumentLayout>
#include <QPaintDevice>
#include <QPainter>
#include <QPointer>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextLayout>
#include <QTextTable>

#include <algorithm>
#include <cmath>
#include <deque>
#include <memory>
#include <vector>

namespace qel::pages {
namespace {

// Qt's layout keeps lengths in 1/64 of a device unit, taken from reals by
// truncation; margins, borders and row heights are rounded to whole units.
int fixed(double r) { return int(r * 64.0); }
int fixedRound(int v) { return (v + 32) & -64; }
double real(int v) { return v / 64.0; }

// The sides of a cell in the order of Qt's style sheet edges.
enum Side { Top, Right, Bottom, Left, NoSide };

Side opposite(int s) {
    switch (s) {
    case Top: return Bottom;
    case Right: return Left;
    case Bottom: return Top;
    default: return Right;
    }
}
bool vertical(int s) { return s % 2 > 0; }

constexpr QTextFormat::Property kStyle[] = {QTextFormat::TableCellTopBorderStyle, QTextFormat::TableCellRightBorderStyle,
                                            QTextFormat::TableCellBottomBorderStyle,
                                            QTextFormat::TableCellLeftBorderStyle};
constexpr QTextFormat::Property kBrush[] = {QTextFormat::TableCellTopBorderBrush, QTextFormat::TableCellRightBorderBrush,
                                            QTextFormat::TableCellBottomBorderBrush,
                                            QTextFormat::TableCellLeftBorderBrush};
// A border competing for a collapsed edge: the wider wins, then the one a
// cell sets over none, then bottom over top and right over left.
struct Edge {
    enum Class { Invalid, None, Explicit };
    double width = 0;
    int cell = -1;
    int side = NoSide;
    Class kind = Invalid;

    bool operator<(const Edge& o) const {
        if (width != o.width) return width < o.width;
        if (kind != o.kind) return kind < o.kind;
        if (side == Top && o.side == Bottom) return true;
        if (side == Bottom && o.side == Top) return false;
        return side == Left && o.side == Right;
    }
};
const Edge& wider(const Edge& a, const Edge& b) { return a < b ? b : a; }

bool plain(const QBrush& b) { return b.style() == Qt::NoBrush || b.style() == Qt::SolidPattern; }

struct Item;
struct Flow;

// What a table paints, in Qt's order: a cell's background, its borders (a
// rectangle of one colour each), its contents. Borders of one colour whose
// union is a rectangle are drawn as that rectangle. A piece points at its
// brush (a cell format's, or the one black) rather than holding a copy:
// pieces are copied and sorted for every page, and each copy of a brush
// is an atomic count.
struct Piece {
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    QRgba64 colour;
    const QBrush* brush = nullptr;
    enum Kind { Border, Background, Contents } kind = Border;
    const Flow* flow = nullptr;  // the contents
};

// A run of blocks and tables (the root frame's, or a cell's), drawn from one
// origin.
struct Flow {
    QPointF origin;
    std::vector<Item> items;
    QRectF extent;  // what its items cover
};

// What a cell's format says, with what only the painting reads.
struct Look : CellFormat {
    bool plain = true;  // nothing here that Qt's drawing is left to
    QTextFrameFormat::BorderStyle style[4] = {};
    QBrush brush[4];
    QBrush background;
    bool topAligned = true;

    explicit Look(const QTextFormat& f) : CellFormat(f) {
        for (int s = 0; s < 4; ++s) {
            if (!styled[s]) continue;
            style[s] = QTextFrameFormat::BorderStyle(f.intProperty(kStyle[s]));
            brush[s] = f.brushProperty(kBrush[s]);
            plain = plain && qel::pages::plain(brush[s]);
        }
        background = f.background();
        topAligned = align != QTextCharFormat::AlignMiddle && align != QTextCharFormat::AlignBottom;
        plain = plain && qel::pages::plain(background) && f.isValid();
    }
};

// What a paragraph's format says, as far as the painting reads it.
struct BlockLook {
    QBrush background;
    bool plain = true;  // nothing here that Qt's drawing is left to

    explicit BlockLook(const QTextFormat& f) : background(f.background()) {
        // A block with an object (a list's) is drawn with its marker by Qt.
        plain = f.objectIndex() < 0 && qel::pages::plain(background) &&
                !f.hasProperty(QTextFormat::BlockTrailingHorizontalRulerWidth);
    }
};

struct Cell {
    const Look* look = nullptr;  // shared by the cells of its format
    int row = 0, col = 0, rowSpan = 1, colSpan = 1;
    int pad[4] = {};  // fixed point, with half the collapsed border
    int beside[4] = {-1, -1, -1, -1};  // the cell next to each side
    Edge axis[4];
    QTextFrame::iterator begin, end;  // its contents, found once
    QTextBlock first;
    QRectF rect;  // drawn
    QRectF clip;  // what it must touch to be drawn
    int steps = 0, stepsEnd = 0;  // its background, borders and contents in its table's steps
    Flow flow;
};

struct Table {
    int rows = 0, cols = 0;
    std::vector<int> grid;  // the cell at each row and column
    std::vector<Cell> cells;  // in reading order
    std::vector<int> rowCells;  // the first cell of each row or below, and the count
    std::vector<Piece> steps;   // what each cell paints, cell after cell
    std::vector<int> rowTops;  // fixed point, from the table's position
    QPointF at;                // drawn
    QSizeF size;
};

// Where text is drawn: Qt's clip for a layout, and the band of the page
// whose lines are drawn.
struct TextBand {
    QRectF clip;
    double from = 0, to = 0;
};

struct Item {
    QTextBlock block;
    QTextLayout* layout = nullptr;
    QRectF rect;
    const QBrush* background = nullptr;  // its format's
    int table = -1;
};

// A page's steps of one table and what is worked out from them, kept from
// page to page: made afresh, their growth was a tenth of the painting.
struct PageSteps {
    std::vector<Piece> steps, runs, across;
    std::vector<QRect> at;       // each step's pixels
    std::vector<quint64> order;  // steps by top
    std::vector<std::size_t> borders, others;
    std::vector<char> keep;
};

}  // namespace

struct DirectPaint::Data {
    QPointer<const QTextDocument> doc;
    std::shared_ptr<bool> changed = std::make_shared<bool>(false);
    QMetaObject::Connection watch;
    QAbstractTextDocumentLayout* layout = nullptr;
    double dpi = 96;
    double scale = 1;  // device units per CSS pixel
    double toDevice(double v) const { return v * dpi / 96.0; }
    bool ok = true;
    QRectF root;
    Flow flow;
    std::deque<Table> tables;

    void gather(const QTextDocument& text);
    void gatherFlow(QTextFrame::iterator it, QTextFrame::iterator end, Flow& out, QPointF drawn, QPointF laid);
    int gatherTable(QTextTable& t, QPointF drawn, QPointF laid);
    bool gatherCells(QTextTable& t, Table& tb);
    CellLooks<Look> looks;
    CellLooks<BlockLook> blockLooks;
    void collapse(Table& tb) const;
    struct TableFrame {
        int border = 0, padding = 0, spacing = 0;
        int between = 0;             // the borders between two cells
        int colPos0 = 0, rowPos0 = 0;  // where the first column and row begin
        int bottomMargin = 0, rightMargin = 0;
    };
    TableFrame frameOf(const QTextTableFormat& tf, const Table& tb, bool collapsed) const;
    bool findLines(const Table& tb, std::vector<double>& rowAt, std::vector<double>& colAt,
                   std::vector<QPointF>& origins) const;
    bool place(QTextTable& t, Table& tb, bool collapsed, QPointF drawn, QPointF laid);
    bool placeCell(Table& tb, Cell& c, const QRectF& rect, bool collapsed, int border, QPointF origin,
                   QPointF laidAt);
    void bordersOf(Table& tb, Cell& c);
    struct BorderBand {
        double x1, y1, x2, y2;
        bool across;  // a top or bottom border
    };
    BorderBand borderBand(const Table& tb, const Cell& c, int side, double w) const;

    void paintFlow(QPainter& p, const Flow& f, const QRectF& clip, const TextBand& text) const;
    void paintTable(QPainter& p, const Table& tb, const QRectF& clip, const TextBand& text) const;
    static std::pair<int, int> rowsIn(const Table& tb, const QRectF& clip);
    void paintSteps(QPainter& p, PageSteps& s, const QRectF& clip, const TextBand& text, bool antialiased) const;
    // Painting is not reentrant: a window's pages are painted one by one.
    mutable std::vector<std::unique_ptr<PageSteps>> scratch;
    mutable std::size_t paintDepth = 0;
    PageSteps& pageSteps(std::size_t depth) const;
    std::vector<int> cellStarts;  // a table's, while it is gathered
};

namespace {

int adjacent(const Table& tb, const Cell& c, int side) {
    int r = c.row, col = c.col;
    switch (side) {
    case Left: --col; break;
    case Right: col += c.colSpan; break;
    case Top: --r; break;
    default: r += c.rowSpan; break;
    }
    if (r < 0 || col < 0 || r >= tb.rows || col >= tb.cols) return -1;
    return tb.grid[std::size_t(r * tb.cols + col)];
}

// Whether side of a lies on the line of side bSide of b.
bool sharesAxis(const Cell& a, int side, const Cell& b, int bSide) {
    switch (side) {
    case Top: return a.row == b.row + (bSide == Bottom ? b.rowSpan : 0);
    case Bottom: return a.row + a.rowSpan == b.row + (bSide == Top ? 0 : b.rowSpan);
    case Left: return a.col == b.col + (bSide == Right ? b.colSpan : 0);
    default: return a.col + a.colSpan == b.col + (bSide == Left ? 0 : b.colSpan);
    }
}

Edge ownEdge(const Table& tb, int cell, int side) {
    if (cell < 0) return {};
    const Cell& c = tb.cells[std::size_t(cell)];
    if (c.look->styled[side]) return {c.look->border[side], cell, side, Edge::Explicit};
    return {0, cell, side, Edge::None};
}

// The border drawn on a cell's side: its own or its neighbour's, the wider.
Edge axisEdge(const Table& tb, int cell, int side) {
    Edge e = ownEdge(tb, cell, side);
    const int ac = tb.cells[std::size_t(cell)].beside[side];
    e = wider(e, ownEdge(tb, ac, opposite(side)));
    if (ac >= 0) {
        const Cell& a = tb.cells[std::size_t(cell)];
        const Cell& b = tb.cells[std::size_t(ac)];
        const bool third = (side == Top || side == Bottom) ? !sharesAxis(a, Left, b, Left) : !sharesAxis(a, Top, b, Top);
        if (third) e = wider(e, ownEdge(tb, b.beside[opposite(side)], side));
    }
    return e;
}

// How far an end of a collapsed border moves along it, so that the borders
// meeting at a corner neither overlap nor leave a gap: Qt's rule. The
// borders met there are the cell's own across the end, the one beside it
// that continues the edge, and the one across the end from the cell on the
// edge's other side; the last of them to beat the edge (or to tie it,
// continuing it or crossing a row's line) decides the way, the widest
// across the end how far.
double anchorOffset(const Table& tb, const Cell& c, const Edge& edge, int orthogonal, bool continues, double dpi) {
    const Edge* competing = nullptr;
    double widest = 0;
    const bool crossing = !vertical(edge.side) && vertical(orthogonal);
    const auto meet = [&](const Edge& other, bool ties) {
        if (edge < other || (other.width == edge.width && ties)) competing = &other;
    };
    const Edge& own = c.axis[orthogonal];
    meet(own, crossing);
    widest = std::max(widest, own.width);
    if (const int beside = c.beside[orthogonal]; beside >= 0)
        meet(tb.cells[std::size_t(beside)].axis[edge.side], continues);
    if (const int across = c.beside[edge.side]; across >= 0) {
        const Cell& a = tb.cells[std::size_t(across)];
        if (sharesAxis(c, orthogonal, a, orthogonal)) {
            meet(a.axis[orthogonal], crossing);
            widest = std::max(widest, a.axis[orthogonal].width);
        }
    }
    const double offset = widest * dpi / 96.0 / 2.0;
    return (competing ? *competing : Edge()) < edge ? -offset : offset;
}

}  // namespace

DirectPaint::DirectPaint(const QTextDocument& doc) : d(std::make_unique<Data>()) { d->gather(doc); }

DirectPaint::~DirectPaint() { QObject::disconnect(d->watch); }

bool DirectPaint::handles() const { return d->ok; }

// A text left to Qt stays so when its paragraphs are split for Qt's drawing.
bool DirectPaint::gatheredFrom(const QTextDocument& doc) const {
    return d->doc == &doc && (!*d->changed || !d->ok);
}

void DirectPaint::Data::gather(const QTextDocument& text) {
    doc = &text;
    watch = QObject::connect(&text, &QTextDocument::contentsChange, [changed = changed](int, int, int) {
        *changed = true;
    });
    layout = text.documentLayout();
    const QByteArray kind = layout ? QByteArray(layout->metaObject()->className()) : QByteArray();
    ok = kind == "QTextDocumentLayout" || kind == "qel::pages::PageFlowLayout";
    if (!ok) return;
    const QPaintDevice* device = layout->paintDevice();
    dpi = device ? device->logicalDpiY() : 96;
    scale = toDevice(1);
    const QTextFrameFormat rf = text.rootFrame()->frameFormat();
    ok = rf.leftMargin() == 0 && rf.rightMargin() == 0 && rf.topMargin() == 0 && rf.border() == 0 &&
         rf.padding() == 0 && rf.background().style() == Qt::NoBrush;
    if (!ok) return;
    root = QRectF(QPointF(0, 0), layout->documentSize());
    looks.reset(text);
    blockLooks.reset(text);
    gatherFlow(text.rootFrame()->begin(), {}, flow, {}, {});
}

// From it up to end or the frame's end. drawn: the flow's origin as
// painted; laid: as the layout reports block positions. They differ by the
// rounding of each table's position.
void DirectPaint::Data::gatherFlow(QTextFrame::iterator it, QTextFrame::iterator end, Flow& out, QPointF drawn,
                                   QPointF laid) {
    out.origin = drawn;
    for (; ok && !it.atEnd() && it != end; ++it) {
        Item item;
        if (QTextFrame* f = it.currentFrame()) {
            auto* t = qobject_cast<QTextTable*>(f);
            item.table = t ? gatherTable(*t, drawn, laid) : -1;
            ok = item.table >= 0;
        } else {
            item.block = it.currentBlock();
            item.layout = item.block.layout();
            const BlockLook& look = blockLooks.of(item.block.blockFormatIndex());
            item.background = &look.background;
            ok = item.layout && look.plain;
            if (!ok || !item.block.isVisible()) continue;
            item.rect = item.layout->boundingRect().translated(drawn + item.layout->position());
        }
        if (item.table >= 0)
            item.rect = QRectF(tables[std::size_t(item.table)].at, tables[std::size_t(item.table)].size);
        out.extent |= item.rect;
        out.items.push_back(std::move(item));
    }
}

int DirectPaint::Data::gatherTable(QTextTable& t, QPointF drawn, QPointF laid) {
    const QTextTableFormat tf = t.format();
    const bool collapsed = tf.borderCollapse();
    // The grid of a collapsed table with a border, a separated table's own
    // borders and background, a table of fixed height: Qt draws those.
    if ((collapsed && tf.border() >= 1) || (!collapsed && (fixedRound(fixed(toDevice(tf.border()))) != 0 ||
                                                           tf.background().style() != Qt::NoBrush)) ||
        tf.hasProperty(QTextFormat::FrameHeight) || tf.position() != QTextFrameFormat::InFlow)
        return -1;
    tables.emplace_back();
    const int index = int(tables.size()) - 1;
    Table& tb = tables.back();
    tb.rows = t.rows();
    tb.cols = t.columns();
    if (tb.rows <= 0 || tb.cols <= 0 || !gatherCells(t, tb)) return -1;
    // In reading order, the cells that begin in a row are a run.
    tb.rowCells.assign(std::size_t(tb.rows) + 1, int(tb.cells.size()));
    for (int i = int(tb.cells.size()) - 1; i >= 0; --i) tb.rowCells[std::size_t(tb.cells[std::size_t(i)].row)] = i;
    for (int r = tb.rows - 1; r >= 0; --r)
        tb.rowCells[std::size_t(r)] = std::min(tb.rowCells[std::size_t(r)], tb.rowCells[std::size_t(r) + 1]);
    tb.steps.reserve(tb.cells.size() * 6);
    if (collapsed) collapse(tb);
    for (Cell& c : tb.cells) {
        ok = ok && (collapsed ||
                    std::none_of(std::begin(c.look->styled), std::end(c.look->styled), [](bool s) { return s; }));
        for (int s = 0; s < 4; ++s)
            c.pad[s] = (c.look->padded[s] ? fixed(c.look->padding[s] * scale) : fixed(toDevice(tf.cellPadding()))) +
                           fixed((collapsed ? c.axis[s].width / 2 : c.axis[s].width) * scale);
    }
    if (!ok || !place(t, tb, collapsed, drawn, laid)) return -1;
    return index;
}

// The table's cells in reading order, each with what its format says and
// where its contents begin and end.
bool DirectPaint::Data::gatherCells(QTextTable& t, Table& tb) {
    tb.cells.reserve(std::size_t(tb.rows * tb.cols));  // a cell is large to move
    std::vector<int>& starts = cellStarts;
    starts.clear();
    const bool walked = walkTableGrid(t, tb.grid, [&](const QTextTableCell& cell, int r, int c) {
        Cell x;
        x.look = &looks.of(cell.tableCellFormatIndex());
        if (!x.look->plain) return false;
        x.row = r;
        x.col = c;
        x.rowSpan = x.look->rowSpan;
        x.colSpan = x.look->colSpan;
        starts.push_back(cell.firstPosition());
        tb.cells.push_back(std::move(x));
        return true;
    });
    if (!walked) return false;
    // The cells' contents follow one another in reading order: one walk of
    // the table's blocks and frames, cut where each cell's first block
    // begins. Asked cell by cell, Qt searches the table's cells for where
    // the next begins (four fifths of the gathering of a glass list).
    QTextFrame::iterator it = t.begin();
    if (starts.empty() || it.atEnd() || it.currentFrame() || it.currentBlock().position() != starts.front())
        return false;
    for (std::size_t i = 0; i < tb.cells.size(); ++i) {
        Cell& x = tb.cells[i];
        if (it.atEnd()) return false;
        x.begin = it;
        x.first = it.currentBlock();
        const int next = i + 1 < starts.size() ? starts[i + 1] : -1;
        do {
            ++it;
        } while (!it.atEnd() && (it.currentFrame() || it.currentBlock().position() != next));
        x.end = it;
    }
    return true;
}

void DirectPaint::Data::collapse(Table& tb) const {
    for (Cell& c : tb.cells)
        for (int s = 0; s < 4; ++s) c.beside[s] = adjacent(tb, c, s);
    for (std::size_t i = 0; i < tb.cells.size(); ++i)
        for (int s = 0; s < 4; ++s) tb.cells[i].axis[s] = axisEdge(tb, int(i), s);
}

// The room a table's format gives around its cells, in fixed point: the
// widest outer border of a collapsed table, halved, takes room.
DirectPaint::Data::TableFrame DirectPaint::Data::frameOf(const QTextTableFormat& tf, const Table& tb,
                                                         bool collapsed) const {
    const auto px = [&](double v) { return fixedRound(fixed(toDevice(v))); };
    TableFrame f;
    f.border = px(tf.border());
    f.padding = px(tf.padding());
    f.spacing = collapsed ? 0 : px(tf.cellSpacing());
    f.between = collapsed ? 0 : 2 * f.border;
    double outer[4] = {};
    for (const Cell& c : tb.cells)
        for (int s = 0; s < 4; ++s) {
            const bool edge = (s == Top && c.row == 0) || (s == Bottom && c.row + c.rowSpan >= tb.rows) ||
                              (s == Left && c.col == 0) || (s == Right && c.col + c.colSpan >= tb.cols);
            if (edge && c.look->styled[s]) outer[s] = std::max(outer[s], c.look->border[s]);
        }
    const auto outerBorder = [&](int s) { return collapsed ? fixedRound(fixed(toDevice(outer[s] / 2))) : f.border; };
    f.colPos0 = px(tf.leftMargin()) + f.padding + outerBorder(Left) + f.spacing + f.border;
    f.rowPos0 = px(tf.topMargin()) + f.padding + outerBorder(Top) + f.spacing + f.border;
    f.bottomMargin = px(tf.bottomMargin()) + outerBorder(Bottom);
    f.rightMargin = px(tf.rightMargin()) + outerBorder(Right);
    return f;
}

// Where each row and column begins in the layout, from the first block of a
// cell in each (its position less its padding); the laid-out origin of
// each cell read for it. False where a row or column a cell begins or ends
// at is not known (a row whose cells are all centred); a row inside a span
// takes the top of the row above.
bool DirectPaint::Data::findLines(const Table& tb, std::vector<double>& rowAt, std::vector<double>& colAt,
                                  std::vector<QPointF>& origins) const {
    rowAt.assign(std::size_t(tb.rows), -1e300);
    colAt.assign(std::size_t(tb.cols), -1e300);
    origins.assign(tb.cells.size(), QPointF());
    for (std::size_t i = 0; i < tb.cells.size(); ++i) {
        const Cell& c = tb.cells[i];
        const bool needRow = rowAt[std::size_t(c.row)] < -1e299 && c.look->topAligned;
        const bool needCol = colAt[std::size_t(c.col)] < -1e299;
        if (!needRow && !needCol && c.look->topAligned) continue;
        const QPointF o = layout->blockBoundingRect(c.first).topLeft() - c.first.layout()->position();
        origins[i] = o;
        if (needRow) rowAt[std::size_t(c.row)] = o.y() - real(c.pad[Top]);
        if (needCol) colAt[std::size_t(c.col)] = o.x() - real(c.pad[Left]);
    }
    const auto known = [](const std::vector<double>& at, int i) {
        return i >= int(at.size()) || at[std::size_t(i)] > -1e299;
    };
    for (const Cell& c : tb.cells)
        if (!known(rowAt, c.row) || !known(rowAt, c.row + c.rowSpan) || !known(colAt, c.col) ||
            !known(colAt, c.col + c.colSpan))
            return false;
    for (std::size_t r = 1; r < rowAt.size(); ++r)
        if (rowAt[r] < -1e299) rowAt[r] = rowAt[r - 1];
    return true;
}

// Where the rows and columns lie, and the table's own margins; each cell's
// rectangle, clip and what it paints.
bool DirectPaint::Data::place(QTextTable& t, Table& tb, bool collapsed, QPointF drawn, QPointF laid) {
    const TableFrame f = frameOf(t.format(), tb, collapsed);
    std::vector<double> rowAt, colAt;
    std::vector<QPointF> origins;
    if (!findLines(tb, rowAt, colAt, origins)) return false;
    const QPointF laidAt(colAt[0] - real(f.colPos0), rowAt[0] - real(f.rowPos0));
    tb.size = layout->frameBoundingRect(&t).size();
    const QPointF d = drawn + (laidAt - laid);
    tb.at = QPointF(qRound(d.x()), qRound(d.y()));

    tb.rowTops.resize(std::size_t(tb.rows));
    for (int r = 0; r < tb.rows; ++r) tb.rowTops[std::size_t(r)] = fixed(rowAt[std::size_t(r)] - laidAt.y());
    const auto rowBottom = [&](int r) {
        return r + 1 < tb.rows ? real(tb.rowTops[std::size_t(r) + 1] - f.between - f.spacing)
                               : tb.size.height() - real(2 * f.padding + f.border + f.spacing + f.bottomMargin);
    };
    const auto colRight = [&](int c) {
        return c + 1 < tb.cols ? colAt[std::size_t(c) + 1] - laidAt.x() - real(f.between + f.spacing)
                               : tb.size.width() - real(2 * f.padding + f.border + f.spacing + f.rightMargin);
    };
    for (std::size_t i = 0; i < tb.cells.size(); ++i) {
        Cell& c = tb.cells[i];
        const double left = colAt[std::size_t(c.col)] - laidAt.x(), top = real(tb.rowTops[std::size_t(c.row)]);
        const QRectF rect(left, top, colRight(c.col + c.colSpan - 1) - left, rowBottom(c.row + c.rowSpan - 1) - top);
        const QPointF origin = c.look->topAligned ? QPointF(left + real(c.pad[Left]), top + real(c.pad[Top]))
                                                  : origins[i] - laidAt;
        if (!placeCell(tb, c, rect, collapsed, f.border, origin, laidAt)) return false;
    }
    return true;
}

// A cell at rect (in the table), its clip reaching over its borders (half
// of each collapsed, else the table's cell border), and what it paints: its
// background, borders and contents, its contents' flow gathered from origin.
bool DirectPaint::Data::placeCell(Table& tb, Cell& c, const QRectF& rect, bool collapsed, int border,
                                  QPointF origin, QPointF laidAt) {
    c.rect = rect.translated(tb.at);
    const double half = collapsed ? 0.5 : 0.0;
    const double b = collapsed ? 0.0 : real(border);
    c.clip = c.rect.adjusted(-(c.axis[Left].width * half + b), -(c.axis[Top].width * half + b),
                             c.axis[Right].width * half + b, c.axis[Bottom].width * half + b);
    c.steps = int(tb.steps.size());
    const QBrush& background = c.look->background;
    if (background.style() != Qt::NoBrush)
        tb.steps.push_back({c.rect.left(), c.rect.top(), c.rect.right(), c.rect.bottom(), background.color().rgba64(),
                            &background, Piece::Background});
    if (collapsed) bordersOf(tb, c);
    // Nested tables are placed in the cell's flow as painted.
    Flow content;
    gatherFlow(c.begin, c.end, content, tb.at + origin, laidAt + origin);
    c.flow = std::move(content);
    if (!ok) return false;
    // A glyph may reach a little past its line.
    const QRectF e = c.flow.extent.isNull() ? QRectF() : c.flow.extent.adjusted(-1, -1, 1, 1);
    tb.steps.push_back({e.left(), e.top(), e.right(), e.bottom(), {}, nullptr, Piece::Contents, &c.flow});
    c.stepsEnd = int(tb.steps.size());
    return true;
}

// A cell's collapsed borders, top, left, right, bottom, as Qt draws them.
void DirectPaint::Data::bordersOf(Table& tb, Cell& c) {
    for (int side : {Top, Left, Right, Bottom}) {
        const Edge e = c.axis[side];
        if (e.width == 0) continue;
        const Cell& owner = tb.cells[std::size_t(e.cell)];
        const QTextFrameFormat::BorderStyle style = owner.look->style[e.side];
        if (style == QTextFrameFormat::BorderStyle_None) continue;
        if (style != QTextFrameFormat::BorderStyle_Solid && style != QTextFrameFormat::BorderStyle_Double) {
            ok = false;
            return;
        }
        // One black brush shared: a brush made from a colour is allocated.
        static const QBrush black(Qt::black);
        const QBrush& brush = owner.look->brush[e.side].style() == Qt::NoBrush ? black : owner.look->brush[e.side];
        const double w = toDevice(e.width);
        const BorderBand band = borderBand(tb, c, side, w);
        const auto add = [&](double ax, double ay, double bx, double by) {
            tb.steps.push_back({std::min(ax, bx), std::min(ay, by), std::max(ax, bx), std::max(ay, by),
                                brush.color().rgba64(), &brush});
        };
        // Qt draws a double border more than two units wide as its outer
        // thirds, each a whole number of units.
        if (style == QTextFrameFormat::BorderStyle_Double && w > 2) {
            const int third = qRound(w / 3);
            if (band.across) {
                add(band.x1, band.y1, band.x2, band.y1 + third);
                add(band.x1, band.y2 - third, band.x2, band.y2);
            } else {
                add(band.x1, band.y1, band.x1 + third, band.y2);
                add(band.x2 - third, band.y1, band.x2, band.y2);
            }
            continue;
        }
        add(band.x1, band.y1, band.x2, band.y2);
    }
}

// Where a border of width w on the side of a cell lies: astride the cell's
// edge (on whole device units), its ends moved as far as the borders they
// meet.
DirectPaint::Data::BorderBand DirectPaint::Data::borderBand(const Table& tb, const Cell& c, int side,
                                                            double w) const {
    const QRectF r = QRectF(c.rect.toRect());
    const Edge e = c.axis[side];
    const double half = w / 2.0;
    const auto from = [&](int o) { return std::floor(anchorOffset(tb, c, e, o, false, dpi)); };
    const auto to = [&](int o) { return -std::ceil(anchorOffset(tb, c, e, o, true, dpi)); };
    QPointF p1, p2;
    double wh = 0, wv = 0;
    switch (side) {
    case Top:
        wv = w;
        p1 = r.topLeft() + QPointF(from(Left), -std::ceil(half));
        p2 = r.topRight() + QPointF(to(Right), -std::ceil(half));
        break;
    case Bottom:
        wv = w;
        p1 = r.bottomLeft() + QPointF(from(Left), -wv + std::floor(half));
        p2 = r.bottomRight() + QPointF(to(Right), -wv + std::floor(half));
        break;
    case Left:
        wh = w;
        p1 = r.topLeft() + QPointF(-std::ceil(half), from(Top));
        p2 = r.bottomLeft() + QPointF(-std::ceil(half), to(Bottom));
        break;
    default:
        wh = w;
        p1 = r.topRight() + QPointF(-wh + std::floor(half), from(Top));
        p2 = r.bottomRight() + QPointF(-wh + std::floor(half), to(Bottom));
        break;
    }
    return {p1.x(), p1.y(), p2.x() + wh, p2.y() + wv, wv > 0};
}

namespace {

// Qt's drawing of a text run sets the pen to the run's colour at width 0
// and sets it back after; begun with that pen, a black run (templates set
// black explicitly) changes nothing, and a PDF does not state the pen again
// before each run.
const QPen& textPen() {
    static const QPen pen(Qt::black);
    return pen;
}

}  // namespace

void DirectPaint::paint(QPainter& p, const QRectF& clip, double from, double to) const {
    if (!d->ok) return;
    p.save();
    // A PDF takes the page's transform once for a plain pen, else with each
    // item drawn; it knows the pen only once told of a change.
    p.setPen(Qt::NoPen);
    p.setPen(textPen());
    d->paintFlow(p, d->flow, clip, {clip & d->root, from, to});
    p.restore();
}

namespace {

// Qt's drawing of a layout draws each line that its clip touches and the
// line above; a PDF keeps those as text though clipped from sight. A
// paragraph that runs over the band's top or bottom has its lines drawn as
// Qt would but for that one, and a line across the band's edge (a row cut
// at a page top may have a line of one cell across the cut made for
// another) only on the page that holds its middle. A line taller than the
// band (a picture taller than a page) is drawn on every page it crosses.
void drawLines(QPainter& p, QTextLayout& layout, QPointF origin, const TextBand& text) {
    const QPointF at = origin + layout.position();
    const QRectF box = layout.boundingRect().translated(at);
    // Our layout keeps the glyphs it shaped for this drawing; Qt's drawing of
    // a layout that does not keep them lets go of them when done (the font
    // engines with them).
    layout.setCacheEnabled(false);
    if (box.top() >= text.from && box.bottom() <= text.to) {
        layout.draw(&p, origin, {}, text.clip);
        return;
    }
    for (int i = 0; i < layout.lineCount(); ++i) {
        const QTextLine line = layout.lineAt(i);
        const double top = at.y() + line.y(), bottom = top + line.height();
        if (top > text.clip.bottom()) break;
        if (bottom < text.clip.top()) continue;
        const double middle = (top + bottom) / 2;
        if (bottom - top < text.to - text.from && (middle < text.from || middle >= text.to)) continue;
        line.draw(&p, at);
    }
    // Drawn above its first line, it draws nothing but lets go.
    layout.draw(&p, origin, {}, QRectF(at.x(), at.y() - 64, 1, 1));
}

}  // namespace

void DirectPaint::Data::paintFlow(QPainter& p, const Flow& f, const QRectF& clip, const TextBand& text) const {
    for (const Item& item : f.items) {
        if (item.table >= 0) {
            paintTable(p, tables[std::size_t(item.table)], clip, text);
            continue;
        }
        if (!item.layout || item.rect.bottom() < clip.y() || item.rect.top() > clip.bottom()) continue;
        if (item.background->style() != Qt::NoBrush) p.fillRect(item.rect, *item.background);
        drawLines(p, *item.layout, f.origin, text);
    }
}

namespace {

// Joins pieces of one colour that lie across the same band (the same top
// and bottom, or left and right) and abut or overlap along it, or whose gap
// a piece of that colour across the band covers (a column's line where it
// crosses a row's): the pieces cover the same area as before, as one
// rectangle and the crossing line.
template <bool alongX>
void joinAlong(std::vector<Piece>& pieces, std::vector<Piece>& across) {
    const auto lo = [](const Piece& p) { return alongX ? p.x0 : p.y0; };
    const auto hi = [](const Piece& p) { return alongX ? p.x1 : p.y1; };
    const auto band = [](const Piece& p) { return alongX ? std::pair(p.y0, p.y1) : std::pair(p.x0, p.x1); };
    across.clear();
    double longest = 0;  // along the band, of those across it
    for (const Piece& p : pieces)
        if (hi(p) - lo(p) < (alongX ? p.y1 - p.y0 : p.x1 - p.x0)) {
            across.push_back(p);
            longest = std::max(longest, hi(p) - lo(p));
        }
    // By colour and start, so that a gap is looked up among the few pieces
    // that could reach over it.
    const auto key = [&](const Piece& p) { return std::pair(quint64(p.colour), lo(p)); };
    std::sort(across.begin(), across.end(), [&](const Piece& a, const Piece& b) { return key(a) < key(b); });
    const auto covered = [&](const Piece& last, const Piece& next) {
        const auto [from, to] = band(last);
        const quint64 colour = quint64(last.colour);
        auto c = std::lower_bound(across.begin(), across.end(), std::pair(colour, lo(next) - longest - 1),
                                  [&](const Piece& a, const std::pair<quint64, double>& k) { return key(a) < k; });
        for (; c != across.end() && quint64(c->colour) == colour && lo(*c) <= hi(last); ++c) {
            const auto [cFrom, cTo] = band(*c);
            if (hi(*c) >= lo(next) && cFrom <= from && cTo >= to) return true;
        }
        return false;
    };
    std::sort(pieces.begin(), pieces.end(), [&](const Piece& a, const Piece& b) {
        if (quint64(a.colour) != quint64(b.colour)) return quint64(a.colour) < quint64(b.colour);
        if (band(a) != band(b)) return band(a) < band(b);
        return lo(a) < lo(b);
    });
    std::size_t out = 0;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        Piece& last = pieces[out];
        const Piece& p = pieces[i];
        if (i > 0 && quint64(p.colour) == quint64(last.colour) && band(p) == band(last) &&
            (lo(p) <= hi(last) || covered(last, p))) {
            if (alongX)
                last.x1 = std::max(last.x1, p.x1);
            else
                last.y1 = std::max(last.y1, p.y1);
            continue;
        }
        if (i > 0) ++out;
        if (out != i) pieces[out] = p;
    }
    pieces.resize(pieces.empty() ? 0 : out + 1);
}

// A page's borders as few rectangles: each collapsed border once, a row's
// line across its cells, a column's line down its rows.
void joinPieces(std::vector<Piece>& pieces, std::vector<Piece>& across) {
    joinAlong<false>(pieces, across);
    joinAlong<true>(pieces, across);
    joinAlong<false>(pieces, across);
    joinAlong<true>(pieces, across);
}

// The whole pixels of the device a piece touches (its anti-aliased edge
// included).
QRect footprint(const Piece& p, const QTransform& toDevice) {
    const QRectF r = toDevice.mapRect(QRectF(QPointF(p.x0, p.y0), QPointF(p.x1, p.y1)));
    const int x0 = int(std::floor(r.left())), y0 = int(std::floor(r.top()));
    return QRect(x0, y0, int(std::ceil(r.right())) - x0, int(std::ceil(r.bottom())) - y0);
}

// Which borders must keep their place in Qt's order (a cell's background,
// borders and contents, cell by cell): those sharing a pixel with anything
// but a border of their own colour. Every other border is, at each of its
// pixels, the only colour drawn there, so it may be joined and drawn last.
// The pieces are swept from top to bottom, each checked against those
// begun above it that still reach down to it; borders of one colour only
// are not checked against each other.
void keepPlace(const std::vector<Piece>& steps, const QTransform& toDevice, PageSteps& s) {
    s.keep.assign(steps.size(), 0);
    s.at.resize(steps.size());
    s.order.clear();
    bool oneColour = true;
    const Piece* firstBorder = nullptr;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const QRect at = s.at[i] = footprint(steps[i], toDevice);
        if (at.isEmpty()) continue;
        // By top, then place: a piece's index in the low half.
        s.order.push_back(quint64(quint32(at.top()) ^ 0x80000000u) << 32 | quint64(i));
        if (steps[i].kind != Piece::Border) continue;
        if (!firstBorder) firstBorder = &steps[i];
        oneColour = oneColour && quint64(firstBorder->colour) == quint64(steps[i].colour);
    }
    std::sort(s.order.begin(), s.order.end());
    s.borders.clear();
    s.others.clear();
    for (const quint64 key : s.order) {
        const std::size_t i = std::size_t(key & 0xffffffffu);
        const QRect at = s.at[i];
        // Calls meet(j) for each listed piece that reaches down to this
        // one's top, and drops those above it.
        const auto reaching = [&](std::vector<std::size_t>& listed, auto&& meet) {
            for (std::size_t k = 0; k < listed.size();) {
                const QRect& o = s.at[listed[k]];
                if (o.bottom() < at.top()) {
                    listed[k] = listed.back();
                    listed.pop_back();
                    continue;
                }
                if (o.left() <= at.right() && at.left() <= o.right()) meet(listed[k]);
                ++k;
            }
        };
        if (steps[i].kind == Piece::Border) {
            reaching(s.others, [&](std::size_t) { s.keep[i] = 1; });
            if (!oneColour)
                reaching(s.borders, [&](std::size_t j) {
                    if (quint64(steps[j].colour) != quint64(steps[i].colour)) s.keep[i] = s.keep[j] = 1;
                });
            s.borders.push_back(i);
        } else {
            reaching(s.borders, [&](std::size_t j) { s.keep[j] = 1; });
            s.others.push_back(i);
        }
    }
}

void drawPiece(QPainter& p, const Piece& piece) {
    p.drawRect(QRectF(QPointF(piece.x0, piece.y0), QPointF(piece.x1, piece.y1)));
}

// A PDF writes a rectangle filled under a moved or scaled painter with its
// own transform around it; placed on the device first, it is one "re f".
// Each stays a fill of its own: viewers set a lone thin rectangle on whole
// pixels, which they do not for one of many in a path.
void drawRuns(QPainter& p, const std::vector<Piece>& runs) {
    const QTransform world = p.worldTransform();
    const bool mapped = world.type() <= QTransform::TxScale;
    if (mapped) p.setWorldTransform(QTransform());
    for (std::size_t i = 0; i < runs.size(); ++i) {
        if (i == 0 || quint64(runs[i].colour) != quint64(runs[i - 1].colour)) p.setBrush(*runs[i].brush);
        const QRectF r(QPointF(runs[i].x0, runs[i].y0), QPointF(runs[i].x1, runs[i].y1));
        p.drawRect(mapped ? world.mapRect(r) : r);
    }
    if (mapped) p.setWorldTransform(world);
}

}  // namespace

// A table in a cell is painted while its cell's table is: each depth has
// its own lists.
PageSteps& DirectPaint::Data::pageSteps(std::size_t depth) const {
    while (scratch.size() <= depth) scratch.push_back(std::make_unique<PageSteps>());
    return *scratch[depth];
}

void DirectPaint::Data::paintTable(QPainter& p, const Table& tb, const QRectF& clip, const TextBand& text) const {
    const QPointF at = tb.at;
    if (at.y() > clip.bottom() || at.y() + tb.size.height() < clip.top() || at.x() > clip.right() ||
        at.x() + tb.size.width() < clip.left())
        return;
    const auto [firstRow, lastRow] = rowsIn(tb, clip);
    struct Depth {
        std::size_t& depth;
        explicit Depth(std::size_t& d) : depth(d) { ++depth; }
        ~Depth() { --depth; }
    } nested(paintDepth);
    PageSteps& s = pageSteps(paintDepth - 1);
    // Qt draws each cell's background, then its borders, then its contents.
    // A border that nothing of another colour covers afterwards joins its
    // line's run, drawn last; the rest keep their place.
    std::vector<Piece>& steps = s.steps;
    steps.clear();
    for (int i = tb.rowCells[std::size_t(firstRow)]; i < tb.rowCells[std::size_t(lastRow)]; ++i) {
        const Cell& c = tb.cells[std::size_t(i)];
        if (c.clip.intersects(clip))
            steps.insert(steps.end(), tb.steps.begin() + c.steps, tb.steps.begin() + c.stepsEnd);
    }
    keepPlace(steps, p.deviceTransform(), s);
    const bool antialiased = p.testRenderHint(QPainter::Antialiasing);
    paintSteps(p, s, clip, text, antialiased);
    joinPieces(s.runs, s.across);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    drawRuns(p, s.runs);
    p.setRenderHint(QPainter::Antialiasing, antialiased);
    p.setPen(textPen());
    p.setBrush(Qt::NoBrush);
}

// The rows the clip reaches, and one either side, as Qt finds them; the
// first taken back to where a cell across it begins.
std::pair<int, int> DirectPaint::Data::rowsIn(const Table& tb, const QRectF& clip) {
    const auto begin = tb.rowTops.begin(), end = tb.rowTops.end();
    int firstRow = 0, lastRow = tb.rows;
    auto it = std::lower_bound(begin, end, fixed(clip.top() - tb.at.y()));
    if (it != end && it != begin) firstRow = int(it - begin) - 1;
    it = std::upper_bound(begin, end, fixed(clip.bottom() - tb.at.y()));
    if (it != end) lastRow = int(it - begin) + 1;
    for (int c = 0; c < tb.cols; ++c)
        firstRow = std::min(firstRow, tb.cells[std::size_t(tb.grid[std::size_t(firstRow * tb.cols + c)])].row);
    return {firstRow, lastRow};
}

// The page's pieces in Qt's order, those that keep their place painted and
// the others set aside as runs. The painter's pen and brush change only
// where a piece needs another: a PDF states each change anew.
void DirectPaint::Data::paintSteps(QPainter& p, PageSteps& s, const QRectF& clip, const TextBand& text,
                                   bool antialiased) const {
    std::vector<Piece>& runs = s.runs;
    runs.clear();
    const QBrush* brush = nullptr;
    for (std::size_t i = 0; i < s.steps.size(); ++i) {
        const Piece& step = s.steps[i];
        if (step.kind == Piece::Background) {
            p.setRenderHint(QPainter::Antialiasing, antialiased);
            p.fillRect(QRectF(QPointF(step.x0, step.y0), QPointF(step.x1, step.y1)), *step.brush);
        } else if (step.kind == Piece::Contents) {
            p.setRenderHint(QPainter::Antialiasing, antialiased);
            p.setPen(textPen());
            if (brush) p.setBrush(Qt::NoBrush);
            brush = nullptr;
            paintFlow(p, *step.flow, clip, text);
        } else if (s.keep[i]) {
            p.setRenderHint(QPainter::Antialiasing);
            p.setPen(Qt::NoPen);
            if (!brush || quint64(brush->color().rgba64()) != quint64(step.colour)) p.setBrush(*step.brush);
            brush = step.brush;
            drawPiece(p, step);
        } else {
            runs.push_back(step);
        }
    }
}

}  // namespace qel::pages
