/*
 * Builds the text of the system integrity check. Every window/shopfront, door and folding-door
 * system in the system document is walked, and each material code in its member lists and
 * attachment rules is looked up in the take-off services. Each code that is not found adds one
 * line. A single Checker is shared by all three walks, and system() must be called before a
 * system's lists so that its lines carry that system's name. Lines are only ever appended, so they
 * appear in walk order. runSystemIntegrityCheck shows the collected lines, or a no-errors message
 * when there are none.
 */
#include "app/IntegrityCheck.h"

#include "app/DataWorkspace.h"
#include "data/DoorSystemObject.h"
#include "data/FoldingDoorSystemObject.h"
#include "data/SystemDoc.h"
#include "data/WinSystemObject.h"
#include "platform/Services.h"
#include "takeoff/TakeoffServices.h"

namespace qel::app {

namespace {

// Collects missing-material lines across all systems. It holds a reference to the material
// services, so it must not outlive them.
class Checker {
public:
    explicit Checker(const TakeoffServices& materials) : m_materials(materials) {}

    // Sets the name that every later line carries until the next call. Lines added before the
    // first call carry an empty name.
    void system(const QString& name) { m_system = name; }
    void list(const MaterialList& list, const char* label) {
        list.map.forEachRecord([&](const QString&, const COrderMaterialObject& m) { code(m.code, label); });
    }
    // A code for which the material services return an object adds nothing. Otherwise a line such
    // as "\nSystem : S1 : InLenWList_OutPage Material : A100 does not exist" is appended. Each
    // line starts with its own newline, so the heading needs no separator.
    void code(const QString& code, const char* label) {
        if (m_materials.GetMaterialObject(code)) return;
        m_missing += QStringLiteral("\nSystem : %1 : ").arg(m_system) + QLatin1String(label) +
                     QStringLiteral(" Material : %1 does not exist").arg(code);
    }
    // Checks a frame member's three lists in a fixed order: width, then per-box, then height, each
    // under its own label.
    void frame(const FrameLists& f, const char* width, const char* perBox, const char* height) {
        list(f.width, width);
        list(f.perBox, perBox);
        list(f.height, height);
    }
    void bar(const BarLists& b, const char* inLength, const char* inPiece) {
        list(b.inLength, inLength);
        list(b.inPiece, inPiece);
    }
    // Attachment rules: the rule's own material under ownLabel (none when null).
    void rules(const Collection<CMatRuleObject>& rules, const char* ownLabel) {
        // For each rule, its name is checked as a material code only when ownLabel is not null.
        // Its in-length and in-piece lists are then checked under the fixed rule labels.
        rules.map.forEachRecord([&](const QString&, const CMatRuleObject& r) {
            if (ownLabel) code(r.name, ownLabel);
            list(r.inLength, "InLenList_MRO");
            list(r.inPiece, "InPieceList_MRO");
        });
    }
    const QString& missing() const { return m_missing; }

private:
    const TakeoffServices& m_materials;
    QString m_system;
    QString m_missing;
};

// Window/shopfront walk, in this order: seven frame members, four bar members, the three door
// lists, then the attachment rules with their own codes checked.
void checkWindowSystem(Checker& c, const CSystemObject& s) {
    c.system(s.name);
    c.frame(s.outer.materials, "InLenWList_OutPage", "InPieceWList_OutPage", "InLenHList_OutPage");
    c.frame(s.vent.materials, "InLenWList_VntPage", "InPieceWList_VntPage", "InLenHList_VntPage");
    c.frame(s.rebateChanger.materials, "InLenWList_RCPage", "InPieceWList_RCPage", "InLenHList_RCPage");
    c.frame(s.rcVent.materials, "InLenWList_VntRCPage", "InPieceWList_VntRCPage", "InLenHList_VntRCPage");
    c.frame(s.pivotTransfer.materials, "InLenWList_PTPage", "InPieceWList_PTPage", "InLenHList_PTPage");
    c.frame(s.ventBead.materials, "InLenWList_BdPage", "InPieceWList_BdPage", "InLenHList_BdPage");
    c.frame(s.fixedGlassBead.materials, "InLenWList_FGBdPage", "InPieceWList_FGBdPage", "InLenHList_FGBdPage");
    c.bar(s.mullion.materials, "InLenList_MulPage", "InPieceList_MulPage");
    c.bar(s.transom.materials, "InLenList_TrnPage", "InPieceList_TrnPage");
    c.bar(s.spTransom.materials, "InLenList_SpTrnPage", "InPieceList_SpTrnPage");
    c.bar(s.cill.materials, "InLenList_CilPage", "InPieceList_CilPage");
    c.list(s.door.outerAbove, "InLenOList_DRPage");
    c.list(s.door.transomAbove, "InLenTList_DRPage");
    c.list(s.door.bottomBelow, "InLenBList_DRPage");
    c.rules(s.attachmentRules, "MatCode_MRO");
}

// Door walk: eleven member lists, then the pieces-per-glass list, then the attachment rules.
void checkDoorSystem(Checker& c, const CDoorSystemObject& s) {
    c.system(s.name);
    c.list(s.topRail.materials, "InLenTRList_DoorRailPage");
    c.list(s.bottomRail.materials, "InLenBRList_DoorRailPage");
    c.list(s.midRail.materials, "InLenMRList_DoorRailPage");
    c.list(s.hingeStile.materials, "InLenHSList_DoorStlPage");
    c.list(s.lockStile.materials, "InLenLSList_DoorStlPage");
    c.list(s.strikeStile.materials, "InLenSSList_DoorStlPage");
    c.list(s.hBar.materials, "InLenHBList_DoorBarPage");
    c.list(s.vBar.materials, "InLenVBList_DoorBarPage");
    c.list(s.bead.materials, "InLenBDList_DoorBdDpPage");
    c.list(s.drip.materials, "InLenDPList_DoorBdDpPage");
    c.list(s.antiFingerTrapJam.materials, "InLenFJList_DoorBdDpPage");
    c.list(s.piecesPerGlass, "InPieceList_DoorGlPage");
    c.rules(s.attachmentRules, "MatCode_MRO");
}

// Pairs a pointer-to-member naming one leaf block of a folding-door system with the two labels for
// that block's lists. This lets the walk loop over the blocks instead of naming each one.
struct FoldingLabels {
    const LeafMemberBlock CFoldingDoorSystemObject::*block;
    const char* inLength;
    const char* inPiece;
};

// The member blocks in the order the check walks them.
const FoldingLabels kFoldingBlocks[] = {
    {&CFoldingDoorSystemObject::h, "InLenList_FDoorHLenSysPage", "InPieceList_FDoorHLenSysPage"},
    {&CFoldingDoorSystemObject::f, "InLenList_FDoorFLenSysPage", "InPieceList_FDoorFLenSysPage"},
    {&CFoldingDoorSystemObject::r, "InLenList_FDoorRLenSysPage", "InPieceList_FDoorRLenSysPage"},
    {&CFoldingDoorSystemObject::e, "InLenList_FDoorELenSysPage", "InPieceList_FDoorELenSysPage"},
    {&CFoldingDoorSystemObject::l, "InLenList_FDoorLLenSysPage", "InPieceList_FDoorLLenSysPage"},
    {&CFoldingDoorSystemObject::ms, "InLenList_FDoorMSLenSysPage", "InPieceList_FDoorMSLenSysPage"},
    {&CFoldingDoorSystemObject::ml, "InLenList_FDoorMLLenSysPage", "InPieceList_FDoorMLLenSysPage"},
    {&CFoldingDoorSystemObject::ds, "InLenList_FDoorDSLenSysPage", "InPieceList_FDoorDSLenSysPage"},
    {&CFoldingDoorSystemObject::dl, "InLenList_FDoorDLLenSysPage", "InPieceList_FDoorDLLenSysPage"},
    {&CFoldingDoorSystemObject::ss, "InLenList_FDoorSSLenSysPage", "InPieceList_FDoorSSLenSysPage"},
    {&CFoldingDoorSystemObject::sl, "InLenList_FDoorSLLenSysPage", "InPieceList_FDoorSLLenSysPage"},
};

// Folding-door walk: the four outer lists, then the eleven blocks of kFoldingBlocks in table
// order, then three rail lists and the bead frame. Last come both rule sets. The style rules pass
// a null label, so their own names are not checked as codes.
void checkFoldingDoorSystem(Checker& c, const CFoldingDoorSystemObject& s) {
    c.system(s.name);
    c.list(s.outer.topWidthMaterials, "InLenWTopList_FDoorOutSysPage");
    c.list(s.outer.bottomWidthMaterials, "InLenWBtmList_FDoorOutSysPage");
    c.list(s.outer.perBoxMaterials, "InPieceWList_FDoorOutSysPage");
    c.list(s.outer.heightMaterials, "InLenHList_FDoorOutSysPage");
    for (const FoldingLabels& b : kFoldingBlocks) {
        // Selects, from this system, the block that the table entry's member pointer names.
        const LeafMemberBlock& block = s.*(b.block);
        c.list(block.lengthMaterials, b.inLength);
        c.list(block.pieceMaterials, b.inPiece);
    }
    c.list(s.rails.topRailMaterials, "InLenTRList_FDoorRailSysPage");
    c.list(s.rails.bottomRailMaterials, "InLenBRList_FDoorRailSysPage");
    c.list(s.rails.midRailMaterials, "InLenMRList_FDoorRailSysPage");
    c.frame(s.beads.materials, "InLenWList_FDoorBeadSysPage", "InPieceWList_FDoorBeadSysPage",
            "InLenHList_FDoorBeadSysPage");
    c.rules(s.attachmentRules, "m_sMatCode_MRO");
    c.rules(s.styleRules, nullptr);
}

}  // namespace

// Walks window systems first, then door systems, then folding-door systems, all with one Checker.
// Returns empty when no line was added; otherwise returns the heading followed by the lines.
QString systemIntegrityMessage(const CSystemDoc& systems, const TakeoffServices& materials) {
    Checker c(materials);
    systems.windowSystems.map.forEachRecord([&](const QString&, const CSystemObject& s) { checkWindowSystem(c, s); });
    systems.doorSystems.map.forEachRecord([&](const QString&, const CDoorSystemObject& s) { checkDoorSystem(c, s); });
    systems.foldingDoorSystems.map.forEachRecord(
        [&](const QString&, const CFoldingDoorSystemObject& s) { checkFoldingDoorSystem(c, s); });
    if (c.missing().isEmpty()) return {};
    return QStringLiteral("Following material's dont exist in material database.\n") + c.missing();
}

// Does nothing when the workspace returns no system document. Otherwise it shows the integrity
// lines, or the no-errors text when the message is empty.
void runSystemIntegrityCheck(CDataWorkspace& ws) {
    const auto* systems = ws.document<CSystemDoc>(DataFileKind::System);
    if (!systems) return;
    const QString message = systemIntegrityMessage(*systems, ws.services());
    platform::messageBox(message.isEmpty() ? QStringLiteral("No Errors found.!!!") : message);
}

}  // namespace qel::app
