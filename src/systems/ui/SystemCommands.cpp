#include "systems/ui/SystemCommands.h"

#include "app/CommandTable.h"
#include "app/ui/MainFrame.h"
#include "systems/ui/ViewSystemSheet.h"

namespace qel::systems {

void bindSystemCommands(app::ui::CMainFrame& frame) {
    using namespace app;
    const auto bind = [&frame](int id, void (*run)(CDataWorkspace&, QWidget*)) {
        frame.bindCommand(id, [&frame, run] { run(frame.workspace(), &frame); });
    };
    bind(ID_SYSTEMDATABASE, &runSystemDatabase);
}

}  // namespace qel::systems
