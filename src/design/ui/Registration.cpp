/*
 * Runs every design-UI registration step once, in this fixed order.
 */
#include "design/ui/Registration.h"

namespace qel {

void registerDesignUi() {
    registerLibraryCommands();
    registerLibraryEditors();
    registerDesignItemEditors();
    registerMaterialEditors();
    registerMaterialDialogs();
    registerShopFrontMaterialDialog();
    registerDoorDialogs();
    registerPaneDialogs();
}

}  // namespace qel
