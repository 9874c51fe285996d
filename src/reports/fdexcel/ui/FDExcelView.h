#pragma once
#include "reports/ui/ReportView.h"

namespace qel {

class FDExcelRecipe;

// "FD Excel Report" (32826): the folding doors' production blocks on
// screen; each build saves the order's workbook into the Excel folder and
// opens it with the desktop's program. No parameter dialog, no note.
class CFDExcelView : public CReportView {
    Q_OBJECT
public:
    explicit CFDExcelView(ReportHost& host, QWidget* parent = nullptr);
    FDExcelRecipe& fdExcel();

protected:
    QList<ReportCommand> ownCommands() const override { return {}; }
};

}  // namespace qel
