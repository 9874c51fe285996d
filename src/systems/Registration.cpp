/*
 * Registers the system field namer first, then the sheet description of each of the six system
 * families, by passing each family's description function to registerSheetDesc in the order
 * listed.
 */
#include "systems/Registration.h"

#include "systems/PageKit.h"
#include "systems/door/DoorSheet.h"
#include "systems/foldingdoor/FoldingDoorSheet.h"
#include "systems/patio/PatioSheet.h"
#include "systems/secglz/SecGlzSheet.h"
#include "systems/verslider/VerSldrSheet.h"
#include "systems/window/WinSFSheet.h"

namespace qel::systems {

void registerSystemsParts() {
    registerSystemFieldNamer();
    for (const SheetDesc& (*desc)() : {&winSFSheetDesc, &doorSheetDesc, &patioSheetDesc, &foldingDoorSheetDesc,
                                       &secGlzSheetDesc, &verSldrSheetDesc})
        registerSheetDesc(desc);
}

}  // namespace qel::systems
