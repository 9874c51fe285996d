#pragma once
#include "reports/uvalue/UValueReports.h"

namespace qel {

class CReportView;
class ReportHost;

// A window of one of the U-value reports (not yet opened).
CReportView* newUValueReportView(ReportHost& host, std::unique_ptr<ReportRecipe> recipe);

}  // namespace qel
