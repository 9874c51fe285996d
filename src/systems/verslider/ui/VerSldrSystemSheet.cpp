// The vertical slider editor joins the system browser.
#include "systems/verslider/VerSldrSheet.h"
#include "systems/ui/SystemSheet.h"

namespace qel::systems {
namespace {
[[maybe_unused]] const bool registered = (registerSheetEditor(&verSldrSheetDesc), true);
}
}  // namespace qel::systems
