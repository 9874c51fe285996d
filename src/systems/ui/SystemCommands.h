#pragma once

namespace qel::shell {
class CommandHost;
}

namespace qel::systems {

// Binds the system subsystem's commands of the main window: Database
// "&System Database" and the rule library commands of the Library menu.
void bindSystemCommands(shell::CommandHost& frame);

}  // namespace qel::systems
