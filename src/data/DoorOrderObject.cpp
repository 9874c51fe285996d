/*
 * Reads and writes a door placed in a design item, against the order file's version held by the
 * archive. Scalar fields come first, then both leaf tables as one block of 44 ints, then the
 * texts, the version-gated fields and finally the answer and question maps. DoorLeafBars packs and
 * unpacks its 22 ints through one shared field walk, so the packing order and the unpacking order
 * cannot drift apart.
 */
#include "data/DoorOrderObject.h"

#include "platform/FileVersions.h"
#include "platform/Archive.h"

namespace qel {

namespace {
// Visits the fields in file order: three counts, 4 + 4 + 5 + 5 bar offsets, then the reserved int,
// 22 in all, matching kInts.
template <class Leaf, class F>
void leafFields(Leaf& l, F&& f) {
    f(l.verticalCount);
    f(l.horizontalCount);
    f(l.midRailIndex);
    for (auto& v : l.verticalFromFrame) f(v);
    for (auto& v : l.verticalInDoor) f(v);
    for (auto& v : l.horizontalFromFrame) f(v);
    for (auto& v : l.horizontalInDoor) f(v);
    f(l.reserved);
}
}  // namespace

void DoorLeafBars::toInts(std::int32_t* out) const {
    std::size_t i = 0;
    // out must have room for kInts values; the lambda writes them one after another.
    leafFields(*this, [&](const std::int32_t& v) { out[i++] = v; });
}

void DoorLeafBars::fromInts(const std::int32_t* in) {
    std::size_t i = 0;
    // in must hold kInts values; each field is assigned in the same order toInts wrote it.
    leafFields(*this, [&](std::int32_t& v) { v = in[i++]; });
}

void CDoorOrderObject::serialize(CArchive& ar) {
    const std::int32_t v = ar.versions().order;
    ar.i32("unequalDoor", unequalDoor, NumberKind::Choice);
    ar.i32("overrideMidRail", overrideMidRail, NumberKind::Choice);
    ar.i32("overrideDefault", overrideDefault, NumberKind::Choice);
    ar.u16("doorType", doorType, NumberKind::Choice);
    // The question counters are written here, well before the maps they number, which come last.
    ar.i32("lastInPieceQuestion", inPieceQuestions.counter, NumberKind::Unused);
    ar.i32("lastInLengthQuestion", inLengthQuestions.counter, NumberKind::Unused);
    ar.i32("width", width, NumberKind::Length);
    ar.i32("height", height, NumberKind::Length);
    ar.i32("widthFromLeft", widthFromLeft, NumberKind::Offset);
    ar.i32("midRailFromBottom", midRailFromBottom, NumberKind::Offset);
    ar.i32("verticalSectionsRight", verticalSectionsRight, NumberKind::Quantity);
    ar.i32("verticalSectionsLeft", verticalSectionsLeft, NumberKind::Quantity);
    ar.i32("horizontalSectionsBottom", horizontalSectionsBottom, NumberKind::Quantity);
    ar.i32("horizontalSectionsTop", horizontalSectionsTop, NumberKind::Quantity);
    ar.i32("bottomRail", bottomRail, NumberKind::Length);
    ar.i32("midRail", midRail, NumberKind::Length);
    ar.i32("quantity", quantity, NumberKind::Quantity);
    ar.i32("topRail", topRail, NumberKind::Length);
    ar.i32("labour", labour, NumberKind::Price);
    ar.i32("midRailInDoor", midRailInDoor, NumberKind::Length);
    ar.i32("midRailFromFrame", midRailFromFrame, NumberKind::Offset);
    ar.i32("hingeStile", hingeStile, NumberKind::Length);
    ar.i32("lockStile", lockStile, NumberKind::Length);
    ar.i32("strikeStile", strikeStile, NumberKind::Length);
    ar.i32("horizontalBarSize", horizontalBarSize, NumberKind::Length);
    ar.i32("verticalBarSize", verticalBarSize, NumberKind::Length);
    ar.i32("topOverlap", topOverlap, NumberKind::Offset);
    ar.i32("bottomOverlap", bottomOverlap, NumberKind::Offset);
    ar.i32("leftOverlap", leftOverlap, NumberKind::Offset);
    ar.i32("rightOverlap", rightOverlap, NumberKind::Offset);
    ar.i32("leafOverlap", leafOverlap, NumberKind::Offset);

    // Both leaf tables, 44 ints (the same bytes in every version).
    std::int32_t leaves[2 * DoorLeafBars::kInts];
    // One buffer serves both directions: storing fills it before the single i32s call, and loading
    // unpacks it afterwards. The left leaf takes the first 22 ints and the right leaf the next 22.
    if (ar.isStoring()) {
        leftLeaf.toInts(leaves);
        rightLeaf.toInts(leaves + DoorLeafBars::kInts);
    }
    ar.i32s("leafBars", leaves, 2 * DoorLeafBars::kInts, NumberKind::Offset);
    if (ar.isLoading()) {
        leftLeaf.fromInts(leaves);
        rightLeaf.fromInts(leaves + DoorLeafBars::kInts);
    }

    ar.str("additionalNotes", additionalNotes);
    ar.str("systemName", systemName);
    ar.str("doorNumber", doorNumber);
    ar.str("reservedText", reservedText);
    ar.str("doorGlass", doorGlass);
    ar.str("doorTypeText", doorTypeText);
    ar.str("fixType", fixType);
    ar.str("colour", colour);
    // Files at version 25 or below carry no handle or hinge colours, so loading one keeps the
    // current values, "Default" for a fresh record.
    if (ar.gate(v > 25)) {
        ar.str("handleColour", handleColour);
        ar.str("hingeColour", hingeColour);
    }
    // These four fields exist from version 8 on.
    if (ar.gate(v > 7)) {
        ar.str("lowThresholdType", lowThresholdType);
        ar.f64("frameThickness", frameThickness, NumberKind::Length);
        ar.f64("frameAdjustment", frameAdjustment, NumberKind::Offset);
        ar.f64("bottomOverlapCopy", bottomOverlapCopy, NumberKind::Offset);
    }
    ar.map("generalAnswers", generalAnswers);
    ar.map("doorAnswers", doorAnswers);
    ar.map("inPieceQuestions", inPieceQuestions.map);
    ar.map("inLengthQuestions", inLengthQuestions.map);
}

}  // namespace qel
