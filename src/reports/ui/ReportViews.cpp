#include "reports/ui/ReportViews.h"

#include "reports/quotation/ui/QuotationView.h"
#include "reports/ui/ReportView.h"
#include "reports/workorder/ui/WorkOrderViews.h"

namespace qel {
namespace {

struct ViewEntry {
    int command;
    CReportView* (*make)(ReportHost& host);
};

// The report windows of this build, each over its recipe of ReportRecipes.
constexpr ViewEntry kViews[] = {
    {32803, [](ReportHost& host) -> CReportView* { return new CQuotationView(host); }},
    {32810, [](ReportHost& host) -> CReportView* { return new CWorkOrderCView(host); }},
    {32849, [](ReportHost& host) -> CReportView* { return new CWorkOrderSView(host); }},
};

}  // namespace

bool reportAvailable(int command) {
    for (const ViewEntry& v : kViews)
        if (v.command == command) return true;
    return false;
}

CReportView* makeReportView(int command, ReportHost& host) {
    for (const ViewEntry& v : kViews)
        if (v.command == command) return v.make(host);
    return nullptr;
}

}  // namespace qel
