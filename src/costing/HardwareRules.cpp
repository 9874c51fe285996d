#include "costing/HardwareRules.h"

#include <cmath>

#include "data/Rules.h"
#include "platform/Problems.h"

namespace qel {

namespace {

bool inside(double value, const CRuleObject& rule) { return rule.rangeMin < value && value < rule.rangeMax; }

bool onHeight(const CRuleObject& rule) { return rule.widthOrHeight == 1; }

QString num(std::int64_t v) { return QString::number(v); }

// "Rule: %s, Size: %.0f * %.0f, Weight: %.2f, Qty: %d, " put together piece
// by piece, so that no text of the data is read as a placeholder.
QString sizeNote(const VentNote& n, const VentRuleInput& v) {
    return QStringLiteral("Rule: ") + n.question + QStringLiteral(", Size: ") + QString::asprintf("%.0f", v.width) +
           QStringLiteral(" * ") + QString::asprintf("%.0f", v.height) + QStringLiteral(", Weight: ") +
           QString::asprintf("%.2f", v.weight) + QStringLiteral(", Qty: ") + num(n.quantity) + QStringLiteral(", ");
}

}  // namespace

QString hungTypeOf(std::int32_t opening) {
    switch (opening) {
        case 1:
        case 5:
            return QStringLiteral("RIGHT HUNG");
        case 2:
            return QStringLiteral("BOTTOM HUNG");
        case 3:
        case 4:
        case 7:
            return QStringLiteral("LEFT HUNG");
        default:
            return QStringLiteral("TOP HUNG");
    }
}

QString VentRuleOutcome::reason() const {
    if (failedOnWeight) return QStringLiteral(" Failed on Weight.");
    if (failedOnWidth) return QStringLiteral(" Failed on Width.");
    if (failedOnHeight) return QStringLiteral(" Failed on Height.");
    return QStringLiteral(" No Rules Applicable.");
}

VentRuleOutcome applyVentRules(const CRuleCategoryObject& category, const VentRuleInput& vent) {
    VentRuleOutcome out;
    for (const auto& [key, rule] : category.rules.map.inKeyOrder()) {
        if (category.singleRuleSelect != 0 && !out.applied.empty()) break;
        if (rule->type != vent.hungType) continue;
        if (!inside(onHeight(*rule) ? vent.height : vent.width, *rule)) continue;
        bool failed = false;
        if (rule->maxWeight >= 0.0005 && vent.weight >= rule->maxWeight) {
            out.failedOnWeight = true;
            failed = true;
        }
        if (rule->maxHeight > 0) {
            if (onHeight(*rule) && vent.width >= rule->maxHeight) {
                out.failedOnWidth = true;
                failed = true;
            } else if (!onHeight(*rule) && vent.height >= rule->maxHeight) {
                out.failedOnHeight = true;
                failed = true;
            }
        }
        if (!failed) out.applied.push_back(rule);
    }
    return out;
}

std::vector<const CRuleObject*> applyOuterRules(const CRuleCategoryObject& category, double width, double height) {
    std::vector<const CRuleObject*> out;
    for (const auto& [key, rule] : category.rules.map.inKeyOrder())
        if (rule->type == QLatin1String("OUTER") && inside(onHeight(*rule) ? height : width, *rule))
            out.push_back(rule);
    return out;
}

QString ventRuleNote(const VentNote& n, const VentRuleInput& v, const VentRuleOutcome& outcome) {
    return QStringLiteral("Win No: ") + num(n.itemNumber) + QStringLiteral(", Win Ref: ") + n.itemReference +
           QStringLiteral(", ") + sizeNote(n, v) + QLatin1Char('V') + num(n.ventNumber) +
           QStringLiteral(" Outside the limitation.") + outcome.reason();
}

QString doorRuleNote(const VentNote& n, const VentRuleInput& v) {
    return QStringLiteral("Rule: ") + n.question + QStringLiteral(", Size: ") + num(std::int64_t(v.width)) +
           QStringLiteral(" * ") + num(std::int64_t(v.height)) + QStringLiteral(", Weight: ") +
           QString::asprintf("%.2f", v.weight) + QStringLiteral(", Qty: ") + num(n.quantity) + QStringLiteral(", D") +
           num(n.ventNumber) + QStringLiteral(" Outside the limitation.");
}

double roundBalanceWeight(double kg) {
    const double whole = std::floor(kg);
    const double fraction = kg - whole;
    if (fraction > 0.5) return whole + 1.0;
    if (fraction > 0.01) return whole + 0.5;
    return whole;
}

double lengthRuleCount(double length, double spacing) {
    if (length == 0.0 || spacing <= 0.0) return 0.0;
    return length / spacing + 1.0;
}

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
