#pragma once

namespace qel {

// The take-off's entries in the registries below it: the material fields'
// names for number problems. Called once from the program's start-up list
// (app/ProgramParts).
void registerTakeoffParts();

}  // namespace qel
