#pragma once
// The horizontal slider system editor: the patio's table with its differences.
#include "systems/PageKit.h"

namespace qel::systems {

// "Horizontal Slider System Dialog": its 16 pages.
const SheetDesc& secGlzSheetDesc();
const QStringList& secGlzReportSections();

}  // namespace qel::systems
