#pragma once
#include <QString>
#include <QTextBlock>

#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

#include "reports/pages/PageUnits.h"

class QPaintDevice;
class QTextDocument;
class QTextTable;
class QThread;

namespace qel::pages {

class DirectPaint;

// The text's top-level blocks and tables, in order.
struct Source {
    struct Part {
        int from = 0;  // a block's position; a table's first cell's
        QTextTable* table = nullptr;
        QTextBlock block;
        bool forced = false;
    };
    std::vector<Part> parts;
    // The pictures the text names, by position: a window's copy takes
    // those of its range before its text goes in.
    std::vector<std::pair<int, QString>> pictures;

    explicit Source(const QTextDocument& text);
    int partAt(int pos) const;  // the part a top-level block starts
};

// Where a window begins and ends in the source, and its pages: where each
// lies in the window's layout and the paragraphs split at their tops.
struct Window {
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

struct Piece;
struct Cut;

// How far inside a page's band its text is clipped when painted, in device
// units: a line that reaches less far into the band is not the page's.
double bandInset(int dpiY);

// What the windows are laid out for, in the device's units.
struct PageGeometry {
    QPaintDevice* measure = nullptr;  // the device the text is laid out with
    double textWidth = 0;
    double pageHeight = 0;
    int dpiX = 1, dpiY = 1;
};

// The text laid out a window of a few pages at a time, each window copied
// into a document of its own. A window is laid out when its pages are
// first asked for, and only the layout of the one laid out or painted last
// is kept: painted in order as they are counted, each window is laid out
// once and the memory is about one window's, whatever the length. The
// text must outlive them.
class PageWindows {
public:
    PageWindows(const QTextDocument& text, const PageGeometry& geometry, bool whole);
    // The windows and pages counted over another text, over its copy (a
    // clone: the same positions and structure) on a device of the same
    // geometry: nothing is laid out to count them again.
    PageWindows(const QTextDocument& copy, const PageWindows& counted, const PageGeometry& geometry);
    ~PageWindows();
    PageWindows(const PageWindows&) = delete;
    PageWindows& operator=(const PageWindows&) = delete;

    // Lays out the next window; false once every page is known (or the
    // text is refused: error).
    bool layOutNext();
    // Lays out windows until page n (from 1) is known, or there are no more.
    bool reach(int page);
    // Lays out every window, keeping the last one's layout on the
    // application's thread (none on a worker, whose layouts go with it).
    void layOutAll();
    bool counted() const { return m_done; }
    int pagesKnown() const { return m_pages; }
    // Entry 0 is 0, entry n the first character of page n+1; once counted
    // the entry after the last page start is the end of the text.
    const std::vector<int>& starts() const { return m_starts; }
    const QString& error() const { return m_error; }

    // Page n (from 1), known: its window's layout (laid out again unless it
    // is the one kept, made on this thread), its band in that layout and the
    // column headings drawn above it. Split, the paragraphs that run over a
    // page top are split there (laid out again): Qt's drawing of a layout
    // draws one line above its clip (the default, for Qt's drawing).
    struct Band {
        const QTextDocument* doc = nullptr;
        double top = 0, bottom = 0;
        std::pair<double, double> head;
        // The window's painting, gathered when it was laid out (none: not
        // gathered yet, or laid out by Qt).
        std::shared_ptr<DirectPaint> direct;
    };
    Band page(int n, bool split = true);
    // Where a position of the window kept last (a page's Band::doc) lies in
    // the text.
    int sourceOf(int pos) const;
    // Frees the window's layout kept for painting.
    void letGo();
    // How many times a window was laid out, for its count or its painting.
    int layouts() const { return m_layouts; }
    // Whether windows of plain paragraphs and tables are laid out by our own
    // layout (the default) or all by Qt's, which Qt's own drawing needs.
    void setOwnLayout(bool on);
    // How many times a kept layout was laid out again to split its
    // paragraphs at the page tops before it was painted.
    int splitLayouts() const { return m_splitLayouts; }
    // How many times a laid-out window took on more text to find its end.
    int extensions() const { return m_extensions; }

private:
    struct Extent;
    Extent plan(const Window& w, int part, int row, double height, bool printed, double budget) const;
    bool refuse(double heightInches);
    void learnEstimate(double estimatedInches, const Piece& piece);
    std::unique_ptr<Piece> layOut(const Window& w, bool split);
    void setLayout(Piece& piece, bool own) const;
    static bool ownLayoutHolds(Piece& piece);
    void extend(Piece& piece, const Extent& e, const Extent& more);
    Cut cutOf(const Window& w, const Piece& piece, bool complete) const;
    bool nextWindow(const Window& w, const Piece& piece, const Cut& cut, Window& next) const;
    void record(Window w, const Piece& piece, const Cut& cut, bool complete);
    std::vector<int> splitsOf(const Window& w, const Piece& piece) const;
    void finish();
    const Piece& laidOut(std::size_t w, bool split);
    void keep(std::size_t w, std::unique_ptr<Piece> piece);

    const QTextDocument& m_text;
    PageGeometry m_geometry;
    std::unique_ptr<Source> m_source;
    std::vector<Window> m_windows;
    Window m_next;  // the window laid out next
    bool m_done = false;
    QString m_error;
    int m_pages = 0;
    std::vector<int> m_starts;
    // The layout of the window laid out or painted last, made on m_keptThread.
    struct Kept {
        std::size_t window = 0;
        std::unique_ptr<Piece> piece;  // none: nothing kept
        bool split = false;            // its paragraphs split at the page tops
    };
    Kept m_kept;
    const QThread* m_keptThread = nullptr;
    int m_layouts = 0;
    bool m_ownLayout = true;
    int m_splitLayouts = 0;
    int m_extensions = 0;
    double m_overEstimate = 1;  // estimated over laid-out height, in the window laid out last
};

}  // namespace qel::pages
