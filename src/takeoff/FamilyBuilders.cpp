/*
 * Adds the materials of folding door, horizontal slider, patio and vertical slider leaves to an
 * item's outputs. Each member is looked up as a block by the name of its member number. The
 * block's length list is added at the member length and its piece list at the quantity; a missing
 * block adds the family's error message instead. The panel routines add the top and bottom rail
 * lists at the panel width, then the member blocks either side of the leaf at the panel height.
 * They skip the left member when it is one the neighbouring leaf already adds.
 */
#include "data/FamilyOrderItems.h"
#include "data/FoldingDoorSystemObject.h"
#include "data/PatioSystemObject.h"
#include "data/SecGlzSystemObject.h"
#include "data/VerSldrSystemObject.h"
#include "takeoff/ListBuilders.h"
#include "takeoff/StyleTables.h"
#include "takeoff/TakeoffServices.h"

namespace qel {

using takeoff_detail::addLengthList;
using takeoff_detail::addPieceList;

namespace {

// Each family's message is what addMemberBlock adds for a member with no block; the takeoff goes
// on without that member.
const QString kFoldingDoorError =
    QStringLiteral("Error computing the Folding Door.\nPlease ignore the calculations.!!!");
const QString kSliderError =
    QStringLiteral("Error computing the Horizontal Slider.\nPlease ignore the calculations.!!!");
const QString kPatioError = QStringLiteral("Error computing the Patio.\nPlease ignore the calculations.!!!");

// A member block's materials, or the family's message when there is no
// block for the member type: then nothing is added.
void addMemberBlock(const TakeoffServices& s, const LeafMemberBlock* block, const QString& error, double length,
                    std::int32_t quantity, const ItemOutputs& out) {
    // A missing block stops only this member; the caller carries on with the next one.
    if (!block) {
        out.problems.add(error);
        return;
    }
    // Length materials are cut at the member length; piece materials depend only on the quantity.
    addLengthList(s, block->lengthMaterials, length, quantity, out);
    addPieceList(s, block->pieceMaterials, quantity, out);
}

// Exact, case-sensitive comparison with each listed name; an empty list gives false.
bool isOneOf(const QString& member, std::initializer_list<const char*> members) {
    for (const char* m : members)
        if (member == QLatin1String(m)) return true;
    return false;
}

}  // namespace

// Pairs the item's handle and hinge colours in that order.
HardwareColours hardwareColoursOf(const CFamilyOrderItem& item) {
    return HardwareColours{item.handleColour, item.hingeColour};
}

// ---- member blocks ----

void TakeoffServices::AddFDMatOfLenType(std::int32_t type, std::int32_t quantity, double length,
                                        const CFoldingDoorSystemObject& system, const ItemOutputs& out) const {
    // The lookup uses the name FDLenTypeName gives for the number; when no block has that name,
    // kFoldingDoorError is added and nothing else.
    addMemberBlock(*this, system.memberBlock(FDLenTypeName(type)), kFoldingDoorError, length, quantity, out);
}

void TakeoffServices::AddSGMatOfLenType(std::int32_t type, std::int32_t quantity, double length,
                                        const CSecGlzSystemObject& system, const ItemOutputs& out) const {
    addMemberBlock(*this, system.memberBlock(SGLenTypeName(type)), kSliderError, length, quantity, out);
}

void TakeoffServices::AddPMatOfLenType(std::int32_t type, std::int32_t quantity, double length,
                                       const CPatioSystemObject& system, const ItemOutputs& out) const {
    // Names the member with SGLenTypeName and searches the patio system's own blocks, reporting
    // kPatioError when none matches.
    addMemberBlock(*this, system.memberBlock(SGLenTypeName(type)), kPatioError, length, quantity, out);
}

void TakeoffServices::AddFDMidRailMaterial(double width, std::int32_t quantity, const CFoldingDoorSystemObject& system,
                                           const ItemOutputs& out) const {
    // The mid-rail list is taken at the width passed in, multiplied by quantity like every other
    // list.
    addLengthList(*this, system.rails.midRailMaterials, width, quantity, out);
}

// ---- leaves ----

void TakeoffServices::AddFDPanelMaterial(const QString& leftMember, const QString& rightMember, double panelWidth,
                                         double panelHeight, std::int32_t quantity,
                                         const CFoldingDoorSystemObject& system, const ItemOutputs& out) const {
    // Both rails of a leaf run its full width.
    addLengthList(*this, system.rails.topRailMaterials, panelWidth, quantity, out);
    addLengthList(*this, system.rails.bottomRailMaterials, panelWidth, quantity, out);
    // F and R stand between two leaves; the leaf on their left has them.
    if (!isOneOf(leftMember, {"F", "R"}))
        AddFDMatOfLenType(GetFDLenType(leftMember), quantity, panelHeight, system, out);
    // The member letter becomes a number through GetFDLenType and goes back to a name inside
    // AddFDMatOfLenType for the lookup.
    AddFDMatOfLenType(GetFDLenType(rightMember), quantity, panelHeight, system, out);
}

void TakeoffServices::AddSGPanelMaterial(const QString& leftMember, const QString& rightMember, double panelWidth,
                                         double panelHeight, std::int32_t quantity, const CSecGlzSystemObject& system,
                                         const ItemOutputs& out) const {
    addLengthList(*this, system.rails.topRailMaterials, panelWidth, quantity, out);
    addLengthList(*this, system.rails.bottomRailMaterials, panelWidth, quantity, out);
    if (!isOneOf(leftMember, {"I", "I2"}))
        AddSGMatOfLenType(GetSGLenType(leftMember), quantity, panelHeight, system, out);
    AddSGMatOfLenType(GetSGLenType(rightMember), quantity, panelHeight, system, out);
}

void TakeoffServices::AddPPanelMaterial(const QString& leafKind, const QString& leftMember, const QString& rightMember,
                                        double panelWidth, double panelHeight, std::int32_t quantity,
                                        const CPatioSystemObject& system, const ItemOutputs& out) const {
    // Leaf kind F marks a fixed leaf; only a leaf of any other kind adds top and bottom rails at
    // the panel width.
    const bool fixed = leafKind == QLatin1String("F");
    if (!fixed) {
        addLengthList(*this, system.rails.topRailMaterials, panelWidth, quantity, out);
        addLengthList(*this, system.rails.bottomRailMaterials, panelWidth, quantity, out);
    }
    // The patio also leaves MS on the left side to the neighbouring leaf.
    if (!isOneOf(leftMember, {"I", "I2", "MS"}))
        AddPMatOfLenType(GetPLenType(leftMember), quantity, panelHeight, system, out);
    // A fixed leaf has no rails: its interlock runs the full frame opening.
    const double rightLength = fixed && isOneOf(rightMember, {"I", "I2"})
                                   ? system.topOverlap + panelHeight + system.bottomOverlap
                                   : panelHeight;
    AddPMatOfLenType(GetPLenType(rightMember), quantity, rightLength, system, out);
}

void TakeoffServices::AddVSPanelMaterial(const QString& sash, double panelWidth, double panelHeight,
                                         std::int32_t quantity, const CVerSldrSystemObject& system,
                                         const ItemOutputs& out) const {
    // Any sash text other than Top takes the bottom vent's lists.
    const OuterFrameBlock& block = sash == QLatin1String("Top") ? system.topVent : system.bottomVent;
    // The top-width list serves both rails and the height list both stiles,
    // as the sash weight counts them.
    addLengthList(*this, block.topWidthMaterials, panelWidth, quantity, out);
    addLengthList(*this, block.topWidthMaterials, panelWidth, quantity, out);
    addLengthList(*this, block.heightMaterials, panelHeight, quantity, out);
    addLengthList(*this, block.heightMaterials, panelHeight, quantity, out);
    // Per-box pieces are added once per leaf at the quantity.
    addPieceList(*this, block.perBoxMaterials, quantity, out);
}

}  // namespace qel
