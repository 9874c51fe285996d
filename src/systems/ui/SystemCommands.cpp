#include "systems/ui/SystemCommands.h"

#include "app/CommandTable.h"
#include "app/ui/CommandBinders.h"
#include "app/ui/MainFrame.h"
#include "systems/ui/MaterialReplaceDlg.h"
#include "systems/ui/ViewRecordListDlg.h"
#include "systems/ui/ViewSystemSheet.h"

namespace qel::systems {

void bindSystemCommands(app::ui::CMainFrame& frame) {
    using namespace app;
    const auto bind = [&frame](int id, void (*run)(CDataWorkspace&, QWidget*)) {
        frame.bindCommand(id, [&frame, run] { run(frame.workspace(), &frame); });
    };
    bind(ID_SYSTEMDATABASE, &runSystemDatabase);
    bind(ID_LIBRARY_RULESDATABASE, &runRulesDatabase);
    bind(ID_LIBRARY_LENGTHRULESDATABASE, &runLengthRulesDatabase);
    bind(ID_LIBRARY_GLASSRULESDATABASE, &runGlassRulesDatabase);
    bind(ID_LIBRARY_LENGTHADJONLENGTHRULESDATABASE, &runLengthAdjRulesDatabase);
    bind(ID_LIBRARY_STYLELENGTHRULESDATABASE, &runStyleLengthRulesDatabase);
    bind(ID_LIBRARY_MATERIALREPLACEMENTRULES, &runMaterialReplacementRules);
}

namespace {
[[maybe_unused]] const bool registered = app::ui::registerCommandBinder(&bindSystemCommands);
}  // namespace

}  // namespace qel::systems
