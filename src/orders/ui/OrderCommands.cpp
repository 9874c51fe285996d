/*
 * Connects each Orders Management menu command to the dialogs that carry it out. Each command
 * builds its own OrderManagement from the workspace, with prompts shown as dialogs over the main
 * window. The list-based commands run CLoadOrderDlg in a mode through runList, and a successful
 * load goes on either to the merge report or to the item list. Binding wraps every command so that
 * the general title is refreshed after it returns.
 */
#include "orders/ui/OrderCommands.h"
#include "orders/ui/Registration.h"

#include "data/CompanyDoc.h"
#include "data/ui/NewOrderDlg.h"
#include "orders/ui/LoadOrderDlg.h"
#include "orders/ui/OrderDialogs.h"
#include "orders/ui/ViewOrderDlg.h"
#include "platform/Services.h"
#include "platform/ui/WidgetServices.h"
#include "shell/CommandBinders.h"
#include "shell/CommandHost.h"
#include "shell/Commands.h"
#include "shell/Workspace.h"

namespace qel::orders {
namespace {

using shell::CommandHost;

// Every command gets a new OrderManagement. Nothing is kept between commands except what the
// workspace holds.
OrderManagement managementOf(shell::CommandHost& frame) { return OrderManagement(frame.workspace(), dialogPrompts(frame.mainWindow())); }

// The list in a mode; true after OK.
bool runList(OrderManagement& om, ListMode mode, OtherOrderFile* second, QWidget* parent, bool* merge = nullptr) {
    // When the opening checks fail, the dialog is never shown and the result is false.
    CLoadOrderDlg dlg(om, mode, second, parent);
    if (!dlg.checkOnOpen()) return false;
    const bool ok = platform::runModal(dlg) == QDialog::Accepted;
    // mergeChosen is read after the modal run, while the dialog still exists.
    if (merge) *merge = dlg.mergeChosen();
    return ok;
}

// After a load: the merged quotation, or the item list.
void afterLoad(shell::CommandHost& frame, OrderManagement& om, bool merge) {
    // After a merge, the merge quotation report opens. After a plain load, the item list of the
    // newly current order opens.
    if (merge)
        frame.showReport(shell::ID_REPORTS_MERGEQUOTATIONREPORT);
    else
        runViewOrderDlg(frame.workspace(), om, frame.mainWindow());
}

void bindOrderCommands(shell::CommandHost& frame) {
    using namespace shell;
    // The command closures capture frame by reference, so frame must outlive its bindings.
    const auto bind = [&frame](int id, void (*run)(shell::CommandHost&)) {
        // Any of them may load, delete or switch the order: the title follows.
        frame.bindCommand(id, [&frame, run] {
            run(frame);
            frame.workspace().setGeneralTitle();
        });
    };
    bind(ID_ORDERS_ADDNEWWORKORDER, &runAddNewWorkOrder);
    bind(ID_ORDERS_LOADWORKORDER, &runLoadWorkOrder);
    bind(ID_ORDERS_VIEWWORKORDER, &runViewWorkOrder);
    bind(ID_ORDERS_DELETEWORKORDER, &runDeleteWorkOrder);
    bind(ID_ORDERS_COPYORDERFROMARCHIVE, &runCopyOrderFromArchive);
    bind(ID_ORDERS_ARCHIVESELECTEDORDERS, &runArchiveSelectedOrders);
    bind(ID_ORDERS_SETSWITCHORDERFOLDERPATH, &runSetSwitchOrderFolderPath);
    bind(ID_ORDERS_SWITCHORDERFOLDER, &runSwitchOrderFolder);
    bind(ID_ORDERS_SELECTDIFFERENTORDERFOLDER, &runSelectDifferentOrderFolder);
}

}  // namespace

// Registers the binder so that these bindings can be made on a command host.
void registerOrderCommands() { shell::registerCommandBinder(&bindOrderCommands); }

OrderPrompts dialogPrompts(QWidget* parent) {
    OrderPrompts p;
    // Confirmation holds only when the dialog closes with OK.
    p.confirmLogonId = [parent](const QString& identity) {
        CLogonIdDlg dlg(identity, parent);
        return platform::runModal(dlg) == QDialog::Accepted;
    };
    p.askReference = [parent](const QString& label) {
        CReferenceDlg dlg(label, parent);
        // Cancel and an empty reference both return an empty string, so the caller cannot tell
        // them apart.
        return platform::runModal(dlg) == QDialog::Accepted ? dlg.reference() : QString();
    };
    return p;
}

void runViewOrderDlg(shell::Workspace& workspace, OrderManagement& orders, QWidget* parent) {
    CViewOrderDlg dlg(workspace, orders, parent);
    if (!dlg.checkOnOpen()) {
        // Closing at once writes the order file as any close does.
        dlg.done(QDialog::Rejected);
        return;
    }
    platform::runModal(dlg);
}

void runAddNewWorkOrder(shell::CommandHost& frame) {
    shell::Workspace& ws = frame.workspace();
    COrderDoc* doc = ws.orders();
    const CCompanyDoc* company = ws.company();
    if (!doc || !company) return;
    // askNewOrder is given the document's order counter, and the item list opens only when it
    // returns values.
    const std::optional<NewOrderValues> values = askNewOrder(*company, doc->orders.counter, frame.mainWindow());
    if (!values) return;
    addNewOrder(*doc, *values);
    OrderManagement om = managementOf(frame);
    runViewOrderDlg(ws, om, frame.mainWindow());
}

void runLoadWorkOrder(shell::CommandHost& frame) {
    OrderManagement om = managementOf(frame);
    bool merge = false;
    if (runList(om, ListMode::Load, nullptr, frame.mainWindow(), &merge)) afterLoad(frame, om, merge);
}

void runViewWorkOrder(shell::CommandHost& frame) {
    OrderManagement om = managementOf(frame);
    const COrderDoc* doc = om.doc();
    // When there is a current order it is shown directly. Otherwise a message appears and the Load
    // list opens, as in runLoadWorkOrder.
    if (doc && doc->currentOrder()) {
        runViewOrderDlg(frame.workspace(), om, frame.mainWindow());
        return;
    }
    platform::messageBox(QStringLiteral("Load the Order First.!!!"));
    bool merge = false;
    if (runList(om, ListMode::Load, nullptr, frame.mainWindow(), &merge)) afterLoad(frame, om, merge);
}

void runDeleteWorkOrder(shell::CommandHost& frame) {
    OrderManagement om = managementOf(frame);
    runList(om, ListMode::Delete, nullptr, frame.mainWindow());
}

void runCopyOrderFromArchive(shell::CommandHost& frame) {
    OrderManagement om = managementOf(frame);
    std::unique_ptr<OtherOrderFile> archive = om.openArchiveToCopyFrom();
    if (!archive) return;
    // The archive is released when archive goes out of scope, at the end of this function.
    runList(om, ListMode::CopyArchive, archive.get(), frame.mainWindow());
    // Read only: closed unwritten.
}

void runArchiveSelectedOrders(shell::CommandHost& frame) {
    OrderManagement om = managementOf(frame);
    std::unique_ptr<OtherOrderFile> archive = om.createArchive();
    if (!archive) return;
    runList(om, ListMode::Archive, archive.get(), frame.mainWindow());
    // The archive object is destroyed before the main window is closed. The window closes whatever
    // the list returned.
    archive.reset();
    // As at any close, the order file in use is written.
    frame.closeMainWindow();
}

void runSetSwitchOrderFolderPath(shell::CommandHost& frame) {
    OrderManagement om = managementOf(frame);
    CCompanyDoc* company = frame.workspace().company();
    if (!company) return;
    CSwitchOrderPathDlg dlg(om.switchFolder(), frame.workspace().rootOrderFile(), frame.mainWindow());
    // Reaches the file with the next save of the company file.
    if (platform::runModal(dlg) == QDialog::Accepted) company->orderFolder = dlg.folder();
}

void runSwitchOrderFolder(shell::CommandHost& frame) {
    OrderManagement om = managementOf(frame);
    om.switchOrderFolder();
}

void runSelectDifferentOrderFolder(shell::CommandHost& frame) {
    OrderManagement om = managementOf(frame);
    om.selectDifferentOrderFolder();
}

}  // namespace qel::orders
