#include "app/ui/ToolCommands.h"

#include <memory>

#include "app/CommandTable.h"
#include "app/DataWorkspace.h"
#include "app/DesktopTools.h"
#include "app/IntegrityCheck.h"
#include "app/UpdateCheck.h"
#include "app/ui/MainFrame.h"

namespace qel::app::ui {

void bindToolCommands(CMainFrame& frame) {
    // One check at a time: a check still waiting for the site (or asking
    // the user) is neither replaced nor doubled.
    struct Running {
        std::unique_ptr<UpdateCheck> check;
        bool busy = false;
    };
    const auto running = std::make_shared<Running>();
    const auto check = [&frame, running](CDataWorkspace& ws, bool onDemand) {
        if (running->busy) return;
        running->busy = true;
        running->check.reset();
        // The check holds its callback: the callback must not hold the check.
        auto started = UpdateCheck::start(ws, onDemand, [&frame, weak = std::weak_ptr(running)](UpdateOutcome outcome) {
            if (const auto r = weak.lock()) r->busy = false;
            if (outcome == UpdateOutcome::PricesInstalled) frame.close();
        });
        running->check = std::move(started);
    };
    frame.workspace().hooks.updateCheck = [check](CDataWorkspace& ws) { check(ws, false); };
    frame.bindCommand(ID_DATABASE_UPDATECHECK, [&frame, check] { check(frame.workspace(), true); });
    frame.bindCommand(ID_DATABASE_SYSTEMINTEGRITYCHECK, [&frame] { runSystemIntegrityCheck(frame.workspace()); });
    frame.bindCommand(ID_TOOLS_CALCULATOR, [] { runCalculator(); });
    frame.bindCommand(ID_TOOLS_NOTEPAD, [] { runTextEditor(); });
    frame.bindCommand(ID_TOOLS_EXCELREPORT, [&frame] { openExcelFolder(frame.workspace()); });
}

}  // namespace qel::app::ui
