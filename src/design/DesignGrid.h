#pragma once
#include <QString>

#include <cstdint>
#include <vector>

#include "data/T9Object.h"

namespace qel {

class CSystemObject;
class TakeoffServices;

// The design is always laid out on one fixed drawing area, whatever the
// window size: the item stores drawing pixels, so the same sizes must give
// the same pixels on every screen.
struct DrawingArea {
    static constexpr int kLeft = 15, kTop = 15, kRight = 594, kBottom = 514;
    static constexpr int kMargin = 100;
    static constexpr int kAvailableWidth = kRight - kMargin - kLeft;    // 479
    static constexpr int kAvailableHeight = kBottom - kMargin - kTop;  // 399
};

// Everything the grid steps read from the item and its system, read once.
struct DesignValues {
    // Working sizes: the add-on taken off the flagged sides.
    double width = 0.0, height = 0.0, cill = 0.0;
    double frameHeight() const { return height - cill; }

    double sideOuter = 0.0;    // outer frame dimension of the left and right sides
    double topOuter = 0.0;     // of the top and bottom
    double mullion = 0.0, transom = 0.0;
    double ventOverlap = 0.0, ventWidthAllowance = 0.0, ventHeightAllowance = 0.0;
    // Rebate changers; a pivot system's transfer values replace both.
    double rcVent = 0.0, rcVentWidthAllowance = 0.0, rcVentHeightAllowance = 0.0;
    double rcFixed = 0.0, rcFixedWidthAllowance = 0.0, rcFixedHeightAllowance = 0.0;
    double rcInsert = 0.0, rcInsertAllowance = 0.0;  // fill 9 panes
    double specialTransomAdjustment = 0.0;           // glass height per special transom
    double zTransom = 0.0, transom100 = 0.0;
    bool verticalSlider = false;  // system category holds "VS"

    static DesignValues read(const CT9Object& item, const CSystemObject& system);
};

// Scale, drawn sizes and the frame and cill rectangles of one size.
struct FrameGeometry {
    double scale = 0.0;  // mm per pixel
    std::int32_t drawnWidth = 0, drawnOverallHeight = 0, drawnFrameHeight = 0;
    RectRecord frame, cill;
};
FrameGeometry computeFrame(double width, double height, double cill);

// The grid of a new design (the library creator): frame, drawn sizes and
// every segment on its cell edges, absent.
void CalculateWindow(CT9Object& item);

// The item's grid panes derived from its segments; kept while a vent exists.
void CalculateBoundWindows(CT9Object& item);

// Freezes the design from its grid: sections, cut-length records, frozen
// panes with fills, vent types, sides, sizes and glass entries. again is set
// when the basic parameters changed. Returns the message to show (the
// Z-transom refusal), empty when none. Services, when given, look up the
// glass entries' categories.
QString freezeDesign(CT9Object& item, const CSystemObject& system, bool again = false,
                     const TakeoffServices* services = nullptr);

// Pane sides, bounding members, opening and glass sizes of every frozen pane.
void AssociateSideOnFrozenBoundWindowArray(CT9Object& item, const DesignValues& v);

// Sections take their cut-length records' thickness back; a thickness
// unlike the system's dimension is marked for the drawing.
void refreshMemberMarks(CT9Object& item, const DesignValues& v);

// Moves a mullion (transom) section to a new position in mm, with the
// members and panes that meet it. Messages are appended.
void moveMullion(CT9Object& item, const DesignValues& v, std::size_t section, std::int32_t position,
                 QString& messages);
void moveTransom(CT9Object& item, const DesignValues& v, std::size_t section, std::int32_t position,
                 QString& messages);

// "= Mullion's", "= Transome", "1/3 Transome". Each returns the message to
// show, empty when done.
QString equalMullions(CT9Object& item, const DesignValues& v);
QString equalTransoms(CT9Object& item, const DesignValues& v);
QString oneThirdTransom(CT9Object& item, const DesignValues& v);

// The spacing of equal members: n positions over a length between two
// outer members of dimension outer, members of dimension member.
std::vector<std::int32_t> equalPositions(double length, double outer, double member, std::size_t n);

// How a pane side counts for member codes.
enum class PaneClass { None, F, V, FRC, VRC };
PaneClass paneClass(const PaneRecord& pane);

// The joint codes in table order; a code number is its index plus one.
const std::vector<QString>& jointCodes();
// The code number of an outer piece (b None) or a member between a and b.
std::int32_t memberCode(PaneClass a, PaneClass b, bool outer);

struct MemberCode {
    QString name;
    std::int32_t length = 0;
    std::int32_t code = 0;  // 0 none
};
// Every cut-length record in number order with the code of its sides.
std::vector<MemberCode> MakeCutArray(const CT9Object& item);

// The frozen panes in use and the sections up to the first absent one.
std::size_t frozenPaneCount(const CT9Object& item);
std::size_t sectionCount(const std::vector<SectionRecord>& sections);

// Cut-length record names.
QString mullionRecordName(std::int32_t number);
QString transomRecordName(std::int32_t number);

}  // namespace qel
