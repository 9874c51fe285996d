/*
 * Copies, names and serializes a folding door system. Member blocks are found and stored through
 * the kFoldingDoorBlocks table, whose order is the store order. Fields added later are gated on
 * the archive's system version, and their place in the file does not follow version order.
 */
#include "data/FoldingDoorSystemObject.h"

#include "platform/FileVersions.h"
#include "platform/Archive.h"

namespace qel {

CFoldingDoorSystemObject::CFoldingDoorSystemObject(const CFoldingDoorSystemObject& source, const QString& newKey,
                                                   const QString& pictureFolder)
    : CFoldingDoorSystemObject(source) {
    // All fields are copied first, so takeOwnPicture sees the source's values along with the new
    // key.
    takeOwnPicture(*this, source, newKey, pictureFolder);
}

QString CFoldingDoorSystemObject::pictureNameFor(const QString& key) {
    // For example, key "12" gives "FDSysPic12.bmp".
    return QStringLiteral("FDSysPic%1.bmp").arg(key);
}

LeafMemberBlock* CFoldingDoorSystemObject::memberBlock(const QString& memberType) {
    return findLeafBlock(*this, kFoldingDoorBlocks, memberType);
}

const LeafMemberBlock* CFoldingDoorSystemObject::memberBlock(const QString& memberType) const {
    // Casts away const to reuse the single lookup; the pointer handed back is const again.
    return const_cast<CFoldingDoorSystemObject*>(this)->memberBlock(memberType);
}

void CFoldingDoorSystemObject::serialize(CArchive& ar) {
    const std::int32_t v = ar.versions().system;

    // defaultFlag is stored only from system version 49 on; opening, threshold and roller only
    // from version 79 on, directly after the name.
    if (ar.gate(v > 48)) ar.u16("defaultFlag", defaultFlag, NumberKind::Choice);
    ar.str("notes", notes);
    ar.str("name", name);
    if (ar.gate(v > 78)) {
        ar.str("opening", opening);
        ar.str("threshold", threshold);
        ar.str("roller", roller);
    }
    ar.f64("topOverlap", topOverlap, NumberKind::Offset);
    ar.f64("bottomOverlap", bottomOverlap, NumberKind::Offset);
    ar.f64("reservedDouble1", reservedDouble1, NumberKind::Unused);
    ar.f64("reservedDouble2", reservedDouble2, NumberKind::Unused);
    ar.f64("reservedDouble3", reservedDouble3, NumberKind::Unused);
    ar.str("reservedText1", reservedText1);
    ar.str("reservedText2", reservedText2);
    if (ar.gate(v > 41)) ar.f64("glassInsert", glassInsert, NumberKind::Offset);
    if (ar.gate(v > 42)) ar.str("reservedText3", reservedText3);
    if (ar.gate(v > 44)) {
        ar.f64("outerLabour", outerLabour, NumberKind::Price);
        ar.f64("panelLabour", panelLabour, NumberKind::Price);
        ar.f64("slLabour", slLabour, NumberKind::Price);
        ar.f64("dlLabour", dlLabour, NumberKind::Price);
        ar.f64("mlLabour", mlLabour, NumberKind::Price);
    }
    if (ar.gate(v > 45)) {
        ar.f64("lLabour", lLabour, NumberKind::Price);
        ar.f64("eLabour", eLabour, NumberKind::Price);
        ar.f64("cillLabour", cillLabour, NumberKind::Price);
    }
    // panelGlass shares the version-45 gate of the first labour run, yet sits after the version-46
    // run.
    if (ar.gate(v > 44)) ar.str("panelGlass", panelGlass);
    // A version-84 field precedes version-50 and version-52 fields, so these lines must keep file
    // order, not version order.
    if (ar.gate(v > 83)) ar.str("styleLengthRuleCategory", styleLengthRuleCategory);
    if (ar.gate(v > 49)) ar.str("outerCutting", outerCutting);
    if (ar.gate(v > 51)) ar.str("pictureName", pictureName);
    if (ar.gate(v > 46)) {
        ar.f64("heightCutTopAdjustment", heightCutTopAdjustment, NumberKind::Offset);
        ar.f64("heightCutBottomAdjustment", heightCutBottomAdjustment, NumberKind::Offset);
    }

    outer.serialize(ar, "outer");
    // The third argument tells whether this block exists at version v, taken from the table's
    // storedAbove. Reordering kFoldingDoorBlocks changes the file layout.
    for (const auto& b : kFoldingDoorBlocks) (this->*(b.block)).serialize(ar, b.memberType, v > b.storedAbove);
    rails.serialize(ar);
    beads.serialize(ar);

    serializeLists(ar, {{"pieceQuestions", pieceQuestions}, {"lengthQuestions", lengthQuestions}});
    serializeLists(ar, {{"attachmentRules", attachmentRules}});
    // Each entry's third value is the condition for the list being present; style rules need
    // version 44 and style length rules version 78.
    serializeLists(ar, {{"styleRules", styleRules, v > 43}});
    serializeLists(ar, {{"styleLengthRules", styleLengthRules, v > 77}});
    serializeLists(ar, {{"reportRows", reportRows}});
    // The style picture and availability maps exist only from system version 77 on.
    if (ar.gate(v > 76)) {
        ar.map("stylePictures", stylePictures);
        ar.map("styleAvailability", styleAvailability);
    }
}

}  // namespace qel
