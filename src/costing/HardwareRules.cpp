/*
 * Helpers for costing hardware rules: picking a category's outer rules in key order by range,
 * notes for vents and doors that no rule covers, rounding a vertical-slider vent weight and
 * counting how often a length rule repeats along a member. The two counts divide by the spacing,
 * and usableSpacing is the check that notes a spacing of 0 or less and says to skip it.
 */
#include "costing/HardwareRules.h"

#include <cmath>

#include "data/Rules.h"
#include "platform/Problems.h"

namespace qel {

namespace {

QString num(std::int64_t v) { return QString::number(v); }

}  // namespace

std::vector<const CRuleObject*> applyOuterRules(const CRuleCategoryObject& category, double width, double height) {
    std::vector<const CRuleObject*> out;
    for (const auto& [key, rule] : category.rules.map.inKeyOrder())
        if (rule->type == QLatin1String("OUTER") && insideRuleRange(*rule, width, height))
            out.push_back(rule);
    return out;
}

QString ventRuleNote(const VentNote& n, const VentRuleInput& v, const VentRuleOutcome& outcome) {
    // One pass of arg(), so that no text of the data is read as a placeholder.
    return QStringLiteral("Win No: %1, Win Ref: %2, Rule: %3, Size: %4 * %5, Weight: %6, Qty: %7, V%8 Outside the "
                          "limitation.")
               .arg(num(n.itemNumber), n.itemReference, n.question, QString::asprintf("%.0f", v.width),
                    QString::asprintf("%.0f", v.height), QString::asprintf("%.2f", v.weight), num(n.quantity),
                    num(n.ventNumber)) +
           outcome.reason();
}

QString doorRuleNote(const VentNote& n, const VentRuleInput& v) {
    return outsideLimitationNote(n.question, v, n.quantity, QLatin1Char('D') + num(n.ventNumber));
}

// Example: 3.6 kg has fraction 0.6 and becomes 4; 3.5 has fraction 0.5, not above 0.5, and becomes
// 3.5; 3.3 becomes 3.5; 3.005 stays 3.
double roundBalanceWeight(double kg) {
    const double whole = std::floor(kg);
    const double fraction = kg - whole;
    if (fraction > 0.5) return whole + 1.0;
    if (fraction > 0.01) return whole + 0.5;
    return whole;
}

// Example: length 1000 at spacing 300 gives 1000 ÷ 300 + 1 ≈ 4.33, left fractional for the caller.
double lengthRuleCount(double length, double spacing) {
    if (length == 0.0 || spacing <= 0.0) return 0.0;
    return length / spacing + 1.0;
}

// Example: 1000 at spacing 300 gives 3, and 200 at spacing 300 gives 0.
std::int64_t wholeLengthRuleCount(double length, double spacing) {
    if (spacing <= 0.0 || length < spacing) return 0;
    return static_cast<std::int64_t>(std::floor(length / spacing));
}

bool usableSpacing(const QString& category, const QString& target, double spacing, Problems& problems) {
    if (spacing > 0.0) return true;
    problems.add(QStringLiteral("Length rule \"%1\" of category \"%2\" has no spacing (%3); the rule is skipped.")
                     .arg(target, category)
                     .arg(spacing));
    return false;
}

}  // namespace qel
