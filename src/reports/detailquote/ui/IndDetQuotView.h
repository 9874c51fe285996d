#pragma once
#include "reports/ui/ReportView.h"

namespace qel {

class SalesRecipe;

// "Ind Detail Report": the sales report in its detail form, each item with
// its material, labour and glass amounts; the parameters asked without a
// price mark-up.
class CIndDetQuotView : public CReportView {
    Q_OBJECT
public:
    explicit CIndDetQuotView(ReportHost& host, QWidget* parent = nullptr);

    SalesRecipe& detail();

protected:
    QList<ReportCommand> ownCommands() const override;
    void prepareReport() override;
};

}  // namespace qel
