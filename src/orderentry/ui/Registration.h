#pragma once

namespace qel::orderentry {

// The style libraries and order sheets of the order item list. Called once
// from the program's start-up list (app/ui/ProgramParts).
void registerOrderEntryUi();

}  // namespace qel::orderentry
