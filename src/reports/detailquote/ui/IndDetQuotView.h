#pragma once
#include "reports/sales/ui/SalesView.h"

namespace qel {

// The detail quotation: the sales report in its detail form, each item with
// its material, labour and glass amounts; the parameters asked without a
// price mark-up.
class CIndDetQuotView : public CSalesView {
    Q_OBJECT
public:
    // Over its kind's recipe (ReportKinds).
    CIndDetQuotView(ReportHost& host, std::unique_ptr<ReportRecipe> recipe, QWidget* parent = nullptr);

    SalesRecipe& detail() { return sales(); }
};

}  // namespace qel
