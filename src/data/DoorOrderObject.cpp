#include "data/DoorOrderObject.h"

#include "platform/FileVersions.h"
#include "platform/Archive.h"

namespace qel {

QEL_REGISTER_RECORD(CDoorOrderObject)

namespace {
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
    leafFields(*this, [&](const std::int32_t& v) { out[i++] = v; });
}

void DoorLeafBars::fromInts(const std::int32_t* in) {
    std::size_t i = 0;
    leafFields(*this, [&](std::int32_t& v) { v = in[i++]; });
}

void CDoorOrderObject::serialize(CArchive& ar) {
    const std::int32_t v = ar.versions().order;
    ar.i32("unequalDoor", unequalDoor);
    ar.i32("overrideMidRail", overrideMidRail);
    ar.i32("overrideDefault", overrideDefault);
    ar.u16("doorType", doorType);
    ar.i32("lastInPieceQuestion", inPieceQuestions.counter);
    ar.i32("lastInLengthQuestion", inLengthQuestions.counter);
    ar.i32("width", width);
    ar.i32("height", height);
    ar.i32("widthFromLeft", widthFromLeft);
    ar.i32("midRailFromBottom", midRailFromBottom);
    ar.i32("verticalSectionsRight", verticalSectionsRight);
    ar.i32("verticalSectionsLeft", verticalSectionsLeft);
    ar.i32("horizontalSectionsBottom", horizontalSectionsBottom);
    ar.i32("horizontalSectionsTop", horizontalSectionsTop);
    ar.i32("bottomRail", bottomRail);
    ar.i32("midRail", midRail);
    ar.i32("quantity", quantity);
    ar.i32("topRail", topRail);
    ar.i32("labour", labour);
    ar.i32("midRailInDoor", midRailInDoor);
    ar.i32("midRailFromFrame", midRailFromFrame);
    ar.i32("hingeStile", hingeStile);
    ar.i32("lockStile", lockStile);
    ar.i32("strikeStile", strikeStile);
    ar.i32("horizontalBarSize", horizontalBarSize);
    ar.i32("verticalBarSize", verticalBarSize);
    ar.i32("topOverlap", topOverlap);
    ar.i32("bottomOverlap", bottomOverlap);
    ar.i32("leftOverlap", leftOverlap);
    ar.i32("rightOverlap", rightOverlap);
    ar.i32("leafOverlap", leafOverlap);

    // Both leaf tables, 44 ints (the same bytes in every version).
    std::int32_t leaves[2 * DoorLeafBars::kInts];
    if (ar.isStoring()) {
        leftLeaf.toInts(leaves);
        rightLeaf.toInts(leaves + DoorLeafBars::kInts);
    }
    ar.i32s("leafBars", leaves, 2 * DoorLeafBars::kInts);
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
    if (ar.gate(v > 25)) {
        ar.str("handleColour", handleColour);
        ar.str("hingeColour", hingeColour);
    }
    if (ar.gate(v > 7)) {
        ar.str("lowThresholdType", lowThresholdType);
        ar.f64("frameThickness", frameThickness);
        ar.f64("frameAdjustment", frameAdjustment);
        ar.f64("bottomOverlapCopy", bottomOverlapCopy);
    }
    ar.map("generalAnswers", generalAnswers);
    ar.map("doorAnswers", doorAnswers);
    ar.map("inPieceQuestions", inPieceQuestions.map);
    ar.map("inLengthQuestions", inLengthQuestions.map);
}

}  // namespace qel
