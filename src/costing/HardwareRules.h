#pragma once
#include <QString>
#include <cstdint>
#include <vector>

#include "takeoff/VentRules.h"

namespace qel {

class CRuleCategoryObject;
class CRuleObject;
class Problems;

// Vent rules themselves (matchVentRules) are shared with the design editor.

// The outer rules of a category: every rule of type "OUTER" whose range
// holds the item's width or height applies; no weight or limit test.
std::vector<const CRuleObject*> applyOuterRules(const CRuleCategoryObject& category, double width, double height);

// What a window vent without an applying rule notes, one per vent.
struct VentNote {
    std::int32_t itemNumber = 0;
    QString itemReference;
    QString question;
    std::int32_t quantity = 0;
    std::int32_t ventNumber = 0;
};
// "Win No: %d, Win Ref: %s, Rule: %s, Size: %.0f * %.0f, Weight: %.2f,
// Qty: %d, V%d Outside the limitation." and the reason.
QString ventRuleNote(const VentNote& note, const VentRuleInput& vent, const VentRuleOutcome& outcome);
// "Rule: %s, Size: %d * %d, Weight: %.2f, Qty: %d, D%d Outside the
// limitation." for a door (its number in ventNumber).
QString doorRuleNote(const VentNote& note, const VentRuleInput& door);

// A vertical-slider vent weight as the balance rules are looked up with:
// a fraction above 0.5 kg up to the next kilogram, a fraction above 0.01
// kg up to the half, anything less down to the whole kilogram.
double roundBalanceWeight(double kg);

// Length rules: how many times a rule's materials go along a length at its
// spacing. The fractional count is length ÷ spacing + 1 (0 for no length);
// the whole count, for mullions and transoms, is the whole number of
// spacings in the length (a member shorter than the spacing counts 0).
double lengthRuleCount(double length, double spacing);
std::int64_t wholeLengthRuleCount(double length, double spacing);
// A spacing of 0 or less would divide by zero: noted ("Length rule ... has
// no spacing") and the rule is skipped. Returns whether the rule can be used.
bool usableSpacing(const QString& category, const QString& target, double spacing, Problems& problems);

}  // namespace qel
