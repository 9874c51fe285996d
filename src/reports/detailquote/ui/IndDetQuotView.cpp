#include "reports/detailquote/ui/IndDetQuotView.h"

#include "data/OrderObject.h"
#include "reports/CostedReportHost.h"
#include "reports/sales/SalesRecipe.h"
#include "reports/ui/ReportParameterDlg.h"

namespace qel {

CIndDetQuotView::CIndDetQuotView(ReportHost& host, std::unique_ptr<ReportRecipe> recipe, QWidget* parent)
    : CReportView(host, std::move(recipe), parent) {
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
