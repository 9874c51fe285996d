#include "reports/ui/ReportViews.h"

#include "reports/cutting/ui/CuttingOrderView.h"
#include "reports/fdexcel/ui/FDExcelView.h"
#include "reports/glass/ui/GlassViews.h"
#include "reports/quotation/ui/QuotationView.h"
#include "reports/uvalue/ui/UValueViews.h"
#include "reports/detailquote/ui/IndDetQuotView.h"
#include "reports/sales/ui/SalesView.h"
#include "reports/delivery/ui/DelvView.h"
#include "reports/mergequote/ui/QuotMergeView.h"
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
    {32783, [](ReportHost& host) { return newGlassReportView(host, GlassReportKind::Glass); }},
    {32818, [](ReportHost& host) { return newGlassReportView(host, GlassReportKind::Georgian); }},
    {32820, [](ReportHost& host) { return newGlassReportView(host, GlassReportKind::Labels); }},
    {32819, [](ReportHost& host) { return newGlassReportView(host, GlassReportKind::Individual); }},
    {32813, [](ReportHost& host) { return newUValueReportView(host, UValueReportKind::Table); }},
    {32814, [](ReportHost& host) { return newUValueReportView(host, UValueReportKind::Individual); }},
    {32815, [](ReportHost& host) { return newUValueReportView(host, UValueReportKind::Pictures); }},
    {32801, [](ReportHost& host) -> CReportView* { return new CSalesView(host); }},
    {32804, [](ReportHost& host) -> CReportView* { return new CIndDetQuotView(host); }},
    {32808, [](ReportHost& host) -> CReportView* { return new CDelvView(host); }},
    {32781, [](ReportHost& host) -> CReportView* { return new CCuttingOrderView(host); }},
    {32826, [](ReportHost& host) -> CReportView* { return new CFDExcelView(host); }},
    {32817, [](ReportHost& host) -> CReportView* { return new CQuotMergeView(host); }},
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
