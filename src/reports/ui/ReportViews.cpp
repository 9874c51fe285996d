#include "reports/ui/ReportViews.h"

#include <map>

#include "reports/ui/ReportView.h"

namespace qel {

namespace {

std::map<int, ReportViewFactory>& registry() {
    static std::map<int, ReportViewFactory> views;
    return views;
}

}  // namespace

bool registerReportView(int command, ReportViewFactory factory) {
    registry()[command] = std::move(factory);
    return true;
}

bool reportAvailable(int command) { return registry().count(command) > 0; }

CReportView* makeReportView(int command, ReportHost& host) {
    const auto it = registry().find(command);
    return it == registry().end() ? nullptr : it->second(host);
}

}  // namespace qel
