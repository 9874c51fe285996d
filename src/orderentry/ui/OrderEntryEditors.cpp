// The style libraries and order sheets join the order item list here.
#include "data/OrderFamilies.h"
#include "orderentry/ui/OrderSheetDlg.h"
#include "orderentry/ui/Registration.h"
#include "orderentry/ui/StyleLibraryDlg.h"
#include "orders/OrderItems.h"
#include "orders/ui/OrderItemEditors.h"
#include "platform/ui/WidgetServices.h"
#include "shell/Workspace.h"
#include "takeoff/TakeoffServices.h"

namespace qel::orderentry {
namespace {

// Shows the family's style library modally over the workspace's system file. Returns nullopt when
// the dialog is not accepted, otherwise what chosenStyle gives.
std::optional<QString> pickStyle(orders::ItemFamily family, shell::Workspace& ws, QWidget* parent) {
    CStyleLibraryDlg dlg(family, ws.services().sources().systems, parent);
    if (platform::runModal(dlg) != QDialog::Accepted) return std::nullopt;
    return dlg.chosenStyle();
}

}  // namespace

// Registers editors for each family in kFamilyLists: a style picker only for families that start
// from a style, and an order sheet for every one. The lambdas capture the family by value, so each
// keeps its own.
void registerOrderEntryUi() {
    orders::OrderItemEditors& e = orders::orderItemEditors();
    for (orders::ItemFamily f : kFamilyLists) {
        if (orders::startsFromStyle(f))
            e.stylePicker[f] = [f](shell::Workspace& ws, QWidget* parent) { return pickStyle(f, ws, parent); };
        e.parameterSheet[f] = [f](shell::Workspace& ws, CFamilyOrderItem& item, QWidget* parent) {
            return runOrderSheet(f, ws, item, parent);
        };
    }
}

}  // namespace qel::orderentry
