#pragma once
#include <QString>

#include <vector>

namespace qel {

class CRuleCategoryObject;
class CRuleObject;

// The hinge name a vent rule carries for a vent's opening type.
QString ventHingeName(int ventType);

// What a vent rule category says about one sash: the rules that apply, in
// key order (the first only when the category says so), or why none did.
struct VentRuleOutcome {
    std::vector<const CRuleObject*> applied;
    // " Failed on Weight.", " Failed on Width.", " Failed on Height." (the
    // first that occurred, in that order) or " No Rules Applicable."; empty
    // when a rule applied.
    QString failure;
};
VentRuleOutcome matchVentRules(const CRuleCategoryObject& category, const QString& hinge, double sashWidth,
                               double sashHeight, double weight);

}  // namespace qel
