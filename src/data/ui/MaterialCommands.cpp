#include "data/ui/MaterialCommands.h"

#include "app/CommandTable.h"
#include "app/DataWorkspace.h"
#include "app/ui/MainFrame.h"
#include "data/MaterialDoc.h"
#include "data/ui/ViewMaterialDlg.h"
#include "platform/ui/WidgetServices.h"

namespace qel {

void bindMaterialCommands(app::ui::CMainFrame& frame) {
    frame.bindCommand(app::ID_MATERIALDATABASE, [&frame] { openMaterialDatabase(frame.workspace()); });
}

void closeMaterialList(app::CDataWorkspace& workspace) {
    workspace.services().SaveCustomerMatData();
    workspace.saveMaterialDocument();
    workspace.saveMaterialCustDocument();
}

void openMaterialDatabase(app::CDataWorkspace& workspace) {
    auto* doc = workspace.document<CMaterialDoc>(DataFileKind::Material);
    if (!doc) return;
    MaterialListContext context;
    context.doc = doc;
    context.materialFolder = workspace.folders().material;
    context.closing = [&workspace] { closeMaterialList(workspace); };
    CViewMaterialDlg dlg(std::move(context), platform::dialogParent());
    platform::runModal(dlg);
}

}  // namespace qel
