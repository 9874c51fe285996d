/*
 * Builds the folding door spreadsheet view and, before any build, sets its recipe's saving to the
 * host's Excel folder with the flag true.
 */
#include "reports/fdexcel/ui/FDExcelView.h"

#include "reports/fdexcel/FDExcelRecipe.h"

namespace qel {

CFDExcelView::CFDExcelView(ReportHost& host, std::unique_ptr<ReportRecipe> recipe, QWidget* parent)
    : CReportView(host, std::move(recipe), parent) {
    setObjectName(QStringLiteral("fdExcelView"));
    fdExcel().setSaving({host.excelFolder(), true});
}

FDExcelRecipe& CFDExcelView::fdExcel() { return static_cast<FDExcelRecipe&>(recipe()); }

}  // namespace qel
