#pragma once
// The window and shopfront system editor as a table of the page kit.
#include "systems/PageKit.h"

namespace qel::systems {

// "System Dialog" of a window/shopfront system: its 23 pages.
const SheetDesc& winSFSheetDesc();

// The fixed report sections of a window/shopfront system, in order.
const QStringList& winSFReportSections();

}  // namespace qel::systems
