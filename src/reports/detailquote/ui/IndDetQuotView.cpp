/*
 * A sales view with no parameter mode, named indDetQuotView, for the detail quotation.
 */
#include "reports/detailquote/ui/IndDetQuotView.h"

namespace qel {

CIndDetQuotView::CIndDetQuotView(ReportHost& host, std::unique_ptr<ReportRecipe> recipe, QWidget* parent)
    : CSalesView(host, std::move(recipe), ParameterMode::None, QStringLiteral("indDetQuotView"), parent) {}

}  // namespace qel
