#pragma once
#include <QAbstractTextDocumentLayout>
#include <QPointF>
#include <QSizeF>

#include <memory>
#include <vector>

class QTextDocument;
class QTextFrame;
class QTextTable;

namespace qel::pages {

// The layout of a page window's copy when it holds only paragraphs and
// plain tables, tables in their cells included (no lists, frames, floats,
// rulers or columns sized by their text): the same geometry as Qt's own
// layout of it, to the 1/64 unit, in one pass over the cells. Qt lays every table cell out twice
// (once unbounded, to size the columns) and reads each cell's paddings and
// borders through format copies and position look-ups on every pass.
//
// It lays out a continuous text (no page height) and paints nothing itself:
// a window laid out here is painted by DirectPaint (PageTablePaint).
class PageFlowLayout : public QAbstractTextDocumentLayout {
    Q_OBJECT
public:
    // Whether every block, table and format of the text is one laid out here.
    static bool covers(const QTextDocument& doc);
    // Puts a layout of this kind on the text, keeping the picture handler of
    // its present layout (Qt's, which sizes pictures for the device).
    static PageFlowLayout* install(QTextDocument& doc);

    explicit PageFlowLayout(QTextDocument* doc);
    ~PageFlowLayout() override;

    // False when the text turned out to need what Qt alone does (a table
    // wider than its room with columns not all of set widths, or with
    // something in a cell wider than its column).
    bool laidOut() const;

    void draw(QPainter* painter, const PaintContext& context) override;
    int hitTest(const QPointF& point, Qt::HitTestAccuracy accuracy) const override;
    int pageCount() const override;
    QSizeF documentSize() const override;
    QRectF frameBoundingRect(QTextFrame* frame) const override;
    QRectF blockBoundingRect(const QTextBlock& block) const override;

protected:
    void documentChanged(int from, int charsRemoved, int charsAdded) override;
    void resizeInlineObject(QTextInlineObject item, int posInDocument, const QTextFormat& format) override;

private:
    struct Data;
    std::unique_ptr<Data> d;
    void ensure() const;
};

}  // namespace qel::pages
