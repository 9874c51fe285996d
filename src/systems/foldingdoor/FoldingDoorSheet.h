#pragma once
// The folding door system editor as a table of the page kit.
#include "systems/PageKit.h"

namespace qel::systems {

// "Folding Door System Dialog": its 21 pages.
const SheetDesc& foldingDoorSheetDesc();

// The fixed report sections of a folding door system, in order.
const QStringList& foldingDoorReportSections();

}  // namespace qel::systems
