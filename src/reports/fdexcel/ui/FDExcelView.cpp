#include "reports/fdexcel/ui/FDExcelView.h"

#include "reports/ReportRecipes.h"
#include "reports/fdexcel/FDExcelRecipe.h"

namespace qel {

CFDExcelView::CFDExcelView(ReportHost& host, QWidget* parent)
    : CReportView(host, recipeForCommand(32826)->make(host), parent) {
    setObjectName(QStringLiteral("fdExcelView"));
    fdExcel().setSaving({host.excelFolder(), true});
}

FDExcelRecipe& CFDExcelView::fdExcel() { return static_cast<FDExcelRecipe&>(recipe()); }

}  // namespace qel
