#pragma once
#include <QRectF>

#include <memory>

class QPainter;
class QTextDocument;

namespace qel::pages {

// A laid-out window painted straight from its layout: each block by its own
// QTextLayout (text stays text, pictures come through the layout's inline
// objects), each table's cell backgrounds and collapsed borders from the
// geometry gathered once for the window. Qt's own drawing looks the formats
// of a cell and of its neighbours up again for every border it paints,
// which made table pages many times dearer than plain text. Qt also draws
// each shared border once for each cell and a row's line as one rectangle
// per cell; here a page's borders are joined into runs, each line drawn
// once. The result is Qt's pixels but for the anti-aliased shade where its
// rectangles met.
class DirectPaint {
public:
    explicit DirectPaint(const QTextDocument& doc);
    ~DirectPaint();
    DirectPaint(const DirectPaint&) = delete;
    DirectPaint& operator=(const DirectPaint&) = delete;

    // False when the text holds something painted here not (a list, a
    // frame, a border other than solid, a gradient, a grid): Qt's own
    // drawing paints that window.
    bool handles() const;
    // Gathered from this document, unchanged since.
    bool gatheredFrom(const QTextDocument& doc) const;
    // Paints the page's band from..to of the layout: what the clip (the
    // layout's paint context clip) touches, as Qt's drawing of the layout
    // does, but a line across the band's edge only on the page that holds
    // its middle (unless taller than the band).
    void paint(QPainter& p, const QRectF& clip, double from, double to) const;

private:
    struct Data;
    std::unique_ptr<Data> d;
};

}  // namespace qel::pages
