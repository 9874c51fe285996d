#pragma once
#include <functional>

namespace qel {

class CReportView;
class ReportHost;

// The report windows of this build, by report command. Each report adds
// its view here from its own file; a command without one stays disabled.
bool reportAvailable(int command);
// A new view of that report (not yet opened), or null.
CReportView* makeReportView(int command, ReportHost& host);

using ReportViewFactory = std::function<CReportView*(ReportHost&)>;
// Called once per report at start-up (from a static initialiser); returns true.
bool registerReportView(int command, ReportViewFactory factory);

}  // namespace qel
