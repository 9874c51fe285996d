#pragma once
#include <QString>

#include <cstdint>
#include <vector>

namespace qel {

class CRuleCategoryObject;
class CRuleObject;

// The hinge name a vent rule carries for a vent's opening type: 0 and 6
// "TOP HUNG", 1 and 5 "RIGHT HUNG", 2 "BOTTOM HUNG", 3, 4 and 7 "LEFT
// HUNG", anything else "TOP HUNG".
QString ventHingeName(std::int32_t ventType);

// Whether a size lies strictly inside a rule's range: the height for a
// rule on the height, the width otherwise.
bool insideRuleRange(const CRuleObject& rule, double width, double height);

// One vent (or door) offered to a rule category.
struct VentRuleInput {
    double width = 0.0;  // sash size, mm
    double height = 0.0;
    double weight = 0.0;  // kg
    QString hinge;        // ventHingeName of its opening type
};

// Which rules applied and, when none did, why the fitting ones failed.
struct VentRuleOutcome {
    std::vector<const CRuleObject*> applied;
    bool failedOnWeight = false;
    bool failedOnWidth = false;
    bool failedOnHeight = false;

    // " Failed on Weight.", " Failed on Width.", " Failed on Height." (the
    // first of these that occurred) or " No Rules Applicable.".
    QString reason() const;
};

// The vent rules of a category, by keys "1", "2", ...: a rule fits when
// its hinge name is the vent's and the vent's size lies inside its range.
// A fitting rule fails when it has a maximum weight (0.0005 or more) that
// the weight reaches, or a limit on the other size (a width rule's maximum
// height, a height rule's the width) that the size reaches; both are
// tested, so that the editor, the priced hardware and the work order agree.
// Otherwise it applies; with "single rule select" the first that applies
// ends the walk. The design editor's check and the take-off both use it.
VentRuleOutcome matchVentRules(const CRuleCategoryObject& category, const VentRuleInput& vent);

// "Rule: %s, Size: %d * %d, Weight: %.2f, Qty: %d, %s Outside the
// limitation." for a vent ("V1") or a door ("D1") no rule applied to.
QString outsideLimitationNote(const QString& rule, const VentRuleInput& vent, std::int32_t quantity,
                              const QString& mark);

}  // namespace qel
