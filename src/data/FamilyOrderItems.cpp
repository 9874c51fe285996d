/*
 * Reads and writes the order items of the folding door, sliding, patio and vertical slider
 * families through a CArchive. Each family's serialize() calls the shared helpers on
 * CFamilyOrderItem in its own fixed order, and that order is the file layout, so moving any call
 * breaks reading older files. Fields added later are gated on the archive's order version; when a
 * gate is false, the member keeps the value it already had.
 */
#include "data/FamilyOrderItems.h"

#include "platform/FileVersions.h"
#include "platform/Archive.h"

namespace qel {

void CFamilyOrderItem::serializeColour(CArchive& ar) {
    // When storing, an empty colour is written as "White". When loading, an empty value that is
    // read back also becomes "White", so colour is never left empty after either direction.
    QString c = colour.isEmpty() ? QStringLiteral("White") : colour;
    ar.str("colour", c);
    if (ar.isLoading()) colour = c.isEmpty() ? QStringLiteral("White") : c;
}

void CFamilyOrderItem::serializeQuestionMaps(CArchive& ar) {
    ar.map("inPieceQuestions", inPieceQuestions.map);
    ar.map("inLengthQuestions", inLengthQuestions.map);
}

void CFamilyOrderItem::serializeCountersAndSize(CArchive& ar) {
    // Only the collections' counters go here, ahead of width and height; the question maps
    // themselves come last, through serializeQuestionMaps.
    ar.i32("lastInPieceQuestion", inPieceQuestions.counter, NumberKind::Unused);
    ar.i32("lastInLengthQuestion", inLengthQuestions.counter, NumberKind::Unused);
    ar.i32("width", width, NumberKind::Length);
    ar.i32("height", height, NumberKind::Length);
}

void CFamilyOrderItem::serializeCill(CArchive& ar) {
    ar.i32("cillThickness", cillThickness, NumberKind::Length);
    ar.str("cillMaterial", cillMaterial);
    ar.f64("cillWidthAddition", cillWidthAddition, NumberKind::Offset);
}

void CFoldingDoorOrderObject::serialize(CArchive& ar) {
    const std::int32_t v = ar.versions().order;
    ar.i32("overrideDefault", overrideDefault, NumberKind::Choice);
    ar.u16("reservedWord", reservedWord, NumberKind::Unused);
    serializeCountersAndSize(ar);
    ar.i32("reservedInt1", reservedInt1, NumberKind::Unused);
    ar.i32("bottomRail", bottomRail, NumberKind::Length);
    ar.i32("midRail", midRail, NumberKind::Length);
    ar.i32("quantity", quantity, NumberKind::Quantity);
    ar.i32("topRail", topRail, NumberKind::Length);
    ar.i32("labour", labour, NumberKind::Price);
    ar.i32("reservedInt2", reservedInt2, NumberKind::Unused);
    ar.i32("reservedInt3", reservedInt3, NumberKind::Unused);
    // Handle and hinge colours are included only for order versions above 24.
    serializeTexts(ar, 24);
    ar.str("outerCutting", outerCutting);
    serializeCill(ar);
    // These two fields exist only from order version 11 on, and additionalLabour only from version
    // 20 on.
    if (ar.gate(v > 10)) {
        ar.f64("midRailFromBottom", midRailFromBottom, NumberKind::Offset);
        ar.str("midRailChoice", midRailChoice);
    }
    if (ar.gate(v > 19)) ar.f64("additionalLabour", additionalLabour, NumberKind::Price);
    ar.map("answers1", answers1);
    ar.map("answers2", answers2);
    serializeQuestionMaps(ar);
}

void CFamilyOrderItem::serializeTexts(CArchive& ar, std::int32_t hardwareColoursAfter) {
    ar.str("additionalNotes", additionalNotes);
    ar.str("systemName", systemName);
    ar.str("reservedText1", reservedText1);
    ar.str("reference", reference);
    ar.str("doorGlass", doorGlass);
    ar.str("styleCode", styleCode);
    ar.str("reservedText2", reservedText2);
    serializeColour(ar);
    // Each caller passes its own threshold. For example, a patio item passes 26, so a file of
    // order version 26 has no handle or hinge colour, and both keep their current values on load.
    if (ar.gate(ar.versions().order > hardwareColoursAfter)) {
        ar.str("handleColour", handleColour);
        ar.str("hingeColour", hingeColour);
    }
    ar.str("reservedText3", reservedText3);
}

void CSlidingOrderItem::serializeSliding(CArchive& ar, std::int32_t colourVersion) {
    const std::int32_t v = ar.versions().order;
    ar.i32("overrideDefault", overrideDefault, NumberKind::Choice);
    ar.u16("reservedWord", reservedWord, NumberKind::Unused);
    serializeCountersAndSize(ar);
    ar.i32("bottomRail", bottomRail, NumberKind::Length);
    ar.i32("quantity", quantity, NumberKind::Quantity);
    ar.i32("topRail", topRail, NumberKind::Length);
    ar.i32("labour", labour, NumberKind::Price);
    serializeTexts(ar, colourVersion);
    serializeCill(ar);
    // Each array holds kMullions (9) doubles, and the count comes from the array itself. Positions
    // are present from version 15 and widths from version 16.
    if (ar.gate(v > 14)) ar.f64s("mullionPositions", mullionPositions.data(), mullionPositions.size(), NumberKind::Offset);
    if (ar.gate(v > 15)) ar.f64s("sectionWidths", sectionWidths.data(), sectionWidths.size(), NumberKind::Length);
    if (ar.gate(v > 19)) ar.f64("additionalLabour", additionalLabour, NumberKind::Price);
    // For sliding items, outerAnswers comes before the general and vent maps. The vertical slider
    // stores it after them, so the two layouts cannot be merged.
    if (ar.gate(v > 17)) ar.map("outerAnswers", outerAnswers);
    ar.map("generalAnswers", generalAnswers);
    ar.map("ventAnswers", ventAnswers);
    serializeQuestionMaps(ar);
}

// Secondary glazing items have handle and hinge colours from order version 29, and patio items
// from version 27.
void CSecGlzOrderObject::serialize(CArchive& ar) { serializeSliding(ar, 28); }

void CPatioOrderObject::serialize(CArchive& ar) { serializeSliding(ar, 26); }

void CVerSldrOrderObject::serialize(CArchive& ar) {
    const std::int32_t v = ar.versions().order;
    ar.i32("overrideDefault", overrideDefault, NumberKind::Choice);
    ar.u16("reservedWord", reservedWord, NumberKind::Unused);
    // equalGlass sits before the counters and size, and only from version 17 on; glassWeight below
    // is present only from version 33.
    if (ar.gate(v > 16)) ar.u16("equalGlass", equalGlass, NumberKind::Choice);
    serializeCountersAndSize(ar);
    ar.i32("drop", drop, NumberKind::Length);
    ar.i32("reservedInt1", reservedInt1, NumberKind::Unused);
    ar.i32("quantity", quantity, NumberKind::Quantity);
    ar.i32("reservedInt2", reservedInt2, NumberKind::Unused);
    ar.i32("labour", labour, NumberKind::Price);
    serializeTexts(ar, 28);
    serializeCill(ar);
    if (ar.gate(v > 19)) ar.f64("additionalLabour", additionalLabour, NumberKind::Price);
    if (ar.gate(v > 32)) ar.f64("glassWeight", glassWeight, NumberKind::Weight);
    ar.map("generalAnswers", generalAnswers);
    ar.map("ventAnswers", ventAnswers);
    if (ar.gate(v > 18)) ar.map("outerAnswers", outerAnswers);
    serializeQuestionMaps(ar);
}

}  // namespace qel
