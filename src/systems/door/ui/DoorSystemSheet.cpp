// The door editor joins the system browser: its sheet, the low-threshold
// page and the "Door Categories" dialog.
#include "systems/door/DoorSheet.h"
#include "systems/door/ui/DoorCategoryDlg.h"
#include "systems/door/ui/LowThresholdPage.h"
#include "systems/ui/SystemSheet.h"

#include <QApplication>

namespace qel::systems {
namespace {
bool registerDoorEditor() {
    registerSheetEditor(&doorSheetDesc);
    registerCustomPage(kLowThresholdPage, [](const PageDesc& desc, WorkingCopy& copy, QWidget* parent) {
        return new CDoorMatLowTresholdPage(desc, copy, parent);
    });
    setDoorCategoryChooser([](const WorkingCopy& copy, const QString& categories) {
        return chooseDoorCategories(copy.sources().systems, categories, QApplication::activeWindow());
    });
    return true;
}
[[maybe_unused]] const bool registered = registerDoorEditor();
}  // namespace
}  // namespace qel::systems
