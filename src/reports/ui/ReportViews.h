#pragma once

namespace qel {

class CReportView;
class ReportHost;

// The report windows of this build, by report command. Each report adds
// its view here; a command without one stays disabled.
bool reportAvailable(int command);
// A new view of that report (not yet opened), or null.
CReportView* makeReportView(int command, ReportHost& host);

}  // namespace qel
