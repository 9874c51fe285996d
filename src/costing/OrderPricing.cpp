/*
 * Prices an order's whole accumulators as the quotation lists them. Length materials selected with
 * accessory value 0 become the profile rows. Dual-colour setup and rolling charges and any RAL
 * minimum paint charge are added to them to make the length-materials figure. Accessory-flagged
 * length materials and then piece materials follow as accessory rows, then labour and glass, each
 * line under its own percentage adjustment. lengthRows serves both length passes and adds charges
 * only when asked.
 */
#include "costing/OrderPricing.h"

#include <algorithm>

#include "costing/BarSizing.h"
#include "costing/Pricing.h"
#include "data/MaterialObject.h"
#include "platform/CLocale.h"
#include "platform/Problems.h"
#include "takeoff/TakeoffServices.h"

namespace qel {

// The value is formatted with two decimals and read back, so the total is exactly what "%.2f"
// prints; for example, 3.14159 becomes 3.14.
double roundedCents(double v) { return readNumber(cFormat("%.2f", v)); }

double chargeableArea(const CGlassStorageObject& g) {
    double area = 0;
    for (const GlassPane& pane : g.panes)
        area += double(pane.quantity) * std::max(double(pane.width) * double(pane.height) / 1e6, g.largestValue);
    return area;
}

namespace {

// Returns the sum of the line prices of the rows it appends, in SortLengthMaterial's key order.
// usableBarLength may set out.close for a material it cannot size.
double lengthRows(const CuttingMap& lengths, std::int32_t accessory, double adjustment, const PriceSettings& s,
                  Problems& messages, PricedOrder& out, std::vector<PricedRow>& rows, bool charges) {
    double sum = 0;
    for (const QString& key : SortLengthMaterial(lengths, accessory)) {
        const CCuttingObject* m = lengths.get(key);
        // Keys with no record or no cuts add no row, no sum and no charge.
        if (!m || m->cuts.empty()) continue;
        const std::int32_t bar = usableBarLength(*m, messages, out.close);
        const double bars = chargedBars(m->cuts, bar, {m->overrideQuarterCuts != 0, s.quarterCut});
        QString unit = m->unit;
        // A paint surcharge is marked by a trailing '*' on the unit, added once. The same mark
        // decides below whether dual-colour charges apply.
        if (m->paintSurcharge != 0 && !unit.endsWith(QLatin1Char('*'))) unit += QLatin1Char('*');
        // Both adjustment formulas are linear in the price, so the line price equals the adjusted
        // unit price × bars.
        const double line = adjustPrice(m->sellingPrice * bars, adjustment);
        rows.push_back({key, m, m->description, bars, unit, adjustPrice(m->sellingPrice, adjustment), line});
        sum += line;
        // Only the profile pass asks for charges. The setup charge is counted once per starred
        // material and the rolling charge per bar.
        if (charges && s.dualColour && unit.endsWith(QLatin1Char('*'))) {
            out.setupCharge += m->setupCharge;
            out.rollingCharge += m->rollingCharge * bars;
        }
    }
    return sum;
}

}  // namespace

PricedOrder priceOrder(const WorkingCollections& acc, const TakeoffServices& services, const PriceSettings& s,
                       Problems& messages) {
    PricedOrder o;
    o.profilesTotal = lengthRows(acc.lengths, 0, s.lengthAdjustment, s, messages, o, o.profiles, true);
    if (!s.dualColour) o.setupCharge = o.rollingCharge = 0;
    // Sums of half a cent or less count as none. The setup charge takes the length adjustment; the
    // rolling charge stays unadjusted.
    o.setupCharge = o.setupCharge > 0.005 ? adjustPrice(o.setupCharge, s.lengthAdjustment) : 0;
    if (o.rollingCharge <= 0.005) o.rollingCharge = 0;
    o.lengthMaterials = o.profilesTotal + o.setupCharge + o.rollingCharge;
    if (s.colourOverride && s.overrideColour == QLatin1String("RAL")) {
        // The paint charge is the minimum less paintFraction percent of the profiles. For example,
        // a minimum of 50, a fraction of 10 and profiles of 300 give 50 − 30 = 20; profiles of 500
        // or more give nothing.
        const double charge = s.minimumPaintCharge - s.paintFraction / 100.0 * o.profilesTotal;
        if (charge > 0) {
            o.minimumPaint = charge;
            o.lengthMaterials += charge;
        }
    }
    // Summed line by line onto the length materials, as the printed totals are.
    o.materialTotal = o.lengthMaterials;
    std::vector<PricedRow>& rows = o.accessories;
    // The accessory length rows go into o.accessories first, without charges. Their return value
    // is unused; they are summed from the rows next.
    lengthRows(acc.lengths, 1, s.pieceAdjustment, s, messages, o, rows, false);
    for (const PricedRow& r : rows) o.materialTotal += r.linePrice;
    for (const QString& key : SortPiecesMaterial(acc.pieces)) {
        const CAddMatPcObject* p = acc.pieces.get(key);
        if (!p) continue;
        // Quantity per unit × total quantity.
        const double quantity = double(p->quantityPerUnit) * double(p->totalQuantity);
        const double line = adjustPrice(p->sellingPrice * quantity, s.pieceAdjustment);
        o.accessories.push_back(
            {key, p, p->description, quantity, p->unit, adjustPrice(p->sellingPrice, s.pieceAdjustment), line});
        o.materialTotal += line;
    }
    o.accessoriesTotal = o.materialTotal - o.lengthMaterials;

    // Labour rows have no material and show the description as their unit. The line is the stored
    // total adjusted.
    acc.labour.forEachRecord([&](const QString& name, const CLabourStorageObject& l) {
        const double line = adjustPrice(l.total, s.labourAdjustment);
        o.labour.push_back({name, nullptr, l.description, double(l.quantity), l.description,
                            adjustPrice(labourUnitPrice(l), s.labourAdjustment), line});
        o.labourTotal += line;
    });
    // A code with no material record still gets a row with an empty description. The quantity
    // shown is the chargeable area.
    acc.glass.forEachRecord([&](const QString& code, const CGlassStorageObject& g) {
        const CMaterialObject* m = services.GetMaterialObject(code);
        const double line = adjustPrice(chargeableArea(g) * g.pricePerSquareMetre, s.glassAdjustment);
        o.glass.push_back({code, nullptr, m ? m->description : QString(), chargeableArea(g), QStringLiteral("SqM"),
                           adjustPrice(g.pricePerSquareMetre, s.glassAdjustment), line});
        o.glassTotal += line;
    });
    // Rounding each total first can leave the grand total up to 1.5 cents away from the sum of the
    // unrounded totals.
    o.grand = roundedCents(o.materialTotal) + roundedCents(o.labourTotal) + roundedCents(o.glassTotal);
    return o;
}

}  // namespace qel
