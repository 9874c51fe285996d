// The window and shopfront editor joins the system browser.
#include "systems/ui/SystemSheet.h"
#include "systems/window/WinSFSheet.h"

namespace qel::systems {
namespace {
[[maybe_unused]] const bool registered = (registerSheetEditor(&winSFSheetDesc), true);
}
}  // namespace qel::systems
