/*
 * Stores materials and their colour variants through the archive, with fields gated by the
 * material-file version the archive carries, and fills in units on loading and colours when
 * storing or reading old files. It also copies a material together with its picture file between
 * folders, and works out a selling price from cost and markup, rounded to cents on the third
 * decimal.
 */
#include "data/MaterialObject.h"

#include <cmath>

#include "data/DefaultColours.h"
#include "data/PictureFile.h"
#include "platform/FileVersions.h"
#include "platform/Archive.h"

namespace qel {

void CMaterialColourObject::serialize(CArchive& ar) {
    ar.str("colourName", colourName);
    ar.str("colourCode", colourCode);
    ar.str("description", description);
    ar.f64("sellingPrice", sellingPrice, NumberKind::Price);
}

// The new colour takes the material's code, description and selling price as they are at this
// call.
void CMaterialObject::addColour(const QString& name) {
    auto c = std::make_unique<CMaterialColourObject>();
    c->colourName = name;
    c->colourCode = code;
    c->description = description;
    c->sellingPrice = sellingPrice;
    colours.add(std::move(c));
}

void CMaterialObject::addDefaultColours() {
    for (const char* name : kDefaultColourNames) addColour(QString::fromLatin1(name));
}

// A counter below 1 means the material has no colours yet, so it gets the default set; a counter
// of 5 or 6 gets the colours named here, and other counts are left as they are.
void CMaterialObject::completeColours() {
    if (colours.counter < 1) {
        addDefaultColours();
        return;
    }
    if (colours.counter == 5) addColour(QStringLiteral("Mill"));
    if (colours.counter == 6) addColour(QStringLiteral("7016"));
}

void CMaterialObject::serialize(CArchive& ar) {
    // The material-file version, not the document's own; e.g. rollingCharge is read only when v >
    // 8, so files of version 8 and earlier keep the field's current value.
    const std::int32_t v = ar.versions().material;
    ar.u16("overrideCuttingOrder", overrideCuttingOrder, NumberKind::Choice);
    ar.u16("overrideQuarterCuts", overrideQuarterCuts, NumberKind::Choice);
    ar.u16("materialInPieces", materialInPieces, NumberKind::Choice);
    if (ar.gate(v > 2)) ar.u16("paintSurcharge", paintSurcharge, NumberKind::Choice);
    if (ar.gate(v > 3)) ar.u16("accessory", accessory, NumberKind::Choice);
    ar.i32("reservedInt", reservedInt, NumberKind::Unused);
    ar.i32("quantity", quantity, NumberKind::Pieces);
    ar.i32("markup", markup, NumberKind::Rate);
    ar.f64("thickness", thickness, NumberKind::Length);
    ar.f64("barLength", barLength, NumberKind::StockLength);
    ar.f64("weightPerMetre", weightPerMetre, NumberKind::Weight);
    ar.f64("externalPerimeter", externalPerimeter, NumberKind::Unused);
    ar.f64("packingPerMetre", packingPerMetre, NumberKind::Unused);
    ar.f64("thermalPerMetre", thermalPerMetre, NumberKind::UValue);
    ar.f64("setupCharge", setupCharge, NumberKind::Price);
    if (ar.gate(v > 8)) ar.f64("rollingCharge", rollingCharge, NumberKind::Price);
    ar.f64("millFinishCostPrice", millFinishCostPrice, NumberKind::Price);
    ar.f64("costPrice", costPrice, NumberKind::Price);
    ar.f64("sellingPrice", sellingPrice, NumberKind::Price);
    ar.str("pictureName", pictureName);
    ar.str("code", code);
    ar.str("description", description);
    ar.str("surchargeCategory", surchargeCategory);
    ar.str("supplierCode", supplierCode);
    ar.str("supplierName", supplierName);
    ar.str("materialCategory", materialCategory);
    if (ar.gate(v > 1)) ar.str("unit", unit);
    // An empty unit is derived from materialInPieces: 1 gives "Piece", 0 gives "Bar", and any
    // other value leaves it empty.
    if (ar.isLoading() && unit.isEmpty()) {
        // Files from before the unit, and materials saved without one.
        if (materialInPieces == 1)
            unit = QStringLiteral("Piece");
        else if (materialInPieces == 0)
            unit = QStringLiteral("Bar");
    }
    if (ar.gate(v > 7)) ar.str("displayCategory", displayCategory);
    if (ar.gate(v > 5)) ar.f64("uValueGlass", uValueGlass, NumberKind::UValue);
    // Only on storing, and not when the archive inspects, so the file gets the completed colour
    // list while loading keeps the colours as read.
    if (ar.isStoring() && !ar.inspects()) completeColours();
    // For v of 4 or less the defaults are added on every pass, loading or storing, to whatever
    // colours the material already holds.
    if (ar.gate(v > 4)) {
        ar.i32("lastColourNumber", colours.counter, NumberKind::Unused);
        ar.map("colours", colours.map);
    } else {
        // Files from before colours: every material gets the defaults.
        addDefaultColours();
    }
}

QString CMaterialObject::picturePath(const QString& folder) const {
    // "-" means no picture, which makes copyWithPicture skip the file copy.
    if (pictureName == QLatin1String("-")) return {};
    return pictureFile(folder, pictureName);
}

std::unique_ptr<CMaterialObject> CMaterialObject::copyWithPicture(const CMaterialObject& source,
                                                                  const QString& fromFolder,
                                                                  const QString& toFolder) {
    auto copy = std::make_unique<CMaterialObject>(source);
    const QString from = source.picturePath(fromFolder);
    const QString to = source.picturePath(toFolder);
    // The result of copyFileReplacing is not checked, so the record copy is returned even when the
    // picture could not be copied.
    if (!from.isEmpty() && !to.isEmpty()) copyFileReplacing(from, to);
    return copy;
}

std::optional<double> sellingPriceFromCost(double costPrice, std::int32_t markup) {
    // A markup of 100 or more would divide by zero or flip the sign, so no price is given; a
    // negative markup gives a price below cost.
    if (markup >= 100) return std::nullopt;
    const double price = costPrice * 100.0 / (100.0 - markup);
    if (!std::isfinite(price)) return std::nullopt;
    // Work in whole thousandths, after taking off the binary representation
    // error (0.29 is 0.28999... in a double and must not lose a cent).
    const double thousandths = std::trunc(std::round(price * 1e6) / 1e3);
    const double hundredths = std::trunc(thousandths / 10.0);
    const double third = thousandths - hundredths * 10.0;
    return (hundredths + (third >= 5.0 ? 1.0 : 0.0)) / 100.0;
}

}  // namespace qel
