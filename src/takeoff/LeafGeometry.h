#pragma once
#include <QString>
#include <vector>

namespace qel {

class CFoldingDoorSystemObject;
class CSecGlzSystemObject;
class CPatioSystemObject;
class CVerSldrSystemObject;
class CVerSldrOrderObject;
class TakeoffServices;
class Problems;

// Leaf, panel, rail and glass sizes of the folding, sliding and patio
// families from a style code and the item's system. Millimetres as doubles,
// never rounded. A member number outside its family's table notes the
// family's "Error computing the Width ..." message in problems and counts
// as 0.0; the calculation goes on. A style code without a leaf count
// (empty, or not starting with a digit 1 to 9) is noted and gives 0.0.

// ---- member thicknesses by member number (see GetFDLenType) ----
double GetFDThicknessOfLenType(int member, const CFoldingDoorSystemObject& sys, Problems& problems);  // rail insert
double GetFDMRailThicknessOfLenType(int member, const CFoldingDoorSystemObject& sys,
                                    Problems& problems);  // mid-rail insert
// The width the member takes from the opening: total width thickness minus
// overlap; F and R the total width thickness alone.
double GetFDThicknessOfLenTypeAdj(int member, const CFoldingDoorSystemObject& sys, Problems& problems);
double GetSGThicknessOfLenType(int member, const CSecGlzSystemObject& sys, Problems& problems);
// I and I2 the total width thickness alone.
double GetSGThicknessOfLenTypeAdj(int member, const CSecGlzSystemObject& sys, Problems& problems);
double GetPThicknessOfLenType(int member, const CPatioSystemObject& sys, Problems& problems);
double GetPThicknessOfLenTypeAdj(int member, const CPatioSystemObject& sys, Problems& problems);

// ---- widths ----
// Glass width of one leaf when all leaves are equal.
double GetFDGlassWidth(const QString& style, double frameWidth, const CFoldingDoorSystemObject& sys,
                       Problems& problems);
double GetSGDefEqualGlassWidth(const QString& style, double frameWidth, const CSecGlzSystemObject& sys,
                               Problems& problems);
double GetPDefEqualGlassWidth(const QString& style, double frameWidth, const CPatioSystemObject& sys,
                              Problems& problems);

// A panel or rail width of one leaf, with the member types on its left
// and right (empty when the style has no such cell).
struct LeafWidth {
    double width = 0.0;
    QString leftMember;
    QString rightMember;
};
// leaf counts from 1. Leaves after the first opening group skip the double
// member between the groups.
LeafWidth GetFDPanelWidth(const QString& style, int leaf, double glassWidth, const CFoldingDoorSystemObject& sys,
                          Problems& problems);
LeafWidth GetFDMidRailWidth(const QString& style, int leaf, double glassWidth, const CFoldingDoorSystemObject& sys,
                            Problems& problems);
LeafWidth GetSGPanelWidth(const QString& style, int leaf, double glassWidth, const CSecGlzSystemObject& sys,
                          Problems& problems);
LeafWidth GetPPanelRailWidth(const QString& style, int leaf, double glassWidth, const CPatioSystemObject& sys,
                             Problems& problems);
// I and I2 members count their total width thickness plus their overlap.
LeafWidth GetPPanelWidth(const QString& style, int leaf, double glassWidth, const CPatioSystemObject& sys,
                         Problems& problems);

// Default member centre positions and leaf glass widths of a slider or
// patio item. positions[0] is 0.0 and positions[i] (1 to leaves - 1) the
// centre of the member after leaf i, from the frame's left edge;
// glassWidths[k] is the glass width of leaf k + 1 (all equal). Both empty
// for a style without a leaf count.
struct MullionLayout {
    std::vector<double> positions;
    std::vector<double> glassWidths;
};
MullionLayout GetSGDefMullionWFL(const QString& style, double frameWidth, const CSecGlzSystemObject& sys,
                                 Problems& problems);
MullionLayout GetPDefMullionWFL(const QString& style, double frameWidth, const CPatioSystemObject& sys,
                                Problems& problems);

// ---- heights (height = the item height) ----
double GetFDGlassHeight(double height, const CFoldingDoorSystemObject& sys);
double GetFDGlassTopHeight(double height, const CFoldingDoorSystemObject& sys);
double GetFDGlassBottomHeight(double height, const CFoldingDoorSystemObject& sys);
double GetFDPanelHeight(double glassHeight, const CFoldingDoorSystemObject& sys);
double GetSGGlassHeight(double height, const CSecGlzSystemObject& sys);
double GetSGPanelHeight(double glassHeight, const CSecGlzSystemObject& sys);
double GetPGlassHeight(double height, const CPatioSystemObject& sys);
double GetPGlassHeightFixed(double height, const CPatioSystemObject& sys);
// A fixed leaf (kind "F") adds no rails.
double GetPPanelHeight(double glassHeight, const CPatioSystemObject& sys, const QString& leafKind);

// ---- vertical slider; sash "Top" is the top vent, any other text the
// bottom vent ----
double GetVSMeetingAllowance(const CVerSldrSystemObject& sys);
double GetVSEqualVisibleGlassHeight(double height, const CVerSldrSystemObject& sys);
double GetVSEqualGlassDropHeight(double height, const CVerSldrSystemObject& sys);
double GetVSGlassWidth(const QString& sash, double width, const CVerSldrSystemObject& sys);
double GetVSGlassHeight(const QString& sash, double height, double drop, const CVerSldrSystemObject& sys);
double GetVSPanelWidth(const QString& sash, double glassWidth, const CVerSldrSystemObject& sys);
double GetVSPanelHeight(const QString& sash, double glassHeight, const CVerSldrSystemObject& sys);

// Sash weight in kg: the glass (the item's own weight per square metre
// when it overrides the default, else the weight of the glass material
// before " - "), the sash's top-width materials twice over the panel
// width, its height materials once for each stile over the panel height,
// and the sash's accessory weight.
double GetVSPanelWeight(const TakeoffServices& services, const QString& sash, const QString& glass, double panelHeight,
                        double panelWidth, double glassWidth, double glassHeight, const CVerSldrSystemObject& sys,
                        const CVerSldrOrderObject& item);
// The balance material (as the rule stores it, code " - " description) of
// the first balance rule, by keys "1", "2", ..., with that name whose
// length and weight ranges (both ends inclusive) hold height and weight;
// empty for an empty name or when none applies.
QString GetVSBalanceMat(const TakeoffServices& services, const QString& sash, const QString& ruleName, double height,
                        double weight);

}  // namespace qel
