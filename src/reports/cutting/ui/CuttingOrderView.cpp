/*
 * Shows the cutting details report and, before each build, asks the report parameters in lock mode
 * for the host's order record, handing the answers to the cutting recipe so the colour override
 * and replacement apply.
 */
#include "reports/cutting/ui/CuttingOrderView.h"

#include "data/OrderObject.h"
#include "reports/CostedReportHost.h"
#include "reports/cutting/CuttingRecipe.h"
#include "reports/ui/ReportParameterDlg.h"

namespace qel {

CCuttingOrderView::CCuttingOrderView(ReportHost& host, std::unique_ptr<ReportRecipe> recipe, QWidget* parent)
    : CReportView(host, std::move(recipe), parent) {
    setObjectName(QStringLiteral("cuttingOrderView"));
}

// The static cast is valid only while this view was built over a CuttingRecipe; any other recipe
// makes the reference undefined.
CuttingRecipe& CCuttingOrderView::cutting() { return static_cast<CuttingRecipe&>(recipe()); }

void CCuttingOrderView::prepareReport() {
    CostedReportHost* costing = host().costing();
    COrderObject* o = costing ? costing->orderRecord(orderNumber()) : nullptr;
    // Without a costing host or an order record no dialog is shown, and the recipe keeps whatever
    // parameters were set before, if any.
    if (!o) return;
    cutting().setParameters(
        runReportParameterDlg(*o, ParameterMode::Lock, costing->customerTypes(), costing->colourNames(), this));
}

}  // namespace qel
