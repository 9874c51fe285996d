#pragma once
#include "orders/OrderManagement.h"

class QWidget;

namespace qel::app::ui {
class CMainFrame;
}

namespace qel::orders {

// What the order commands ask, as dialogs: the logon id confirmation and the
// folder reference.
OrderPrompts dialogPrompts(QWidget* parent);

// The nine commands of the Orders Management menu. Each returns when its
// dialogs have closed.
void runAddNewWorkOrder(app::ui::CMainFrame& frame);
void runLoadWorkOrder(app::ui::CMainFrame& frame);
void runViewWorkOrder(app::ui::CMainFrame& frame);
void runDeleteWorkOrder(app::ui::CMainFrame& frame);
void runCopyOrderFromArchive(app::ui::CMainFrame& frame);
void runArchiveSelectedOrders(app::ui::CMainFrame& frame);
void runSetSwitchOrderFolderPath(app::ui::CMainFrame& frame);
void runSwitchOrderFolder(app::ui::CMainFrame& frame);
void runSelectDifferentOrderFolder(app::ui::CMainFrame& frame);

// The item list of the current order.
void runViewOrderDlg(app::CDataWorkspace& workspace, OrderManagement& orders, QWidget* parent);

}  // namespace qel::orders
