#pragma once
#include "reports/ui/ReportView.h"

namespace qel {

class CuttingRecipe;

// The cutting details report: asks the report parameters in lock mode
// once (the colour override and the replacement answer), then lists the
// order's cuts. No note, no export.
class CCuttingOrderView : public CReportView {
    Q_OBJECT
public:
    // Over its kind's recipe (ReportKinds).
    CCuttingOrderView(ReportHost& host, std::unique_ptr<ReportRecipe> recipe, QWidget* parent = nullptr);
    CuttingRecipe& cutting();

protected:
    QList<ReportCommand> ownCommands() const override { return {}; }
    void prepareReport() override;
};

}  // namespace qel
