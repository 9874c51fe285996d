/*
 * Runs the merged-quotation report view, which asks for quotation parameters through the shared
 * parameter dialog and hands them to its recipe.
 */
#include "reports/mergequote/ui/QuotMergeView.h"

#include "data/OrderObject.h"
#include "reports/CostedReportHost.h"
#include "reports/mergequote/MergedQuotationRecipe.h"
#include "reports/ui/ReportParameterDlg.h"

namespace qel {

CQuotMergeView::CQuotMergeView(ReportHost& host, std::unique_ptr<ReportRecipe> recipe, QWidget* parent)
    : CReportView(host, std::move(recipe), parent) {
    setObjectName(QStringLiteral("quotMergeView"));
}

// The static_cast holds only while the view is built with a MergedQuotationRecipe; any other
// recipe kind gives undefined behaviour.
MergedQuotationRecipe& CQuotMergeView::merged() { return static_cast<MergedQuotationRecipe&>(recipe()); }

void CQuotMergeView::prepareReport() {
    CostedReportHost* costing = host().costing();
    // Without a costing host, the recipe keeps its previous parameters.
    if (!costing) return;
    // A scratch order: what the dialog stores goes nowhere.
    COrderObject scratch;
    merged().setParameters(runReportParameterDlg(scratch, ParameterMode::Quotation, costing->customerTypes(),
                                                 costing->colourNames(), this));
}

}  // namespace qel
