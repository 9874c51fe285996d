#pragma once
#include <QString>

namespace qel {

struct ReportParameters;

// A price under an adjustment of percent: x × 100 ÷ (100 − p) for a mark-up
// (p ≥ 0), x × (1 + p ÷ 100) for a reduction. Only adjustments below +100
// are meaningful; check the stored ones first (pricingProblem).
double adjustPrice(double price, double percent);

// What makes the stored parameters unusable for pricing (an adjustment of
// +100 % or more, a discount outside 0 to 100, as older files may hold),
// or empty. The report notes it and closes itself rather than divide by
// zero or print a negative total.
QString pricingProblem(const ReportParameters& parameters);

}  // namespace qel
