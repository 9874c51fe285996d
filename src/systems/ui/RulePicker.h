#pragma once
// The material picker beside a rule list. The program's one material
// picker joins here through a factory; the rule lists only ask it for the
// selected material and for the materials of a transfer (after its kind
// check and the expansion of composites).
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "systems/RuleListEngine.h"

class QWidget;

namespace qel::shell {
class Workspace;
}

namespace qel::systems {

class RuleMaterialPicker {
public:
    virtual ~RuleMaterialPicker() = default;
    virtual QWidget* widget() = 0;
    // Fills the list from the material database (1 ms after opening).
    virtual void fill() = 0;
    // The first selected material; none without a selection.
    virtual std::optional<PickedMaterial> selected() const = 0;
    // What "in Length >>" or "in Pieces >>" adds: nothing for a material
    // of the other kind, the components of a composite.
    virtual std::vector<PickedMaterial> take(ListKind kind) = 0;
};

using RulePickerFactory =
    std::function<std::unique_ptr<RuleMaterialPicker>(shell::Workspace* ws, QWidget* parent)>;

// Sets the factory and returns the one it replaces.
RulePickerFactory setRulePickerFactory(RulePickerFactory factory);
// A picker from the factory; nullptr while none is set.
std::unique_ptr<RuleMaterialPicker> makeRulePicker(shell::Workspace* ws, QWidget* parent);

}  // namespace qel::systems
