// The folding door editor joins the system browser.
#include "systems/foldingdoor/FoldingDoorSheet.h"
#include "systems/ui/SystemSheet.h"

namespace qel::systems {
namespace {
[[maybe_unused]] const bool registered = (registerSheetEditor(&foldingDoorSheetDesc), true);
}
}  // namespace qel::systems
