#pragma once

namespace qel {

// The data menus' commands (company, customers, materials). Called once
// from the program's start-up list (app/ui/ProgramParts).
void registerDataUi();

}  // namespace qel
