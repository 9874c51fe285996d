/*
 * Reads and writes the rule records of the system file and their categories through the archive.
 * Each category holds its rules as a list, and each rule holds material lists. The first two
 * classes store a list's counter and map by hand; the others hand their lists to serializeLists
 * under a name. Newer fields sit behind tests on the system-file version.
 */
#include "data/Rules.h"

#include "data/MemberBlocks.h"
#include "platform/FileVersions.h"
#include "platform/Archive.h"

namespace qel {

void CRuleObject::serialize(CArchive& ar) {
    const std::int32_t v = ar.versions().system;
    ar.u16("widthOrHeight", widthOrHeight, NumberKind::Choice);
    ar.i32("rangeMin", rangeMin, NumberKind::Limit);
    ar.i32("rangeMax", rangeMax, NumberKind::Limit);
    // The materials counter is taken here, before type and the weight fields, while the materials
    // map comes last at the end of the method.
    ar.i32("materialsCounter", materials.counter, NumberKind::Unused);
    ar.str("type", type);
    // maxWeight and maxHeight are present only behind a system-version test above 12.
    if (ar.gate(v > 12)) {
        ar.f64("maxWeight", maxWeight, NumberKind::Weight);
        ar.i32("maxHeight", maxHeight, NumberKind::Limit);
    }
    ar.map("materials", materials.map);
}

void CRuleCategoryObject::serialize(CArchive& ar) {
    ar.str("name", name);
    ar.str("notes", notes);
    ar.i32("rulesCounter", rules.counter, NumberKind::Unused);
    ar.u8("outerRules", outerRules, NumberKind::Choice);
    // singleRuleSelect sits behind a version test above 52, between outerRules and the rules map.
    if (ar.gate(ar.versions().system > 52)) ar.u8("singleRuleSelect", singleRuleSelect, NumberKind::Choice);
    ar.map("rules", rules.map);
}

void CLenAdjRuleObject::serialize(CArchive& ar) {
    ar.str("type", type);
    ar.f64("multiplyBy", multiplyBy, NumberKind::Quantity);
    // No counter is written by hand here; the materials list goes to serializeLists under its
    // name.
    serializeLists(ar, {{"materials", materials}});
}

void CLenAdjRuleCatgObject::serialize(CArchive& ar) {
    ar.str("name", name);
    ar.str("notes", notes);
    serializeLists(ar, {{"rules", rules}});
}

void CMatRuleObject::serialize(CArchive& ar) {
    const std::int32_t v = ar.versions().system;
    ar.str("name", name);
    // available has a later version test (above 86) than the four limit fields (above 77), yet it
    // is taken before them.
    if (ar.gate(v > 86)) ar.i32("available", available, NumberKind::Choice);
    if (ar.gate(v > 77)) {
        ar.i32("minWidth", minWidth, NumberKind::Limit);
        ar.i32("reservedInt1", reservedInt1, NumberKind::Unused);
        ar.i32("minHeight", minHeight, NumberKind::Limit);
        ar.i32("reservedInt2", reservedInt2, NumberKind::Unused);
    }
    serializeLists(ar, {{"inLength", inLength}, {"inPiece", inPiece}});
}

void CMatRuleCategoryObject::serialize(CArchive& ar) {
    ar.str("name", name);
    ar.str("reservedText1", reservedText1);
    ar.str("reservedText2", reservedText2);
    serializeLists(ar, {{"rules", rules}});
}

void CGlassRuleObject::serialize(CArchive& ar) {
    ar.str("materialCode", materialCode);
    // A glass rule's four lists, for width and for height, each in length and in piece, go to
    // serializeLists in one call.
    serializeLists(ar, {{"widthInLength", widthInLength},
                        {"widthInPiece", widthInPiece},
                        {"heightInLength", heightInLength},
                        {"heightInPiece", heightInPiece}});
}

void CGlassRuleCategoryObject::serialize(CArchive& ar) {
    ar.str("name", name);
    ar.str("notes", notes);
    serializeLists(ar, {{"rules", rules}});
}

}  // namespace qel
