// The Orders menu's commands on the order file and its backups.
#include "app/CommandTable.h"
#include "app/ui/MainFrame.h"
#include "shell/CommandBinders.h"

namespace qel::app::ui {
namespace {

void bindOrderFileCommands(CMainFrame& frame) {
    CDataWorkspace& ws = frame.workspace();
    frame.bindCommand(ID_ORDERS_BACKUPFOLDERS, [&ws] { ws.backupFolders(); });
    frame.bindCommand(ID_ORDERS_OPENBACKUPFOLDERPATH, [&ws] { ws.openBackupFolderPath(); });
    // A restored file is read at the next start: the program ends now.
    frame.bindCommand(ID_ORDERS_RESTOREORDERFILE, [&frame, &ws] {
        if (ws.restoreOrderFile()) frame.close();
    });
}

// The program's own commands: their host is always the main frame.
[[maybe_unused]] const bool registered =
    shell::registerCommandBinder([](shell::CommandHost& host) { bindOrderFileCommands(static_cast<CMainFrame&>(host)); });

}  // namespace
}  // namespace qel::app::ui
