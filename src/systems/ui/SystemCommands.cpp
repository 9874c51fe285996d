/*
 * Binds each system and rule-library command id of the main window to its run function. The host's
 * workspace and main window are fetched each time the command fires, not when it is bound.
 */
#include "systems/ui/SystemCommands.h"

#include "shell/CommandBinders.h"
#include "shell/CommandHost.h"
#include "shell/Commands.h"
#include "systems/ui/MaterialReplaceDlg.h"
#include "systems/ui/ViewRecordListDlg.h"
#include "systems/ui/ViewSystemSheet.h"

namespace qel::systems {

void bindSystemCommands(shell::CommandHost& frame) {
    using namespace shell;
    // The bound lambda captures the host by reference, so the host must outlive its commands. run
    // is a plain function pointer, copied into each binding.
    const auto bind = [&frame](int id, void (*run)(shell::Workspace&, QWidget*)) {
        frame.bindCommand(id, [&frame, run] { run(frame.workspace(), frame.mainWindow()); });
    };
    bind(ID_SYSTEMDATABASE, &runSystemDatabase);
    bind(ID_LIBRARY_RULESDATABASE, &runRulesDatabase);
    bind(ID_LIBRARY_LENGTHRULESDATABASE, &runLengthRulesDatabase);
    bind(ID_LIBRARY_GLASSRULESDATABASE, &runGlassRulesDatabase);
    bind(ID_LIBRARY_LENGTHADJONLENGTHRULESDATABASE, &runLengthAdjRulesDatabase);
    bind(ID_LIBRARY_STYLELENGTHRULESDATABASE, &runStyleLengthRulesDatabase);
    bind(ID_LIBRARY_MATERIALREPLACEMENTRULES, &runMaterialReplacementRules);
}

}  // namespace qel::systems
