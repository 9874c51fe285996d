/*
 * Maps a vent's opening type to the hinge name its rules carry, tests a size against a rule's
 * range, and walks a rule category for one vent. matchVentRules uses insideRuleRange to find
 * fitting rules, records failures in flags that reason() later turns into one text, and
 * outsideLimitationNote formats the message for a vent that no rule applied to.
 */
#include "takeoff/VentRules.h"

#include "data/Rules.h"

namespace qel {

QString ventHingeName(std::int32_t ventType) {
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

bool insideRuleRange(const CRuleObject& rule, double width, double height) {
    // widthOrHeight 1 picks the height; any other value picks the width. Both bounds are
    // exclusive: with a range of 300 to 600, a width of 600 is outside.
    const double value = rule.widthOrHeight == 1 ? height : width;
    return rule.rangeMin < value && value < rule.rangeMax;
}

// The flags are read in a fixed order, so a walk that set both the weight and the height flag
// reports weight.
QString VentRuleOutcome::reason() const {
    if (failedOnWeight) return QStringLiteral(" Failed on Weight.");
    if (failedOnWidth) return QStringLiteral(" Failed on Width.");
    if (failedOnHeight) return QStringLiteral(" Failed on Height.");
    return QStringLiteral(" No Rules Applicable.");
}

VentRuleOutcome matchVentRules(const CRuleCategoryObject& category, const VentRuleInput& vent) {
    VentRuleOutcome out;
    for (const auto& [key, rule] : category.rules.map.inKeyOrder()) {
        // Tested before each rule, so with single rule select the walk stops only once a rule has
        // applied; rules that fit but fail do not stop it.
        if (category.singleRuleSelect != 0 && !out.applied.empty()) break;
        if (rule->type != vent.hinge || !insideRuleRange(*rule, vent.width, vent.height)) continue;
        bool failed = false;
        // A maximum below 0.0005 counts as no weight limit; a weight equal to the maximum fails.
        if (rule->maxWeight >= 0.0005 && vent.weight >= rule->maxWeight) {
            out.failedOnWeight = true;
            failed = true;
        }
        if (rule->maxHeight > 0) {
            const bool onHeight = rule->widthOrHeight == 1;
            // A height rule's maxHeight limits the width: a height rule with maxHeight 900 and a
            // vent 900 wide sets failedOnWidth.
            if ((onHeight ? vent.width : vent.height) >= rule->maxHeight) {
                (onHeight ? out.failedOnWidth : out.failedOnHeight) = true;
                failed = true;
            }
        }
        if (!failed) out.applied.push_back(rule);
    }
    return out;
}

QString outsideLimitationNote(const QString& rule, const VentRuleInput& vent, std::int32_t quantity,
                              const QString& mark) {
    // One pass of arg(), so that no text of the data is read as a placeholder.
    return QStringLiteral("Rule: %1, Size: %2 * %3, Weight: %4, Qty: %5, %6 Outside the limitation.")
        .arg(rule, QString::number(static_cast<std::int64_t>(vent.width)),
             QString::number(static_cast<std::int64_t>(vent.height)), QString::number(vent.weight, 'f', 2),
             QString::number(quantity), mark);
}

}  // namespace qel
