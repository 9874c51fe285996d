/*
 * Registers the report commands that live outside the report windows.
 */
#include "reports/ui/Registration.h"

namespace qel {

void registerReportsUi() {
    registerQuotationMaterialCommands();
    registerUValueCommand();
}

}  // namespace qel
