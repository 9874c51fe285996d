#pragma once

namespace qel::systems {

// The system families' sheet descriptions and the system fields' names for
// number problems. Called once from the program's start-up list
// (app/ProgramParts).
void registerSystemsParts();

// Its pieces, each beside what it registers.
void registerSystemFieldNamer();

}  // namespace qel::systems
