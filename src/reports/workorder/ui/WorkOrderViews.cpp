/*
 * Windows of the two production sheets. Before the sheet is filled, the shared base asks the
 * report parameters in lock mode for the loaded order and hands the answer to the recipe; the two
 * subclasses differ only in object name and, in the header, menu commands.
 */
#include "reports/workorder/ui/WorkOrderViews.h"

#include "data/OrderObject.h"
#include "reports/CostedReportHost.h"
#include "reports/ui/ReportParameterDlg.h"
#include "reports/workorder/WorkOrderRecipe.h"

namespace qel {

CWorkOrderView::CWorkOrderView(ReportHost& host, std::unique_ptr<ReportRecipe> recipe, QWidget* parent)
    : CReportView(host, std::move(recipe), parent) {}

// The recipe given to the constructor must be a WorkOrderRecipe for this cast to hold.
WorkOrderRecipe& CWorkOrderView::workOrder() { return static_cast<WorkOrderRecipe&>(recipe()); }

void CWorkOrderView::prepareReport() {
    CostedReportHost* costing = host().costing();
    COrderObject* o = costing ? costing->orderRecord(orderNumber()) : nullptr;
    // With no costing host or no record for the order, nothing is set and the recipe keeps the
    // order's own parameters.
    if (!o) return;
    workOrder().setParameters(
        runReportParameterDlg(*o, ParameterMode::Lock, costing->customerTypes(), costing->colourNames(), this));
}

CWorkOrderCView::CWorkOrderCView(ReportHost& host, std::unique_ptr<ReportRecipe> recipe, QWidget* parent)
    : CWorkOrderView(host, std::move(recipe), parent) {
    setObjectName(QStringLiteral("workOrderConciseView"));
}

CWorkOrderSView::CWorkOrderSView(ReportHost& host, std::unique_ptr<ReportRecipe> recipe, QWidget* parent)
    : CWorkOrderView(host, std::move(recipe), parent) {
    setObjectName(QStringLiteral("workOrderSummaryView"));
}

}  // namespace qel
