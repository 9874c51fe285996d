#pragma once
#include "reports/ui/ReportView.h"

namespace qel {

class FDExcelRecipe;

// The folding door spreadsheet: the folding doors' production blocks on
// screen; each build saves the order's workbook into the Excel folder and
// opens it with the desktop's program. No parameter dialog, no note.
class CFDExcelView : public CReportView {
    Q_OBJECT
public:
    // Over its kind's recipe (ReportKinds).
    CFDExcelView(ReportHost& host, std::unique_ptr<ReportRecipe> recipe, QWidget* parent = nullptr);
    FDExcelRecipe& fdExcel();

protected:
    QList<ReportCommand> ownCommands() const override { return {}; }
};

}  // namespace qel
