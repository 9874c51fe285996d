#pragma once
#include "reports/ui/ReportParameterDlg.h"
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
    // A window of the same recipe whose parameters are asked in another mode.
    CSalesView(ReportHost& host, std::unique_ptr<ReportRecipe> recipe, ParameterMode mode, const QString& name,
               QWidget* parent);
    QList<ReportCommand> ownCommands() const override;
    void prepareReport() override;

private:
    ParameterMode m_mode;
};

}  // namespace qel
