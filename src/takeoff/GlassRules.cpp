#include <optional>

#include "data/FamilyOrderItems.h"
#include "data/Rules.h"
#include "takeoff/ListBuilders.h"
#include "takeoff/TakeoffServices.h"

namespace qel {

namespace {

// One pane's share of the rule for its glass: width lists at the width,
// height lists at the height, each material with its own adjustment; then
// the pieces of the width and the height lists.
void applyGlassRule(const TakeoffServices& s, const HardwareColours* hardware, const QString& glass,
                    const QString& category, const QString& colour, double width, double height, std::int32_t quantity,
                    CuttingMap* lengths, PieceMap* pieces, QString& messages, CuttingMap* secondLengths,
                    PieceMap* secondPieces, const ItemMarks& marks) {
    if (category.isEmpty()) return;
    const CGlassRuleCategoryObject* rules = s.GetGlassRuleCategoryObject(category);
    if (!rules) return;
    const CGlassRuleObject* rule = TakeoffServices::GetGlassRuleObject(glass, *rules);
    if (!rule) return;
    const takeoff_detail::ItemOutputs out{lengths,  pieces, secondLengths, secondPieces,
                                          messages, colour, marks,         hardware};
    takeoff_detail::addLengthList(s, rule->widthInLength, width, quantity, out);
    takeoff_detail::addLengthList(s, rule->heightInLength, height, quantity, out);
    takeoff_detail::addPieceList(s, rule->widthInPiece, quantity, out);
    takeoff_detail::addPieceList(s, rule->heightInPiece, quantity, out);
}

std::optional<HardwareColours> hardwareOf(const CFamilyOrderItem* item) {
    if (!item) return std::nullopt;
    return hardwareColoursOf(*item);
}

}  // namespace

void TakeoffServices::CalculatePGlassRule(const QString& glass, const QString& category, const QString& colour,
                                          double width, double height, std::int32_t quantity, CuttingMap* lengths,
                                          PieceMap* pieces, QString& messages, CuttingMap* secondLengths,
                                          PieceMap* secondPieces, const ItemMarks& marks) const {
    applyGlassRule(*this, nullptr, glass, category, colour, width, height, quantity, lengths, pieces, messages,
                   secondLengths, secondPieces, marks);
}

void TakeoffServices::CalculateSGGlassRule(const CSecGlzOrderObject* item, const QString& glass,
                                           const QString& category, const QString& colour, double width, double height,
                                           std::int32_t quantity, CuttingMap* lengths, PieceMap* pieces,
                                           QString& messages, CuttingMap* secondLengths, PieceMap* secondPieces,
                                           const ItemMarks& marks) const {
    const auto hw = hardwareOf(item);
    applyGlassRule(*this, hw ? &*hw : nullptr, glass, category, colour, width, height, quantity, lengths, pieces,
                   messages, secondLengths, secondPieces, marks);
}

void TakeoffServices::CalculateVSGlassRule(const CVerSldrOrderObject* item, const QString& glass,
                                           const QString& category, const QString& colour, double width, double height,
                                           std::int32_t quantity, CuttingMap* lengths, PieceMap* pieces,
                                           QString& messages, CuttingMap* secondLengths, PieceMap* secondPieces,
                                           const ItemMarks& marks) const {
    const auto hw = hardwareOf(item);
    applyGlassRule(*this, hw ? &*hw : nullptr, glass, category, colour, width, height, quantity, lengths, pieces,
                   messages, secondLengths, secondPieces, marks);
}

}  // namespace qel
