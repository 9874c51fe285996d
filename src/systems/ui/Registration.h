#pragma once

namespace qel::systems {

// The system editors' part of the window: the Systems menu's commands, the
// rule picker, each family's sheet editor (the door's with its own page and
// category chooser). Called once from the program's start-up list
// (app/ui/ProgramParts).
void registerSystemsUi();

// Its pieces, each beside what it registers.
void registerCompleteRulePicker();
void registerDoorEditor();

}  // namespace qel::systems
