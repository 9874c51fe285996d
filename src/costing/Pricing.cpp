/*
 * Holds the price adjustment formula and the check that stored report parameters can be used with
 * it.
 */
#include "costing/Pricing.h"

#include "data/ReportParameters.h"
#include "takeoff/NumberChecks.h"

namespace qel {

double adjustPrice(double price, double percent) {
    // A mark-up of 20 gives price × 100 ÷ 80, so 80 becomes 100. A reduction of −20 gives price ×
    // 0.8.
    if (percent >= 0) return price * 100.0 / (100.0 - percent);
    return price * (1.0 + percent / 100.0);
}

// Returns the first problem found: the four adjustments in order, then the discount, then the
// paint charge and fraction. Empty means every check passed.
QString pricingProblem(const ReportParameters& p) {
    const struct {
        const char* caption;
        const QString& value;
    } adjustments[] = {{"Adjustment Length Price (%)", p.lengthPriceAdjustment},
                       {"Adjustment Piece Price (%)", p.piecePriceAdjustment},
                       {"Adjustment Labour Price (%)", p.labourPriceAdjustment},
                       {"Adjustment Glass Price (%)", p.glassPriceAdjustment}};
    for (const auto& a : adjustments) {
        const QString problem = adjustmentProblem(QString::fromLatin1(a.caption), a.value);
        if (!problem.isEmpty()) return problem;
    }
    if (QString problem = discountProblem(p.additionalDiscount); !problem.isEmpty()) return problem;
    // The order's own paint charge and rate, as stored numbers.
    for (const auto& problem : {checkNumber(QStringLiteral("Minimum Paint Charge"), NumberKind::Price, p.minimumPaintCharge),
                                checkNumber(QStringLiteral("Paint Fraction Applied"), NumberKind::Rate, p.paintFractionApplied)})
        if (problem) return QStringLiteral("%1. Ignore the Report..!!!").arg(problem->text());
    return {};
}

}  // namespace qel
