#pragma once
#include <QString>

#include <cstdint>
#include <memory>

#include "data/FamilyOrderItems.h"
#include "data/OrderMaterialObject.h"
#include "data/T9Object.h"
#include "platform/Object.h"
#include "platform/RecordMap.h"

namespace qel {

// One order: customer and reference data, report parameters, the items of
// every family and the order's own material lists.
class COrderObject : public CObject {
    QEL_RECORD(COrderObject)
public:
    QString customerAddress;
    QString customerName;
    QString telephone;
    QString customerNote;
    QString supplierNote;
    QString orderReference;
    QString orderDate;  // "%d-%b-%Y"
    QString reportNote;
    QString status = QStringLiteral("Quotation");

    Collection<CT9Object> designItems;
    Collection<CFoldingDoorOrderObject> foldingDoorItems;
    Collection<CSecGlzOrderObject> sliderItems;
    Collection<CPatioOrderObject> patioItems;
    Collection<CVerSldrOrderObject> verticalSliderItems;
    MaterialList additionalInLength;
    MaterialList additionalInPiece;
    MaterialList externalMaterials;

    // Report parameters.
    QString quarterCut;
    QString dualColour;
    QString additionalDiscount;
    QString lengthPriceAdjustment;
    QString useSupplierCode;
    QString piecePriceAdjustment;
    QString labourPriceAdjustment;
    QString glassPriceAdjustment;
    QString customerType;
    QString pricePercent;
    QString overallColour;
    QString replacementMaterial = QStringLiteral("NO");
    std::int32_t reportFlag1 = 0, reportFlag2 = 0;
    std::int32_t colourOverride = 0;
    std::int32_t quotationFiltering = 0;
    std::int32_t parametersNotYetSet = 1;
    std::int32_t reservedInt = 0;
    double minimumPaintCharge = 0.0;
    double paintFractionApplied = 0.0;
};

// The order copied under a new order number: every field and list, each
// design item with its pictures renamed for the new number and copied from
// sourceFolder to targetFolder (sourceFolder when empty).
std::unique_ptr<COrderObject> copyOrder(const COrderObject& source, const QString& newOrderNumber,
                                        const QString& sourceFolder, const QString& targetFolder = QString());

}  // namespace qel
