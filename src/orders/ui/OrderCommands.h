#pragma once
#include "orders/OrderManagement.h"

class QWidget;

namespace qel::shell {
class CommandHost;
}

namespace qel::orders {

// What the order commands ask, as dialogs: the logon id confirmation and the
// folder reference.
OrderPrompts dialogPrompts(QWidget* parent);

// The nine commands of the Orders Management menu. Each returns when its
// dialogs have closed.
void runAddNewWorkOrder(shell::CommandHost& frame);
void runLoadWorkOrder(shell::CommandHost& frame);
void runViewWorkOrder(shell::CommandHost& frame);
void runDeleteWorkOrder(shell::CommandHost& frame);
void runCopyOrderFromArchive(shell::CommandHost& frame);
void runArchiveSelectedOrders(shell::CommandHost& frame);
void runSetSwitchOrderFolderPath(shell::CommandHost& frame);
void runSwitchOrderFolder(shell::CommandHost& frame);
void runSelectDifferentOrderFolder(shell::CommandHost& frame);

// The item list of the current order.
void runViewOrderDlg(shell::Workspace& workspace, OrderManagement& orders, QWidget* parent);

}  // namespace qel::orders
