#include "design/ui/T9Dlg.h"
#include "reports/uvalue/ui/UValueDlg.h"

namespace qel {

namespace {

// The design editor's "U Value": the dialog on the item being edited, with
// the editor's working sizes and its system's adjustment triples.
[[maybe_unused]] const bool bound = [] {
    designEditorCommands().uValue = [](CT9Dlg& editor) {
        runUValueDialog(editor.item(), UValueInputs::from(editor.values()), &editor);
    };
    return true;
}();

}  // namespace

}  // namespace qel
