#pragma once

namespace qel {

// The design editors' part of the window: the Library menu's command, the
// order item list's editors (design item, library pick, materials) and the
// design editor's commands (doors, panes, member and item materials).
// Called once from the program's start-up list (app/ui/ProgramParts).
void registerDesignUi();

// Its pieces, each beside what it registers.
void registerLibraryCommands();
void registerLibraryEditors();
void registerDesignItemEditors();
void registerMaterialEditors();
void registerMaterialDialogs();
void registerShopFrontMaterialDialog();
void registerDoorDialogs();
void registerPaneDialogs();

}  // namespace qel
