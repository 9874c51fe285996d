#include "reports/cutting/ui/CuttingOrderView.h"

#include "data/OrderObject.h"
#include "reports/CostedReportHost.h"
#include "reports/ReportRecipes.h"
#include "reports/cutting/CuttingRecipe.h"
#include "reports/ui/ReportParameterDlg.h"

namespace qel {

CCuttingOrderView::CCuttingOrderView(ReportHost& host, QWidget* parent)
    : CReportView(host, recipeForCommand(32781)->make(host), parent) {
    setObjectName(QStringLiteral("cuttingOrderView"));
}

CuttingRecipe& CCuttingOrderView::cutting() { return static_cast<CuttingRecipe&>(recipe()); }

void CCuttingOrderView::prepareReport() {
    CostedReportHost* costing = host().costing();
    COrderObject* o = costing ? costing->orderRecord(orderNumber()) : nullptr;
    if (!o) return;
    cutting().setParameters(
        runReportParameterDlg(*o, ParameterMode::Lock, costing->customerTypes(), costing->colourNames(), this));
}

}  // namespace qel
