#include "reports/sales/ui/SalesView.h"

#include "data/OrderObject.h"
#include "reports/CostedReportHost.h"
#include "reports/ReportRecipes.h"
#include "reports/sales/SalesRecipe.h"
#include "reports/ui/ReportParameterDlg.h"

namespace qel {
namespace {
constexpr int kSalesCommand = 32801;
}  // namespace

CSalesView::CSalesView(ReportHost& host, QWidget* parent)
    : CReportView(host, recipeForCommand(kSalesCommand)->make(host), parent) {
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
