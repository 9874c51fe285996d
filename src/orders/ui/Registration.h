#pragma once

namespace qel::orders {

// The Orders Management menu's commands. Called once from the program's
// start-up list (app/ui/ProgramParts).
void registerOrderCommands();

}  // namespace qel::orders
