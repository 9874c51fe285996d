#pragma once
#include <QRectF>
#include <QString>

#include <vector>

namespace qel {

// A line of text where a page shows it: what the screen's selection is
// found and marked by. Places in the device units of the page's layout.
struct PageLine {
    QRectF rect;
    int from = 0;  // the text position of its first character
    QString text;
    std::vector<double> xs;  // each character's left edge, then the line's end

    int end() const { return from + int(text.size()); }
    // The position nearest x on the line.
    int positionAt(double x) const;
    // Where a position on the line lies across it.
    double xOf(int pos) const;
};

// A page's lines in reading order (a table's cells row by row).
struct PageText {
    std::vector<PageLine> lines;

    // The position nearest a point of the page: on the line under it, else
    // on the nearest line; -1 on a page without text.
    int positionAt(QPointF at) const;
    // The text span the page shows: its first line's start to its last
    // line's end (empty without text).
    int first() const;
    int last() const;
};

}  // namespace qel
