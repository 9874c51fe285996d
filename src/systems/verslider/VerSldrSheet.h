#pragma once
// The vertical slider system editor as a table of the page kit.
#include "systems/PageKit.h"

namespace qel::systems {

// "Vertical Slider System Dialog": its 11 pages.
const SheetDesc& verSldrSheetDesc();
const QStringList& verSldrReportSections();

}  // namespace qel::systems
