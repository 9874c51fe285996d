#pragma once
#include <QString>

#include <cstdint>
#include <memory>
#include <optional>

#include "platform/Object.h"
#include "platform/RecordMap.h"

namespace qel {

// One colour variant of a material: the coloured variant's own code,
// description and selling price.
class CMaterialColourObject : public CObject {
    QEL_RECORD(CMaterialColourObject)
public:
    QString colourName;
    QString colourCode;
    QString description;
    double sellingPrice = 0.0;
};

// A material of the material database: a profile cut from stock bars
// (material in length) or an item counted in pieces. Read against the
// material-file version wherever it is stored.
class CMaterialObject : public CObject {
    QEL_RECORD(CMaterialObject)
public:
    std::uint16_t overrideCuttingOrder = 0;  // "Overide Material" in the editor
    std::uint16_t overrideQuarterCuts = 0;   // never cut in quarter bars
    std::uint16_t materialInPieces = 0;      // 0 in length, 1 in piece
    std::uint16_t paintSurcharge = 0;        // "Colour Surcharge"
    std::uint16_t accessory = 0;
    std::int32_t reservedInt = 0;  // kept as stored
    std::int32_t quantity = 0;     // pieces per unit
    std::int32_t markup = 0;       // percent
    double thickness = 0.0;
    double barLength = 0.0;
    double weightPerMetre = 0.0;
    double externalPerimeter = 0.0;
    double packingPerMetre = 0.0;
    double thermalPerMetre = 0.0;
    double setupCharge = 0.0;
    double rollingCharge = 0.0;
    double millFinishCostPrice = 0.0;
    double costPrice = 0.0;
    double sellingPrice = 0.0;
    double uValueGlass = 0.0;
    QString pictureName;        // icon file: picture name + ".bmp"; "-" for none
    QString code;
    QString description;
    QString surchargeCategory;  // "Sort Category" in the editor
    QString supplierCode;
    QString supplierName;
    QString materialCategory;   // "General", "Outer", ... "Hinge"
    QString unit;               // "Bar", "Metre", "Sq. Metre", "Piece"
    QString displayCategory;
    Collection<CMaterialColourObject> colours;  // counter: last colour number

    // The seven default colours, each with this material's code,
    // description and selling price, under the next colour numbers.
    void addDefaultColours();
    // A colour with this material's code, description and selling price
    // under the next colour number.
    void addColour(const QString& name);
    // What every written material carries: seven default colours when it
    // has none; "Mill" and "7016" for a material that stopped at five,
    // "7016" for one that stopped at six.
    void completeColours();

    // The icon file in the given folder, or empty when the material has no
    // picture ("-", empty, or a name that is not a bare file name).
    QString picturePath(const QString& folder) const;
    // A copy of every field and colour that also takes the picture file
    // from one folder to the other, replacing a file already there. A
    // picture that cannot be copied is passed over.
    static std::unique_ptr<CMaterialObject> copyWithPicture(const CMaterialObject& source, const QString& fromFolder,
                                                            const QString& toFolder);
};

// A material in piece is counted at one or more pieces to its unit; a
// material in length keeps no quantity of its own. The one check of the
// editor and the import.
inline bool materialQuantityValid(std::uint16_t materialInPieces, long long quantity) {
    return materialInPieces != 1 || quantity >= 1;
}

// Selling price from cost price and markup: cost x 100 / (100 - markup),
// cut to two decimals and raised by 0.01 when the third decimal is 5 or
// more. Empty for a markup of 100 or more, which has no price.
std::optional<double> sellingPriceFromCost(double costPrice, std::int32_t markup);

}  // namespace qel
