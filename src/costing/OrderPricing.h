#pragma once
#include <QString>
#include <vector>

#include "costing/TakeoffSink.h"

namespace qel {

class Problems;
class TakeoffServices;

// How an order's packed accumulators are priced.
struct PriceSettings {
    bool quarterCut = true;  // the report's quarter-cut answer is "YES"
    double lengthAdjustment = 0;
    double pieceAdjustment = 0;
    double labourAdjustment = 0;
    double glassAdjustment = 0;
    bool dualColour = false;
    bool colourOverride = false;
    QString overrideColour;
    double minimumPaintCharge = 0;  // only with the override on
    double paintFraction = 0;
};

// One priced line of a whole-order list. Material lines point at the
// accumulator's record (valid while the accumulators live).
struct PricedRow {
    QString key;
    const ColouredMaterialFields* material = nullptr;
    QString description;
    double quantity = 0;
    QString unit;
    double unitPrice = 0;
    double linePrice = 0;
};

// The priced list of an order, without a document: what the quotation
// writes and what the sales report's order price is.
struct PricedOrder {
    std::vector<PricedRow> profiles;     // length materials, accessory flag 0
    std::vector<PricedRow> accessories;  // length materials with the flag, then pieces
    std::vector<PricedRow> labour;
    std::vector<PricedRow> glass;
    double profilesTotal = 0;  // the profiles alone
    double setupCharge = 0;    // adjusted; 0 unless above half a cent
    double rollingCharge = 0;
    double minimumPaint = 0;
    double lengthMaterials = 0;  // profiles, charges and minimum paint
    double accessoriesTotal = 0;
    double materialTotal = 0;  // lengthMaterials + accessoriesTotal
    double labourTotal = 0;
    double glassTotal = 0;
    double grand = 0;  // the three totals, each rounded to the cent, summed
    bool close = false;  // a material without a bar length
};

PricedOrder priceOrder(const WorkingCollections& acc, const TakeoffServices& services, const PriceSettings& settings,
                       Problems& messages);

// Totals are rounded as "%.2f" prints them.
double roundedCents(double v);

// A glass record's chargeable area: each pane at least the record's minimum.
double chargeableArea(const CGlassStorageObject& g);

}  // namespace qel
