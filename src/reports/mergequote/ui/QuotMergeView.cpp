#include "reports/mergequote/ui/QuotMergeView.h"

#include "data/OrderObject.h"
#include "reports/CostedReportHost.h"
#include "reports/ReportRecipes.h"
#include "reports/mergequote/MergedQuotationRecipe.h"
#include "reports/ui/ReportParameterDlg.h"

namespace qel {
namespace {

constexpr int kMergedQuotationCommand = 32817;

}  // namespace

CQuotMergeView::CQuotMergeView(ReportHost& host, QWidget* parent)
    : CReportView(host, recipeForCommand(kMergedQuotationCommand)->make(host), parent) {
    setObjectName(QStringLiteral("quotMergeView"));
}

MergedQuotationRecipe& CQuotMergeView::merged() { return static_cast<MergedQuotationRecipe&>(recipe()); }

void CQuotMergeView::prepareReport() {
    CostedReportHost* costing = host().costing();
    if (!costing) return;
    // A scratch order: what the dialog stores goes nowhere.
    COrderObject scratch;
    merged().setParameters(runReportParameterDlg(scratch, ParameterMode::Quotation, costing->customerTypes(),
                                                 costing->colourNames(), this));
}

}  // namespace qel
