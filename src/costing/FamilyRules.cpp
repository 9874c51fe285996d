#include <vector>

#include "costing/HardwareRules.h"
#include "costing/TakeoffEngine.h"
#include "data/PatioSystemObject.h"
#include "data/Rules.h"
#include "data/SystemDoc.h"

// The rules the folding and sliding families share: vent questions on their
// sashes (attachment rules are the window's own), style rules and the patio's length
// adjustment.

namespace qel {

void TakeoffEngine::familyVentQuestions(const QuestionScope& scope, const TextMap& answers,
                                        const std::vector<FamilyVent>& vents, double glassWeight) {
    forEachRuleAnswer(scope.rows, answers, [&](const QString& question, const CRuleCategoryObject& category) {
        for (const FamilyVent& v : vents) {
            const VentRuleInput in{v.width, v.height, v.width * v.height / 1000000.0 * glassWeight,
                                   QStringLiteral("TOP HUNG")};
            const VentRuleOutcome outcome = matchVentRules(category, in);
            for (const CRuleObject* rule : outcome.applied)
                familySectionPieces(scope.ctx, rule->materials, 1, question);
            if (outcome.applied.empty())
                m_sink.messages().add(ventRuleNote(
                    {scope.ctx.number, scope.ctx.reference, question, scope.ctx.quantity, v.number}, in, outcome));
        }
    });
}

// A minimum of 0 sets no limit: a style-length rule applies when the item is
// wider than its minimum width or taller than its minimum height.
void TakeoffEngine::familyStyleRules(const ItemContext& ctx, const Collection<CMatRuleObject>& rules,
                                     const QStringList& names, double length, bool sizeLimits, double width,
                                     double height, const QString& section) {
    for (const auto& [key, rule] : rules.map.inKeyOrder()) {
        if (!names.contains(rule->name)) continue;
        if (sizeLimits) {
            const bool wider = rule->minWidth >= 1 && width > rule->minWidth;
            const bool taller = rule->minHeight >= 1 && height > rule->minHeight;
            if (!wider && !taller) continue;
        }
        familySectionLengths(ctx, rule->inLength, length, 1, section);
        familySectionPieces(ctx, rule->inPiece, 1, section);
    }
}

// The patio's named length-adjust category: each rule's materials at the
// item width ("OUTER WIDTH") or the clear height times its factor.
void TakeoffEngine::patioLengthAdjustment(const ItemContext& ctx, const CPatioSystemObject& system, double width,
                                          double clearHeight) {
    const CSystemDoc* doc = m_services.sources().systems;
    if (!doc || system.lengthAdjustment.isEmpty()) return;
    for (const auto& [key, category] : doc->lengthAdjustRules.map.inKeyOrder()) {
        if (category->name != system.lengthAdjustment) continue;
        for (const auto& [ruleKey, rule] : category->rules.map.inKeyOrder()) {
            const double base = rule->type == QLatin1String("OUTER WIDTH") ? width : clearHeight;
            familySectionLengths(ctx, rule->materials, base * rule->multiplyBy, 1, QString());
        }
        return;
    }
}

}  // namespace qel
