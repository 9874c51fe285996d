#include "reports/workorder/ui/WorkOrderViews.h"

#include "data/OrderObject.h"
#include "reports/CostedReportHost.h"
#include "reports/ReportRecipes.h"
#include "reports/ui/ReportParameterDlg.h"
#include "reports/workorder/WorkOrderRecipe.h"

namespace qel {

CWorkOrderView::CWorkOrderView(ReportHost& host, int command, QWidget* parent)
    : CReportView(host, recipeForCommand(command)->make(host), parent) {}

WorkOrderRecipe& CWorkOrderView::workOrder() { return static_cast<WorkOrderRecipe&>(recipe()); }

void CWorkOrderView::prepareReport() {
    CostedReportHost* costing = host().costing();
    COrderObject* o = costing ? costing->orderRecord(orderNumber()) : nullptr;
    if (!o) return;
    workOrder().setParameters(
        runReportParameterDlg(*o, ParameterMode::Lock, costing->customerTypes(), costing->colourNames(), this));
}

CWorkOrderCView::CWorkOrderCView(ReportHost& host, QWidget* parent) : CWorkOrderView(host, 32810, parent) {
    setObjectName(QStringLiteral("workOrderConciseView"));
}

CWorkOrderSView::CWorkOrderSView(ReportHost& host, QWidget* parent) : CWorkOrderView(host, 32849, parent) {
    setObjectName(QStringLiteral("workOrderSummaryView"));
}

}  // namespace qel
