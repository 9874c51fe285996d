/*
 * Reads and writes the layout that slider and patio system records share, one field at a time in a
 * fixed stream order. Fields added later are read or written only when the archive's system
 * version is above a threshold. The patio's panel block and length adjustment are placed into that
 * order only when a PatioFields is passed. The member-type lookup and the storing of the leaf
 * blocks both go through the kSlidingBlocks table.
 */
#include "data/SlidingSystemFields.h"

#include "platform/FileVersions.h"
#include "platform/Archive.h"

namespace qel {

LeafMemberBlock* SlidingSystemFields::memberBlock(const QString& memberType) {
    // Lookup uses the same table that fixes the store order of the leaf blocks, so a member type
    // added there is both found and stored.
    return findLeafBlock(*this, kSlidingBlocks, memberType);
}

const LeafMemberBlock* SlidingSystemFields::memberBlock(const QString& memberType) const {
    // Reuses the non-const lookup and hands the result back as a const pointer.
    return const_cast<SlidingSystemFields*>(this)->memberBlock(memberType);
}

void serializeSlidingSystem(CArchive& ar, SlidingSystemFields& s, const PatioFields* patio) {
    // The system file version decides which gated fields are in the stream; for example, at
    // version 60 glassRule (above 58) is there, but lengthRules and the two question maps (above
    // 60) are not.
    const std::int32_t v = ar.versions().system;

    // Each call takes the next field of the stream, so moving a line or adding one between others
    // shifts every later field in existing files.
    ar.u16("defaultFlag", s.defaultFlag, NumberKind::Choice);
    ar.str("notes", s.notes);
    ar.str("name", s.name);
    ar.f64("topOverlap", s.topOverlap, NumberKind::Offset);
    ar.f64("bottomOverlap", s.bottomOverlap, NumberKind::Offset);
    ar.f64("reservedDouble1", s.reservedDouble1, NumberKind::Unused);
    ar.f64("reservedDouble2", s.reservedDouble2, NumberKind::Unused);
    ar.f64("reservedDouble3", s.reservedDouble3, NumberKind::Unused);
    ar.str("reservedText1", s.reservedText1);
    ar.str("reservedText2", s.reservedText2);
    ar.f64("glassInsert", s.glassInsert, NumberKind::Offset);
    ar.str("woDisplayMaterial", s.woDisplayMaterial);
    ar.f64("outerLabour", s.outerLabour, NumberKind::Price);
    ar.f64("panelLabour", s.panelLabour, NumberKind::Price);
    ar.f64("iLabour", s.iLabour, NumberKind::Price);
    ar.f64("i2Labour", s.i2Labour, NumberKind::Price);
    ar.f64("mlLabour", s.mlLabour, NumberKind::Price);
    ar.f64("lLabour", s.lLabour, NumberKind::Price);
    ar.f64("cillLabour", s.cillLabour, NumberKind::Price);
    ar.str("panelGlass", s.panelGlass);
    if (ar.gate(v > 58)) ar.str("glassRule", s.glassRule);
    ar.str("outerCutting", s.outerCutting);
    ar.str("pictureName", s.pictureName);
    ar.f64("heightCutTopAdjustment", s.heightCutTopAdjustment, NumberKind::Offset);
    ar.f64("heightCutBottomAdjustment", s.heightCutBottomAdjustment, NumberKind::Offset);

    s.outer.serialize(ar, "outer");
    // Blocks go in table order I, I2, L, R, MS, ML; the third argument says whether the block is
    // in this version's stream, which for R is only above 66.
    for (const auto& b : kSlidingBlocks) (s.*(b.block)).serialize(ar, b.memberType, v > b.storedAbove);
    s.rails.serialize(ar);
    s.beads.serialize(ar);

    // The panel block sits between the beads and the question lists, so it has to stay in this
    // position for patio files to line up.
    if (patio && ar.gate(v > 70)) {
        ar.f64("panelTotalWidthThickness", patio->panel.totalWidthThickness, NumberKind::Length);
        serializeLists(ar, {{"panelLengthMaterials", patio->panel.lengthMaterials},
                            {"panelPieceMaterials", patio->panel.pieceMaterials}});
    }

    serializeLists(ar, {{"pieceQuestions", s.pieceQuestions}, {"lengthQuestions", s.lengthQuestions}});
    serializeLists(ar, {{"attachmentRules", s.attachmentRules}});
    serializeLists(ar, {{"styleRules", s.styleRules}});
    // The patio's length adjustment is stored between the style rules and the length rules, and
    // only above version 85.
    if (patio && ar.gate(v > 85)) ar.str("lengthAdjustment", patio->lengthAdjustment);
    if (ar.gate(v > 60)) {
        ar.str("lengthRules", s.lengthRules);
        ar.map("ventQuestions", s.ventQuestions);
        ar.map("outerQuestions", s.outerQuestions);
    }
    if (ar.gate(v > 62)) ar.map("stylePictures", s.stylePictures);
    if (ar.gate(v > 68)) ar.map("styleAvailability", s.styleAvailability);
    serializeLists(ar, {{"reportRows", s.reportRows}});
}

}  // namespace qel
