#pragma once

namespace qel::app::ui {
class CMainFrame;
}

namespace qel::systems {

// Binds the system subsystem's commands of the main window: Database
// "&System Database" and the rule library commands of the Library menu.
void bindSystemCommands(app::ui::CMainFrame& frame);

}  // namespace qel::systems
