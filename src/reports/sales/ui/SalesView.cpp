/*
 * Shows the sales report in a report window. Before each report, prepareReport asks for the report
 * parameters in the window's mode and stores them in the SalesRecipe. The two-argument-shorter
 * constructor uses price mode and the name salesView. The protected one lets another window reuse
 * the recipe with a different mode.
 */
#include "reports/sales/ui/SalesView.h"

#include "data/OrderObject.h"
#include "reports/CostedReportHost.h"
#include "reports/sales/SalesRecipe.h"

namespace qel {

CSalesView::CSalesView(ReportHost& host, std::unique_ptr<ReportRecipe> recipe, QWidget* parent)
    : CSalesView(host, std::move(recipe), ParameterMode::Price, QStringLiteral("salesView"), parent) {}

CSalesView::CSalesView(ReportHost& host, std::unique_ptr<ReportRecipe> recipe, ParameterMode mode,
                       const QString& name, QWidget* parent)
    : CReportView(host, std::move(recipe), parent), m_mode(mode) {
    setObjectName(name);
}

// The cast assumes the window was built over a SalesRecipe.
SalesRecipe& CSalesView::sales() { return static_cast<SalesRecipe&>(recipe()); }

QList<ReportCommand> CSalesView::ownCommands() const { return {ReportCommand::InsertNote}; }

void CSalesView::prepareReport() {
    CostedReportHost* costing = host().costing();
    COrderObject* o = costing ? costing->orderRecord(orderNumber()) : nullptr;
    // Without a costing host or order record, the recipe keeps whatever parameters it last had.
    if (!o) return;
    sales().setParameters(runReportParameterDlg(*o, m_mode, costing->customerTypes(), costing->colourNames(), this));
}

}  // namespace qel
