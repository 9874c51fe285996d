#pragma once
#include "reports/ui/ReportView.h"

namespace qel {

class SalesRecipe;

// The sales report: asks the report parameters in price mode once, then
// shows each item of the loaded order priced on its own.
class CSalesView : public CReportView {
    Q_OBJECT
public:
    // Over its kind's recipe (ReportKinds).
    CSalesView(ReportHost& host, std::unique_ptr<ReportRecipe> recipe, QWidget* parent = nullptr);

    SalesRecipe& sales();

protected:
    QList<ReportCommand> ownCommands() const override;
    void prepareReport() override;
};

}  // namespace qel
