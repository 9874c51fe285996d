// The Orders menu's commands on the order file and its backups.
#include "app/CommandTable.h"
#include "app/ui/MainFrame.h"
#include "app/ui/ToolCommands.h"

namespace qel::app::ui {

void bindOrderFileCommands(CMainFrame& frame) {
    CDataWorkspace& ws = frame.workspace();
    frame.bindCommand(ID_ORDERS_BACKUPFOLDERS, [&ws] { ws.backupFolders(); });
    frame.bindCommand(ID_ORDERS_OPENBACKUPFOLDERPATH, [&ws] { ws.openBackupFolderPath(); });
    // A restored file is read at the next start: the program ends now.
    frame.bindCommand(ID_ORDERS_RESTOREORDERFILE, [&frame, &ws] {
        if (ws.restoreOrderFile()) frame.close();
    });
}

}  // namespace qel::app::ui
