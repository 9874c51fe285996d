/*
 * Read/write methods for the small records of the system file. Each one reads or writes its fields
 * in a fixed order, and a field added later is present only above a system version given by the
 * archive. A few records do more: the piece question derives its default answer from its comma
 * list, and the report row writes "N" for an empty quotation filter. The work-order flags keep
 * their last entries behind a version check.
 */
#include "data/SystemSmallRecords.h"

#include "data/MemberBlocks.h"
#include "platform/FileVersions.h"
#include "platform/Archive.h"

namespace qel {

void CUValueObject::serialize(CArchive& ar) {
    ar.f64("frameUValue", frameUValue, NumberKind::UValue);
    ar.f64("linearUValue", linearUValue, NumberKind::UValue);
    ar.str("condition", condition);
    ar.str("jointCode", jointCode);
    ar.str("pictureName", pictureName);
}

void CMatInPieceQObject::serialize(CArchive& ar) {
    ar.str("question", question);
    ar.str("answers", answers);
    ar.u16("required", required, NumberKind::Choice);
    ar.i32("quantity", quantity, NumberKind::Pieces);
}

QString CMatInPieceQObject::GetDefaultAnswer() const {
    // indexOf gives -1 when there is no comma and 0 when the text starts with one.
    const qsizetype comma = answers.indexOf(QLatin1Char(','));
    // Both cases return the whole text; for example, "Yes,No" gives "Yes", while ",Yes" and "" are
    // returned unchanged.
    if (comma <= 0) return answers;
    return answers.left(comma);
}

void CMatInLenQObject::serialize(CArchive& ar) {
    ar.str("question", question);
    ar.str("answers", answers);
    ar.u16("required", required, NumberKind::Choice);
    ar.u16("top", top, NumberKind::Choice);
    ar.u16("bottom", bottom, NumberKind::Choice);
    ar.u16("left", left, NumberKind::Choice);
    ar.u16("right", right, NumberKind::Choice);
    ar.i32("size", size, NumberKind::Length);
    ar.i32("quantity", quantity, NumberKind::Pieces);
    // The millimetre adjustment is in the stream only above system version 50.
    if (ar.gate(ar.versions().system > 50)) ar.f64("adjustment", adjustment, NumberKind::Offset);
}

void CReportObject::serialize(CArchive& ar) {
    ar.str("section", section);
    ar.str("workOrder", workOrder);
    ar.str("cuttingOrder", cuttingOrder);
    if (ar.gate(ar.versions().system > 21)) {
        // An empty filter is written as "N", which matches the member's default, while the member
        // itself stays empty in memory.
        if (ar.isStoring() && quotationFiltering.isEmpty()) {
            QString no = QStringLiteral("N");
            ar.str("quotationFiltering", no);
        } else {
            ar.str("quotationFiltering", quotationFiltering);
        }
    }
}

void CColourReportParamObject::serialize(CArchive& ar) {
    ar.str("customerType", customerType);
    ar.str("setupSurcharge", setupSurcharge);
    ar.str("lengthAdjustment", lengthAdjustment);
    ar.str("pieceAdjustment", pieceAdjustment);
    ar.str("labourAdjustment", labourAdjustment);
    ar.str("glassAdjustment", glassAdjustment);
}

void CBalanceRuleObject::serialize(CArchive& ar) {
    // The rule name comes before every other field, and only above version 74, so older rules
    // begin directly with the balance material.
    if (ar.gate(ar.versions().system > 74)) ar.str("ruleName", ruleName);
    ar.str("balanceMaterial", balanceMaterial);
    ar.str("reservedText", reservedText);
    ar.f64("minLength", minLength, NumberKind::Limit);
    ar.f64("maxLength", maxLength, NumberKind::Limit);
    ar.f64("minWeight", minWeight, NumberKind::Weight);
    ar.f64("maxWeight", maxWeight, NumberKind::Weight);
}

void CMatLowThresholdQObject::serialize(CArchive& ar) {
    const std::int32_t v = ar.versions().system;
    ar.str("type", type);
    ar.str("label", label);
    ar.f64("thickness", thickness, NumberKind::Length);
    ar.f64("frameAdjustment", frameAdjustment, NumberKind::Offset);
    ar.f64("overlap", overlap, NumberKind::Offset);
    // The mid-rail adjustment is present only above version 87 and the material list only above
    // 39, both after the three fixed measurements.
    if (ar.gate(v > 87)) ar.f64("midRailAdjustment", midRailAdjustment, NumberKind::Offset);
    serializeLists(ar, {{"materials", materials, v > 39}});
}

void CWOParamObject::serialize(CArchive& ar) {
    for (std::size_t i = 0; i < flags.size(); ++i)
        if (i < 15 || ar.gate(ar.versions().system > 1)) ar.u8("workOrderFlag", flags[i], NumberKind::Choice);
}

void CCOParamObject::serialize(CArchive& ar) {
    // All 11 flags are stored with no version check.
    for (auto& f : flags) ar.u8("cuttingOrderFlag", f, NumberKind::Choice);
}

void CSysTableObject::serialize(CArchive& ar) {
    // The three numbers and the two texts are read in this order.
    ar.f64("value1", value1, NumberKind::Unused);
    ar.f64("value2", value2, NumberKind::Unused);
    ar.f64("value3", value3, NumberKind::Unused);
    ar.str("text1", text1);
    ar.str("text2", text2);
}

}  // namespace qel
