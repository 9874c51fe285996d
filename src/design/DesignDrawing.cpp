/*
 * Builds a design item's picture as a flat list of DrawPrimitive lines and texts, then paints that
 * list with QPainter or renders it to an image. drawDesign adds layers in a fixed order: frame and
 * members tagged Member, then pane symbols and texts, Georgian bars, member labels, Dimension rows
 * and status lines. memberLabels places each label clear of the primitives already in the list, so
 * it runs after everything it should avoid and before the dimensions. Pixel positions come from
 * the item's frozen rectangles; millimetre values are scaled by drawn frame size over design size.
 * primitiveRect and lineCrosses supply the geometry that placement and painting share.
 */
#include "design/DesignDrawing.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <set>

#include "data/PaneLabel.h"
#include "takeoff/TakeoffServices.h"
#include "takeoff/VentRules.h"

namespace qel {

namespace {

const QColor kRed(Qt::red);
const QColor kMagenta(Qt::magenta);
const QColor kBlue(Qt::darkBlue);

// Collects primitives in drawing order and stamps each with the current part, so later steps can
// tell member lines from other lines.
struct Builder {
    DesignDrawing out;
    DrawPrimitive::Part part = DrawPrimitive::Other;  // of what is added now

    void line(int x1, int y1, int x2, int y2, QColor c = Qt::black, Qt::PenStyle s = Qt::SolidLine) {
        DrawPrimitive p;
        p.from = {x1, y1};
        p.to = {x2, y2};
        p.colour = c;
        p.style = s;
        p.part = part;
        out.items.push_back(p);
    }
    // Four separate lines, so each edge is tested on its own when labels look for room.
    void rect(int x1, int y1, int x2, int y2, QColor c = Qt::black, Qt::PenStyle s = Qt::SolidLine) {
        line(x1, y1, x2, y1, c, s);
        line(x2, y1, x2, y2, c, s);
        line(x2, y2, x1, y2, c, s);
        line(x1, y2, x1, y1, c, s);
    }
    void text(int x, int y, const QString& t, QColor c = Qt::black,
              Qt::Alignment a = Qt::AlignHCenter | Qt::AlignVCenter, bool upright = false) {
        DrawPrimitive p;
        p.upright = upright;
        p.kind = DrawPrimitive::Text;
        p.from = {x, y};
        p.colour = c;
        p.text = t;
        p.anchor = a;
        p.part = part;
        out.items.push_back(p);
    }
};

// As the system prints dimensions: "%.0f", halves to even.
QString number0(double v) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.0f", v);
    return QString::fromLatin1(buffer);
}

// Kind 1 is a vent; every other kind is drawn as a fixed pane.
bool isVent(const PaneRecord& p) { return p.kind == 1; }

// The opening symbol of a vent: lines from the corners away from the hinge
// to the middle of the hinge side, with hinge marks on that side.
void ventSymbol(Builder& b, const PaneRecord& p) {
    // Inset 4 pixels inside the pane so the symbol does not sit on the member lines.
    const int x1 = p.x1 + 4, y1 = p.y1 + 4, x2 = p.x2 - 4, y2 = p.y2 - 4;
    b.rect(x1, y1, x2, y2);
    // Vent types 10 and 11 get the outline only, without opening lines or hinge marks.
    if (p.ventType == 10 || p.ventType == 11) return;
    const int mx = (x1 + x2) / 2, my = (y1 + y2) / 2;
    // Any name other than top, bottom or left hung is drawn as right hung, with lines meeting at
    // the middle of the right side.
    const auto hinged = [&](const QString& hinge, Qt::PenStyle style) {
        if (hinge == QLatin1String("TOP HUNG")) {
            b.line(x1, y2, mx, y1, Qt::black, style);
            b.line(x2, y2, mx, y1, Qt::black, style);
            b.line(x1 + 6, y1 + 2, x1 + 14, y1 + 2, kBlue);
            b.line(x2 - 14, y1 + 2, x2 - 6, y1 + 2, kBlue);
        } else if (hinge == QLatin1String("BOTTOM HUNG")) {
            b.line(x1, y1, mx, y2, Qt::black, style);
            b.line(x2, y1, mx, y2, Qt::black, style);
            b.line(x1 + 6, y2 - 2, x1 + 14, y2 - 2, kBlue);
            b.line(x2 - 14, y2 - 2, x2 - 6, y2 - 2, kBlue);
        } else if (hinge == QLatin1String("LEFT HUNG")) {
            b.line(x2, y1, x1, my, Qt::black, style);
            b.line(x2, y2, x1, my, Qt::black, style);
            b.line(x1 + 2, y1 + 6, x1 + 2, y1 + 14, kBlue);
            b.line(x1 + 2, y2 - 14, x1 + 2, y2 - 6, kBlue);
        } else {
            b.line(x1, y1, x2, my, Qt::black, style);
            b.line(x1, y2, x2, my, Qt::black, style);
            b.line(x2 - 2, y1 + 6, x2 - 2, y1 + 14, kBlue);
            b.line(x2 - 2, y2 - 14, x2 - 2, y2 - 6, kBlue);
        }
    };
    // The hinge side comes from the vent type through ventHingeName.
    hinged(ventHingeName(p.ventType), Qt::SolidLine);
    // Tilt and turn also tilts in from the bottom.
    if (p.ventType == 4 || p.ventType == 5) hinged(QStringLiteral("BOTTOM HUNG"), Qt::DashLine);
}

// Dummy bars of a pane, dotted, labelled from 1.
void dummyBars(Builder& b, const CT9Object& item, const DesignValues& v, const PaneRecord& p) {
    const RectRecord& f = item.frozenFrameRect;
    for (int k = 0; k < std::min(p.dummyMullionCount, PaneRecord::kMaxDummyBars); ++k) {
        if (v.width <= 0) break;
        // Bar positions are millimetres from the frame, scaled by drawn width over design width.
        // With 600 pixels drawn for 1200 mm, a bar at 300 mm sits 150 pixels right of the frame's
        // left edge. It spans only this pane's height.
        const int x = f.left + static_cast<int>(item.drawnFrameWidth * p.dummyMullionFromFrame[k] / v.width);
        b.line(x, p.y1, x, p.y2, Qt::black, Qt::DotLine);
        b.text(x, p.y1 + 10, QStringLiteral("dm%1").arg(k + 1));
    }
    for (int k = 0; k < std::min(p.dummyTransomCount, PaneRecord::kMaxDummyBars); ++k) {
        if (v.frameHeight() <= 0) break;
        const int y = f.top + static_cast<int>(item.drawnFrameHeight * p.dummyTransomFromFrame[k] / v.frameHeight());
        b.line(p.x1, y, p.x2, y, Qt::black, Qt::DotLine);
        b.text(p.x1 + 12, y, QStringLiteral("dt%1").arg(k + 1));
    }
}

QString doorOpeningText(int type) {
    static const char* const texts[] = {"Open In Right Hung", "Open In Left Hung", "Open Out Right Hung",
                                        "Open Out Left Hung"};
    // The type is clamped to 1..kDoorTypes and cycles through the four texts: type 1 is "Open In
    // Right Hung", and type 6 gives index (6 - 1) % 4 = 1, "Open In Left Hung".
    return QString::fromLatin1(texts[(std::clamp(type, 1, CDoorOrderObject::kDoorTypes) - 1) % 4]);
}

// Where a door's leaves, bars and fittings lie in the drawing: the bars'
// positions from the frame are scaled like the dummy bars.
struct DoorScale {
    int frameLeft, frameTop;
    double pxPerMmX, pxPerMmY;
    // Scaled values are truncated toward zero.
    int x(std::int32_t mm) const { return frameLeft + static_cast<int>(mm * pxPerMmX); }
    int y(std::int32_t mm) const { return frameTop + static_cast<int>(mm * pxPerMmY); }
};

// The bars of one leaf between x1 and x2, with their labels.
void doorLeafBars(Builder& b, const DoorLeafBars& leaf, bool midRailType, const PaneRecord& p, int x1, int x2,
                  const DoorScale& s, bool labels) {
    const QColor colour(Qt::darkGreen);
    for (int k = 0; k < leaf.usableVertical(); ++k) {
        // Clamped into the leaf's span, so a bar placed beyond the meeting stile is drawn on the
        // stile.
        const int x = std::clamp(s.x(leaf.verticalFromFrame[static_cast<std::size_t>(k)]), x1, x2);
        b.line(x, p.y1 + 3, x, p.y2, colour);
        if (labels) b.text(x, p.y1 + 14, QStringLiteral("VB%1").arg(k + 1), colour);
    }
    int number = 0;
    for (int k = 0; k < leaf.usableHorizontal(); ++k) {
        // The numbering counts drawn bars only. With the mid rail at index 1, bars 0 and 2 are
        // labelled HB1 and HB2.
        if (midRailType && k == leaf.midRailIndex) continue;  // drawn as the mid rail
        const int y = std::clamp(s.y(leaf.horizontalFromFrame[static_cast<std::size_t>(k)]), p.y1, p.y2);
        b.line(x1, y, x2, y, colour);
        if (labels) b.text(x1 + 14, y - 6, QStringLiteral("HB%1").arg(++number), colour);
    }
}

// A door pane: leaves, mid rail, bars, hinge marks and the opening text.
void doorSymbol(Builder& b, const PaneRecord& p, const CDoorOrderObject& door, const DoorScale& s, bool labels) {
    // Types 9 and above are double doors, 5 to 8 and 13 and above have a mid rail. A door is right
    // hung when (type - 1) % 4 is 0 or 2, so type 3 is right hung, matching "Open Out Right Hung".
    const int type = door.effectiveDoorType();
    const bool doubleDoor = type >= 9;
    const bool midRailType = (type >= 5 && type <= 8) || type >= 13;
    const bool rightHung = (type - 1) % 4 == 0 || (type - 1) % 4 == 2;
    // The bottom is not inset, so the door outline runs down to the pane's bottom edge.
    const int x1 = p.x1 + 3, x2 = p.x2 - 3, y1 = p.y1 + 3, y2 = p.y2;
    const int mx = (x1 + x2) / 2, my = (y1 + y2) / 2;
    const QColor colour(Qt::darkGreen);
    b.rect(x1, y1, x2, y2, colour);

    // The meeting stiles of a double door.
    int split = mx;
    if (doubleDoor) {
        // The split is the left leaf's share of the door width. For a 1800 mm door with 900 mm
        // from the left and 200 pixels between x1 and x2, it falls at x1 + 100; otherwise it stays
        // at the middle.
        if (door.width > 0 && door.widthFromLeft > 0)
            split = std::clamp(x1 + static_cast<int>((x2 - x1) * double(door.widthFromLeft) / door.width), x1, x2);
        b.line(split - 1, y1, split - 1, y2, colour);
        b.line(split + 1, y1, split + 1, y2, colour);
    }
    // The mid rail is drawn only when its position is positive, even for a mid-rail type.
    if (midRailType && door.midRailFromFrame > 0) {
        const int y = std::clamp(s.y(door.midRailFromFrame), y1, y2);
        b.line(x1, y - 1, x2, y - 1, colour);
        b.line(x1, y + 1, x2, y + 1, colour);
        if (labels) b.text(x1 + 8, y - 7, QStringLiteral("Midrail"), colour, Qt::AlignLeft | Qt::AlignVCenter);
    }
    // A single door's one leaf takes the whole width.
    doorLeafBars(b, door.leftLeaf, midRailType, p, x1, doubleDoor ? split : x2, s, labels);
    if (doubleDoor) doorLeafBars(b, door.rightLeaf, midRailType, p, split, x2, s, labels);

    // Hinges on the hinged stiles, the handle and lock at the closing stile.
    const auto hinges = [&](int x, int inward) {
        // inward is +1 on a left stile and -1 on a right one, so the marks and texts fall inside
        // the door.
        b.line(x + inward * 2, y1 + 10, x + inward * 2, y1 + 20, kBlue);
        b.line(x + inward * 2, my - 5, x + inward * 2, my + 5, kBlue);
        b.line(x + inward * 2, y2 - 20, x + inward * 2, y2 - 10, kBlue);
        // Below the middle, clear of the member labels near the top.
        b.text(x + inward * 12, y1 + 5 * (y2 - y1) / 8, QStringLiteral("HINGE"), kBlue,
               Qt::AlignHCenter | Qt::AlignVCenter, true);
    };
    const auto handle = [&](int x, int inward) {
        // Under the pane's own labels in the middle.
        const int at = my + (y2 - my) / 4;
        b.line(x + inward * 4, at - 8, x + inward * 4, at + 8, kBlue);
        b.text(x + inward * 12, at, QStringLiteral("HANDLE"), kBlue, Qt::AlignHCenter | Qt::AlignVCenter, true);
        b.text(x + inward * 12, my + 2 * (y2 - my) / 3, QStringLiteral("LOCKING MECHANISM"), kBlue,
               Qt::AlignHCenter | Qt::AlignVCenter, true);
    };
    if (doubleDoor) {
        hinges(x1, 1);
        hinges(x2, -1);
        // The leaf hung on the named side opens first and carries the handle.
        if (rightHung)
            handle(split, 1);
        else
            handle(split, -1);
    } else if (rightHung) {
        // A single right-hung door has hinges on the right stile and the handle on the left.
        hinges(x2, -1);
        handle(x1, 1);
    } else {
        hinges(x1, 1);
        handle(x2, -1);
    }
    // Number above the centre, opening text below, and the door's own type text under that when
    // set.
    b.text(mx, my - 24, QStringLiteral("Dr%1").arg(p.number));
    b.text(mx, my + 24, doorOpeningText(type));
    if (!door.doorTypeText.isEmpty()) b.text(mx, my + 36, door.doorTypeText);
}

QString memberLabel(const CLengthObject& r) {
    switch (r.kind) {
    case CLengthObject::Mullion: return QStringLiteral("M%1").arg(r.cut.sectionNumber);
    case CLengthObject::Transom: return QStringLiteral("T%1").arg(r.cut.sectionNumber);
    default: break;
    }
    // Outer pieces are numbered within their side from the record name.
    const QString n = r.memberName.section(QLatin1Char(' '), -1);
    switch (r.kind) {
    case CLengthObject::OuterTop: return QStringLiteral("OT") + n;
    case CLengthObject::OuterBottom: return QStringLiteral("OB") + n;
    case CLengthObject::OuterLeft: return QStringLiteral("OL") + n;
    default: return QStringLiteral("OR") + n;
    }
}

// The system's thickness for the member's kind, truncated; a label turns red when the cut
// thickness differs from it.
std::int32_t standardThickness(const CLengthObject& r, const DesignValues& v) {
    switch (r.kind) {
    case CLengthObject::Mullion: return static_cast<std::int32_t>(v.mullion);
    case CLengthObject::Transom: return static_cast<std::int32_t>(v.transom);
    case CLengthObject::OuterTop:
    case CLengthObject::OuterBottom: return static_cast<std::int32_t>(v.topOuter);
    default: return static_cast<std::int32_t>(v.sideOuter);
    }
}

// One row of dimensions along an edge: the distances between consecutive
// stops, at a fixed offset from the frame, each label outside its line.
void dimensionRow(Builder& b, const std::vector<double>& stops, const std::vector<double>& values, bool across,
                  int at, int from, double pixelsPerMm) {
    // One span for each pair of consecutive stops; values[i] is the printed figure, which for the
    // clear row is not the span's own length.
    for (std::size_t i = 0; i + 1 < stops.size(); ++i) {
        const int a = from + static_cast<int>(stops[i] * pixelsPerMm);
        const int c = from + static_cast<int>(stops[i + 1] * pixelsPerMm);
        if (across) {
            b.line(a, at, c, at, kBlue);
            b.line(a, at - 3, a, at + 3, kBlue);
            b.line(c, at - 3, c, at + 3, kBlue);
            // Labels across the top sit 2 pixels above the line; down the side they are upright
            // and 2 pixels left of it.
            b.text((a + c) / 2, at - 2, number0(values[i]), Qt::black, Qt::AlignHCenter | Qt::AlignBottom);
        } else {
            b.line(at, a, at, c, kBlue);
            b.line(at - 3, a, at + 3, a, kBlue);
            b.line(at - 3, c, at + 3, c, kBlue);
            b.text(at - 2, (a + c) / 2, number0(values[i]), Qt::black, Qt::AlignHCenter | Qt::AlignBottom, true);
        }
    }
}

// Offsets from the frame of the rows of dimensions, nearest first. A row
// is its line with ticks 3 pixels either side and its label 2 pixels
// outside the line. When the design fills the picture's height there are
// only some 50 pixels above the frame: the rows then close up, and the
// outermost label never leaves the picture (room: pixels from the frame
// to the picture's edge).
std::vector<int> rowOffsets(int room, int rows, int label) {
    constexpr int kPitch = 16;
    // Example: room 50, three rows, label 11. first = clamp(50 - 13 - 32, 5, 16) = 5 and pitch =
    // clamp((50 - 13 - 5) / 2, 1, 16) = 16, giving 5, 21 and 37; the outer label's top lands at
    // 50. With room 30, first stays 5 and pitch becomes 6.
    const int first = std::clamp(room - 2 - label - (rows - 1) * kPitch, 5, kPitch);
    const int pitch = rows > 1 ? std::clamp((room - 2 - label - first) / (rows - 1), 1, kPitch) : 0;
    std::vector<int> out;
    for (int k = 0; k < rows; ++k) out.push_back(first + k * pitch);
    return out;
}

void dimensions(Builder& b, const CT9Object& item, const DesignValues& v, bool clearRow) {
    const RectRecord& f = item.frozenFrameRect;
    b.part = DrawPrimitive::Dimension;
    const int label = QFontMetrics(drawingFont()).height();
    // Across takes mullion positions along the width, with rows above the frame. Otherwise it
    // takes transom positions along the frame height, with rows left of it.
    for (bool across : {true, false}) {
        const auto& sections = across ? item.mullionSections : item.transomSections;
        const double length = across ? v.width : v.frameHeight();
        if (length <= 0) continue;
        const double outer = across ? v.sideOuter : v.topOuter;
        const double member = across ? v.mullion : v.transom;
        // The set drops duplicate positions and sorts them, so every span is positive.
        std::set<std::int32_t> positions;
        for (std::size_t i = 0; i < sectionCount(sections); ++i) positions.insert(sections[i].position);
        std::vector<double> stops{0.0};
        for (std::int32_t p : positions) stops.push_back(p);
        stops.push_back(length);
        std::vector<double> centre, clear;
        for (std::size_t i = 0; i + 1 < stops.size(); ++i) {
            centre.push_back(stops[i + 1] - stops[i]);
            // Clear spans lose the outer piece at a frame end and half a member at an inner stop.
            // Example: width 2000, one mullion at 1000, side outer 60, mullion 80; both centre
            // spans are 1000 and both clear spans are 1000 - 60 - 40 = 900.
            const double a = i == 0 ? outer : member / 2;
            const double c = i + 2 == stops.size() ? outer : member / 2;
            // Whole millimetres as the panes' openings ("Fr=") are taken.
            clear.push_back(std::trunc(stops[i + 1] - stops[i] - a - c));
        }
        const double ppm = (across ? item.drawnFrameWidth : item.drawnFrameHeight) / length;
        const int base = across ? f.top : f.left;
        const int start = across ? f.left : f.top;
        // The centres row appears only when there is at least one member.
        const bool centres = stops.size() > 2;
        const int room = base - (across ? DesignDrawing::kTop : DesignDrawing::kLeft) - 1;
        // The nearest offset goes to the centres row, then to the clear row; the overall length
        // always takes the outermost.
        const std::vector<int> at = rowOffsets(room, (centres ? 1 : 0) + (clearRow ? 1 : 0) + 1, label);
        std::size_t row = 0;
        if (centres) dimensionRow(b, stops, centre, across, base - at[row++], start, ppm);
        if (clearRow) dimensionRow(b, stops, clear, across, base - at[row++], start, ppm);
        dimensionRow(b, {0.0, length}, {length}, across, base - at[row], start, ppm);
    }
    // Reset so later primitives are not counted as dimensions.
    b.part = DrawPrimitive::Other;
}

// What a member's label keeps clear of: the lines that draw the frame and
// the members always, the other lines (vent symbols, bars) and the texts
// already placed where it can.
struct Obstacles {
    std::vector<DrawPrimitive> members, others;  // copies: the drawing grows meanwhile
    std::vector<QRect> texts;
    // Levels: 0 clear of everything, 1 of the members' lines and the texts,
    // 2 of the members' lines.
    bool free(const QRect& r, int level) const {
        // Member lines block a place at every level; other lines only at level 0, texts at levels
        // 0 and 1.
        const auto crosses = [&](const std::vector<DrawPrimitive>& lines) {
            return std::any_of(lines.begin(), lines.end(), [&](const DrawPrimitive& l) { return lineCrosses(l, r); });
        };
        if (crosses(members)) return false;
        if (level == 0 && crosses(others)) return false;
        if (level <= 1)
            for (const QRect& t : texts)
                if (t.intersects(r)) return false;
        return true;
    }
};

// Where a member's label goes: beside the lines that draw the member
// (either side of a mullion or transom; inside the frame for an outer
// piece), at the first of a few places along it that is clear of all
// (Obstacles' levels); else the first place.
QPoint memberLabelAt(const CLengthObject& r, const QSize& size, int half, int sideIn, int topIn,
                     const Obstacles& obstacles) {
    const bool horizontal = r.kind == CLengthObject::Transom || r.kind == CLengthObject::OuterTop ||
                            r.kind == CLengthObject::OuterBottom;
    // The label's centre across the member: beside it, or within the outer
    // piece's band when the label fits there.
    const int across = horizontal ? size.height() : size.width();
    const int band = horizontal ? topIn : sideIn;
    // The label centres in the outer piece's drawn band when the band is at least 2 pixels wider
    // than the label. Otherwise it moves just inside the band. With topIn 20 and a label 11 high
    // the offset is 10; with topIn 8 it is 8 + 2 + 5 = 15.
    const int intoFrame = band - 2 >= across ? band / 2 : band + 2 + across / 2;
    const int beside = half + 2 + across / 2;
    std::vector<int> offsets;
    switch (r.kind) {
    // A mullion tries the right side first and a transom the upper side; bottom and right outer
    // pieces take a negative offset, upward or leftward.
    case CLengthObject::Mullion: offsets = {beside, -beside}; break;
    case CLengthObject::Transom: offsets = {-beside, beside}; break;
    case CLengthObject::OuterTop:
    case CLengthObject::OuterLeft: offsets = {intoFrame}; break;
    default: offsets = {-intoFrame}; break;
    }
    // Places along the piece, the usual one first: a quarter along an outer
    // piece, three quarters along a mullion or transom.
    const bool outer = r.kind >= CLengthObject::OuterTop;
    static const double kOuter[] = {0.25, 0.75, 0.125, 0.375, 0.625, 0.875, 0.5};
    static const double kMember[] = {0.75, 0.25, 0.875, 0.625, 0.375, 0.125, 0.5};
    const double* fractions = outer ? kOuter : kMember;
    const auto at = [&](double fraction, int offset) {
        const int x = r.cut.x1 + static_cast<int>((r.cut.x2 - r.cut.x1) * fraction);
        const int y = r.cut.y1 + static_cast<int>((r.cut.y2 - r.cut.y1) * fraction);
        return horizontal ? QPoint(x, y + offset) : QPoint(x + offset, y);
    };
    const auto rectAt = [&](QPoint c) {
        return QRect(c.x() - size.width() / 2, c.y() - size.height() / 2, size.width(), size.height());
    };
    // Levels are the outer loop, so a fully clear place on the second side beats a partly clear
    // place on the first.
    for (int level = 0; level < 3; ++level)
        for (int offset : offsets)
            for (int k = 0; k < 7; ++k)
                if (obstacles.free(rectAt(at(fractions[k], offset)), level)) return at(fractions[k], offset);
    // When nothing is clear even of the members' lines, the usual place is used anyway.
    return at(fractions[0], offsets.front());
}

void memberLabels(Builder& b, const CT9Object& item, const DesignValues& v, int sideIn, int topIn) {
    Obstacles obstacles;
    // Sorts what is already drawn: member lines, other lines, and the boxes of texts.
    for (const DrawPrimitive& p : b.out.items) {
        if (p.kind == DrawPrimitive::Line)
            (p.part == DrawPrimitive::Member ? obstacles.members : obstacles.others).push_back(p);
        if (p.kind == DrawPrimitive::Text) obstacles.texts.push_back(primitiveRect(p));
    }
    const QFontMetrics metrics(drawingFont());
    const double pxPerMmX = v.width > 0 ? item.drawnFrameWidth / v.width : 0.0;
    const double pxPerMmY = v.frameHeight() > 0 ? item.drawnFrameHeight / v.frameHeight() : 0.0;
    std::vector<std::pair<QPoint, DrawPrimitive>> labels;
    item.cutLengths.forEachRecord([&](const QString&, const CLengthObject& r) {
        const bool side = r.kind == CLengthObject::OuterLeft || r.kind == CLengthObject::OuterRight;
        QString text = memberLabel(r);
        QColor colour = Qt::black;
        // A side outer piece with a fixed length mark shows its length in red, for example
        // "*OL1-1450*"; other pieces show a non-standard thickness in red.
        if (r.kind >= CLengthObject::OuterTop && side && r.cut.fixedLengthMark) {
            text = QStringLiteral("*%1-%2*").arg(text).arg(r.length);
            colour = kRed;
        } else if (r.thickness != standardThickness(r, v)) {
            text = QStringLiteral("*%1-%2*").arg(text).arg(r.thickness);
            colour = kRed;
        }
        // Half the member as drawn, as the member lines are placed.
        const int half = std::max(1, static_cast<int>(r.thickness * (r.kind == CLengthObject::Mullion ? pxPerMmX : pxPerMmY) / 2));
        const QSize size = metrics.size(Qt::TextSingleLine, text);
        const QPoint at = memberLabelAt(r, size, half, sideIn, topIn, obstacles);
        b.text(at.x(), at.y(), text, colour);
        // Each placed label becomes an obstacle, so labels avoid each other in record order.
        obstacles.texts.push_back(primitiveRect(b.out.items.back()));
    });
}

}  // namespace

bool DesignDrawing::contains(const QString& text) const {
    // A whole-text, case-sensitive match against any primitive.
    return std::any_of(items.begin(), items.end(), [&](const DrawPrimitive& p) { return p.text == text; });
}

DesignDrawing drawDesign(const CT9Object& item, const DesignValues& v, DisplayOption option,
                         const DrawingContext& context) {
    Builder b;
    const RectRecord& f = item.frozenFrameRect;
    const RectRecord& c = item.frozenCillRect;
    // Only RemoveAll drops labels; pane symbols are drawn in every option.
    const bool labels = option != DisplayOption::RemoveAll;
    // A non-positive design size gives a zero scale, so millimetre positions collapse onto the
    // frame's edge instead of dividing by zero.
    const double pxPerMmX = v.width > 0 ? item.drawnFrameWidth / v.width : 0.0;
    const double pxPerMmY = v.frameHeight() > 0 ? item.drawnFrameHeight / v.frameHeight() : 0.0;

    // Frame, its inner line and the cill.
    b.part = DrawPrimitive::Member;
    b.rect(f.left, f.top, f.right, f.bottom);
    int sideIn = static_cast<int>(v.sideOuter * pxPerMmX), topIn = static_cast<int>(v.topOuter * pxPerMmY);
    // The inner line needs positive insets that fit twice in the frame. Otherwise both insets
    // become zero, and outer-piece labels then sit just inside the frame's edge.
    if (sideIn > 0 && topIn > 0 && f.right - f.left > 2 * sideIn && f.bottom - f.top > 2 * topIn)
        b.rect(f.left + sideIn, f.top + topIn, f.right - sideIn, f.bottom - topIn, Qt::gray);
    else
        sideIn = topIn = 0;
    // Drawn only for a positive cill with a positive drawn height.
    if (item.cill > 0 && c.bottom > c.top) b.rect(c.left, c.top, c.right, c.bottom);

    // Mullions and transoms as cut: two lines a member's thickness apart,
    // red when it is not the system's standard member.
    for (bool mullions : {true, false}) {
        const auto& sections = mullions ? item.mullionSections : item.transomSections;
        for (std::size_t i = 0; i < sectionCount(sections); ++i) {
            const SectionRecord& s = sections[i];
            const CLengthObject* r = item.cutLengths.get(mullions ? mullionRecordName(s.number)
                                                                  : transomRecordName(s.number));
            // Red when the section itself is flagged or its cut record marks a non-standard
            // member; with no record only the section flag counts.
            const bool marked = s.thicknessDiffers || (r && r->cut.nonStandardMember);
            const QColor colour = marked ? kRed : QColor(Qt::black);
            // At least one pixel, so the two lines never coincide. A thickness of 80 at 0.5 pixels
            // per millimetre gives 20.
            const int half = std::max(1, static_cast<int>(s.thickness * (mullions ? pxPerMmX : pxPerMmY) / 2));
            if (mullions) {
                b.line(s.x1 - half, s.y1, s.x2 - half, s.y2, colour);
                b.line(s.x1 + half, s.y1, s.x2 + half, s.y2, colour);
            } else {
                b.line(s.x1, s.y1 - half, s.x2, s.y2 - half, colour);
                b.line(s.x1, s.y1 + half, s.x2, s.y2 + half, colour);
            }
        }
    }
    // Pane primitives are tagged Other, so label placement may cover them at lower levels.
    b.part = DrawPrimitive::Other;

    // Panes.
    for (std::size_t i = 0; i < frozenPaneCount(item); ++i) {
        const PaneRecord& p = item.frozenPanes[i];
        const int mx = (p.x1 + p.x2) / 2, my = (p.y1 + p.y2) / 2;
        if (isVent(p)) ventSymbol(b, p);
        if (!isVent(p) && (p.fill == 4 || p.fill == 8)) {
            b.rect(p.x1 + 4, p.y1 + 4, p.x2 - 4, p.y2 - 4, Qt::black, Qt::DashLine);
            b.text(mx, my + 24, QStringLiteral("Dummy"));
        }
        // Fills 1 and 3 get bars on any pane; fill 8 only on a fixed pane.
        if (p.fill == 1 || p.fill == 3 || (!isVent(p) && p.fill == 8)) dummyBars(b, item, v, p);
        if (!isVent(p) && p.fill == 5 && !context.verticalSlider) b.text(mx, my + 24, QStringLiteral("RC"));
        if (isVent(p) && (p.fill == 2 || p.fill == 3)) b.text(mx, my + 24, QStringLiteral("RC"));
        if (!isVent(p) && p.fill == 9) b.text(mx, my + 24, QStringLiteral("*ZT-RC*"), kRed);
        if (!isVent(p) && p.fill == 6) {
            // Doors are looked up by pane number as text; when none is found only a green outline
            // is drawn.
            if (const CDoorOrderObject* door = TakeoffServices::GetDoorObject(QString::number(p.number), item))
                doorSymbol(b, p, *door, DoorScale{f.left, f.top, pxPerMmX, pxPerMmY}, labels);
            else
                b.rect(p.x1 + 3, p.y1 + 3, p.x2 - 3, p.y2, Qt::darkGreen);
        }
        if (p.brickworkWidth > 5) b.text(mx, p.y2 - 10, QStringLiteral("<- - %1 - ->").arg(p.brickworkWidth), kRed);
        if (isVent(p) && p.trickleVent) b.text(mx, p.y1 + 10, QStringLiteral("======="), kMagenta);

        if (!labels) continue;
        const QString name = context.verticalSlider ? QStringLiteral("SL-%1").arg(i + 1) : paneLabel(p);
        // Glass records are keyed by the pane's index in frozenPanes, not by its number.
        const CGlassUpdateObject* glass = item.glass.get(QString::number(i));
        if (glass && glass->setByHand) {
            b.text(mx, my, QLatin1Char('*') + name + QLatin1Char('*'), kRed);
            b.text(mx, my + 12, QLatin1Char('*') + glass->category + QLatin1Char('*'), kRed);
        } else {
            b.text(mx, my, name);
        }
        if (option == DisplayOption::DisplayAll) {
            b.text(mx, my - 12, QStringLiteral("Fr=%1 * %2").arg(p.openingWidth).arg(p.openingHeight));
            // Moved one more line down when the glass category takes the line under the name.
            b.text(mx, my + 12 * (glass && glass->setByHand ? 2 : 1),
                   QStringLiteral("V=%1 * %2").arg(p.glassWidth).arg(p.glassHeight));
        } else if (option == DisplayOption::RemoveFrame) {
            b.text(mx, my + 12 * (glass && glass->setByHand ? 2 : 1),
                   QStringLiteral("V=%1 * %2").arg(p.glassWidth).arg(p.glassHeight));
        }
    }
    // The frame's trickle vents are read from the first pane and spread evenly. Two vents over 600
    // pixels fall at 200 and 400.
    const std::int32_t frameVents = item.frozenPanes.empty() ? 0 : item.frozenPanes[0].frameTrickleVents;
    for (std::int32_t k = 0; k < frameVents; ++k) {
        const int x = f.left + static_cast<int>((k + 1) * (f.right - f.left) / (frameVents + 1.0));
        b.text(x, f.top + 4, QStringLiteral("======="), kMagenta);
    }

    // Georgian bars across the whole frame, as stored.
    if (item.georgianOn) {
        for (int k = 0; k < std::min(item.georgianVerticalCount, CT9Object::kGeorgianBars); ++k) {
            const GeorgianBar& bar = item.georgianVerticalBars[static_cast<std::size_t>(k)];
            const int x = f.left + static_cast<int>(bar.position * pxPerMmX);
            b.line(x, f.top, x, f.bottom, Qt::darkGray);
            if (bar.mark == 1.0) b.line(x + 2, f.top, x + 2, f.bottom, Qt::darkGray);
            if (labels) b.text(x, f.bottom + 8, number0(bar.position), Qt::darkGray);
        }
        for (int k = 0; k < std::min(item.georgianHorizontalCount, CT9Object::kGeorgianBars); ++k) {
            const GeorgianBar& bar = item.georgianHorizontalBars[static_cast<std::size_t>(k)];
            const int y = f.top + static_cast<int>(bar.position * pxPerMmY);
            b.line(f.left, y, f.right, y, Qt::darkGray);
            if (bar.mark == 1.0) b.line(f.left, y + 2, f.right, y + 2, Qt::darkGray);
            if (labels) b.text(f.right + 8, y, number0(bar.position), Qt::darkGray, Qt::AlignLeft | Qt::AlignVCenter);
        }
        // Each pane's own bar positions, measured in its glass.
        for (std::size_t i = 0; labels && i < frozenPaneCount(item); ++i) {
            const PaneRecord& p = item.frozenPanes[i];
            // The per-pane position lists may be shorter than the pane count; panes beyond them
            // get no texts.
            if (i < item.paneVerticalPositions.size())
                for (double at : item.paneVerticalPositions[i])
                    if (at > 0)
                        b.text(std::min(p.x2, p.x1 + static_cast<int>(at * pxPerMmX)), p.y1 + 22,
                               QLatin1Char('<') + number0(at), Qt::darkGray, Qt::AlignLeft | Qt::AlignVCenter);
            if (i < item.paneHorizontalPositions.size())
                for (double at : item.paneHorizontalPositions[i])
                    if (at > 0)
                        b.text(p.x1 + 6, std::min(p.y2, p.y1 + static_cast<int>(at * pxPerMmY)),
                               QLatin1Char('^') + number0(at), Qt::darkGray, Qt::AlignLeft | Qt::AlignBottom);
        }
    }

    // Member labels.
    if (labels) memberLabels(b, item, v, sideIn, topIn);

    // Dimensions.
    if (option != DisplayOption::RemoveAll) dimensions(b, item, v, option != DisplayOption::RemoveFrame);

    // Status lines under the design.
    const int statusY = DrawingArea::kBottom - 38;
    // The cill code is shown only when the item has a positive cill.
    const QString input =
        item.cill > 0 ? QStringLiteral("Input W * H = %1 * %2,  Cill = %3 : %4,  Qty = %5,  %6")
                            .arg(item.width)
                            .arg(item.height)
                            .arg(item.cill)
                            .arg(context.cillCode)
                            .arg(item.quantity)
                            .arg(item.systemName)
                      : QStringLiteral("Input W * H = %1 * %2,  Cill = %3,  Qty = %4,  %5")
                            .arg(item.width)
                            .arg(item.height)
                            .arg(item.cill)
                            .arg(item.quantity)
                            .arg(item.systemName);
    b.text(DrawingArea::kLeft + 4, statusY, input, Qt::black, Qt::AlignLeft | Qt::AlignVCenter);
    QString status = QStringLiteral("Win No = %1,  Cut Style = %2,  Win Ref = %3")
                         .arg(context.itemNumber, item.cutStyle, item.reference);
    if (item.georgianOn)
        status += item.georgianFrameOnly ? QStringLiteral(", Georgian = Frame Only")
                                         : QStringLiteral(", Georgian Acc to = %1").arg(item.georgianReferencePane);
    b.text(DrawingArea::kLeft + 4, statusY + 16, status, Qt::black, Qt::AlignLeft | Qt::AlignVCenter);
    // Any vent of type 4 or 5 switches the caption to the inside view.
    bool inside = false;
    for (std::size_t i = 0; i < frozenPaneCount(item); ++i)
        inside = inside || (isVent(item.frozenPanes[i]) && (item.frozenPanes[i].ventType == 4 ||
                                                             item.frozenPanes[i].ventType == 5));
    b.text(DrawingArea::kRight - 4, statusY + 16,
           inside ? QStringLiteral("View from Inside") : QStringLiteral("View from Outside"), kRed,
           Qt::AlignRight | Qt::AlignVCenter);
    return std::move(b.out);
}

// Used both to measure texts and to paint them, so placement boxes match what is painted.
QFont drawingFont() {
    QFont font(QStringLiteral("Verdana"));
    font.setPixelSize(9);
    return font;
}

QRect primitiveRect(const DrawPrimitive& p) {
    // Normalized so a line drawn right to left or bottom to top still gives a positive size.
    if (p.kind == DrawPrimitive::Line) return QRect(p.from, p.to).normalized();
    const QSize size = QFontMetrics(drawingFont()).size(Qt::TextSingleLine, p.text);
    // Turned a quarter to the left about the anchor: the text's bottom edge
    // faces the anchor's right.
    if (p.upright) return {p.from.x() - size.height(), p.from.y() - size.width() / 2, size.height(), size.width()};
    // Left and top anchors leave the point as the corner. A 40 by 11 text centred at (100, 50)
    // gets the box (80, 45, 40, 11).
    QPoint topLeft = p.from;
    if (p.anchor & Qt::AlignHCenter) topLeft.rx() -= size.width() / 2;
    if (p.anchor & Qt::AlignRight) topLeft.rx() -= size.width();
    if (p.anchor & Qt::AlignVCenter) topLeft.ry() -= size.height() / 2;
    if (p.anchor & Qt::AlignBottom) topLeft.ry() -= size.height();
    return {topLeft, size};
}

bool lineCrosses(const DrawPrimitive& line, const QRect& rect) {
    // The segment clipped to the rectangle's pixels (Liang-Barsky).
    const double x0 = line.from.x(), y0 = line.from.y();
    const double dx = line.to.x() - x0, dy = line.to.y() - y0;
    double t0 = 0.0, t1 = 1.0;
    const double p[4] = {-dx, dx, -dy, dy};
    // QRect's right() and bottom() are the last pixels inside, so a segment ending on the
    // rectangle's last pixel still counts as crossing.
    const double q[4] = {x0 - rect.left(), rect.right() - x0, y0 - rect.top(), rect.bottom() - y0};
    for (int i = 0; i < 4; ++i) {
        // A segment parallel to an edge crosses only if it lies on the inner side of that edge.
        if (p[i] == 0.0) {
            if (q[i] < 0.0) return false;
            continue;
        }
        const double t = q[i] / p[i];
        if (p[i] < 0.0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
        // An empty interval means the segment misses the rectangle; touching at one point still
        // counts as crossing.
        if (t0 > t1) return false;
    }
    return true;
}

void paintDrawing(QPainter& painter, const DesignDrawing& drawing) {
    painter.save();
    painter.setFont(drawingFont());
    for (const DrawPrimitive& p : drawing.items) {
        // Width 0 gives a cosmetic one-pixel pen at any scale.
        painter.setPen(QPen(p.colour, 0, p.style));
        if (p.kind == DrawPrimitive::Line) {
            painter.drawLine(p.from, p.to);
            continue;
        }
        const QRect r = primitiveRect(p);
        if (p.upright) {
            painter.save();
            // Moves to the box's bottom-left and turns a quarter to the left, so the text runs
            // upward inside the box from primitiveRect.
            painter.translate(r.left(), r.bottom() + 1);
            painter.rotate(-90);
            // Width and height are swapped because the painter's axes are turned.
            painter.drawText(QRect(0, 0, r.height(), r.width()), Qt::AlignLeft | Qt::AlignTop, p.text);
            painter.restore();
            continue;
        }
        painter.drawText(r, Qt::AlignLeft | Qt::AlignTop, p.text);
    }
    painter.restore();
}

QImage renderDrawing(const DesignDrawing& drawing) {
    QImage image(DesignDrawing::kWidth, DesignDrawing::kHeight, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    // Shifts the picture so the point (kLeft, kTop) lands at the image's top-left corner.
    painter.translate(-DesignDrawing::kLeft, -DesignDrawing::kTop);
    paintDrawing(painter, drawing);
    return image;
}

}  // namespace qel
