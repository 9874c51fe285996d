#pragma once
#include <vector>

namespace qel::shell {

class CommandHost;

// Each subsystem binds its commands from its own file: a binder registered
// by the subsystem's registration function (called from the program's
// start-up list, app/ui/ProgramParts) is called by every main frame once
// its own commands are bound. Binders run in no fixed order and bind only
// their own commands.
using CommandBinder = void (*)(CommandHost& host);

// Returns true.
bool registerCommandBinder(CommandBinder binder);
const std::vector<CommandBinder>& commandBinders();

}  // namespace qel::shell
