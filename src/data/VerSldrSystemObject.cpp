/*
 * Copies a vertical slider system under a new key and names its picture file, and walks every
 * field of the system through the archive in one fixed sequence. Some groups are included only
 * when the archive's system version is above a threshold, so the call order and those gates
 * together set the stored layout.
 */
#include "data/VerSldrSystemObject.h"

#include "platform/FileVersions.h"
#include "platform/Archive.h"

namespace qel {

CVerSldrSystemObject::CVerSldrSystemObject(const CVerSldrSystemObject& source, const QString& newKey,
                                           const QString& pictureFolder)
    : CVerSldrSystemObject(source) {
    takeOwnPicture(*this, source, newKey, pictureFolder);
}

QString CVerSldrSystemObject::pictureNameFor(const QString& key) {
    // For key "12" this gives "VSSysPic12.bmp".
    return QStringLiteral("VSSysPic%1.bmp").arg(key);
}

void CVerSldrSystemObject::serialize(CArchive& ar) {
    // Which gated groups appear depends on this value. For version 60, glassRule is present (v >
    // 58), but the balance group (v > 72), the length rules and question maps (v > 61) and
    // woPictureName (v > 63) are not.
    const std::int32_t v = ar.versions().system;

    ar.u16("defaultFlag", defaultFlag, NumberKind::Choice);
    ar.str("notes", notes);
    ar.str("name", name);
    // Both overlap sets come in top, bottom, left, right order, top vent first, with each label
    // built from the prefix.
    for (auto [prefix, o] : {std::pair{"topVent", &topVentOverlaps}, std::pair{"bottomVent", &bottomVentOverlaps}}) {
        ar.f64(fieldLabel(prefix, "topOverlap").c_str(), o->top, NumberKind::Offset);
        ar.f64(fieldLabel(prefix, "bottomOverlap").c_str(), o->bottom, NumberKind::Offset);
        ar.f64(fieldLabel(prefix, "leftOverlap").c_str(), o->left, NumberKind::Offset);
        ar.f64(fieldLabel(prefix, "rightOverlap").c_str(), o->right, NumberKind::Offset);
    }
    if (ar.gate(v > 72)) {
        ar.f64("topVentAccessoryWeight", topVentBalance.accessoryWeight, NumberKind::Weight);
        ar.f64("topVentBalanceAdjustment", topVentBalance.adjustment, NumberKind::Offset);
        ar.f64("bottomVentAccessoryWeight", bottomVentBalance.accessoryWeight, NumberKind::Weight);
        ar.f64("bottomVentBalanceAdjustment", bottomVentBalance.adjustment, NumberKind::Offset);
        ar.str("balanceRule", balanceRule);
    }
    ar.str("reservedText1", reservedText1);
    ar.str("reservedText2", reservedText2);
    ar.f64("glassInsert", glassInsert, NumberKind::Offset);
    ar.f64("outerLabour", outerLabour, NumberKind::Price);
    ar.f64("panelLabour", panelLabour, NumberKind::Price);
    ar.f64("cillLabour", cillLabour, NumberKind::Price);
    ar.str("panelGlass", panelGlass);
    if (ar.gate(v > 58)) ar.str("glassRule", glassRule);
    ar.str("outerCutting", outerCutting);
    ar.str("pictureName", pictureName);
    ar.f64("heightCutTopAdjustment", heightCutTopAdjustment, NumberKind::Offset);
    ar.f64("heightCutBottomAdjustment", heightCutBottomAdjustment, NumberKind::Offset);

    outer.serialize(ar, "outer");
    topVent.serialize(ar, "topVent");
    bottomVent.serialize(ar, "bottomVent");
    beads.serialize(ar);

    // Each call handles its lists in the order given, and the calls come in this sequence.
    serializeLists(ar, {{"pieceQuestions", pieceQuestions}, {"lengthQuestions", lengthQuestions}});
    serializeLists(ar, {{"attachmentRules", attachmentRules}});
    serializeLists(ar, {{"styleRules", styleRules}});
    if (ar.gate(v > 61)) {
        ar.str("lengthRules", lengthRules);
        ar.map("ventQuestions", ventQuestions);
        ar.map("outerQuestions", outerQuestions);
    }
    if (ar.gate(v > 63)) ar.str("woPictureName", woPictureName);
    serializeLists(ar, {{"reportRows", reportRows}});
}

}  // namespace qel
