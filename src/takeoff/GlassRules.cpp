#include "data/Rules.h"
#include "takeoff/ListBuilders.h"
#include "takeoff/TakeoffServices.h"

namespace qel {

// One pane's share of the rule for its glass: width lists at the width,
// height lists at the height, each material with its own adjustment; then
// the pieces of the width and the height lists.
void TakeoffServices::CalculateGlassRule(const QString& glass, const QString& category, double width, double height,
                                         std::int32_t quantity, const ItemOutputs& out) const {
    if (category.isEmpty()) return;
    const CGlassRuleCategoryObject* rules = GetGlassRuleCategoryObject(category);
    if (!rules) return;
    const CGlassRuleObject* rule = GetGlassRuleObject(glass, *rules);
    if (!rule) return;
    takeoff_detail::addLengthList(*this, rule->widthInLength, width, quantity, out);
    takeoff_detail::addLengthList(*this, rule->heightInLength, height, quantity, out);
    takeoff_detail::addPieceList(*this, rule->widthInPiece, quantity, out);
    takeoff_detail::addPieceList(*this, rule->heightInPiece, quantity, out);
}

void TakeoffServices::CalculatePGlassRule(const QString& glass, const QString& category, double width, double height,
                                          std::int32_t quantity, const ItemOutputs& out) const {
    ItemOutputs plain{out};
    plain.hardware.reset();
    CalculateGlassRule(glass, category, width, height, quantity, plain);
}

}  // namespace qel
