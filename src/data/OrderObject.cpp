/*
 * Stores an order through the archive and copies an order under a new number. serialize goes
 * through the customer data, the material lists, the report parameters and each family's item
 * list, each list as a counter and a map. Later fields sit behind tests on the order-file version,
 * not the system version. copyOrder starts from a member-wise copy of the order, then puts in a
 * copy of each design item made for the new order number.
 */
#include "data/OrderObject.h"

#include "platform/FileVersions.h"
#include "platform/Archive.h"

namespace qel {

void COrderObject::serialize(CArchive& ar) {
    const std::int32_t v = ar.versions().order;
    // The design items are taken first, and their counter comes after their map. Every other list
    // has its counter taken before its map.
    ar.map("designItems", designItems.map);
    ar.i32("lastDesignItemNumber", designItems.counter, NumberKind::Unused);
    ar.str("customerName", customerName);
    ar.str("customerAddress", customerAddress);
    ar.str("telephone", telephone);
    ar.str("orderDate", orderDate);
    ar.str("customerNote", customerNote);
    ar.str("supplierNote", supplierNote);
    ar.str("orderReference", orderReference);
    if (ar.gate(v > 3)) ar.str("reportNote", reportNote);
    ar.i32("lastAdditionalInLength", additionalInLength.counter, NumberKind::Unused);
    ar.i32("lastAdditionalInPiece", additionalInPiece.counter, NumberKind::Unused);
    if (ar.gate(v > 2)) {
        ar.i32("lastExternalMaterial", externalMaterials.counter, NumberKind::Unused);
        ar.map("externalMaterials", externalMaterials.map);
    }
    // Its lines keep their length in `quantity` (data/OrderAdditional.h).
    ar.map("additionalInLength", additionalInLength.map, NumberKind::Length);
    ar.map("additionalInPiece", additionalInPiece.map);
    if (ar.gate(v > 4)) {
        ar.str("quarterCut", quarterCut);
        ar.str("dualColour", dualColour);
        ar.str("additionalDiscount", additionalDiscount);
        ar.str("lengthPriceAdjustment", lengthPriceAdjustment);
        ar.str("useSupplierCode", useSupplierCode);
        ar.str("piecePriceAdjustment", piecePriceAdjustment);
        ar.str("labourPriceAdjustment", labourPriceAdjustment);
        ar.str("glassPriceAdjustment", glassPriceAdjustment);
        ar.str("customerType", customerType);
        ar.str("pricePercent", pricePercent);
        ar.str("overallColour", overallColour);
        ar.i32("reportFlag1", reportFlag1, NumberKind::Choice);
        ar.i32("reportFlag2", reportFlag2, NumberKind::Choice);
        ar.i32("colourOverride", colourOverride, NumberKind::Choice);
        ar.i32("quotationFiltering", quotationFiltering, NumberKind::Choice);
        ar.i32("parametersNotYetSet", parametersNotYetSet, NumberKind::Choice);
        ar.i32("reservedInt", reservedInt, NumberKind::Unused);
    }
    if (ar.gate(v > 22)) ar.str("replacementMaterial", replacementMaterial);
    // Each family list sits behind its own version test: folding doors above 8, sliders above 11,
    // patio above 21, vertical sliders above 13. As the calls stand, the patio list is taken
    // before the vertical sliders.
    if (ar.gate(v > 8)) {
        ar.i32("lastFoldingDoorItem", foldingDoorItems.counter, NumberKind::Unused);
        ar.map("foldingDoorItems", foldingDoorItems.map);
    }
    if (ar.gate(v > 11)) {
        ar.i32("lastSliderItem", sliderItems.counter, NumberKind::Unused);
        ar.map("sliderItems", sliderItems.map);
    }
    if (ar.gate(v > 21)) {
        ar.i32("lastPatioItem", patioItems.counter, NumberKind::Unused);
        ar.map("patioItems", patioItems.map);
    }
    if (ar.gate(v > 13)) {
        ar.i32("lastVerticalSliderItem", verticalSliderItems.counter, NumberKind::Unused);
        ar.map("verticalSliderItems", verticalSliderItems.map);
    }
    // The two paint figures go through as doubles with their own number kinds (price and rate).
    // All the other report parameters are strings or choice integers.
    if (ar.gate(v > 9)) {
        ar.f64("minimumPaintCharge", minimumPaintCharge, NumberKind::Price);
        ar.f64("paintFractionApplied", paintFractionApplied, NumberKind::Rate);
    }
    if (ar.gate(v > 12)) ar.str("status", status);
}

std::unique_ptr<COrderObject> copyOrder(const COrderObject& source, const QString& newOrderNumber,
                                        const QString& sourceFolder, const QString& targetFolder) {
    // The copy constructor takes every field and list first, including the design items, their
    // counter and the material lists.
    auto copy = std::make_unique<COrderObject>(source);
    // The design items again, each under the same key with its pictures
    // renamed for the new order.
    source.designItems.map.forEachRecord([&](const QString& key, const CT9Object& item) {
        // Each design item copy is made from the new number and both folders. It goes in under the
        // source key, so item keys match the source order.
        copy->designItems.map.insert(key, copyDesignItem(item, newOrderNumber, sourceFolder, false, targetFolder));
    });
    return copy;
}

}  // namespace qel
