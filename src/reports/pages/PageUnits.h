#pragma once
#include <QTextFormat>

#include <utility>
#include <vector>

class QAbstractTextDocumentLayout;
class QString;
class QTextFrame;
class QTextTable;

namespace qel::pages {

// A piece of laid-out text that a page cut never splits: a line, or a
// table row. Heights in device units of the layout.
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
    // Where a page break it hides begins (an empty paragraph's in a table's
    // border), a break that passes to the unit after it; -1: none.
    int hiddenBreak = -1;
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

bool blankText(const QString& text);
bool breaksBefore(const QTextFormat& f);

// The units of a laid-out text, in order. scale: device units per CSS
// pixel (cell padding and borders); a row taller than pageHeight is cut
// between the lines of its cells.
Units unitsOf(QAbstractTextDocumentLayout& layout, QTextFrame& root, int flow, double scale, double pageHeight);

}  // namespace qel::pages
