#pragma once

namespace qel {

class CReportView;
class ReportHost;

// The report windows of this build, one for each row of the table of
// report kinds, chosen by its id. A command without one stays disabled.
bool reportAvailable(int command);
// A new view of that report (not yet opened), or null.
CReportView* makeReportView(int command, ReportHost& host);

}  // namespace qel
