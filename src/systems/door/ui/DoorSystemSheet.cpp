// The door editor joins the system browser: its sheet, the low-threshold
// page and the "Door Categories" dialog.
#include "systems/ui/Registration.h"
#include "systems/door/DoorSheet.h"
#include "systems/door/ui/DoorCategoryDlg.h"
#include "systems/door/ui/LowThresholdPage.h"
#include "systems/ui/SystemSheet.h"

#include <QApplication>

namespace qel::systems {

void registerDoorEditor() {
    registerSheetEditor(&doorSheetDesc);
    registerCustomPage(kLowThresholdPage, [](const PageDesc& desc, WorkingCopy& copy, QWidget* parent) {
        return new CDoorMatLowTresholdPage(desc, copy, parent);
    });
    setDoorCategoryChooser([](const WorkingCopy& copy, const QString& categories) {
        return chooseDoorCategories(copy.sources().systems, categories, QApplication::activeWindow());
    });
}

}  // namespace qel::systems
