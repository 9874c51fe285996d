#pragma once

namespace qel::app {
class CDataWorkspace;
namespace ui {
class CMainFrame;
}
}  // namespace qel::app

namespace qel {

// "&Material Database" in the menu and on the toolbar.
void bindMaterialCommands(app::ui::CMainFrame& frame);
// Opens the material list on the workspace's material database.
void openMaterialDatabase(app::CDataWorkspace& workspace);
// When the list closes: the user materials mirrored into QELMatCu.dat,
// then both material files saved (deferred).
void closeMaterialList(app::CDataWorkspace& workspace);

}  // namespace qel
