#include "app/ProgramParts.h"

#include <QtGlobal>

#include "costing/Registration.h"
#include "data/Registration.h"
#include "systems/Registration.h"
#include "takeoff/Registration.h"

// The installation's report templates: in a static build the linker keeps
// them only when something names them.
static void registerInstalledFiles() { Q_INIT_RESOURCE(reports); }

namespace qel::app {

void registerCoreParts() {
    static const bool done = [] {
        registerInstalledFiles();
        registerDataRecords();
        registerTakeoffParts();
        registerCostingParts();
        systems::registerSystemsParts();
        return true;
    }();
    (void)done;
}

}  // namespace qel::app
