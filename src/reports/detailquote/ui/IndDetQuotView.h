#pragma once
#include "reports/ui/ReportView.h"

namespace qel {

class SalesRecipe;

// The detail quotation: the sales report in its detail form, each item with
// its material, labour and glass amounts; the parameters asked without a
// price mark-up.
class CIndDetQuotView : public CReportView {
    Q_OBJECT
public:
    // Over its kind's recipe (ReportKinds).
    CIndDetQuotView(ReportHost& host, std::unique_ptr<ReportRecipe> recipe, QWidget* parent = nullptr);

    SalesRecipe& detail();

protected:
    QList<ReportCommand> ownCommands() const override;
    void prepareReport() override;
};

}  // namespace qel
