/*
 * Registers the systems user interface at start-up: the Systems command binder, the rule picker
 * and the door editor, then one sheet editor for each of the five family descriptors in the loop.
 */
#include "systems/ui/Registration.h"

#include "shell/CommandBinders.h"
#include "systems/foldingdoor/FoldingDoorSheet.h"
#include "systems/patio/PatioSheet.h"
#include "systems/secglz/SecGlzSheet.h"
#include "systems/ui/SystemCommands.h"
#include "systems/ui/SystemSheet.h"
#include "systems/verslider/VerSldrSheet.h"
#include "systems/window/WinSFSheet.h"

namespace qel::systems {

void registerSystemsUi() {
    shell::registerCommandBinder(&bindSystemCommands);
    registerCompleteRulePicker();
    registerDoorEditor();
    for (const SheetDesc& (*desc)() :
         {&winSFSheetDesc, &patioSheetDesc, &foldingDoorSheetDesc, &secGlzSheetDesc, &verSldrSheetDesc})
        registerSheetEditor(desc);
}

}  // namespace qel::systems
