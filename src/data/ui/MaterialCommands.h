#pragma once
#include <QString>
#include <QStringList>

namespace qel::shell {
class CommandHost;
class Workspace;
}  // namespace qel::shell

namespace qel {

// "&Material Database" in the menu and on the toolbar.
void bindMaterialCommands(shell::CommandHost& frame);
// Opens the material list on the workspace's material database.
void openMaterialDatabase(shell::Workspace& workspace);
// When the list closes: the user materials mirrored into QELMatCu.dat
// and their changed icons into CustMat, then both material files saved
// (deferred). Icons that could not be copied are named in one message.
void closeMaterialList(shell::Workspace& workspace);
// That message.
QString iconCopyFailureText(const QStringList& failed);

}  // namespace qel
