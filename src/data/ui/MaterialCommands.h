#pragma once
#include <QString>
#include <QStringList>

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
// When the list closes: the user materials mirrored into QELMatCu.dat
// and their changed icons into CustMat, then both material files saved
// (deferred). Icons that could not be copied are named in one message.
void closeMaterialList(app::CDataWorkspace& workspace);
// That message.
QString iconCopyFailureText(const QStringList& failed);

}  // namespace qel
