#pragma once
#include "reports/glass/GlassReports.h"

namespace qel {

class CReportView;
class ReportHost;

// A window of one of the glass reports (not yet opened).
CReportView* newGlassReportView(ReportHost& host, std::unique_ptr<ReportRecipe> recipe);

}  // namespace qel
