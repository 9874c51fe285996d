#pragma once
#include <QColor>
#include <QFont>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QString>

#include <vector>

#include "data/T9Object.h"
#include "design/DesignGrid.h"

class QPainter;

namespace qel {

class CSystemObject;

// What the drawing shows: the editor's four display options.
enum class DisplayOption { DisplayAll, RemoveFrame, RemoveVisible, RemoveAll };

// One thing drawn, in drawing pixels of the fixed drawing area.
struct DrawPrimitive {
    enum Kind { Line, Text };
    Kind kind = Line;
    QPoint from, to;  // a line's ends; a text's anchor point is from
    QColor colour = Qt::black;
    Qt::PenStyle style = Qt::SolidLine;
    QString text;
    // Where the anchor lies on the text: Qt::AlignLeft/HCenter/Right with
    // AlignTop/VCenter/Bottom.
    Qt::Alignment anchor = Qt::AlignHCenter | Qt::AlignVCenter;
    bool upright = false;  // text read from the bottom up
    // What it belongs to: the lines that draw the frame and its members,
    // the dimensions, or anything else.
    enum Part { Other, Member, Dimension };
    Part part = Other;
    bool operator==(const DrawPrimitive&) const = default;
};

// The font every text of a drawing is written in.
QFont drawingFont();
// Where a primitive lies in drawing pixels: a text's painted rectangle, a
// line's bounding rectangle.
QRect primitiveRect(const DrawPrimitive& p);
// Whether a line passes through a rectangle.
bool lineCrosses(const DrawPrimitive& line, const QRect& rect);

struct DesignDrawing {
    std::vector<DrawPrimitive> items;
    // The fixed drawing area the pixels belong to.
    static constexpr int kLeft = DrawingArea::kLeft, kTop = DrawingArea::kTop;
    static constexpr int kWidth = DrawingArea::kRight - DrawingArea::kLeft;    // 579
    static constexpr int kHeight = DrawingArea::kBottom - DrawingArea::kTop;  // 499

    bool contains(const QString& text) const;
    // The picture's rectangle in drawing pixels.
    static QRect area() { return {kLeft, kTop, kWidth, kHeight}; }
};

// What the drawing needs beside the item.
struct DrawingContext {
    QString itemNumber;
    QString cillCode;    // code of the item's cill material
    bool verticalSlider = false;  // the system's category holds "VS"
};

// The design as the editor draws it in one display option.
DesignDrawing drawDesign(const CT9Object& item, const DesignValues& v, DisplayOption option,
                         const DrawingContext& context);

// Paints a drawing in drawing pixels (the painter maps them where it likes).
void paintDrawing(QPainter& painter, const DesignDrawing& drawing);
// The drawing area alone as a picture, white under the drawing: what the
// editor writes as the item's pictures.
QImage renderDrawing(const DesignDrawing& drawing);

}  // namespace qel
