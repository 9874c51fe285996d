#include "reports/sales/ui/SalesView.h"

#include "data/OrderObject.h"
#include "reports/CostedReportHost.h"
#include "reports/sales/SalesRecipe.h"
#include "reports/ui/ReportParameterDlg.h"

namespace qel {

CSalesView::CSalesView(ReportHost& host, std::unique_ptr<ReportRecipe> recipe, QWidget* parent)
    : CReportView(host, std::move(recipe), parent) {
    setObjectName(QStringLiteral("salesView"));
}

SalesRecipe& CSalesView::sales() { return static_cast<SalesRecipe&>(recipe()); }

QList<ReportCommand> CSalesView::ownCommands() const { return {ReportCommand::InsertNote}; }

void CSalesView::prepareReport() {
    CostedReportHost* costing = host().costing();
    COrderObject* o = costing ? costing->orderRecord(orderNumber()) : nullptr;
    if (!o) return;
    sales().setParameters(
        runReportParameterDlg(*o, ParameterMode::Price, costing->customerTypes(), costing->colourNames(), this));
}

}  // namespace qel
