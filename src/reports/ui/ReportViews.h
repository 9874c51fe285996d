#pragma once

namespace qel {

class CReportView;
class ReportHost;

// The report windows of this build, made from the table of report kinds:
// each kind's view class names its window here. A command without one
// stays disabled.
bool reportAvailable(int command);
// A new view of that report (not yet opened), or null.
CReportView* makeReportView(int command, ReportHost& host);

}  // namespace qel
