// The horizontal slider editor joins the system browser.
#include "systems/secglz/SecGlzSheet.h"
#include "systems/ui/SystemSheet.h"

namespace qel::systems {
namespace {
[[maybe_unused]] const bool registered = (registerSheetEditor(&secGlzSheetDesc), true);
}
}  // namespace qel::systems
