/*
 * Registers the core's part, each subsystem's interface, and two command binders for the program's
 * own Tools and Orders commands, all in one pass.
 */
#include "app/ui/ProgramParts.h"

#include "app/ProgramParts.h"
#include "app/ui/MainFrame.h"
#include "app/ui/ToolCommands.h"
#include "data/ui/Registration.h"
#include "design/ui/Registration.h"
#include "orderentry/ui/Registration.h"
#include "orders/ui/Registration.h"
#include "reports/ui/Registration.h"
#include "shell/CommandBinders.h"
#include "systems/ui/Registration.h"

namespace qel::app::ui {

void registerProgramParts() {
    // A function-local static is initialised only once, so later calls from the program or the
    // tests register nothing twice.
    static const bool done = [] {
        registerCoreParts();
        registerDataUi();
        orders::registerOrderCommands();
        orderentry::registerOrderEntryUi();
        registerDesignUi();
        systems::registerSystemsUi();
        registerReportsUi();
        // The program's own commands: their host is always the main frame.
        shell::registerCommandBinder([](shell::CommandHost& host) { bindToolCommands(static_cast<CMainFrame&>(host)); });
        // Both binders cast the host to CMainFrame, so a host of any other type must never reach
        // them.
        shell::registerCommandBinder(
            [](shell::CommandHost& host) { bindOrderFileCommands(static_cast<CMainFrame&>(host)); });
        return true;
    }();
    (void)done;
}

}  // namespace qel::app::ui
