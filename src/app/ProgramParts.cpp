#include "app/ProgramParts.h"

#include "costing/Registration.h"
#include "systems/Registration.h"
#include "takeoff/Registration.h"

namespace qel::app {

void registerCoreParts() {
    static const bool done = [] {
        registerTakeoffParts();
        registerCostingParts();
        systems::registerSystemsParts();
        return true;
    }();
    (void)done;
}

}  // namespace qel::app
