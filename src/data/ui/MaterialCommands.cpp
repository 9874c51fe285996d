/*
 * Binds the material-database command to a modal list dialog on the workspace's material document,
 * and runs the closing step when that list closes. Closing mirrors the user materials from the
 * material document into the copy document with mirrorUserMaterials, under a cancellable long-work
 * progress. It then requests deferred saves, and the copy file is saved only when the mirror was
 * not cancelled. Icons that failed to copy are reported in one warning built by
 * iconCopyFailureText.
 */
#include "data/ui/MaterialCommands.h"

#include <algorithm>

#include "data/MaterialDoc.h"
#include "data/ui/ViewMaterialDlg.h"
#include "platform/Services.h"
#include "platform/ui/WidgetServices.h"
#include "shell/CommandBinders.h"
#include "shell/CommandHost.h"
#include "shell/Commands.h"
#include "shell/Workspace.h"

namespace qel {

void bindMaterialCommands(shell::CommandHost& frame) {
    // The lambda captures the host by reference, so the host must outlive the binding; the
    // workspace is looked up each time the command runs, not when it is bound.
    frame.bindCommand(shell::ID_MATERIALDATABASE, [&frame] { openMaterialDatabase(frame.workspace()); });
}

QString iconCopyFailureText(const QStringList& failed) {
    // Only the first ten names are listed: 13 failures give a line counting 13, then ten names,
    // then "... and 3 more".
    constexpr qsizetype kListed = 10;
    QString text = QStringLiteral("%1 material icon(s) could not be copied to the CustMat folder; "
                                  "their earlier copies were kept:")
                       .arg(failed.size());
    for (qsizetype i = 0; i < std::min(failed.size(), kListed); ++i) text += QLatin1Char('\n') + failed[i];
    if (failed.size() > kListed) text += QStringLiteral("\n... and %1 more").arg(failed.size() - kListed);
    return text;
}

void closeMaterialList(shell::Workspace& workspace) {
    // Usually only a few icons changed and this is quick; a first mirror
    // of a large database shows its progress. Cancelled, the copies stay
    // as they were stored and the next closing mirrors again.
    UserMaterialMirror outcome;
    // Starts true so that when either document is missing and no mirror is attempted, both files
    // are still requested to be saved.
    bool mirrored = true;
    auto* database = workspace.document<CMaterialDoc>(DataFileKind::Material);
    auto* copies = workspace.document<CMaterialCustDoc>(DataFileKind::MaterialCust);
    if (database && copies) {
        const QString from = workspace.folders().material, to = workspace.folders().custMat;
        try {
            // The step callback ignores both counts and only calls workStep; a cancel reaches the
            // catch below as WorkCancelled.
            outcome = platform::longWork(QStringLiteral("Copying the user materials' icons to CustMat..."), [&] {
                return mirrorUserMaterials(*database, *copies, from, to,
                                           [](qsizetype, qsizetype) { platform::workStep(); });
            });
        } catch (const platform::WorkCancelled&) {
            // On cancel, outcome keeps its default value and no message is built from it; the
            // material file is still saved but the copy file is not.
            mirrored = false;
        }
    }
    workspace.requestSave(DataFileKind::Material);
    if (mirrored) workspace.requestSave(DataFileKind::MaterialCust);
    if (!outcome.failed.isEmpty())
        platform::messageBox(iconCopyFailureText(outcome.failed), platform::MsgButtons::Ok,
                             platform::MsgIcon::Warning);
}

void openMaterialDatabase(shell::Workspace& workspace) {
    auto* doc = workspace.document<CMaterialDoc>(DataFileKind::Material);
    // Without a material document nothing opens.
    if (!doc) return;
    MaterialListContext context;
    context.doc = doc;
    context.materialFolder = workspace.folders().material;
    // The callback holds the workspace by reference and is handed to the dialog, which runs
    // modally inside this call.
    context.closing = [&workspace] { closeMaterialList(workspace); };
    CViewMaterialDlg dlg(std::move(context), platform::dialogParent());
    platform::runModal(dlg);
}

}  // namespace qel
