// The patio editor joins the system browser.
#include "systems/patio/PatioSheet.h"
#include "systems/ui/SystemSheet.h"

namespace qel::systems {
namespace {
[[maybe_unused]] const bool registered = (registerSheetEditor(&patioSheetDesc), true);
}
}  // namespace qel::systems
