#include <vector>

#include "costing/HardwareRules.h"
#include "costing/TakeoffEngine.h"
#include "data/PatioSystemObject.h"
#include "data/Rules.h"
#include "data/SystemDoc.h"

// The rules the folding and sliding families share: vent questions on their
// sashes, material attachment rules, style rules and the patio's length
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

// As a window's rules: the item's own cuts of the rule material (found by
// the item's marks, so another family's item of the same key never lends
// its cuts) are copied to each attached length material; attached pieces
// count those cuts, or the item's pieces of a rule material in pieces.
void TakeoffEngine::familyAttachmentRules(const ItemContext& ctx, const Collection<CMatRuleObject>& rules,
                                          const QString& section) {
    const QString colour = ctx.colourOrWhite();
    rules.map.forEachRecord([&](const QString&, const CMatRuleObject& rule) {
        const QString code = m_services.GetColouredMaterialCode(rule.name, colour);
        if (code.isEmpty()) return;
        if (const CCuttingObject* orderList = m_sink.order().lengths.get(code)) {
            const std::span<const std::int32_t> ofItem = cutsOfItem(*orderList, ctx);
            const std::vector<std::int32_t> cuts(ofItem.begin(), ofItem.end());
            const CCuttingObject* own = m_sink.item().lengths.get(code);
            const std::int64_t perUnitCuts = own ? own->cutCount() : 0;
            rule.inLength.map.forEachRecord([&](const QString&, const COrderMaterialObject& m) {
                LengthCall c;
                c.code = m.code;
                c.keyText = ctx.key;
                c.section = section;
                c.orderQuantity = 1;
                if (cuts.empty()) {
                    // Present in the lists, with nothing cut for this item.
                    c.noCut = true;
                    c.length = 1.0;
                    m_sink.addLength(ctx, c);
                    return;
                }
                const std::size_t perUnit = m_settings.attachedItemCuts
                                                ? cuts.size() / std::size_t(std::max<std::int32_t>(ctx.quantity, 1))
                                                : 0;
                for (std::size_t i = 0; i < cuts.size(); ++i) {
                    c.length = cuts[i];
                    c.unitQuantity = i < perUnit ? 1 : 0;
                    m_sink.addLength(ctx, c);
                }
            });
            rule.inPiece.map.forEachRecord([&](const QString&, const COrderMaterialObject& m) {
                PieceCall c;
                c.code = m.code;
                c.unitQuantity = double(m.quantity) * double(perUnitCuts);
                c.orderQuantity = c.unitQuantity * double(ctx.quantity);
                c.keyText = rule.name;
                c.section = section;
                m_sink.addPieces(ctx, c);
            });
            return;
        }
        if (const CAddMatPcObject* own = m_sink.item().pieces.get(code)) {
            const double perUnit = double(own->totalQuantity);
            rule.inPiece.map.forEachRecord([&](const QString&, const COrderMaterialObject& m) {
                PieceCall c;
                c.code = m.code;
                c.unitQuantity = double(m.quantity) * perUnit;
                c.orderQuantity = c.unitQuantity * double(ctx.quantity);
                c.keyText = rule.name;
                c.section = section;
                m_sink.addPieces(ctx, c);
            });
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
