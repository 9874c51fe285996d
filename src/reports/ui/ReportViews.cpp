#include "reports/ui/ReportViews.h"

#include "reports/ui/ReportView.h"

namespace qel {

bool reportAvailable(int) { return false; }

CReportView* makeReportView(int, ReportHost&) { return nullptr; }

}  // namespace qel
