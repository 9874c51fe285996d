/*
 * Keeps the one picker factory in a function-local static that is built on first use. Setting a
 * factory hands back the one it replaces, and makeRulePicker calls the factory only while one is
 * set.
 */
#include "systems/ui/RulePicker.h"

namespace qel::systems {

namespace {
RulePickerFactory& factory() {
    static RulePickerFactory f;
    return f;
}
}  // namespace

RulePickerFactory setRulePickerFactory(RulePickerFactory f) {
    RulePickerFactory old = std::move(factory());
    factory() = std::move(f);
    return old;
}

std::unique_ptr<RuleMaterialPicker> makeRulePicker(shell::Workspace* ws, QWidget* parent) {
    return factory() ? factory()(ws, parent) : nullptr;
}

}  // namespace qel::systems
