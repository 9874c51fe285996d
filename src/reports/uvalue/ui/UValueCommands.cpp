#include "design/ui/T9Dlg.h"
#include "reports/ui/Registration.h"
#include "reports/uvalue/ui/UValueDlg.h"

namespace qel {

// The design editor's "U Value": the dialog on the item being edited, with
// the editor's working sizes and its system's adjustment triples.
void registerUValueCommand() {
    designEditorCommands().uValue = [](CT9Dlg& editor) {
        runUValueDialog(editor.item(), UValueInputs::from(editor.values()), &editor);
    };
}

}  // namespace qel
