#pragma once

namespace qel::app::ui {

// The core's part and every subsystem's commands, editors and pages of the
// window, in one list (the start-up of the program and of the tests); runs
// once however often it is called.
void registerProgramParts();

}  // namespace qel::app::ui
