#pragma once
#include <QString>
#include <optional>

namespace qel {

class CLengthObject;
class CSystemObject;
class CT9Object;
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
// between top and bottom; any other style the stored length.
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

// The thickness of the item's cut-length member of that name ("Outer Left
// 1"); 0 when the item has none.
double memberThickness(const CT9Object& item, const QString& name);

}  // namespace qel
