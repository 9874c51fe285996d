#include "takeoff/VentRules.h"

#include "data/Rules.h"

namespace qel {

QString ventHingeName(int ventType) {
    switch (ventType) {
    case 1:
    case 5: return QStringLiteral("RIGHT HUNG");
    case 2: return QStringLiteral("BOTTOM HUNG");
    case 3:
    case 4:
    case 7: return QStringLiteral("LEFT HUNG");
    default: return QStringLiteral("TOP HUNG");
    }
}

VentRuleOutcome matchVentRules(const CRuleCategoryObject& category, const QString& hinge, double sashWidth,
                               double sashHeight, double weight) {
    VentRuleOutcome out;
    bool sameHinge = false, onWeight = false, onWidth = false, onHeight = false;
    // Rules by their numbers "1", "2", ...; keys of deleted rules skipped.
    std::size_t seen = 0;
    const std::size_t total = category.rules.map.size();
    for (std::int32_t n = 1; seen < total && n <= category.rules.counter; ++n) {
        const CRuleObject* rule = category.rules.map.get(n);
        if (!rule) continue;
        ++seen;
        if (rule->type != hinge) continue;
        sameHinge = true;
        const bool onHeightRange = rule->widthOrHeight == 1;
        const double ranged = onHeightRange ? sashHeight : sashWidth;
        const double other = onHeightRange ? sashWidth : sashHeight;
        if (!(rule->rangeMin < ranged && ranged < rule->rangeMax)) {
            (onHeightRange ? onHeight : onWidth) = true;
            continue;
        }
        if (rule->maxWeight >= 0.0005 && weight >= rule->maxWeight) {
            onWeight = true;
            continue;
        }
        if (rule->maxHeight > 0 && other >= rule->maxHeight) {
            (onHeightRange ? onWidth : onHeight) = true;
            continue;
        }
        out.applied.push_back(rule);
        if (category.singleRuleSelect) break;
    }
    if (!out.applied.empty()) return out;
    if (!sameHinge)
        out.failure = QStringLiteral(" No Rules Applicable.");
    else if (onWeight)
        out.failure = QStringLiteral(" Failed on Weight.");
    else if (onWidth)
        out.failure = QStringLiteral(" Failed on Width.");
    else if (onHeight)
        out.failure = QStringLiteral(" Failed on Height.");
    return out;
}

}  // namespace qel
