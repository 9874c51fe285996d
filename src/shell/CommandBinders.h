#pragma once
#include <vector>

namespace qel::shell {

class CommandHost;

// Each subsystem binds its commands from its own file: a binder registered
// there is called by every main frame once its own commands are bound.
// Binders run in no fixed order and bind only their own commands.
using CommandBinder = void (*)(CommandHost& host);

// Returns true, for a file-scope registration:
//   [[maybe_unused]] const bool registered = registerCommandBinder(&bindMyCommands);
bool registerCommandBinder(CommandBinder binder);
const std::vector<CommandBinder>& commandBinders();

}  // namespace qel::shell
