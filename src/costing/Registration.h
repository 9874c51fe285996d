#pragma once

namespace qel {

// The costing's entries in the registries below it: the design item fields'
// names for number problems. Called once from the program's start-up list
// (app/ProgramParts).
void registerCostingParts();

}  // namespace qel
