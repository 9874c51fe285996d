#pragma once
#include <QString>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "data/OrderMaterialObject.h"

namespace qel {

class CLengthObject;
class CSystemObject;
class CT9Object;
class CDoorOrderObject;
class CDoorSystemObject;
struct PaneRecord;

// Sizes of a design item's members, as pure functions of the item and its
// window system; the passes price them and the work order and glass
// reports print them. Millimetres, never rounded.

// The length an outer member is cut to under the item's outer cutting
// style (the materials' adjustments not included); none for an outer
// bottom below a pane that is not cut there (fill 7). Styles:
// "FHLT" top and bottom between the sides; "FHLM" top and bottom the glass
// width of the pane they bound plus twice the transom mitre insert; "FWLT"
// the sides the glass height of the pane they bound; "FWLM" the sides
// between top and bottom; "MLM" the sides plus their end allowance (the
// low-threshold adjustment); any other style the stored length.
std::optional<double> outerCutLength(const CLengthObject& member, const CT9Object& item, const CSystemObject& system);

// The length a transom is cut to by its end type (the materials'
// adjustments not included): outer to outer (1) between the outer sides,
// except under "FWLT" where the stored length stays; outer to mullion (2)
// the glass width of the pane it bounds, under "FWLT" plus the outer side
// at its outer end; between mullions (3) that glass width. Styles ending
// in "LM" add twice the transom mitre insert.
double transomCutLength(const CLengthObject& transom, const CT9Object& item, const CSystemObject& system);

// The frozen pane a cut-length member bounds on the side the member
// stands for (an outer top bounds a pane's top, ...); none when no pane
// names it.
const PaneRecord* paneBoundedBy(const CLengthObject& member, const CT9Object& item);

// A vent's sash: its glass plus twice the vent width (height) material
// thickness of the system.
struct SashSize {
    double width = 0.0;
    double height = 0.0;
};
SashSize ventSashSize(const PaneRecord& pane, const CSystemObject& system);

// A fixed pane's glass (fills other than 4, 6, 7 and 8): the glass plus
// twice the fixed glass inserts, the rebate changer's for fill 5, the Z
// transom's for fill 9 (with the Z transom's fixed glass adjustment on the
// height when one of its top and bottom is on the frame); a pane standing
// on a transom marked as above a door gains the glass adjustment above
// transom on its height.
SashSize fixedGlassSize(const PaneRecord& pane, const CT9Object& item, const CSystemObject& system);

// The thickness of the item's cut-length member of that name ("Outer Left
// 1"); 0 when the item has none.
double memberThickness(const CT9Object& item, const QString& name);

// The length a mullion is cut to by its end type (the materials'
// adjustments not included). Frame to frame (1): the stored length when it
// is cut into bar pieces ("FHLM" with break heights), else less the outer
// top and bottom. Ending on members (2, 3): each end on a transom loses
// half that transom (whole millimetres); outside "FHLM" an end of type 2
// on the frame loses the outer member there. "MLM" and "MLT" add twice the
// mullion mitre insert.
double mullionCutLength(const CLengthObject& mullion, const CT9Object& item, const CSystemObject& system);

// Whether a member is cut into bar pieces: under "FHLM" with break heights
// on, the outer left and right and the frame-to-frame mullions.
bool cutIntoBarPieces(const CLengthObject& member, const CT9Object& item);

// A length cut into bar pieces: the piece lengths in turn, repeated when
// the length needs more (a piece length below 1 takes the whole rest), the
// rest as the last piece once it no longer exceeds the next piece length.
// Every joint between two pieces costs each of them the joint allowance.
std::vector<double> barPieces(double length, std::span<const std::int32_t> pieceLengths, double jointAllowance);
// The same with the item's five break heights and its extension gap.
std::vector<double> barPieces(double length, const CT9Object& item);

// A glass divided by bars into columns (left to right) and rows; every
// row has the same column widths. Sub-pane k (from 0) is row k / columns,
// column k % columns.
struct PaneSplit {
    std::vector<double> columns;
    std::vector<double> rows;
    std::size_t count() const { return columns.size() * rows.size(); }
};

// Whether a pane's glass is taken through its dummy bars: vents of fills
// 1 and 3, fixed panes of fill 8.
bool splitByDummyBars(const PaneRecord& pane);

// A pane's glass divided by its dummy mullions and transoms, from their
// positions in the sash: the first column from the sash edge (the vent
// height thickness) to the first bar less half a mullion, inner columns
// between bars less a mullion, the last to the glass edge less half a
// mullion; rows the same with the vent width thickness and the transom.
// Without bars the whole glass.
PaneSplit dummyBarSplit(const PaneRecord& pane, const CSystemObject& system);

// ---- doors ----

enum class DoorLeaf { Left = 1, Right = 2 };

// Door styles by the door's type: 1 to 4 single, 5 to 8 single with a mid
// rail, 9 to 12 double, 13 to 16 double with mid rails.
bool isDoubleDoor(const CDoorOrderObject& door);
bool hasMidRail(const CDoorOrderObject& door);
// The left leaf's width of a double door: the width from left when the
// leaves are unequal, else half the door (whole millimetres).
std::int32_t leftLeafWidth(const CDoorOrderObject& door);

// A door leaf's glass divided by its bars. Leaf glass width G and edge E:
// the left leaf of a single door W - lock - hinge stile, E the lock stile
// for odd types, else the hinge stile; the left leaf of a double door
// L - meeting stile (strike for odd types, lock for even) - hinge stile -
// the leaves' overlap, E the hinge stile; the right leaf W - hinge - S - L
// - overlap, E = S + L + overlap (S the lock stile for odd types, strike
// for even). Glass height H - top - bottom rail. Columns between the
// vertical bars (positions in the door, less half a bar at a stile side, a
// whole bar between two bars); rows between the horizontal entries, whose
// positions are measured from the door's top edge, so row 1 lies under the
// top rail and the rows up to the mid-rail entry lie above the mid rail
// (half a bar at a rail side; half the mid rail instead where a row meets
// the entry that is the mid rail). Halves in whole millimetres.
PaneSplit doorLeafSplit(const CDoorOrderObject& door, DoorLeaf leaf);

// One member of a door as the take-off cuts it.
struct DoorMemberCut {
    QString section;  // the door system's report row
    const MaterialList* materials = nullptr;
    double length = 0.0;
    std::int32_t count = 1;  // per door
};
// The rails, stiles, drips, anti-finger-trap jams and mid rails of a door
// by its style, in the order they are taken off.
std::vector<DoorMemberCut> doorMemberCuts(const CDoorOrderObject& door, const CDoorSystemObject& system);

}  // namespace qel
