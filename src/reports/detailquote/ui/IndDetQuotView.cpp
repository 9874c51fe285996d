#include "reports/detailquote/ui/IndDetQuotView.h"

#include "data/OrderObject.h"
#include "reports/CostedReportHost.h"
#include "reports/ReportRecipes.h"
#include "reports/sales/SalesRecipe.h"
#include "reports/ui/ReportParameterDlg.h"

namespace qel {
namespace {
constexpr int kDetailCommand = 32804;
}  // namespace

CIndDetQuotView::CIndDetQuotView(ReportHost& host, QWidget* parent)
    : CReportView(host, recipeForCommand(kDetailCommand)->make(host), parent) {
    setObjectName(QStringLiteral("indDetQuotView"));
}

SalesRecipe& CIndDetQuotView::detail() { return static_cast<SalesRecipe&>(recipe()); }

QList<ReportCommand> CIndDetQuotView::ownCommands() const { return {ReportCommand::InsertNote}; }

void CIndDetQuotView::prepareReport() {
    CostedReportHost* costing = host().costing();
    COrderObject* o = costing ? costing->orderRecord(orderNumber()) : nullptr;
    if (!o) return;
    detail().setParameters(
        runReportParameterDlg(*o, ParameterMode::None, costing->customerTypes(), costing->colourNames(), this));
}

}  // namespace qel
